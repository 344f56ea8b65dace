#pragma once
// The skinned form's notification-area icon: a hidden window that receives the icon's mouse
// messages, and the icon record it shows with a picture and a tip.
#include "platform/tray.h"

#include <cstdint>
#include <functional>
#include <string>

class TIcon;

class TGzTrayIcon {
public:
    // The callback message the icon's mouse input arrives as.
    static constexpr uint32_t kCallbackMessage = 1388;

    explicit TGzTrayIcon(uintptr_t Id);
    ~TGzTrayIcon();
    TGzTrayIcon(const TGzTrayIcon&) = delete;
    TGzTrayIcon& operator=(const TGzTrayIcon&) = delete;

    // Shows the icon with Icon's picture (a stand-in when there is none) and the tip (cut on a
    // character boundary); false when there is no notification area to show it in.
    bool Add(const TIcon* Icon, const std::string& Tip);
    void Delete();
    bool Added() const { return FAdded; }
    HWND Window() const { return FWindow; }
    const NOTIFYICONDATA& Data() const { return FData; }

    // The icon's mouse message (WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONUP, ...).
    std::function<void(uint32_t MouseMessage)> OnMouse;

private:
    LRESULT WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
    HWND FWindow;
    NOTIFYICONDATA FData;
    bool FAdded = false;
};
