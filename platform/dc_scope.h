// SPDX-License-Identifier: MIT
#pragma once
// Scope guards for the device-context pairs that must be released however the drawing ends:
// a paint pass (BeginPaint/EndPaint), a window's DC (GetDC or GetWindowDC/ReleaseDC) and a saved
// DC state (SaveDC/RestoreDC). An exception thrown while drawing leaves the DC released and the
// state restored, without a try/catch-and-rethrow at every painter.
#include "platform/window_dc.h"

class TPaintScope {
public:
    explicit TPaintScope(HWND hwnd) : FWindow(hwnd) { BeginPaint(hwnd, FPaint); }
    ~TPaintScope() { EndPaint(FWindow, FPaint); }
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;

    // Null when the window is gone; draw only when it is not.
    TDeviceContext* DC() const { return FPaint.hdc; }
    explicit operator bool() const { return FPaint.hdc != nullptr; }
    const PAINTSTRUCT& Paint() const { return FPaint; }

private:
    HWND FWindow;
    PAINTSTRUCT FPaint;
};

class TWindowDCScope {
public:
    enum class TArea { daClient, daWholeWindow };
    explicit TWindowDCScope(HWND hwnd, TArea area = TArea::daClient)
        : FWindow(hwnd), FDc(area == TArea::daClient ? GetDC(hwnd) : GetWindowDC(hwnd))
    {
    }
    ~TWindowDCScope()
    {
        if (FDc) ReleaseDC(FWindow, FDc);
    }
    TWindowDCScope(const TWindowDCScope&) = delete;
    TWindowDCScope& operator=(const TWindowDCScope&) = delete;

    TDeviceContext* DC() const { return FDc; }
    explicit operator bool() const { return FDc != nullptr; }

private:
    HWND FWindow;
    TDeviceContext* FDc;
};

// Everything SaveDC keeps (origins, clip, tools, colours, modes) comes back on leaving.
class TSavedDCScope {
public:
    explicit TSavedDCScope(TDeviceContext& dc) : FDc(dc), FLevel(dc.SaveDC()) {}
    ~TSavedDCScope() { FDc.RestoreDC(FLevel); }
    TSavedDCScope(const TSavedDCScope&) = delete;
    TSavedDCScope& operator=(const TSavedDCScope&) = delete;

private:
    TDeviceContext& FDc;
    int FLevel;
};
