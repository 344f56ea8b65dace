// The skinned form in the notification area.
#include "controls/Gz_form.h"

#include "framework/Forms.h"
#include "platform/window.h"

void TGzDefaultForm::MinToTray()
{
    SetHotPart(kwhtNonClient);
    if (ComponentState().Contains(csDesigning)) return;
    TCustomForm* form = HostForm();
    if (!form || form->FormState().Contains(fsModal)) return;
    const HWND h = GetHandle();
    if (h && SendMessage(h, WM_GZMINTOTRAYQUERY, static_cast<WPARAM>(HwndToParam(h)), 0) == 1) return;
    if (Vetoed(OnMinToTray)) return;
    if (FWindowState == kwsTray) return Restore();
    // No notification area: minimizing keeps the window within reach.
    Minimize();
}
