// SPDX-License-Identifier: MIT
// The skinned form's shadow and translucency over the screen behind the window: the copy of
// that screen, kept up with every change of the window's place, and the frame and client
// pictures composed over it.
#include "controls/Gz_form_effects.h"

#include "controls/Gz_form.h"
#include "controls/Gz_form_shadow.h"
#include "graphics/Gz_bitmap.h"
#include "platform/compositing.h"
#include "platform/dc.h"
#include "platform/messages.h"
#include "platform/region.h"
#include "platform/window.h"

#include <array>

TGzFormEffectsFeature::TGzFormEffectsFeature(TGzFormEffectsHost& Host) : FHost(Host) {}

TGzFormEffectsFeature::~TGzFormEffectsFeature() = default;

bool TGzFormEffectsFeature::UsesScreenCopy() const
{
    const TGzWindowState state = FHost.WindowState();
    if (state == kwsMinimized) return false;
    return BlendsOverScreenCopy() || (FHost.Shadow()->Enabled() && state != kwsMaximized && !FShadowByAlpha);
}

bool TGzFormEffectsFeature::BlendsOverScreenCopy() const
{
    return FHost.Blending()->Enabled() && !IsScreenComposited();
}

void TGzFormEffectsFeature::ApplyWindowOpacity()
{
    const HWND h = FHost.Window();
    if (!h) return;
    const TGzBlending& blending = *FHost.Blending();
    const bool byOpacity = blending.Enabled() && IsScreenComposited();
    SetLayeredWindowAlpha(h, byOpacity ? static_cast<uint8_t>(blending.Value()) : 255);
}

void TGzFormEffectsFeature::ApplyShadowAlpha()
{
    const HWND h = FHost.Window();
    if (!h) return;
    const int w = FHost.WindowWidth(), hgt = FHost.WindowHeight();
    const bool shadow = FHost.Shadow()->Enabled() && FHost.WindowState() != kwsMaximized && w > 0 && hgt > 0;
    TRegion beyondFrame;
    if (shadow) {
        beyondFrame = TRegion(TRect{0, 0, w, hgt});
        beyondFrame.Subtract(TRect{0, 0, FHost.FrameWidth(), FHost.FrameHeight()});
    }
    const bool byAlpha = SetWindowAlphaArea(h, shadow ? &beyondFrame : nullptr);
    if (byAlpha && !FShadowByAlpha) FScreenCopy.reset();  // nothing of it is shown any more
    FShadowByAlpha = byAlpha;
}

void TGzFormEffectsFeature::CopyScreen(const TRect& R)
{
    if (FHost.Designing() || FHost.Updating()) return;
    if (R.IsEmpty() || (FScreenCopy && R == FScreenCopyRect)) return;
    // A maximized window (or one coming back from it) covers what a copy would need; the copy
    // of before stays.
    if (!BlendsOverScreenCopy() && (FHost.WindowState() == kwsMaximized || FHost.PreviousState() == kwsMaximized))
        return;
    auto copy = std::make_unique<TgzBitmap>();
    ReadScreenInto(*copy, R);
    if (copy->Empty()) return;
    // Where the window covers the screen now the screen shows the window itself: the last copy
    // holds what lies beneath, and reading it again costs nothing.
    const HWND h = FHost.Window();
    if (FScreenCopy && h && IsWindowVisible(h) && !IsIconic(h)) {
        const TRect now = GetWindowRect(h);
        TRegion covered;
        if (GetWindowRgn(h, covered) == NULLREGION) covered = TRegion(TRect{0, 0, now.Width(), now.Height()});
        covered.Offset(now.Left, now.Top);
        covered.Intersect(FScreenCopyRect);
        covered.Intersect(R);
        for (const TRect& c : covered.Rects())
            copy->DC()->BitBlt(c.Left - R.Left, c.Top - R.Top, c.Width(), c.Height(), *FScreenCopy->DC(),
                               c.Left - FScreenCopyRect.Left, c.Top - FScreenCopyRect.Top, SRCCOPY);
    }
    copy->SetAlpha(255);
    FScreenCopy = std::move(copy);
    FScreenCopyRect = R;
}

void TGzFormEffectsFeature::WindowPosChanging(WINDOWPOS& Pos)
{
    WINDOWPOS* wp = &Pos;
    const HWND h = FHost.Window();
    if (!h) return;
    const TRect now = GetWindowRect(h);
    const TRect target{
        (wp->flags & SWP_NOMOVE) ? now.Left : wp->x, (wp->flags & SWP_NOMOVE) ? now.Top : wp->y,
        ((wp->flags & SWP_NOMOVE) ? now.Left : wp->x) + ((wp->flags & SWP_NOSIZE) ? now.Width() : wp->cx),
        ((wp->flags & SWP_NOMOVE) ? now.Top : wp->y) + ((wp->flags & SWP_NOSIZE) ? now.Height() : wp->cy)};
    const bool showing = (wp->flags & SWP_SHOWWINDOW) && !IsWindowVisible(h) && FHost.PendingState() == kwsNormal;
    // A compositor may have come (shown next) or gone (any change) since the shadow was set up.
    if (showing || (FShadowByAlpha && !IsScreenComposited())) ApplyShadowAlpha();
    if (UsesScreenCopy()) {
        // A hidden window left the screen as it is now: its old copy may be stale.
        if (showing) FScreenCopy.reset();
        if (showing || target != now) CopyScreen(target);
        // The window's pixels depend on what lies behind it: it paints afresh where it goes.
        wp->flags |= SWP_NOCOPYBITS;
    }
    if (showing) {
        ApplyWindowOpacity();
        AnimationShow(target);
    }
}

void TGzFormEffectsFeature::ComposeShadowInto(TgzBitmap& Buffer)
{
    const TRect client = FHost.GetClientBounds();
    const int size = FHost.Shadow()->ScreenSize();
    const int w = FHost.WindowWidth(), h = FHost.WindowHeight(), frameW = FHost.FrameWidth();
    ComposeShadowRamp(Buffer, w, h, frameW, client.Right, client.Bottom, size);
    if (!FScreenCopy || FShadowByAlpha) return;
    const auto strips = ShadowStrips(w, h, frameW, client.Right, client.Bottom, size);
    MergeUnder(Buffer, *FScreenCopy, strips.data(), strips.size());
}

void TGzFormEffectsFeature::BlendFrameInto(TgzBitmap& Buffer)
{
    if (!FScreenCopy || !BlendsOverScreenCopy()) return;
    const TRect c = FHost.GetClientBounds();
    const int w = FHost.FrameWidth(), h = FHost.FrameHeight();
    // Four bands around the client, within the frame: the shadow is composed already.
    const std::array<TRect, 4> bands{TRect{0, 0, w, c.Top}, TRect{0, c.Bottom, w, h}, TRect{0, c.Top, c.Left, c.Bottom},
                                     TRect{c.Right, c.Top, w, c.Bottom}};
    BlendOver(Buffer, *FScreenCopy, {0, 0}, bands.data(), bands.size(),
              static_cast<uint8_t>(FHost.Blending()->Value()));
}

void TGzFormEffectsFeature::BlendClientInto(TgzBitmap& Buffer)
{
    if (!FScreenCopy || !BlendsOverScreenCopy()) return;
    const TRect c = FHost.GetClientBounds();
    const TRect all{0, 0, c.Width(), c.Height()};
    BlendOver(Buffer, *FScreenCopy, c.TopLeft(), &all, 1, static_cast<uint8_t>(FHost.Blending()->Value()));
}

void TGzFormEffectsFeature::BlendAreaInto(TgzBitmap& Picture, const TRect& Area)
{
    if (BlendsOverScreenCopy() && FScreenCopy)
        BlendOver(Picture, *FScreenCopy, {0, 0}, &Area, 1, static_cast<uint8_t>(FHost.Blending()->Value()));
}

// ---- The form's painting asks ----

const TgzBitmap* TGzDefaultForm::ScreenCopy() const { return FEffects->ScreenCopy(); }

const TRect& TGzDefaultForm::ScreenCopyRect() const { return FEffects->ScreenCopyRect(); }

bool TGzDefaultForm::ShadowByAlpha() const { return FEffects->ShadowByAlpha(); }

bool TGzDefaultForm::BlendsOverScreenCopy() const { return FEffects->BlendsOverScreenCopy(); }

void TGzDefaultForm::ComposeShadowInto(TgzBitmap& Buffer) { FEffects->ComposeShadowInto(Buffer); }

void TGzDefaultForm::BlendFrameInto(TgzBitmap& Buffer) { FEffects->BlendFrameInto(Buffer); }

void TGzDefaultForm::BlendClientInto(TgzBitmap& Buffer) { FEffects->BlendClientInto(Buffer); }
