// The skinned form in the notification area: MinToTray hides the window behind an icon, a click
// on the icon brings it back to the state it left, a right click opens the tray menu.
#include "controls/Gz_form_tray.h"

#include "controls/Gz_form.h"
#include "framework/Encodings.h"
#include "framework/Forms.h"
#include "platform/window.h"

void TGzDefaultForm::MinToTray()
{
    SetHotPart(kwhtNonClient);
    if (ComponentState().Contains(csDesigning)) return;
    TCustomForm* form = HostForm();
    const HWND h = GetHandle();
    if (!form || !h || form->FormState().Contains(fsModal)) return;
    if (SendMessage(h, WM_GZMINTOTRAYQUERY, static_cast<WPARAM>(HwndToParam(h)), 0) == 1) return;
    if (Vetoed(OnMinToTray)) return;
    if (FWindowState == kwsTray) return Restore();

    // The icon goes up before the window goes away: with no notification area to show it, a
    // hidden window could never be brought back, so it is minimized instead.
    const bool wholeApplication = MinimizeApplication && Application;
    const std::string tip = wholeApplication ? Application->Title() : Utf16ToUtf8(Caption());
    if (!FTrayIcon) {
        FTrayIcon = std::make_unique<TGzTrayIcon>(reinterpret_cast<uintptr_t>(this));
        FTrayIcon->OnMouse = [this](uint32_t MouseMessage) { TrayMouse(MouseMessage); };
    }
    if (!FTrayIcon->Add(form->Icon(), tip)) return Minimize();

    const TGzWindowState from = FWindowState;
    if (from != kwsMaximized && from != kwsMinimized && from != kwsRollup) SaveNormalBounds();
    FPreviousState = from;
    // Set before the window goes: the application's minimize event must find the form in the
    // tray and leave it there.
    FWindowState = kwsTray;
    FPendingState = kwsNormal;
    if (wholeApplication) {
        Application->Minimize();
        if (TCustomForm* main = Application->MainForm(); main && main->HandleAllocated()) ShowWindow(main->WindowHandle(), SW_HIDE);
    }
    ShowWindow(h, SW_HIDE);
}

void TGzDefaultForm::RestoreFromTray(TGzWindowState Previous)
{
    const HWND h = GetHandle();
    if (MinimizeApplication && Application) {
        Application->Restore();
        if (TCustomForm* main = Application->MainForm(); main && main->HandleAllocated()) ShowWindow(main->WindowHandle(), SW_SHOW);
    }
    if (h) {
        ShowWindow(h, IsIconic(h) ? SW_RESTORE : SW_SHOW);
        SetForegroundWindow(h);
    }
    if (FTrayIcon) FTrayIcon->Delete();
    // Back to the state it went from; those actions keep the bounds saved before the tray.
    if (Previous == kwsMaximized) Maximize();
    else if (Previous == kwsRollup) Rollup();
    if (FWindowState == kwsTray || (Previous != kwsMaximized && Previous != kwsRollup)) {
        // The way back was vetoed, or it was normal: the window is shown as it was.
        FWindowState = kwsNormal;
        MoveToNormalBounds(false);
    }
    FPreviousState = kwsNormal;
    UpdateNonClientArea();
}

void TGzDefaultForm::TrayMouse(uint32_t MouseMessage)
{
    if (FWindowState != kwsTray) return;
    switch (MouseMessage) {
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: Restore(); break;
    case WM_RBUTTONUP: SysMenu(); break;
    default: break;
    }
}
