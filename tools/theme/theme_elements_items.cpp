// SPDX-License-Identifier: MIT
// Sample item views (list box, tree, grid): one picture shows an item in every item state, each
// item named after its state.
#include <algorithm>

#include "tools/theme/theme_element_draw.h"

namespace ElementDraw {

namespace {

// A row of the list and the tree, at 96 dpi.
constexpr int kItemHeight = 18;

// Item states in the order the list, tree and grid state enumerations share, with their names
// and the list item fonts in the same order.
constexpr const char16_t* kStateNames[] = {u"Normal", u"Hot", u"Selected", u"Focused", u"Disabled"};
constexpr TgzThemeFont kItemFonts[] = {ktfListItemTextNormal, ktfListItemTextHot, ktfListItemTextSelected,
                                       ktfListItemTextFocused, ktfListItemTextDisabled};

}  // namespace

void DrawList(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view)
{
    // A column header, then five items; the first three carry the check glyphs.
    Theme.ListDraw(klscListBox, Canvas, ListInfo(R), kDefault);
    const TRect client = Theme.ListGetClientRect(klscListBox, ListInfo(R), kDefault);
    const int row = ScaleLength(kItemHeight);
    const TRect column{client.Left, client.Top, client.Right, client.Top + row};
    Theme.ListDrawColumn(klscListBox, Canvas, ListColumnInfo(column), kDefault);
    UseFont(Theme, Canvas, ktfHeaderSectionTextNormal);
    Theme.DrawThemeText(Canvas, TextInfo(Inset(column, 4, 0), u"Name", kLeftFlags));
    static constexpr TgzListGlyph kGlyphs[] = {klgChecked, klgUnchecked, klgMixed};
    for (int s = 0; s < 5; ++s) {
        const TRect item{client.Left, column.Bottom + s * row, client.Right, column.Bottom + (s + 1) * row};
        if (item.Bottom > client.Bottom) break;
        const TgzListItemInfo info = ListItemInfo(item, static_cast<TgzListItemDrawState>(s));
        Theme.ListDrawItem(klscListBox, Canvas, info, kDefault);
        const TRect glyph{item.Left, item.Top, item.Left + row, item.Bottom};
        if (s < 3) Theme.ListDrawGlyph(klscListBox, Canvas, info, ListGlyphInfo(glyph, kGlyphs[s]), kDefault);
        UseFont(Theme, Canvas, kItemFonts[s]);
        Theme.ListDrawText(
            klscListBox, Canvas, info,
            TextInfo(TRect{glyph.Right + ScaleLength(3), item.Top, item.Right - ScaleLength(2), item.Bottom},
                     kStateNames[s], kLeftFlags),
            kDefault);
    }
}

void DrawTree(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view)
{
    // Five nodes on three levels, each as wide as its text with a little room.
    Theme.TreeDraw(ktscTreeList, Canvas, TreeInfo(R), kDefault);
    const TRect client = Theme.TreeGetClientRect(ktscTreeList, TreeInfo(R), kDefault);
    static constexpr int kLevels[] = {0, 1, 1, 2, 1};
    const int row = ScaleLength(kItemHeight);
    for (int s = 0; s < 5; ++s) {
        UseFont(Theme, Canvas, kItemFonts[s]);
        TRect measured{0, 0, 0, 0};
        Canvas.DrawText(kStateNames[s], measured, DT_CALCRECT | DT_SINGLELINE);
        const int left = client.Left + ScaleLength(4 + kLevels[s] * 16);
        const int top = client.Top + ScaleLength(2) + s * row;
        const TRect item{left, top,
                         std::min<int>(client.Right - ScaleLength(2), left + measured.Width() + ScaleLength(8)),
                         top + row};
        if (item.Bottom > client.Bottom) break;
        const TgzTreeItemInfo info = TreeItemInfo(item, static_cast<TgzTreeItemDrawState>(s));
        Theme.TreeDrawItem(ktscTreeList, Canvas, info, kDefault);
        Theme.TreeDrawText(ktscTreeList, Canvas, info, TextInfo(item, kStateNames[s], kCaptionFlags), kDefault);
    }
}

void DrawGrid(TgzTheme& Theme, TCanvas& Canvas, const TRect& R, std::string_view)
{
    // A fixed row and column around two columns of cells in the five item states.
    Theme.GridDraw(kgscGrid, Canvas, GridInfo(R), kDefault);
    const TRect client = Theme.GridGetClientRect(kgscGrid, GridInfo(R), kDefault);
    const int fixedWidth = ScaleLength(22), rowHeight = ScaleLength(20);
    const int cellWidth = std::max(1, (client.Width() - fixedWidth) / 2);
    static constexpr const char16_t* kColumns[] = {u"", u"A", u"B"};
    static constexpr const char16_t* kRows[] = {u"1", u"2", u"3"};
    auto cell = [&](int Column, int Row) {
        const int left = Column == 0 ? client.Left : client.Left + fixedWidth + (Column - 1) * cellWidth;
        const int right = Column == 0 ? client.Left + fixedWidth : Column == 2 ? client.Right : left + cellWidth;
        return TRect{left, client.Top + Row * rowHeight, right, client.Top + (Row + 1) * rowHeight};
    };
    auto draw = [&](const TRect& Box, TgzGridItemDrawState State, TgzGridItemClass Class, const char16_t* Text,
                    UINT Flags) {
        if (Box.Bottom > client.Bottom) return;
        const TgzGridItemInfo info = GridItemInfo(Box, State, Class);
        Theme.GridDrawItem(kgscGrid, Canvas, info, kDefault);
        UseFont(Theme, Canvas, Class == kgicFixed ? ktfHeaderSectionTextNormal : kItemFonts[State]);
        Theme.GridDrawText(kgscGrid, Canvas, info, TextInfo(Inset(Box, 3, 0), Text, Flags), kDefault);
    };
    for (int c = 0; c < 3; ++c) draw(cell(c, 0), kgidsNormal, kgicFixed, kColumns[c], kCaptionFlags);
    for (int r = 1; r < 4; ++r) {
        draw(cell(0, r), kgidsNormal, kgicFixed, kRows[r - 1], kCaptionFlags);
        for (int c = 1; c < 3; ++c) {
            const int s = ((r - 1) * 2 + (c - 1)) % 5;
            draw(cell(c, r), static_cast<TgzGridItemDrawState>(s), kgicNormal, kStateNames[s], kLeftFlags);
        }
    }
}

}  // namespace ElementDraw
