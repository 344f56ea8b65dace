// SPDX-License-Identifier: MIT
// qx5-theme view on the headless screen: switching among the built-ins repaints every control
// as the window looks when started in that theme, hue and brightness recolour and go back, a
// theme file saved again is applied again while a damaged one keeps the look and says why,
// keys 1 to 9 switch except in the text controls, and --screenshot (or no display) writes the
// window as a PNG.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/Gz_button.h"
#include "controls/Gz_checkbox.h"
#include "controls/Gz_edit.h"
#include "controls/Gz_groupbox.h"
#include "controls/Gz_memo.h"
#include "controls/Gz_progressbar.h"
#include "controls/Gz_trackbar.h"
#include "framework/Forms.h"
#include "framework/StdCtrls.h"
#include "platform/messages.h"
#include "tests/support/framework_window_test.h"
#include "tests/support/temp_dir.h"
#include "tests/support/theme_program.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"
#include "tools/theme/theme_open.h"
#include "tools/theme/theme_view.h"

namespace {

// What the screen shows of each control (every pixel of it) and a few points of the window's
// caption band.
using TSpots = std::map<std::string, std::vector<uint32_t>>;

class ThemeViewTest : public TFrameworkWindowTest {
protected:
    void TearDown() override
    {
        Viewer.reset();
        TFrameworkWindowTest::TearDown();
        FinalizeThemeManager();
    }
    void Open(const std::vector<std::string>& Given, int Start)
    {
        Viewer.reset();
        Viewer = std::make_unique<TThemeViewer>(ViewerThemes(Given), Start);
        Viewer->Form().Show();
        Pump();
    }
    static std::vector<uint32_t> SpotsOf(const TPixelView& Screen, const TControl& Control)
    {
        std::vector<uint32_t> pixels;
        const TPoint origin = Control.ClientToScreen({0, 0});
        for (int y = 0; y < Control.Height(); ++y)
            for (int x = 0; x < Control.Width(); ++x)
                pixels.push_back(Screen.At(origin.X + x, origin.Y + y) & 0xFFFFFF);
        return pixels;
    }
    TSpots Spots()
    {
        const TViewerControls& c = Viewer->Controls();
        TSpots spots;
        const std::pair<const char*, const TControl*> controls[] = {
            {"button group", c.ButtonGroup},
            {"themes button", c.ThemesButton},
            {"default button", c.ReloadButton},
            {"disabled button", c.DisabledButton},
            {"choice group", c.ChoiceGroup},
            {"check", c.Check},
            {"uncheck", c.Uncheck},
            {"disabled check", c.DisabledCheck},
            {"radio", c.Radio},
            {"other radio", c.OtherRadio},
            {"disabled radio", c.DisabledRadio},
            {"edit", c.Edit},
            {"memo", c.Memo},
            {"progress", c.Progress},
            {"hue", c.Hue},
            {"brightness", c.Brightness},
        };
        const TPixelView screen = Backend->Screen();
        for (const auto& [name, control] : controls) spots[name] = SpotsOf(screen, *control);
        // The caption band of the frame, which the skinned form draws.
        const TRect frame = GetWindowRect(Viewer->Form().WindowHandle());
        std::vector<uint32_t> caption;
        for (int x : {frame.Width() / 4, frame.Width() / 2, 3 * frame.Width() / 4})
            caption.push_back(screen.At(frame.Left + x, frame.Top + 6) & 0xFFFFFF);
        spots["caption"] = caption;
        return spots;
    }
    std::unique_ptr<TThemeViewer> Viewer;
};

const char* const BuiltIns[] = {"base", "flat", "officexp", "aqua"};

TEST_F(ThemeViewTest, TheListHoldsTheBuiltInsThenEachThemeGivenOnce)
{
    const std::vector<TViewerTheme> themes = ViewerThemes({"flat", "/x/my.uskn", "aqua", "/x/my.uskn", "other.cskn"});
    ASSERT_EQ(themes.size(), 6u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(themes[static_cast<size_t>(i)].Source, BuiltIns[i]);
    EXPECT_EQ(themes[4].Source, "/x/my.uskn");
    EXPECT_EQ(themes[4].Label, "my.uskn");
    EXPECT_TRUE(themes[4].IsFile);
    EXPECT_EQ(themes[5].Source, "other.cskn");
}

TEST_F(ThemeViewTest, SwitchingAmongTheBuiltInsRepaintsEveryControlInTheNewTheme)
{
    // How the window looks when it starts in each theme.
    std::map<std::string, TSpots> started;
    for (int i = 0; i < 4; ++i) {
        Open({}, i);
        started[BuiltIns[i]] = Spots();
    }
    // Every control looks different in each theme of the round below from the one before it,
    // so a control left unpainted would show.
    const int round[] = {3, 0, 1, 2, 3, 0};
    for (size_t i = 1; i < std::size(round); ++i)
        for (const auto& [control, pixels] : started[BuiltIns[round[i]]])
            EXPECT_TRUE(pixels != started[BuiltIns[round[i - 1]]][control]) << control << " in " << BuiltIns[round[i]];
    Open({}, 3);
    for (int next : round) {
        SCOPED_TRACE(BuiltIns[next]);
        ASSERT_TRUE(Viewer->Choose(next));
        Pump();
        EXPECT_EQ(Viewer->Current(), next);
        const TSpots now = Spots();
        for (const auto& [control, pixels] : started[BuiltIns[next]]) EXPECT_TRUE(now.at(control) == pixels) << control;
    }
}

TEST_F(ThemeViewTest, HueAndBrightnessRecolourLiveAndGoBack)
{
    Open({}, 3);
    const TSpots plain = Spots();
    Viewer->SetHueAndBrightness(64, 0);
    Pump();
    const TSpots shifted = Spots();
    for (const char* control : {"themes button", "check", "progress", "caption"})
        EXPECT_TRUE(shifted.at(control) != plain.at(control)) << control;
    EXPECT_NE(Viewer->StatusText().find("hue 64"), std::string::npos) << Viewer->StatusText();
    // The shift stays with the viewer when the theme changes.
    ASSERT_TRUE(Viewer->Choose(1));
    ASSERT_TRUE(Viewer->Choose(3));
    Pump();
    EXPECT_TRUE(Spots() == shifted);
    Viewer->SetHueAndBrightness(0, -40);
    Pump();
    EXPECT_TRUE(Spots().at("themes button") != shifted.at("themes button"));
    // Both back to nought is the theme as it was.
    Viewer->SetHueAndBrightness(0, 0);
    Pump();
    EXPECT_TRUE(Spots() == plain);
}

TEST_F(ThemeViewTest, KeysOneToNineChooseExceptWhereTheyAreTyped)
{
    Open({}, 3);
    Viewer->Controls().ThemesButton->SetFocus();
    Backend->InjectKeyDown('2', u'2');
    Backend->InjectKeyUp('2');
    Pump();
    EXPECT_EQ(Viewer->Current(), 1);
    EXPECT_EQ(Viewer->StatusText().rfind("2/4  flat", 0), 0u) << Viewer->StatusText();
    Backend->InjectKeyDown('9', u'9');  // no ninth theme
    Pump();
    EXPECT_EQ(Viewer->Current(), 1);
    Viewer->Controls().Edit->SetFocus();
    Viewer->Controls().Edit->SetText("");
    Backend->InjectKeyDown('3', u'3');
    Backend->InjectKeyUp('3');
    Pump();
    EXPECT_EQ(Viewer->Current(), 1);
    EXPECT_EQ(Viewer->Controls().Edit->Text(), "3");
}

TEST_F(ThemeViewTest, ARightClickOpensTheMenuOfThemes)
{
    Open({}, 3);
    const TViewerControls& c = Viewer->Controls();
    // Over the window's ground and over a control alike; the keys wait in the queue for the
    // open menu: down to the second theme and Enter.
    for (const TControl* where :
         {static_cast<const TControl*>(&Viewer->Form()), static_cast<const TControl*>(c.Check)}) {
        ASSERT_TRUE(Viewer->Choose(3));
        const TPoint at = where == &Viewer->Form() ? At(*where, {400, 300}) : Centre(*where);
        Backend->InjectClick(at, mbRight);
        for (uint32_t key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
            Backend->InjectKeyDown(key);
            Backend->InjectKeyUp(key);
        }
        Pump();
        EXPECT_EQ(Viewer->Current(), 1) << where->ClassName();
    }
    EXPECT_TRUE(c.Check->Checked()) << "a right click is no click";
}

TEST_F(ThemeViewTest, TheProgressBarMovesOnItsOwnAndWraps)
{
    Open({}, 3);
    Viewer->Show();
    TGzProgressBar& bar = *Viewer->Controls().Progress;
    const int start = bar.Position();
    Backend->AdvanceClock(80 * 10 + 5);
    Pump();
    EXPECT_GT(bar.Position(), start);
    bar.SetPosition(bar.Max());
    Viewer->StepProgress();
    EXPECT_EQ(bar.Position(), bar.Min());
}

// Every control and action of the viewer by keys alone: Tab reaches each control that works
// (and no disabled one), Space toggles and checks, arrows move the bars, Return presses the
// buttons, and the themes button's menu is chosen from by arrows and Return.
TEST_F(ThemeViewTest, EveryControlIsReachedByTabAndWorksByKeys)
{
    Open({}, 3);
    const TViewerControls& c = Viewer->Controls();
    const auto key = [this](uint32_t Key, char16_t Typed = 0) {
        Backend->InjectKeyDown(Key, Typed);
        Backend->InjectKeyUp(Key);
        Pump();
    };
    const auto focused = [] { return TWinControl::FindControl(GetFocus()); };
    std::vector<TWinControl*> visited;
    for (int i = 0; i < 30 && (visited.empty() || focused() != visited.front()); ++i) {
        visited.push_back(focused());
        key(VK_TAB);
    }
    ASSERT_EQ(focused(), visited.front()) << "Tab comes round again";
    const std::vector<TWinControl*> reachable{c.ThemesButton, c.ReloadButton, c.Check,     c.Uncheck,
                                              c.Radio,        c.OtherRadio,   c.Edit,      c.Memo,
                                              c.Progress,     c.Hue,          c.Brightness};
    for (TWinControl* control : reachable) {
        const bool takesKeys = control != c.Progress;
        EXPECT_EQ(std::count(visited.begin(), visited.end(), control), takesKeys ? 1 : 0) << control->ClassName();
    }
    for (TWinControl* disabled :
         std::initializer_list<TWinControl*>{c.DisabledButton, c.DisabledCheck, c.DisabledRadio})
        EXPECT_EQ(std::count(visited.begin(), visited.end(), disabled), 0);
    const auto tabTo = [&](TWinControl* Control) {
        for (int i = 0; i < 30 && focused() != Control; ++i) key(VK_TAB);
        ASSERT_EQ(focused(), Control);
    };

    tabTo(c.Check);
    key(VK_SPACE, u' ');
    EXPECT_FALSE(c.Check->Checked());
    tabTo(c.OtherRadio);
    key(VK_SPACE, u' ');
    EXPECT_TRUE(c.OtherRadio->Checked());
    EXPECT_FALSE(c.Radio->Checked());
    tabTo(c.Hue);
    key(VK_RIGHT);
    EXPECT_GT(c.Hue->Position(), 0);
    tabTo(c.Brightness);
    key(VK_LEFT);
    EXPECT_LT(c.Brightness->Position(), 0);
    // Reload reads the theme again: a new theme object takes the old one's place.
    const TgzTheme* before = CurrentTheme;
    tabTo(c.ReloadButton);
    key(VK_RETURN);
    EXPECT_NE(CurrentTheme, before);
    // The menu waits for its keys in the queue: down to the second theme and Return.
    tabTo(c.ThemesButton);
    for (uint32_t k : {VK_RETURN, VK_DOWN, VK_DOWN, VK_RETURN}) {
        Backend->InjectKeyDown(k);
        Backend->InjectKeyUp(k);
    }
    Pump();
    EXPECT_EQ(Viewer->Current(), 1);
}

class ThemeViewFileTest : public ThemeViewTest {
protected:
    void SetUp() override
    {
        ThemeViewTest::SetUp();
        File = Dir.File("mine.uskn");
        std::unique_ptr<TgzTheme> aqua = OpenTheme("aqua");
        ASSERT_TRUE(aqua->SaveToFile(File));
        std::ifstream in(File, std::ios::binary);
        Bytes.assign(std::istreambuf_iterator<char>(in), {});
        ASSERT_GT(Bytes.size(), 1000u);
    }
    // Writes the file as an editor saving in place would.
    void Rewrite(const std::string& Content)
    {
        std::ofstream out(File, std::ios::binary | std::ios::trunc);
        out << Content;
    }
    TTempDir Dir;
    std::string File;
    std::string Bytes;
};

TEST_F(ThemeViewFileTest, AFileSavedAgainIsAppliedAgain)
{
    Open({File}, 4);
    ASSERT_EQ(Viewer->Current(), 4);
    const TgzTheme* before = CurrentTheme;
    Viewer->SetHueAndBrightness(30, 0);
    Pump();
    const TSpots look = Spots();
    Viewer->CheckFiles();
    EXPECT_EQ(CurrentTheme, before) << "nothing was saved yet";
    Rewrite(Bytes);
    Viewer->CheckFiles();
    Pump();
    EXPECT_NE(CurrentTheme, before);
    EXPECT_EQ(CurrentTheme->FileName, File);
    EXPECT_TRUE(Spots() == look) << "the same file with the same shift";
    EXPECT_EQ(Viewer->StatusText().rfind("5/5  mine.uskn", 0), 0u) << Viewer->StatusText();

    // A file saved while another theme shows is read when it is chosen.
    ASSERT_TRUE(Viewer->Choose(0));
    const TgzTheme* base = CurrentTheme;
    Rewrite(Bytes);
    Viewer->CheckFiles();
    EXPECT_EQ(CurrentTheme, base);
}

TEST_F(ThemeViewFileTest, ADamagedSaveKeepsTheLookAndSaysWhy)
{
    Open({File}, 4);
    const TgzTheme* before = CurrentTheme;
    const TSpots look = Spots();
    for (const std::string& damage :
         {Bytes.substr(0, Bytes.size() / 2), std::string("not a theme at all"), std::string()}) {
        SCOPED_TRACE(damage.size());
        Rewrite(damage);
        testing::internal::CaptureStderr();
        Viewer->CheckFiles();
        Pump();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(CurrentTheme, before);
        EXPECT_TRUE(Spots() == look);
        EXPECT_EQ(err.rfind("qx5-theme: mine.uskn was not applied: ", 0), 0u) << err;
        EXPECT_NE(Viewer->StatusText().find("mine.uskn was not applied: "), std::string::npos) << Viewer->StatusText();
        // The reason, the same on both.
        EXPECT_NE(err.find(Viewer->StatusText().substr(Viewer->StatusText().find(": ") + 2)), std::string::npos) << err;
    }
    // Mended, it is applied again and the status line says which theme shows.
    Rewrite(Bytes);
    Viewer->CheckFiles();
    EXPECT_NE(CurrentTheme, before);
    EXPECT_EQ(Viewer->StatusText().rfind("5/5  mine.uskn", 0), 0u) << Viewer->StatusText();
}

// ---- The program --------------------------------------------------------------------------

TEST(ThemeViewProgram, ScreenshotWritesTheWindowAsAPng)
{
    TTempDir dir;
    const std::string aqua = dir.File("aqua.png"), base = dir.File("base.png");
    const TRunResult run = RunTheme(dir, "view --screenshot " + aqua);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "");
    ASSERT_EQ(RunTheme(dir, "view base flat --screenshot " + base).Status, 0);
    const TPng a = ReadPng(aqua), b = ReadPng(base);
    ASSERT_GT(a.Width, 400);
    ASSERT_GT(a.Height, 300);
    EXPECT_NE(a.Pixels, b.Pixels);
    // The base theme's classic caption is a blue band across the top.
    const uint32_t caption = b.At(b.Width / 2, 10);
    EXPECT_GT(caption & 0xFF, (caption >> 16) + 0x30) << std::hex << caption;
}

TEST(ThemeViewProgram, WithoutADisplayItWritesThePictureAndEnds)
{
    TTempDir dir;
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    ::setenv("DISPLAY", ":no-such-display", 1);
    const TRunResult run = RunTheme(dir, "view flat");
    if (display) ::setenv("DISPLAY", saved.c_str(), 1);
    else ::unsetenv("DISPLAY");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("flat-view.png"), std::string::npos) << run.Out;
    EXPECT_GT(ReadPng(dir.File("flat-view.png")).Width, 400);
}

TEST(ThemeViewProgram, ABadThemeEndsWithStatusTwo)
{
    TTempDir dir;
    const std::string junk = dir.File("junk.uskn");
    std::ofstream(junk) << "junk";
    for (const std::string& arguments :
         {std::string("view nothing-of-that-name --screenshot x.png"), "view aqua " + junk + " --screenshot x.png"}) {
        SCOPED_TRACE(arguments);
        const TRunResult run = RunTheme(dir, arguments);
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Err.rfind("qx5-theme: ", 0), 0u) << run.Err;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.png")));
}

}  // namespace
