// SPDX-License-Identifier: MIT
// Form size limits while sizing, the application minimised and restored with its events, its
// activation, the high-resolution counter on the virtual clock and file-name helpers.
#include "framework/Forms.h"
#include "framework/StdCtrls.h"
#include "framework/SysUtils.h"
#include "platform/perf_counter.h"
#include "platform/system_metrics.h"
#include "tests/support/framework_window_test.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class FormStatesTest : public TFrameworkWindowTest {};

TEST_F(FormStatesTest, ConstraintsHoldWhileTheFormIsSized)
{
    TForm* form;
    Application->CreateForm(form);
    form->SetBounds(50, 50, 300, 200);
    form->Show();
    form->Constraints()->SetMinWidth(200);
    form->Constraints()->SetMinHeight(150);
    form->Constraints()->SetMaxWidth(400);
    // 100 x 100 is raised to the minimums, 200 x 150.
    form->SetBounds(50, 50, 100, 100);
    EXPECT_EQ(form->Width(), 200);
    EXPECT_EQ(form->Height(), 150);
    form->SetBounds(50, 50, 900, 700);
    EXPECT_EQ(form->Width(), 400);
    // Width is cut to the 400 maximum, while height keeps 700.
    EXPECT_EQ(form->Height(), 700) << "no maximum height: the platform's limit";
    // Sizing the window itself (as the frame does) goes through the same limits.
    MoveWindow(form->Handle(), 50, 50, 20, 20, true);
    EXPECT_EQ(GetWindowRect(form->Handle()).Width(), 200);
    EXPECT_EQ(form->Width(), 200);
    form->Constraints()->SetMinWidth(450);  // a new limit applies at once
    EXPECT_EQ(form->Width(), 450);
}

TEST_F(FormStatesTest, AGroupBoxDrawsAnEtchedFrameBehindItsCaption)
{
    TForm* form;
    Application->CreateForm(form);
    form->SetBounds(50, 50, 300, 200);
    auto* box = new TGroupBox(form);
    box->SetParent(form);
    box->SetBounds(10, 10, 150, 100);
    box->SetCaption("Port");
    form->Show();
    Pump();
    PresentWindows();
    // Masking with 0xFFFFFF compares only the RGB bytes; the point is relative to the box.
    auto pixel = [&](int32_t x, int32_t y) { return Backend->ScreenPixel(At(*box, {x, y})) & 0xFFFFFFu; };
    // The etched left edge is two pixels, shadow at x = 0 and highlight at x = 1, with face colour
    // inside; y = 60 is below the caption.
    EXPECT_EQ(pixel(0, 60), ColorToPixel(GetSysColor(COLOR_BTNSHADOW)) & 0xFFFFFFu);
    EXPECT_EQ(pixel(1, 60), ColorToPixel(GetSysColor(COLOR_BTNHIGHLIGHT)) & 0xFFFFFFu);
    EXPECT_EQ(pixel(75, 60), ColorToPixel(GetSysColor(COLOR_BTNFACE)) & 0xFFFFFFu);
    bool textOnTheTopEdge = false;
    for (int32_t x = 8; x < 40; ++x)
        for (int32_t y = 0; y < 12; ++y) textOnTheTopEdge = textOnTheTopEdge || pixel(x, y) == 0;
    EXPECT_TRUE(textOnTheTopEdge) << "the caption is drawn over the frame's top";
    EXPECT_TRUE(Backend->WriteScreenPng(QX5_BINARY_DIR "/groupbox.png"));
}

TEST_F(FormStatesTest, ApplicationMinimizeAndRestoreTellTheirEventsOnce)
{
    TForm* form;
    Application->CreateForm(form);
    form->Show();
    Pump();
    std::vector<std::string> events;
    Application->OnMinimize = TNotifyEvent([&](TObject*) { events.push_back("minimize"); });
    Application->OnRestore = TNotifyEvent([&](TObject*) { events.push_back("restore"); });
    Application->Minimize();
    Application->Minimize();
    EXPECT_TRUE(IsIconic(form->Handle()));
    EXPECT_TRUE(Application->Minimized());
    Application->Restore();
    EXPECT_FALSE(IsIconic(form->Handle()));
    // The user minimising the main window through its frame is the application's minimising.
    ShowWindow(form->Handle(), SW_MINIMIZE);
    EXPECT_TRUE(Application->Minimized());
    ShowWindow(form->Handle(), SW_RESTORE);
    EXPECT_EQ(events, (std::vector<std::string>{"minimize", "restore", "minimize", "restore"}));
    // The handlers capture the local events vector, so they are cleared before it goes out of
    // scope while Application lives on.
    Application->OnMinimize = {};
    Application->OnRestore = {};
}

TEST_F(FormStatesTest, TheApplicationIsActiveWhileAnyOfItsFormsIs)
{
    std::vector<std::string> events;
    Application->OnActivate = TNotifyEvent([&](TObject*) { events.push_back("activate"); });
    Application->OnDeactivate = TNotifyEvent([&](TObject*) { events.push_back("deactivate"); });
    TForm *a, *b;
    Application->CreateForm(a);
    Application->CreateForm(b);
    a->Show();
    b->Show();  // activation moves between our own forms: no event
    a->Show();
    Pump();
    EXPECT_TRUE(Application->Active());
    SetActiveWindow({});  // the activation leaves the program
    EXPECT_FALSE(Application->Active());
    // Switching among the program's own forms added nothing; only entering and leaving the program
    // raised events.
    EXPECT_EQ(events, (std::vector<std::string>{"activate", "deactivate"}));
    Application->OnActivate = {};
    Application->OnDeactivate = {};
}

TEST_F(FormStatesTest, TheCounterFollowsTheInjectedClock)
{
    int64_t frequency = 0, before = 0, after = 0;
    ASSERT_TRUE(QueryPerformanceFrequency(frequency));
    // 1000000 ticks per second, which is one per microsecond.
    EXPECT_EQ(frequency, 1000000);
    QueryPerformanceCounter(before);
    Backend->AdvanceClock(250);
    QueryPerformanceCounter(after);
    // 250 ms on the injected clock is 250 * 1000000 / 1000 = 250000 ticks.
    EXPECT_EQ(after - before, 250 * frequency / 1000);
}

TEST(FileNames, PartsOfAPath)
{
    struct Case {
        const char* Name;
        const char* Path;
        const char* File;
        const char* Ext;
        const char* Changed;  // extension ".bak"
    };
    // The extension is the last dot's part of the file name only: "c.tar.gz" gives ".gz", a dot in
    // the directory gives none, and a leading dot as in ".profile" gives none, so ChangeFileExt
    // appends.
    const Case cases[] = {
        {"/a/b/c.txt", "/a/b/", "c.txt", ".txt", "/a/b/c.bak"},
        {"c.tar.gz", "", "c.tar.gz", ".gz", "c.tar.bak"},
        {"/a.d/readme", "/a.d/", "readme", "", "/a.d/readme.bak"},
        {"/a/.profile", "/a/", ".profile", "", "/a/.profile.bak"},
        {"/a/b/", "/a/b/", "", "", "/a/b/.bak"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractFilePath(c.Name), c.Path) << c.Name;
        EXPECT_EQ(ExtractFileName(c.Name), c.File) << c.Name;
        EXPECT_EQ(ExtractFileExt(c.Name), c.Ext) << c.Name;
        EXPECT_EQ(ChangeFileExt(c.Name, ".bak"), c.Changed) << c.Name;
    }
    // The delimiter is added only when it is missing.
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
}

TEST(FileNames, FilesDirectoriesAndTheProgramsDirectory)
{
    TTempDir dir;
    const std::string file = dir.Path() + "/x.bin";
    EXPECT_FALSE(FileExists(file));
    // The temporary stream is closed at the end of the statement, so the file exists on the next
    // line.
    std::ofstream(file) << "x";
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(dir.Path())) << "a directory is no file";
    EXPECT_TRUE(DirectoryExists(dir.Path()));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(FileExists(ProgramFileName()));
    // The program's directory is the path part of its own file name, with its trailing '/'.
    EXPECT_EQ(ProgramDirectory(), ExtractFilePath(ProgramFileName()));
    EXPECT_EQ(ProgramDirectory().back(), '/');
}

}  // namespace
