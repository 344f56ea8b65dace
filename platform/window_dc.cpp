#include "platform/window_dc.h"

TDeviceContext DeviceContextFor(const TWindowSurface& surface)
{
    TDeviceContext dc(surface.View, surface.Origin);
    TRegion clip = surface.Clip;
    clip.Offset(-surface.Origin.X, -surface.Origin.Y);
    dc.SetSystemClip(std::move(clip));
    return dc;
}

namespace {

TDeviceContext SurfaceDC(HWND hwnd, bool wholeWindow)
{
    TWindowSurface surface;
    if (!GetWindowSurface(hwnd, wholeWindow, surface)) {
        TDeviceContext none;
        none.SetSystemClip(TRegion());
        return none;
    }
    return DeviceContextFor(surface);
}

}  // namespace

TDeviceContext GetDC(HWND hwnd) { return SurfaceDC(hwnd, false); }
TDeviceContext GetWindowDC(HWND hwnd) { return SurfaceDC(hwnd, true); }
TDeviceContext PaintDC(const PAINTSTRUCT& paint) { return DeviceContextFor(paint.Surface); }
