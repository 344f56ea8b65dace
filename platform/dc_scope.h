#pragma once
// Scope guards for the device-context pairs that must be released however the drawing ends:
// a paint pass (BeginPaint/EndPaint), a window's DC (GetDC or GetWindowDC/ReleaseDC) and a saved
// DC state (SaveDC/RestoreDC). An exception thrown while drawing leaves the DC released and the
// state restored, without a try/catch-and-rethrow at every painter.
#include "platform/window_dc.h"

class TPaintScope {
public:
    explicit TPaintScope(HWND hwnd) : Window_(hwnd) { BeginPaint(hwnd, Paint_); }
    ~TPaintScope() { EndPaint(Window_, Paint_); }
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;

    // Null when the window is gone; draw only when it is not.
    TDeviceContext* DC() const { return Paint_.hdc; }
    explicit operator bool() const { return Paint_.hdc != nullptr; }
    const PAINTSTRUCT& Paint() const { return Paint_; }

private:
    HWND Window_;
    PAINTSTRUCT Paint_;
};

class TWindowDCScope {
public:
    enum class TArea { daClient, daWholeWindow };
    explicit TWindowDCScope(HWND hwnd, TArea area = TArea::daClient)
        : Window_(hwnd), Dc_(area == TArea::daClient ? GetDC(hwnd) : GetWindowDC(hwnd))
    {
    }
    ~TWindowDCScope()
    {
        if (Dc_) ReleaseDC(Window_, Dc_);
    }
    TWindowDCScope(const TWindowDCScope&) = delete;
    TWindowDCScope& operator=(const TWindowDCScope&) = delete;

    TDeviceContext* DC() const { return Dc_; }
    explicit operator bool() const { return Dc_ != nullptr; }

private:
    HWND Window_;
    TDeviceContext* Dc_;
};

// Everything SaveDC keeps (origins, clip, tools, colours, modes) comes back on leaving.
class TSavedDCScope {
public:
    explicit TSavedDCScope(TDeviceContext& dc) : Dc_(dc), Level_(dc.SaveDC()) {}
    ~TSavedDCScope() { Dc_.RestoreDC(Level_); }
    TSavedDCScope(const TSavedDCScope&) = delete;
    TSavedDCScope& operator=(const TSavedDCScope&) = delete;

private:
    TDeviceContext& Dc_;
    int Level_;
};
