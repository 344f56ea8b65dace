// SPDX-License-Identifier: MIT
// The show animation: when the window is shown, its picture (frame, client and child controls,
// drawn active by the form) comes onto the screen through the form's effect, over the screen
// behind it; the window itself appears once the effect has ended on the same picture.
#include "controls/Gz_form_effects.h"

#include "controls/Gz_form.h"
#include "controls/Gz_form_shadow.h"
#include "framework/Forms.h"
#include "framework/Graphics.h"
#include "framework/SwapScope.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_effect.h"
#include "platform/dc.h"
#include "platform/dc_scope.h"
#include "platform/messages.h"
#include "platform/region.h"
#include "platform/window.h"

namespace {

// The windowed children at their places in the client, Client (the client bounds) offset in DC.
void PaintWindowedChildren(TWinControl& Parent, TDeviceContext& DC, TPoint Offset)
{
    for (int i = 0; i < Parent.ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(Parent.Controls(i));
        if (!child || !child->Visible() || !child->HandleAllocated()) continue;
        TSavedDCScope saved(DC);
        const TPoint org = DC.WindowOrg();
        const TPoint at{Offset.X + child->Left(), Offset.Y + child->Top()};
        DC.SetWindowOrg({org.X - at.X, org.Y - at.Y});
        DC.IntersectClipRect(TRect{0, 0, child->Width(), child->Height()});
        child->Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&DC), 0);
        child->Perform(WM_PAINT, reinterpret_cast<WPARAM>(&DC), 0);
        PaintWindowedChildren(*child, DC, {0, 0});
    }
}

}  // namespace

void TGzFormEffectsFeature::AnimationShow(const TRect& R)
{
    if (!FHost.Animation()->Enabled() || FAnimating || R.IsEmpty()) return;
    if (FHost.Designing() || FHost.Loading()) return;
    const HWND h = FHost.Window();
    if (!h || !FHost.HostForm()) return;
    const TSwapScope<bool> animating(FAnimating, true);

    TgzBitmap background;
    if (FScreenCopy && FScreenCopyRect == R) background.Assign(*FScreenCopy);
    else ReadScreenInto(background, R);

    FHost.SyncWindowSize();
    TgzBitmap image;
    image.SetSize(R.Width(), R.Height());
    if (image.Empty() || background.Empty()) return;
    FHost.PaintShowPicture(image);

    // A shadow left as the window's alpha is merged here: the effect draws opaque pictures.
    if (FShadowByAlpha) {
        const int frameW = FHost.FrameWidth(), frameH = FHost.FrameHeight();
        const TRect beyond[2] = {TRect{frameW, 0, image.Width(), image.Height()},
                                 TRect{0, frameH, frameW, image.Height()}};
        MergeUnder(image, background, beyond, 2);
    }
    // What lies outside the window's shape is the screen's, through the colour key. The whole
    // picture is tested: a frame's rounded corners reach further in than the shadow's bands.
    image.SetAlpha(255);
    TRegion shape;
    if (GetWindowRgn(h, shape) != NULLREGION) {
        TRegion outside(TRect{0, 0, image.Width(), image.Height()});
        outside.Subtract(shape);
        for (const TRect& r : outside.Rects()) image.FillRect(r, gzTransparentVar);
    }
    image.Transparent = true;

    TWindowDCScope screen(HWND{});
    if (!screen) return;
    TCanvas canvas;
    canvas.SetHandle(screen.DC());
    ExecuteAnimation(&canvas, R.Left, R.Top, &background, &image, FHost.Animation()->Rec());
    canvas.SetHandle(nullptr);
}

void TGzDefaultForm::PaintShowPicture(TgzBitmap& Image)
{
    TCustomForm* form = HostForm();
    if (!form) return;
    const bool wasActive = FActive;
    FActive = true;
    FPaintTarget = &Image;
    UpdateNonClientArea();
    FPaintTarget = nullptr;
    const TRect client = GetClientBounds();
    {
        TDeviceContext& dc = *Image.DC();
        TCanvas canvas;
        canvas.SetHandle(&dc);
        {
            TSavedDCScope saved(dc);
            dc.SetWindowOrg({-client.Left, -client.Top});
            dc.IntersectClipRect(GetClientRect());
            PaintClientInto(canvas);
            form->PaintControls(dc, nullptr);
        }
        FEffects->BlendAreaInto(Image, client);
        {
            TSavedDCScope saved(dc);
            dc.IntersectClipRect(client);
            PaintWindowedChildren(*form, dc, client.TopLeft());
        }
        canvas.SetHandle(nullptr);
    }
    FActive = wasActive;
}
