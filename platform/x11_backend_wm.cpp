// SPDX-License-Identifier: MIT
// The x11 backend as a citizen of the desktop (ICCCM and EWMH): the program's identity on its
// windows, their kinds and icons, the window manager's protocol messages, and window states
// kept the same on both sides.
#include "platform/x11_impl.h"

#include <X11/Xatom.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace {

// WM_CLASS as the desktop expects it of a program: the instance is the base name of the
// program's argv[0], the class the same with its first letter in capitals (what a desktop
// entry's StartupWMClass names), so each program is told apart in task bars and window rules.
std::pair<std::string, std::string> WmClassOfProgram()
{
    std::string instance = program_invocation_short_name;
    if (instance.empty()) instance = "qx5";
    std::string cls = instance;
    cls[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(cls[0])));
    return {instance, cls};
}

// _NET_WM_STATE's actions.
constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;
// A source indication of 1: a normal application asks.
constexpr long kSourceApplication = 1;

}  // namespace

void TX11Backend::TImpl::InternWmAtoms()
{
    // One round trip for all of them, not one per name: this runs while the program starts.
    struct TNamed {
        const char* Name;
        Atom* Into;
    };
    const TNamed named[] = {
        {"WM_STATE", &WmState},
        {"WM_CHANGE_STATE", &WmChangeState},
        {"WM_TAKE_FOCUS", &WmTakeFocus},
        {"_NET_WM_PING", &NetWmPing},
        {"_NET_WM_PID", &NetWmPid},
        {"_NET_WM_ICON", &NetWmIcon},
        {"_NET_WM_STATE", &NetWmState},
        {"_NET_WM_STATE_MAXIMIZED_VERT", &NetWmStateMaxVert},
        {"_NET_WM_STATE_MAXIMIZED_HORZ", &NetWmStateMaxHorz},
        {"_NET_WM_WINDOW_TYPE_DIALOG", &NetWmTypeDialog},
        {"_NET_WM_WINDOW_TYPE_POPUP_MENU", &NetWmTypePopupMenu},
        {"_NET_WM_WINDOW_TYPE_TOOLTIP", &NetWmTypeTooltip},
    };
    constexpr int count = static_cast<int>(std::size(named));
    char* names[count];
    Atom atoms[count];
    for (int i = 0; i < count; ++i) names[i] = const_cast<char*>(named[i].Name);
    XInternAtoms(Dpy, names, count, False, atoms);
    for (int i = 0; i < count; ++i) *named[i].Into = atoms[i];
}

void TX11Backend::TImpl::SetDesktopIdentity(Window win)
{
    Atom protocols[] = {WmDelete, WmTakeFocus, NetWmPing};
    XSetWMProtocols(Dpy, win, protocols, 3);
    XClassHint hint{};
    auto [instance, cls] = WmClassOfProgram();
    hint.res_name = instance.data();
    hint.res_class = cls.data();
    // Sets WM_CLIENT_MACHINE and WM_LOCALE_NAME too.
    XSetWMProperties(Dpy, win, nullptr, nullptr, nullptr, 0, nullptr, nullptr, &hint);
    const long pid = static_cast<long>(getpid());
    XChangeProperty(Dpy, win, NetWmPid, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&pid),
                    1);
}

void TX11Backend::TImpl::SetWindowText(Window win, const std::string& utf8)
{
    // The EWMH names carry UTF-8 as it is; WM_NAME and WM_ICON_NAME are typed as Xlib types them
    // (STRING where the text is Latin-1, COMPOUND_TEXT otherwise), so that older readers of the
    // ICCCM names show the text rather than its UTF-8 bytes taken for Latin-1.
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    XChangeProperty(Dpy, win, NetWmName, Utf8String, 8, PropModeReplace, bytes, static_cast<int>(utf8.size()));
    XChangeProperty(Dpy, win, NetWmIconName, Utf8String, 8, PropModeReplace, bytes, static_cast<int>(utf8.size()));
    std::string text = utf8;
    char* list[] = {text.data()};
    XTextProperty property{};
    if (Xutf8TextListToTextProperty(Dpy, list, 1, XStdICCTextStyle, &property) >= Success) {
        XSetWMName(Dpy, win, &property);
        XSetWMIconName(Dpy, win, &property);
        XFree(property.value);
    }
}

bool TX11Backend::TImpl::HandleProtocol(XClientMessageEvent& ev, TNativeWindow id, int& calls)
{
    if (!id || ev.message_type != WmProtocols) return false;
    const auto protocol = static_cast<Atom>(ev.data.l[0]);
    if (protocol == WmDelete) {
        Sink->CloseRequested(id);
        ++calls;
    } else if (protocol == WmTakeFocus) {
        // The window manager offers the focus; the FocusIn that follows activates the window.
        XSetInputFocus(Dpy, ev.window, RevertToParent, static_cast<Time>(ev.data.l[1]));
    } else if (protocol == NetWmPing) {
        // Alive: the message goes back to the root unchanged but for its window.
        XClientMessageEvent reply = ev;
        reply.window = Root;
        XSendEvent(Dpy, Root, False, SubstructureNotifyMask | SubstructureRedirectMask,
                   reinterpret_cast<XEvent*>(&reply));
    } else {
        return false;
    }
    XFlush(Dpy);
    return true;
}

int TX11Backend::TImpl::HandleStateChange(TNativeWindow id, const XPropertyEvent& ev)
{
    TX11Window* w = Find(id);
    if (!w || (ev.atom != WmState && ev.atom != NetWmState) || ev.serial < w->StateSerial) return 0;
    return SyncNativeState(id);
}

bool TX11Backend::TImpl::ReadNativeState(const TX11Window& w, bool& iconic, bool& maximized)
{
    // WM_STATE is the window manager's: without it no manager runs, and nothing changed.
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(Dpy, w.Handle, WmState, 0, 2, False, WmState, &type, &format, &count, &after, &data) !=
            Success ||
        !data)
        return false;
    const long wmState = count > 0 && format == 32 ? reinterpret_cast<const long*>(data)[0] : WithdrawnState;
    XFree(data);
    if (wmState == WithdrawnState) return false;
    bool vert = false, horz = false;
    data = nullptr;
    if (XGetWindowProperty(Dpy, w.Handle, NetWmState, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; format == 32 && i < count; ++i) {
            vert = vert || atoms[i] == NetWmStateMaxVert;
            horz = horz || atoms[i] == NetWmStateMaxHorz;
        }
        XFree(data);
    }
    iconic = wmState == IconicState;
    maximized = vert && horz;
    return true;
}

int TX11Backend::TImpl::SyncNativeState(TNativeWindow id)
{
    TX11Window* w = Find(id);
    bool iconic = false, maximized = false;
    if (!w || w->Popup || !ReadNativeState(*w, iconic, maximized)) return 0;
    // Shown by someone else while the program keeps it hidden counts as a change too.
    if (iconic == w->Iconic && maximized == w->Maximized && (iconic || w->Mapped)) return 0;
    w->Iconic = iconic;
    w->Maximized = maximized;
    w->Mapped = true;
    if (Sink) Sink->NativeStateChanged(id, iconic, maximized);
    return 1;
}

bool TX11Backend::TImpl::WindowManagerRuns()
{
    if (!WmSelection) WmSelection = XInternAtom(Dpy, ("WM_S" + std::to_string(Screen)).c_str(), False);
    return XGetSelectionOwner(Dpy, WmSelection) != None;
}

void TX11Backend::TImpl::AskNetWmState(Window win, bool add, Atom first, Atom second)
{
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = win;
    ev.xclient.message_type = NetWmState;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = add ? kStateAdd : kStateRemove;
    ev.xclient.data.l[1] = static_cast<long>(first);
    ev.xclient.data.l[2] = static_cast<long>(second);
    ev.xclient.data.l[3] = kSourceApplication;
    XSendEvent(Dpy, Root, False, SubstructureNotifyMask | SubstructureRedirectMask, &ev);
    XFlush(Dpy);
}

void TX11Backend::DeiconifyNativeWindow(TNativeWindow window)
{
    TX11Window* w = FImpl->Find(window);
    if (!w || !w->Mapped || !w->Iconic) return;
    w->Iconic = false;
    w->StateSerial = NextRequest(FImpl->Dpy);
    XMapRaised(FImpl->Dpy, w->Handle);
    XFlush(FImpl->Dpy);
}

void TX11Backend::SetNativeMaximized(TNativeWindow window, bool maximized)
{
    TImpl& d = *FImpl;
    TX11Window* w = d.Find(window);
    if (!w || w->Popup || w->Maximized == maximized) return;
    w->Maximized = maximized;
    w->StateSerial = NextRequest(d.Dpy);
    if (!w->Mapped) {
        // A withdrawn window states its wishes in the property itself.
        if (maximized) {
            const Atom both[] = {d.NetWmStateMaxVert, d.NetWmStateMaxHorz};
            XChangeProperty(d.Dpy, w->Handle, d.NetWmState, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(both), 2);
        } else {
            XDeleteProperty(d.Dpy, w->Handle, d.NetWmState);
        }
    } else {
        d.AskNetWmState(w->Handle, maximized, d.NetWmStateMaxVert, d.NetWmStateMaxHorz);
    }
    XFlush(d.Dpy);
}

void TX11Backend::FocusNativeWindow(TNativeWindow window)
{
    TImpl& d = *FImpl;
    TX11Window* w = d.Find(window);
    if (!w || !w->Mapped || w->Iconic) return;
    // Raised and focused directly: the window manager has just activated the owner at the
    // user's request, so this is no focus stealing; a request through _NET_ACTIVE_WINDOW may be
    // refused by its focus-stealing prevention.
    XRaiseWindow(d.Dpy, w->Handle);
    XSetInputFocus(d.Dpy, w->Handle, RevertToParent, CurrentTime);
    XFlush(d.Dpy);
}

void TX11Backend::SetNativeKind(TNativeWindow window, TNativeKind kind, TNativeWindow owner)
{
    TImpl& d = *FImpl;
    TX11Window* w = d.Find(window);
    if (!w) return;
    Atom type = d.NetWmTypeNormal;
    switch (kind) {
    case TNativeKind::nkNormal: break;
    case TNativeKind::nkDialog: type = d.NetWmTypeDialog; break;
    case TNativeKind::nkPopupMenu: type = d.NetWmTypePopupMenu; break;
    case TNativeKind::nkTooltip: type = d.NetWmTypeTooltip; break;
    }
    XChangeProperty(d.Dpy, w->Handle, d.NetWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    if (const TX11Window* o = d.Find(owner)) XSetTransientForHint(d.Dpy, w->Handle, o->Handle);
    else XDeleteProperty(d.Dpy, w->Handle, XA_WM_TRANSIENT_FOR);
    XFlush(d.Dpy);
}

void TX11Backend::SetNativeIcon(TNativeWindow window, const std::vector<TPixelView>& pictures)
{
    TImpl& d = *FImpl;
    TX11Window* w = d.Find(window);
    if (!w) return;
    // Width, height, then the pixels as ARGB, each in a long of the client's size.
    std::vector<long> data;
    for (const TPixelView& p : pictures) {
        if (p.IsEmpty()) continue;
        data.push_back(p.Width);
        data.push_back(p.Height);
        for (int32_t y = 0; y < p.Height; ++y)
            for (int32_t x = 0; x < p.Width; ++x) data.push_back(static_cast<long>(p.Row(y)[x]));
    }
    if (data.empty()) XDeleteProperty(d.Dpy, w->Handle, d.NetWmIcon);
    else
        XChangeProperty(d.Dpy, w->Handle, d.NetWmIcon, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    XFlush(d.Dpy);
}
