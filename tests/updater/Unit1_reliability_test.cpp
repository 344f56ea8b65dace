// SPDX-License-Identifier: MIT
// The update run against a handset that fails in each way a cable and a boot ROM can: it hangs
// up, falls silent, sends garbage or answers just inside or just outside the time limit, at every
// point of the dialogue where it answers. Each run must end within that limit with the box that
// belongs to the phase, give the window its turn all along (so the exit button works), and write
// nothing to the flash once the image failed to load.
#include "updater/Unit1_run.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>

#include <gtest/gtest.h>

#include "tests/support/port_map_scope.h"
#include "tests/support/temp_dir.h"
#include "tests/support/updater_fakes.h"
#include "tools/handset_sim/handset_sim.h"
#include "tools/image_gen/image_gen.h"
#include "updater/Unit1_texts.h"

namespace {

namespace T = Unit1Texts;
namespace fs = std::filesystem;
using TClock = std::chrono::steady_clock;
using TLines = std::vector<std::string>;
using std::chrono::milliseconds;

// The limit of the phase under test; the other limits stay short.
constexpr uint32_t LimitMs = 1200;
// What a loaded machine may add to a limit (a sanitizer build shares two cores with others).
constexpr milliseconds Slack{600};

const char* const DemoName = "QX5-DEMO-EF-Z103-1-V2";

// How a run ends.
enum TEnd {
    endDone,          // "更新完成." and the image on the handset
    endRejected,      // the name was not read: the foreign box, the process ends, flash untouched
    endEraseFailed,   // "清除FLASH 失敗.", nothing transferred, the port stays open
    endFailed,        // "更新失敗.", the port closed
    endNameNotSet,    // a demonstration handset that missed its new name: "更新完成." all the same
    endSearchGoesOn,  // the handset is gone: only the exit button ends the search
};

struct TPhase {
    const char* Name;
    THandsetPhase Phase;
    uint32_t TComportTimings::*Limit;
    TEnd Failure;  // what a handset that fails here leads to
    bool Demo = false;
    int Times = 1;  // how often a slow answer comes: a limit holds per byte, not per phase
};

const TPhase Phases[] = {
    {"SyncEcho", THandsetPhase::hpSyncEcho, &TComportTimings::EchoMs, endDone},
    {"SyncAnswer", THandsetPhase::hpSyncAnswer, &TComportTimings::SyncAnswerMs, endDone},
    {"ReadEcho", THandsetPhase::hpReadEcho, &TComportTimings::EchoMs, endRejected},
    {"ReadLength", THandsetPhase::hpReadLength, &TComportTimings::ReplyMs, endRejected},
    {"ReadName", THandsetPhase::hpReadName, &TComportTimings::ReplyMs, endRejected},
    {"EraseEcho", THandsetPhase::hpEraseEcho, &TComportTimings::EchoMs, endEraseFailed},
    {"EraseProgress", THandsetPhase::hpEraseProgress, &TComportTimings::EraseByteMs, endEraseFailed, false, 3},
    {"EraseDone", THandsetPhase::hpEraseDone, &TComportTimings::EraseByteMs, endEraseFailed},
    {"BlockAck", THandsetPhase::hpBlockAck, &TComportTimings::BlockAckMs, endFailed, false, 2},
    {"FinalAck", THandsetPhase::hpFinalAck, &TComportTimings::FinalAckMs, endFailed},
    {"WriteEcho", THandsetPhase::hpWriteEcho, &TComportTimings::EchoMs, endNameNotSet, true},
};

enum TFault { fHangUp, fSilence, fGarbage, fJustInTime, fTooLate };
const char* const FaultNames[] = {"HangUp", "Silence", "Garbage", "JustInTime", "TooLate"};

// A window that notes when it gets its turn: message processing, and the modal loop of a box.
// A click that waits is handled at the next turn.
class TTimedUi : public TRecordingUi {
public:
    std::vector<TClock::time_point> Turns;

    void ProcessMessages() override
    {
        Turns.push_back(TClock::now());
        TRecordingUi::ProcessMessages();
    }
    void ShowMessage(const std::string& Text) override
    {
        Turns.push_back(TClock::now());
        if (OnProcessMessages) OnProcessMessages();
        TRecordingUi::ShowMessage(Text);
    }
    // The longest the window went without a turn.
    milliseconds LongestWait(TClock::time_point Start, TClock::time_point End) const
    {
        TClock::duration longest{};
        TClock::time_point last = Start;
        for (auto t : Turns) {
            longest = std::max(longest, t - last);
            last = t;
        }
        longest = std::max(longest, End - last);
        return std::chrono::duration_cast<milliseconds>(longest);
    }
};

class UpdateReliabilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DemoHandset = false;
        Image = ImageGen::RandomBytes(9000, 31);  // two full blocks and a ragged tail
        Dir.Write(ImageFileName, Image);
        std::string error;
        ASSERT_TRUE(Sim.Start(&error)) << error;
        Map = std::make_unique<TPortMapScope>(std::vector<TSerialPortEntry>{{"COM5", Sim.DevicePath()}});
        Run.Comport.Timings = ShortTimings();
        Run.ClosingPauseMs = 1;
        Run.LocalTime = FixedTime;
        Run.EnableDownload = [this](bool Enabled) { Buttons.push_back(Enabled); };
        Run.Comport.SetUi(&Ui);
        Run.Comport.SetProgressBar(&Bar);
    }
    void TearDown() override
    {
        Run.Comport.ClosePort();
        Sim.Stop();
    }
    // Runs the update; answers whether it ended the process.
    bool Update()
    {
        Start = TClock::now();
        bool exited = false;
        try {
            Run.Button_DownloadClick();
        } catch (const TUpdaterExit&) {
            exited = true;
        }
        End = TClock::now();
        return exited;
    }
    static TLines Found() { return {T::FileOpened, T::Searching, T::PleaseWait, "找到COM5"}; }
    static TLines Stamped(std::initializer_list<const char*> Labels)
    {
        TLines lines;
        for (const char* label : Labels) lines.push_back(T::TimeStampedLine(label, FixedTime()));
        return lines;
    }
    static TLines Join(TLines A, const TLines& B)
    {
        A.insert(A.end(), B.begin(), B.end());
        return A;
    }

    TTempDir Dir;
    TCurrentDirectory Here{Dir.Path()};
    std::vector<uint8_t> Image;
    THandsetSim Sim;
    std::unique_ptr<TPortMapScope> Map;
    TTimedUi Ui;
    TRecordingProgress Bar;
    download_format Record;
    TUpdateRun Run{Ui, Record};
    std::vector<bool> Buttons;
    TClock::time_point Start, End;
};

class PhaseFaultTest : public UpdateReliabilityTest, public ::testing::WithParamInterface<std::tuple<TPhase, TFault>> {
protected:
    void SetUp() override
    {
        UpdateReliabilityTest::SetUp();
        const auto& [phase, fault] = GetParam();
        Run.Comport.Timings.*phase.Limit = LimitMs;
        auto config = Sim.Config();
        if (phase.Demo) config.BuildName = DemoName;
        auto& f = config.Faults;
        f.Phase = phase.Phase;
        f.PhaseTimes = phase.Times;
        const THandsetPhaseFault plays[] = {THandsetPhaseFault::hfHangUp, THandsetPhaseFault::hfSilence,
                                            THandsetPhaseFault::hfGarbage, THandsetPhaseFault::hfDelay,
                                            THandsetPhaseFault::hfDelay};
        f.PhaseFault = plays[fault];
        f.DelayMs = fault == fJustInTime ? LimitMs * 3 / 4 : LimitMs * 5 / 4;
        Sim.Configure(config);
    }
    // What the run comes to: a slow answer inside the limit is no failure, and a failed
    // synchronisation is tried again on the next pass unless the handset is gone.
    TEnd Expected() const
    {
        const auto& [phase, fault] = GetParam();
        if (fault == fJustInTime) return endDone;
        if (phase.Failure == endDone && fault == fHangUp) return endSearchGoesOn;
        return phase.Failure;
    }
};

// Test names and failure messages name the phase, not its bytes.
void PrintTo(const TPhase& Phase, std::ostream* Out) { *Out << Phase.Name; }

// The faults that keep the run waiting, when a user loses patience.
class PhaseWaitTest : public PhaseFaultTest {};

std::string PhaseFaultName(const ::testing::TestParamInfo<std::tuple<TPhase, TFault>>& Info)
{
    return std::string(std::get<0>(Info.param).Name) + "_" + FaultNames[std::get<1>(Info.param)];
}

}  // namespace

TEST_P(PhaseFaultTest, EndsWithinTheLimitWithThePhasesBox)
{
    const auto& [phase, fault] = GetParam();
    const TEnd expected = Expected();
    int passes = 0;
    if (expected == endSearchGoesOn) {
        // The user gives up after a few more passes of the search.
        Ui.OnProcessMessages = [&] {
            if (Sim.Summary().HungUp && ++passes == 3) Run.FormClose();
        };
    }
    const bool exited = Update();
    const THandsetReceived got = Sim.Received();
    ASSERT_GE(got.PhaseFaults, 1) << "the handset never reached the phase";

    // The window had its turn at least once a limit, whatever the handset did.
    EXPECT_LE(Ui.LongestWait(Start, End), milliseconds(LimitMs) + Slack);
    const auto afterFault = std::chrono::duration_cast<milliseconds>(End - got.FirstPhaseFault);
    if (expected != endDone && expected != endSearchGoesOn) {
        // A hang-up ends the wait at once; anything else within the limit.
        EXPECT_LE(afterFault, fault == fHangUp ? Slack : milliseconds(LimitMs) + Slack);
    }

    const TLines transfer = Stamped({T::EraseStart, T::EraseEnd, T::TransferStart, T::TransferEnd});
    TLines found = Join(Found(), {"GetNationalCode"});
    if (phase.Demo) found.push_back(DemoName);
    switch (expected) {
    case endDone:
        EXPECT_FALSE(exited);
        EXPECT_EQ(Ui.Memo, Join(Join(found, transfer), phase.Demo ? TLines{"SetNationalCode Ok "} : TLines{}));
        EXPECT_EQ(Ui.Boxes, TLines{T::UpdateDone});
        EXPECT_EQ(got.Image, Image);
        EXPECT_TRUE(got.ChecksumOk);
        EXPECT_EQ(Buttons, (std::vector<bool>{false, true}));
        break;
    case endNameNotSet:
        EXPECT_FALSE(exited);
        EXPECT_EQ(Ui.Memo, Join(Join(found, transfer), {"SetNationalCode Error !!!"}));
        EXPECT_EQ(Ui.Boxes, TLines{T::UpdateDone});
        EXPECT_EQ(got.Image, Image);
        EXPECT_EQ(got.Writes, 0);
        break;
    case endRejected:
        EXPECT_TRUE(exited);
        EXPECT_EQ(Ui.ExitStatus, 0);
        EXPECT_EQ(Ui.Memo, Join(Found(), {"GetNationalCode Error !!!", "System Error: GetNationalCode TW Error !!!"}));
        EXPECT_EQ(Ui.Boxes, TLines{ForeignBox});
        EXPECT_EQ(got.EraseLength, 0u) << "the flash was touched";
        break;
    case endEraseFailed:
        EXPECT_FALSE(exited);
        EXPECT_EQ(Ui.Memo, Join(found, Stamped({T::EraseStart})));
        EXPECT_EQ(Ui.Boxes, TLines{T::EraseFailed});
        EXPECT_EQ(Buttons, (std::vector<bool>{false, true}));
        EXPECT_EQ(Run.LastOutcome(), TRunOutcome::roEraseFailed);
        EXPECT_EQ(got.ImageLength, 0u) << "a transfer began after the erase failed";
        break;
    case endFailed:
        EXPECT_FALSE(exited);
        EXPECT_EQ(Ui.Memo, Join(found, transfer));
        EXPECT_EQ(Ui.Boxes, TLines{T::UpdateFailed});
        EXPECT_EQ(Buttons, (std::vector<bool>{false, true}));
        EXPECT_EQ(Run.LastOutcome(), TRunOutcome::roFailed);
        EXPECT_FALSE(Run.Comport.IsOpen());
        break;
    case endSearchGoesOn:
        EXPECT_TRUE(exited);
        EXPECT_EQ(Ui.ExitStatus, 0);
        EXPECT_EQ(Ui.Memo, (TLines{T::FileOpened, T::Searching, T::PleaseWait}));
        EXPECT_TRUE(Ui.Boxes.empty());
        EXPECT_FALSE(Run.Comport.IsOpen());
        break;
    }
}

// The user presses exit while the handset keeps the run waiting: the click is handled at the
// window's next turn, within the limit, and the process ends without a result box.
TEST_P(PhaseWaitTest, ExitDuringTheWaitEndsTheRun)
{
    Ui.OnProcessMessages = [&] {
        if (Sim.Summary().PhaseFaults > 0) Run.FormClose();
    };
    EXPECT_TRUE(Update());
    const THandsetReceived got = Sim.Received();
    ASSERT_GE(got.PhaseFaults, 1);
    EXPECT_EQ(Ui.ExitStatus, 0);
    EXPECT_FALSE(Run.Comport.IsOpen());
    EXPECT_TRUE(Ui.Boxes.empty());
    EXPECT_LE(std::chrono::duration_cast<milliseconds>(End - got.FirstPhaseFault), milliseconds(LimitMs) + Slack);
    EXPECT_EQ(got.Closings, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, PhaseFaultTest,
                         ::testing::Combine(::testing::ValuesIn(Phases),
                                            ::testing::Values(fHangUp, fSilence, fGarbage, fJustInTime, fTooLate)),
                         PhaseFaultName);
INSTANTIATE_TEST_SUITE_P(EveryPhase, PhaseWaitTest,
                         ::testing::Combine(::testing::ValuesIn(Phases), ::testing::Values(fSilence, fTooLate)),
                         PhaseFaultName);

// An image that does not load stops the run before the port search: the handset sees not one
// byte, also when an earlier run left a good image in memory.
TEST_F(UpdateReliabilityTest, NoByteReachesTheHandsetAfterAFailedLoad)
{
    ASSERT_FALSE(Update());
    ASSERT_EQ(Ui.Boxes, TLines{T::UpdateDone});
    ASSERT_TRUE(Sim.WaitUntil([](const THandsetReceived& r) { return r.Closings == 1; }, 2000));
    const std::string file = Dir.File(ImageFileName);
    struct Case {
        const char* Name;
        std::function<void()> Spoil;
        std::string Box;
    };
    const Case cases[] = {
        {"gone", [&] { fs::remove(file); }, std::string("Open file:") + ImageFileName + " error!"},
        {"a directory", [&] { fs::create_directory(file); }, std::string("Read file:") + ImageFileName + " error!"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         std::string("Read file:") + ImageFileName + " error!"},
        {"larger than the buffer",
         [&] {
             std::ofstream(file, std::ios::binary);
             fs::resize_file(file, (16u << 20) + 1);
         },
         std::string("Read file:") + ImageFileName + " error!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(file);
        c.Spoil();
        const uint64_t before = Sim.Summary().BytesFromHost;
        Ui.Boxes.clear();
        Buttons.clear();
        EXPECT_FALSE(Update());
        EXPECT_EQ(Ui.Boxes, TLines{c.Box});
        EXPECT_TRUE(Ui.Memo.empty());
        EXPECT_EQ(Run.LastOutcome(), TRunOutcome::roNoImage);
        EXPECT_EQ(Buttons, std::vector<bool>{false});
        EXPECT_FALSE(Run.Comport.IsOpen());
        EXPECT_EQ(Sim.Summary().BytesFromHost, before);
    }
    EXPECT_EQ(Sim.Received().Erases, 1);
}

// The port search on a machine whose serial console is a real UART: a whole update runs on the
// USB port and the console's device is never opened (a byte on it would reach whoever is logged
// in there, and opening it can reset the line).
TEST_F(UpdateReliabilityTest, TheConsoleTtyIsNeverOpened)
{
    TTempDir sys, dev;
    for (const char* name : {"ttyS0", "ttyS1", "ttyUSB0", "console"})
        fs::create_directories(fs::path(sys.Path()) / name);
    std::ofstream(fs::path(sys.Path()) / "ttyS0" / "type") << "4\n";
    std::ofstream(fs::path(sys.Path()) / "ttyS1" / "type") << "4\n";
    std::ofstream(fs::path(sys.Path()) / "console" / "active") << "tty0 ttyS0\n";
    const std::string console = dev.Write("ttyS0", std::vector<uint8_t>{});
    dev.Write("ttyS1", std::vector<uint8_t>{});
    fs::create_symlink(Sim.DevicePath(), dev.File("ttyUSB0"));

    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, console.c_str(), IN_OPEN), 0);
    TPortMapScope map(std::make_unique<TSysfsSerialPortMap>(sys.Path(), dev.Path()));
    EXPECT_FALSE(Update());
    EXPECT_EQ(Ui.Memo.at(3), "找到COM33");
    EXPECT_EQ(Ui.Boxes, TLines{T::UpdateDone});
    char events[4096];
    EXPECT_LE(::read(watch, events, sizeof events), 0) << "the console's device was opened";
    ::close(watch);
}
