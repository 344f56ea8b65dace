// Outline dragging: while the frame is dragged in the outline mode only a frame drawn with
// exclusive-or on the screen moves; drawing the same outline again erases it, so the screen
// comes back exactly as it was.
#include "controls/Gz_form.h"

#include "platform/dc.h"
#include "platform/dc_scope.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

constexpr int kOutlineWidth = 2;

void DrawOutline(TDeviceContext& DC, const TRect& R)
{
    DC.Rectangle(R.Left, R.Top, R.Right, R.Bottom);
}

}  // namespace

void TGzDefaultForm::DrawDragFrame(const TRect& R)
{
    if (FWindowState == kwsMaximized) return;
    FGravitationRect = R;
    // Without the screen there is no outline; the drag still ends where the pointer leaves it.
    TWindowDCScope screen(HWND{});
    if (!screen) return;
    TDeviceContext& dc = *screen.DC();
    TSavedDCScope saved(dc);
    dc.SelectPen(CreatePen(PS_INSIDEFRAME, kOutlineWidth, RGB(255, 255, 255)));
    dc.SelectBrush(CreateHollowBrush());
    dc.SetROP2(R2_XORPEN);
    if (!FOutlineRect.IsEmpty()) DrawOutline(dc, FOutlineRect);
    DrawOutline(dc, R);
    FOutlineRect = R;
}

void TGzDefaultForm::EraseDragFrame()
{
    if (FOutlineRect.IsEmpty()) return;
    TWindowDCScope screen(HWND{});
    if (screen) {
        TDeviceContext& dc = *screen.DC();
        TSavedDCScope saved(dc);
        dc.SelectPen(CreatePen(PS_INSIDEFRAME, kOutlineWidth, RGB(255, 255, 255)));
        dc.SelectBrush(CreateHollowBrush());
        dc.SetROP2(R2_XORPEN);
        DrawOutline(dc, FOutlineRect);
    }
    FOutlineRect = {};
}

void TGzDefaultForm::DragCaptureLost()
{
    if (!FMovingSizing) return;
    // Left on the screen, the outline would stay there and the frame would never paint again.
    if (FOutlineDrag) {
        EraseDragFrame();
        FOutlineDrag = false;
        EnableDrawing();
    }
    if (const HWND h = GetHandle()) PostMessage(h, WM_EXITSIZEMOVE, 0, 0);
    FMovingSizing = false;
    FLeftButtonDown = false;
    FPressedPart = kwhtClient;
    UpdateNonClientArea();
}
