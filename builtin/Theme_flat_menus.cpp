// SPDX-License-Identifier: MIT
// Flat menus and tool bars: a white popup with a glyph column of MenuGlyphWidth 96-dpi pixels, hot
// items highlighted and framed, glyphs lifted over a grey shadow while hot.
#include "builtin/Theme_flat.h"

#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "theme/Gz_theme_look.h"

using namespace GzLook;

namespace {

// The glyph at its own size centred in R; a hot item's glyph stands one pixel up and left
// over its shadow.
void DrawItemBitmap(TCanvas& Canvas, const TgzBitmap* Glyph, const TRect& R, bool Lifted)
{
    // A null or empty glyph draws nothing, not even its shadow.
    if (!Glyph || Glyph->Empty()) return;
    // The box takes the bitmap's own size, so R only positions the glyph and never scales it.
    TRect box = CentredBox(R, Glyph->Width(), Glyph->Height());
    if (Lifted) {
        // With a line width of 1, a glyph centred at (10,10) moves to (9,9), and the shadow below
        // is drawn at (11,11). The shadow therefore sits one line width down and right of where
        // the unlifted glyph would be.
        box = OffsetRect(box, -LineWidth(), -LineWidth());
        // The shadow is cast by the glyph made opaque: an opaque copy, since the glyph is the
        // caller's and must keep its own alpha for every later drawing.
        TgzBitmap opaque;
        opaque.Assign(*Glyph);
        opaque.SetAlpha(255);
        DrawGlyphShadow(Canvas, box.Left + 2 * LineWidth(), box.Top + 2 * LineWidth(), opaque, clGray);
    }
    // Drawn after the shadow, so the glyph covers it.
    Glyph->Draw(Canvas, box);
}

}  // namespace

void TGzFlatTheme::MenuDraw(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuInfo& Info, std::string_view)
{
    const TRect& r = Info.Rect;
    // The menu bar is a plain button-face strip; items draw their own highlights over it.
    if (Subclass == kmscMenuBar) {
        FillRect(Canvas, r, ThemeColor(ktcButtonNormal));
        return;
    }
    FillRect(Canvas, r, clWhite);
    // The popup's column is ScaleLength(MenuGlyphWidth + 2) wide. Items repaint only
    // ScaleLength(MenuGlyphWidth), so the last two units of the column come from this fill.
    FillRect(Canvas, TRect{r.Left, r.Top, r.Left + ScaleLength(MenuGlyphWidth + 2), r.Bottom},
             ThemeColor(ktcButtonNormal));
    DrawRing(Canvas, r, clGray);
}

void TGzFlatTheme::MenuDrawItem(TgzMenuSubclass Subclass, TCanvas& Canvas, const TgzMenuItemInfo& Info,
                                std::string_view)
{
    const TRect& r = Info.Rect;
    // Hot and selected look alike inside a popup. On the menu bar they differ: hot gets a framed
    // hot fill, and selected gets the normal face with a grey frame.
    const bool hot = Info.State == kmidsHot || Info.State == kmidsSelected;
    auto popupBackground = [&] {
        FillRect(Canvas, r, clWhite);
        FillRect(Canvas, TRect{r.Left, r.Top, r.Left + ScaleLength(MenuGlyphWidth), r.Bottom},
                 ThemeColor(ktcButtonNormal));
    };
    switch (Info.ItemClass) {
    case kmicNormal:
        if (Subclass == kmscMenuBar) {
            if (Info.State == kmidsHot) FillFramed(Canvas, r, ktcButtonHot);
            else if (Info.State == kmidsSelected) FillFrame(Canvas, r, ThemeColor(ktcButtonNormal), clGray);
            else FillRect(Canvas, r, ThemeColor(ktcButtonNormal));
        } else if (hot) {
            FillFramed(Canvas, r, ktcButtonHot);
        } else {
            popupBackground();
        }
        break;
    case kmicSeparator: {
        popupBackground();
        // A line's width high, centred; at scale 1 an even item height leaves no line.
        TRect line = Inset(r, ScaleLength(5), (r.Height() - LineWidth() + 1) / 2);
        // Starts past the popup's column as MenuDraw paints it, MenuGlyphWidth plus 2.
        line.Left += ScaleLength(MenuGlyphWidth + 2);
        FillRect(Canvas, line, clGray);
        break;
    }
    case kmicHomeButton:
    case kmicEndButton:
        popupBackground();
        if (hot) DrawRing(Canvas, r, clGray);
        // Home and end buttons show a grey arrow in a ScaleLength(14) square centred on the item.
        // Home points up and end points down.
        DrawFrameControlGlyph(Canvas, CentredBox(r, ScaleLength(14), ScaleLength(14)), DFC_SCROLL,
                              Info.ItemClass == kmicHomeButton ? DFCS_SCROLLUP : DFCS_SCROLLDOWN, clGray);
        break;
    // Caption buttons draw only a black glyph, with no background of their own.
    case kmicMin: DrawFrameControlGlyph(Canvas, r, DFC_CAPTION, DFCS_CAPTIONMIN, clBlack); break;
    case kmicRestore: DrawFrameControlGlyph(Canvas, r, DFC_CAPTION, DFCS_CAPTIONRESTORE, clBlack); break;
    case kmicClose: DrawFrameControlGlyph(Canvas, r, DFC_CAPTION, DFCS_CAPTIONCLOSE, clBlack); break;
    default: break;
    }
}

void TGzFlatTheme::MenuDrawItemGlyph(TgzMenuSubclass, TCanvas& Canvas, const TgzMenuItemInfo& Item,
                                     const TgzMenuGlyphInfo& Glyph, std::string_view)
{
    const TRect& g = Glyph.Rect;
    switch (Glyph.Kind) {
    case kmgCheckGlyph:
        // The check mark sits on a hot-coloured framed square, inset one line width from the glyph
        // rectangle.
        FillFramed(Canvas, Inset(g, LineWidth(), LineWidth()), ktcButtonHot);
        DrawMenuCheckMark(Canvas, g);
        break;
    case kmgRadioGlyph: DrawMenuRadioDot(Canvas, g); break;
    case kmgSubMenuGlyph: DrawSubMenuArrow(Canvas, g); break;
    case kmgGlyph: DrawItemBitmap(Canvas, Glyph.Glyph, g, Item.State == kmidsHot || Item.State == kmidsSelected); break;
    case kmgSysMenu: DrawGlyphCentred(Canvas, Glyph.Glyph, g); break;
    default: break;
    }
}

void TGzFlatTheme::ToolDraw(TgzToolSubclass Subclass, TCanvas& Canvas, const TgzToolInfo& Info, std::string_view)
{
    // Popup tool bars are white with a grey frame. Docked ones use the face shaded +10 with a
    // two-shade edge ring, +30 and -30.
    if (Subclass == ktscToolPopup) {
        FillFrame(Canvas, Info.Rect, clWhite, clGray);
        return;
    }
    const TColor face = ThemeColor(ktcButtonNormal);
    FillRect(Canvas, Info.Rect, Shade(face, 10));
    DrawEdgeRing(Canvas, Info.Rect, Shade(face, 30), Shade(face, -30));
}

void TGzFlatTheme::ToolDrawItem(TgzToolSubclass, TCanvas& Canvas, const TgzToolItemInfo& Info, std::string_view)
{
    const TRect& r = Info.Rect;
    // The highlight of a state; none for normal, disabled and unused items.
    auto highlight = [&] {
        // Checked hot shares the hot fill. Checked alone uses the pressed colour shaded +10 with a
        // Border frame.
        switch (Info.State) {
        case mtidsHot:
        case mtidsCheckedHot: FillFramed(Canvas, r, ktcButtonHot); break;
        case mtidsPressed: FillFramed(Canvas, r, ktcButtonPressed); break;
        case mtidsChecked: FillFrame(Canvas, r, Shade(ThemeColor(ktcButtonPressed), 10), Border()); break;
        default: break;
        }
    };
    switch (Info.ItemClass) {
    case kticNormal:
    case kticComboButton:
    case kticDropDown:
    case kticExpandButton: highlight(); break;
    case kticComboDropDown: {
        highlight();
        // The drop-down arrow's rectangle reaches ScaleLength(2) beyond the item on both sides.
        const TRect wide{r.Left - ScaleLength(2), r.Top, r.Right + ScaleLength(2), r.Bottom};
        DrawFrameControlGlyph(Canvas, wide, DFC_SCROLL, DFCS_SCROLLDOWN, Border());
        break;
    }
    case kticSeparator: {
        // A line's width wide, centred (at scale 1, right of the middle for an even width).
        TRect line = Inset(r, ScaleLength(5), (r.Width() - LineWidth() + 1) / 2);
        line.Right = line.Left + LineWidth();
        FillRect(Canvas, line, clGray);
        break;
    }
    case kticMin: DrawFrameControlGlyph(Canvas, r, DFC_CAPTION, DFCS_CAPTIONMIN, clBlack); break;
    case kticRestore: DrawFrameControlGlyph(Canvas, r, DFC_CAPTION, DFCS_CAPTIONRESTORE, clBlack); break;
    case kticClose: DrawFrameControlGlyph(Canvas, r, DFC_CAPTION, DFCS_CAPTIONCLOSE, clBlack); break;
    case kticGripper:
    // Both gripper orientations draw the same framed hot block, inset one line width.
    case kticGripperVert: FillFramed(Canvas, Inset(r, LineWidth(), LineWidth()), ktcButtonHot); break;
    default: break;
    }
}

void TGzFlatTheme::ToolDrawItemGlyph(TgzToolSubclass, TCanvas& Canvas, const TgzToolItemInfo& Item,
                                     const TgzToolGlyphInfo& Glyph, std::string_view)
{
    switch (Glyph.Kind) {
    case ktigSubMenuGlyph: DrawSubMenuArrow(Canvas, Glyph.Rect); break;
    case ktigGlyph:
        // Checked hot items are not lifted; only hot and pressed are.
        DrawItemBitmap(Canvas, Glyph.Glyph, Glyph.Rect, Item.State == mtidsHot || Item.State == mtidsPressed);
        break;
    case ktigSysMenu: DrawGlyphCentred(Canvas, Glyph.Glyph, Glyph.Rect); break;
    default: break;
    }
}
