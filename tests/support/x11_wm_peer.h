#pragma once
// What the test does to our window from outside, as the window manager, a pager or another
// client would, and the pumping of our own messages while it waits for the answer.
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/Forms.h"
#include "platform/window.h"
#include "platform/x11_backend.h"

// Last: the X headers' macros must not reach the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

// Runs our messages until Done holds, for at most five seconds (openbox answers slowly on a
// busy machine).
inline bool PumpUntil(TX11Backend& X, const std::function<bool()>& Done)
{
    const uint64_t end = GetTickCount64() + 5000;
    do {
        X.Sync();
        Application->ProcessMessages();
        PresentWindows();
        if (Done()) return true;
        WaitMessage(10);
    } while (GetTickCount64() < end);
    return Done();
}

inline void Pump(TX11Backend& X, uint32_t Ms)
{
    const uint64_t end = GetTickCount64() + Ms;
    PumpUntil(X, [&] { return GetTickCount64() >= end; });
}

// What a pager or task bar does: a client message about our window to the root.
inline void AskWindowManager(Display* D, Window W, const char* Type, long L0, long L1 = 0, long L2 = 0)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = W;
    e.xclient.message_type = XInternAtom(D, Type, False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = L0;
    e.xclient.data.l[1] = L1;
    e.xclient.data.l[2] = L2;
    e.xclient.data.l[3] = 2;  // a pager asks
    XSendEvent(D, DefaultRootWindow(D), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(D);
}

inline std::vector<long> Property(Display* D, Window W, const char* Name, Atom Type)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> out;
    if (XGetWindowProperty(D, W, XInternAtom(D, Name, False), 0, 1 << 20, False, Type, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (format == 32) out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
        XFree(data);
    }
    return out;
}

// Another client dragging the caption with the left button from one screen point to another.
inline void DragCaption(Display* D, Window W, TPoint From, TPoint To)
{
    auto send = [&](int Type, TPoint P, unsigned State) {
        XEvent e{};
        e.xbutton.type = Type;
        e.xbutton.window = W;
        e.xbutton.root = DefaultRootWindow(D);
        e.xbutton.x_root = P.X;
        e.xbutton.y_root = P.Y;
        e.xbutton.button = Type == MotionNotify ? 0 : Button1;
        e.xbutton.state = State;
        if (Type == MotionNotify) {
            e.xmotion.x_root = P.X;
            e.xmotion.y_root = P.Y;
        }
        XSendEvent(D, W, False, 0, &e);
        XFlush(D);
    };
    send(ButtonPress, From, 0);
    send(MotionNotify, To, Button1Mask);
    send(ButtonRelease, To, Button1Mask);
}
