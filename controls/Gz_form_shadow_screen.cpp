// The skinned form's shadow and translucency over the screen behind the window: the copy of
// that screen, kept up with every change of the window's place, and the frame and client
// pictures composed over it. Where a compositing manager runs, the shadow is the window's own
// alpha instead and translucency its opacity: no copy is needed for them.
#include "controls/Gz_form.h"

#include "controls/Gz_form_shadow.h"
#include "graphics/Gz_bitmap.h"
#include "platform/compositing.h"
#include "platform/dc.h"
#include "platform/messages.h"
#include "platform/region.h"
#include "platform/window.h"

#include <algorithm>
#include <array>

bool TGzDefaultForm::UsesScreenCopy() const
{
    if (FWindowState == kwsMinimized) return false;
    return BlendsOverScreenCopy() || (FShadow->Enabled() && FWindowState != kwsMaximized && !FShadowByAlpha);
}

bool TGzDefaultForm::BlendsOverScreenCopy() const { return FBlending->Enabled() && !IsScreenComposited(); }

void TGzDefaultForm::ApplyWindowOpacity()
{
    const HWND h = GetHandle();
    if (!h) return;
    const bool byOpacity = FBlending->Enabled() && IsScreenComposited();
    SetLayeredWindowAlpha(h, byOpacity ? static_cast<uint8_t>(FBlending->Value()) : 255);
}

void TGzDefaultForm::ApplyShadowAlpha()
{
    const HWND h = GetHandle();
    if (!h) return;
    const bool shadow = FShadow->Enabled() && FWindowState != kwsMaximized && FWindowWidth > 0 && FWindowHeight > 0;
    TRegion beyondFrame;
    if (shadow) {
        beyondFrame = TRegion(TRect{0, 0, FWindowWidth, FWindowHeight});
        beyondFrame.Subtract(TRect{0, 0, FrameWidth(), FrameHeight()});
    }
    const bool byAlpha = SetWindowAlphaArea(h, shadow ? &beyondFrame : nullptr);
    if (byAlpha && !FShadowByAlpha) FScreenCopy.reset();  // nothing of it is shown any more
    FShadowByAlpha = byAlpha;
}

void TGzDefaultForm::CopyScreen(const TRect& R)
{
    if (ComponentState().Contains(csDesigning) || ComponentState().Contains(csUpdating)) return;
    if (R.IsEmpty() || (FScreenCopy && R == FScreenCopyRect)) return;
    // A maximized window (or one coming back from it) covers what a copy would need; the copy
    // of before stays.
    if (!BlendsOverScreenCopy() && (FWindowState == kwsMaximized || FPreviousState == kwsMaximized)) return;
    auto copy = std::make_unique<TgzBitmap>();
    ReadScreenInto(*copy, R);
    if (copy->Empty()) return;
    // Where the window covers the screen now the screen shows the window itself: the last copy
    // holds what lies beneath, and reading it again costs nothing.
    const HWND h = GetHandle();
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

void TGzDefaultForm::WMWindowPosChanging(TMessage& Message)
{
    // Passed on: the host may still change or refuse the change; what it leaves is looked at
    // in the after-pass.
    auto* wp = reinterpret_cast<WINDOWPOS*>(Message.LParam);
    if (!wp || ((wp->flags & SWP_NOSIZE) && (wp->flags & SWP_NOMOVE))) return;
    const TPoint maxSize = GetMaxTrackSize();
    if (maxSize.X > 0) wp->cx = std::min(wp->cx, maxSize.X);
    if (maxSize.Y > 0) wp->cy = std::min(wp->cy, maxSize.Y);
    if (FWindowState == kwsRollup || FWindowState == kwsMinimized) return;
    const TPoint minSize = GetMinTrackSize();
    wp->cx = std::max(wp->cx, minSize.X);
    wp->cy = std::max(wp->cy, minSize.Y);
}

void TGzDefaultForm::AfterWindowPosChanging(TMessage& Message)
{
    auto* wp = reinterpret_cast<WINDOWPOS*>(Message.LParam);
    const HWND h = GetHandle();
    if (!wp || !h) return;
    const TRect now = GetWindowRect(h);
    const TRect target{(wp->flags & SWP_NOMOVE) ? now.Left : wp->x, (wp->flags & SWP_NOMOVE) ? now.Top : wp->y,
                       ((wp->flags & SWP_NOMOVE) ? now.Left : wp->x) + ((wp->flags & SWP_NOSIZE) ? now.Width() : wp->cx),
                       ((wp->flags & SWP_NOMOVE) ? now.Top : wp->y) + ((wp->flags & SWP_NOSIZE) ? now.Height() : wp->cy)};
    const bool showing = (wp->flags & SWP_SHOWWINDOW) && !IsWindowVisible(h) && FPendingState == kwsNormal;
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

void TGzDefaultForm::ComposeShadowInto(TgzBitmap& Buffer)
{
    const TRect client = GetClientBounds();
    const int size = FShadow->Size();
    ComposeShadowRamp(Buffer, FWindowWidth, FWindowHeight, FrameWidth(), client.Right, client.Bottom, size);
    if (!FScreenCopy || FShadowByAlpha) return;
    const auto strips = ShadowStrips(FWindowWidth, FWindowHeight, FrameWidth(), client.Right, client.Bottom, size);
    MergeUnder(Buffer, *FScreenCopy, strips.data(), strips.size());
}

void TGzDefaultForm::BlendFrameInto(TgzBitmap& Buffer)
{
    if (!FScreenCopy || !BlendsOverScreenCopy()) return;
    const TRect c = GetClientBounds();
    const int w = FrameWidth(), h = FrameHeight();
    // Four bands around the client, within the frame: the shadow is composed already.
    const std::array<TRect, 4> bands{TRect{0, 0, w, c.Top}, TRect{0, c.Bottom, w, h}, TRect{0, c.Top, c.Left, c.Bottom},
                                     TRect{c.Right, c.Top, w, c.Bottom}};
    BlendOver(Buffer, *FScreenCopy, {0, 0}, bands.data(), bands.size(), static_cast<uint8_t>(FBlending->Value()));
}

void TGzDefaultForm::BlendClientInto(TgzBitmap& Buffer)
{
    if (!FScreenCopy || !BlendsOverScreenCopy()) return;
    const TRect c = GetClientBounds();
    const TRect all{0, 0, c.Width(), c.Height()};
    BlendOver(Buffer, *FScreenCopy, c.TopLeft(), &all, 1, static_cast<uint8_t>(FBlending->Value()));
}
