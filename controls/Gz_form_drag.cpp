// SPDX-License-Identifier: MIT
// Dragging the skinned frame: the drag's pointer path, outline dragging (only a frame drawn
// with exclusive-or on the screen moves; drawing the same outline again erases it, so the
// screen comes back exactly as it was), snapping and owned-form docking.
#include "controls/Gz_form_drag.h"

#include "controls/Gz_drag_geometry.h"
#include "controls/Gz_form.h"
#include "controls/Gz_form_frame.h"
#include "controls/Gz_form_mdi.h"
#include "framework/Forms.h"
#include "platform/dc.h"
#include "platform/dc_scope.h"
#include "platform/messages.h"
#include "platform/window.h"

#include <vector>

namespace {

constexpr int kOutlineWidth = 2;

bool IsSizingPart(TgzWindowHitTest Part) { return IsFrameDragPart(Part) && Part != kwhtCaption; }

void DrawOutlineRect(TDeviceContext& DC, const TRect& R) { DC.Rectangle(R.Left, R.Top, R.Right, R.Bottom); }

}  // namespace

void TGzFormDragFeature::Begin(TPoint Screen)
{
    const HWND h = FHost.Window();
    if (!h) return;
    FMovingSizing = true;
    PostMessage(h, WM_ENTERSIZEMOVE, 0, 0);
    FDragStart = GetWindowRect(h);
    FDragPoint = Screen;
    if (FHost.Dragging()->DragMode() == kfdmBorder) {
        // Only an outline moves; the window stays and does not repaint until the release.
        FOutlineDrag = true;
        FOutlineRect = {};
        FGravitationRect = FDragStart;
        FHost.DisableDrawing();
    }
}

void TGzFormDragFeature::MoveTo(TPoint Screen)
{
    const HWND h = FHost.Window();
    if (!h) return;
    const TgzWindowHitTest part = FHost.PressedPart();
    const TGzWindowState state = FHost.WindowState();
    const bool sizing = IsSizingPart(part);
    if (sizing && (!FHost.Dragging()->Sizeable() || state != kwsNormal)) return;
    if (!sizing && (!FHost.Dragging()->Moveable() || state == kwsMaximized)) return;
    const TPoint delta{Screen.X - FDragPoint.X, Screen.Y - FDragPoint.Y};
    TRect r = DraggedFrameRect(part, FDragStart, delta, FHost.GetMinTrackSize(), FHost.GetMaxTrackSize());
    if (!sizing) r = ApplyGravitation(r);
    if (FOutlineDrag) return DrawOutline(r);
    if (r == GetWindowRect(h)) return;
    FHost.MoveWindow(r);
}

void TGzFormDragFeature::End(TPoint Screen)
{
    if (FOutlineDrag) {
        // The outline goes, and the window jumps once to where the pointer left it.
        EraseOutline();
        FOutlineDrag = false;
        MoveTo(Screen);
        FHost.EnableDrawing();
        FHost.InvalidateNow();
    }
    const HWND h = FHost.Window();
    if (FMovingSizing && h) PostMessage(h, WM_EXITSIZEMOVE, 0, 0);
    FMovingSizing = false;
}

bool TGzFormDragFeature::CaptureLost()
{
    if (!FMovingSizing) return false;
    // Left on the screen, the outline would stay there and the frame would never paint again.
    if (FOutlineDrag) {
        EraseOutline();
        FOutlineDrag = false;
        FHost.EnableDrawing();
    }
    if (const HWND h = FHost.Window()) PostMessage(h, WM_EXITSIZEMOVE, 0, 0);
    FMovingSizing = false;
    return true;
}

void TGzFormDragFeature::DrawOutline(const TRect& R)
{
    if (FHost.WindowState() == kwsMaximized) return;
    FGravitationRect = R;
    // Without the screen there is no outline; the drag still ends where the pointer leaves it.
    TWindowDCScope screen(HWND{});
    if (!screen) return;
    TDeviceContext& dc = *screen.DC();
    TSavedDCScope saved(dc);
    dc.SelectPen(CreatePen(PS_INSIDEFRAME, kOutlineWidth, RGB(255, 255, 255)));
    dc.SelectBrush(CreateHollowBrush());
    dc.SetROP2(R2_XORPEN);
    if (!FOutlineRect.IsEmpty()) DrawOutlineRect(dc, FOutlineRect);
    DrawOutlineRect(dc, R);
    FOutlineRect = R;
}

void TGzFormDragFeature::EraseOutline()
{
    if (FOutlineRect.IsEmpty()) return;
    TWindowDCScope screen(HWND{});
    if (screen) {
        TDeviceContext& dc = *screen.DC();
        TSavedDCScope saved(dc);
        dc.SelectPen(CreatePen(PS_INSIDEFRAME, kOutlineWidth, RGB(255, 255, 255)));
        dc.SelectBrush(CreateHollowBrush());
        dc.SetROP2(R2_XORPEN);
        DrawOutlineRect(dc, FOutlineRect);
    }
    FOutlineRect = {};
}

TRect TGzFormDragFeature::ApplyGravitation(const TRect& R)
{
    const TGzGravitation& gravitation = *FHost.Gravitation();
    if (!gravitation.Enabled()) return R;
    const int s = gravitation.ScreenSize();
    const int shadow = FHost.Shadow()->Enabled() ? FHost.Shadow()->ScreenSize() : 0;
    TRect r = R;
    // Where the form is now: the outline while one is dragged.
    const HWND h = FHost.Window();
    const TRect bounds = FOutlineDrag ? FGravitationRect : h ? GetWindowRect(h) : R;
    if (gravitation.SnapToDesktop()) {
        // An MDI child snaps to the client window it lives in.
        const TMonitorInfo m = MonitorFromRect(R);
        const TRect mdi = FHost.MDIChildArea();
        r = SnapToArea(r, !mdi.IsEmpty() ? mdi : FHost.StayOnTop() ? m.Bounds : m.WorkArea, s, shadow);
    }
    if (gravitation.SnapToForms() && Application) {
        TCustomForm* self = FHost.HostForm();
        for (int i = 0; i < Application->ComponentCount(); ++i) {
            auto* other = dynamic_cast<TCustomForm*>(Application->Components(i));
            if (!other || other == self || !other->Visible() || !GetParentOvForm(other)) continue;
            // A docked form travels with this one instead of pulling at it.
            if (gravitation.OwnedForm() && FormsDocked(bounds, other->BoundsRect(), s)) continue;
            r = SnapToWindow(r, other->BoundsRect(), s, shadow);
        }
    }
    if (gravitation.OwnedForm() && FHost.Dragging()->DragMode() == kfdmFullDrag && !FOutlineDrag)
        MoveDockedForms(bounds, {r.Left - bounds.Left, r.Top - bounds.Top});
    return r;
}

void TGzFormDragFeature::MoveDockedForms(const TRect& From, TPoint Delta)
{
    if ((Delta.X == 0 && Delta.Y == 0) || !Application) return;
    TCustomForm* self = FHost.HostForm();
    const int s = FHost.Gravitation()->ScreenSize();
    // Collected first: moving a form may change the application's list of forms.
    std::vector<TGzDefaultForm*> docked;
    for (int i = 0; i < Application->ComponentCount(); ++i) {
        auto* other = dynamic_cast<TCustomForm*>(Application->Components(i));
        if (!other || other == self || !other->Visible()) continue;
        TGzDefaultForm* skinned = GetParentOvForm(other);
        if (!skinned || !skinned->Gravitation()->SnapToForms() || !other->HandleAllocated()) continue;
        if (FormsDocked(From, GetWindowRect(other->WindowHandle()), s)) docked.push_back(skinned);
    }
    for (TGzDefaultForm* other : docked) other->MoveWindow(Delta.X, Delta.Y);
}
