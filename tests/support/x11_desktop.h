// SPDX-License-Identifier: MIT
#pragma once
// What another client of the desktop sees of and does to our windows: their properties, a
// pager's requests, and our message loop run until something shows.
#include "framework/Forms.h"
#include "platform/window.h"
#include "platform/x11_backend.h"

#include <functional>
#include <string>
#include <vector>

// Last: the X headers' macros must not reach the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Runs our messages until Done holds, for at most Ms (window managers answer slowly on a busy
// machine).
inline bool PumpUntil(TX11Backend& X, const std::function<bool()>& Done, uint32_t Ms = 5000)
{
    const uint64_t end = GetTickCount64() + Ms;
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
    PumpUntil(
        X, [&] { return GetTickCount64() >= end; }, Ms + 1000);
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

// A 32-bit property of W as longs (empty when W has none of that type).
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

inline bool HasAtom(Display* D, Window W, const char* Name, const char* Value)
{
    const Atom value = XInternAtom(D, Value, False);
    for (long a : Property(D, W, Name, XA_ATOM))
        if (static_cast<Atom>(a) == value) return true;
    return false;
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

// W's WM_NAME as a reader of the ICCCM name decodes it, in UTF-8.
inline std::string WmNameAsText(Display* D, Window W)
{
    XTextProperty property{};
    if (!XGetWMName(D, W, &property) || !property.value) return {};
    char** list = nullptr;
    int count = 0;
    std::string text;
    if (Xutf8TextPropertyToTextList(D, &property, &list, &count) >= Success && count > 0) text = list[0];
    if (list) XFreeStringList(list);
    XFree(property.value);
    return text;
}
