// SPDX-License-Identifier: MIT
// The skinned form in the notification area: MinToTray hides the window behind an icon, a click
// on the icon brings it back to the state it left, a right click opens the tray menu.
#include "controls/Gz_form_tray.h"

#include "controls/Gz_form.h"
#include "framework/Encodings.h"
#include "framework/Forms.h"
#include "platform/window.h"

TGzFormTrayFeature::TGzFormTrayFeature(TGzFormTrayHost& Host) : FHost(Host) {}

TGzFormTrayFeature::~TGzFormTrayFeature() = default;

void TGzFormTrayFeature::MinToTray()
{
    FHost.SetHotPart(kwhtNonClient);
    if (FHost.Designing()) return;
    TCustomForm* form = FHost.HostForm();
    const HWND h = FHost.Window();
    if (!form || !h || form->FormState().Contains(fsModal)) return;
    if (SendMessage(h, WM_GZMINTOTRAYQUERY, static_cast<WPARAM>(HwndToParam(h)), 0) == 1) return;
    if (FHost.MinToTrayVetoed()) return;
    if (FHost.WindowState() == kwsTray) return FHost.Restore();

    // The icon goes up before the window goes away: with no notification area to show it, a
    // hidden window could never be brought back, so it is minimized instead.
    const bool wholeApplication = FHost.MinimizesApplication() && Application;
    const std::string tip = wholeApplication ? Application->Title() : Utf16ToUtf8(FHost.Caption());
    if (!FIcon) {
        // The host's address tells one form's icon from another's.
        FIcon = std::make_unique<TGzTrayIcon>(reinterpret_cast<uintptr_t>(&FHost));
        FIcon->OnMouse = [this](uint32_t MouseMessage) { IconMouse(MouseMessage); };
    }
    if (!FIcon->Add(form->Icon(), tip)) return FHost.Minimize();

    const TGzWindowState from = FHost.WindowState();
    if (from != kwsMaximized && from != kwsMinimized && from != kwsRollup) FHost.SaveNormalBounds();
    // Set before the window goes: the application's minimize event must find the form in the
    // tray and leave it there.
    FHost.EnterState(kwsTray);
    if (wholeApplication) {
        Application->Minimize();
        if (TCustomForm* main = Application->MainForm(); main && main->HandleAllocated())
            ShowWindow(main->WindowHandle(), SW_HIDE);
    }
    ShowWindow(h, SW_HIDE);
}

void TGzFormTrayFeature::RestoreFromTray(TGzWindowState Previous)
{
    const HWND h = FHost.Window();
    if (FHost.MinimizesApplication() && Application) {
        Application->Restore();
        if (TCustomForm* main = Application->MainForm(); main && main->HandleAllocated())
            ShowWindow(main->WindowHandle(), SW_SHOW);
    }
    if (h) {
        ShowWindow(h, IsIconic(h) ? SW_RESTORE : SW_SHOW);
        SetForegroundWindow(h);
    }
    if (FIcon) FIcon->Delete();
    // Back to the state it went from; those actions keep the bounds saved before the tray.
    if (Previous == kwsMaximized) FHost.Maximize();
    else if (Previous == kwsRollup) FHost.Rollup();
    if (FHost.WindowState() == kwsTray || (Previous != kwsMaximized && Previous != kwsRollup)) {
        // The way back was vetoed, or it was normal: the window is shown as it was.
        FHost.ForceWindowState(kwsNormal);
        FHost.MoveToNormalBounds(false);
    }
    FHost.SetPreviousState(kwsNormal);
    FHost.UpdateNonClientArea();
}

void TGzFormTrayFeature::IconMouse(uint32_t MouseMessage)
{
    if (FHost.WindowState() != kwsTray) return;
    switch (MouseMessage) {
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: FHost.Restore(); break;
    case WM_RBUTTONUP: FHost.SysMenu(); break;
    default: break;
    }
}

void TGzDefaultForm::MinToTray() { FTray->MinToTray(); }

TGzTrayIcon* TGzDefaultForm::TrayIcon() const { return FTray->Icon(); }
