// SPDX-License-Identifier: MIT
// Window geometry: the SetWindowPos sequence, showing and window states, coordinate mapping.
#include "platform/desktop.h"
#include "platform/messages.h"
#include "platform/system_metrics.h"
#include "platform/window_manager.h"

#include <algorithm>

namespace {

// An unknown handle counts as not topmost.
bool IsTopmost(const TWindowManager& m, HWND h)
{
    const TWindowRecord* w = m.Find(h);
    return w && (w->ExStyle & WS_EX_TOPMOST);
}

// Moves a window in its sibling list; answers whether its place changed.
bool Restack(TWindowManager& m, TWindowRecord& w, HWND after)
{
    // The copy is compared at the end, so moving a window to the place it already held reports no
    // change.
    auto& list = m.SiblingList(w);
    const std::vector<HWND> before = list;
    std::erase(list, w.Handle);
    // Only top-level windows take or lose WS_EX_TOPMOST from the special insert-after handles; a
    // child's style stays as it was.
    if (!w.IsChild()) {
        if (after == HWND_TOPMOST) w.ExStyle |= WS_EX_TOPMOST;
        if (after == HWND_NOTOPMOST) w.ExStyle &= ~WS_EX_TOPMOST;
    }
    const bool topmost = !w.IsChild() && (w.ExStyle & WS_EX_TOPMOST);
    // The first place after the run of topmost windows at the front of the list; this assumes they
    // come first. For children the run is empty, so this is the list's start.
    auto firstPlain = [&] {
        auto it = list.begin();
        if (!w.IsChild())
            while (it != list.end() && IsTopmost(m, *it)) ++it;
        return it;
    };
    // HWND_BOTTOM appends even a topmost window at the very end.
    if (after == HWND_BOTTOM) {
        list.push_back(w.Handle);
    } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        list.insert(topmost ? list.begin() : firstPlain(), w.Handle);
    } else {
        // An insert-after handle that is not a sibling is treated like HWND_TOP. Otherwise
        // std::max keeps a plain window out of the topmost run. For example, with the list [T1,
        // T2, A] where T1 and T2 are topmost, inserting after T1 gives index 1, but firstPlain
        // gives index 2, so the window goes in before A.
        auto it = std::find(list.begin(), list.end(), after);
        if (it == list.end()) list.insert(topmost ? list.begin() : firstPlain(), w.Handle);
        else list.insert(std::max(it + 1, topmost ? list.begin() : firstPlain()), w.Handle);
    }
    return list != before;
}

// Walks the top-level list from front to back and stacks each native window under the one before
// it; the first gets 0. Windows with no native window are skipped and do not break the chain.
void SyncNativeStacking(TWindowManager& m)
{
    TNativeWindow above = 0;
    for (HWND h : m.TopLevels) {
        const TWindowRecord* w = m.Find(h);
        if (!w || !w->Native) continue;
        m.Backend->RestackNativeWindow(w->Native, above);
        above = w->Native;
    }
}

// Starts from the platform's defaults and lets the window adjust them. An unknown window gets a
// zeroed struct. The window may be destroyed during the send, so callers must look it up again.
MINMAXINFO QueryMinMax(HWND hwnd)
{
    const TWindowRecord* w = WM().Find(hwnd);
    if (!w) return {};
    MINMAXINFO mm = DefaultMinMaxInfo(*w);
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
    return mm;
}

// Makes another window active when the active one goes away.
void ActivateNext(TWindowManager& m, HWND leaving)
{
    // Acts only when the leaving window is the active one. Its owner is chosen first if it is
    // visible and not minimized. Otherwise the first top-level window in z-order that is visible,
    // enabled and not minimized is chosen. If none qualifies, a null handle is activated.
    if (m.Active != leaving) return;
    HWND next{};
    const TWindowRecord* w = m.Find(leaving);
    if (w)
        if (const TWindowRecord* o = m.FindLive(w->Owner); o && (o->Style & WS_VISIBLE) && !(o->Style & WS_MINIMIZE))
            next = o->Handle;
    for (HWND t : m.TopLevels) {
        if (next) break;
        const TWindowRecord* c = m.FindLive(t);
        if (c && t != leaving && (c->Style & WS_VISIBLE) && !(c->Style & (WS_DISABLED | WS_MINIMIZE))) next = t;
    }
    SetActiveWindow(next);
}

// One SetWindowPos call, step by step. Every message it sends may destroy the window, so the
// record is looked up again after each one; a step answers false when the window is gone.
class TWindowPosChange {
public:
    TWindowPosChange(TWindowManager& m, TWindowRecord& w, HWND insertAfter, int32_t x, int32_t y, int32_t cx,
                     int32_t cy, UINT flags);

    bool SendChanging();   // WM_WINDOWPOSCHANGING: the window may change the request
    bool LimitToMinMax();  // WM_GETMINMAXINFO: a top-level window's size within its track sizes
    void SettleRectangle();
    bool CalcClientSize();  // WM_NCCALCSIZE when the size or the frame changes
    void Store();           // the record, the z-order and the native window
    void Invalidate();
    void MoveFocusAndActivation();
    void SendChanged();  // WM_WINDOWPOSCHANGED, whose default sends WM_MOVE and WM_SIZE

private:
    // Each step that follows a sent message calls this; a null result means the window was
    // destroyed and the step gives up.
    bool Refind() { return (FWindow = FManager.Find(FHandle)) != nullptr; }

    TWindowManager& FManager;
    const HWND FHandle;
    TWindowRecord* FWindow;
    // The rectangles from before the call. Every moved, sized and changed-client decision is
    // measured against these.
    const TRect FOldWindow, FOldClient;
    const bool FWasVisible;
    // The request as the window sees it in WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED; handlers
    // may rewrite it, and later steps read it back.
    WINDOWPOS FPos;
    TRect FNewWindow, FNewClient;
    // SettleRectangle sets FMoved and FSized, and Store sets FRestacked; Invalidate and
    // MoveFocusAndActivation depend on them.
    bool FMoved = false, FSized = false, FRestacked = false;
};

TWindowPosChange::TWindowPosChange(TWindowManager& m, TWindowRecord& w, HWND insertAfter, int32_t x, int32_t y,
                                   int32_t cx, int32_t cy, UINT flags)
    : FManager(m),
      FHandle(w.Handle),
      FWindow(&w),
      FOldWindow(w.Window),
      FOldClient(w.Client),
      FWasVisible((w.Style & WS_VISIBLE) != 0)
{
    // A show or hide flag that would not change visibility is dropped, so later steps can treat
    // either flag as a real change.
    if ((flags & SWP_SHOWWINDOW) && FWasVisible) flags &= ~SWP_SHOWWINDOW;
    if ((flags & SWP_HIDEWINDOW) && !FWasVisible) flags &= ~SWP_HIDEWINDOW;
    FPos = {FHandle, insertAfter, x, y, cx, cy, flags};
    // The changing handler is given complete coordinates, taken from the old rectangle, even when
    // the caller left them out.
    if (flags & SWP_NOMOVE) {
        FPos.x = FOldWindow.Left;
        FPos.y = FOldWindow.Top;
    }
    if (flags & SWP_NOSIZE) {
        FPos.cx = FOldWindow.Width();
        FPos.cy = FOldWindow.Height();
    }
}

bool TWindowPosChange::SendChanging()
{
    if (FPos.flags & SWP_NOSENDCHANGING) return true;
    SendTo(*FWindow, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&FPos));
    return Refind();
}

bool TWindowPosChange::LimitToMinMax()
{
    // Children and calls that keep the size skip this step. The upper bound is never below the
    // minimum, so a maximum under the minimum yields the minimum: with min 200, max 150 and a
    // request of 100, the result is 200.
    if ((FPos.flags & SWP_NOSIZE) || FWindow->IsChild()) return true;
    const MINMAXINFO mm = QueryMinMax(FHandle);
    if (!Refind()) return false;
    FPos.cx = std::clamp(FPos.cx, mm.ptMinTrackSize.X, std::max(mm.ptMinTrackSize.X, mm.ptMaxTrackSize.X));
    FPos.cy = std::clamp(FPos.cy, mm.ptMinTrackSize.Y, std::max(mm.ptMinTrackSize.Y, mm.ptMaxTrackSize.Y));
    return true;
}

// The new window rectangle, and the flags saying what did not change.
void TWindowPosChange::SettleRectangle()
{
    // Negative sizes become 0. NOMOVE and NOSIZE are added when nothing actually changed, even if
    // the caller did not ask for them. The new client rectangle is the old one shifted by the
    // move. For example, an old window at (10, 10, 110, 60) moved to x 20 gives FMoved, adds
    // NOSIZE and shifts the client rectangle 10 to the right.
    const TPoint pos = (FPos.flags & SWP_NOMOVE) ? FOldWindow.TopLeft() : TPoint{FPos.x, FPos.y};
    const TPoint size = (FPos.flags & SWP_NOSIZE) ? TPoint{FOldWindow.Width(), FOldWindow.Height()}
                                                  : TPoint{std::max(0, FPos.cx), std::max(0, FPos.cy)};
    FNewWindow = Bounds(pos.X, pos.Y, size.X, size.Y);
    FMoved = FNewWindow.TopLeft() != FOldWindow.TopLeft();
    FSized = FNewWindow.Width() != FOldWindow.Width() || FNewWindow.Height() != FOldWindow.Height();
    if (!FMoved) FPos.flags |= SWP_NOMOVE;
    if (!FSized) FPos.flags |= SWP_NOSIZE;
    FPos.x = pos.X;
    FPos.y = pos.Y;
    FPos.cx = size.X;
    FPos.cy = size.Y;
    FNewClient = OffsetRect(FOldClient, FNewWindow.Left - FOldWindow.Left, FNewWindow.Top - FOldWindow.Top);
}

bool TWindowPosChange::CalcClientSize()
{
    // When neither the size nor the frame changes, the shifted client rectangle from
    // SettleRectangle stands.
    if (!FSized && !(FPos.flags & SWP_FRAMECHANGED)) return true;
    NCCALCSIZE_PARAMS params;
    params.rgrc[0] = FNewWindow;
    params.rgrc[1] = FOldWindow;
    params.rgrc[2] = FOldClient;
    params.lppos = &FPos;
    SendTo(*FWindow, WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&params));
    if (!Refind()) return false;
    // On return rgrc[0] holds the new client rectangle; an inverted one is cut down to empty
    // rather than given a negative size.
    FNewClient = params.rgrc[0];
    FNewClient.Right = std::max(FNewClient.Left, FNewClient.Right);
    FNewClient.Bottom = std::max(FNewClient.Top, FNewClient.Bottom);
    return true;
}

void TWindowPosChange::Store()
{
    // NormalRect follows the window only while it is neither minimized nor maximized, so Restore
    // has the last normal geometry to go back to.
    TWindowRecord& w = *FWindow;
    w.Window = FNewWindow;
    w.Client = FNewClient;
    if (!(w.Style & (WS_MINIMIZE | WS_MAXIMIZE))) w.NormalRect = FNewWindow;
    if (!(FPos.flags & SWP_NOZORDER)) FRestacked = Restack(FManager, w, FPos.hwndInsertAfter);
    if (FPos.flags & SWP_SHOWWINDOW) w.Style |= WS_VISIBLE;
    if (FPos.flags & SWP_HIDEWINDOW) w.Style &= ~WS_VISIBLE;

    // The steps below apply only to windows that have a native window. The shape is set before
    // showing, so the window never appears unshaped.
    if (!w.Native) return;
    TBackend& backend = *FManager.Backend;
    if (FMoved || FSized) backend.SetNativeBounds(w.Native, FNewWindow);
    if (FSized) FManager.EnsureBuffer(w);
    if (FRestacked) SyncNativeStacking(FManager);
    if (FPos.flags & SWP_SHOWWINDOW) {
        if (w.HasRegion) backend.SetNativeShape(w.Native, &w.Region);
        backend.ShowNativeWindow(w.Native, true);
    }
    if (FPos.flags & SWP_HIDEWINDOW) backend.ShowNativeWindow(w.Native, false);
}

void TWindowPosChange::Invalidate()
{
    TWindowRecord& w = *FWindow;
    const UINT flags = FPos.flags;
    // SWP_NOREDRAW skips the parent and the window, except when resizing a native window, whose
    // new back buffer must be painted in full.
    if (flags & SWP_NOREDRAW) {
        // A new back buffer has nothing in it, whatever the caller asked.
        if (FSized && w.Native) FManager.InvalidateTree(w, true, true);
        return;
    }
    // A visible child that moves, resizes, restacks or hides leaves its old area for the parent to
    // repaint.
    if (w.IsChild() && FWasVisible && (FMoved || FSized || FRestacked || (flags & SWP_HIDEWINDOW)))
        FManager.InvalidateParentArea(w, FOldWindow);
    // Without its old pixels (SWP_NOCOPYBITS) a moved window paints itself afresh: what it
    // shows may depend on what lies behind it.
    if (FSized || (flags & (SWP_FRAMECHANGED | SWP_SHOWWINDOW)) || (w.IsChild() && (FMoved || FRestacked)) ||
        (FMoved && (flags & SWP_NOCOPYBITS)))
        FManager.InvalidateTree(w, true, true);
    else if (FNewClient != FOldClient) FManager.InvalidateTree(w, false, true);
}

// A hidden window gives up the focus, the capture and the activation; a shown or raised one
// takes the activation unless asked not to.
void TWindowPosChange::MoveFocusAndActivation()
{
    TWindowManager& m = FManager;
    const bool child = FWindow->IsChild();
    // Focus and capture are taken away when they belong to the hidden window or to any of its
    // descendants.
    if (FPos.flags & SWP_HIDEWINDOW) {
        if (m.Focus == FHandle || IsChild(FHandle, m.Focus)) SetFocus({});
        if (m.Capture == FHandle || IsChild(FHandle, m.Capture)) ReleaseCapture();
        if (!child) ActivateNext(m, FHandle);
    } else if (!child && !(FPos.flags & SWP_NOACTIVATE) && ((FPos.flags & SWP_SHOWWINDOW) || FRestacked) &&
               !(FWindow->ExStyle & WS_EX_NOACTIVATE)) {
        // The window is looked up again and must still be visible before it takes the activation.
        if (Refind() && (FWindow->Style & WS_VISIBLE)) SetActiveWindow(FHandle);
    }
}

void TWindowPosChange::SendChanged()
{
    // The client-only flags are added here, after WM_NCCALCSIZE, by comparing the final client
    // rectangle with the old one.
    if (!Refind()) return;
    if (FNewClient.Width() == FOldClient.Width() && FNewClient.Height() == FOldClient.Height())
        FPos.flags |= SWP_NOCLIENTSIZE;
    if (FNewClient.TopLeft() == FOldClient.TopLeft()) FPos.flags |= SWP_NOCLIENTMOVE;
    SendTo(*FWindow, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&FPos));
}

}  // namespace

// Returns false only when the window is missing or is destroyed during WM_WINDOWPOSCHANGING,
// WM_GETMINMAXINFO or WM_NCCALCSIZE. After that it returns true even if later steps find the
// window gone. The DCs are refreshed after invalidation and before focus and activation move.
bool SetWindowPos(HWND hwnd, HWND insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy, UINT flags)
{
    TWindowManager& m = WM();
    TWindowRecord* w = m.Find(hwnd);
    if (!w) return false;
    TWindowPosChange change(m, *w, insertAfter, x, y, cx, cy, flags);
    if (!change.SendChanging() || !change.LimitToMinMax()) return false;
    change.SettleRectangle();
    if (!change.CalcClientSize()) return false;
    change.Store();
    change.Invalidate();
    m.RefreshDCs();
    change.MoveFocusAndActivation();
    change.SendChanged();
    return true;
}

// Passing repaint as false maps to SWP_NOREDRAW; the z-order and activation stay as they are.
bool MoveWindow(HWND hwnd, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint)
{
    return SetWindowPos(hwnd, {}, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Without SWP_NOACTIVATE, a top-level window that actually changes place also becomes active.
bool BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

namespace {

// Child windows are ignored. NormalRect is saved only from the normal state, so maximizing twice
// keeps the first saved rectangle. The maximized position is an offset into the work area of the
// monitor that holds the current rectangle, and the native window is told it is maximized after
// SetWindowPos.
void Maximize(TWindowManager& m, HWND hwnd, bool activate)
{
    TWindowRecord* w = m.Find(hwnd);
    if (!w || w->IsChild()) return;
    if (!(w->Style & (WS_MAXIMIZE | WS_MINIMIZE))) w->NormalRect = w->Window;
    const bool wasMinimized = (w->Style & WS_MINIMIZE) != 0;
    w->Style = (w->Style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    if (wasMinimized && w->Native) {
        m.Backend->ShowNativeWindow(w->Native, true);
        m.Backend->DeiconifyNativeWindow(w->Native);
    }
    const MINMAXINFO mm = QueryMinMax(hwnd);
    if (!(w = m.Find(hwnd))) return;
    const TRect work = MonitorFromRect(w->Window).WorkArea;
    SetWindowPos(hwnd, HWND_TOP, work.Left + mm.ptMaxPosition.X, work.Top + mm.ptMaxPosition.Y, mm.ptMaxSize.X,
                 mm.ptMaxSize.Y, SWP_FRAMECHANGED | SWP_SHOWWINDOW | (activate ? 0 : SWP_NOACTIVATE));
    if ((w = m.Find(hwnd)) && w->Native) m.Backend->SetNativeMaximized(w->Native, true);
}

// The rectangle is kept as it is and the style is changed directly, so no position messages are
// sent. The window is made visible and the focus moves away from it and its descendants. Only
// WM_SIZE with SIZE_MINIMIZED and an lParam of 0 reports the change.
void Minimize(TWindowManager& m, HWND hwnd)
{
    TWindowRecord* w = m.Find(hwnd);
    if (!w || (w->Style & WS_MINIMIZE)) return;
    if (!(w->Style & WS_MAXIMIZE)) w->NormalRect = w->Window;
    w->Style |= WS_MINIMIZE | WS_VISIBLE;
    if (w->Native) {
        m.Backend->ShowNativeWindow(w->Native, true);
        m.Backend->IconifyNativeWindow(w->Native);
    }
    if (m.Focus == hwnd || IsChild(hwnd, m.Focus)) SetFocus({});
    ActivateNext(m, hwnd);
    if ((w = m.Find(hwnd))) SendTo(*w, WM_SIZE, SIZE_MINIMIZED, 0);
}

// Handles three cases. A minimized window that was maximized shows again at its maximized
// geometry. A maximized or minimized window goes back to NormalRect. A normal window is only
// shown, without a frame change.
void Restore(TWindowManager& m, HWND hwnd, bool activate)
{
    TWindowRecord* w = m.Find(hwnd);
    if (!w) return;
    const UINT flags = SWP_FRAMECHANGED | SWP_SHOWWINDOW | SWP_NOZORDER | (activate ? 0 : SWP_NOACTIVATE);
    const bool fromMinimized = (w->Style & WS_MINIMIZE) != 0;
    if (fromMinimized) {
        w->Style &= ~WS_MINIMIZE;
        if (w->Native) {
            m.Backend->ShowNativeWindow(w->Native, true);
            m.Backend->DeiconifyNativeWindow(w->Native);
        }
        if (w->Style & WS_MAXIMIZE) {
            // Back to the maximized state it was minimized from.
            SetWindowPos(hwnd, {}, 0, 0, 0, 0, flags | SWP_NOMOVE | SWP_NOSIZE);
            if ((w = m.Find(hwnd)))
                SendTo(*w, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(w->Client.Width(), w->Client.Height()));
            return;
        }
    } else if (w->Style & WS_MAXIMIZE) {
        w->Style &= ~WS_MAXIMIZE;
        // Told first: a window manager keeps a maximised window's geometry its own.
        if (w->Native) m.Backend->SetNativeMaximized(w->Native, IsWindowShownMaximized(hwnd));
    } else {
        SetWindowPos(hwnd, {}, 0, 0, 0, 0, (flags & ~SWP_FRAMECHANGED) | SWP_NOMOVE | SWP_NOSIZE);
        return;
    }
    // For a window leaving the maximized state, the record found at the start is still current
    // here, because nothing has been sent since.
    const TRect r = w->NormalRect;
    SetWindowPos(hwnd, {}, r.Left, r.Top, r.Width(), r.Height(), flags);
    // A minimized window kept its rectangle, so the move above may not have reported a size.
    if (fromMinimized && (w = m.Find(hwnd)) && !(w->Style & (WS_MINIMIZE | WS_MAXIMIZE)))
        SendTo(*w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->Client.Width(), w->Client.Height()));
}

}  // namespace

// Returns whether the window was visible before the call. WM_SHOWWINDOW goes out only when
// visibility changes. SW_SHOW raises and activates the window, while any other command in the
// default branch shows it without reordering or activating it.
bool ShowWindow(HWND hwnd, int command)
{
    TWindowManager& m = WM();
    TWindowRecord* w = m.Find(hwnd);
    if (!w) return false;
    const bool wasVisible = (w->Style & WS_VISIBLE) != 0;
    switch (command) {
    case SW_HIDE:
        if (!wasVisible) break;
        SendTo(*w, WM_SHOWWINDOW, 0, 0);
        SetWindowPos(hwnd, {}, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    case SW_SHOWMAXIMIZED:
        if (!wasVisible) SendTo(*w, WM_SHOWWINDOW, 1, 0);
        Maximize(m, hwnd, true);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        if (!wasVisible) SendTo(*w, WM_SHOWWINDOW, 1, 0);
        Minimize(m, hwnd);
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        if (!wasVisible) SendTo(*w, WM_SHOWWINDOW, 1, 0);
        // WM_SHOWWINDOW may destroy the window, so it is looked up again. SW_SHOWNORMAL on a
        // normal window only shows it.
        if ((w = m.Find(hwnd)) && (command == SW_RESTORE || (w->Style & (WS_MINIMIZE | WS_MAXIMIZE))))
            Restore(m, hwnd, true);
        else SetWindowPos(hwnd, {}, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        break;
    default: {
        const bool activate = command == SW_SHOW;
        if (!wasVisible) SendTo(*w, WM_SHOWWINDOW, 1, 0);
        SetWindowPos(hwnd, activate ? HWND_TOP : HWND{}, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | (activate ? 0 : SWP_NOZORDER | SWP_NOACTIVATE));
        break;
    }
    }
    return wasVisible;
}

// False for unknown handles, as with IsZoomed.
bool IsIconic(HWND hwnd)
{
    const TWindowRecord* w = WM().Find(hwnd);
    return w && (w->Style & WS_MINIMIZE);
}

bool IsZoomed(HWND hwnd)
{
    const TWindowRecord* w = WM().Find(hwnd);
    return w && (w->Style & WS_MAXIMIZE);
}

// The stored size is placed at the window's origin on the screen, so the result is in screen
// coordinates.
bool GetWindowRect(HWND hwnd, TRect& rect)
{
    TWindowManager& m = WM();
    const TWindowRecord* w = m.Find(hwnd);
    if (!w) return false;
    const TPoint o = m.WindowOriginOnScreen(*w);
    rect = Bounds(o.X, o.Y, w->Window.Width(), w->Window.Height());
    return true;
}

// The client rectangle always starts at (0, 0); only its size comes from the record.
bool GetClientRect(HWND hwnd, TRect& rect)
{
    const TWindowRecord* w = WM().Find(hwnd);
    if (!w) return false;
    rect = Rect(0, 0, w->Client.Width(), w->Client.Height());
    return true;
}

// An unknown window yields an all-zero rectangle, as does GetClientRect below.
TRect GetWindowRect(HWND hwnd)
{
    TRect r{};
    GetWindowRect(hwnd, r);
    return r;
}

TRect GetClientRect(HWND hwnd)
{
    TRect r{};
    GetClientRect(hwnd, r);
    return r;
}

bool ClientToScreen(HWND hwnd, TPoint& point)
{
    TWindowManager& m = WM();
    const TWindowRecord* w = m.Find(hwnd);
    if (!w) return false;
    const TPoint o = m.ClientOriginOnScreen(*w);
    point = {point.X + o.X, point.Y + o.Y};
    return true;
}

bool ScreenToClient(HWND hwnd, TPoint& point)
{
    TWindowManager& m = WM();
    const TWindowRecord* w = m.Find(hwnd);
    if (!w) return false;
    const TPoint o = m.ClientOriginOnScreen(*w);
    point = {point.X - o.X, point.Y - o.Y};
    return true;
}

// A null source means the points are already in screen coordinates, and a null target leaves them
// in screen coordinates. A missing window leaves the points as they were.
void MapWindowPoints(HWND from, HWND to, TPoint* points, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (from) ClientToScreen(from, points[i]);
        if (to) ScreenToClient(to, points[i]);
    }
}

namespace {

// The point must lie inside the window rectangle and, when the window has a region, inside that
// region too, both tested in window-local coordinates.
bool HoldsPoint(const TWindowManager& m, const TWindowRecord& w, TPoint screen)
{
    const TPoint o = m.WindowOriginOnScreen(w);
    const TPoint local{screen.X - o.X, screen.Y - o.Y};
    if (!Rect(0, 0, w.Window.Width(), w.Window.Height()).Contains(local)) return false;
    return !w.HasRegion || w.Region.ContainsPoint(local);
}

// Children are tried in list order and the first hit wins, recursing down to the deepest one.
// Hidden and disabled children are passed over, so the point goes to the window beneath them.
HWND DeepestAt(const TWindowManager& m, const TWindowRecord& w, TPoint screen)
{
    for (HWND c : w.Children) {
        const TWindowRecord* child = m.Find(c);
        if (!child || !(child->Style & WS_VISIBLE) || (child->Style & WS_DISABLED)) continue;
        if (HoldsPoint(m, *child, screen)) return DeepestAt(m, *child, screen);
    }
    return w.Handle;
}

}  // namespace

// Top-level windows are tried front to back, minimized ones are skipped, and a null handle means
// nothing is there.
HWND WindowFromPoint(TPoint screen)
{
    TWindowManager& m = WM();
    for (HWND t : m.TopLevels) {
        const TWindowRecord* w = m.Find(t);
        if (!w || !(w->Style & WS_VISIBLE) || (w->Style & WS_MINIMIZE)) continue;
        if (HoldsPoint(m, *w, screen)) return DeepestAt(m, *w, screen);
    }
    return {};
}

// Looks one level deep only and, unlike DeepestAt, does not skip disabled children. A point
// outside the parent's client area gives null, and a point on no child gives the parent.
HWND ChildWindowFromPoint(HWND parent, TPoint client)
{
    TWindowManager& m = WM();
    const TWindowRecord* p = m.Find(parent);
    if (!p || !Rect(0, 0, p->Client.Width(), p->Client.Height()).Contains(client)) return {};
    TPoint screen = client;
    ClientToScreen(parent, screen);
    for (HWND c : p->Children) {
        const TWindowRecord* child = m.Find(c);
        if (child && (child->Style & WS_VISIBLE) && HoldsPoint(m, *child, screen)) return c;
    }
    return parent;
}
