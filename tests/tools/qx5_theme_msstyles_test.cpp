// SPDX-License-Identifier: MIT
// qx5-theme with visual-style files: a module made in code is read, converted into a ".theme"
// stream, and that stream is read again as the same theme.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/temp_dir.h"
#include "tests/support/theme_program.h"
#include "tools/msstyles_gen/sample_style.h"

TEST(ThemeProgramMsStyles, ConvertsAVisualStyleFileIntoAThemeStream)
{
    TTempDir dir;
    dir.Write("Luna.msstyles", WriteSampleStyle());
    const TRunResult info = RunTheme(dir, "info " + dir.File("Luna.msstyles"));
    ASSERT_EQ(info.Status, 0) << info.Err;
    EXPECT_NE(info.Out.find("kind TGzThemeMsStyles\n"), std::string::npos) << info.Out;
    EXPECT_NE(info.Out.find("name Luna\n"), std::string::npos);
    EXPECT_NE(
        info.Out.find("\ncolor-schemes NormalColor,Metallic\nsize-schemes NormalSize,LargeFonts,ExtraLargeFonts\n"),
        std::string::npos)
        << info.Out;

    const TRunResult convert = RunTheme(dir, "convert " + dir.File("Luna.msstyles") + " " + dir.File("luna.theme"));
    ASSERT_EQ(convert.Status, 0) << convert.Err;
    const TRunResult again = RunTheme(dir, "info " + dir.File("luna.theme"));
    ASSERT_EQ(again.Status, 0) << again.Err;
    EXPECT_NE(again.Out.find("name Luna\n"), std::string::npos) << again.Out;
    // Everything but the file name and the module's scheme names is the same theme.
    std::string withoutSchemes = info.Out;
    withoutSchemes.erase(withoutSchemes.find("color-schemes"),
                         withoutSchemes.find("color.") - withoutSchemes.find("color-schemes"));
    EXPECT_EQ(again.Out.substr(again.Out.find("kind-name")), withoutSchemes.substr(withoutSchemes.find("kind-name")));

    const TRunResult refused = RunTheme(dir, "convert " + dir.File("Luna.msstyles") + " " + dir.File("luna.png"));
    EXPECT_EQ(refused.Status, 1);
    EXPECT_NE(refused.Err.find("cannot be written"), std::string::npos);
}

TEST(ThemeProgramMsStyles, SchemeOptionPicksTheColourAndSizeSchemes)
{
    TTempDir dir;
    const std::string file = dir.Write("Luna.msstyles", WriteSampleStyle());
    const auto line = [](const std::string& Out, const std::string& Key) {
        const size_t at = Out.find("\n" + Key + " ");
        return at == std::string::npos ? std::string() : Out.substr(at + 1, Out.find('\n', at + 1) - at - 1);
    };
    // By name and by number: the Metallic colours (button face 224 223 227), the largest size.
    for (const char* scheme : {"Metallic,ExtraLargeFonts", "1,2", "metallic,2"}) {
        SCOPED_TRACE(scheme);
        const TRunResult info = RunTheme(dir, "info " + file + " --scheme " + scheme);
        ASSERT_EQ(info.Status, 0) << info.Err;
        EXPECT_EQ(line(info.Out, "syscolor.clBtnFace"), "syscolor.clBtnFace 0x00E3DFE0");
        EXPECT_EQ(line(info.Out, "font.CaptionTextNormal").rfind("font.CaptionTextNormal Trebuchet MS,12,", 0), 0u)
            << info.Out;
    }
    EXPECT_EQ(line(RunTheme(dir, "info " + file).Out, "syscolor.clBtnFace"), "syscolor.clBtnFace 0x00D8E9EC");

    // The button drawn from the second scheme's bitmap: its face is the Metallic strip's colour.
    ASSERT_EQ(RunTheme(dir, "render " + file + " button -o " + dir.File("blue.png")).Status, 0);
    const TRunResult render =
        RunTheme(dir, "render " + file + " button --scheme Metallic -o " + dir.File("metallic.png"));
    ASSERT_EQ(render.Status, 0) << render.Err;
    const TPng blue = ReadPng(dir.File("blue.png")), metallic = ReadPng(dir.File("metallic.png"));
    ASSERT_GT(metallic.Width, 8);
    EXPECT_EQ(blue.At(4, metallic.Height / 2), 0x3060A0u);
    EXPECT_EQ(metallic.At(4, metallic.Height / 2), 0x3060A0u ^ 0x303030u);
    EXPECT_EQ(RunTheme(dir, "gallery " + file + " --scheme 1 -o " + dir.File("sheet.png")).Status, 0);
    const TRunResult convert =
        RunTheme(dir, "convert " + file + " " + dir.File("metallic.theme") + " --scheme Metallic");
    ASSERT_EQ(convert.Status, 0) << convert.Err;
    EXPECT_EQ(line(RunTheme(dir, "info " + dir.File("metallic.theme")).Out, "syscolor.clBtnFace"),
              "syscolor.clBtnFace 0x00E3DFE0");

    // A scheme the file does not have, or a theme without schemes: one line, status 2.
    for (const std::string& args : {"info " + file + " --scheme Gold", "render " + file + " button --scheme 2",
                                    "gallery " + file + " --scheme 0,3", "convert " + file + " x.theme --scheme ,1",
                                    std::string("info flat --scheme 0")}) {
        SCOPED_TRACE(args);
        const TRunResult refused = RunTheme(dir, args);
        EXPECT_EQ(refused.Status, 2);
        EXPECT_EQ(std::count(refused.Err.begin(), refused.Err.end(), '\n'), 1) << refused.Err;
        EXPECT_TRUE(refused.Out.empty());
    }
}
