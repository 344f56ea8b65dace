// SPDX-License-Identifier: MIT
#pragma once
// Device contexts of windows. A window's DC draws into its top-level window's back buffer: the
// client DC starts at the client area's corner, the window DC at the window's corner, and both
// are clipped to what of the window is visible (children and siblings above it cut out). The
// window system owns the DC until it is released and keeps it pointed at the right pixels when
// the window moves, resizes or changes shape; what is drawn is presented after the next paint
// pass.
#include "platform/dc.h"
#include "platform/types.h"
#include "platform/window.h"

struct PAINTSTRUCT {
    TDeviceContext* hdc = nullptr;
    bool fErase = false;  // true when WM_ERASEBKGND was not answered non-zero
    TRect rcPaint;        // client coordinates
};

// The client-area DC; null for a stale handle. Release it with ReleaseDC.
// With a null hwnd (both calls): a DC on the screen in screen coordinates. It reads what the
// user sees (the windows as composed, and what was drawn on the screen) as it was when the DC
// was taken; what is drawn on it appears over the windows at the next present and when it is
// released, and stays until the windows under it present again. Null when the backend cannot
// read its screen.
TDeviceContext* GetDC(HWND hwnd);
// The DC of the whole window, frame included.
TDeviceContext* GetWindowDC(HWND hwnd);
// Answers 1 when the DC was one of hwnd's and is now released.
int ReleaseDC(HWND hwnd, TDeviceContext* dc);

// Validates the update region and answers a client DC clipped to it. When the window owes an
// erase, WM_ERASEBKGND is sent first with that DC in wParam and 0 in lParam; DefWindowProc then
// fills the area with the window's Background colour (TCreateWindowParams) and answers 1.
TDeviceContext* BeginPaint(HWND hwnd, PAINTSTRUCT& paint);
void EndPaint(HWND hwnd, const PAINTSTRUCT& paint);

// A DC of one's own over a window surface (GetWindowSurface): device origin at the surface's
// origin, system clip the surface's clip. It does not follow the window; take it for one drawing.
TDeviceContext DeviceContextFor(const TWindowSurface& surface);
