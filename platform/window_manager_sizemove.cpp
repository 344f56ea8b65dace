// SPDX-License-Identifier: MIT
// Moving and sizing a window with the mouse: the modal loop behind SC_MOVE and SC_SIZE.
#include "platform/messages.h"
#include "platform/window_manager.h"

namespace {

// With edge 0 the whole rectangle moves by the delta; otherwise only the sides named by the WMSZ
// edge move, and nothing keeps Right above Left. For example, a start of (100, 100, 300, 200) with
// WMSZ_BOTTOMRIGHT and a delta of (10, -5) gives (100, 100, 310, 195).
TRect Track(const TRect& start, UINT edge, TPoint delta)
{
    TRect r = start;
    if (edge == 0) return OffsetRect(start, delta.X, delta.Y);
    if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT) r.Left += delta.X;
    if (edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT) r.Right += delta.X;
    if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) r.Top += delta.Y;
    if (edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT) r.Bottom += delta.Y;
    return r;
}

// Takes a rectangle in screen coordinates and keeps the window's z-order and activation as they
// are.
void Place(HWND hwnd, TRect screen)
{
    // Child windows are placed in their parent's client coordinates.
    if (const HWND parent = (GetWindowStyle(hwnd) & WS_CHILD) ? GetParent(hwnd) : HWND{}) {
        TPoint corners[2] = {screen.TopLeft(), screen.BottomRight()};
        MapWindowPoints({}, parent, corners, 2);
        screen = Rect(corners[0].X, corners[0].Y, corners[1].X, corners[1].Y);
    }
    SetWindowPos(hwnd, {}, screen.Left, screen.Top, screen.Width(), screen.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// Does nothing when a size-move is already running, when the window is gone or when the left
// button is up. A maximized or minimized window is never sized, and a minimized one is never
// moved. The low four bits of the command pick the edge. The loop ends when the button is
// released, on Escape (which puts the start rectangle back), when capture is lost or the window
// dies, or on WM_QUIT.
void RunSizeMove(HWND hwnd, WPARAM command)
{
    TWindowManager& m = WM();
    if (m.InSizeMove || !IsWindow(hwnd) || !(GetKeyState(VK_LBUTTON) & 0x8000)) return;
    const bool sizing = (command & 0xFFF0) == SC_SIZE;
    if (sizing ? IsZoomed(hwnd) || IsIconic(hwnd) : IsIconic(hwnd)) return;
    const UINT edge = sizing ? static_cast<UINT>(command & 0x000F) : 0;
    m.InSizeMove = true;
    SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    SetCapture(hwnd);
    const TPoint start = m.CursorPos;
    const TRect startRect = GetWindowRect(hwnd);
    MSG msg;
    bool quit = false;
    while (GetCapture() == hwnd && IsWindow(hwnd)) {
        if (!GetMessage(msg, {}, 0, 0)) {
            quit = true;
            break;
        }
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == hwnd) {
            // Every move is worked out from the start rectangle and the total cursor offset, so
            // rounding never builds up; the WM_SIZING or WM_MOVING handler may still change r
            // before it is applied.
            TRect r = Track(startRect, edge, {m.CursorPos.X - start.X, m.CursorPos.Y - start.Y});
            SendMessage(hwnd, sizing ? WM_SIZING : WM_MOVING, edge, reinterpret_cast<LPARAM>(&r));
            Place(hwnd, r);
            UpdateWindow(hwnd);
        } else if (msg.message == WM_LBUTTONUP) {
            break;
        } else if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
            Place(hwnd, startRect);
            break;
        } else {
            TranslateMessage(msg);
            DispatchMessage(msg);
        }
    }
    if (GetCapture() == hwnd) ReleaseCapture();
    m.InSizeMove = false;
    if (IsWindow(hwnd)) SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
    // GetMessage took the WM_QUIT out of the queue, so it is posted again for the caller's loop to
    // see.
    if (quit) PostQuitMessage(static_cast<int>(msg.wParam));
}
