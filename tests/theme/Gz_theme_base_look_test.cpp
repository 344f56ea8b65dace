// SPDX-License-Identifier: MIT
// A kind that overrides nothing paints every family in the base look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "framework/Classes.h"
#include "framework/Graphics.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "platform/display_scale.h"
#include "platform/png.h"
#include "theme/Gz_theme.h"

// A theme kind that adds only the class macro and draws nothing of its own, so every call in these
// tests reaches TgzTheme's base look.
class TBareTheme : public TgzTheme {
    QX5_CLASS(TBareTheme, TgzTheme)
};

// Builds the class info once, on the first call, as a function-local static, and returns its
// address, which stays valid for the rest of the run.
TClass TBareTheme::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TBareTheme>().Build();
    return &Info;
}

namespace {

// The sheet's fill: a spot given clNone expects this colour back, meaning the family left that
// pixel untouched.
constexpr TgzColor kPaper = 0xFF204060u;
// Turns a TColor into the fully opaque TgzColor that the bitmap reads back, with alpha 255, so it
// can be compared with GetPixel.
TgzColor Px(TColor C) { return gzColor(C, 255); }

// One pixel to check, at X, Y from the case's top-left, with the colour expected there.
struct TSpot {
    int X, Y;
    TColor Colour;
};

// A family to paint: its name for failure messages, the cell it is drawn in, the call that draws
// it, and the pixels checked afterwards.
struct TFamilyCase {
    const char* Name;
    TRect Rect;
    std::function<void(TgzTheme&, TCanvas&, const TRect&)> Draw;
    std::vector<TSpot> Spots;  // relative to Rect's top-left
};

}  // namespace

// Paints each family once into its own cell of one shared sheet and reads the listed pixels back,
// so a family that paints outside its cell or leaves the wrong colour shows up at a named spot.
TEST(GzThemeBaseLook, EveryFamilyPaintsItsPlainLook)
{
    auto theme = Create<TBareTheme>();
    TgzBitmap sheet;
    sheet.SetSize(420, 300);
    sheet.Clear(kPaper);
    TCanvas& canvas = *sheet.GetCanvas();
    const std::string d = "default";
    // Lays the cells six to a row, 60 x 48 each, 68 apart across and 56 down; for example, i = 7
    // gives column 1, row 1, so Bounds(78, 66, 60, 48).
    auto cell = [](int i) { return Bounds(10 + (i % 6) * 68, 10 + (i / 6) * 56, 60, 48); };
    // The elements of a braced list are evaluated left to right, so the i++ calls hand out cells
    // 0, 1, 2, ... in the order the cases are written.
    int i = 0;
    const std::vector<TFamilyCase> cases = {
        {"hint",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) { t.HintDraw(khscHintWindow, c, HintInfo(r), d); },
         {{0, 0, clRed}, {30, 20, clYellow}}},
        {"panel",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) { t.PanelDraw(kpscPanel, c, PanelInfo(r), d); },
         {{0, 0, clBtnHighlight}, {59, 47, clBtnShadow}, {30, 20, clSilver}}},
        {"button",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) { t.ButtonDraw(kbscButton, c, ButtonInfo(r, kbdsNormal), d); },
         {{0, 0, clBlack}, {30, 20, clBtnFace}}},
        {"pressed button",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) { t.ButtonDraw(kbscButton, c, ButtonInfo(r, kbdsPressed), d); },
         {{0, 0, clBlack}, {30, 20, clBtnFace}}},
        {"disabled button",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) { t.ButtonDraw(kbscButton, c, ButtonInfo(r, kbdsDisabled), d); },
         {{0, 0, clGray}, {30, 20, clBtnFace}}},
        {"check box",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) {
             // An unchecked box is drawn small inside its cell, so the corner at 0, 0 is expected
             // to keep the paper colour.
             t.CheckDraw(kcscCheckBox, c, CheckInfo(r, kcdsUncheckedNormal), d);
         },
         {{23, 17, clGray}, {29, 23, clWhite}, {0, 0, clNone}}},
        {"radio",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) {
             // A checked radio: its centre is black, the ring's inside at 23, 20 and the cell's
             // corner stay paper.
             t.CheckDraw(kcscRadioButton, c, CheckInfo(r, kcdsCheckedNormal), d);
         },
         {{29, 23, clBlack}, {23, 20, clNone}, {0, 0, clNone}}},
        {"splitter",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) { t.SplitterDraw(ksscSplitter, c, SplitterInfo(r), d); },
         {{0, 0, clRed}, {30, 20, clYellow}}},
        {"scroll button",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) {
             t.ScrollDrawButton(ksscScrollBar, c, ScrollButtonInfo(r, ksbdsNormal, ksbcUp), d);
         },
         {{0, 0, clBlack}, {2, 2, clGray}, {30, 4, clNavy}}},
        {"scroll area",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) {
             t.ScrollDrawArea(ksscScrollBar, c, ScrollAreaInfo(r, ksadsHot, ksacVertical), d);
         },
         {{0, 0, clBlack}, {30, 20, clRed}}},
        {"progress",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) {
             // The bar is drawn over the whole cell first; the chunk drawn next covers only x 2 to
             // 30 of the cell, so spot 10, 20 reads the chunk and 45, 20 the bar's face.
             t.ProgressDraw(kpscProgressBar, c, ProgressInfo(r, kppBarHorz, kpdsNormal), d);
             t.ProgressDraw(
                 kpscProgressBar, c,
                 ProgressInfo(TRect{r.Left + 2, r.Top + 2, r.Left + 30, r.Bottom - 2}, kppChunkHorz, kpdsNormal), d);
         },
         {{0, 0, clBtnShadow}, {10, 20, clHighlight}, {45, 20, clBtnFace}}},
        {"track",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) { t.TrackDraw(ktscTrackBar, c, TrackInfo(r), d); },
         {{0, 0, clRed}, {30, 20, clBlue}}},
        {"header section",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) {
             t.HeaderDrawSection(khscHeader, c, HeaderSectionInfo(r, khssFirst, khdsHot), d);
         },
         {{0, 0, clBlack}, {30, 20, clYellow}}},
        {"status",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) { t.StatusDraw(ksscStatusBar, c, StatusInfo(r), d); },
         {{0, 0, clBlack}, {30, 20, clSilver}}},
        {"edit",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) { t.EditDraw(kescEdit, c, EditInfo(r, kedsNormal), d); },
         {{0, 0, clRed}, {30, 20, clBlue}}},
        {"group",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) { t.GroupDraw(kgscGroupBox, c, GroupInfo(r, r, kgdsNormal), d); },
         {{5, 9, clBlack}, {30, 20, clNone}}},
        {"memo",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) { t.MemoDraw(kmscMemo, c, MemoInfo(r, kmdsNormal), d); },
         {{0, 0, clRed}, {30, 20, clBlue}}},
        {"menu item",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) {
             t.MenuDrawItem(kmscPopupMenu, c, MenuItemInfo(r, kmicNormal, kmidsHot), d);
         },
         {{0, 0, clRed}, {30, 20, clYellow}}},
        {"menu check",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) {
             // The cell is filled white and the font set black first, so the glyph's black and the
             // white around it are known colours.
             FillRect(c, r, clWhite);
             c.Font()->SetColor(clBlack);
             t.MenuDrawItemGlyph(kmscPopupMenu, c, MenuItemInfo(r, kmicNormal, kmidsNormal),
                                 MenuGlyphInfo(r, kmgCheckGlyph), d);
         },
         {{30 - 2, 24 + 1, clBlack}, {2, 2, clWhite}}},
        {"tool bar",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) { t.ToolDraw(ktscToolBar, c, ToolInfo(r), d); },
         {{0, 0, clBlue}, {30, 20, clGreen}}},
        {"tab",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) { t.TabDraw(ktscTab, c, TabInfo(r), d); },
         {{0, 0, clYellow}, {30, 20, clSilver}}},
        {"list item",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) {
             t.ListDrawItem(klscListBox, c, ListItemInfo(r, klidsSelected), d);
         },
         {{0, 0, clBlue}, {30, 20, clNavy}}},
        {"grid fixed",
         cell(i++),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) {
             t.GridDrawItem(kgscGrid, c, GridItemInfo(r, kgidsNormal, kgicFixed), d);
         },
         {{0, 0, clGray}, {30, 20, clNone}}},
        {"window",
         Bounds(10, 250, 200, 45),
         [&](TgzTheme& t, TCanvas& c, const TRect& r) {
             // An active window with a close button and a caption; every rect passed on below is
             // asked of the theme, so the spots rely only on the frame's corner, the client and
             // the title.
             const TgzWindowInfo w = WindowInfo(r, {kwdsActive}, NullRect, {kwbClose}, u"Window", false);
             t.WindowDraw(kwscStandard, c, w, d);
             t.WindowDrawClient(kwscStandard, c, t.WindowGetClientRect(kwscStandard, r, d), d);
             t.WindowDrawButton(
                 kwscStandard, c,
                 WindowButtonInfo(t.WindowGetButtonRect(kwscStandard, w, kwbClose, d), kwbClose, kwbdsNormal, nullptr),
                 d);
             t.WindowDrawText(kwscStandard, c, w, t.WindowGetTitleRect(kwscStandard, w, d), d);
         },
         {{0, 0, clBlack}, {3, 30, clGray}, {10, 30, clSilver}, {8, 4, clBlue}}},
    };
    // The cells never overlap, so painting the cases one after another into the same sheet leaves
    // earlier results as they were.
    for (const TFamilyCase& c : cases) {
        c.Draw(*theme, canvas, c.Rect);
        for (const TSpot& s : c.Spots) {
            const TgzColor got = sheet.GetPixel(c.Rect.Left + s.X, c.Rect.Top + s.Y);
            // clNone stands for nothing painted there: the spot expects kPaper.
            const TgzColor want = s.Colour == clNone ? kPaper : Px(s.Colour);
            EXPECT_EQ(got, want) << c.Name << " at " << s.X << "," << s.Y;
        }
    }
    // When the variable is set, the finished sheet is written to that path as a PNG for a person
    // to look at; otherwise nothing is written.
    if (const char* path = std::getenv("QX5_THEME_SHEET")) WritePng(path, sheet.PixelView());
}

// The base popup's insets and its separator line are 96-dpi lengths at the desktop's scale: a
// separator of an even height at 2 still shows its line, two pixels high.
TEST(GzThemeBaseLook, PopupInsetsAndSeparatorFollowTheScale)
{
    auto theme = Create<TBareTheme>();
    struct Case {
        double Scale;
        TRect Client;         // of a 100 x 60 popup
        int SeparatorHeight;  // the item's
        int Top, Bottom;      // rows of its red line
    };
    // The line is centred in the item: at 1.0, height 9 with a 1-pixel line gives row 4; at 2.0,
    // height 18 with a 2-pixel line gives rows 8 and 9, that is (18 - 2) / 2 = 8.
    const Case cases[] = {
        {1.0, {3, 5, 97, 55}, 9, 4, 5},
        {1.5, {5, 8, 95, 52}, 14, 6, 8},
        {2.0, {6, 10, 94, 50}, 18, 8, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Scale);
        // The display scale is process-wide, so each case sets it first, and the value is put back
        // to 1.0 after the loop for the tests that follow.
        SetDisplayScale(c.Scale);
        EXPECT_EQ(theme->MenuGetClientRect(kmscPopupMenu, MenuInfo(TRect{0, 0, 100, 60}), "default"), c.Client);
        TgzBitmap item;
        item.SetSize(100, c.SeparatorHeight);
        item.Clear(kPaper);
        theme->MenuDrawItem(kmscPopupMenu, *item.GetCanvas(),
                            MenuItemInfo(TRect{0, 0, 100, c.SeparatorHeight}, kmicSeparator, kmidsNormal), "default");
        // Each row of the item is checked: red exactly in the rows from Top up to Bottom, and in
        // no other.
        for (int y = 0; y < c.SeparatorHeight; ++y)
            EXPECT_EQ(item.GetPixel(50, y) == Px(clRed), y >= c.Top && y < c.Bottom) << y;
        // The line begins exactly three scaled units from the left: the pixel just before is not
        // red, the one at ScaleLength(3) is.
        EXPECT_NE(item.GetPixel(ScaleLength(3) - 1, c.Top), Px(clRed));
        EXPECT_EQ(item.GetPixel(ScaleLength(3), c.Top), Px(clRed));
    }
    SetDisplayScale(1.0);
}

// The base look's client insets are 96-dpi lengths, and its group frame a line's width.
TEST(GzThemeBaseLook, ClientInsetsAndGroupFrameFollowTheScale)
{
    auto theme = Create<TBareTheme>();
    const TRect r{0, 0, 100, 60};
    TgzBitmap probe;
    probe.SetSize(1, 1);
    TCanvas& canvas = *probe.GetCanvas();
    // DX and DY are each element's insets at 96 dpi; the client rect is expected inset by their
    // scaled values on every side.
    const struct {
        const char* Element;
        int DX, DY;  // at 96 dpi
        std::function<TRect()> Client;
    } elements[] = {
        {"status", 5, 2, [&] { return theme->StatusGetClientRect(ksscStatusBar, StatusInfo(r), "default"); }},
        {"edit", 3, 3, [&] { return theme->EditGetClientRect(kescEdit, canvas, EditInfo(r, kedsNormal), "default"); }},
        {"bar dock", 3, 3,
         [&] { return theme->BarDockGetClientRect(kbdscBarDock, canvas, BarDockInfo(r), "default"); }},
        {"list", 4, 5, [&] { return theme->ListGetClientRect(klscListBox, ListInfo(r), "default"); }},
        {"tree", 2, 2, [&] { return theme->TreeGetClientRect(ktscTreeList, TreeInfo(r), "default"); }},
        {"grid", 2, 2, [&] { return theme->GridGetClientRect(kgscGrid, GridInfo(r), "default"); }},
    };
    for (double scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(scale);
        SetDisplayScale(scale);
        // Rounds half up: at 1.5, an inset of 5 gives 7.5 + 0.5 = 8 and an inset of 3 gives 5,
        // which is what the expected rects use.
        const auto s = [scale](int n) { return static_cast<int>(n * scale + 0.5); };
        for (const auto& e : elements)
            EXPECT_EQ(e.Client(), (TRect{s(e.DX), s(e.DY), 100 - s(e.DX), 60 - s(e.DY)})) << e.Element;
        // The group's frame: inset 5 with its top 4 lower, a line wide.
        TgzBitmap group;
        group.SetSize(100, 60);
        group.Clear(kPaper);
        theme->GroupDraw(kgscGroupBox, *group.GetCanvas(), GroupInfo(r, NullRect, kgdsNormal), "default");
        // At 1.5 the line is s(1) = 2 pixels and the left inset s(5) = 8, so on row 40 only x 8
        // and 9 are black.
        const int line = s(1), left = s(5);
        for (int x = 0; x < 20; ++x) EXPECT_EQ(group.GetPixel(x, 40) == Px(clBlack), x >= left && x < left + line) << x;
        // The top line sits at s(5) + s(4), 14 at a scale of 1.5, and the row just above it must
        // not be black.
        EXPECT_EQ(group.GetPixel(50, s(5) + s(4)), Px(clBlack));
        EXPECT_NE(group.GetPixel(50, s(5) + s(4) - 1), Px(clBlack));
    }
    SetDisplayScale(1.0);
}

// The base look's buttons: a frame and an edge of a line's width each, whatever the state.
TEST(GzThemeBaseLook, ButtonFramesAndEdgesAreALineWide)
{
    auto theme = Create<TBareTheme>();
    for (double scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(scale);
        SetDisplayScale(scale);
        // A line is one pixel at 1.0 and two at both 1.5 and 2.0, the same as rounding 1 times the
        // scale.
        const int line = scale == 1.0 ? 1 : 2;
        for (TgzButtonDrawState state : {kbdsPressed, kbdsHot, kbdsFocused}) {
            SCOPED_TRACE(int(state));
            TgzBitmap button;
            button.SetSize(60, 30);
            button.Clear(kPaper);
            theme->ButtonDraw(kbscButton, *button.GetCanvas(), ButtonInfo(TRect{0, 0, 60, 30}, state), "default");
            // The face is read at the centre rather than named, so the test does not depend on
            // which colour a state gives it.
            const TgzColor face = button.GetPixel(30, 15);
            // From the left edge: the frame, then the edge (pressed and hot), then the face.
            const int edge = state == kbdsFocused ? 0 : line;
            for (int x = 0; x < line; ++x) EXPECT_EQ(button.GetPixel(x, 15), Px(clBlack)) << x;
            for (int x = line; x < line + edge; ++x) EXPECT_NE(button.GetPixel(x, 15), face) << x;
            EXPECT_EQ(button.GetPixel(line + edge, 15), face);
            // From the right: the frame, then a shade a line wide on a pressed or focused face.
            if (state == kbdsHot) continue;
            for (int x = 60 - 2 * line; x < 60 - line; ++x) EXPECT_NE(button.GetPixel(x, 15), face) << x;
            EXPECT_EQ(button.GetPixel(60 - 2 * line - 1, 15), face);
        }
    }
    // Puts the process-wide scale back so later tests start at 1.0.
    SetDisplayScale(1.0);
}
