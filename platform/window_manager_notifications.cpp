// SPDX-License-Identifier: MIT
// System changes told to every top-level window, as the platform broadcasts them: sent (not
// posted), top-level windows only (a window forwards them to its children if it wants to),
// and a repaint of everything when colours or the look changed.
#include "platform/clipboard.h"
#include "platform/messages.h"
#include "platform/system_metrics.h"
#include "platform/window_manager.h"

void TWindowManager::SystemChanged(TSystemChange change)
{
    UINT message = WM_THEMECHANGED;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    if (change == TSystemChange::scClipboard) {
        // Only the clipboard's listeners care, and they are told as for the program's own copy.
        TellClipboardListeners();
        return;
    }
    switch (change) {
    case TSystemChange::scDisplay: {
        message = WM_DISPLAYCHANGE;
        wParam = 32;
        const std::vector<TMonitorInfo> monitors = Backend->Monitors();
        if (!monitors.empty()) lParam = MAKELPARAM(monitors.front().Bounds.Width(), monitors.front().Bounds.Height());
        break;
    }
    case TSystemChange::scColors: message = WM_SYSCOLORCHANGE; break;
    case TSystemChange::scTheme: message = WM_THEMECHANGED; break;
    case TSystemChange::scClipboard: break;
    }
    // A window may create or destroy windows while it is told: the list is taken first and each
    // window checked before its turn.
    const std::vector<HWND> tops = TopLevels;
    for (HWND h : tops)
        if (TWindowRecord* w = FindLive(h)) SendTo(*w, message, wParam, lParam);
    if (change == TSystemChange::scDisplay) return;
    for (HWND h : tops)
        if (FindLive(h)) RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}
