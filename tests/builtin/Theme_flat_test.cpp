// SPDX-License-Identifier: MIT
// The flat kind: its frame geometry, tables and shifts, and pixel checks of the elements whose
// drawing has a rule worth keeping.
#include "builtin/Theme_flat.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/dc.h"
#include "platform/display_scale.h"
#include "tests/builtin/builtin_kinds.h"
#include "tests/builtin/builtin_test_canvas.h"
#include "theme/Gz_theme_manager.h"

namespace {

// Makes a fresh flat theme for each test, so no table a test changes can leak into another.
std::unique_ptr<TgzTheme> Flat() { return Create<TGzFlatTheme>(); }

// A 200 by 120 active window titled "T" with the given caption buttons. The two-pixel-gap test
// reads the frame geometry from this size.
TgzWindowInfo Window(TgzWindowButtons Buttons)
{
    return WindowInfo(TRect{0, 0, 200, 120}, {kwdsActive}, NullRect, Buttons, u"T", false);
}

// Resolves a colour to RGB and drops the top byte, so it compares directly with TTestCanvas::At.
TColor Rgb(TColor C) { return gzColorToRGB(C) & 0x00FFFFFF; }

}  // namespace

// At scale 1 the 200 by 120 window has a 3-pixel frame and a 23-pixel top band, so its client is
// {3, 23, 197, 117}.
TEST(FlatTheme, CloseAndMinStandRightToLeftWithTwoPixelGaps)
{
    auto theme = Flat();
    const TgzWindowInfo info = Window({kwbClose, kwbMin});
    const TRect c = theme->WindowGetClientRect(kwscStandard, info.Rect, "default");
    ASSERT_EQ(c, (TRect{3, 23, 197, 117}));
    // The close button ends at the client's right edge and is 22 wide: {175, 3, 197, 23}.
    const TRect close{c.Right - 22, 3, c.Right, c.Top};
    EXPECT_EQ(theme->WindowGetButtonRect(kwscStandard, info, kwbClose, "default"), close);
    // One step of 24 to the left gives {151, 3, 173, 23}, which leaves the 2-pixel gap 173..175
    // before the close button.
    EXPECT_EQ(theme->WindowGetButtonRect(kwscStandard, info, kwbMin, "default"), OffsetRect(close, -24, 0));
    // The restore form of the minimise button takes the same place as the minimise button.
    EXPECT_EQ(theme->WindowGetButtonRect(kwscStandard, info, kwbMinRestore, "default"), OffsetRect(close, -24, 0));
    // A button the window does not carry gets no rectangle.
    EXPECT_EQ(theme->WindowGetButtonRect(kwscStandard, info, kwbMax, "default"), NullRect);
    EXPECT_EQ(theme->WindowGetHitTest(kwscStandard, info, close.Left + 2, close.Top + 2, "default"), kwhtCloseButton);
    // x = 174 lies in the gap, so the hit test falls through to the caption.
    EXPECT_EQ(theme->WindowGetHitTest(kwscStandard, info, close.Left - 1, close.Top + 2, "default"), kwhtCaption);
    // x = 171 lies inside the minimise button's span 151..173.
    EXPECT_EQ(theme->WindowGetHitTest(kwscStandard, info, close.Left - 4, close.Top + 2, "default"), kwhtMinButton);
}

TEST(FlatTheme, ClientRectanglesFollowTheWindowKind)
{
    auto theme = Flat();
    const TRect r{10, 20, 210, 170};
    // Each of these rectangles is r shifted by (10, 20). A dialog keeps the standard 23-pixel top,
    // giving 20 + 23 = 43.
    EXPECT_EQ(theme->WindowGetClientRect(kwscDialog, r, "default"), (TRect{13, 43, 207, 167}));
    // A tool window's top band is smaller: 20 + 19 = 39.
    EXPECT_EQ(theme->WindowGetClientRect(kwscToolWindow, r, "default"), (TRect{13, 39, 207, 167}));
    // A border-only window has the 3-pixel frame on all four sides and no caption band.
    EXPECT_EQ(theme->WindowGetClientRect(kwscBorder, r, "default"), (TRect{13, 23, 207, 167}));
    // These subclasses add no frame at all, so the client is the whole rectangle.
    for (TgzWindowSubclass s : {kwscMessage, kwscNoBorder, kwscTextured})
        EXPECT_EQ(theme->WindowGetClientRect(s, r, "default"), r);
    // The caption band counts from the window's own top.
    const TgzWindowInfo info = WindowInfo(r, {}, NullRect, {}, u"", false);
    // The band runs from the top frame (20 + 3) down to the client's top (39), between the side
    // frames.
    EXPECT_EQ(theme->WindowGetTitleRect(kwscToolWindow, info, "default"), (TRect{13, 23, 207, 39}));
}

// The registration order puts the base at index 0 and flat at index 1. Calling it again does
// nothing, so test order does not matter.
TEST(FlatTheme, RegisteredAfterTheBaseAndMadeByNameWithItsOwnTables)
{
    RegisterBuiltinThemeKinds();
    TgzThemeManager& manager = ThemeManager();
    ASSERT_GE(manager.GetThemeCount(), 3);
    EXPECT_EQ(manager.GetTheme(0)->Class, TgzTheme::StaticClass());
    EXPECT_EQ(manager.GetTheme(1)->Class, TGzFlatTheme::StaticClass());
    const TgzThemeConfig config = TGzFlatTheme::GetThemeConfig();
    // The flat kind is built in code: it can be neither loaded nor saved.
    EXPECT_TRUE(config.IsBuilding);
    EXPECT_FALSE(config.CanLoad || config.CanSave);

    // Picks the kind by its name, and the chosen theme becomes CurrentTheme.
    ChangeTheme(std::string_view("flat"));
    ASSERT_NE(CurrentTheme, nullptr);
    EXPECT_EQ(CurrentTheme->ClassName(), "TGzFlatTheme");
    EXPECT_EQ(CurrentTheme->Colors()[ktcBorder], TColor(0x008396A0));
    EXPECT_EQ(CurrentTheme->Colors()[ktcCaptionNormal], TColor(0x009CDEF7));
    EXPECT_EQ(CurrentTheme->Fonts()[ktfCaptionTextNormal]->Color(), clBlack);
    // The standard window is defined in the "default" set, but the hint window is not.
    EXPECT_TRUE(IsObjectDefined(kwscStandard, "default", nullptr));
    EXPECT_FALSE(IsObjectDefined(khscHintWindow, "default", nullptr));
    // A copy is made as the same class, not as the base theme.
    auto copy = CurrentTheme->CreateCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ClassName(), "TGzFlatTheme");
    // Clears CurrentTheme so later tests start without one.
    ReleaseTheme();
}

TEST(FlatTheme, HueShiftsTheFontsButNotTheColours)
{
    auto theme = Flat();
    const TColor caption = theme->Colors()[ktcCaptionNormal];
    const TColor edgeFont = theme->Fonts()[ktfSmCaptionTextInactive]->Color();  // clSilver: no hue
    theme->Fonts()[ktfButtonTextNormal]->SetColor(TColor(0x000000C0));          // a red to watch turn
    // A hue change leaves the flat colour table as it is: the caption colour and the button hot
    // colour keep their table values.
    theme->ChangeThemeHue(120);
    EXPECT_EQ(theme->Colors()[ktcCaptionNormal], caption);
    EXPECT_EQ(theme->Colors()[ktcButtonHot], TColor(0x00E1EAEB));
    EXPECT_EQ(theme->Fonts()[ktfSmCaptionTextInactive]->Color(), edgeFont);
    // Reset from the table: the button text is black again; a coloured font shifts.
    EXPECT_EQ(theme->Fonts()[ktfButtonTextNormal]->Color(), clBlack);
    const TColor disabled = theme->Fonts()[ktfButtonTextDisabled]->Color();
    // A brightness change also moves a font colour and still leaves the colours alone.
    theme->ChangeThemeBrightness(60);
    EXPECT_NE(theme->Fonts()[ktfButtonTextDisabled]->Color(), disabled);
    EXPECT_EQ(theme->Colors()[ktcCaptionNormal], caption);
}

// Each case draws a 13 by 13 box on its own canvas. The corner always shows the border colour, and
// a mark is detected as any border-coloured pixel inside the 2-pixel ring.
TEST(FlatTheme, FocusedCheckBoxesShowNeitherMarkNorSquare)
{
    auto theme = Flat();
    const TColor border = Rgb(theme->Colors()[ktcBorder]);
    const TRect box{0, 0, 13, 13};
    const TRect inside{2, 2, 11, 11};
    struct TCase {
        TgzCheckDrawState State;
        bool Marked;
    };
    // Checked and mixed states show a mark whether normal, disabled or hot; the focused forms of
    // both show none, and neither does an unchecked box.
    const TCase cases[] = {{kcdsCheckedNormal, true}, {kcdsCheckedDisabled, true}, {kcdsCheckedFocused, false},
                           {kcdsMixedHot, true},      {kcdsMixedFocused, false},   {kcdsUncheckedNormal, false}};
    for (const TCase& c : cases) {
        TTestCanvas t(13, 13);
        theme->CheckDraw(kcscCheckBox, t.Canvas(), CheckInfo(box, c.State), "default");
        // The state is streamed into the message so that a failing case names itself.
        EXPECT_EQ(t.At(0, 0), border) << int(c.State);
        EXPECT_EQ(t.Count(inside, border) > 0, c.Marked) << int(c.State);
    }
}

// An 8-pixel separator draws nothing grey. A 9-pixel one draws 60 - 10 - 2 = 48 grey pixels,
// including the middle of row 9 / 2 = 4.
TEST(FlatTheme, PopupSeparatorIsALineOnlyForAnOddHeight)
{
    auto theme = Flat();
    for (int height : {8, 9}) {
        TTestCanvas t(60, height);
        theme->MenuDrawItem(kmscPopupMenu, t.Canvas(),
                            MenuItemInfo(TRect{0, 0, 60, height}, kmicSeparator, kmidsNormal), "default");
        const int grey = t.Count(TRect{0, 0, 60, height}, clGray);
        if (height % 2) {
            EXPECT_EQ(grey, 60 - 10 - 2);
            EXPECT_EQ(t.At(30, height / 2), Rgb(clGray));
        } else {
            EXPECT_EQ(grey, 0);
        }
    }
}

// The 17 by 21 drop-down button has its red dot at the centre (8, 10). Every red pixel falls in
// the 5 by 5 box {6, 8, 11, 13} around that centre.
TEST(FlatTheme, ComboDropDownShowsARedDotAndSpinsTheirArrow)
{
    auto theme = Flat();
    TTestCanvas t(17, 21);
    theme->ButtonDraw(kbscComboDropDown, t.Canvas(), ButtonInfo(TRect{0, 0, 17, 21}, kbdsNormal), "default");
    EXPECT_EQ(t.At(8, 10), Rgb(clRed));
    EXPECT_EQ(t.Count(TRect{0, 0, 17, 21}, clRed), t.Count(TRect{6, 8, 11, 13}, clRed));
    EXPECT_EQ(t.At(0, 0), Rgb(theme->Colors()[ktcBorder]));

    TTestCanvas spin(17, 21);
    theme->ButtonDraw(kbscSpinUp, spin.Canvas(), ButtonInfo(TRect{0, 0, 17, 21}, kbdsNormal), "default");
    // A spin button draws more than three border-coloured pixels inside its 2-pixel ring and no
    // red dot.
    EXPECT_GT(spin.Count(TRect{2, 2, 15, 19}, theme->Colors()[ktcBorder]), 3);
    EXPECT_EQ(spin.Count(TRect{0, 0, 17, 21}, clRed), 0);
}

// For each position, the active tab's side that faces the page is not drawn in the border colour.
// That side also stays cut out of the canvas's clip after the call, so a later full-canvas fill
// misses it while the tab's centre still turns red.
TEST(FlatTheme, ActiveTabKeepsThePageSideOutOfLaterDrawing)
{
    auto theme = Flat();
    struct TCase {
        TgzTabItemClass Item;
        TPoint Facing;  // a pixel of the side that opens onto the page
    };
    // The facing pixel is on the bottom row for a top tab and on the right column for a left tab.
    // It is on the left column for a right tab and on the top row for a bottom tab.
    const TCase cases[] = {
        {ktisTopMiddle, {20, 19}}, {ktisLeftFirst, {39, 10}}, {ktisRightLast, {0, 10}}, {ktisBottomMiddle, {20, 0}}};
    for (const TCase& c : cases) {
        TTestCanvas t(40, 20);
        theme->TabDrawItem(ktscTab, t.Canvas(), TabItemInfo(TRect{0, 0, 40, 20}, c.Item, ktidsActive), "default");
        EXPECT_NE(t.At(c.Facing.X, c.Facing.Y), Rgb(theme->Colors()[ktcBorder])) << int(c.Item);
        FillRect(t.Canvas(), TRect{0, 0, 40, 20}, clRed);
        EXPECT_NE(t.At(c.Facing.X, c.Facing.Y), Rgb(clRed)) << int(c.Item);
        EXPECT_EQ(t.At(20, 10), Rgb(clRed));
    }
    // An inactive tab is framed all round and leaves the canvas's clip alone.
    TTestCanvas t(40, 20);
    // Drawn at the same rectangle as the active top tab, so its bottom pixel (20, 19) can be
    // compared directly.
    theme->TabDrawItem(ktscTab, t.Canvas(), TabItemInfo(TRect{0, 0, 40, 20}, ktisTopMiddle, ktidsNormal), "default");
    EXPECT_EQ(t.At(20, 19), Rgb(theme->Colors()[ktcBorder]));
    FillRect(t.Canvas(), TRect{0, 0, 40, 20}, clRed);
    EXPECT_EQ(t.At(20, 19), Rgb(clRed));
}

// The caption rectangle holds no frame pixels, while the top line at y = 5 shows elsewhere, for
// example at x = 60. After the call the caption is no longer clipped out, so a fill there reaches
// (20, 5).
TEST(FlatTheme, GroupBoxGapEndsWithTheCall)
{
    auto theme = Flat();
    TTestCanvas t(80, 50);
    const TRect caption{10, 0, 40, 12};
    theme->GroupDraw(kgscGroupBox, t.Canvas(), GroupInfo(TRect{0, 5, 80, 50}, caption, kgdsNormal), "default");
    EXPECT_EQ(t.Count(caption, theme->Colors()[ktcBorder]), 0);
    EXPECT_EQ(t.At(60, 5), Rgb(theme->Colors()[ktcBorder]));
    FillRect(t.Canvas(), caption, clRed);
    EXPECT_EQ(t.At(20, 5), Rgb(clRed));
}

// Both buttons have the border colour at the corner, and the glyph is drawn in black inside a
// 2-pixel ring.
TEST(FlatTheme, CaptionButtonsAreFramedAndHotOnesRaised)
{
    auto theme = Flat();
    const TColor border = Rgb(theme->Colors()[ktcBorder]);
    const TColor face = Rgb(theme->Colors()[ktcButtonNormal]);
    TTestCanvas normal(22, 20), hot(22, 20);
    theme->WindowDrawButton(kwscStandard, normal.Canvas(),
                            WindowButtonInfo(TRect{0, 0, 22, 20}, kwbMin, kwbdsNormal, nullptr), "default");
    theme->WindowDrawButton(kwscStandard, hot.Canvas(),
                            WindowButtonInfo(TRect{0, 0, 22, 20}, kwbMin, kwbdsHot, nullptr), "default");
    EXPECT_EQ(normal.At(0, 0), border);
    EXPECT_EQ(normal.At(1, 1), face);  // no edge on a normal button
    EXPECT_EQ(hot.At(0, 0), border);
    // The hot button's pixel just inside the frame is not the hot face colour, which shows an edge
    // there.
    EXPECT_NE(hot.At(1, 1), Rgb(theme->Colors()[ktcButtonHot]));
    EXPECT_GT(normal.Count(TRect{2, 2, 20, 18}, clBlack), 0);  // the glyph
}

// The 6 by 6 glyph is half-transparent blue and is centred in a 20 by 20 cell at {7, 7, 13, 13}.
TEST(FlatTheme, HotMenuGlyphCastsAShadowAndLeavesTheCallersBitmapAlone)
{
    auto theme = Flat();
    TgzBitmap glyph;
    glyph.SetSize(6, 6);
    glyph.Clear(gzColor(clBlue, 128));
    glyph.AlphaBlend = true;
    for (TgzMenuItemDrawState state : {kmidsNormal, kmidsHot}) {
        TTestCanvas t(20, 20);
        const TgzMenuGlyphInfo info = MenuGlyphInfo(TRect{0, 0, 20, 20}, &glyph, kgfaCenter, kmgGlyph);
        theme->MenuDrawItemGlyph(kmscPopupMenu, t.Canvas(), MenuItemInfo(TRect{0, 0, 60, 20}, kmicNormal, state), info,
                                 "default");
        // Lifted one pixel up and left, the shadow two pixels down and right of it.
        const TRect box = state == kmidsHot ? TRect{6, 6, 12, 12} : TRect{7, 7, 13, 13};
        EXPECT_NE(t.At(box.Left, box.Top), TColor(0x00FFFFFF)) << int(state);
        // The pixel one past the glyph's bottom-right corner is inked only when the item is hot,
        // by the shadow.
        EXPECT_EQ(t.At(box.Right + 1, box.Bottom + 1) != TColor(0x00FFFFFF), state == kmidsHot) << int(state);
        // The alpha of the glyph's centre pixel is still 128 after the draw, so the caller's
        // bitmap is not altered.
        EXPECT_EQ(glyph.GetPixel(3, 3) >> 24, 128u);
    }
}

// At the desktop's scale the frame's lengths grow with it and its one-pixel rings become whole
// pixels as wide as the scale rounds to; the hit tests answer where the buttons are drawn.
TEST(FlatTheme, TheFrameIsDrawnAtTheDesktopsScale)
{
    // The client's side and bottom frames are 3 rings of Line pixels each, and the top band is 23
    // scaled. The button's width and step are 22 and 24 scaled, so at 1.5 the gap is 36 - 33 = 3
    // pixels.
    const struct {
        double Scale;
        int Line;  // the rings' width
        TRect Client;
        int ButtonWidth, ButtonStep;
    } cases[] = {
        {1.0, 1, {3, 23, 197, 117}, 22, 24},
        {1.5, 2, {6, 36, 194, 114}, 33, 36},
        {2.0, 2, {6, 46, 194, 114}, 44, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Scale);
        SetDisplayScale(c.Scale);
        // Made after the scale is set, in each case.
        auto theme = Flat();
        const TgzWindowInfo info = Window({kwbClose, kwbMin});
        EXPECT_EQ(theme->WindowGetClientRect(kwscStandard, info.Rect, "default"), c.Client);
        const TRect close = theme->WindowGetButtonRect(kwscStandard, info, kwbClose, "default");
        // The close button's top sits below the 3 rings, for example at y = 6 at scale 2.
        EXPECT_EQ(close, (TRect{c.Client.Right - c.ButtonWidth, 3 * c.Line, c.Client.Right, c.Client.Top}));
        EXPECT_EQ(theme->WindowGetButtonRect(kwscStandard, info, kwbMin, "default"),
                  OffsetRect(close, -c.ButtonStep, 0));
        const TPoint middle{(close.Left + close.Right) / 2, (close.Top + close.Bottom) / 2};
        EXPECT_EQ(theme->WindowGetHitTest(kwscStandard, info, middle.X, middle.Y, "default"), kwhtCloseButton);
        // The minimise button's right edge plus one is a point in the gap, for example 175 - 24 +
        // 22 + 1 = 174 at scale 1, so it hits the caption.
        EXPECT_EQ(theme->WindowGetHitTest(kwscStandard, info, close.Left - c.ButtonStep + c.ButtonWidth + 1, middle.Y,
                                          "default"),
                  kwhtCaption);

        TTestCanvas canvas(200, 120);
        theme->WindowDraw(kwscStandard, canvas.Canvas(), info, "default");
        const TColor border = canvas.At(0, 60);
        EXPECT_NE(border, Rgb(clWhite));
        // Along row 60, the outer ring covers exactly the first Line columns, and the next column
        // differs.
        for (int x = 0; x < c.Line; ++x) EXPECT_EQ(canvas.At(x, 60), border) << x;
        EXPECT_NE(canvas.At(c.Line, 60), border);
    }
    // Sets the scale back to 1 so tests that run later measure at 96 dpi.
    SetDisplayScale(1.0);
}

// The controls' client areas keep a line's gap inside their frame at any scale: the insets are
// 96-dpi lengths, so at 2 a two-pixel frame does not touch the client.
TEST(FlatTheme, ControlClientInsetsFollowTheScale)
{
    const TRect r{0, 0, 100, 60};
    // A 1 by 1 canvas for the client-rectangle calls that take a canvas. Nothing is drawn on it.
    TTestCanvas probe(1, 1);
    using TClient = std::function<TRect(TgzTheme&)>;
    const struct {
        const char* Element;
        int Inset;  // at 96 dpi
        TClient Client;
    } elements[] = {
        {"panel", 2, [&](TgzTheme& t) { return t.PanelGetClientRect(kpscPanel, PanelInfo(r), "default"); }},
        {"edit", 4,
         [&](TgzTheme& t) {
             return t.EditGetClientRect(kescEdit, probe.Canvas(), EditInfo(r, kedsNormal), "default");
         }},
        {"group", 6,
         [&](TgzTheme& t) {
             return t.GroupGetClientRect(kgscGroupBox, GroupInfo(r, NullRect, kgdsNormal), "default");
         }},
        {"box", 2,
         [&](TgzTheme& t) { return t.BoxGetClientRect(kbscBox, probe.Canvas(), BoxInfo(r, kbxdsNormal), "default"); }},
        {"bar dock", 2,
         [&](TgzTheme& t) { return t.BarDockGetClientRect(kbdscBarDock, probe.Canvas(), BarDockInfo(r), "default"); }},
        {"bar", 2,
         [&](TgzTheme& t) { return t.BarGetClientRect(kbscOutlookBar, probe.Canvas(), BarInfo(r), "default"); }},
        {"list", 2, [&](TgzTheme& t) { return t.ListGetClientRect(klscListBox, ListInfo(r), "default"); }},
        {"tree", 2, [&](TgzTheme& t) { return t.TreeGetClientRect(ktscTreeList, TreeInfo(r), "default"); }},
        {"grid", 2, [&](TgzTheme& t) { return t.GridGetClientRect(kgscGrid, GridInfo(r), "default"); }},
    };
    const struct {
        double Scale;
        int Line, Two, Four, Six;  // 1, 2, 4 and 6 at the scale
    } scales[] = {{1.0, 1, 2, 4, 6}, {1.5, 2, 3, 6, 9}, {2.0, 2, 4, 8, 12}};
    for (const auto& s : scales) {
        SCOPED_TRACE(s.Scale);
        SetDisplayScale(s.Scale);
        auto theme = Flat();
        for (const auto& e : elements) {
            // The only insets listed are 2, 4 and 6, so any inset that is not 2 or 4 is taken as
            // 6.
            const int in = e.Inset == 2 ? s.Two : e.Inset == 4 ? s.Four : s.Six;
            EXPECT_EQ(e.Client(*theme), (TRect{in, in, 100 - in, 60 - in})) << e.Element;
        }
        // The panel's frame ends a line before its client begins.
        TTestCanvas panel(100, 60);
        theme->PanelDraw(kpscPanel, panel.Canvas(), PanelInfo(r), "default");
        const TColor frame = panel.At(0, 30);
        EXPECT_EQ(panel.At(s.Line - 1, 30), frame);
        EXPECT_NE(panel.At(s.Line, 30), frame);
        // The status bar's panels are parted by a line's width; a tool bar's separator is one.
        TTestCanvas status(60, 20);
        theme->StatusDrawPanel(ksscStatusBar, status.Canvas(), StatusPanelInfo(TRect{0, 0, 60, 20}, kspcNormal),
                               "default");
        const TColor face = status.At(30, 10);
        // Row 10 has Line pixels that are not face colour. The parting line is the one at 60 - 2 *
        // Line, for example x = 56..57 at scale 2, leaving Line face pixels at the right edge.
        EXPECT_EQ(status.Count(TRect{0, 10, 60, 11}, face), 60 - s.Line);
        EXPECT_NE(status.At(60 - s.Line - s.Line, 10), face);
        TTestCanvas tool(20, 30);
        theme->ToolDrawItem(ktscToolBar, tool.Canvas(), ToolItemInfo(TRect{0, 0, 20, 30}, kticSeparator, mtidsNormal),
                            "default");
        // The separator's grey run across row 15 is as wide as Line.
        EXPECT_EQ(tool.Count(TRect{0, 15, 20, 16}, clGray), s.Line);
    }
    // Sets the scale back to 1 for the tests that follow.
    SetDisplayScale(1.0);
}
