// Window geometry: the SetWindowPos sequence, showing and window states, coordinate mapping.
#include "platform/desktop.h"
#include "platform/messages.h"
#include "platform/system_metrics.h"
#include "platform/window_manager.h"

#include <algorithm>

namespace {

bool IsTopmost(const TWindowManager& m, HWND h)
{
    const TWindowRecord* w = m.Find(h);
    return w && (w->ExStyle & WS_EX_TOPMOST);
}

// Moves a window in its sibling list; answers whether its place changed.
bool Restack(TWindowManager& m, TWindowRecord& w, HWND after)
{
    auto& list = m.SiblingList(w);
    const std::vector<HWND> before = list;
    std::erase(list, w.Handle);
    if (!w.IsChild()) {
        if (after == HWND_TOPMOST) w.ExStyle |= WS_EX_TOPMOST;
        if (after == HWND_NOTOPMOST) w.ExStyle &= ~WS_EX_TOPMOST;
    }
    const bool topmost = !w.IsChild() && (w.ExStyle & WS_EX_TOPMOST);
    auto firstPlain = [&] {
        auto it = list.begin();
        if (!w.IsChild())
            while (it != list.end() && IsTopmost(m, *it)) ++it;
        return it;
    };
    if (after == HWND_BOTTOM) {
        list.push_back(w.Handle);
    } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        list.insert(topmost ? list.begin() : firstPlain(), w.Handle);
    } else {
        auto it = std::find(list.begin(), list.end(), after);
        if (it == list.end()) list.insert(topmost ? list.begin() : firstPlain(), w.Handle);
        else list.insert(std::max(it + 1, topmost ? list.begin() : firstPlain()), w.Handle);
    }
    return list != before;
}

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

}  // namespace

bool SetWindowPos(HWND hwnd, HWND insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy, UINT flags)
{
    TWindowManager& m = WM();
    TWindowRecord* w = m.Find(hwnd);
    if (!w) return false;
    const TRect oldWindow = w->Window, oldClient = w->Client;
    const bool wasVisible = (w->Style & WS_VISIBLE) != 0;
    if ((flags & SWP_SHOWWINDOW) && wasVisible) flags &= ~SWP_SHOWWINDOW;
    if ((flags & SWP_HIDEWINDOW) && !wasVisible) flags &= ~SWP_HIDEWINDOW;

    WINDOWPOS wp{hwnd, insertAfter, x, y, cx, cy, flags};
    if (flags & SWP_NOMOVE) {
        wp.x = oldWindow.Left;
        wp.y = oldWindow.Top;
    }
    if (flags & SWP_NOSIZE) {
        wp.cx = oldWindow.Width();
        wp.cy = oldWindow.Height();
    }
    if (!(wp.flags & SWP_NOSENDCHANGING)) {
        SendTo(*w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
        if (!(w = m.Find(hwnd))) return false;
    }
    if (!(wp.flags & SWP_NOSIZE) && !w->IsChild()) {
        const MINMAXINFO mm = QueryMinMax(hwnd);
        if (!(w = m.Find(hwnd))) return false;
        wp.cx = std::clamp(wp.cx, mm.ptMinTrackSize.X, std::max(mm.ptMinTrackSize.X, mm.ptMaxTrackSize.X));
        wp.cy = std::clamp(wp.cy, mm.ptMinTrackSize.Y, std::max(mm.ptMinTrackSize.Y, mm.ptMaxTrackSize.Y));
    }
    const TPoint pos = (wp.flags & SWP_NOMOVE) ? oldWindow.TopLeft() : TPoint{wp.x, wp.y};
    const TPoint size = (wp.flags & SWP_NOSIZE) ? TPoint{oldWindow.Width(), oldWindow.Height()}
                                                : TPoint{std::max(0, wp.cx), std::max(0, wp.cy)};
    const TRect newWindow = Bounds(pos.X, pos.Y, size.X, size.Y);
    const bool moved = newWindow.TopLeft() != oldWindow.TopLeft();
    const bool sized = newWindow.Width() != oldWindow.Width() || newWindow.Height() != oldWindow.Height();
    if (!moved) wp.flags |= SWP_NOMOVE;
    if (!sized) wp.flags |= SWP_NOSIZE;
    wp.x = pos.X;
    wp.y = pos.Y;
    wp.cx = size.X;
    wp.cy = size.Y;

    TRect newClient = OffsetRect(oldClient, newWindow.Left - oldWindow.Left, newWindow.Top - oldWindow.Top);
    if (sized || (wp.flags & SWP_FRAMECHANGED)) {
        NCCALCSIZE_PARAMS params;
        params.rgrc[0] = newWindow;
        params.rgrc[1] = oldWindow;
        params.rgrc[2] = oldClient;
        params.lppos = &wp;
        SendTo(*w, WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&params));
        if (!(w = m.Find(hwnd))) return false;
        newClient = params.rgrc[0];
        newClient.Right = std::max(newClient.Left, newClient.Right);
        newClient.Bottom = std::max(newClient.Top, newClient.Bottom);
    }
    const bool clientChanged = newClient != oldClient;

    w->Window = newWindow;
    w->Client = newClient;
    if (!(w->Style & (WS_MINIMIZE | WS_MAXIMIZE))) w->NormalRect = newWindow;
    bool restacked = false;
    if (!(wp.flags & SWP_NOZORDER)) restacked = Restack(m, *w, wp.hwndInsertAfter);
    if (wp.flags & SWP_SHOWWINDOW) w->Style |= WS_VISIBLE;
    if (wp.flags & SWP_HIDEWINDOW) w->Style &= ~WS_VISIBLE;

    if (w->Native) {
        if (moved || sized) m.Backend->SetNativeBounds(w->Native, newWindow);
        if (sized) m.EnsureBuffer(*w);
        if (restacked) SyncNativeStacking(m);
        if (wp.flags & SWP_SHOWWINDOW) {
            if (w->HasRegion) m.Backend->SetNativeShape(w->Native, &w->Region);
            m.Backend->ShowNativeWindow(w->Native, true);
        }
        if (wp.flags & SWP_HIDEWINDOW) m.Backend->ShowNativeWindow(w->Native, false);
    }

    if (!(wp.flags & SWP_NOREDRAW)) {
        if (w->IsChild() && wasVisible && (moved || sized || restacked || (wp.flags & SWP_HIDEWINDOW)))
            m.InvalidateParentArea(*w, oldWindow);
        // Without its old pixels (SWP_NOCOPYBITS) a moved window paints itself afresh: what it
        // shows may depend on what lies behind it.
        if (sized || (wp.flags & (SWP_FRAMECHANGED | SWP_SHOWWINDOW)) || (w->IsChild() && (moved || restacked)) ||
            (moved && (wp.flags & SWP_NOCOPYBITS)))
            m.InvalidateTree(*w, true, true);
        else if (clientChanged) m.InvalidateTree(*w, false, true);
    } else if (sized && w->Native) {
        // A new back buffer has nothing in it, whatever the caller asked.
        m.InvalidateTree(*w, true, true);
    }

    m.RefreshDCs();

    if (wp.flags & SWP_HIDEWINDOW) {
        if (m.Focus == hwnd || IsChild(hwnd, m.Focus)) SetFocus({});
        if (m.Capture == hwnd || IsChild(hwnd, m.Capture)) ReleaseCapture();
        if (!w->IsChild()) ActivateNext(m, hwnd);
    } else if (!w->IsChild() && !(wp.flags & SWP_NOACTIVATE) && ((wp.flags & SWP_SHOWWINDOW) || restacked) &&
               !(w->ExStyle & WS_EX_NOACTIVATE)) {
        if ((w = m.Find(hwnd)) && (w->Style & WS_VISIBLE)) SetActiveWindow(hwnd);
    }

    if (!(w = m.Find(hwnd))) return true;
    if (newClient.Width() == oldClient.Width() && newClient.Height() == oldClient.Height())
        wp.flags |= SWP_NOCLIENTSIZE;
    if (newClient.TopLeft() == oldClient.TopLeft()) wp.flags |= SWP_NOCLIENTMOVE;
    SendTo(*w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
    return true;
}

bool MoveWindow(HWND hwnd, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint)
{
    return SetWindowPos(hwnd, {}, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

bool BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

namespace {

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
    const TRect r = w->NormalRect;
    SetWindowPos(hwnd, {}, r.Left, r.Top, r.Width(), r.Height(), flags);
    // A minimized window kept its rectangle, so the move above may not have reported a size.
    if (fromMinimized && (w = m.Find(hwnd)) && !(w->Style & (WS_MINIMIZE | WS_MAXIMIZE)))
        SendTo(*w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->Client.Width(), w->Client.Height()));
}

}  // namespace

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

bool GetWindowRect(HWND hwnd, TRect& rect)
{
    TWindowManager& m = WM();
    const TWindowRecord* w = m.Find(hwnd);
    if (!w) return false;
    const TPoint o = m.WindowOriginOnScreen(*w);
    rect = Bounds(o.X, o.Y, w->Window.Width(), w->Window.Height());
    return true;
}

bool GetClientRect(HWND hwnd, TRect& rect)
{
    const TWindowRecord* w = WM().Find(hwnd);
    if (!w) return false;
    rect = Rect(0, 0, w->Client.Width(), w->Client.Height());
    return true;
}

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

void MapWindowPoints(HWND from, HWND to, TPoint* points, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (from) ClientToScreen(from, points[i]);
        if (to) ScreenToClient(to, points[i]);
    }
}

namespace {

bool HoldsPoint(const TWindowManager& m, const TWindowRecord& w, TPoint screen)
{
    const TPoint o = m.WindowOriginOnScreen(w);
    const TPoint local{screen.X - o.X, screen.Y - o.Y};
    if (!Rect(0, 0, w.Window.Width(), w.Window.Height()).Contains(local)) return false;
    return !w.HasRegion || w.Region.ContainsPoint(local);
}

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
