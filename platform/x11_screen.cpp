// The x11 backend's view of the screen: monitors from RandR, work areas from the window
// manager, keyboard repeat from XKB.
#include "platform/x11_impl.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/Xrandr.h>

#include <cstdlib>

std::vector<TMonitorInfo> TX11Backend::Monitors() const
{
    TImpl& d = *Impl_;
    std::vector<TMonitorInfo> out;
    int event = 0, error = 0;
    if (XRRQueryExtension(d.Dpy, &event, &error)) {
        int count = 0;
        XRRMonitorInfo* monitors = XRRGetMonitors(d.Dpy, d.Root, True, &count);
        for (int i = 0; i < count; ++i) {
            const TRect b = Bounds(monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height);
            TMonitorInfo info{b, b};
            // The primary monitor comes first.
            if (monitors[i].primary)
                out.insert(out.begin(), info);
            else
                out.push_back(info);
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
                           &data) == Success && data && format == 32 && items >= 4) {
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

TInputSettings TX11Backend::InputSettings() const
{
    TInputSettings s;
    unsigned delay = 0, interval = 0;
    if (XkbGetAutoRepeatRate(Impl_->Dpy, XkbUseCoreKbd, &delay, &interval) && delay > 0 && interval > 0) {
        s.KeyboardDelayMs = delay;
        s.KeyboardRepeatMs = interval;
    }
    // X has no double-click setting of its own; toolkits read this resource when it is set.
    if (const char* v = XGetDefault(Impl_->Dpy, "*", "multiClickTime")) {
        const long ms = std::strtol(v, nullptr, 10);
        if (ms > 0 && ms < 5000) s.DoubleClickTimeMs = static_cast<uint32_t>(ms);
    }
    return s;
}
