#pragma once
// Device contexts on windows: a window's client area or whole window in its top-level back
// buffer, clipped to what of it is visible (and, while painting, to the update region).
#include "platform/dc.h"
#include "platform/window.h"

// A DC whose device origin is the surface's origin and whose system clip is the surface's clip.
TDeviceContext DeviceContextFor(const TWindowSurface& surface);
// The client area (GetDC) or the whole window with its frame (GetWindowDC); a DC on nothing for
// a stale handle.
TDeviceContext GetDC(HWND hwnd);
TDeviceContext GetWindowDC(HWND hwnd);
// The DC of a BeginPaint: the client area limited to the update region.
TDeviceContext PaintDC(const PAINTSTRUCT& paint);
