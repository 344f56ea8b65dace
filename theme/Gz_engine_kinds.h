// SPDX-License-Identifier: MIT
#pragma once
// Finding a registered kind that builds its theme in code (no file) by its theme name.
#include <string>

#include "theme/Gz_theme.h"

// The first such kind whose theme name is Name, ignoring case; null when none is registered.
TgzThemeClass FindBuildingKind(const std::string& Name);
