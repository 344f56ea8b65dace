// SPDX-License-Identifier: MIT
// qx5-theme's render, gallery and info commands as a user runs them: pictures of the promised
// size drawn by the named theme, one line and status 2 for a bad theme, element or state.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"
#include "tests/support/theme_program.h"

namespace {

// Pixels are compared as 0xRRGGBB, so this is white; a picture of nothing but it counts as nothing
// drawn.
constexpr uint32_t kWhite = 0xFFFFFF;

bool Holds(const TPng& Png, uint32_t Colour)
{
    // True when at least one pixel equals Colour exactly, found by a linear scan.
    return std::find(Png.Pixels.begin(), Png.Pixels.end(), Colour) != Png.Pixels.end();
}

}  // namespace

TEST(ThemeRender, EveryElementOfEveryBuiltInThemeHasItsDefaultSize)
{
    TTempDir dir;
    const struct {
        const char* Element;
        int Width, Height;
    } elements[] = {{"window", 320, 200},   {"button", 100, 30},     {"checkbox", 120, 20}, {"radio", 120, 20},
                    {"scrollbar", 17, 150}, {"progress", 200, 18},   {"edit", 150, 24},     {"groupbox", 160, 80},
                    {"panel", 160, 60},     {"tab", 220, 90},        {"header", 210, 22},   {"menu", 160, 96},
                    {"hint", 140, 40},      {"statusbar", 300, 22},  {"trackbar", 200, 30}, {"gripper", 18, 18},
                    {"label", 100, 20},     {"combobox", 150, 24},   {"memo", 180, 70},     {"box", 160, 60},
                    {"splitter", 160, 7},   {"list", 160, 122},      {"tree", 160, 100},    {"grid", 200, 84},
                    {"toolbar", 420, 30},   {"controlbar", 300, 62}, {"bar", 170, 150}};
    // Three themes times 27 elements gives 81 runs. The size table holds the defaults, since no
    // --size is passed.
    for (const char* theme : {"base", "flat", "officexp"})
        for (const auto& e : elements) {
            SCOPED_TRACE(std::string(theme) + " " + e.Element);
            // One file name serves every run; each render writes over it.
            const std::string png = dir.File("e.png");
            const TRunResult run = RunTheme(dir, std::string("render ") + theme + " " + e.Element + " -o " + png);
            ASSERT_EQ(run.Status, 0) << run.Err;
            // With -o a good render prints nothing on either stream. Only without it does it name
            // the file it wrote.
            EXPECT_EQ(run.Out + run.Err, "");
            const TPng picture = ReadPng(png);
            EXPECT_EQ(picture.Width, e.Width);
            EXPECT_EQ(picture.Height, e.Height);
            // Something was drawn.
            EXPECT_TRUE(
                std::any_of(picture.Pixels.begin(), picture.Pixels.end(), [](uint32_t p) { return p != kWhite; }));
        }
}

TEST(ThemeRender, WindowShowsTheThemesCaptionAndClientColours)
{
    TTempDir dir;
    const std::string png = dir.File("w.png");
    // The base look: a blue caption band when active, silver when not, a silver client area.
    ASSERT_EQ(RunTheme(dir, "render base window --size 200x120 -o " + png).Status, 0);
    TPng picture = ReadPng(png);
    ASSERT_EQ(picture.Width, 200);
    // In the 200x120 picture, (8,12) falls in the caption band and (100,70) in the client area.
    // Blue is the low byte, so 0x0000FF is pure blue.
    EXPECT_EQ(picture.At(8, 12), 0x0000FFu);
    EXPECT_EQ(picture.At(100, 70), 0xC0C0C0u);
    ASSERT_EQ(RunTheme(dir, "render base window --state inactive --size 200x120 -o " + png).Status, 0);
    EXPECT_EQ(ReadPng(png).At(8, 12), 0xC0C0C0u);
    // The flat caption is its own pale yellow.
    ASSERT_EQ(RunTheme(dir, "render flat window -o " + png).Status, 0);
    picture = ReadPng(png);
    // Without --size the window takes its default width of 320, as in the size table.
    EXPECT_EQ(picture.Width, 320);
    EXPECT_EQ(picture.At(8, 12), 0xF7DE9Cu);
}

TEST(ThemeRender, StatesChangeThePicture)
{
    TTempDir dir;
    const std::string a = dir.File("a.png"), b = dir.File("b.png");
    const struct {
        const char *Element, *First, *Second;
    } pairs[] = {
        {"checkbox", "checked", "unchecked"}, {"radio", "checked", "checked-hot"}, {"button", "normal", "pressed"},
        {"scrollbar", "normal", "pressed"},   {"header", "normal", "hot"},         {"menu", "popup", "bar"},
        {"memo", "normal", "disabled"},       {"combobox", "normal", "pressed"},   {"gripper", "sizeable", "fixed"}};
    // Each pair renders one flat-theme element in two states into two files and wants the pixels
    // to differ. A failed render stops the whole test at once.
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.Element);
        ASSERT_EQ(RunTheme(dir, std::string("render flat ") + p.Element + " --state " + p.First + " -o " + a).Status,
                  0);
        ASSERT_EQ(RunTheme(dir, std::string("render flat ") + p.Element + " --state " + p.Second + " -o " + b).Status,
                  0);
        EXPECT_NE(ReadPng(a).Pixels, ReadPng(b).Pixels);
    }
    // Without -o the picture is named after the theme, element and state, and the name is said.
    const TRunResult named = RunTheme(dir, "render officexp button --state hot");
    ASSERT_EQ(named.Status, 0) << named.Err;
    // The name is theme-element-state plus .png, written in the run's folder, which is where
    // dir.File finds it. The 100 below is the button's default width.
    EXPECT_EQ(named.Out, "wrote officexp-button-hot.png\n");
    EXPECT_EQ(ReadPng(dir.File("officexp-button-hot.png")).Width, 100);
}

TEST(ThemeRender, GalleryShowsEveryBuiltInTheme)
{
    TTempDir dir;
    const std::string png = dir.File("g.png");
    // The same file is written over for each theme, so after the loop it holds the officexp sheet
    // that the Office XP colour check reads.
    for (const char* theme : {"base", "flat", "officexp"}) {
        SCOPED_TRACE(theme);
        const TRunResult run = RunTheme(dir, std::string("gallery ") + theme + " -o " + png);
        ASSERT_EQ(run.Status, 0) << run.Err;
        const TPng sheet = ReadPng(png);
        EXPECT_GT(sheet.Width, 640);
        EXPECT_GT(sheet.Height, 900);
    }
    EXPECT_TRUE(Holds(ReadPng(png), 0xB6BDD2));  // Office XP's hot colour
    ASSERT_EQ(RunTheme(dir, "gallery flat -o " + png).Status, 0);
    EXPECT_TRUE(Holds(ReadPng(png), 0xF7DE9C));  // the flat caption
}

TEST(ThemeRender, InfoSaysWhatAThemeIsAndHolds)
{
    TTempDir dir;
    const TRunResult run = RunTheme(dir, "info officexp");
    ASSERT_EQ(run.Status, 0) << run.Err;
    // Each entry is looked for anywhere in the output. The font entry stops after the face and
    // size and leaves the rest of its line unchecked.
    for (const char* line :
         {"kind TGzOfficeXPTheme\n", "kind-name OfficeXP\n", "file -\n", "building yes\n", "color.Border clHighlight\n",
          "menu-glyph-width 21\n", "font.CaptionTextNormal Tahoma,10,", "option.OneEdit no\n"})
        EXPECT_NE(run.Out.find(line), std::string::npos) << line << "\n" << run.Out;
    // rfind at position 0 matches only at the start, so the output must begin with the kind line
    // followed by a name line.
    EXPECT_EQ(run.Out.rfind("kind TGzOfficeXPTheme\nname ", 0), 0u);
    // One key and one value on every line.
    size_t start = 0, lines = 0;
    while (start < run.Out.size()) {
        const size_t end = run.Out.find('\n', start);
        // A last line without its newline fails here, so every line, the last included, must end
        // in one.
        ASSERT_NE(end, std::string::npos);
        const std::string line = run.Out.substr(start, end - start);
        EXPECT_NE(line.find(' '), std::string::npos) << line;
        // Together with the space check, this means the part after the last space is never empty.
        EXPECT_NE(line.back(), ' ') << line;
        start = end + 1;
        ++lines;
    }
    // More than 114 lines are wanted, the sum written out as 22 + 26 + 66.
    EXPECT_GT(lines, 22u + 26u + 66u);
}

TEST(ThemeRender, BadThemesElementsAndStatesEndWithStatusTwoAndOneLine)
{
    TTempDir dir;
    // The files here are text, 300 bytes of 0xAB, a file of no bytes, and a folder. The cases
    // below name each of them as a theme, and each must be refused.
    dir.Write("junk.mskn", std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 't', 'h', 'e', 'm', 'e'});
    dir.Write("junk.bin", std::vector<std::uint8_t>(300, 0xAB));
    dir.Write("empty", {});
    std::filesystem::create_directory(dir.File("folder"));
    const struct {
        // Says is looked for as a part of the error line, so a case may give only its tail.
        const char *Arguments, *Says;
    } cases[] = {
        {"render nosuch button -o X", "unknown theme 'nosuch'"},
        {"render junk.mskn button -o X", "'junk.mskn' is no theme file"},
        {"render junk.bin button -o X", "'junk.bin' is no theme file"},
        {"render empty button -o X", "'empty' is no theme file"},
        {"render folder button -o X", "'folder' is not a theme file"},
        {"render flat lamp -o X", "unknown element 'lamp'"},
        {"render flat button --state checked -o X", "element button has no state 'checked'"},
        {"render flat checkbox --state mixed-hot-hot -o X", "has no state 'mixed-hot-hot'"},
        {"render flat radio --state mixed -o X", "has no state 'mixed'"},
        {"render flat button --size 0x9 -o X", "--size takes WxH"},
        {"render flat", "missing arguments"},
        {"gallery nosuch -o X", "unknown theme 'nosuch'"},
        {"gallery junk.bin -o X", "no theme file"},
        {"info nosuch", "unknown theme 'nosuch'"},
        {"info empty", "no theme file"},
        {"info", "missing arguments"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments);
        const TRunResult run = RunTheme(dir, c.Arguments);
        // Every failure is treated alike: status 2, nothing on standard output, and one line on
        // standard error that starts with the program's name.
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err.rfind("qx5-theme: ", 0), 0u) << run.Err;
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    }
    // Every case with -o X fails, and none of them may leave a file X in the folder.
    EXPECT_FALSE(std::filesystem::exists(dir.File("X")));
}
