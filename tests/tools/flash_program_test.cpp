// SPDX-License-Identifier: MIT
// qx5-flash as a service counter runs it: the program against simulated handsets on
// pseudo-terminals, one at a time and several at once, with its texts, its JSON, the bytes each
// handset heard, its exit status and Ctrl-C.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/serial_port.h"
#include "tests/support/fake_login_manager.h"
#include "tests/support/program_process.h"
#include "tests/support/strict_json.h"
#include "tests/support/temp_dir.h"
#include "tests/support/updater_fakes.h"
#include "tools/flash/sha256.h"
#include "tools/handset_sim/handset_sim.h"
#include "tools/image_gen/image_gen.h"

namespace {

using TBytes = std::vector<uint8_t>;
using TLines = std::vector<std::string>;

const std::string DoneBox = "更新完成.                    ";

std::string FlashProgram() { return BuiltProgram("tools/flash/qx5-flash"); }

std::vector<std::string> FlashCommand(std::vector<std::string> Args)
{
    Args.insert(Args.begin(), FlashProgram());
    return Args;
}

TProgramResult RunFlash(const std::vector<std::string>& Args) { return RunProgram(FlashCommand(Args)); }

TLines SplitLines(const std::string& Text)
{
    TLines lines;
    std::istringstream in(Text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// The log's time stamps as <time>: the run's own clock cannot be fixed from outside.
std::string WithoutTimes(const std::string& Text)
{
    static const std::regex stamp(
        "(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
        "[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}");
    return std::regex_replace(Text, stamp, "<time>");
}

// What the report shows of one port's successful update, without a live line: its memo lines
// and box (each row after Prefix) and its step lines (naming it Name).
TLines UpdatedTexts(const std::string& Prefix, const std::string& Name, int Com)
{
    const std::string step = "qx5-flash: " + Name + ": ";
    return {Prefix + "開啟檔案完成",
            Prefix + "自動尋找COM,....請稍後",
            Prefix + "此程序可能需要30秒時間,請耐心等候!!",
            step + "searching",
            Prefix + "找到COM" + std::to_string(Com),
            step + "build name",
            Prefix + "GetNationalCode",
            step + "erasing",
            Prefix + "清除FLASH開始: <time>",
            Prefix + ".",
            Prefix + "清除FLASH結束: <time>",
            Prefix + ".",
            step + "writing",
            Prefix + "開始傳送檔案: <time>",
            Prefix + ".",
            step + "checking",
            Prefix + "結束傳送檔案: <time>",
            Prefix + ".",
            Prefix + "[message box] " + DoneBox,
            step + "done"};
}

// The lines of Lines that are about Device, time stamps taken out.
TLines LinesOf(const TLines& Lines, const std::string& Device)
{
    TLines picked;
    for (const auto& line : Lines)
        if (line.rfind(Device + ": ", 0) == 0 || line.rfind("qx5-flash: " + Device + " ", 0) == 0)
            picked.push_back(WithoutTimes(line));
    return picked;
}

using TDialogue = std::vector<std::pair<bool, uint8_t>>;  // from the host?, byte

// Every byte of a complete update of a retail handset, in order, as the simulator logs it: of
// each block's data only the first and last THandsetSim::EdgeBytes.
TDialogue ExpectedDialogue(const TBytes& Image, const THandsetSimConfig& Handset)
{
    TDialogue d;
    auto host = [&](std::initializer_list<uint8_t> Bytes) {
        for (uint8_t b : Bytes) d.push_back({true, b});
    };
    auto device = [&](std::initializer_list<uint8_t> Bytes) {
        for (uint8_t b : Bytes) d.push_back({false, b});
    };
    auto command = [&](uint8_t Command) {
        host({Command});
        device({Command});
        host({0xA3});
        device({0x5C});
        host({0xA5});
    };
    const uint32_t n = static_cast<uint32_t>(Image.size());
    const std::initializer_list<uint8_t> length = {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)};
    for (int i = 0; i < 50; ++i) {
        command(0x58);
        host({0x55});
        device({0xAA});
    }
    command(0x52);
    device({static_cast<uint8_t>(Handset.BuildName.size())});
    for (char c : Handset.BuildName) device({static_cast<uint8_t>(c)});
    command(0x56);
    host(length);
    for (uint8_t percent : Handset.EraseProgress) device({percent});
    device({0xA5});
    host(length);
    const size_t edge = THandsetSim::EdgeBytes;
    uint8_t c0 = 0, c1 = 0;
    for (size_t i = 0; i < n; ++i) (i % 2 ? c1 : c0) ^= Image[i];
    for (size_t at = 0; at < n; at += THandsetSim::BlockSize) {
        const size_t size = std::min<size_t>(THandsetSim::BlockSize, n - at);
        for (size_t i = 0; i < size; ++i)
            if (i < edge || i >= size - edge) d.push_back({true, Image[at + i]});
        if (size == THandsetSim::BlockSize) device({0xAA});
    }
    host({c0, c1});
    device({0xA5});
    host({0x60});
    return d;
}

TDialogue Heard(const THandsetSim& Sim)
{
    TDialogue d;
    for (const auto& b : Sim.Log()) d.push_back({b.FromHost, b.Value});
    return d;
}

// Each port's events from --json output, in order; fails the test on a line that does not
// parse or lacks its port and event. The image's event, which belongs to no port, comes first.
std::map<std::string, std::vector<TJson>> EventsByPort(const std::string& Out)
{
    std::map<std::string, std::vector<TJson>> events;
    bool first = true;
    for (const auto& line : SplitLines(Out)) {
        TJson object;
        EXPECT_TRUE(TJsonParser(line).Parse(object)) << line;
        EXPECT_EQ(object.Kind, TJson::jObject) << line;
        const bool image = object.Members["event"].Text == "image";
        EXPECT_EQ(image, first) << line;
        first = false;
        if (image) continue;
        EXPECT_EQ(object.Members["port"].Kind, TJson::jString) << line;
        EXPECT_EQ(object.Members["event"].Kind, TJson::jString) << line;
        events[object.Members["port"].Text].push_back(object);
    }
    return events;
}

// The texts of one kind of event, time stamps taken out.
TLines TextsOf(const std::vector<TJson>& Events, const std::string& Kind)
{
    TLines texts;
    for (auto event : Events)
        if (event.Members["event"].Text == Kind) texts.push_back(WithoutTimes(event.Members["text"].Text));
    return texts;
}

// Every port's events end with its one result.
void ExpectOneResultLast(std::map<std::string, std::vector<TJson>>& Events)
{
    for (auto& [port, events] : Events) {
        SCOPED_TRACE(port);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(
            std::count_if(events.begin(), events.end(), [](TJson e) { return e.Members["event"].Text == "done"; }), 1);
        EXPECT_EQ(events.back().Members["event"].Text, "done");
        EXPECT_EQ(events.back().Members["ok"].Kind, TJson::jBool);
    }
}

// Handsets on pseudo-terminals and a directory holding a passing image.
class FlashProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(FlashProgram())) << FlashProgram();
        Image = ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 33);
        ImagePath = Dir.Write("QX5-NOVU-TW-Z103-1-V4_12_0.bin", Image);
    }
    THandsetSim& Handset(const std::function<void(THandsetSimConfig&)>& Play = {})
    {
        THandsetSimConfig config;
        if (Play) Play(config);
        Sims.push_back(std::make_unique<THandsetSim>(config));
        std::string error;
        EXPECT_TRUE(Sims.back()->Start(&error)) << error;
        return *Sims.back();
    }
    std::vector<std::string> Args(std::initializer_list<const THandsetSim*> Ports, TLines More = {}) const
    {
        std::vector<std::string> args{"--image", ImagePath};
        for (const auto* sim : Ports) {
            args.push_back("--port");
            args.push_back(sim->DevicePath());
        }
        args.insert(args.end(), More.begin(), More.end());
        return args;
    }
    static bool Closed(THandsetSim& Sim, int Closings = 1)
    {
        return Sim.WaitUntil([&](const THandsetReceived& r) { return r.Closings >= Closings; }, 5000);
    }

    TTempDir Dir;
    TBytes Image;
    std::string ImagePath;
    std::vector<std::unique_ptr<THandsetSim>> Sims;
};

}  // namespace

TEST_F(FlashProgramTest, OneHandsetIsUpdatedAndTheTextsAreTheUpdatersOwn)
{
    THandsetSim& sim = Handset();
    const auto run = RunFlash(Args({&sim}));
    EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
    const std::string name = sim.DevicePath() + " (COM100)";
    TLines expected = UpdatedTexts("", name, 100);
    expected.insert(expected.begin(), "qx5-flash: image " + ImagePath + ", 4414003 bytes, SHA-256 " + Sha256Hex(Image));
    EXPECT_EQ(SplitLines(WithoutTimes(run.Out)), expected);
    ASSERT_TRUE(Closed(sim));
    const auto got = sim.Received();
    EXPECT_EQ(got.Image, Image);
    EXPECT_TRUE(got.ChecksumOk);
    EXPECT_EQ(got.Erases, 1);
}

// Three handsets at once, each by its own run: each hears the complete dialogue, byte for byte,
// with nothing of the others' in it, and each port's texts are whole.
TEST_F(FlashProgramTest, ThreeHandsetsAtOnceAreAllUpdatedEachDialogueByteExact)
{
    THandsetSim& a = Handset();
    THandsetSim& b = Handset([](auto& c) { c.BuildName = "QX5-OPR-TW-Z103-1-V3"; });
    THandsetSim& c = Handset([](auto& c) { c.EraseProgress = {0, 50, 100}; });
    const auto run = RunFlash(Args({&a, &b, &c}));
    EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
    const TLines lines = SplitLines(run.Out);
    int com = 100;
    for (THandsetSim* sim : {&a, &b, &c}) {
        SCOPED_TRACE(sim->DevicePath());
        const std::string device = sim->DevicePath();
        EXPECT_EQ(LinesOf(lines, device),
                  UpdatedTexts(device + ": ", device + " (COM" + std::to_string(com) + ")", com));
        ++com;
        ASSERT_TRUE(Closed(*sim));
        EXPECT_EQ(Heard(*sim), ExpectedDialogue(Image, sim->Config()));
        EXPECT_EQ(sim->Received().Image, Image);
    }
}

// Of three handsets one never answers and one is refused: the third is updated all the same,
// each port ends with its own result, and the status says not all were updated.
TEST_F(FlashProgramTest, SilentAndRefusedHandsetsDoNotStopTheThird)
{
    THandsetSim& silent = Handset([](auto& c) { c.Faults.Silent = true; });
    THandsetSim& foreign = Handset([](auto& c) { c.BuildName = "QX5-NOVU-HK-Z103-1-V4_10_0"; });
    THandsetSim& good = Handset();
    const auto run = RunFlash(Args({&silent, &foreign, &good}, {"--json", "--wait", "2"}));
    EXPECT_EQ(run.Status, 1) << run.Out << run.Err;
    auto events = EventsByPort(run.Out);
    ASSERT_EQ(events.size(), 3u);
    ExpectOneResultLast(events);
    const TLines searching = {"開啟檔案完成", "自動尋找COM,....請稍後", "此程序可能需要30秒時間,請耐心等候!!"};

    auto& quiet = events[silent.DevicePath()];
    EXPECT_EQ(TextsOf(quiet, "line"), searching);
    EXPECT_TRUE(TextsOf(quiet, "box").empty());
    EXPECT_EQ(quiet.back().Members["ok"].Text, "false");
    EXPECT_EQ(quiet.back().Members["reason"].Text, "no handset answered on " + silent.DevicePath() + " within 2 s");
    EXPECT_EQ(quiet.back().Members["cause"].Text, "no-answer");

    auto& refused = events[foreign.DevicePath()];
    TLines refusedLines = searching;
    refusedLines.insert(refusedLines.end(),
                        {"找到COM101", "GetNationalCode", "System Error: GetNationalCode TW Error !!!"});
    EXPECT_EQ(TextsOf(refused, "line"), refusedLines);
    EXPECT_EQ(TextsOf(refused, "box"), TLines{ForeignBox});
    EXPECT_EQ(refused.back().Members["reason"].Text, "the handset's build name was refused");
    EXPECT_EQ(refused.back().Members["cause"].Text, "refused");
    EXPECT_EQ(foreign.Received().Erases, 0);
    EXPECT_EQ(foreign.Received().EraseLength, 0u);

    auto& updated = events[good.DevicePath()];
    EXPECT_EQ(TextsOf(updated, "box"), TLines{DoneBox});
    EXPECT_EQ(updated.back().Members["ok"].Text, "true");
    EXPECT_EQ(updated.back().Members.count("reason"), 0u);
    TLines steps;
    int64_t lastPercent = -1;
    for (auto event : updated) {
        if (event.Members["event"].Text == "step") {
            steps.push_back(event.Members["step"].Text);
            EXPECT_EQ(event.Members["com"].Text, "102");
            EXPECT_EQ(event.Members["device"].Text, good.DevicePath());
        }
        if (event.Members["event"].Text == "progress" && event.Members["step"].Text == "writing") {
            const int64_t percent = std::stoll(event.Members["percent"].Text);
            EXPECT_GT(percent, lastPercent) << "one event per per cent, going up";
            lastPercent = percent;
            EXPECT_EQ(event.Members["total"].Text, std::to_string(Image.size()));
        }
    }
    EXPECT_EQ(steps, (TLines{"searching", "build name", "erasing", "writing", "checking"}));
    EXPECT_EQ(lastPercent, 100);
    ASSERT_TRUE(Closed(good));
    EXPECT_EQ(good.Received().Image, Image);
}

// Ctrl-C in the middle of the transfer: each run stops as by the updater's exit button, says
// so, and gives its port back before the program ends with 130.
TEST_F(FlashProgramTest, CtrlCDuringTheTransferReleasesEveryPortAndEndsWith130)
{
    // A pause before block 100's answer holds each run inside the transfer.
    const auto slow = [](THandsetSimConfig& c) {
        c.Faults.GapBeforeBlockAck = 100;
        c.Faults.GapMs = 1500;
    };
    THandsetSim& a = Handset(slow);
    THandsetSim& b = Handset(slow);
    TProgramProcess flash(FlashCommand(Args({&a, &b})));
    for (THandsetSim* sim : {&a, &b})
        ASSERT_TRUE(sim->WaitUntil([](const THandsetReceived& r) { return r.BytesFromHost > 101 * 4000; }, 30000));
    flash.SignalGroup(SIGINT);  // Ctrl-C on the terminal
    const auto run = flash.Wait();
    EXPECT_EQ(run.Status, 130) << run.Out << run.Err;
    for (THandsetSim* sim : {&a, &b}) {
        SCOPED_TRACE(sim->DevicePath());
        const TLines lines = LinesOf(SplitLines(run.Out), sim->DevicePath());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().substr(lines.back().find("): ") + 3),
                  "failed: interrupted; the boot ROM is untouched: take the battery out, put it back and run qx5-flash "
                  "again");
        EXPECT_EQ(sim->Received().Transfers, 0);
        EXPECT_EQ(sim->Received().Closings, 0);
        TSerialPort port;
        EXPECT_TRUE(port.Open(sim->DevicePath())) << "the port is free again";
    }
    EXPECT_FALSE(flash.GroupAlive()) << "no process of the run is left";
}

// qx5-flash keeps the machine awake as the updater does, one inhibitor per handset's run, and
// Ctrl-C in the middle of the write lets every one of them go.
TEST_F(FlashProgramTest, CtrlCDuringTheWriteLetsEveryInhibitorGo)
{
    TPrivateSystemBus bus;
    ASSERT_FALSE(bus.Address().empty()) << "dbus-daemon did not start";
    TFakeLoginManager login(bus.Address());
    ASSERT_TRUE(login.Serving());
    const auto slow = [](THandsetSimConfig& c) {
        c.Faults.GapBeforeBlockAck = 100;
        c.Faults.GapMs = 1500;
    };
    THandsetSim& a = Handset(slow);
    THandsetSim& b = Handset(slow);
    TProgramProcess flash(FlashCommand(Args({&a, &b})));
    for (THandsetSim* sim : {&a, &b})
        ASSERT_TRUE(sim->WaitUntil([](const THandsetReceived& r) { return r.BytesFromHost > 101 * 4000; }, 30000));
    EXPECT_EQ(login.Held(), 2) << "both runs are writing";
    flash.SignalGroup(SIGINT);  // Ctrl-C on the terminal
    const auto run = flash.Wait();
    EXPECT_EQ(run.Status, 130) << run.Out << run.Err;
    EXPECT_TRUE(login.WaitFor([](const auto& r) { return r.size() == 2 && !r[0].Held && !r[1].Held; }, 2000));
    for (const auto& record : login.Records()) {
        EXPECT_EQ(record.Who, "qx5-flash");
        EXPECT_EQ(record.What, "sleep:idle");
        EXPECT_EQ(record.Mode, "block");
    }
    EXPECT_EQ(run.Err.find("no login manager"), std::string::npos) << run.Err;
}

// Where no login manager answers the update goes on, and standard error says so once.
TEST_F(FlashProgramTest, WithoutALoginManagerTheUpdateCompletesAndSaysSoOnce)
{
    TPrivateSystemBus bus;  // a bus on which nobody serves the login manager
    ASSERT_FALSE(bus.Address().empty()) << "dbus-daemon did not start";
    THandsetSim& sim = Handset();
    const auto run = RunFlash(Args({&sim}));
    EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
    const TLines lines = SplitLines(run.Err);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("no login manager") != std::string::npos; }),
              1)
        << run.Err;
    EXPECT_TRUE(Closed(sim));
    EXPECT_EQ(sim.Received().Image, Image);
}

// The image is checked before any port is opened, as the updater checks it before its window
// opens: a wrong file ends the program with 2 and the handset hears nothing.
TEST_F(FlashProgramTest, AnImageThatFailsItsCheckEndsWithTwoBeforeAnyPortIsOpened)
{
    THandsetSim& sim = Handset();
    const std::string missing = Dir.File("missing.bin");
    const std::string wrong = Dir.Write("wrong.bin", ImageGen::RandomBytes(9000, 4));
    struct Case {
        std::string Image;
        std::string Error;
    };
    const Case cases[] = {
        {missing, "qx5-flash: Read " + missing + " Failed\n"},
        {wrong, "qx5-flash: BIN files Error\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Image);
        const auto run = RunFlash({"--image", c.Image, "--port", sim.DevicePath()});
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, c.Error);
    }
    const auto bad = RunFlash({"--wait", "soon"});
    EXPECT_EQ(bad.Status, 2);
    EXPECT_EQ(bad.Err.rfind("qx5-flash: --wait soon: ", 0), 0u) << bad.Err;
    EXPECT_NE(bad.Err.find("usage: qx5-flash"), std::string::npos);
    EXPECT_EQ(sim.Received().BytesFromHost, 0u);
}

// Each way a run can end on a handset that answers, side by side: the port's box and result
// are its own, and one failure is enough for status 1.
TEST_F(FlashProgramTest, EachPortReportsHowItsOwnRunEnded)
{
    struct Case {
        const char* What;
        std::function<void(THandsetSimConfig&)> Play;
        TLines Boxes;
        bool Ok;
        const char* Cause;
        const char* Reason;
        const char* LastLine;
    };
    const Case cases[] = {
        {"erase refused",
         [](auto& c) {
             c.EraseProgress = {10, 200};
         },
         {"清除FLASH 失敗."},
         false,
         "wrong-reply",
         "expected 0xA5, got 0xC8 in the erase",
         "清除FLASH開始: <time>\n."},
        {"checksum refused",
         [](auto& c) { c.Faults.BadChecksum = true; },
         {"更新失敗.                    "},
         false,
         "wrong-reply",
         "expected 0xA5, got 0xEE in the checksum",
         "結束傳送檔案: <time>\n."},
        {"demonstration build",
         [](auto& c) { c.BuildName = "QX5-DEMO-EF-Z103-1-V2"; },
         {DoneBox},
         true,
         "",
         "",
         "SetNationalCode Ok "},
    };
    std::vector<const THandsetSim*> sims;
    for (const auto& c : cases) sims.push_back(&Handset(c.Play));
    const auto run = RunFlash(Args({sims[0], sims[1], sims[2]}, {"--json"}));
    EXPECT_EQ(run.Status, 1) << run.Out << run.Err;
    auto events = EventsByPort(run.Out);
    ExpectOneResultLast(events);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].What);
        auto& port = events[sims[i]->DevicePath()];
        ASSERT_FALSE(port.empty());
        EXPECT_EQ(TextsOf(port, "box"), cases[i].Boxes);
        EXPECT_EQ(TextsOf(port, "line").back(), cases[i].LastLine);
        EXPECT_EQ(port.back().Members["ok"].Text, cases[i].Ok ? "true" : "false");
        EXPECT_EQ(port.back().Members["reason"].Text, cases[i].Reason);
        EXPECT_EQ(port.back().Members["cause"].Text, cases[i].Cause);
    }
}
