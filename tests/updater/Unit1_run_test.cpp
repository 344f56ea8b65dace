// SPDX-License-Identifier: MIT
#include "updater/Unit1_run.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>

#include <gtest/gtest.h>

#include "tests/support/fake_login_manager.h"
#include "tests/support/port_map_scope.h"
#include "tests/support/temp_dir.h"
#include "tests/support/updater_fakes.h"
#include "tools/handset_sim/handset_sim.h"
#include "tools/image_gen/image_gen.h"
#include "updater/Unit1_texts.h"

namespace {

namespace T = Unit1Texts;
using TBytes = std::vector<uint8_t>;
using TLines = std::vector<std::string>;

// Matches the stamped memo lines only while the run's clock is FixedTime, as SetUp sets it; a test
// that swaps in the real clock has to check its stamps by pattern instead.
std::string Stamped(const char* Label) { return T::TimeStampedLine(Label, FixedTime()); }

// The update run in a directory holding the image, against the simulated handset listed as
// COM5, with short time limits.
class UpdateRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DemoHandset = true;                       // every run starts by clearing it
        Image = ImageGen::RandomBytes(9000, 11);  // two full blocks and a ragged tail
        Dir.Write(ImageFileName, Image);
        std::string error;
        ASSERT_TRUE(Sim.Start(&error)) << error;
        // Only COM5 is listed, and it leads to the simulator's device, so the search reports
        // "找到COM5". The no-handset case puts an empty list in an inner scope for its own case.
        Map = std::make_unique<TPortMapScope>(std::vector<TSerialPortEntry>{{"COM5", Sim.DevicePath()}});
        Run.Comport.Timings = ShortTimings();
        // The closing can reach the simulator after Button_DownloadClick has returned, so tests
        // wait on its Closings count rather than reading it at once.
        Run.ClosingPauseMs = 1;
        Run.LocalTime = FixedTime;
        // Each disable and enable of the button is kept in order: a run that gets through gives
        // {false, true}; a run that cannot start or that ends the process leaves only false.
        Run.EnableDownload = [this](bool Enabled) { Buttons.push_back(Enabled); };
        // One outcome per run that comes to an end; a run that throws TUpdaterExit adds none, so
        // Ended stays empty in the foreign-handset and exit tests.
        Run.OnRunEnded = [this](TRunOutcome Outcome) { Ended.push_back(Outcome); };
        Run.Comport.SetUi(&Ui);
        Run.Comport.SetProgressBar(&Bar);
    }
    void TearDown() override
    {
        // An erase failure leaves the port open, so the port is closed here before the simulator
        // it talks to is stopped.
        Run.Comport.ClosePort();
        Sim.Stop();
    }
    // Starts from the simulator's current configuration, so changes pile up over calls within a
    // test; a case that must start afresh passes in a default THandsetSimConfig.
    void Play(const std::function<void(THandsetSimConfig&)>& Change)
    {
        auto config = Sim.Config();
        Change(config);
        Sim.Configure(config);
    }
    // True if the bar was set to Position at any moment of the run, not only at its end.
    bool Positioned(int Position) const
    {
        return std::find(Bar.Positions.begin(), Bar.Positions.end(), Position) != Bar.Positions.end();
    }
    // Every run that reaches the handset's name begins with these five lines; a demonstration
    // handset adds its build name after them.
    TLines FoundLines() const { return {T::FileOpened, T::Searching, T::PleaseWait, "找到COM5", "GetNationalCode"}; }
    // A failed transfer logs all four of these as well; only a failed erase stops after the first.
    TLines TransferLines() const
    {
        return {Stamped(T::EraseStart), Stamped(T::EraseEnd), Stamped(T::TransferStart), Stamped(T::TransferEnd)};
    }
    // A is taken by value, so the caller's vectors stay as they were.
    static TLines Join(TLines A, const TLines& B)
    {
        A.insert(A.end(), B.begin(), B.end());
        return A;
    }

    TTempDir Dir;
    // Declared after Dir, so it is made after the directory exists and undone before the directory
    // is removed; the run finds ImageFileName through this working directory.
    TCurrentDirectory Here{Dir.Path()};
    TBytes Image;
    THandsetSim Sim;
    std::unique_ptr<TPortMapScope> Map;
    TRecordingUi Ui;
    TRecordingProgress Bar;
    download_format Record;
    // Declared after Ui and Record so that both already exist when Run is built from them.
    TUpdateRun Run{Ui, Record};
    std::vector<bool> Buttons;
    std::vector<TRunOutcome> Ended;
};

}  // namespace

TEST_F(UpdateRunTest, NormalRunLogsEveryStepAndLeavesTheImageOnTheHandset)
{
    // With the real clock the stamps cannot equal Stamped(); the loop below checks their form
    // instead.
    Run.LocalTime = TUpdateRun::CurrentLocalTime;
    // The memo starts full; nine lines and one clear call afterwards show that the run cleared it
    // before writing.
    Ui.Memo = T::InitialMemoLines();
    Run.Button_DownloadClick();

    EXPECT_EQ(Ui.ClearMemoCalls, 1);
    // Five lines up to the name read, then the four stamped lines.
    ASSERT_EQ(Ui.Memo.size(), 9u);
    EXPECT_EQ(TLines(Ui.Memo.begin(), Ui.Memo.begin() + 5), FoundLines());
    const char* labels[] = {T::EraseStart, T::EraseEnd, T::TransferStart, T::TransferEnd};
    for (int i = 0; i < 4; ++i) {
        // The clock's own time, in English, with the line feed before the full stop.
        const std::regex stamp(std::string(labels[i]) +
                               "(Sun|Mon|Tue|Wed|Thu|Fri|Sat) "
                               "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                               "[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}\n\\.");
        // regex_match must cover the whole line, so nothing may follow the full stop; the seconds
        // field accepts up to 69, which takes in a leap second.
        EXPECT_TRUE(std::regex_match(Ui.Memo[5 + i], stamp)) << Ui.Memo[5 + i];
    }
    EXPECT_EQ(Ui.Boxes, TLines{"更新完成." + std::string(20, ' ')});
    EXPECT_EQ(Buttons, (std::vector<bool>{false, true}));
    EXPECT_EQ(Ended, std::vector<TRunOutcome>{TRunOutcome::roDone});
    // -1 means no exit was asked for.
    EXPECT_EQ(Ui.ExitStatus, -1);
    EXPECT_FALSE(Run.Comport.IsOpen());
    // SetUp set it to true, so false here shows that a retail handset clears it.
    EXPECT_FALSE(DemoHandset);
    EXPECT_EQ(std::string(Run.HandsetVersion), "QX5-NOVU-TW-Z103-1-V4_10_0");

    // The bar went through the erase's percentages and the transfer's blocks, and ends empty.
    EXPECT_TRUE(Positioned(50));
    // 50 is one of the erase's percentages and 8000 a point inside the transfer; Max is the
    // image's 9000 bytes and the bar is back at 0 afterwards.
    EXPECT_TRUE(Positioned(8000));
    EXPECT_EQ(Bar.Max, 9000);
    EXPECT_EQ(Bar.Position, 0);

    ASSERT_TRUE(Sim.WaitUntil([](const THandsetReceived& r) { return r.Closings == 1; }, 2000));
    const auto got = Sim.Received();
    // The erase covers exactly the 9000 bytes of the image.
    EXPECT_EQ(got.EraseLength, 9000u);
    EXPECT_EQ(got.Image, Image);
    EXPECT_TRUE(got.ChecksumOk);
    // A retail handset is never written a name.
    EXPECT_EQ(got.Writes, 0);
}

TEST_F(UpdateRunTest, DemonstrationHandsetGetsTheRetailNameAndTheNextRunStartsClean)
{
    Play([](auto& c) { c.BuildName = "QX5-DEMO-EF-Z103-1-V2"; });
    Run.Button_DownloadClick();
    TLines expected = Join(FoundLines(), {"QX5-DEMO-EF-Z103-1-V2"});
    expected = Join(expected, TransferLines());
    expected.push_back("SetNationalCode Ok ");
    EXPECT_EQ(Ui.Memo, expected);
    EXPECT_EQ(Ui.Boxes, TLines{T::UpdateDone});
    ASSERT_TRUE(Sim.WaitUntil([](const THandsetReceived& r) { return r.Closings == 1; }, 2000));
    const std::string name = "QX5-NOVU-TW-Z103-1-V4_12_0,";
    // The expected write is byte 27 followed by the retail name and its comma.
    TBytes payload{27};
    payload.insert(payload.end(), name.begin(), name.end());
    EXPECT_EQ(Sim.Received().WritePayload, payload);

    // The next run, on a retail handset and with a new image file: the memo starts empty, the
    // flag is cleared, the file is read again and no name is written.
    Play([](auto& c) { c.BuildName = "QX5-NOVU-TW-Z103-1"; });
    Image = ImageGen::RandomBytes(4000, 12);
    Dir.Write(ImageFileName, Image);
    Ui.Boxes.clear();
    Run.Button_DownloadClick();
    // The Ui object is kept, so the counts run over both runs: two clear calls, one per run.
    EXPECT_EQ(Ui.ClearMemoCalls, 2);
    EXPECT_EQ(Ui.Memo, Join(FoundLines(), TransferLines()));
    EXPECT_FALSE(DemoHandset);
    EXPECT_EQ(Ui.Boxes, TLines{T::UpdateDone});
    ASSERT_TRUE(Sim.WaitUntil([](const THandsetReceived& r) { return r.Closings == 2; }, 2000));
    EXPECT_EQ(Sim.Received().Image, Image);
    // The simulator's counts run over both runs as well: this one write is the first run's, so the
    // retail run wrote none.
    EXPECT_EQ(Sim.Received().Writes, 1);
    EXPECT_EQ(Buttons, (std::vector<bool>{false, true, false, true}));
}

TEST_F(UpdateRunTest, ForeignHandsetEndsTheProcessWithTheFlashUntouched)
{
    Play([](auto& c) { c.BuildName = "QX5-NOVU-HK-Z103-1"; });
    // A foreign handset ends the process, and that leaves no outcome and no second button entry.
    EXPECT_THROW(Run.Button_DownloadClick(), TUpdaterExit);
    EXPECT_EQ(Ui.ExitStatus, 0);
    EXPECT_EQ(Ui.Memo, Join(FoundLines(), {ForeignLine}));
    EXPECT_EQ(Ui.Boxes, TLines{ForeignBox});
    EXPECT_EQ(Buttons, std::vector<bool>{false});
    EXPECT_TRUE(Ended.empty());
    const auto got = Sim.Received();
    EXPECT_EQ(got.Erases, 0);
    EXPECT_EQ(got.EraseLength, 0u);
    EXPECT_EQ(got.Transfers, 0);
}

TEST_F(UpdateRunTest, EraseFailureShowsItsBoxAndTheNextRunFindsTheSamePort)
{
    // A reply the erase does not know; the handset then gives up quickly on the transfer.
    Play([](auto& c) {
        c.EraseProgress = {10, 20, 200};
        // These changes stay for the second run below, because Play starts from the current
        // configuration.
        c.ByteLimitMs = 100;
    });
    Run.Button_DownloadClick();
    EXPECT_EQ(Ui.Memo, Join(FoundLines(), {Stamped(T::EraseStart)}));
    EXPECT_EQ(Ui.Boxes, TLines{"清除FLASH 失敗."});
    EXPECT_EQ(Buttons, (std::vector<bool>{false, true}));
    EXPECT_EQ(Ended, std::vector<TRunOutcome>{TRunOutcome::roEraseFailed});
    // Nothing closed the port, so the next run's search has to find COM5 again while the port is
    // still held.
    EXPECT_TRUE(Run.Comport.IsOpen()) << "the port stays open until the next search";
    EXPECT_EQ(Sim.Received().Closings, 0);

    // The byte limit of 100 ms from the first Play still holds here; only the erase percentages
    // change.
    Play([](auto& c) { c.EraseProgress = {0, 50, 100}; });
    Ui.Boxes.clear();
    Run.Button_DownloadClick();
    EXPECT_EQ(Ui.Memo, Join(FoundLines(), TransferLines()));
    EXPECT_EQ(Ui.Boxes, TLines{T::UpdateDone});
    ASSERT_TRUE(Sim.WaitUntil([](const THandsetReceived& r) { return r.Closings == 1; }, 2000));
    EXPECT_EQ(Sim.Received().Image, Image);
}

TEST_F(UpdateRunTest, TransferFailureStillLogsItsEndAndClosesThePort)
{
    Play([](auto& c) { c.Faults.BadChecksum = true; });
    Run.Button_DownloadClick();
    // A bad checksum is found only at the end, so all four stamped lines are there before the
    // failure box.
    EXPECT_EQ(Ui.Memo, Join(FoundLines(), TransferLines()));
    EXPECT_EQ(Ui.Boxes, TLines{"更新失敗." + std::string(20, ' ')});
    EXPECT_EQ(Buttons, (std::vector<bool>{false, true}));
    EXPECT_EQ(Ended, std::vector<TRunOutcome>{TRunOutcome::roFailed});
    EXPECT_FALSE(Run.Comport.IsOpen());
    EXPECT_TRUE(Sim.WaitUntil([](const THandsetReceived& r) { return r.Closings == 1; }, 2000));
}

// A run on the window's thread (qx5-flash's) lets the window process its messages before each
// serial step; a start taken there (a posted click, a press from outside) must not nest a second
// run inside the first.
TEST_F(UpdateRunTest, AStartWhileTheRunProcessesMessagesIsIgnored)
{
    Run.Button_DownloadClick();
    // The first, undisturbed run's bytes in both directions serve as the reference for the busy
    // run below.
    ASSERT_TRUE(Sim.WaitUntil([](const THandsetReceived& r) { return r.Closings == 1; }, 2000));
    std::vector<std::pair<bool, uint8_t>> quiet;
    for (const THandsetByte& b : Sim.Log()) quiet.emplace_back(b.FromHost, b.Value);
    Sim.ClearLog();
    // The link holds a pointer to this same member, so assigning a fresh recorder keeps it
    // attached while its memo and counters start from zero.
    Ui = TRecordingUi();
    int starts = 0;
    Ui.OnProcessMessages = [this, &starts] {
        EXPECT_TRUE(Run.Running());
        // Only the first three turns try to start; starts going above 3 shows the run went on
        // taking turns after them.
        if (++starts <= 3) Run.Button_DownloadClick();
    };
    Run.Button_DownloadClick();
    EXPECT_GT(starts, 3);
    EXPECT_FALSE(Run.Running());
    // A nested start that had been taken would have cleared the memo a second time.
    EXPECT_EQ(Ui.ClearMemoCalls, 1);
    EXPECT_EQ(Ui.Memo, Join(FoundLines(), TransferLines()));
    // The first run's outcome and this run's; the ignored starts add none.
    EXPECT_EQ(Ended, (std::vector<TRunOutcome>{TRunOutcome::roDone, TRunOutcome::roDone}));
    ASSERT_TRUE(Sim.WaitUntil([](const THandsetReceived& r) { return r.Closings == 2; }, 2000));
    std::vector<std::pair<bool, uint8_t>> busy;
    for (const THandsetByte& b : Sim.Log()) busy.emplace_back(b.FromHost, b.Value);
    EXPECT_TRUE(busy == quiet) << "the handset saw another dialogue";
}

TEST_F(UpdateRunTest, ExitDuringTheTransferClosesThePortWithoutAResultBox)
{
    Ui.OnProcessMessages = [this] {
        // The stamped transfer line is last and at least 4000 of the 9000 bytes have arrived, so
        // the exit falls in the middle of the transfer.
        if (!Ui.Memo.empty() && Ui.Memo.back() == Stamped(T::TransferStart) && Sim.Received().Image.size() >= 4000)
            Run.FormClose();
    };
    EXPECT_THROW(Run.Button_DownloadClick(), TUpdaterExit);
    EXPECT_EQ(Ui.ExitStatus, 0);
    EXPECT_FALSE(Run.Comport.IsOpen());
    EXPECT_TRUE(Ui.Boxes.empty());
    EXPECT_EQ(Ui.Memo.back(), Stamped(T::TransferStart));
    EXPECT_TRUE(Ended.empty());
    // The simulator counts no finished transfer and no closing for the cut-off run.
    EXPECT_EQ(Sim.Received().Transfers, 0);
    EXPECT_EQ(Sim.Received().Closings, 0);
}

// With no handset the search goes on for ever, the bar cycling one step a pass; the exit
// button still ends it.
TEST_F(UpdateRunTest, WithoutAHandsetTheSearchCyclesUntilExit)
{
    struct Case {
        const char* Name;
        bool Silent;
        int Passes;
    };
    // 230 passes takes the bar past 100, so its wrap to 0 can be seen; with a silent port three
    // passes are enough.
    const Case cases[] = {{"no port listed", false, 230}, {"a port that never answers", true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Ui = TRecordingUi();
        Bar = TRecordingProgress();
        // Destroyed at the end of each case, so its empty list holds for the "no port listed" case
        // only.
        std::unique_ptr<TPortMapScope> map;
        if (c.Silent) Play([](auto& p) { p.Faults.Silent = true; });
        else map = std::make_unique<TPortMapScope>(std::vector<TSerialPortEntry>{});
        // Every pass of the search lets the window process its messages, whatever the port does.
        Ui.OnProcessMessages = [&] {
            // Closes once the bar has been set c.Passes + 2 times.
            if (Bar.Positions.size() >= static_cast<size_t>(c.Passes) + 2) Run.FormClose();
        };
        EXPECT_THROW(Run.Button_DownloadClick(), TUpdaterExit);
        EXPECT_EQ(Ui.ExitStatus, 0);
        EXPECT_EQ(Ui.Memo, (TLines{T::FileOpened, T::Searching, T::PleaseWait}));
        EXPECT_TRUE(Ui.Boxes.empty());
        EXPECT_EQ(Bar.Max, 100);
        if (!c.Silent) {
            // 0, 1, ..., 99, then 100 wraps to 0, and on again.
            EXPECT_TRUE(Positioned(99));
            // The search begins at the third position so that an early 0 is not taken for the
            // wrap.
            const auto wrap = std::find(Bar.Positions.begin() + 2, Bar.Positions.end(), 0);
            ASSERT_NE(wrap, Bar.Positions.end());
            EXPECT_EQ(*(wrap - 1), 100);
            EXPECT_EQ(*(wrap + 1), 1);
        }
        // Neither case gets as far as a synchronisation with the simulator.
        EXPECT_EQ(Sim.Received().Syncs, 0);
    }
    // Buttons is not reset between the cases: one disable each, and neither case enables the
    // button again.
    EXPECT_EQ(Buttons, (std::vector<bool>{false, false}));
}

TEST_F(UpdateRunTest, RunsThatCannotStartKeepTheButtonDisabled)
{
    {
        SCOPED_TRACE("port list unreadable");
        TPortMapScope map(TFixedSerialPortMap::Unreadable());
        Run.Button_DownloadClick();
        EXPECT_EQ(Ui.Memo, (TLines{T::FileOpened, T::Searching, T::PleaseWait, "找不到COM."}));
        EXPECT_EQ(Ui.Boxes, TLines{" Enumerate COM port fail! "});
        EXPECT_EQ(Ended.back(), TRunOutcome::roNoPort);
    }
    {
        SCOPED_TRACE("image gone");
        std::filesystem::remove(Dir.File(ImageFileName));
        Ui = TRecordingUi();
        Run.Button_DownloadClick();
        // The image is loaded before the search starts, so a missing file leaves the memo empty.
        EXPECT_TRUE(Ui.Memo.empty());
        EXPECT_EQ(Ui.Boxes, TLines{std::string("Open file:") + ImageFileName + " error!"});
        EXPECT_EQ(Ended.back(), TRunOutcome::roNoImage);
    }
    EXPECT_EQ(Buttons, (std::vector<bool>{false, false}));
    // Neither run sent the handset a synchronisation.
    EXPECT_EQ(Sim.Received().Syncs, 0);
}

TEST_F(UpdateRunTest, FormCreateAttachesTheBarAndChecksTheImage)
{
    TRecordingProgress bar;
    download_format record;
    TUpdateRun created(Ui, record);
    // SetUp's random image does not pass the start-up check, so FormCreate shows its box and ends
    // the process.
    EXPECT_THROW(created.FormCreate(&bar), TUpdaterExit) << "the small test image does not pass";
    EXPECT_EQ(Ui.Boxes, TLines{"BIN files Error"});

    const auto passing = ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 3);
    Dir.Write(ImageFileName, passing);
    Ui = TRecordingUi();
    TUpdateRun good(Ui, record);
    good.FormCreate(&bar);
    EXPECT_TRUE(Ui.Boxes.empty());
    EXPECT_EQ(Ui.ExitStatus, -1);
    good.Comport.InitProgress(40);
    // The bar given to FormCreate is the one the link moves.
    EXPECT_EQ(bar.Max, 40) << "the bar is the link's";
    // After FormCreate all HandsetVersionSize bytes of the version are zero.
    EXPECT_EQ(std::string(good.HandsetVersion, HandsetVersionSize), std::string(HandsetVersionSize, '\0'));

    std::filesystem::remove(Dir.File(ImageFileName));
    Ui = TRecordingUi();
    TUpdateRun missing(Ui, record);
    EXPECT_THROW(missing.FormCreate(&bar), TUpdaterExit);
    // A missing file gives a different box from a failed check, and exit status 0.
    EXPECT_EQ(Ui.Boxes, TLines{std::string("Read ") + ImageFileName + " Failed"});
    EXPECT_EQ(Ui.ExitStatus, 0);
}

// The image sent is the image the start-up check passed: a file emptied, cut or rewritten since
// stops the run with the load's box, before the handset hears a byte.
TEST_F(UpdateRunTest, AnImageChangedAfterStartUpIsRefusedBeforeTheErase)
{
    const auto passing = ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 5);
    TBytes swapped = passing;
    // The first byte that differs from byte 0, so that the swap actually changes the file.
    const size_t at =
        std::find_if(passing.begin() + 1, passing.end(), [&](uint8_t b) { return b != passing[0]; }) - passing.begin();
    std::swap(swapped[0], swapped[at]);  // the same sums: only the CRC tells
    TBytes changed = passing;
    // Flips the lowest bit of the middle byte.
    changed[passing.size() / 2] ^= 0x01;
    struct Case {
        const char* What;
        TBytes Bytes;
    };
    const Case cases[] = {
        {"emptied", {}},
        {"shortened", TBytes(passing.begin(), passing.end() - 1)},
        {"one byte changed", changed},
        {"two bytes swapped", swapped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case starts from the passing file, so the start-up check passes and only the change
        // made after it can cause a refusal.
        Dir.Write(ImageFileName, passing);
        Ui = TRecordingUi();
        TRecordingProgress bar;
        download_format record;
        TUpdateRun run(Ui, record);
        run.Comport.Timings = ShortTimings();
        run.OnRunEnded = [this](TRunOutcome Outcome) { Ended.push_back(Outcome); };
        run.FormCreate(&bar);
        ASSERT_TRUE(Ui.Boxes.empty());

        Dir.Write(ImageFileName, c.Bytes);
        run.Button_DownloadClick();
        EXPECT_EQ(Ui.Boxes, TLines{"BIN files Error"});
        EXPECT_TRUE(Ui.Memo.empty());
        EXPECT_EQ(Ended.back(), TRunOutcome::roNoImage);
        // The simulator is shared by every case, so its byte count must still be 0 after all of
        // them.
        EXPECT_EQ(Sim.Received().BytesFromHost, 0u) << "nothing reached the handset";
    }

    // The file as it was checked goes to the handset.
    SCOPED_TRACE("unchanged");
    Dir.Write(ImageFileName, passing);
    Ui = TRecordingUi();
    TRecordingProgress bar;
    download_format record;
    TUpdateRun run(Ui, record);
    run.Comport.Timings = ShortTimings();
    run.ClosingPauseMs = 1;
    run.FormCreate(&bar);
    run.Button_DownloadClick();
    EXPECT_EQ(Ui.Boxes, TLines{T::UpdateDone});
    // A minimum-size passing image takes longer than the 9000-byte one, hence the longer wait.
    ASSERT_TRUE(Sim.WaitUntil([](const THandsetReceived& r) { return r.Closings == 1; }, 5000));
    EXPECT_EQ(Sim.Received().Image, passing);
}

namespace {

// The run on a machine whose login manager is a stand-in on a private bus: what it was asked,
// and whether the inhibitor was held at each moment the run lets the window breathe.
class KeepAwakeRunTest : public UpdateRunTest {
protected:
    void SetUp() override
    {
        UpdateRunTest::SetUp();
        ASSERT_FALSE(Bus.Address().empty()) << "dbus-daemon did not start";
        Login = std::make_unique<TFakeLoginManager>(Bus.Address());
        ASSERT_TRUE(Login->Serving());
        // Diagnostics the link writes are gathered here, and the retry advice is checked among
        // them.
        Run.Comport.Diagnostics.Sink = [this](const std::string& Text) { Advice.push_back(Text); };
        // Before each serial read and write: held or not, by the last memo line.
        Ui.OnProcessMessages = [this] {
            // Login is checked because one test resets it; each observation is filed under the
            // memo line that was last when it was made.
            if (Login && !Ui.Memo.empty()) HeldAfter[Ui.Memo.back()].push_back(Login->Held());
        };
    }
    // Every observation made after the memo line Label was the last one.
    std::vector<int> Seen(const char* Label) { return HeldAfter[Stamped(Label)]; }
    // Exactly one box was shown, and at that moment nothing was held.
    bool ReleasedBeforeTheBox() const { return HeldAtBox == std::vector<int>{0}; }

    TPrivateSystemBus Bus;
    std::unique_ptr<TFakeLoginManager> Login;
    std::vector<std::string> Advice;
    std::map<std::string, std::vector<int>> HeldAfter;
    std::vector<int> HeldAtBox;
};

bool AllAre(const std::vector<int>& Values, int Value)
{
    // An empty list is false, so a phase that was never observed fails rather than passing with
    // nothing to check.
    return !Values.empty() && std::all_of(Values.begin(), Values.end(), [&](int v) { return v == Value; });
}

TEST_F(KeepAwakeRunTest, HeldFromTheEraseToTheEndOfTheWriteThenLetGoBeforeTheBox)
{
    Ui.OnShowMessage = [this](const std::string&) {
        // The release is a closed descriptor: the login manager sees it at once, not later.
        Login->WaitFor([](const auto& r) { return !r.empty() && !r[0].Held; }, 2000);
        HeldAtBox.push_back(Login->Held());
    };
    Run.Button_DownloadClick();
    ASSERT_EQ(Ui.Boxes, TLines{T::UpdateDone});
    // Nothing is held while the handset's build name is read.
    EXPECT_TRUE(AllAre(HeldAfter["找到COM5"], 0));
    EXPECT_TRUE(AllAre(Seen(T::EraseStart), 1)) << "from the erase command on";
    EXPECT_TRUE(AllAre(Seen(T::TransferStart), 1)) << "through every block";
    EXPECT_TRUE(ReleasedBeforeTheBox());
    const auto records = Login->Records();
    // One inhibitor taken for the whole run, not one per phase.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].What, "sleep:idle");
    EXPECT_EQ(records[0].Who, program_invocation_short_name);
    EXPECT_EQ(records[0].Why, "Updating the handset's firmware");
    EXPECT_EQ(records[0].Mode, "block");
    // A run that gets through gives no advice.
    EXPECT_TRUE(Advice.empty());
}

TEST_F(KeepAwakeRunTest, LetGoAfterEveryFailureAndAdviceToRunAgain)
{
    struct Case {
        const char* What;
        std::function<void(THandsetSimConfig&)> Fault;
        std::string Box;
    };
    const Case cases[] = {
        {"erase fails",
         [](auto& c) {
             c.EraseProgress = {10, 20, 200};
             c.ByteLimitMs = 100;
         },
         "清除FLASH 失敗."},
        {"write fails", [](auto& c) { c.Faults.BadChecksum = true; }, T::UpdateFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Play(c.Fault);
        Ui.Boxes.clear();
        Advice.clear();
        HeldAtBox.clear();
        // Records pile up over the cases, so each case counts only those added after this point.
        const size_t before = Login->Records().size();
        Ui.OnShowMessage = [&](const std::string&) {
            Login->WaitFor([&](const auto& r) { return r.size() > before && !r.back().Held; }, 2000);
            HeldAtBox.push_back(Login->Held());
        };
        Run.Button_DownloadClick();
        EXPECT_EQ(Ui.Boxes, TLines{c.Box});
        // Each failing run adds exactly one record.
        EXPECT_EQ(Login->Records().size(), before + 1);
        EXPECT_TRUE(ReleasedBeforeTheBox());
        // The link's own cause comes first; the advice to run it again closes, once.
        ASSERT_FALSE(Advice.empty());
        EXPECT_EQ(Advice.back(), T::RetryAdvice);
        EXPECT_EQ(std::count(Advice.begin(), Advice.end(), T::RetryAdvice), 1);
        // Goes back to the default configuration, as Play would otherwise carry this fault into
        // the next case.
        Play([](auto& p) { p = THandsetSimConfig(); });
    }
}

TEST_F(KeepAwakeRunTest, LetGoWhenTheWindowClosesDuringTheWrite)
{
    Ui.OnProcessMessages = [this] {
        if (!Ui.Memo.empty() && Ui.Memo.back() == Stamped(T::TransferStart) && Sim.Received().Image.size() >= 4000) {
            // Noted just before the close: the inhibitor must still be held in the middle of the
            // write.
            HeldAtBox.push_back(Login->Held());
            Run.FormClose();
        }
    };
    EXPECT_THROW(Run.Button_DownloadClick(), TUpdaterExit);
    EXPECT_EQ(HeldAtBox, std::vector<int>{1});
    EXPECT_TRUE(Login->WaitFor([](const auto& r) { return r.size() == 1 && !r[0].Held; }, 2000));
}

TEST_F(KeepAwakeRunTest, WithoutALoginManagerTheRunGoesOn)
{
    Login.reset();  // the bus stays, nobody owns the login manager's name
    Run.Button_DownloadClick();
    EXPECT_EQ(Ui.Boxes, TLines{T::UpdateDone});
    // A missing login manager may give one diagnostic line but no more.
    EXPECT_LE(Advice.size(), 1u) << "said once a process at most";
}

}  // namespace
