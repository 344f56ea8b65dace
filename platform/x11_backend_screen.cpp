// SPDX-License-Identifier: MIT
// The x11 backend's view of the screen: monitors from RandR (and its notices of changes), work
// areas from the window manager, keyboard repeat from XKB, and the root window's pixels as the
// screen to read and draw on.
#include "platform/x11_impl.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <cstdlib>
#include <vector>

std::vector<TMonitorInfo> TX11Backend::Monitors() const
{
    TImpl& d = *FImpl;
    std::vector<TMonitorInfo> out;
    int event = 0, error = 0;
    if (XRRQueryExtension(d.Dpy, &event, &error)) {
        int count = 0;
        XRRMonitorInfo* monitors = XRRGetMonitors(d.Dpy, d.Root, True, &count);
        for (int i = 0; i < count; ++i) {
            const TRect b = Bounds(monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height);
            TMonitorInfo info{b, b};
            // The primary monitor comes first.
            if (monitors[i].primary) out.insert(out.begin(), info);
            else out.push_back(info);
        }
        if (monitors) XRRFreeMonitors(monitors);
    }
    if (out.empty()) {
        const TRect b{0, 0, DisplayWidth(d.Dpy, d.Screen), DisplayHeight(d.Dpy, d.Screen)};
        out.push_back({b, b});
    }
    // The window manager's work area (of the first desktop) leaves out its panels.
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d.Dpy, d.Root, d.NetWorkArea, 0, 4, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data && format == 32 && items >= 4) {
        const long* v = reinterpret_cast<const long*>(data);
        const TRect work = Bounds(static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]), static_cast<int32_t>(v[2]),
                                  static_cast<int32_t>(v[3]));
        for (TMonitorInfo& m : out) {
            const TRect inside = IntersectRect(m.Bounds, work);
            if (!inside.IsEmpty()) m.WorkArea = inside;
        }
    }
    if (data) XFree(data);
    return out;
}

double TX11Backend::Scale() const { return FImpl->Scale; }

TInputSettings TX11Backend::InputSettings() const
{
    TInputSettings s;
    unsigned delay = 0, interval = 0;
    if (XkbGetAutoRepeatRate(FImpl->Dpy, XkbUseCoreKbd, &delay, &interval) && delay > 0 && interval > 0) {
        s.KeyboardDelayMs = delay;
        s.KeyboardRepeatMs = interval;
    }
    // X has no double-click setting of its own; toolkits read this resource when it is set.
    if (const char* v = XGetDefault(FImpl->Dpy, "*", "multiClickTime")) {
        const long ms = std::strtol(v, nullptr, 10);
        if (ms > 0 && ms < 5000) s.DoubleClickTimeMs = static_cast<uint32_t>(ms);
    }
    return s;
}

void TX11Backend::TImpl::WatchScreen()
{
    int error = 0;
    HaveRandr = XRRQueryExtension(Dpy, &RandrEventBase, &error);
    if (HaveRandr)
        XRRSelectInput(Dpy, Root, RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
}

bool TX11Backend::TImpl::IsScreenEvent(const XEvent& ev) const
{
    return HaveRandr && ev.xany.window == Root &&
           (ev.type == RandrEventBase + RRScreenChangeNotify || ev.type == RandrEventBase + RRNotify);
}

bool TX11Backend::TImpl::HandleScreenEvent(XEvent& ev)
{
    if (!IsScreenEvent(ev)) return false;
    XRRUpdateConfiguration(&ev);
    // One change of the layout arrives as several notices (screen, CRTC, output), with the
    // exposures it causes in between: all those already here make one message, so windows lay
    // themselves out once, on the final layout.
    XEvent more;
    const auto isScreenEvent = [](Display*, XEvent* e, XPointer self) -> Bool {
        return reinterpret_cast<const TImpl*>(self)->IsScreenEvent(*e);
    };
    while (XCheckIfEvent(Dpy, &more, isScreenEvent, reinterpret_cast<XPointer>(this))) XRRUpdateConfiguration(&more);
    Sink->SystemChanged(TSystemChange::scDisplay);
    return true;
}

bool TX11Backend::ReadScreen(const TRect& area, const TPixelView& into)
{
    TImpl& d = *FImpl;
    const TRect display{0, 0, DisplayWidth(d.Dpy, d.Screen), DisplayHeight(d.Dpy, d.Screen)};
    for (int32_t y = 0; y < into.Height; ++y) std::fill(into.Row(y), into.Row(y) + into.Width, 0u);
    const TRect r = IntersectRect(area, display);
    if (r.IsEmpty()) return true;
    XImage* image = XGetImage(d.Dpy, d.Root, r.Left, r.Top, static_cast<unsigned>(r.Width()),
                              static_cast<unsigned>(r.Height()), AllPlanes, ZPixmap);
    if (!image) return false;
    for (int32_t y = 0; y < r.Height(); ++y)
        for (int32_t x = 0; x < r.Width(); ++x)
            into.At(r.Left - area.Left + x, r.Top - area.Top + y) = d.FromPixel(XGetPixel(image, x, y));
    XDestroyImage(image);
    return true;
}

void TX11Backend::WriteScreen(const TPixelView& pixels, TPoint origin, const std::vector<TRect>& areas)
{
    TImpl& d = *FImpl;
    if (!d.ScreenGc) {
        XGCValues values{};
        values.subwindow_mode = IncludeInferiors;
        d.ScreenGc = XCreateGC(d.Dpy, d.Root, GCSubwindowMode, &values);
    }
    for (const TRect& a : areas) {
        const TRect r = IntersectRect(a, Rect(0, 0, pixels.Width, pixels.Height));
        if (r.IsEmpty()) continue;
        XImage* image = XCreateImage(d.Dpy, d.Vis, static_cast<unsigned>(d.Depth), ZPixmap, 0, nullptr,
                                     static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()), 32, 0);
        if (!image) continue;
        std::vector<char> data(static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(r.Height()));
        image->data = data.data();
        d.StorePixels(image, -r.Left, -r.Top, pixels, r);
        XPutImage(d.Dpy, d.Root, d.ScreenGc, image, 0, 0, origin.X + r.Left, origin.Y + r.Top,
                  static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()));
        image->data = nullptr;  // not Xlib's to free
        XDestroyImage(image);
    }
    XFlush(d.Dpy);
}
