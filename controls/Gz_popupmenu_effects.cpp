// SPDX-License-Identifier: MIT
// The themed popup menu's effects, as the skinned form has them: a drop shadow right of and
// below each level's frame, translucency and a show animation. Where a compositing manager runs
// the shadow is the window's own alpha and translucency its opacity; elsewhere both are drawn
// over a copy of the screen behind the window, taken just before it shows (the menu is gone
// before anything under it could change). Nothing is drawn on the screen itself but the
// animation's frames, which the window covers as it shows.
#include "controls/Gz_form_options.h"
#include "controls/Gz_form_shadow.h"
#include "controls/Gz_popupmenu.h"
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_effect.h"
#include "platform/compositing.h"
#include "platform/dc.h"
#include "platform/dc_scope.h"
#include "platform/region.h"
#include "platform/window.h"

#include <array>

int32_t TGzPopupMenu::LevelShadowSize() const
{
    const TGzShadow& shadow = *FOptions->Shadow();
    return shadow.Enabled() ? shadow.ScreenSize() : 0;
}

void TGzPopupMenu::LevelOpening(HWND Window, const TLevelPainter& PaintLevel)
{
    const TGzBlending& blending = *FOptions->Blending();
    const TGzAnimation& animation = *FOptions->Animation();
    const int32_t shadow = LevelShadowSize();
    if (!blending.Enabled() && shadow <= 0 && !animation.Enabled()) return;
    const TRect window = GetWindowRect(Window);
    TLevelLook& look = FLooks[HwndToParam(Window)];
    look.Frame = TRect{0, 0, window.Width() - shadow, window.Height() - shadow};
    if (shadow > 0) {
        // Beside the strips nothing of the window shows: the frame and the frame moved by the
        // shadow's size make its shape, as a shadowed form's.
        TRegion shape(look.Frame);
        shape.Union(OffsetRect(look.Frame, shadow, shadow));
        TRegion beyond = shape;
        beyond.Subtract(look.Frame);
        look.ShadowByAlpha = SetWindowAlphaArea(Window, &beyond);
        SetWindowRgn(Window, &shape, false);
    }
    look.Opacity = blending.Enabled() && IsScreenComposited();
    if (look.Opacity) SetLayeredWindowAlpha(Window, static_cast<uint8_t>(blending.Value()));
    if ((shadow > 0 && !look.ShadowByAlpha) || (blending.Enabled() && !look.Opacity) || animation.Enabled()) {
        look.Background = std::make_unique<TgzBitmap>();
        ReadScreenInto(*look.Background, window);
    }
    const TLevelLook& kept = look;
    if (!animation.Enabled() || !kept.Background || kept.Background->Empty()) return;

    // The show animation: the picture comes onto the screen over what lies behind it, and the
    // window then shows the same picture. What lies outside the window's shape stays the
    // screen's, through the colour key.
    TgzBitmap picture;
    picture.SetSize(window.Width(), window.Height());
    if (picture.Empty()) return;
    ComposeLevel(Window, picture, PaintLevel);
    if (kept.ShadowByAlpha) {
        // The effect draws opaque pictures: the alpha shadow is merged here.
        const std::array<TRect, 2> beyond{TRect{kept.Frame.Right, 0, picture.Width(), picture.Height()},
                                          TRect{0, kept.Frame.Bottom, kept.Frame.Right, picture.Height()}};
        MergeUnder(picture, *kept.Background, beyond.data(), beyond.size());
    }
    picture.SetAlpha(255);
    TRegion shape;
    if (GetWindowRgn(Window, shape) != NULLREGION) {
        TRegion outside(TRect{0, 0, picture.Width(), picture.Height()});
        outside.Subtract(shape);
        for (const TRect& r : outside.Rects()) picture.FillRect(r, gzTransparentVar);
    }
    picture.Transparent = true;
    TWindowDCScope screen(HWND{});
    if (!screen) return;
    TCanvas canvas;
    canvas.SetHandle(screen.DC());
    ExecuteAnimation(&canvas, window.Left, window.Top, kept.Background.get(), &picture, animation.Rec());
    canvas.SetHandle(nullptr);
}

void TGzPopupMenu::ComposeLevel(HWND Window, TgzBitmap& Picture, const TLevelPainter& PaintLevel)
{
    const auto found = FLooks.find(HwndToParam(Window));
    const TLevelLook* look = found != FLooks.end() ? &found->second : nullptr;
    const int32_t shadow = LevelShadowSize();
    const int w = Picture.Width(), h = Picture.Height();
    const TRect frame = look ? look->Frame : TRect{0, 0, w, h};
    if (shadow > 0) {
        ComposeShadowRamp(Picture, w, h, frame.Right, frame.Right, frame.Bottom, shadow);
        if (look && look->Background && !look->ShadowByAlpha) {
            const auto strips = ShadowStrips(w, h, frame.Right, frame.Right, frame.Bottom, shadow);
            MergeUnder(Picture, *look->Background, strips.data(), strips.size());
        }
    }
    PaintLevel(*Picture.DC());
    const TGzBlending& blending = *FOptions->Blending();
    if (blending.Enabled() && look && !look->Opacity && look->Background)
        BlendOver(Picture, *look->Background, {0, 0}, &frame, 1, static_cast<uint8_t>(blending.Value()));
}

void TGzPopupMenu::PaintLevelWindow(HWND Window, TDeviceContext& DC, const TLevelPainter& PaintLevel)
{
    if (!FLooks.count(HwndToParam(Window))) return TPopupMenu::PaintLevelWindow(Window, DC, PaintLevel);
    const TRect window = GetWindowRect(Window);
    TgzBitmap picture;
    picture.SetSize(window.Width(), window.Height());
    if (picture.Empty()) return;
    ComposeLevel(Window, picture, PaintLevel);
    DC.BitBlt(0, 0, picture.Width(), picture.Height(), *picture.DC(), 0, 0, SRCCOPY);
}

void TGzPopupMenu::LevelClosed(HWND Window) { FLooks.erase(HwndToParam(Window)); }
