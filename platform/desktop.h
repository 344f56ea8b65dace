// SPDX-License-Identifier: MIT
#pragma once
// A top-level window's standing on the desktop, beyond its place and size: the window manager
// (task bars, pagers, window switchers) learns what the program does to its windows, and what
// it does to them comes back as the windows' own system commands.
#include "platform/pixels.h"
#include "platform/types.h"

#include <vector>

// For a top-level window that lays itself out maximised (a skinned frame): tells the desktop it
// shows maximised, or no longer, without the platform changing its place or size.
void SetWindowShownMaximized(HWND hwnd, bool maximized);
// Maximised as the platform made it (IsZoomed) or as the window said it shows.
bool IsWindowShownMaximized(HWND hwnd);
// The pictures the desktop shows for a top-level window (task bar, window switcher):
// straight-alpha BGRA, any sizes; none removes them.
void SetWindowIconPictures(HWND hwnd, const std::vector<TPixelView>& pictures);
