// SPDX-License-Identifier: MIT
// TGzScrollBar painting: the theme's scroll-bar element when the theme defines the object,
// else the classic look (this platform has no visual style to draw it with).
#include "controls/Gz_scrollbar.h"

#include "graphics/Gz_utils.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"

namespace {

// The classic raised face of a button or the slider.
void DrawRaisedFace(TCanvas& Canvas, const TRect& Rect)
{
    FillRect(Canvas, Rect, clBtnFace);
    DrawEdge(Canvas, Rect, cl3DLight, cl3DDkShadow);
    DrawEdge(Canvas, RectOffset(Rect, -1), clBtnHighlight, clBtnShadow);
}

void DrawPressedFace(TCanvas& Canvas, const TRect& Rect)
{
    FillRect(Canvas, Rect, clBtnFace);
    DrawRect(Canvas, Rect, clBtnShadow);
}

}  // namespace

bool TGzScrollBar::Themed() const
{
    return GetThemeLink(FThemeLink) && IsObjectDefined(ksscScrollBar, FThemeObject, FThemeLink);
}

void TGzScrollBar::PaintBuffer()
{
    TCanvas& canvas = *Canvas();
    // A theme's bar may leave pixels clear even when the bar itself is not transparent (the
    // rounded corners of a skin's arrow buttons): what lies behind shows there, never black.
    if (Themed()) DrawControlBackground(this, canvas);
    DrawBorder();
    DrawBackground();
    if (FShowButtons) {
        DrawLeftTopBtn();
        DrawRightBottomBtn();
    }
    DrawTrack();
    if (SliderVisible()) DrawSlider();
}

void TGzScrollBar::DrawBorder()
{
    if (Themed() || FBorderWidth <= 0) return;
    TCanvas& canvas = *Canvas();
    const TRect whole{0, 0, Width(), Height()};
    // The rings inside the edge in the control's colour, so no pixel is left unpainted.
    FillRect(canvas, whole, FColor);
    DrawEdge(canvas, whole, clBtnShadow, clBtnHighlight);
}

void TGzScrollBar::DrawBackground()
{
    if (Themed()) return;
    FillHalftoneRect(*Canvas(), GetBackgroundRect(), clScrollBar, clBtnHighlight);
}

void TGzScrollBar::DrawTrack()
{
    if (!Themed()) return;
    GetThemeLink(FThemeLink)
        ->ScrollDrawArea(ksscScrollBar, *Canvas(),
                         ScrollAreaInfo(GetBackgroundRect(), ksadsNormal, Vertical() ? ksacVertical : ksacHorizontal),
                         FThemeObject);
}

void TGzScrollBar::DrawLeftTopBtn() { DrawButton(GetLeftTopBtnRect(), true); }
void TGzScrollBar::DrawRightBottomBtn() { DrawButton(GetRightBottomBtnRect(), false); }

void TGzScrollBar::DrawButton(const TRect& Rect, bool First)
{
    if (Rect.IsEmpty()) return;
    TCanvas& canvas = *Canvas();
    const bool pressed = ButtonPressed(First);
    const bool hot = First ? FHoverFirstBtn : FHoverSecondBtn;
    if (Themed()) {
        const TgzScrollButtonDrawState state = !Enabled() ? ksbdsDisabled
                                               : pressed  ? ksbdsPressed
                                               : hot      ? ksbdsHot
                                                          : ksbdsNormal;
        const TgzScrollButtonClass kind = Vertical() ? (First ? ksbcUp : ksbcDown) : (First ? ksbcLeft : ksbcRight);
        GetThemeLink(FThemeLink)
            ->ScrollDrawButton(ksscScrollBar, canvas, ScrollButtonInfo(Rect, state, kind), FThemeObject);
        return;
    }
    if (pressed) DrawPressedFace(canvas, Rect);
    else DrawRaisedFace(canvas, Rect);
    const UINT glyph =
        Vertical() ? (First ? DFCS_SCROLLUP : DFCS_SCROLLDOWN) : (First ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT);
    const TRect inner = RectOffset(Rect, -2);
    if (inner.IsEmpty()) return;
    if (!Enabled() && !ComponentState().Contains(csDesigning)) {
        // Embossed, as the platform shows an inactive glyph.
        DrawFrameControlGlyph(canvas, OffsetRect(inner, 1, 1), DFC_SCROLL, glyph, clBtnHighlight);
        DrawFrameControlGlyph(canvas, inner, DFC_SCROLL, glyph, clBtnShadow);
        return;
    }
    DrawFrameControlGlyph(canvas, inner, DFC_SCROLL, glyph | (pressed ? DFCS_PUSHED | DFCS_FLAT : 0), clBtnText);
}

void TGzScrollBar::DrawSlider()
{
    TCanvas& canvas = *Canvas();
    const TRect r = GetSliderRect();
    if (Themed()) {
        const TgzScrollButtonDrawState state = !Enabled()     ? ksbdsDisabled
                                               : Tracking()   ? ksbdsPressed
                                               : FHoverSlider ? ksbdsHot
                                                              : ksbdsNormal;
        GetThemeLink(FThemeLink)
            ->ScrollDrawButton(ksscScrollBar, canvas,
                               ScrollButtonInfo(r, state, Vertical() ? ksbcVertSlider : ksbcHorzSlider), FThemeObject);
        return;
    }
    if (Tracking()) DrawPressedFace(canvas, r);
    else DrawRaisedFace(canvas, r);
}
