// SPDX-License-Identifier: MIT
#pragma once
// The updater's icon, drawn in code at any size: a handset with a green update badge. Used to
// make the PNGs that the desktop entry names, so the program needs no picture from elsewhere.
#include <cstdint>
#include <vector>

// Size x Size straight-alpha pixels 0xAARRGGBB, top-down.
std::vector<uint32_t> DrawUpdaterIcon(int Size);

// The sizes desktops look for in the hicolor theme.
inline constexpr int UpdaterIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
