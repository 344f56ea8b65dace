// SPDX-License-Identifier: MIT
// The base frame's geometry: caption buttons and hit tests.
#include <gtest/gtest.h>

#include "framework/Classes.h"
#include "theme/Gz_theme.h"

namespace {

// Each test builds its own base theme, so no state carries from one test to the next.
std::unique_ptr<TgzTheme> BaseTheme() { return Create<TgzTheme>(); }

// A 200 × 120 active window with the given buttons. Only Buttons varies between tests.
TgzWindowInfo Window(TgzWindowButtons Buttons)
{
    return WindowInfo(TRect{0, 0, 200, 120}, {kwdsActive}, NullRect, Buttons, u"T", false);
}

}  // namespace

TEST(GzThemeWindow, CloseAndMinStandRightToLeftWithoutGaps)
{
    auto theme = BaseTheme();
    const TgzWindowInfo info = Window({kwbClose, kwbMin});
    const TRect c = theme->WindowGetClientRect(kwscStandard, info.Rect, "default");
    // The client area is inset 4 pixels at the left, right and bottom, and 22 pixels at the top.
    ASSERT_EQ(c, (TRect{4, 22, 196, 116}));
    // The first button slot is 22 wide and ends one pixel inside the client's right edge. With
    // c.Right = 196 it is (173, 4, 195, 21).
    const TRect close{c.Right - 23, 4, c.Right - 1, c.Top - 1};
    EXPECT_EQ(theme->WindowGetButtonRect(kwscStandard, info, kwbClose, "default"), close);
    // Min takes the next slot, 22 pixels to the left, with no gap where Max would be.
    EXPECT_EQ(theme->WindowGetButtonRect(kwscStandard, info, kwbMin, "default"), OffsetRect(close, -22, 0));
    EXPECT_EQ(theme->WindowGetButtonRect(kwscStandard, info, kwbMax, "default"), NullRect);
    // Three pixels inside the close slot's left edge hits Close. Three pixels outside it, at x =
    // 170, hits Min in the slot (151..173).
    EXPECT_EQ(theme->WindowGetHitTest(kwscStandard, info, close.Left + 3, close.Top + 3, "default"), kwhtCloseButton);
    EXPECT_EQ(theme->WindowGetHitTest(kwscStandard, info, close.Left - 3, close.Top + 3, "default"), kwhtMinButton);
}

TEST(GzThemeWindow, EveryButtonHasItsSlotAndTheSystemMenuStandsLeft)
{
    auto theme = BaseTheme();
    const TgzWindowInfo info =
        Window({kwbSysMenu, kwbClose, kwbHelp, kwbMaxRestore, kwbMin, kwbRoll, kwbTray, kwbTopmost, kwbCustom});
    const TRect c = theme->WindowGetClientRect(kwscStandard, info.Rect, "default");
    const TRect slot{c.Right - 23, 4, c.Right - 1, c.Top - 1};
    // Buttons fill slots from the right in this order, each one 22 pixels left of the last,
    // whichever order they were requested in.
    const std::pair<TgzWindowButtonClass, int> order[] = {{kwbClose, 0}, {kwbMaxRestore, 1}, {kwbMin, 2},
                                                          {kwbRoll, 3},  {kwbTray, 4},       {kwbHelp, 5}};
    for (auto [button, position] : order)
        EXPECT_EQ(theme->WindowGetButtonRect(kwscStandard, info, button, "default"),
                  OffsetRect(slot, -22 * position, 0))
            << int(button);
    // The system menu takes a 22 pixel slot at the client's left edge.
    EXPECT_EQ(theme->WindowGetButtonRect(kwscStandard, info, kwbSysMenu, "default"),
              (TRect{c.Left, 4, c.Left + 22, c.Top - 1}));
    // Topmost and Custom get no rectangle even when requested.
    EXPECT_EQ(theme->WindowGetButtonRect(kwscStandard, info, kwbTopmost, "default"), NullRect);
    EXPECT_EQ(theme->WindowGetButtonRect(kwscStandard, info, kwbCustom, "default"), NullRect);
    EXPECT_EQ(theme->WindowGetHitTest(kwscStandard, info, c.Left + 1, 6, "default"), kwhtSysMenu);

    const TgzWindowInfo none = Window({});
    // With no buttons requested, every class from kwbSysMenu to kwbCustom has no rectangle.
    for (int b = kwbSysMenu; b <= kwbCustom; ++b)
        EXPECT_EQ(theme->WindowGetButtonRect(kwscStandard, none, static_cast<TgzWindowButtonClass>(b), "default"),
                  NullRect);
}

TEST(GzThemeWindow, HitTestsUseHalfOpenStrips)
{
    auto theme = BaseTheme();
    const TgzWindowInfo info = Window({});
    struct TCase {
        int X, Y;
        TgzWindowHitTest Expected;
    };
    // Client (4, 22, 196, 116) inside (0, 0, 200, 120); the title is (4, 3, 196, 22).
    const TCase cases[] = {
        {0, 0, kwhtTopLeft},    {3, 50, kwhtLeft},           {4, 50, kwhtClient},    {195, 50, kwhtClient},
        {196, 50, kwhtRight},   {199, 119, kwhtBottomRight}, {100, 115, kwhtClient}, {100, 116, kwhtBottom},
        {100, 2, kwhtTop},      {100, 3, kwhtCaption},       {100, 21, kwhtCaption}, {100, 22, kwhtClient},
        {199, 0, kwhtTopRight}, {0, 119, kwhtBottomLeft},    {3, 10, kwhtTopLeft},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(theme->WindowGetHitTest(kwscStandard, info, c.X, c.Y, "default"), c.Expected) << c.X << "," << c.Y;
}

TEST(GzThemeWindow, BorderlessKindsAreClientEverywhere)
{
    auto theme = BaseTheme();
    const TgzWindowInfo info = Window({kwbClose});
    // In these subclasses every point is client, including the corners and the spot where Close
    // stands in a standard frame.
    for (TgzWindowSubclass s : {kwscMessage, kwscNoBorder, kwscTextured})
        for (TPoint p : {TPoint{0, 0}, TPoint{190, 8}, TPoint{100, 100}, TPoint{199, 119}})
            EXPECT_EQ(theme->WindowGetHitTest(s, info, p.X, p.Y, "default"), kwhtClient) << int(s);
}

TEST(GzThemeWindow, ButtonClassesMapToHitTests)
{
    // The restore forms share their base button's hit test. Topmost, TopmostRestore and Custom map
    // to client.
    const std::pair<TgzWindowButtonClass, TgzWindowHitTest> map[] = {
        {kwbSysMenu, kwhtSysMenu},      {kwbClose, kwhtCloseButton},    {kwbHelp, kwhtHelpButton},
        {kwbMin, kwhtMinButton},        {kwbMinRestore, kwhtMinButton}, {kwbMax, kwhtMaxButton},
        {kwbMaxRestore, kwhtMaxButton}, {kwbRoll, kwhtRollButton},      {kwbRollRestore, kwhtRollButton},
        {kwbTray, kwhtTrayButton},      {kwbTopmost, kwhtClient},       {kwbTopmostRestore, kwhtClient},
        {kwbCustom, kwhtClient}};
    for (auto [b, h] : map) EXPECT_EQ(WindowButtonToHitTest(b), h) << int(b);
}
