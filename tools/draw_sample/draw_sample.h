// SPDX-License-Identifier: MIT
#pragma once
// The drawing sample window, on the window system's current backend.
#include "platform/types.h"

#include <string>

constexpr int32_t kDrawSampleWidth = 260;
constexpr int32_t kDrawSampleHeight = 150;

// A visible, painted top-level window with a child control, its top-left at `at` (screen).
HWND CreateDrawSampleWindow(TPoint at);
// Dispatches messages for about `ms` milliseconds of the backend's clock, so a real display
// can map, expose and show the window; then presents what was drawn.
void SettleDrawSample(uint32_t ms);
// Writes the window as the backend shows it (read back from the display on x11).
bool WriteDrawSamplePng(HWND window, const std::string& path);
