// SPDX-License-Identifier: MIT
// Input: mouse routing through WM_NCHITTEST, capture, double clicks, leave tracking, keyboard
// messages to the focus window, focus and activation, and the backend's window events.
#include "platform/messages.h"
#include "platform/system_metrics.h"
#include "platform/window_manager.h"

#include <cstdlib>
#include <utility>

namespace {

struct THit {
    HWND Window;
    LRESULT Code = HTNOWHERE;
};

// Tests the window rectangle first, then the window region if there is one. Both are in window
// coordinates.
bool Holds(const TWindowManager& m, const TWindowRecord& w, TPoint screen)
{
    const TPoint o = m.WindowOriginOnScreen(w);
    const TPoint local{screen.X - o.X, screen.Y - o.Y};
    if (!Rect(0, 0, w.Window.Width(), w.Window.Height()).Contains(local)) return false;
    return !w.HasRegion || w.Region.ContainsPoint(local);
}

// The deepest window under the point that does not answer HTTRANSPARENT; children come before
// their parent, and a transparent window lets the windows below it answer.
bool HitAmong(TWindowManager& m, const std::vector<HWND>& list, TPoint screen, bool topLevel, THit& hit)
{
    // The list is copied because WM_NCHITTEST handlers can reorder or destroy windows while it is
    // walked.
    for (HWND h : std::vector<HWND>(list)) {
        TWindowRecord* w = m.Find(h);
        if (!w || !(w->Style & WS_VISIBLE) || (topLevel && (w->Style & WS_MINIMIZE)) || !Holds(m, *w, screen)) continue;
        // A disabled child is skipped together with its children. A disabled top-level window is
        // still hit, and MouseInput drops its input.
        if (!topLevel && (w->Style & WS_DISABLED)) continue;
        TPoint client = screen;
        const TPoint co = m.ClientOriginOnScreen(*w);
        client = {client.X - co.X, client.Y - co.Y};
        // Children are searched only when the point lies within the client area.
        if (Rect(0, 0, w->Client.Width(), w->Client.Height()).Contains(client) &&
            HitAmong(m, std::vector<HWND>(w->Children), screen, false, hit))
            return true;
        // The window may have been destroyed during the children's hit tests.
        if (!(w = m.Find(h))) continue;
        const LRESULT code = SendTo(*w, WM_NCHITTEST, 0, PointToLParam(screen));
        // HTNOWHERE also lets the windows below answer.
        if (code == HTTRANSPARENT || code == HTNOWHERE) continue;
        hit = {h, code};
        return true;
    }
    return false;
}

// The up and double-click messages are taken as the down message plus 1 and plus 2.
UINT ButtonDownMessage(TMouseButton b, bool client)
{
    switch (b) {
    case mbRight: return client ? WM_RBUTTONDOWN : WM_NCRBUTTONDOWN;
    case mbMiddle: return client ? WM_MBUTTONDOWN : WM_NCMBUTTONDOWN;
    default: return client ? WM_LBUTTONDOWN : WM_NCLBUTTONDOWN;
    }
}

uint32_t ButtonKey(TMouseButton b) { return b == mbRight ? VK_RBUTTON : b == mbMiddle ? VK_MBUTTON : VK_LBUTTON; }

// Shift and Control count when either the event or the key table has them.
WPARAM MouseKeys(const TWindowManager& m, const TMouseEvent& e)
{
    WPARAM keys = 0;
    if (m.KeyDown[VK_LBUTTON]) keys |= MK_LBUTTON;
    if (m.KeyDown[VK_RBUTTON]) keys |= MK_RBUTTON;
    if (m.KeyDown[VK_MBUTTON]) keys |= MK_MBUTTON;
    if (e.Shift || m.KeyDown[VK_SHIFT]) keys |= MK_SHIFT;
    if (e.Control || m.KeyDown[VK_CONTROL]) keys |= MK_CONTROL;
    return keys;
}

// Each posted message carries the current time and the last known cursor position.
void PostInput(TWindowManager& m, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = static_cast<uint32_t>(m.Backend->NowMs());
    msg.pt = m.CursorPos;
    m.Post(msg);
}

void UpdateLeaveTracking(TWindowManager& m, HWND target, bool nonClient)
{
    // The hover is always recorded, and TrackMouseEvent checks it.
    m.HoverWindow = target;
    m.HoverNonClient = nonClient;
    if (!m.TrackWindow) return;
    if (m.TrackWindow == target && m.TrackNonClient == nonClient) return;
    // A single leave is posted and tracking ends, so the window must call TrackMouseEvent again to
    // get another.
    PostInput(m, m.TrackWindow, m.TrackNonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
    m.TrackWindow = {};
}

}  // namespace

void TWindowManager::MouseInput(const TMouseEvent& e)
{
    CursorPos = e.Screen;
    // The button table is updated before routing, so MouseKeys already sees this press or release.
    if (e.Action == TMouseAction::maButtonDown) KeyDown[ButtonKey(e.Button)] = 1;
    if (e.Action == TMouseAction::maButtonUp) KeyDown[ButtonKey(e.Button)] = 0;

    if (e.Action == TMouseAction::maWheel) {
        // The wheel goes to the focus window, or else the active one, rather than to the window
        // under the pointer.
        const HWND target = Find(Focus) ? Focus : Active;
        if (Find(target))
            PostInput(*this, target, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int32_t>(MouseKeys(*this, e)), e.WheelDelta),
                      PointToLParam(e.Screen));
        return;
    }

    THit hit;
    if (Find(Capture)) {
        // With capture, every event goes to the capture window as client input, even outside it.
        hit = {Capture, HTCLIENT};
    } else if (!HitAmong(*this, std::vector<HWND>(TopLevels), e.Screen, true, hit)) {
        UpdateLeaveTracking(*this, {}, false);
        return;
    }
    const bool client = hit.Code == HTCLIENT;
    UpdateLeaveTracking(*this, hit.Window, !client);

    TWindowRecord* w = Find(hit.Window);
    if (!w) return;
    // Input for a disabled window (a modal box's owner) is dropped.
    if (!Find(Capture) && (TopLevelOf(*w)->Style & WS_DISABLED)) return;

    UINT message = client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
    if (e.Action == TMouseAction::maButtonDown) {
        TWindowRecord* top = TopLevelOf(*w);
        // A click on an inactive window raises and activates it, unless the pointer is captured or
        // the window has WS_EX_NOACTIVATE. ClickActivating makes SetActiveWindow report
        // WA_CLICKACTIVE.
        if (top->Handle != Active && !Find(Capture) && !(top->ExStyle & WS_EX_NOACTIVATE)) {
            ClickActivating = true;
            SetWindowPos(top->Handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            if (Active != top->Handle) SetActiveWindow(top->Handle);
            ClickActivating = false;
            // The activation handlers may have destroyed the window clicked on.
            if (!(w = Find(hit.Window))) return;
        }
        const UINT down = ButtonDownMessage(e.Button, client);
        const TInputSettings settings = Backend->InputSettings();
        const uint64_t now = Backend->NowMs();
        // A second click must come from the same window and the same button, within the time limit
        // and within half the double-click size each way. For example, a width of 4 allows 2
        // pixels left or right.
        const bool second = LastClick.Window == hit.Window && LastClick.Message == down &&
                            now - LastClick.Time <= settings.DoubleClickTimeMs &&
                            std::abs(e.Screen.X - LastClick.Screen.X) <= settings.DoubleClickWidth / 2 &&
                            std::abs(e.Screen.Y - LastClick.Screen.Y) <= settings.DoubleClickHeight / 2;
        // A client-area double-click needs CS_DBLCLKS; a non-client one does not.
        if (second && (!client || (w->ClassStyle & CS_DBLCLKS))) {
            message = down + 2;     // the DBLCLK message follows DOWN and UP
            LastClick.Window = {};  // a third click starts again
        } else {
            message = down;
            LastClick.Window = hit.Window;
            LastClick.Message = down;
            LastClick.Time = now;
            LastClick.Screen = e.Screen;
        }
    } else if (e.Action == TMouseAction::maButtonUp) {
        message = ButtonDownMessage(e.Button, client) + 1;
    }

    if (client) {
        const TPoint o = ClientOriginOnScreen(*w);
        // For example, a client origin at (108,80) and the pointer at (120,95) give the client
        // position (12,15).
        PostInput(*this, hit.Window, message, MouseKeys(*this, e), MAKELPARAM(e.Screen.X - o.X, e.Screen.Y - o.Y));
    } else {
        // Non-client messages carry the hit code in wParam and screen coordinates in lParam.
        PostInput(*this, hit.Window, message, static_cast<WPARAM>(hit.Code), PointToLParam(e.Screen));
    }
}

void TWindowManager::KeyInput(const TKeyEvent& e)
{
    const bool haveFocus = Find(Focus) != nullptr;
    // With no focus and no active window (a menu opened from the notification area of a hidden
    // program), the window holding the pointer takes the keys: an open menu tracks them there.
    const HWND target = haveFocus ? Focus : Find(Active) ? Active : Capture;
    // The key is masked to 0 to 255 so it can index KeyDown.
    const uint32_t vk = e.VirtualKey & 0xFF;
    const bool alt = e.Alt || vk == VK_MENU || KeyDown[VK_MENU];
    // Without a focus window, keys go to the active window as system keys.
    const bool system = alt || !haveFocus;
    switch (e.Action) {
    case TKeyAction::kaKeyDown: {
        // A key already down when pressed again is a repeat.
        const bool repeat = KeyDown[vk] != 0;
        KeyDown[vk] = 1;
        if (!Find(target)) return;
        MSG msg;
        msg.hwnd = target;
        msg.message = system ? WM_SYSKEYDOWN : WM_KEYDOWN;
        msg.wParam = vk;
        // The repeat count is 1, bit 29 marks Alt and bit 30 marks a key that was already down.
        msg.lParam = 1 | (alt ? (1 << 29) : 0) | (repeat ? (1 << 30) : 0);
        msg.time = static_cast<uint32_t>(Backend->NowMs());
        msg.pt = CursorPos;
        msg.Char = e.Char;
        Post(msg);
        break;
    }
    case TKeyAction::kaKeyUp:
        KeyDown[vk] = 0;
        if (Find(target))
            PostInput(*this, target, system ? WM_SYSKEYUP : WM_KEYUP, vk,
                      static_cast<LPARAM>(1u | (alt ? (1u << 29) : 0u) | (1u << 30) | (1u << 31)));
        break;
    case TKeyAction::kaChar:
        // Characters always arrive as WM_CHAR, even without a focus window.
        if (Find(target)) PostInput(*this, target, WM_CHAR, e.Char, 1);
        break;
    }
}

TWindowRecord* TWindowManager::FromNative(TNativeWindow window) const
{
    // A null native window matches nothing, and only top-level windows are searched.
    if (!window) return nullptr;
    for (HWND t : TopLevels)
        if (TWindowRecord* w = Find(t); w && w->Native == window) return w;
    return nullptr;
}

void TWindowManager::CloseRequested(TNativeWindow window)
{
    // The close request is posted, so it runs from the message loop.
    if (TWindowRecord* w = FromNative(window)) PostMessage(w->Handle, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void TWindowManager::ExposeRequested(TNativeWindow window, const TRect& area)
{
    TWindowRecord* w = FromNative(window);
    // An expose only marks the area dirty, and the buffer already holds its pixels.
    if (w && w->Buffer) w->Buffer->Dirty.Union(area);
}

void TWindowManager::NativeMoved(TNativeWindow window, const TRect& screenRect)
{
    // The geometry is set only when it differs, so a move the window system made itself does not
    // come back around.
    if (TWindowRecord* w = FromNative(window); w && w->Window != screenRect)
        SetWindowPos(w->Handle, {}, screenRect.Left, screenRect.Top, screenRect.Width(), screenRect.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWindowManager::NativeActivated(TNativeWindow window, bool active)
{
    TWindowRecord* w = FromNative(window);
    if (!w) return;
    // An owner that a modal box disabled hands its activation to the box, as the desktop's
    // toolkits do: otherwise the keyboard stays with a window that takes no input, and the box
    // no longer answers Return.
    if (active && !IsWindowEnabled(w->Handle)) {
        if (TWindowRecord* box = EnabledOwnedWindow(*w); box && box->Native) {
            Backend->FocusNativeWindow(box->Native);
            w = box;
        }
    }
    if (active && Active != w->Handle) SetActiveWindow(w->Handle);
    // Deactivation clears the active window only if it is still this one.
    if (!active && Active == w->Handle) SetActiveWindow({});
}

TWindowRecord* TWindowManager::EnabledOwnedWindow(const TWindowRecord& owner)
{
    // The topmost visible, enabled window that Owner owns, looked for down the chain of owners
    // (a box opened from a box).
    for (HWND h : TopLevels) {
        // Windows owned by this one are found among the top-level windows in z-order. A disabled
        // one is searched further down its own chain of owned windows.
        TWindowRecord* w = Find(h);
        if (!w || w->Owner != owner.Handle || !(w->Style & WS_VISIBLE)) continue;
        if (IsWindowEnabled(h)) return w;
        if (TWindowRecord* deeper = EnabledOwnedWindow(*w)) return deeper;
    }
    return nullptr;
}

void TWindowManager::ForgetInputState(HWND hwnd)
{
    // The pointer grab is given back together with the capture.
    if (Capture == hwnd) {
        Capture = {};
        Backend->ReleasePointer();
    }
    if (Focus == hwnd) Focus = {};
    if (Active == hwnd) Active = {};
    if (TrackWindow == hwnd) TrackWindow = {};
    if (HoverWindow == hwnd) HoverWindow = {};
    if (LastClick.Window == hwnd) LastClick.Window = {};
    if (NcPressedWindow == hwnd) NcPressedWindow = {};
}

HWND SetCapture(HWND hwnd)
{
    TWindowManager& m = WM();
    // A capture on a destroyed window counts as none.
    const HWND previous = m.Find(m.Capture) ? m.Capture : HWND{};
    TWindowRecord* w = m.Find(hwnd);
    if (!w || previous == hwnd) return previous;
    m.Capture = hwnd;
    // The grab goes to the native window of the top-level window.
    if (TWindowRecord* top = m.TopLevelOf(*w); top->Native) m.Backend->GrabPointer(top->Native);
    // The window that loses capture learns which window took it.
    if (previous) SendMessage(previous, WM_CAPTURECHANGED, 0, HwndToParam(hwnd));
    return previous;
}

bool ReleaseCapture()
{
    TWindowManager& m = WM();
    const HWND previous = m.Capture;
    // Releasing with nothing captured still answers true.
    if (!previous) return true;
    m.Capture = {};
    m.Backend->ReleasePointer();
    // The former capture window is told only if it still exists.
    if (m.Find(previous)) SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
    return true;
}

HWND GetCapture()
{
    TWindowManager& m = WM();
    return m.Find(m.Capture) ? m.Capture : HWND{};
}

HWND SetFocus(HWND hwnd)
{
    TWindowManager& m = WM();
    HWND previous = m.Find(m.Focus) ? m.Focus : HWND{};
    // Setting the same focus again sends no messages.
    if (hwnd == previous) return previous;
    if (hwnd) {
        TWindowRecord* w = m.Find(hwnd);
        if (!w) return {};
        const HWND top = m.TopLevelOf(*w)->Handle;
        if (m.Active != top) {
            // FocusRequest stops OnActivate from giving the focus to the top-level window while
            // activation runs. The old value is restored afterwards, so nested calls keep theirs.
            const HWND savedRequest = std::exchange(m.FocusRequest, hwnd);
            SetActiveWindow(top);
            m.FocusRequest = savedRequest;
            if (!m.Find(hwnd)) return {};
        }
        // Activation may have moved the focus, so the previous focus is read again.
        previous = m.Find(m.Focus) ? m.Focus : HWND{};
        if (hwnd == previous) return previous;
    }
    m.Focus = hwnd;
    if (previous) SendMessage(previous, WM_KILLFOCUS, static_cast<WPARAM>(HwndToParam(hwnd)), 0);
    // WM_SETFOCUS is sent only if the WM_KILLFOCUS handler left the focus on hwnd.
    if (hwnd && m.Focus == hwnd) SendMessage(hwnd, WM_SETFOCUS, static_cast<WPARAM>(HwndToParam(previous)), 0);
    return previous;
}

HWND GetFocus()
{
    TWindowManager& m = WM();
    return m.Find(m.Focus) ? m.Focus : HWND{};
}

HWND SetActiveWindow(HWND hwnd)
{
    TWindowManager& m = WM();
    // Any window activates its top-level window, and a stale handle deactivates all.
    if (TWindowRecord* w = m.Find(hwnd)) hwnd = m.TopLevelOf(*w)->Handle;
    else hwnd = {};
    const HWND previous = m.Find(m.Active) ? m.Active : HWND{};
    if (hwnd == previous) return previous;
    m.Active = hwnd;
    // The old window is deactivated before the new one is told.
    if (previous) {
        SendMessage(previous, WM_NCACTIVATE, 0, 0);
        SendMessage(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(previous) ? 1 : 0), HwndToParam(hwnd));
        // When nothing becomes active, a focus inside the old window is dropped.
        if (!hwnd && (m.Focus == previous || IsChild(previous, m.Focus))) SetFocus({});
    }
    // The deactivation handlers may have activated another window or destroyed this one.
    if (hwnd && m.Active == hwnd && m.Find(hwnd)) {
        SendMessage(hwnd, WM_NCACTIVATE, 1, 0);
        SendMessage(hwnd, WM_ACTIVATE,
                    MAKEWPARAM(m.ClickActivating ? WA_CLICKACTIVE : WA_ACTIVE, IsIconic(hwnd) ? 1 : 0),
                    HwndToParam(previous));
    }
    return previous;
}

HWND GetActiveWindow()
{
    TWindowManager& m = WM();
    return m.Find(m.Active) ? m.Active : HWND{};
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

bool SetForegroundWindow(HWND hwnd)
{
    if (!IsWindow(hwnd)) return false;
    // The window's top-level window is raised before it is activated.
    BringWindowToTop(GetAncestorRoot(hwnd));
    SetActiveWindow(hwnd);
    return true;
}

bool TrackMouseEvent(TRACKMOUSEEVENT& track)
{
    TWindowManager& m = WM();
    const bool nonClient = (track.dwFlags & TME_NONCLIENT) != 0;
    if (track.dwFlags & TME_CANCEL) {
        // A cancel takes effect only for the same window and area, and always answers true.
        if (m.TrackWindow == track.hwndTrack && m.TrackNonClient == nonClient) m.TrackWindow = {};
        return true;
    }
    if (!m.Find(track.hwndTrack)) return false;
    // Without TME_LEAVE the call fails.
    if (!(track.dwFlags & TME_LEAVE)) return false;  // hover tracking is not offered
    if (m.HoverWindow != track.hwndTrack || m.HoverNonClient != nonClient) {
        // The pointer is not there any more: the leave is due at once.
        PostMessage(track.hwndTrack, nonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
        return true;
    }
    // Tracking a new window or area ends the old one with a leave message.
    if (m.TrackWindow && (m.TrackWindow != track.hwndTrack || m.TrackNonClient != nonClient))
        PostMessage(m.TrackWindow, m.TrackNonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
    m.TrackWindow = track.hwndTrack;
    m.TrackNonClient = nonClient;
    return true;
}

// Only the down bit is reported, so no toggle state is kept.
int16_t GetKeyState(int virtualKey) { return WM().KeyDown[virtualKey & 0xFF] ? static_cast<int16_t>(0x8000) : 0; }

bool GetCursorPos(TPoint& point)
{
    point = WM().CursorPos;
    return true;
}

uint32_t GetDoubleClickTime() { return GetInputSettings().DoubleClickTimeMs; }
