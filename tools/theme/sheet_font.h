// SPDX-License-Identifier: MIT
#pragma once
// The font the qx5-theme contact sheets write their titles and labels in.
#include <cstdint>

#include "platform/font.h"

TFontRef SheetFont(int32_t Height, int32_t Weight);
