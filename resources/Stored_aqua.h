// SPDX-License-Identifier: MIT
#pragma once
// The project's own stored "Aqua" theme: the kind-2 envelope (kind byte, name, length, skin
// file) that a theme list item holds. Generated and embedded at build time by qx5-make-aqua.
#include <string_view>

std::string_view StoredAquaTheme();
