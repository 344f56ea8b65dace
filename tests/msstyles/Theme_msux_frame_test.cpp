// SPDX-License-Identifier: MIT
// The visual-style window frame: its shape from the caption's cut corners, its hit test and its
// caption text, on the sample module (caption frames of 30 x 25 with rounded top corners).
#include <gtest/gtest.h>

#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "msstyles/Theme_msux.h"
#include "platform/display_scale.h"
#include "platform/region.h"
#include "tests/support/temp_dir.h"
#include "tools/msstyles_gen/sample_style.h"

namespace {

struct TFrameFixture : ::testing::Test {
    std::unique_ptr<TGzThemeMsStyles> Theme = Create<TGzThemeMsStyles>();
    TTempDir Dir;
    TgzWindowInfo Window;

    void SetUp() override
    {
        ASSERT_TRUE(Theme->LoadFromFile(Dir.Write("Luna.msstyles", WriteSampleStyle())));
        Window.Rect = TRect{0, 0, 200, 150};
        Window.Buttons = TgzWindowButtons{kwbClose, kwbMax, kwbMin};
        Window.DrawState = TgzWindowDrawStates{kwdsActive};
    }
};

TEST_F(TFrameFixture, RegionFollowsTheCaptionCorners)
{
    for (TgzWindowSubclass subclass : {kwscStandard, kwscDialog, kwscToolWindow}) {
        SCOPED_TRACE(static_cast<int>(subclass));
        const std::unique_ptr<TRegion> region = Theme->WindowGetRegion(subclass, Window.Rect, "default");
        ASSERT_TRUE(region);
        EXPECT_FALSE(PtInRegion(*region, 0, 0));  // the cut corners
        EXPECT_FALSE(PtInRegion(*region, 199, 0));
        EXPECT_FALSE(PtInRegion(*region, 1, 1));
        EXPECT_TRUE(PtInRegion(*region, 3, 0));
        EXPECT_TRUE(PtInRegion(*region, 2, 2));
        EXPECT_TRUE(PtInRegion(*region, 100, 100));  // client
        EXPECT_TRUE(PtInRegion(*region, 0, 149));    // the frame is whole
        EXPECT_TRUE(PtInRegion(*region, 199, 80));
        EXPECT_FALSE(PtInRegion(*region, 200, 80));
    }
    EXPECT_FALSE(Theme->WindowGetRegion(kwscBorder, Window.Rect, "default"));
    EXPECT_FALSE(Theme->WindowGetRegion(kwscStandard, TRect{0, 0, 0, 150}, "default"));
}

TEST_F(TFrameFixture, CaptionStripAnswersCaption)
{
    // Client (4, 29, 196, 146); title (6, 4, 194, 29) after the caption margins of 2; the
    // close box (174, 5, 195, 26).
    struct TCase {
        int X, Y;
        TgzWindowHitTest Expected;
    } const cases[] = {
        {100, 10, kwhtCaption},      // the title
        {195, 10, kwhtCaption},      // the strip right of the title and the buttons
        {5, 20, kwhtCaption},        // ... and left of the title
        {100, 2, kwhtTop},           // above the strip: the border
        {2, 10, kwhtTopLeft},        // corners stay corners
        {180, 10, kwhtCloseButton},  // buttons stay buttons
        {100, 100, kwhtClient},     {1, 100, kwhtLeft},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
        EXPECT_EQ(Theme->WindowGetHitTest(kwscStandard, Window, c.X, c.Y, "default"), c.Expected);
    }
    // Tool windows: the strip starts at the normal border width (4) as well.
    const TRect client = Theme->WindowGetClientRect(kwscToolWindow, Window.Rect, "default");
    EXPECT_EQ(Theme->WindowGetHitTest(kwscToolWindow, Window, client.Right - 1, 4, "default"), kwhtCaption);
    EXPECT_EQ(Theme->WindowGetHitTest(kwscToolWindow, Window, client.Right - 1, 3, "default"), kwhtTop);
}

// Pixels of the caption text (near white) and of its shadow (near the dark shadow colour) over a
// mid-blue ground.
struct TInk {
    int Text = 0, Shadow = 0, RightmostText = -1;
};

TInk DrawCaption(TGzThemeMsStyles& Theme, const TgzWindowInfo& Window, std::u16string_view Caption)
{
    TgzBitmap target;
    target.SetSize(Window.Rect.Right, 40);
    target.Clear(0xFF3060C0);
    TgzWindowInfo info = Window;
    info.Caption = Caption;
    const TRect title = Theme.WindowGetTitleRect(kwscStandard, info, "default");
    Theme.WindowDrawText(kwscStandard, *target.GetCanvas(), info, title, "default");
    TInk ink;
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x) {
            const TgzColor p = target.GetPixel(x, y);
            const int r = (p >> 16) & 0xFF, b = p & 0xFF;
            if (r > 0xE0) {
                ++ink.Text;
                ink.RightmostText = std::max(ink.RightmostText, x);
            }
            if (b < 0x50) ++ink.Shadow;
        }
    return ink;
}

TEST_F(TFrameFixture, CaptionTextWithShadowStopsBeforeTheButtons)
{
    const TInk active = DrawCaption(*Theme, Window, u"Sample");
    EXPECT_GT(active.Text, 20);
    EXPECT_GT(active.Shadow, 5);  // "Window.Caption(Active)" casts a single shadow
    Window.DrawState = {};
    const TInk inactive = DrawCaption(*Theme, Window, u"Sample");
    EXPECT_GT(inactive.Text, 20);
    EXPECT_EQ(inactive.Shadow, 0);  // the sample has no inactive shadow

    // Three button groups take a caption height each: 200 - 2 * 4 - 3 * 25 = 117.
    Window.DrawState = TgzWindowDrawStates{kwdsActive};
    const TInk long_ = DrawCaption(*Theme, Window, u"A caption far too long for this window's title bar");
    EXPECT_GT(long_.RightmostText, 60);
    EXPECT_LT(long_.RightmostText, 117);
    // The same window drawn further right (into a sheet or buffer) keeps its text.
    Window.Rect = OffsetRect(Window.Rect, 300, 0);
    const TInk moved = DrawCaption(*Theme, Window, u"A caption far too long for this window's title bar");
    EXPECT_EQ(moved.Text, long_.Text);
    EXPECT_EQ(moved.RightmostText, long_.RightmostText + 300);
}

}  // namespace

// At scale 2 the style's metrics and images are doubled: the client area is inset by the doubled
// border and caption, the caption's cut corners are two pixels for one (the shape is made from
// the scaled image's key), and the close button is hit where it is drawn.
TEST(VisualStyleFrameAtScale, MetricsImagesAndShapeDouble)
{
    SetDisplayScale(2.0);
    TTempDir dir;
    auto theme = Create<TGzThemeMsStyles>();
    ASSERT_TRUE(theme->LoadFromFile(dir.Write("Luna.msstyles", WriteSampleStyle())));
    TgzWindowInfo window;
    window.Rect = TRect{0, 0, 400, 300};
    window.Buttons = TgzWindowButtons{kwbClose, kwbMax, kwbMin};
    window.DrawState = TgzWindowDrawStates{kwdsActive};
    EXPECT_EQ(theme->WindowGetClientRect(kwscStandard, window.Rect, "default"), (TRect{8, 58, 392, 292}));
    const std::unique_ptr<TRegion> region = theme->WindowGetRegion(kwscStandard, window.Rect, "default");
    ASSERT_TRUE(region);
    for (const TPoint p : {TPoint{0, 0}, TPoint{2, 2}, TPoint{3, 3}, TPoint{399, 0}})
        EXPECT_FALSE(PtInRegion(*region, p.X, p.Y)) << p.X << "," << p.Y;
    for (const TPoint p : {TPoint{4, 4}, TPoint{6, 0}, TPoint{0, 299}, TPoint{200, 200}})
        EXPECT_TRUE(PtInRegion(*region, p.X, p.Y)) << p.X << "," << p.Y;
    const TRect close = theme->WindowGetButtonRect(kwscStandard, window, kwbClose, "default");
    EXPECT_EQ(close.Width(), 2 * 21);  // the caption height less the border, doubled
    EXPECT_EQ(theme->WindowGetHitTest(kwscStandard, window, (close.Left + close.Right) / 2,
                                      (close.Top + close.Bottom) / 2, "default"),
              kwhtCloseButton);
    SetDisplayScale(1.0);
}
