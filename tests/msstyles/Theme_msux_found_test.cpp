// SPDX-License-Identifier: MIT
// Visual-style files as they are found: images whose alpha is only 0 and 255 (bit-field headers
// with an alpha mask), images written without alpha, window kinds the files do not describe,
// repeated keys, and loads that fail part way.
#include <gtest/gtest.h>

#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "msstyles/Theme_msux.h"
#include "msstyles/Theme_msuxini.h"
#include "tests/support/temp_dir.h"
#include "tools/msstyles_gen/sample_style.h"

namespace {

constexpr TgzColor kLight = 0xFFC8C8C8, kDark = 0xFF505050;
TgzColor Checker(int X, int Y) { return ((X / 2 + Y / 2) % 2) ? kDark : kLight; }

struct TFoundFixture : ::testing::Test {
    std::unique_ptr<TGzThemeMsStyles> Theme = Create<TGzThemeMsStyles>();
    TTempDir Dir;
    TgzBitmap Target;

    void SetUp() override { ASSERT_TRUE(Theme->LoadFromFile(Dir.Write("Luna.msstyles", WriteSampleStyle()))); }
    void Checkerboard(int W, int H)
    {
        Target.SetSize(W, H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) Target.SetPixel(x, y, Checker(x, y));
    }
    // Every pixel of Target, as drawn.
    std::vector<TgzColor> Pixels() const { return {Target.Bits(), Target.Bits() + Target.Width() * Target.Height()}; }
};

TEST_F(TFoundFixture, BinaryAlphaImagesKeepWhatLiesBeneathTheirClearPixels)
{
    // The images as drawing finds them (they are decoded on first use).
    Theme->DecodeImages();
    // The status pane: 12 x 12 with margins of 2 and three clear pixels cut off each corner.
    const TgzBitmap& pane = *Theme->Images.GetBitmapByName("BLUE_STATUSPANE_BMP");
    EXPECT_TRUE(pane.AlphaBlend);
    const TgzColor inside = pane.GetPixel(6, 6), border = pane.GetPixel(6, 0);
    ASSERT_EQ(inside >> 24, 0xFFu);
    Checkerboard(40, 30);
    Theme->StatusDrawPanel(ksscStatusBar, *Target.GetCanvas(), StatusPanelInfo(TRect{4, 4, 36, 26}, kspcNormal),
                           "default");
    for (const TPoint p :
         {TPoint{4, 4}, TPoint{5, 4}, TPoint{4, 5}, TPoint{35, 4}, TPoint{4, 25}, TPoint{35, 25}, TPoint{34, 25}})
        EXPECT_EQ(Target.GetPixel(p.X, p.Y), Checker(p.X, p.Y)) << p.X << "," << p.Y;
    EXPECT_EQ(Target.GetPixel(6, 4), border);
    EXPECT_EQ(Target.GetPixel(20, 15), inside);
    EXPECT_EQ(Target.GetPixel(3, 4), Checker(3, 4));  // outside the pane

    // The close button's glyph: alone over the checkerboard, then over the button.
    const TgzBitmap& glyph = *Theme->Images.GetBitmapByName("BLUE_CLOSEGLYPH_BMP");
    EXPECT_TRUE(glyph.AlphaBlend);
    Checkerboard(kCloseGlyphSize, kCloseGlyphSize);
    glyph.Draw(*Target.GetCanvas(), 0, 0, TRect{0, kCloseGlyphSize, kCloseGlyphSize, 2 * kCloseGlyphSize});  // frame 2
    for (int y = 0; y < kCloseGlyphSize; ++y)
        for (int x = 0; x < kCloseGlyphSize; ++x)
            EXPECT_EQ(Target.GetPixel(x, y), IsCloseGlyphInk(x, y) ? CloseGlyphColour(2, false) : Checker(x, y))
                << x << "," << y;

    TgzWindowButtonInfo button;
    button.ButtonClass = kwbClose;
    button.State = kwbdsHot;  // frame 2
    button.Rect = TRect{0, 0, 20, 20};
    Target.SetSize(20, 20);
    Theme->WindowDrawButton(kwscStandard, *Target.GetCanvas(), button, "default");
    const TgzColor face = Target.GetPixel(10, 10);  // the glyph's clear middle shows the button
    const TmsuxThemeObject& close = *Theme->Object(TmsuxSlot::msoCloseButton);
    const TRect frame = msuxFrameRect(*close.Image->Bitmap(), close.ImageLayout, close.ImageCount, 2);
    EXPECT_EQ(face, close.Image->Bitmap()->GetPixel(frame.Left + 8, frame.Top + 8));
    EXPECT_EQ(Target.GetPixel(6, 6), CloseGlyphColour(2, false));  // ink at glyph (0, 0)
    EXPECT_EQ(Target.GetPixel(7, 6), face);                        // clear at glyph (1, 0)
}

TEST_F(TFoundFixture, AnImageWrittenWithoutAlphaDrawsOpaque)
{
    // The header image is 32-bit with every alpha byte 0.
    const TgzBitmap& header = *Theme->Images.GetBitmapByName("BLUE_HEADER_BMP");
    EXPECT_FALSE(header.AlphaBlend);
    EXPECT_EQ(header.GetPixel(6, 6) >> 24, 0u);
    Checkerboard(30, 20);
    Theme->HeaderDraw(khscHeader, *Target.GetCanvas(), HeaderInfo(TRect{0, 0, 30, 20}), "default");
    EXPECT_EQ(Target.GetPixel(0, 0), header.GetPixel(0, 0));
    EXPECT_EQ(Target.GetPixel(15, 10), header.GetPixel(6, 6));
    for (const TgzColor p : Pixels()) EXPECT_NE(p, kLight);
}

TEST_F(TFoundFixture, WindowsTheFilesDoNotDescribeAreAllClient)
{
    TgzWindowInfo window;
    window.Rect = TRect{10, 20, 210, 170};
    window.DrawState = TgzWindowDrawStates{kwdsActive};
    for (TgzWindowSubclass subclass : {kwscNoBorder, kwscBorder, kwscMessage, kwscTextured}) {
        SCOPED_TRACE(static_cast<int>(subclass));
        EXPECT_EQ(Theme->WindowGetClientRect(subclass, window.Rect, "default"), window.Rect);
        EXPECT_TRUE(Theme->WindowGetTitleRect(subclass, window, "default").IsEmpty());
        for (const TPoint p : {TPoint{100, 25}, TPoint{11, 21}, TPoint{10, 100}, TPoint{209, 169}, TPoint{100, 100}})
            EXPECT_EQ(Theme->WindowGetHitTest(subclass, window, p.X, p.Y, "default"), kwhtClient) << p.X << "," << p.Y;
        EXPECT_FALSE(Theme->WindowGetRegion(subclass, window.Rect, "default"));
        Target.SetSize(220, 180);
        Target.Clear(kLight);
        Theme->WindowDraw(subclass, *Target.GetCanvas(), window, "default");
        Theme->WindowDrawText(subclass, *Target.GetCanvas(), window, TRect{10, 20, 210, 45}, "default");
        for (const TgzColor p : Pixels()) ASSERT_EQ(p, kLight);
    }
    // The kinds the files describe keep their frame.
    EXPECT_EQ(Theme->WindowGetClientRect(kwscDialog, window.Rect, "default"), (TRect{14, 49, 206, 166}));
    EXPECT_EQ(Theme->WindowGetHitTest(kwscDialog, window, 100, 30, "default"), kwhtCaption);
}

TEST(MsuxThemeObject, ARepeatedKeyKeepsItsFirstValue)
{
    TmsuxIni ini;
    ini.SetStrings({"[edit]", "FillColor = 1 2 3", "bordersize = 2", "FILLCOLOR = 9 9 9", "BorderSize = many",
                    "BgType = BorderFill"});
    TgzBitmapList images;
    const TmsuxThemeObject object(ini, nullptr, &images, "edit");  // "many" is never read
    EXPECT_EQ(object.FillColor, 0x00030201);
    EXPECT_EQ(object.BorderSize, 2);
    EXPECT_EQ(object.GetValue("fillcolor"), "1 2 3");
    EXPECT_EQ(object.PropCount(), 3);
    EXPECT_EQ(object.BgType, msbtBorderFill);
}

TEST_F(TFoundFixture, AFailedStreamLoadKeepsTheThemeDrawingAsBefore)
{
    const auto draw = [&] {
        Target.SetSize(60, 40);
        Target.Clear(kLight);
        Theme->ButtonDraw(kbscButton, *Target.GetCanvas(), ButtonInfo(TRect{0, 0, 60, 40}, kbdsHot), "default");
        Theme->StatusDrawPanel(ksscStatusBar, *Target.GetCanvas(), StatusPanelInfo(TRect{30, 20, 60, 40}, kspcNormal),
                               "default");
        return Pixels();
    };
    Theme->ChangeThemeHue(40);
    const std::vector<TgzColor> before = draw();
    const TColor face = Theme->SysColors().GetColor(clBtnFace);

    // A stream that reads whole but whose INI holds a malformed number.
    TMemoryStream stream;
    ASSERT_TRUE(Theme->SaveToStream(stream));  // the good theme's stream, its INI then broken
    auto carrier = Create<TGzThemeMsStyles>();
    stream.SetPosition(0);
    ASSERT_TRUE(carrier->LoadFromStream(stream));
    carrier->Ini.SetStrings({"[Button.Pushbutton]", "imagecount = many"});
    TMemoryStream broken;
    ASSERT_TRUE(carrier->SaveToStream(broken));

    broken.SetPosition(0);
    EXPECT_FALSE(Theme->LoadFromStream(broken));
    EXPECT_EQ(Theme->Name, "Luna");
    EXPECT_EQ(Theme->SysColors().GetColor(clBtnFace), face);
    EXPECT_EQ(draw(), before);
    // And it goes on working: the shift back still starts from the images as loaded.
    Theme->ChangeThemeHue(0);
    auto fresh = Create<TGzThemeMsStyles>();
    ASSERT_TRUE(fresh->LoadFromFile(Dir.File("Luna.msstyles")));
    std::swap(Theme, fresh);
    const std::vector<TgzColor> unshifted = draw();
    std::swap(Theme, fresh);
    EXPECT_EQ(draw(), unshifted);
}

}  // namespace
