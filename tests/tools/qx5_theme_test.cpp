// SPDX-License-Identifier: MIT
// qx5-theme as a user runs it: the effect frame and the effects sheet are written as PNGs of the
// promised sizes and content, and bad arguments end with status 2 and one line on standard error.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/support/theme_program.h"
#include "tools/theme/theme_elements.h"

TEST(ThemeProgram, EffectWritesOneFrameBetweenTheTwoPictures)
{
    ASSERT_TRUE(std::filesystem::exists(ThemeProgram())) << ThemeProgram();
    TTempDir dir;
    const std::string start = dir.File("start.png"), half = dir.File("half.png"), end = dir.File("end.png");
    ASSERT_EQ(RunTheme(dir, "effect Fade --percent 0 --size 64x40 -o " + start).Status, 0);
    ASSERT_EQ(RunTheme(dir, "effect '[ fade ] - fade' --percent 50 --size 64x40 -o " + half).Status, 0);
    const TRunResult last = RunTheme(dir, "effect Fade --percent 100 -o " + end + " --size 64x40");
    ASSERT_EQ(last.Status, 0) << last.Err;
    EXPECT_EQ(last.Out, "");
    EXPECT_EQ(last.Err, "");
    const TPng a = ReadPng(start), b = ReadPng(half), c = ReadPng(end);
    ASSERT_EQ(a.Width, 64);
    ASSERT_EQ(a.Height, 40);
    ASSERT_EQ(b.Pixels.size(), a.Pixels.size());
    ASSERT_EQ(c.Pixels.size(), a.Pixels.size());
    EXPECT_NE(a.Pixels, c.Pixels);
    // Half way every channel lies between the two pictures'.
    for (size_t i = 0; i < a.Pixels.size(); ++i)
        for (int shift : {0, 8, 16}) {
            const int x = (a.Pixels[i] >> shift) & 0xFF, y = (b.Pixels[i] >> shift) & 0xFF,
                      z = (c.Pixels[i] >> shift) & 0xFF;
            ASSERT_TRUE((x <= y && y <= z) || (z <= y && y <= x)) << i;
        }
    // The default size.
    ASSERT_EQ(RunTheme(dir, "effect Push --percent 30 -o " + half).Status, 0);
    EXPECT_EQ(ReadPng(half).Width, 320);
    EXPECT_EQ(ReadPng(half).Height, 240);
}

TEST(ThemeProgram, EffectsWritesASheetOfEveryEffect)
{
    TTempDir dir;
    const std::string sheet = dir.File("sheet.png");
    const TRunResult run = RunTheme(dir, "effects -o " + sheet);
    ASSERT_EQ(run.Status, 0) << run.Err;
    const TPng png = ReadPng(sheet);
    EXPECT_GT(png.Width, 800);
    EXPECT_GT(png.Height, 29 * 72);
}

TEST(ThemeProgram, BadArgumentsEndWithStatusTwoAndOneLine)
{
    TTempDir dir;
    const std::string out = dir.File("x.png");
    const struct {
        const char* Arguments;
        const char* Says;
    } cases[] = {
        {"", "no command"},
        {"paint", "unknown command 'paint'"},
        {"effect Fade --percent 50", "-o is required"},
        {"effect Fade -o X", "--percent is required"},
        {"effect Fade --percent 101 -o X", "--percent takes a whole number from 0 to 100, not '101'"},
        {"effect Fade --percent half -o X", "not 'half'"},
        {"effect Fade --percent 5 --size 0x10 -o X", "--size takes WxH"},
        {"effect Fade --percent 5 --size 64 -o X", "--size takes WxH"},
        {"effect Fade --percent 5 --size 99999x2 -o X", "--size takes WxH"},
        {"effect Nothing --percent 5 -o X", "unknown effect 'Nothing'"},
        {"effect --percent 5 -o X", "missing arguments"},
        {"effect Fade Fade --percent 5 -o X", "unexpected argument 'Fade'"},
        {"effect Fade --percent 5 --percent 6 -o X", "--percent given twice"},
        {"effect Fade --percent 5 --colour red -o X", "unknown option '--colour'"},
        {"effect Fade --percent 5 -o", "-o needs a value"},
        {"effects", "-o is required"},
        {"render aqua window --scale big -o X", "--scale takes a factor from 1 to 4, not 'big'"},
        {"gallery base --scale 0 -o X", "--scale takes a factor from 1 to 4, not '0'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments);
        const TRunResult run = RunTheme(dir, c.Arguments);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Err.rfind("qx5-theme: ", 0), 0u) << run.Err;
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("X")));
}

TEST(ThemeProgram, HelpAndUnwritableOutput)
{
    TTempDir dir;
    const TRunResult help = RunTheme(dir, "--help");
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("effect NAME --percent P [--size WxH] -o FILE.png"), std::string::npos) << help.Out;
    EXPECT_NE(help.Out.find("effects -o FILE.png"), std::string::npos);
    const TRunResult one = RunTheme(dir, "effect --help");
    EXPECT_EQ(one.Status, 0);
    EXPECT_NE(one.Out.find("effect NAME"), std::string::npos);

    const TRunResult failed = RunTheme(dir, "effect Fade --percent 5 -o " + dir.File("no/such/dir/x.png"));
    EXPECT_EQ(failed.Status, 1);
    EXPECT_EQ(failed.Err.rfind("qx5-theme: ", 0), 0u) << failed.Err;
}

// The help names what render and gallery take: every element the renderer draws and every
// built-in theme, the stored Aqua one among them.
TEST(ThemeProgram, HelpNamesEveryElementAndBuiltInTheme)
{
    TTempDir dir;
    const TRunResult all = RunTheme(dir, "--help");
    const TRunResult render = RunTheme(dir, "render --help");
    const TRunResult gallery = RunTheme(dir, "gallery --help");
    ASSERT_EQ(render.Status, 0);
    ASSERT_EQ(gallery.Status, 0);
    for (const TThemeElement& e : ThemeElements()) {
        // Listed as a word of the list, not as a part of a longer name ("list" in "toolbar").
        const std::string word = std::string(e.Name);
        const auto listed = [&](const std::string& Text) {
            for (const char* before : {"(", " "})
                for (const char* after : {",", ")"})
                    if (Text.find(before + word + after) != std::string::npos) return true;
            return false;
        };
        EXPECT_TRUE(listed(render.Out)) << e.Name << " missing from: " << render.Out;
        EXPECT_TRUE(listed(all.Out)) << e.Name;
    }
    for (const std::string builtIn : {"base", "flat", "officexp", "aqua"}) {
        EXPECT_NE(render.Out.find(builtIn), std::string::npos) << builtIn << " missing from: " << render.Out;
        EXPECT_NE(gallery.Out.find(builtIn), std::string::npos) << builtIn << " missing from: " << gallery.Out;
    }
}

// --scale draws at the factor: the element's size (a 96-dpi length, given or its own) grows
// with it, a factor off the steps is rounded with one line, and without it the picture is the
// same whatever the desktop's scale.
TEST(ThemeProgram, RenderAndGalleryDrawAtTheScaleGiven)
{
    TTempDir dir;
    const std::string out = dir.File("w.png");
    const struct {
        const char* Arguments;
        int Width, Height;
        const char* Says;
    } cases[] = {
        {"render aqua window --size 150x60", 150, 60, ""},
        {"render aqua window --size 150x60 --scale 2", 300, 120, ""},
        {"render aqua window --size 150x60 --scale 1.5", 225, 90, ""},
        {"render aqua window --size 150x60 --scale 1.3", 188, 75, "qx5-theme: --scale 1.3 is taken as 1.25 "},
        {"render aqua window --size 150x60 --scale 9", 600, 240, "is taken as 4"},
        {"render base checkbox --size 20x20 --scale 1.75", 35, 35, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments);
        const TRunResult run = RunTheme(dir, std::string(c.Arguments) + " -o " + out);
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Err.empty(), *c.Says == '\0') << run.Err;
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
        EXPECT_LE(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
        const TPng png = ReadPng(out);
        EXPECT_EQ(png.Width, c.Width);
        EXPECT_EQ(png.Height, c.Height);
    }
    const std::string one = dir.File("one.png"), two = dir.File("two.png"), desktop = dir.File("desktop.png");
    ASSERT_EQ(RunTheme(dir, "gallery flat -o " + one).Status, 0);
    ASSERT_EQ(RunTheme(dir, "gallery flat --scale 2 -o " + two).Status, 0);
    const TPng a = ReadPng(one), b = ReadPng(two);
    EXPECT_NEAR(b.Width, 2 * a.Width, 2);
    EXPECT_NEAR(b.Height, 2 * a.Height, 2);
    // The viewer follows the desktop unless told; the sheets never do.
    const std::string viewOne = dir.File("view1.png"), viewDesktop = dir.File("view2.png");
    ASSERT_EQ(RunTheme(dir, "view aqua --scale 1 --screenshot " + viewOne).Status, 0);
    setenv("QX5_SCALE", "2", 1);
    const int sheetStatus = RunTheme(dir, "gallery flat -o " + desktop).Status;
    const int viewStatus = RunTheme(dir, "view aqua --screenshot " + viewDesktop).Status;
    unsetenv("QX5_SCALE");
    ASSERT_EQ(sheetStatus, 0);
    ASSERT_EQ(viewStatus, 0);
    EXPECT_EQ(ReadPng(desktop).Pixels, a.Pixels);
    EXPECT_NEAR(ReadPng(viewDesktop).Width, 2 * ReadPng(viewOne).Width, 3);
}

// A sample's own layout (a list's rows, a grid's cells, a side bar's captions and items) grows
// with the scale as the theme's pieces do: at scale 2 the tallest runs of one colour down a
// column through the items are twice as tall. With the rows left at 96-dpi lengths they stayed
// as tall as at scale 1 under text twice the size, and the empty rest of the box took the run.
TEST(ThemeProgram, SampleRowsGrowWithTheScale)
{
    TTempDir dir;
    const std::string out = dir.File("e.png");
    // The three tallest runs down the column at four fifths of the width.
    const auto tallestRuns = [&](const std::string& Arguments) {
        EXPECT_EQ(RunTheme(dir, Arguments + " -o " + out).Status, 0) << Arguments;
        const TPng png = ReadPng(out);
        std::vector<int> runs;
        const int x = png.Width * 4 / 5;
        for (int y = 0, start = 0; y <= png.Height; ++y)
            if (y == png.Height || png.At(x, y) != png.At(x, start)) {
                runs.push_back(y - start);
                start = y;
            }
        std::sort(runs.rbegin(), runs.rend());
        runs.resize(3);
        return runs;
    };
    for (const char* theme : {"base", "flat", "aqua"})
        for (const char* element : {"list --size 120x120", "grid --size 160x100", "bar --size 120x150"}) {
            const std::string arguments = std::string("render ") + theme + " " + element;
            SCOPED_TRACE(arguments);
            const std::vector<int> one = tallestRuns(arguments), two = tallestRuns(arguments + " --scale 2");
            for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(two[i], 2 * one[i], 2) << "run " << i;
        }
}
