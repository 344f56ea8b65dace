// SPDX-License-Identifier: MIT
// The x11 backend's notification area: the system tray protocol of freedesktop.org. A tray is
// the owner of the selection _NET_SYSTEM_TRAY_S<screen>; each icon is a small window of ours
// that the tray is asked to embed (SYSTEM_TRAY_REQUEST_DOCK) and that paints the icon's
// picture, shaped to its opaque pixels, and reports clicks. Trays come and go: an icon outlives
// its tray, withdrawn, and docks again into the next one (announced by MANAGER on the root).
#include "platform/x11_impl.h"

#include "platform/messages.h"

#include <X11/Xatom.h>

#include <string>

namespace {
constexpr long kRequestDock = 0;
constexpr long kXembedMapped = 1;
constexpr int32_t kIconSide = 22;  // until the tray gives the window its size
constexpr uint64_t kDoubleClickMs = 500;
}  // namespace

Window TX11Backend::TImpl::TrayOwner()
{
    if (!TraySelection) {
        const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(Screen);
        TraySelection = XInternAtom(Dpy, name.c_str(), False);
        TrayOpcode = XInternAtom(Dpy, "_NET_SYSTEM_TRAY_OPCODE", False);
        XembedInfo = XInternAtom(Dpy, "_XEMBED_INFO", False);
    }
    return XGetSelectionOwner(Dpy, TraySelection);
}

void TX11Backend::TImpl::SetTrayTip(Window Handle, const std::string& Tip)
{
    // Trays show the icon window's name as its tool tip.
    SetWindowText(Handle, Tip);
}

void TX11Backend::TImpl::DrawTrayIcon(TX11TrayIcon& Icon)
{
    XWindowAttributes a{};
    if (!XGetWindowAttributes(Dpy, Icon.Handle, &a) || a.width <= 0 || a.height <= 0) return;
    const int32_t w = a.width, h = a.height;
    XImage* image = XCreateImage(Dpy, Vis, static_cast<unsigned>(Depth), ZPixmap, 0, nullptr, static_cast<unsigned>(w),
                                 static_cast<unsigned>(h), 32, 0);
    if (!image) return;
    image->data = static_cast<char*>(calloc(static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(h), 1));
    std::vector<XRectangle> opaque;
    for (int32_t y = 0; y < h; ++y) {
        int32_t runStart = -1;
        for (int32_t x = 0; x <= w; ++x) {
            uint32_t p = 0;
            if (x < w && Icon.Width > 0 && Icon.Height > 0) {
                // Nearest-neighbour scaling to the size the tray gave the window.
                const int32_t sx = x * Icon.Width / w, sy = y * Icon.Height / h;
                p = Icon.Pixels[static_cast<size_t>(sy) * static_cast<size_t>(Icon.Width) + static_cast<size_t>(sx)];
                XPutPixel(image, x, y, ToPixel(p));
            }
            const bool solid = x < w && (p >> 24) >= 128;
            if (solid && runStart < 0) runStart = x;
            if (!solid && runStart >= 0) {
                opaque.push_back({static_cast<short>(runStart), static_cast<short>(y),
                                  static_cast<unsigned short>(x - runStart), 1});
                runStart = -1;
            }
        }
    }
    // The window stays a whole square, so a click anywhere on the icon (in the middle of an
    // outline too) is the icon's; the tray's background (the window's parent-relative one) shows
    // where the picture is transparent because only the opaque runs are drawn over it.
    XClearWindow(Dpy, Icon.Handle);
    for (const XRectangle& run : opaque)
        XPutImage(Dpy, Icon.Handle, Gc, image, run.x, run.y, run.x, run.y, run.width, run.height);
    XDestroyImage(image);
}

void TX11Backend::TImpl::CreateTrayIconWindow(TX11TrayIcon& Icon, uint64_t Id)
{
    XSetWindowAttributes attrs{};
    attrs.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask;
    attrs.background_pixmap = ParentRelative;
    Icon.Handle = XCreateWindow(Dpy, Root, 0, 0, kIconSide, kIconSide, 0, Depth, InputOutput, Vis,
                                CWEventMask | CWBackPixmap, &attrs);
    TrayByHandle[Icon.Handle] = Id;
    // Version 0, mapped: the tray maps the window once it has embedded it.
    const long info[2] = {0, kXembedMapped};
    XChangeProperty(Dpy, Icon.Handle, XembedInfo, XembedInfo, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(info), 2);
}

void TX11Backend::TImpl::RequestDock(Window Tray, Window Icon)
{
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = Tray;
    ev.xclient.message_type = TrayOpcode;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = CurrentTime;
    ev.xclient.data.l[1] = kRequestDock;
    ev.xclient.data.l[2] = static_cast<long>(Icon);
    XSendEvent(Dpy, Tray, False, NoEventMask, &ev);
}

void TX11Backend::TImpl::DockAll(Window Tray)
{
    // The tray's end is told by its window's destruction.
    if (Tray != None && Tray != DockedTray) XSelectInput(Dpy, Tray, StructureNotifyMask);
    DockedTray = Tray;
    for (auto& [id, icon] : TrayIcons) {
        if (Tray == None) {
            // Out of a tray that has gone: not left on the desktop as a window of its own.
            XWithdrawWindow(Dpy, icon.Handle, Screen);
        } else {
            RequestDock(Tray, icon.Handle);
        }
    }
    XFlush(Dpy);
}

bool TX11Backend::TImpl::HandleTrayEvent(XEvent& Ev, int& Calls)
{
    if (Ev.type == ClientMessage && Ev.xclient.window == Root && Ev.xclient.message_type == Manager) {
        if (!TraySelection) TrayOwner();
        if (static_cast<Atom>(Ev.xclient.data.l[1]) != TraySelection) return false;
        Calls = 0;
        DockAll(static_cast<Window>(Ev.xclient.data.l[2]));
        return true;
    }
    if (Ev.type == DestroyNotify && DockedTray != None && Ev.xdestroywindow.window == DockedTray) {
        Calls = 0;
        DockAll(None);
        return true;
    }
    const auto found = TrayByHandle.find(Ev.xany.window);
    if (found == TrayByHandle.end()) return false;
    Calls = 0;
    const uint64_t id = found->second;
    TX11TrayIcon& icon = TrayIcons[id];
    switch (Ev.type) {
    case DestroyNotify:
        // Destroyed with a tray that did not give it back: a fresh window keeps the icon, and
        // docks now if another tray is there.
        if (Ev.xdestroywindow.window != icon.Handle) break;
        TrayByHandle.erase(found);
        CreateTrayIconWindow(icon, id);
        DrawTrayIcon(icon);
        if (DockedTray != None && DockedTray == TrayOwner()) RequestDock(DockedTray, icon.Handle);
        break;
    case ReparentNotify:
        // Handed back to the root by a tray that ended.
        if (Ev.xreparent.window == icon.Handle && Ev.xreparent.parent == Root && Ev.xreparent.event == icon.Handle)
            XWithdrawWindow(Dpy, icon.Handle, Screen);
        break;
    case Expose:
        if (Ev.xexpose.count == 0) DrawTrayIcon(icon);
        break;
    case ConfigureNotify: DrawTrayIcon(icon); break;
    case ButtonPress:
    case ButtonRelease: {
        const unsigned b = Ev.xbutton.button;
        if (b < 1 || b > 3 || !Sink) break;
        uint32_t message = b == 1 ? WM_LBUTTONDOWN : b == 2 ? WM_MBUTTONDOWN : WM_RBUTTONDOWN;
        if (Ev.type == ButtonRelease) {
            ++message;
        } else if (b == 1) {
            // A second press soon after the first is the double click, as the platform's tray
            // reports it.
            const uint64_t now = static_cast<uint64_t>(Ev.xbutton.time);
            if (icon.LastPress && now - icon.LastPress < kDoubleClickMs) {
                message = WM_LBUTTONDBLCLK;
                icon.LastPress = 0;
            } else {
                icon.LastPress = now ? now : 1;
            }
        }
        Sink->TrayIconInput(id, message);
        Calls = 1;
        break;
    }
    default: break;
    }
    return true;
}

bool TX11Backend::TrayAvailable() { return FImpl->TrayOwner() != None; }

bool TX11Backend::AddTrayIcon(uint64_t icon, const TPixelView& picture, const std::string& tip)
{
    TImpl& d = *FImpl;
    const Window owner = d.TrayOwner();
    if (owner == None || d.TrayIcons.count(icon)) return false;
    TX11TrayIcon& entry = d.TrayIcons[icon];
    d.CreateTrayIconWindow(entry, icon);
    if (!ModifyTrayIcon(icon, picture, tip)) return false;
    if (owner != d.DockedTray) XSelectInput(d.Dpy, owner, StructureNotifyMask);
    d.DockedTray = owner;
    d.RequestDock(owner, entry.Handle);
    XFlush(d.Dpy);
    return true;
}

bool TX11Backend::ModifyTrayIcon(uint64_t icon, const TPixelView& picture, const std::string& tip)
{
    TImpl& d = *FImpl;
    const auto found = d.TrayIcons.find(icon);
    if (found == d.TrayIcons.end()) return false;
    TX11TrayIcon& entry = found->second;
    if (!picture.IsEmpty()) {
        entry.Width = picture.Width;
        entry.Height = picture.Height;
        entry.Pixels.clear();
        for (int32_t y = 0; y < picture.Height; ++y)
            entry.Pixels.insert(entry.Pixels.end(), picture.Row(y), picture.Row(y) + picture.Width);
    }
    d.SetTrayTip(entry.Handle, tip);
    d.DrawTrayIcon(entry);
    return true;
}

void TX11Backend::RemoveTrayIcon(uint64_t icon)
{
    TImpl& d = *FImpl;
    const auto found = d.TrayIcons.find(icon);
    if (found == d.TrayIcons.end()) return;
    d.TrayByHandle.erase(found->second.Handle);
    XDestroyWindow(d.Dpy, found->second.Handle);
    d.TrayIcons.erase(found);
    XFlush(d.Dpy);
}

uint64_t TX11Backend::TrayIconWindow(uint64_t icon) const
{
    const auto found = FImpl->TrayIcons.find(icon);
    return found == FImpl->TrayIcons.end() ? 0 : static_cast<uint64_t>(found->second.Handle);
}
