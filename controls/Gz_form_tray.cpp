// The skinned form in the notification area: MinToTray hides the window behind an icon, a click
// on the icon brings it back to the state it left, a right click opens the tray menu.
#include "controls/Gz_form_tray.h"

#include "controls/Gz_form.h"
#include "framework/Encodings.h"
#include "framework/Forms.h"
#include "platform/window.h"

TGzFormTrayFeature::TGzFormTrayFeature(TGzDefaultForm& Form) : FForm(Form) {}

TGzFormTrayFeature::~TGzFormTrayFeature() = default;

void TGzFormTrayFeature::MinToTray()
{
    FForm.SetHotPart(kwhtNonClient);
    if (FForm.ComponentState().Contains(csDesigning)) return;
    TCustomForm* form = FForm.HostForm();
    const HWND h = FForm.GetHandle();
    if (!form || !h || form->FormState().Contains(fsModal)) return;
    if (SendMessage(h, WM_GZMINTOTRAYQUERY, static_cast<WPARAM>(HwndToParam(h)), 0) == 1) return;
    if (FForm.Vetoed(FForm.OnMinToTray)) return;
    if (FForm.WindowState() == kwsTray) return FForm.Restore();

    // The icon goes up before the window goes away: with no notification area to show it, a
    // hidden window could never be brought back, so it is minimized instead.
    const bool wholeApplication = FForm.MinimizeApplication && Application;
    const std::string tip = wholeApplication ? Application->Title() : Utf16ToUtf8(FForm.Caption());
    if (!FIcon) {
        // The form's address keeps the icon's id what it was before the feature had its own.
        FIcon = std::make_unique<TGzTrayIcon>(reinterpret_cast<uintptr_t>(&FForm));
        FIcon->OnMouse = [this](uint32_t MouseMessage) { IconMouse(MouseMessage); };
    }
    if (!FIcon->Add(form->Icon(), tip)) return FForm.Minimize();

    const TGzWindowState from = FForm.WindowState();
    if (from != kwsMaximized && from != kwsMinimized && from != kwsRollup) FForm.SaveNormalBounds();
    // Set before the window goes: the application's minimize event must find the form in the
    // tray and leave it there.
    FForm.EnterState(kwsTray);
    if (wholeApplication) {
        Application->Minimize();
        if (TCustomForm* main = Application->MainForm(); main && main->HandleAllocated())
            ShowWindow(main->WindowHandle(), SW_HIDE);
    }
    ShowWindow(h, SW_HIDE);
}

void TGzFormTrayFeature::RestoreFromTray(TGzWindowState Previous)
{
    const HWND h = FForm.GetHandle();
    if (FForm.MinimizeApplication && Application) {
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
    if (Previous == kwsMaximized) FForm.Maximize();
    else if (Previous == kwsRollup) FForm.Rollup();
    if (FForm.WindowState() == kwsTray || (Previous != kwsMaximized && Previous != kwsRollup)) {
        // The way back was vetoed, or it was normal: the window is shown as it was.
        FForm.ForceWindowState(kwsNormal);
        FForm.MoveToNormalBounds(false);
    }
    FForm.SetPreviousState(kwsNormal);
    FForm.UpdateNonClientArea();
}

void TGzFormTrayFeature::IconMouse(uint32_t MouseMessage)
{
    if (FForm.WindowState() != kwsTray) return;
    switch (MouseMessage) {
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: FForm.Restore(); break;
    case WM_RBUTTONUP: FForm.SysMenu(); break;
    default: break;
    }
}

void TGzDefaultForm::MinToTray() { FTray->MinToTray(); }

TGzTrayIcon* TGzDefaultForm::TrayIcon() const { return FTray->Icon(); }
