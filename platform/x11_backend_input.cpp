// SPDX-License-Identifier: MIT
// The x11 backend's events: mouse, keyboard, window-manager requests and exposure, turned into
// the window system's input.
#include "platform/message_wait.h"
#include "platform/messages.h"
#include "platform/x11_impl.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <ctime>

namespace {

uint32_t VirtualKeyOf(KeySym sym)
{
    if (sym >= XK_a && sym <= XK_z) return static_cast<uint32_t>('A' + (sym - XK_a));
    if (sym >= XK_A && sym <= XK_Z) return static_cast<uint32_t>('A' + (sym - XK_A));
    if (sym >= XK_0 && sym <= XK_9) return static_cast<uint32_t>('0' + (sym - XK_0));
    if (sym >= XK_F1 && sym <= XK_F24) return VK_F1 + static_cast<uint32_t>(sym - XK_F1);
    switch (sym) {
    case XK_BackSpace: return VK_BACK;
    case XK_Tab:
    case XK_ISO_Left_Tab: return VK_TAB;
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_Shift_L:
    case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R: return VK_MENU;
    case XK_Escape: return VK_ESCAPE;
    case XK_space: return VK_SPACE;
    case XK_Prior:
    case XK_KP_Prior: return VK_PRIOR;
    case XK_Next:
    case XK_KP_Next: return VK_NEXT;
    case XK_End:
    case XK_KP_End: return VK_END;
    case XK_Home:
    case XK_KP_Home: return VK_HOME;
    case XK_Left:
    case XK_KP_Left: return VK_LEFT;
    case XK_Up:
    case XK_KP_Up: return VK_UP;
    case XK_Right:
    case XK_KP_Right: return VK_RIGHT;
    case XK_Down:
    case XK_KP_Down: return VK_DOWN;
    case XK_Insert:
    case XK_KP_Insert: return VK_INSERT;
    case XK_Delete:
    case XK_KP_Delete: return VK_DELETE;
    default: return 0;
    }
}

// The character a key types: Latin-1 key symbols are their own code points and Unicode key
// symbols carry theirs; the platform's control characters come from the keys that make them.
char16_t CharOf(KeySym sym, bool control)
{
    switch (sym) {
    case XK_BackSpace: return 8;
    case XK_Tab: return 9;
    case XK_Return:
    case XK_KP_Enter: return 13;
    case XK_Escape: return 27;
    default: break;
    }
    char32_t c = 0;
    if ((sym >= 0x20 && sym <= 0x7E) || (sym >= 0xA0 && sym <= 0xFF)) c = static_cast<char32_t>(sym);
    else if ((sym & 0xFF000000UL) == 0x01000000UL) c = static_cast<char32_t>(sym & 0x00FFFFFFUL);
    if (control && c >= 'a' && c <= 'z') return static_cast<char16_t>(c - 'a' + 1);
    if (control && c >= 'A' && c <= 'Z') return static_cast<char16_t>(c - 'A' + 1);
    return c <= 0xFFFF ? static_cast<char16_t>(c) : 0;
}

}  // namespace

void TX11Backend::TImpl::SetupInput()
{
    // Held keys then repeat as presses alone, as the platform's keyboard does.
    Bool supported = False;
    XkbSetDetectableAutoRepeat(Dpy, True, &supported);
}

int TX11Backend::TImpl::Dispatch(XEvent& ev)
{
    // Selections are served even without a sink (the program on its way out); a read that ends
    // counts as a delivery, so that the paste waiting in WaitForEvents goes on at once.
    if (bool done = false; HandleSelectionEvent(ev, done)) return done ? 1 : 0;
    if (!Sink) return 0;
    if (HandleScreenEvent(ev)) return 1;
    if (int calls = 0; HandleClipboardOwnerChange(ev, calls)) return calls;
    if (int calls = 0; HandleTrayEvent(ev, calls)) return calls;
    auto it = ByHandle.find(ev.xany.window);
    const TNativeWindow id = it == ByHandle.end() ? 0 : it->second;
    switch (ev.type) {
    case ButtonPress:
    case ButtonRelease: {
        LastEventTime = ev.xbutton.time;
        TMouseEvent m;
        m.Screen = {ev.xbutton.x_root, ev.xbutton.y_root};
        m.Shift = ev.xbutton.state & ShiftMask;
        m.Control = ev.xbutton.state & ControlMask;
        const unsigned b = ev.xbutton.button;
        if (b == 4 || b == 5) {
            if (ev.type == ButtonRelease) return 0;
            m.Action = TMouseAction::maWheel;
            m.WheelDelta = b == 4 ? 120 : -120;
        } else if (b >= 1 && b <= 3) {
            m.Action = ev.type == ButtonPress ? TMouseAction::maButtonDown : TMouseAction::maButtonUp;
            m.Button = b == 1 ? mbLeft : b == 2 ? mbMiddle : mbRight;
        } else {
            return 0;
        }
        Sink->MouseInput(m);
        return 1;
    }
    case MotionNotify: {
        // Only the latest position of a burst matters.
        while (XPending(Dpy)) {
            XEvent next;
            XPeekEvent(Dpy, &next);
            if (next.type != MotionNotify) break;
            XNextEvent(Dpy, &ev);
        }
        TMouseEvent m;
        m.Action = TMouseAction::maMove;
        m.Screen = {ev.xmotion.x_root, ev.xmotion.y_root};
        m.Shift = ev.xmotion.state & ShiftMask;
        m.Control = ev.xmotion.state & ControlMask;
        Sink->MouseInput(m);
        return 1;
    }
    case KeyPress:
    case KeyRelease: {
        LastEventTime = ev.xkey.time;
        KeySym sym = NoSymbol;
        TX11Window* w = id ? Find(id) : nullptr;
        if (XIC ic = w && w->TakesText && ev.type == KeyPress ? w->Ic : nullptr) {
            if (const int calls = LookUpKey(ev.xkey, ic, sym); calls >= 0) return calls;
        } else {
            char buffer[8];
            XLookupString(&ev.xkey, buffer, sizeof buffer, &sym, nullptr);
        }
        TKeyEvent k;
        k.Action = ev.type == KeyPress ? TKeyAction::kaKeyDown : TKeyAction::kaKeyUp;
        k.VirtualKey = VirtualKeyOf(XLookupKeysym(&ev.xkey, 0));
        k.Alt = ev.xkey.state & Mod1Mask;
        if (ev.type == KeyPress) k.Char = CharOf(sym, ev.xkey.state & ControlMask);
        if (k.VirtualKey == 0 && k.Char == 0) return 0;
        if (k.VirtualKey == 0) k.Action = TKeyAction::kaChar;
        Sink->KeyInput(k);
        return 1;
    }
    case ClientMessage: {
        int calls = 0;
        HandleProtocol(ev.xclient, id, calls);
        return calls;
    }
    case PropertyNotify: return HandleStateChange(id, ev.xproperty);
    case Expose:
        if (!id) return 0;
        if (TX11Window* exposed = Find(id)) ++exposed->Exposures;
        Sink->ExposeRequested(id, Bounds(ev.xexpose.x, ev.xexpose.y, ev.xexpose.width, ev.xexpose.height));
        return 1;
    case ConfigureNotify: {
        if (!id) return 0;
        // A notice of a placement made before the latest one of ours: taking it would place the
        // window back there and make the server answer again, for ever.
        if (TX11Window* placed = Find(id); placed && ev.xconfigure.serial < placed->PlacedSerial) return 0;
        // A window manager's frame makes the event's position relative to the frame.
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(Dpy, ev.xconfigure.window, Root, 0, 0, &x, &y, &child);
        const TRect r = Bounds(x, y, ev.xconfigure.width, ev.xconfigure.height);
        TX11Window* w = Find(id);
        if (!w || w->Bounds == r) return 0;
        return NativeConfigured(id, *w, r, ev.xconfigure.serial);
    }
    case FocusIn:
    case FocusOut:
        if (!id || ev.xfocus.mode == NotifyGrab || ev.xfocus.mode == NotifyUngrab) return 0;
        FocusIc(id, ev.type == FocusIn);
        Sink->NativeActivated(id, ev.type == FocusIn);
        return 1;
    default: return 0;
    }
}

int TX11Backend::TImpl::NativeConfigured(TNativeWindow id, TX11Window& w, const TRect& r, unsigned long serial)
{
    // A window manager that maximises or restores a window changes its state and its size
    // together, in either order. The program must see a maximise before the new size, so that
    // the window keeps the place it had as its normal one, and a restore after it, so that the
    // window, already back in its normal place, is not placed there again (a window manager
    // may answer that placement with one of its own). A change of ours on its way is left to
    // its own notice.
    bool iconic = false, maximized = w.Maximized;
    const bool sized = r.Width() != w.Bounds.Width() || r.Height() != w.Bounds.Height();
    const bool stateFirst = sized && serial >= w.StateSerial && !w.Popup && ReadNativeState(w, iconic, maximized) &&
                            maximized && !w.Maximized;
    int calls = 0;
    const unsigned long placedBefore = w.PlacedSerial;
    if (stateFirst) calls = SyncNativeState(id);
    // The state's handlers may have placed the window themselves, or destroyed it.
    TX11Window* now = Find(id);
    if (!now || now->PlacedSerial != placedBefore || now->Bounds == r) return calls;
    now->Bounds = r;
    Sink->NativeMoved(id, r);
    ++calls;
    if (sized && !stateFirst && (now = Find(id)) && serial >= now->StateSerial && maximized != now->Maximized)
        calls += SyncNativeState(id);
    return calls;
}

uint64_t TX11Backend::NowMs() const
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
}

uint64_t TX11Backend::NowUs() const
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000 + static_cast<uint64_t>(ts.tv_nsec) / 1000;
}

bool TX11Backend::WaitForEvents(int64_t timeoutMs)
{
    TImpl& d = *FImpl;
    XFlush(d.Dpy);
    int delivered = 0;
    const uint64_t deadline = timeoutMs < 0 ? 0 : NowMs() + static_cast<uint64_t>(timeoutMs);
    for (;;) {
        while (XPending(d.Dpy)) {
            XEvent ev;
            XNextEvent(d.Dpy, &ev);
            // The input method takes the keys of a composition, and its own events.
            if (XFilterEvent(&ev, None)) continue;
            delivered += d.Dispatch(ev);
            // One key at a time, as the headless backend gives input: the window system keeps
            // the keys' state (GetKeyState) as of the last key it was told of, so a key's
            // message must be handled before the next key changes it (Ctrl released right
            // after Ctrl+C would otherwise turn the C into a plain one).
            if (delivered && (ev.type == KeyPress || ev.type == KeyRelease)) return true;
        }
        if (delivered) return true;
        int wait = -1;
        if (timeoutMs >= 0) {
            const uint64_t now = NowMs();
            wait = now >= deadline ? 0 : static_cast<int>(deadline - now);
        }
        // The descriptors joined to the message wait are asked even when the time is up, so
        // that a loop that only peeks still hears them.
        const TWaitSourcesResult ready = PollWaitSources(ConnectionNumber(d.Dpy), wait);
        if (ready.Sources) return true;
        if (!ready.Own && timeoutMs >= 0 && NowMs() >= deadline) return false;
    }
}
