// SPDX-License-Identifier: MIT
// The plain look of popup menus: the platform's menu colours and font, a raised frame, marks
// and images in a column on the left, the shortcut at the right, an arrow for sub-menus.
#include "framework/Encodings.h"
#include "framework/ImgList.h"
#include "framework/Menus.h"
#include "platform/display_scale.h"
#include "platform/system_metrics.h"

#include <algorithm>

namespace {
// 96-dpi lengths, scaled where they are used.
constexpr int32_t kSeparatorHeight = 9;
constexpr int32_t kArrowColumn = 16;
constexpr int32_t kShortCutGap = 24;

int32_t GlyphColumn(const TMenu& Menu)
{
    // The image list's pictures are screen pixels already.
    const int32_t image = Menu.Images() ? Menu.Images()->Width() : 0;
    return std::max(ScaleLength(16), image) + ScaleLength(6);
}

// Edge rings each a 96-dpi pixel wide, so an edge keeps its proportions at the scale; R moves
// inside the rings drawn.
void DrawScaledEdge(TDeviceContext& DC, TRect& R, std::initializer_list<UINT> Rings, UINT Sides)
{
    for (UINT ring : Rings)
        for (int32_t i = 0; i < ScaleLength(1); ++i) DC.DrawEdge(R, ring, Sides | BF_ADJUST);
}

// Mirrors a rectangle inside Outer when the menu reads right to left.
TRect Mirror(const TRect& R, const TRect& Outer, bool RightToLeft)
{
    if (!RightToLeft) return R;
    return {Outer.Left + Outer.Right - R.Right, R.Top, Outer.Left + Outer.Right - R.Left, R.Bottom};
}
}  // namespace

TSize TPopupMenu::MeasureItem(TMenuItem& Item, TCanvas& Canvas)
{
    if (Item.IsLine()) return {1, ScaleLength(kSeparatorHeight)};
    const TSize text = Canvas.TextExtent(Item.Caption().empty() ? std::string(" ") : Item.Caption());
    int32_t width = GlyphColumn(*this) + text.cx + ScaleLength(kArrowColumn);
    const std::string shortcut = Item.ShortCutText();
    if (!shortcut.empty()) width += ScaleLength(kShortCutGap) + Canvas.TextWidth(shortcut);
    int32_t height = std::max(text.cy + ScaleLength(6), GetSystemMetrics(SM_CYMENU) - ScaleLength(1));
    if (Images()) height = std::max(height, Images()->Height() + ScaleLength(4));
    return {width, height};
}

void TPopupMenu::DrawBackground(TCanvas& Canvas, const TRect& Rect)
{
    Canvas.Brush()->SetColor(clMenu);
    Canvas.FillRect(Rect);
    TRect frame = Rect;
    if (TDeviceContext* dc = Canvas.Handle()) DrawScaledEdge(*dc, frame, {BDR_RAISEDOUTER, BDR_RAISEDINNER}, BF_RECT);
}

void TPopupMenu::DrawItem(TMenuItem& Item, TCanvas& Canvas, const TRect& Rect, TOwnerDrawState State)
{
    TDeviceContext* dc = Canvas.Handle();
    if (!dc) return;
    const bool rtl = BiDiMode() == bdRightToLeft;
    if (Item.IsLine()) {
        // Two lines, each a line's width high, centred.
        const int32_t top = Rect.Top + (Rect.Height() - 2 * ScaleLength(1)) / 2;
        TRect line{Rect.Left + ScaleLength(1), top, Rect.Right - ScaleLength(1), Rect.Bottom};
        DrawScaledEdge(*dc, line, {BDR_SUNKENOUTER, BDR_RAISEDINNER}, BF_TOP);
        return;
    }
    const bool selected = State.Contains(odSelected);
    const bool disabled = State.Contains(odDisabled);
    Canvas.Brush()->SetColor(selected ? clHighlight : clMenu);
    Canvas.FillRect(Rect);

    // The glyph column: the image, else the check or radio mark.
    const TRect glyph = Mirror({Rect.Left, Rect.Top, Rect.Left + GlyphColumn(*this), Rect.Bottom}, Rect, rtl);
    const TColor ink = disabled ? clGrayText : selected ? clHighlightText : clMenuText;
    const bool hasImage = Images() && Item.ImageIndex() >= 0 && Item.ImageIndex() < Images()->Count();
    if (hasImage) {
        const int32_t x = glyph.Left + (glyph.Width() - Images()->Width()) / 2;
        const int32_t y = glyph.Top + (glyph.Height() - Images()->Height()) / 2;
        if (Item.Checked()) {
            const int32_t gap = ScaleLength(2);
            TRect sunken = Bounds(x - gap, y - gap, Images()->Width() + 2 * gap, Images()->Height() + 2 * gap);
            DrawScaledEdge(*dc, sunken, {BDR_SUNKENOUTER}, BF_RECT);
        }
        Images()->Draw(Canvas, x, y, Item.ImageIndex(), !disabled);
    } else if (Item.Checked()) {
        const int32_t cx = glyph.Left + glyph.Width() / 2, cy = glyph.Top + glyph.Height() / 2;
        Canvas.Pen()->SetColor(ink);
        Canvas.Brush()->SetColor(ink);
        if (Item.RadioItem()) {
            const int32_t r = ScaleLength(3);
            Canvas.Ellipse(cx - r, cy - r, cx + r, cy + r);
        } else {
            // A tick three pixels thick: down-right then up-right, its strokes kept at 45
            // degrees by scaling their lengths rather than their ends.
            const int32_t left = cx - ScaleLength(3), top = cy - ScaleLength(1);
            const int32_t down = ScaleLength(2), up = ScaleLength(5);
            for (int32_t t = 0; t < ScaleLength(3); ++t) {
                Canvas.MoveTo(left, top + t);
                Canvas.LineTo(left + down, top + down + t);
                Canvas.LineTo(left + down + up, top + down - up + t);
            }
        }
    }

    // Caption and shortcut.
    const int32_t arrowColumn = ScaleLength(kArrowColumn);
    TRect text{glyph.Right, Rect.Top, Rect.Right - arrowColumn, Rect.Bottom};
    if (rtl) text = {Rect.Left + arrowColumn, Rect.Top, glyph.Left, Rect.Bottom};
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | (rtl ? DT_RIGHT | DT_RTLREADING : DT_LEFT);
    UINT shortcutFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (rtl ? DT_LEFT | DT_RTLREADING : DT_RIGHT);
    const std::u16string caption = Utf8ToUtf16(Item.Caption());
    const std::u16string shortcut = Utf8ToUtf16(Item.ShortCutText());
    Canvas.Brush()->SetStyle(bsClear);
    auto drawTexts = [&](TRect r, TColor colour) {
        Canvas.Font()->SetColor(colour);
        TRect c = r;
        Canvas.DrawText(caption, c, flags);
        if (!shortcut.empty()) {
            TRect s = r;
            Canvas.DrawText(shortcut, s, shortcutFlags);
        }
    };
    if (disabled && !selected) {
        // Engraved, as the platform shows unavailable items.
        drawTexts(OffsetRect(text, ScaleLength(1), ScaleLength(1)), clBtnHighlight);
        drawTexts(text, clBtnShadow);
    } else {
        drawTexts(text, ink);
    }

    // The sub-menu arrow: a small solid triangle pointing the way the level opens.
    if (Item.Count() > 0) {
        const int32_t cy = Rect.Top + Rect.Height() / 2;
        const int32_t inset = ScaleLength(6), half = ScaleLength(4);
        const int32_t tip = rtl ? Rect.Left + inset : Rect.Right - inset;
        const int32_t base = rtl ? tip + half : tip - half;
        const TPoint points[3] = {{base, cy - half}, {tip, cy}, {base, cy + half}};
        Canvas.Pen()->SetColor(ink);
        Canvas.Brush()->SetColor(ink);  // solid again after the text
        Canvas.Polygon(points, 3);
    }
}
