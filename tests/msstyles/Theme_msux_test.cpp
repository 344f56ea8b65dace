// SPDX-License-Identifier: MIT
#include "msstyles/Theme_msux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "framework/Graphics.h"
#include "platform/display_scale.h"
#include "tests/support/temp_dir.h"
#include "theme/Gz_theme_manager.h"
#include "tools/msstyles_gen/sample_style.h"

namespace {

struct TMsStylesFixture : ::testing::Test {
    std::unique_ptr<TGzThemeMsStyles> Theme = Create<TGzThemeMsStyles>();
    TTempDir Dir;

    std::string SampleFile(const std::string& Name = "Luna.msstyles", const TSampleStyleOptions& Options = {})
    {
        return Dir.Write(Name, WriteSampleStyle(Options));
    }
    // Every image's name, flags and pixels, in list order, as drawing them finds them.
    static std::vector<std::string> ImageDump(const TGzThemeMsStyles& T)
    {
        // Decoding first makes the dump hold pixels instead of the empty bitmaps of images not
        // drawn yet, so two themes compare equal only when their decoded images match.
        T.DecodeImages();
        std::vector<std::string> dump;
        for (int i = 0; i < T.Images.Count(); ++i) {
            const TgzBitmap& b = *T.Images.GetImage(i);
            // Each entry is the name, the size, the Transparent and AlphaBlend flags run together
            // as two digits, then every pixel in decimal, so any change to a flag or a pixel
            // changes the string.
            std::string s = b.Name + " " + std::to_string(b.Width()) + "x" + std::to_string(b.Height()) + " " +
                            std::to_string(b.Transparent) + std::to_string(b.AlphaBlend) + ":";
            for (int p = 0; p < b.Width() * b.Height(); ++p) s += std::to_string(b.Bits()[p]) + ",";
            dump.push_back(s);
        }
        return dump;
    }
};

TEST_F(TMsStylesFixture, SchemeSelectionPicksTheIniOfTheColourAndSize)
{
    // The same checks run once for a 32-bit module and once for a 64-bit one.
    for (bool pe64 : {false, true}) {
        SCOPED_TRACE(pe64 ? "PE32+" : "PE32");
        TSampleStyleOptions o;
        o.Pe64 = pe64;
        // The scheme indexes are set before the load and pick which INI and images it uses: colour
        // 1 with size 2 gives the INI whose first line names Metallic colours and size 2.
        Theme->SetColorSchemeIndex(1);
        Theme->SetFontSchemeIndex(2);
        ASSERT_TRUE(Theme->LoadFromFile(SampleFile("Luna.msstyles", o)));
        EXPECT_EQ(Theme->Name, "Luna");
        EXPECT_EQ(Theme->FileResNames.Count(), 6);
        EXPECT_EQ(Theme->Ini.Lines().front(), "; sample visual style, Metallic colours, size 2");
        EXPECT_EQ(Theme->CaptionBarHeight, 35);
        EXPECT_EQ(Theme->SysColors().GetColor(clBtnFace), 0x00E3DFE0);
        EXPECT_FALSE(Theme->IsThemeEmpty());
        ASSERT_TRUE(Theme->Images.GetBitmapByName("METALLIC_BUTTON_BMP"));
        // The push button's link must point at the very bitmap held in the theme's list, not at a
        // copy.
        EXPECT_EQ(Theme->Object(TmsuxSlot::msoPushbutton)->Image->Bitmap(),
                  Theme->Images.GetBitmapByName("METALLIC_BUTTON_BMP"));
    }
}

TEST_F(TMsStylesFixture, RefusedFilesChangeNothing)
{
    ASSERT_TRUE(Theme->LoadFromFile(SampleFile()));
    // Snapshots taken before the refused loads; every check at the end compares against them.
    const std::vector<std::string> lines = Theme->Ini.Lines();
    const std::vector<std::string> images = ImageDump(*Theme);

    Theme->SetFontSchemeIndex(3);  // only three size schemes
    EXPECT_FALSE(Theme->LoadFromFile(SampleFile("other.msstyles")));
    Theme->SetFontSchemeIndex(0);
    // A negative colour index is refused as well as one past the count.
    Theme->SetColorSchemeIndex(-1);
    EXPECT_FALSE(Theme->LoadFromFile(SampleFile("other.msstyles")));
    Theme->SetColorSchemeIndex(0);
    EXPECT_FALSE(Theme->LoadFromFile(Dir.File("missing.msstyles")));
    // A file of 300 repeated bytes is not a module, so the load refuses it.
    EXPECT_FALSE(Theme->LoadFromFile(Dir.Write("junk.msstyles", std::vector<uint8_t>(300, 'M'))));
    EXPECT_FALSE(
        Theme->LoadFromFile(Dir.Write("junk.theme", std::vector<uint8_t>{'O', 'V', 'M', 'S', 'S', 'T', 'L', 1})));

    // A malformed number in the INI refuses the file and keeps the theme that was loaded.
    std::vector<TModuleResource> resources = SampleStyleResources();
    // Only the INI text is swapped; its imagecount value is not a number, which fails while the
    // sections are being read.
    for (TModuleResource& r : resources)
        if (r.Name.Name == u"NORMALBLUE_INI") r.Data = Utf16Bytes(u"[Button.Pushbutton]\r\nimagecount = many\r\n");
    EXPECT_FALSE(Theme->LoadFromFile(Dir.Write("bad.msstyles", WriteModule(resources, false))));

    // The INI lines, the images and the name all still match the first load after every refusal.
    EXPECT_EQ(Theme->Ini.Lines(), lines);
    EXPECT_EQ(ImageDump(*Theme), images);
    EXPECT_EQ(Theme->Name, "Luna");
}

TEST_F(TMsStylesFixture, ThemeStreamRoundTripAndEveryTruncation)
{
    ASSERT_TRUE(Theme->LoadFromFile(SampleFile()));
    TMemoryStream saved;
    ASSERT_TRUE(Theme->SaveToStream(saved));
    saved.SetPosition(0);
    // The saved stream is recognised as a theme stream before any load is attempted.
    EXPECT_TRUE(TGzThemeMsStyles::CheckStream(saved));

    auto copy = Create<TGzThemeMsStyles>();
    // Rewound so the load starts at the first byte, whatever CheckStream read.
    saved.SetPosition(0);
    ASSERT_TRUE(copy->LoadFromStream(saved));
    EXPECT_EQ(copy->Ini.Lines(), Theme->Ini.Lines());
    EXPECT_EQ(ImageDump(*copy), ImageDump(*Theme));
    EXPECT_EQ(copy->Name, "Luna");
    EXPECT_EQ(copy->CaptionBarHeight, Theme->CaptionBarHeight);

    // Every cut of the stream is refused and leaves the loaded theme as it was.
    const std::vector<std::string> before = ImageDump(*copy);
    const std::vector<uint8_t> bytes(saved.Memory(), saved.Memory() + saved.Size());
    // Every prefix length from 0 to one byte short of the whole stream is tried; n of 0 writes
    // nothing and gives an empty stream.
    for (size_t n = 0; n < bytes.size(); ++n) {
        TMemoryStream cut;
        if (n) cut.WriteBuffer(bytes.data(), static_cast<int64_t>(n));
        cut.SetPosition(0);
        // The failing length is printed, and ASSERT_FALSE stops at the first cut that loads.
        ASSERT_FALSE(copy->LoadFromStream(cut)) << n;
    }
    // After all the refused cuts, the copy's images and INI lines are still those of the full
    // load.
    EXPECT_EQ(ImageDump(*copy), before);
    EXPECT_EQ(copy->Ini.Lines(), Theme->Ini.Lines());

    TMemoryStream wrongSign;
    wrongSign.WriteBuffer("OVMSSTX", 7);
    wrongSign.SetPosition(0);
    // A stream that begins with a different sign is refused.
    EXPECT_FALSE(copy->LoadFromStream(wrongSign));
}

TEST_F(TMsStylesFixture, ThemeFilesAndAssign)
{
    ASSERT_TRUE(Theme->LoadFromFile(SampleFile()));
    // Saving is refused under the .msstyles extension but accepted under the upper-case .THEME
    // one.
    EXPECT_FALSE(Theme->SaveToFile(Dir.File("out.msstyles")));
    ASSERT_TRUE(Theme->SaveToFile(Dir.File("out.THEME")));
    auto loaded = Create<TGzThemeMsStyles>();
    ASSERT_TRUE(loaded->LoadFromFile(Dir.File("out.THEME")));
    EXPECT_EQ(ImageDump(*loaded), ImageDump(*Theme));
    // A path in a directory that does not exist makes the save return false.
    EXPECT_FALSE(Theme->SaveToFile(Dir.File("no-such-dir/out.theme")));

    auto assigned = Create<TGzThemeMsStyles>();
    // Assign gives an empty theme the INI lines and images of the loaded one.
    assigned->Assign(Theme.get());
    EXPECT_EQ(assigned->Ini.Lines(), Theme->Ini.Lines());
    EXPECT_EQ(ImageDump(*assigned), ImageDump(*Theme));
    EXPECT_FALSE(assigned->IsThemeEmpty());
}

TEST_F(TMsStylesFixture, HueThereAndBackRestoresImagesAndColours)
{
    ASSERT_TRUE(Theme->LoadFromFile(SampleFile()));
    // The colours come from the system colour table, the menu colours, the edit section's fill and
    // border, and the theme's own colour list, so a hue change is checked on each kind of store.
    const auto colours = [&] {
        return std::vector<TColor>{Theme->SysColors().GetColor(clBtnFace),
                                   Theme->SysColors().GetColor(clHighlight),
                                   Theme->MenuColor,
                                   Theme->MenuHilightColor,
                                   Theme->Object(TmsuxSlot::msoEdit)->FillColor,
                                   Theme->Object(TmsuxSlot::msoEdit)->BorderColor,
                                   Theme->Colors().GetColor(ktcList)};
    };
    const std::vector<std::string> images = ImageDump(*Theme);
    const std::vector<TColor> before = colours();
    // Hue values act as a shift from the loaded theme, not a running sum: after 30 and then 60, a
    // call with 0 gives back the loaded images and colours exactly.
    Theme->ChangeThemeHue(30);
    EXPECT_NE(ImageDump(*Theme), images);
    EXPECT_NE(colours(), before);
    Theme->ChangeThemeHue(60);
    Theme->ChangeThemeHue(0);
    EXPECT_EQ(ImageDump(*Theme), images);
    EXPECT_EQ(colours(), before);
    // Reloading leaves every link on a bitmap of the current list.
    ASSERT_TRUE(Theme->LoadFromFile(SampleFile("again.msstyles")));
    // Every section slot is checked; a slot whose link holds a bitmap must find that bitmap in the
    // list built by the reload.
    for (std::size_t s = 0; s < msuxSlotCount; ++s)
        if (TgzBitmap* b = Theme->Object(static_cast<TmsuxSlot>(s))->Image->Bitmap()) {
            EXPECT_GE(Theme->Images.IndexOf(b), 0) << msuxSectionNames[s];
        }
}

// The colour a sample strip gives frame F of a W x H frame at its centre.
TgzColor FrameCentre(const TGzThemeMsStyles& T, const char* Image, int Frames, int F)
{
    const TgzBitmap& b = *T.Images.GetBitmapByName(Image);
    // Frames are stacked vertically and are 1-based: a 100-pixel-high strip of 5 frames gives h =
    // 20, and frame 2's centre row is 20 + 10 = 30.
    const int h = b.Height() / Frames;
    return b.GetPixel(b.Width() / 2, (F - 1) * h + h / 2);
}

TEST_F(TMsStylesFixture, StatesDrawTheirFrames)
{
    ASSERT_TRUE(Theme->LoadFromFile(SampleFile()));
    TgzBitmap target;
    target.SetSize(60, 40);
    // The default-hot state draws frame 2 of the button's five, and checked-disabled draws frame
    // 4.
    Theme->ButtonDraw(kbscButton, *target.GetCanvas(), ButtonInfo(TRect{0, 0, 60, 40}, kbdsDefaultHot), "default");
    EXPECT_EQ(target.GetPixel(30, 20), FrameCentre(*Theme, "BLUE_BUTTON_BMP", 5, 2));
    Theme->ButtonDraw(kbscButton, *target.GetCanvas(), ButtonInfo(TRect{0, 0, 60, 40}, kbdsCheckedDisabled), "default");
    EXPECT_EQ(target.GetPixel(30, 20), FrameCentre(*Theme, "BLUE_BUTTON_BMP", 5, 4));
    target.Clear(0xFF000000);
    // A mixed, focused check box draws frame 9 of the twelve, and checked-hot draws frame 6.
    Theme->CheckDraw(kcscCheckBox, *target.GetCanvas(), CheckInfo(TRect{0, 0, 13, 13}, kcdsMixedFocused), "default");
    EXPECT_EQ(target.GetPixel(6, 6), FrameCentre(*Theme, "BLUE_CHECK_BMP", 12, 9));
    Theme->CheckDraw(kcscCheckBox, *target.GetCanvas(), CheckInfo(TRect{0, 0, 13, 13}, kcdsCheckedHot), "default");
    EXPECT_EQ(target.GetPixel(6, 6), FrameCentre(*Theme, "BLUE_CHECK_BMP", 12, 6));

    TgzWindowInfo window;
    window.Rect = TRect{0, 0, 200, 150};
    window.Buttons = TgzWindowButtons{kwbClose, kwbMax, kwbMin};
    // In a 200 x 150 window the buttons sit from the right edge in list order, so close is
    // rightmost and min, third in the list, is leftmost.
    EXPECT_EQ(Theme->WindowGetButtonRect(kwscStandard, window, kwbClose, "default"), (TRect{174, 5, 195, 26}));
    EXPECT_EQ(Theme->WindowGetButtonRect(kwscStandard, window, kwbMin, "default"), (TRect{128, 5, 149, 26}));
    // A button that is not in the window's list gets an empty rectangle.
    EXPECT_EQ(Theme->WindowGetButtonRect(kwscStandard, window, kwbHelp, "default"), TRect{});
    EXPECT_EQ(Theme->WindowGetClientRect(kwscStandard, window.Rect, "default"), (TRect{4, 29, 196, 146}));
}

// At scale 2 the style draws copies of its images redrawn at the scale: whatever changes an
// image (a hue change of the theme, or a program changing the image in place), the next drawing
// shows the image as it is now, not the copy made before.
TEST_F(TMsStylesFixture, AtTheScaleDrawingFollowsAChangedImage)
{
    // The scale is set before the load and put back to 1 at the end, so only this test draws at
    // scale 2.
    SetDisplayScale(2.0);
    ASSERT_TRUE(Theme->LoadFromFile(SampleFile()));
    TgzBitmap target;
    target.SetSize(120, 80);
    const auto drawn = [&] {
        target.Clear(0xFF000000);
        Theme->ButtonDraw(kbscButton, *target.GetCanvas(), ButtonInfo(TRect{0, 0, 120, 80}, kbdsDefaultHot), "default");
        return target.GetPixel(60, 40);
    };
    const auto image = [&] { return Theme->Images.GetBitmapByName("BLUE_BUTTON_BMP"); };
    const struct {
        const char* Change;
        std::function<void()> Make;
    } changes[] = {
        {"theme hue", [&] { Theme->ChangeThemeHue(120); }},
        {"image hue", [&] { image()->ChangeBitmapHue(60); }},
        {"image fill", [&] { image()->FillRect(image()->BoundsRect(), 0xFF3366CC); }},
        {"pixels written, then told",
         [&] {
             TgzBitmap& b = *image();
             // The pixels are written through the scan lines and then Changed() is called, so this
             // case covers a bitmap told of a change instead of changing through one of its own
             // methods.
             for (int y = 0; y < b.Height(); ++y) std::fill_n(b.GetScanLine(y), b.Width(), 0xFF20A040);
             b.Changed();
         }},
    };
    // The first draw at scale 2 must already show frame 2's centre of the unchanged image.
    TgzColor before = drawn();
    EXPECT_EQ(before, FrameCentre(*Theme, "BLUE_BUTTON_BMP", 5, 2));
    for (const auto& c : changes) {
        SCOPED_TRACE(c.Change);
        c.Make();
        const TgzColor after = drawn();
        EXPECT_EQ(after, FrameCentre(*Theme, "BLUE_BUTTON_BMP", 5, 2));
        EXPECT_NE(after, before);
        // Each change is compared with the drawing before it, so a draw that still shows the
        // previous copy fails.
        before = after;
    }
    SetDisplayScale(1.0);
}

TEST_F(TMsStylesFixture, RegisteredKindLoadsByFileName)
{
    // Registered here as the program registers it after the base kind (the program's
    // registration lives in controls/, above this layer).
    ThemeManager().RegisterTheme(TgzThemeKindOf<TgzTheme>());
    // The base kind is registered first, then the msstyles kind.
    ThemeManager().RegisterTheme(TgzThemeKindOf<TGzThemeMsStyles>());
    TgzThemeClass kind = GetThemeByFileName("x.msstyles");
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->GetThemeName(), "Microsoft msstyles");
    // The .theme extension maps to the same kind as .msstyles.
    EXPECT_EQ(GetThemeByFileName("x.theme"), kind);
    // LoadThemeFromFile chooses the kind from the file name and loads with it.
    std::unique_ptr<TgzTheme> loaded = LoadThemeFromFile(SampleFile());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Name, "Luna");
    FinalizeThemeManager();
}

}  // namespace
