// The skinned form's MDI duties: an MDI form's client window paints the form's themed background
// through the form's erase path, the children's window states are the MDI form's, and the window
// menu and the cascade and tile actions go to the host form.
#include "controls/Gz_form.h"

#include "framework/Forms.h"
#include "framework/Menus.h"
#include "platform/dc.h"
#include "platform/window.h"

namespace {

TCustomForm* MDIParentOf(TCustomForm* Form)
{
    return Form && Form->FormStyle() == fsMDIChild ? Form->MDIParent() : nullptr;
}

}  // namespace

void TGzDefaultForm::SetWindowMenu(TMenuItem* Value)
{
    if (FWindowMenu == Value) return;
    if (FWindowMenu) FWindowMenu->RemoveFreeNotification(this);
    FWindowMenu = Value;
    if (FWindowMenu) FWindowMenu->FreeNotification(this);
}

void TGzDefaultForm::WireWindowMenu()
{
    TCustomForm* form = HostForm();
    if (form && form->FormStyle() == fsMDIForm && FWindowMenu) form->SetWindowMenu(FWindowMenu);
}

void TGzDefaultForm::Cascade()
{
    if (TCustomForm* form = HostForm(); form && form->FormStyle() == fsMDIForm) form->Cascade();
}

void TGzDefaultForm::Tile()
{
    if (TCustomForm* form = HostForm(); form && form->FormStyle() == fsMDIForm) form->Tile();
}

bool TGzDefaultForm::ActiveMDIChildMaximized() const
{
    const TCustomForm* form = HostForm();
    const TCustomForm* child = form && form->FormStyle() == fsMDIForm ? form->ActiveMDIChild() : nullptr;
    return child && child->MDIChildMaximized();
}

TRect TGzDefaultForm::MDIChildArea() const
{
    const TCustomForm* parent = MDIParentOf(HostForm());
    if (!parent || !parent->ClientHandle()) return {};
    const TRect client = parent->MDIClientArea();
    TPoint corners[2] = {client.TopLeft(), client.BottomRight()};
    MapWindowPoints(parent->ClientHandle(), {}, corners, 2);
    return Rect(corners[0].X, corners[0].Y, corners[1].X, corners[1].Y);
}

bool TGzDefaultForm::MDIChildStateAction(TGzWindowState Value)
{
    TCustomForm* form = HostForm();
    if (!MDIParentOf(form)) return false;
    // Inside the client window the MDI form keeps the states and the normal bounds. The state is
    // set first, so the frame's size limits let a minimised bar through.
    FPreviousState = FWindowState;
    FWindowState = Value;
    FPendingState = kwsNormal;
    switch (Value) {
    case kwsMaximized: form->MDIChildMaximize(); break;
    case kwsMinimized: form->MDIChildMinimize(); break;
    default: form->MDIChildRestore(); break;
    }
    FWindowState = form->MDIChildMaximized() ? kwsMaximized : form->MDIChildMinimized() ? kwsMinimized : kwsNormal;
    InvalidateNow();
    UpdateNonClientArea();
    return true;
}

void TGzDefaultForm::HookMDIClient()
{
    TCustomForm* form = HostForm();
    if (!form || form->FormStyle() != fsMDIForm || FMDIClient == form->ClientHandle()) return;
    FMDIHost = true;
    // The form made its window (and with it the client window) again.
    UnhookMDIClient();
    if (!form->ClientHandle()) return;
    FMDIClient = form->ClientHandle();
    FMDIClientProc = TWindowProc([this](HWND h, UINT m, WPARAM w, LPARAM l) { return MDIClientMessage(h, m, w, l); });
    FMDIClientPrevious = SetWindowProc(FMDIClient, FMDIClientProc);
}

void TGzDefaultForm::UnhookMDIClient()
{
    // Only while the procedure is still ours: a later subclass by someone else stays in place.
    if (FMDIClient && IsWindow(FMDIClient) && GetWindowProc(FMDIClient) == FMDIClientProc)
        SetWindowProc(FMDIClient, FMDIClientPrevious);
    FMDIClient = {};
    FMDIClientProc = {};
    FMDIClientPrevious = {};
}

void TGzDefaultForm::InvalidateMDIClient()
{
    if (const TCustomForm* form = HostForm(); form && form->FormStyle() == fsMDIForm && form->ClientHandle())
        ::InvalidateRect(form->ClientHandle(), nullptr, true);
}

LRESULT TGzDefaultForm::MDIClientMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    const TWindowProc previous = FMDIClientPrevious;
    if (Msg == WM_ERASEBKGND) {
        auto* dc = reinterpret_cast<TDeviceContext*>(WParam);
        const HWND form = GetHandle();
        if (dc && form) {
            // The form's erase at the client window's place in the form's client area, so the
            // background runs on under the client window without a seam.
            TPoint at{0, 0};
            MapWindowPoints(Window, form, &at, 1);
            const int saved = dc->SaveDC();
            const TPoint origin = dc->WindowOrg();
            dc->SetWindowOrg({origin.X + at.X, origin.Y + at.Y});
            const LRESULT result = SendMessage(form, WM_ERASEBKGND, WParam, 0);
            dc->SetWindowOrg(origin);
            dc->RestoreDC(saved);
            return result;
        }
    }
    const LRESULT result = previous ? CallWindowProc(previous, Window, Msg, WParam, LParam) : DefWindowProc(Window, Msg, WParam, LParam);
    if (Msg == WM_NCDESTROY && Window == FMDIClient) {
        FMDIClient = {};
        FMDIClientProc = {};
        FMDIClientPrevious = {};
    }
    return result;
}
