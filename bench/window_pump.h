// SPDX-License-Identifier: MIT
#pragma once
// What the window benchmarks do between measures: hand every queued message to its window,
// and repaint a window whole (frame, client and every child) at once.
#include "platform/window.h"

inline void Pump()
{
    MSG msg;
    while (PeekMessage(msg, {}, 0, 0, PM_REMOVE)) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
}

inline void RepaintWhole(HWND Window)
{
    RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
}
