// SPDX-License-Identifier: MIT
// The skinned form's MDI duties: the client window's erase, the children's window states, the
// window menu and the arrangement actions.
#include "controls/Gz_form_mdi.h"

#include "controls/Gz_form.h"
#include "framework/Forms.h"
#include "framework/Menus.h"
#include "platform/dc.h"
#include "platform/dc_scope.h"
#include "platform/window.h"

namespace {

TCustomForm* MDIParentOf(TCustomForm* Form)
{
    return Form && Form->FormStyle() == fsMDIChild ? Form->MDIParent() : nullptr;
}

}  // namespace

void TGzFormMDIFeature::WireWindowMenu()
{
    TCustomForm* form = FHost.HostForm();
    if (form && form->FormStyle() == fsMDIForm && FHost.WindowMenu()) form->SetWindowMenu(FHost.WindowMenu());
}

void TGzFormMDIFeature::Cascade()
{
    if (TCustomForm* form = FHost.HostForm(); form && form->FormStyle() == fsMDIForm) form->Cascade();
}

void TGzFormMDIFeature::Tile()
{
    if (TCustomForm* form = FHost.HostForm(); form && form->FormStyle() == fsMDIForm) form->Tile();
}

bool TGzFormMDIFeature::ActiveChildMaximized() const
{
    const TCustomForm* form = FHost.HostForm();
    const TCustomForm* child = form && form->FormStyle() == fsMDIForm ? form->ActiveMDIChild() : nullptr;
    return child && child->MDIChildMaximized();
}

TRect TGzFormMDIFeature::ChildArea() const
{
    const TCustomForm* parent = MDIParentOf(FHost.HostForm());
    if (!parent || !parent->ClientHandle()) return {};
    const TRect client = parent->MDIClientArea();
    TPoint corners[2] = {client.TopLeft(), client.BottomRight()};
    MapWindowPoints(parent->ClientHandle(), {}, corners, 2);
    return Rect(corners[0].X, corners[0].Y, corners[1].X, corners[1].Y);
}

bool TGzFormMDIFeature::ChildStateAction(TGzWindowState Value)
{
    TCustomForm* form = FHost.HostForm();
    if (!MDIParentOf(form)) return false;
    // Inside the client window the MDI form keeps the states and the normal bounds. The state is
    // set first, so the frame's size limits let a minimised bar through.
    FHost.EnterState(Value);
    switch (Value) {
    case kwsMaximized: form->MDIChildMaximize(); break;
    case kwsMinimized: form->MDIChildMinimize(); break;
    default: form->MDIChildRestore(); break;
    }
    FHost.ForceWindowState(form->MDIChildMaximized()   ? kwsMaximized
                           : form->MDIChildMinimized() ? kwsMinimized
                                                       : kwsNormal);
    FHost.InvalidateNow();
    FHost.UpdateNonClientArea();
    return true;
}

void TGzFormMDIFeature::HookClient()
{
    TCustomForm* form = FHost.HostForm();
    if (!form || form->FormStyle() != fsMDIForm || FClient == form->ClientHandle()) return;
    FMDIForm = true;
    // The form made its window (and with it the client window) again.
    UnhookClient();
    if (!form->ClientHandle()) return;
    FClient = form->ClientHandle();
    FClientProc = TWindowProc([this](HWND h, UINT m, WPARAM w, LPARAM l) { return ClientMessage(h, m, w, l); });
    FClientPrevious = SetWindowProc(FClient, FClientProc);
}

void TGzFormMDIFeature::WindowChanged()
{
    if (FMDIForm) HookClient();
}

void TGzFormMDIFeature::UnhookClient()
{
    // Only while the procedure is still ours: a later subclass by someone else stays in place.
    if (FClient && IsWindow(FClient) && GetWindowProc(FClient) == FClientProc) SetWindowProc(FClient, FClientPrevious);
    FClient = {};
    FClientProc = {};
    FClientPrevious = {};
}

void TGzFormMDIFeature::InvalidateClient()
{
    if (const TCustomForm* form = FHost.HostForm(); form && form->FormStyle() == fsMDIForm && form->ClientHandle())
        ::InvalidateRect(form->ClientHandle(), nullptr, true);
}

LRESULT TGzFormMDIFeature::ClientMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    const TWindowProc previous = FClientPrevious;
    if (Msg == WM_ERASEBKGND) {
        auto* dc = reinterpret_cast<TDeviceContext*>(WParam);
        const HWND form = FHost.Window();
        if (dc && form) {
            // The form's erase at the client window's place in the form's client area, so the
            // background runs on under the client window without a seam.
            TPoint at{0, 0};
            MapWindowPoints(Window, form, &at, 1);
            const TSavedDCScope saved(*dc);
            const TPoint origin = dc->WindowOrg();
            dc->SetWindowOrg({origin.X + at.X, origin.Y + at.Y});
            return SendMessage(form, WM_ERASEBKGND, WParam, 0);
        }
    }
    const LRESULT result =
        previous ? CallWindowProc(previous, Window, Msg, WParam, LParam) : DefWindowProc(Window, Msg, WParam, LParam);
    if (Msg == WM_NCDESTROY && Window == FClient) {
        FClient = {};
        FClientProc = {};
        FClientPrevious = {};
    }
    return result;
}

// ---- The form's MDI settings and actions ----

void TGzDefaultForm::SetWindowMenu(TMenuItem* Value)
{
    if (FWindowMenu == Value) return;
    FWindowMenu.Set(Value);
}

void TGzDefaultForm::Cascade() { FMDI->Cascade(); }

void TGzDefaultForm::Tile() { FMDI->Tile(); }

bool TGzDefaultForm::ActiveMDIChildMaximized() const { return FMDI->ActiveChildMaximized(); }

void TGzDefaultForm::InvalidateMDIClient() { FMDI->InvalidateClient(); }

TRect TGzDefaultForm::MDIChildArea() const { return FMDI->ChildArea(); }
