// SPDX-License-Identifier: MIT
#pragma once
// The skinned form in the notification area: the tray feature hides the window behind an icon
// and brings it back to the state it left; the icon is a hidden window that receives the icon's
// mouse messages, and the icon record it shows with a picture and a tip.
#include "platform/tray.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TCustomForm;
class TIcon;
enum TGzWindowState : uint8_t;
enum TgzWindowHitTest : uint8_t;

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

// What the tray asks of the form it hides (the skinned form answers it).
class TGzFormTrayHost {
public:
    virtual HWND Window() const = 0;
    virtual TCustomForm* HostForm() const = 0;
    virtual bool Designing() const = 0;
    virtual std::u16string Caption() const = 0;
    // Whether the whole application goes to the tray with the form.
    virtual bool MinimizesApplication() const = 0;
    // Whether the form's OnMinToTray event refused the action.
    virtual bool MinToTrayVetoed() = 0;
    virtual void SetHotPart(TgzWindowHitTest Part) = 0;
    virtual TGzWindowState WindowState() const = 0;
    // The present state becomes the previous one, To the present.
    virtual void EnterState(TGzWindowState To) = 0;
    // Set as they stand, without acting on the window.
    virtual void ForceWindowState(TGzWindowState Value) = 0;
    virtual void SetPreviousState(TGzWindowState Value) = 0;
    virtual void SaveNormalBounds() = 0;
    virtual void MoveToNormalBounds(bool KeepPosition) = 0;
    virtual void Maximize() = 0;
    virtual void Minimize() = 0;
    virtual void Rollup() = 0;
    virtual void Restore() = 0;
    virtual void SysMenu() = 0;
    virtual void UpdateNonClientArea() = 0;

protected:
    ~TGzFormTrayHost() = default;
};

class TGzFormTrayFeature {
public:
    explicit TGzFormTrayFeature(TGzFormTrayHost& Host);
    ~TGzFormTrayFeature();
    TGzFormTrayFeature(const TGzFormTrayFeature&) = delete;
    TGzFormTrayFeature& operator=(const TGzFormTrayFeature&) = delete;

    // Hides the window behind an icon (the form's MinToTray); a form in the tray is restored.
    void MinToTray();
    // Back from the tray to Previous, the state the window went there from.
    void RestoreFromTray(TGzWindowState Previous);
    // The icon (null before the first MinToTray).
    TGzTrayIcon* Icon() const { return FIcon.get(); }

private:
    // A click on the icon brings the window back, a right click opens the tray menu.
    void IconMouse(uint32_t MouseMessage);

    TGzFormTrayHost& FHost;
    std::unique_ptr<TGzTrayIcon> FIcon;
};
