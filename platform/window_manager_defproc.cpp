// SPDX-License-Identifier: MIT
// The default window procedure: what a window does with a message its own procedure passes on.
#include "platform/messages.h"
#include "platform/system_metrics.h"
#include "platform/window_dc.h"
#include "platform/window_manager.h"

#include <algorithm>

// Example: a border of 4 and a work area of 1920×1040 give the position (-4,-4) and the size
// 1928×1048. The position holds only the negative border, not the work area's corner.
MINMAXINFO DefaultMinMaxInfo(const TWindowRecord& w)
{
    MINMAXINFO mm{};
    const TNonClientLayout l = DefaultNonClientLayout(w.Style, w.ExStyle, w.Window.Width(), w.Window.Height());
    const TRect work = MonitorFromRect(w.Window).WorkArea;
    // A maximized window's own frame lies just off the work area.
    mm.ptMaxPosition = {-l.Border, -l.Border};
    mm.ptMaxSize = {work.Width() + 2 * l.Border, work.Height() + 2 * l.Border};
    // Windows that are neither sizable nor fully captioned keep a zero minimum track size.
    if ((w.Style & WS_THICKFRAME) || (w.Style & WS_CAPTION) == WS_CAPTION)
        mm.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mm.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    return mm;
}

namespace {

UINT SizeKind(const TWindowRecord& w)
{
    // Minimized is tested first, so a window flagged both ways reports SIZE_MINIMIZED.
    if (w.Style & WS_MINIMIZE) return SIZE_MINIMIZED;
    if (w.Style & WS_MAXIMIZE) return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}

LRESULT OnNcLButtonDown(TWindowManager& m, HWND hwnd, WPARAM hit, LPARAM lParam)
{
    const LRESULT code = static_cast<LRESULT>(hit);
    // A caption press starts the move loop through WM_SYSCOMMAND, so the window can intercept it.
    if (code == HTCAPTION) return SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
    if (code >= HTLEFT && code <= HTBOTTOMRIGHT)
        return SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE | static_cast<WPARAM>(code - HTLEFT + 1), lParam);
    // Caption buttons act only on release, so the press is just recorded here.
    if (code == HTCLOSE || code == HTMINBUTTON || code == HTMAXBUTTON) {
        m.NcPressedWindow = hwnd;
        m.NcPressedHit = code;
    }
    return 0;
}

LRESULT OnNcLButtonUp(TWindowManager& m, HWND hwnd, WPARAM hit, LPARAM lParam)
{
    // A press counts only for the same window, and the record is cleared whatever follows. A
    // release over a different part does nothing.
    const LRESULT pressed = m.NcPressedWindow == hwnd ? m.NcPressedHit : 0;
    m.NcPressedWindow = {};
    m.NcPressedHit = 0;
    if (pressed == 0 || pressed != static_cast<LRESULT>(hit)) return 0;
    switch (pressed) {
    case HTCLOSE: return SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
    case HTMINBUTTON: return SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
    // The maximize button toggles between maximized and restored.
    case HTMAXBUTTON: return SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
    default: return 0;
    }
}

LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The low four bits are masked off, so SC_SIZE with an edge still matches SC_SIZE.
    switch (wParam & 0xFFF0) {
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    case SC_MOVE:
    case SC_SIZE: RunSizeMove(hwnd, wParam); break;
    default: break;
    }
    (void)lParam;
    return 0;
}

LRESULT OnNcCalcSize(const TWindowRecord& w, WPARAM wParam, LPARAM lParam)
{
    // A non-zero wParam carries NCCALCSIZE_PARAMS, and only rgrc[0] is rewritten. Otherwise lParam
    // is a single TRect.
    if (wParam) {
        auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
        const TRect r = params->rgrc[0];
        const TNonClientLayout l = DefaultNonClientLayout(w.Style, w.ExStyle, r.Width(), r.Height());
        // The layout's client rect is relative to the window's corner, so it is offset back into
        // the rect's own coordinates.
        params->rgrc[0] = OffsetRect(l.Client, r.Left, r.Top);
    } else {
        auto* r = reinterpret_cast<TRect*>(lParam);
        const TNonClientLayout l = DefaultNonClientLayout(w.Style, w.ExStyle, r->Width(), r->Height());
        *r = OffsetRect(l.Client, r->Left, r->Top);
    }
    return 0;
}

LRESULT OnNcActivate(const TWindowManager& m, TWindowRecord& w, WPARAM wParam)
{
    // The frame is redrawn only when the whole parent chain is visible, but the flag is always
    // kept.
    w.Active = wParam != 0;
    if (m.IsVisibleChain(w)) DefaultPaintFrame(w);
    return 1;
}

LRESULT OnActivate(const TWindowManager& m, const TWindowRecord& w, WPARAM wParam)
{
    const HWND hwnd = w.Handle;
    // Focuses the window being activated, except when it is minimized or the focus already sits in
    // it. It is also skipped when SetFocus is activating it for itself or one of its children, so
    // the focus SetFocus asked for is not taken by the top-level window.
    if (LOWORD(wParam) != WA_INACTIVE && !(w.Style & WS_MINIMIZE) && m.Focus != hwnd && !IsChild(hwnd, m.Focus) &&
        m.FocusRequest != hwnd && !IsChild(hwnd, m.FocusRequest))
        SetFocus(hwnd);
    return 0;
}

// The last step of SetWindowPos: WM_MOVE and WM_SIZE for what the client area did.
LRESULT OnWindowPosChanged(TWindowManager& m, TWindowRecord& w, LPARAM lParam)
{
    const HWND hwnd = w.Handle;
    const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
    // The client's top-left, in parent coordinates, goes in lParam.
    if (!(wp->flags & SWP_NOCLIENTMOVE)) SendTo(w, WM_MOVE, 0, MAKELPARAM(w.Client.Left, w.Client.Top));
    // WM_MOVE may have destroyed the window.
    if (TWindowRecord* now = m.Find(hwnd); now && !(wp->flags & SWP_NOCLIENTSIZE))
        SendTo(*now, WM_SIZE, SizeKind(*now), MAKELPARAM(now->Client.Width(), now->Client.Height()));
    return 0;
}

LRESULT OnSetText(TWindowManager& m, TWindowRecord& w, LPARAM lParam)
{
    const auto* text = reinterpret_cast<const std::u16string*>(lParam);
    // A null lParam clears the text.
    w.Text = text ? *text : std::u16string();
    w.TextVersion = m.NewTextVersion();
    if (w.Native) m.Backend->SetNativeTitle(w.Native, w.Text);
    // A frame that owes a paint gets the new text from that paint.
    if ((w.Style & WS_CAPTION) == WS_CAPTION && !w.FramePending && m.IsVisibleChain(w)) DefaultPaintFrame(w);
    return 1;
}

LRESULT OnGetText(const TWindowRecord& w, WPARAM wParam, LPARAM lParam)
{
    auto* out = reinterpret_cast<std::u16string*>(lParam);
    if (!out) return 0;
    *out = wParam ? w.Text.substr(0, wParam) : w.Text;
    return static_cast<LRESULT>(out->size());
}

LRESULT OnNcLButtonDblClk(const TWindowRecord& w, WPARAM wParam, LPARAM lParam)
{
    const HWND hwnd = w.Handle;
    // A caption double-click toggles maximize only on a window with a maximize box and a full
    // caption.
    if (static_cast<LRESULT>(wParam) == HTCAPTION && (w.Style & WS_MAXIMIZEBOX) && (w.Style & WS_CAPTION) == WS_CAPTION)
        return SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
    // A double-click on the system menu closes the window.
    if (static_cast<LRESULT>(wParam) == HTSYSMENU) return SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
    return 0;
}

LRESULT OnSysKeyDown(const TWindowRecord& w, WPARAM wParam)
{
    // Alt+F4 closes only a top-level window.
    if (wParam == VK_F4 && !w.IsChild()) return SendMessage(w.Handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

// Alt+Space asks the top-level window for its system menu, whichever child has the focus.
LRESULT OnSysChar(const TWindowRecord& w, WPARAM wParam)
{
    if (wParam == ' ') return SendMessage(GetAncestorRoot(w.Handle), WM_SYSCOMMAND, SC_KEYMENU, ' ');
    return 0;
}

// An unhandled wheel turn goes to the parent, so a container scrolls under a child.
LRESULT OnMouseWheel(const TWindowRecord& w, WPARAM wParam, LPARAM lParam)
{
    if (w.IsChild()) return SendMessage(w.Parent, WM_MOUSEWHEEL, wParam, lParam);
    return 0;
}

LRESULT OnEraseBkgnd(const TWindowRecord& w, WPARAM wParam)
{
    auto* dc = reinterpret_cast<TDeviceContext*>(wParam);
    // Answering 0 leaves the erase owed, so BeginPaint sets fErase.
    if (w.Background < 0 || !dc) return 0;
    // The whole client area is filled, and the paint DC's clip keeps the fill within the update
    // region.
    dc->FillRect(Rect(0, 0, w.Client.Width(), w.Client.Height()),
                 CreateSolidBrush(static_cast<COLORREF>(w.Background)));
    return 1;
}

LRESULT OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    // The update region is validated even though nothing is drawn, so WM_PAINT does not come again
    // for it.
    BeginPaint(hwnd, ps);
    EndPaint(hwnd, ps);
    return 0;
}

LRESULT OnCancelMode(TWindowManager& m, HWND hwnd)
{
    if (m.Capture == hwnd) ReleaseCapture();
    return 0;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TWindowManager& m = WM();
    TWindowRecord* w = m.Find(hwnd);
    // A stale handle, and any message not listed below, answers 0.
    if (!w) return 0;
    switch (message) {
    case WM_NCCREATE: return 1;
    case WM_NCCALCSIZE: return OnNcCalcSize(*w, wParam, lParam);
    case WM_NCHITTEST: return DefaultHitTest(*w, LParamToPoint(lParam));
    case WM_NCPAINT: DefaultPaintFrame(*w); return 0;
    case WM_NCACTIVATE: return OnNcActivate(m, *w, wParam);
    case WM_ACTIVATE: return OnActivate(m, *w, wParam);
    case WM_WINDOWPOSCHANGED: return OnWindowPosChanged(m, *w, lParam);
    case WM_SETTEXT: return OnSetText(m, *w, lParam);
    case WM_GETTEXT: return OnGetText(*w, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->Text.size());
    // Closing by default destroys the window.
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return OnSysCommand(hwnd, wParam, lParam);
    case WM_NCLBUTTONDOWN: return OnNcLButtonDown(m, hwnd, wParam, lParam);
    case WM_NCLBUTTONUP: return OnNcLButtonUp(m, hwnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK: return OnNcLButtonDblClk(*w, wParam, lParam);
    case WM_SYSKEYDOWN: return OnSysKeyDown(*w, wParam);
    case WM_SYSCHAR: return OnSysChar(*w, wParam);
    case WM_MOUSEWHEEL: return OnMouseWheel(*w, wParam, lParam);
    case WM_ERASEBKGND: return OnEraseBkgnd(*w, wParam);
    case WM_PAINT: return OnPaint(hwnd);
    case WM_CANCELMODE: return OnCancelMode(m, hwnd);
    case WM_QUERYENDSESSION: return 1;
    default: return 0;
    }
}
