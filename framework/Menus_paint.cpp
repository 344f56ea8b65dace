// SPDX-License-Identifier: MIT
// The plain look of popup menus: the platform's menu colours and font, a raised frame, marks
// and images in a column on the left, the shortcut at the right, an arrow for sub-menus.
#include "framework/Encodings.h"
#include "framework/ImgList.h"
#include "framework/Menus.h"
#include "platform/system_metrics.h"

#include <algorithm>

namespace {
constexpr int32_t kSeparatorHeight = 9;
constexpr int32_t kArrowColumn = 16;
constexpr int32_t kShortCutGap = 24;

int32_t GlyphColumn(const TMenu& Menu)
{
    const int32_t image = Menu.Images() ? Menu.Images()->Width() : 0;
    return std::max(16, image) + 6;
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
    if (Item.IsLine()) return {1, kSeparatorHeight};
    const TSize text = Canvas.TextExtent(Item.Caption().empty() ? std::string(" ") : Item.Caption());
    int32_t width = GlyphColumn(*this) + text.cx + kArrowColumn;
    const std::string shortcut = Item.ShortCutText();
    if (!shortcut.empty()) width += kShortCutGap + Canvas.TextWidth(shortcut);
    int32_t height = std::max(text.cy + 6, GetSystemMetrics(SM_CYMENU) - 1);
    if (Images()) height = std::max(height, Images()->Height() + 4);
    return {width, height};
}

void TPopupMenu::DrawBackground(TCanvas& Canvas, const TRect& Rect)
{
    Canvas.Brush()->SetColor(clMenu);
    Canvas.FillRect(Rect);
    TRect frame = Rect;
    if (TDeviceContext* dc = Canvas.Handle()) dc->DrawEdge(frame, EDGE_RAISED, BF_RECT);
}

void TPopupMenu::DrawItem(TMenuItem& Item, TCanvas& Canvas, const TRect& Rect, TOwnerDrawState State)
{
    TDeviceContext* dc = Canvas.Handle();
    if (!dc) return;
    const bool rtl = BiDiMode() == bdRightToLeft;
    if (Item.IsLine()) {
        TRect line{Rect.Left + 1, Rect.Top + Rect.Height() / 2 - 1, Rect.Right - 1, Rect.Top + Rect.Height() / 2 + 1};
        dc->DrawEdge(line, EDGE_ETCHED, BF_TOP);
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
            TRect sunken = Bounds(x - 2, y - 2, Images()->Width() + 4, Images()->Height() + 4);
            dc->DrawEdge(sunken, BDR_SUNKENOUTER, BF_RECT);
        }
        Images()->Draw(Canvas, x, y, Item.ImageIndex(), !disabled);
    } else if (Item.Checked()) {
        const int32_t cx = glyph.Left + glyph.Width() / 2, cy = glyph.Top + glyph.Height() / 2;
        Canvas.Pen()->SetColor(ink);
        Canvas.Brush()->SetColor(ink);
        if (Item.RadioItem()) {
            Canvas.Ellipse(cx - 3, cy - 3, cx + 3, cy + 3);
        } else {
            // A tick three pixels thick: down-right then up-right.
            for (int32_t t = 0; t < 3; ++t) {
                Canvas.MoveTo(cx - 3, cy - 1 + t);
                Canvas.LineTo(cx - 1, cy + 1 + t);
                Canvas.LineTo(cx + 4, cy - 4 + t);
            }
        }
    }

    // Caption and shortcut.
    TRect text{glyph.Right, Rect.Top, Rect.Right - kArrowColumn, Rect.Bottom};
    if (rtl) text = {Rect.Left + kArrowColumn, Rect.Top, glyph.Left, Rect.Bottom};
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
        drawTexts(OffsetRect(text, 1, 1), clBtnHighlight);
        drawTexts(text, clBtnShadow);
    } else {
        drawTexts(text, ink);
    }

    // The sub-menu arrow: a small solid triangle pointing the way the level opens.
    if (Item.Count() > 0) {
        const int32_t cy = Rect.Top + Rect.Height() / 2;
        const int32_t tip = rtl ? Rect.Left + 6 : Rect.Right - 6;
        const int32_t base = rtl ? tip + 4 : tip - 4;
        const TPoint points[3] = {{base, cy - 4}, {tip, cy}, {base, cy + 4}};
        Canvas.Pen()->SetColor(ink);
        Canvas.Brush()->SetColor(ink);  // solid again after the text
        Canvas.Polygon(points, 3);
    }
}
