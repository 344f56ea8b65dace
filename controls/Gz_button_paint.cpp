// SPDX-License-Identifier: MIT
// TGzButton painting: the background, the face, the caption and the glyph, themed or classic.
#include <cmath>

#include "controls/Gz_button.h"
#include "framework/Encodings.h"
#include "framework/Graphics_bitmap.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "platform/dc.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"

namespace {

TgzColor Grey(int Value)
{
    // The clamp keeps the +160 lift in GlyphBitmap inside a byte; the result is always opaque.
    const int v = std::clamp(Value, 0, 255);
    return gzColor(v, v, v, 255);
}

int LightnessOf(TgzColor C, double Scale)
{
    float h = 0, s = 0, l = 0;
    RGBtoHSL(C, h, s, l);
    // HSL lightness times Scale, rounded; with Scale 255 a lightness of 0.5 gives lround(127.5) =
    // 128.
    return static_cast<int>(std::lround(Scale * l));
}

}  // namespace

// Background first, then face, caption and glyph, each drawn over the last; a themed button gets
// the parent's background only when the theme calls the button transparent.
void TGzButton::PaintBuffer()
{
    TCanvas& canvas = *Canvas();
    TgzTheme* theme = GetThemeLink(ThemeLink());
    if (theme && IsThemed()) {
        if (theme->IsButtonTransparent(kbscButton, ThemeObject())) DrawControlBackground(this, canvas);
    } else if (FTransparent) {
        DrawControlBackground(this, canvas);
    } else {
        FillRect(canvas, GetBorderRect(), FColor);
    }
    PaintFace();
    PaintText();
    PaintGlyph();
}

void TGzButton::PaintFace()
{
    TCanvas& canvas = *Canvas();
    TgzTheme* theme = GetThemeLink(ThemeLink());
    if (theme && IsThemed()) {
        theme->ButtonDraw(kbscButton, canvas, ButtonInfo(TRect{0, 0, Width(), Height()}, FaceState()), ThemeObject());
        return;
    }
    // The classic raised face (this platform has no visual style to draw it with).
    const TRect border = GetBorderRect();
    TRect r = border;
    // Focus or being the active default adds a black frame and shrinks the face by one pixel on
    // each side.
    if (FHasFocus || FActiveDefault) {
        DrawRect(canvas, r, clBlack);
        r = RectOffset(r, -1);
    }
    FillRect(canvas, r, FColor);
    // Pressed shows a flat one-pixel shadow outline; otherwise a raised edge of highlight and
    // black outside, face colour and shadow inside.
    if (FPressed) {
        DrawRect(canvas, r, clBtnShadow);
    } else {
        DrawEdge(canvas, r, clBtnHighlight, clBlack);
        DrawEdge(canvas, RectOffset(r, -1), FColor, clBtnShadow);
    }
    // Inset 4 from the border, whether or not the black frame shrank the face.
    if (FHasFocus) DrawFocusRect(canvas, RectOffset(border, -4), clBtnShadow);
}

void TGzButton::PaintText()
{
    const std::u16string caption = Utf8ToUtf16(Caption());
    if (caption.empty()) return;
    TCanvas& canvas = *Canvas();
    TFont font;
    CaptionFontInto(font);
    canvas.SetFont(&font);
    const TRect area = GetCaptionRect();
    const UINT flags = TextFlags();
    // MeasureText gets the area's width only when word wrap is on, else 0.
    TRect text = MeasureText(font, FWordWrap ? area.Width() : 0, flags);
    // Half the spare height; e.g. a 20-pixel area and 14-pixel text give dy 3.
    const int32_t dy = (area.Height() - text.Height()) / 2;
    int32_t dx = area.Width() - text.Width();
    TgzTheme* theme = GetThemeLink(ThemeLink());
    if (theme && IsThemed()) {
        // The themed path halves the spare width only for a centred alignment; otherwise the text
        // moves by all of it. The classic path below always halves it.
        if (DrawAlignment(FAlignment) == taCenter) dx /= 2;
        text = OffsetRect(text, area.Left + dx, area.Top + dy);
        theme->ButtonDrawText(kbscButton, canvas, ButtonInfo(text, CaptionState()),
                              TextInfo(text, caption, flags | DT_CENTER), ThemeObject());
        return;
    }
    text = OffsetRect(text, area.Left + dx / 2, area.Top + dy);
    if (!FEnabled) {
        // Engraved: a highlight one pixel down and right under the shadow-coloured text.
        canvas.Font()->SetColor(clBtnHighlight);
        TRect shifted = OffsetRect(text, 1, 1);
        DrawText(canvas, caption, shifted, flags | DT_CENTER);
        canvas.Font()->SetColor(clBtnShadow);
    }
    // The font colour here is the font's own, or clBtnShadow when disabled, set just above.
    DrawText(canvas, caption, text, flags | DT_CENTER);
}

std::unique_ptr<TgzBitmap> TGzButton::GlyphBitmap()
{
    const TBitmap& glyph = WorkingGlyph();
    if (glyph.Empty()) return nullptr;
    // Cell width is the glyph's width over NumGlyphs; e.g. a 64-wide glyph with 4 cells gives
    // 16-pixel cells.
    const int32_t cw = glyph.Width() / std::max(FNumGlyphs, 1), ch = glyph.Height();
    if (cw <= 0 || ch <= 0) return nullptr;
    int32_t cell = 0;
    // Cell 1 when disabled and at least two cells exist, cell 2 when pressed and at least three
    // exist, else cell 0; a disabled 4-cell glyph reads x from 16 to 31.
    if (FNumGlyphs > 1 && !FEnabled) cell = 1;
    else if (FNumGlyphs > 2 && FPressed) cell = 2;
    const TPixelView source = glyph.PixelView();
    const uint32_t key =
        FGlyphFromGlyph ? source.At(0, ch - 1) & 0xFFFFFF : 0xFF00FF;  // magenta under an image list's picture
    auto bitmap = std::make_unique<TgzBitmap>();
    bitmap->SetSize(cw, ch);
    // Keyed pixels are skipped in the loop, so they stay at this transparent fill.
    bitmap->Clear(gzTransparentVar);
    bitmap->Transparent = true;
    // Black and white only while the mouse is outside; hovering shows the colours.
    const bool blackAndWhite = FBlackAndWhiteGlyph && !FMouseInside;
    // Greying applies only to single-cell glyphs; a multi-cell glyph shows its own disabled cell
    // unchanged.
    const bool greyed = FNumGlyphs == 1 && !FEnabled;
    for (int32_t y = 0; y < ch; ++y) {
        for (int32_t x = 0; x < cw; ++x) {
            const uint32_t p = source.At(cell * cw + x, y);
            if ((p & 0xFFFFFF) == key) continue;
            TgzColor c = p | 0xFF000000u;
            if (blackAndWhite) c = Grey(LightnessOf(c, 255));
            // Runs after the black-and-white step, so a disabled single-cell glyph ends in greys
            // from 160 upward.
            if (greyed) c = Grey(LightnessOf(c, 50) + 160);
            bitmap->SetPixel(x, y, c);
        }
    }
    return bitmap;
}

void TGzButton::PaintGlyph()
{
    const std::unique_ptr<TgzBitmap> bitmap = GlyphBitmap();
    if (!bitmap) return;
    const TRect area = GetGlyphRect();
    // Centred in the glyph rectangle; a bitmap larger than the area gets negative offsets and
    // overhangs it.
    const TRect r = Bounds(area.Left + (area.Width() - bitmap->Width()) / 2,
                           area.Top + (area.Height() - bitmap->Height()) / 2, bitmap->Width(), bitmap->Height());
    TgzTheme* theme = GetThemeLink(ThemeLink());
    if (theme && IsThemed()) {
        theme->ButtonDrawGlyph(kbscButton, *Canvas(), ButtonInfo(r, FaceState()),
                               GlyphInfo(r, bitmap.get(), kgfaCenter), ThemeObject());
        return;
    }
    bitmap->Draw(*Canvas(), r.Left, r.Top);
}
