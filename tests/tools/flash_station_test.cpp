// SPDX-License-Identifier: MIT
// qx5-flash as a service shop's flashing station runs it: slots named by links (as by-path names
// are) in front of simulated handsets that are plugged, updated, pulled and plugged again, the
// record file a shop keeps, Ctrl-C with a run in progress, and test images kept off real
// handsets.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/program_process.h"
#include "tests/support/strict_json.h"
#include "tests/support/temp_dir.h"
#include "tools/flash/sha256.h"
#include "tools/handset_sim/handset_sim.h"
#include "tools/image_gen/image_gen.h"
#include "tools/image_gen/test_image_mark.h"

namespace {

using TLines = std::vector<std::string>;
using namespace std::chrono_literals;

std::vector<std::string> StationCommand(std::vector<std::string> Args)
{
    Args.insert(Args.begin(), BuiltProgram("tools/flash/qx5-flash"));
    return Args;
}

TLines RecordLines(const std::string& Path)
{
    TLines lines;
    std::ifstream in(Path);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

TJson ParsedLine(const std::string& Line)
{
    TJson object;
    EXPECT_TRUE(TJsonParser(Line).Parse(object)) << Line;
    EXPECT_EQ(object.Kind, TJson::jObject) << Line;
    return object;
}

bool EventuallyTrue(const std::function<bool()>& Done, std::chrono::milliseconds Limit)
{
    const auto until = std::chrono::steady_clock::now() + Limit;
    while (!Done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

const std::string RefusedBuildName = "QX5-NOVU-HK-Z103-1-V4_10_0";

class FlashStationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Image = ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 50);
        ImagePath = Dir.Write("QX5-NOVU-TW-Z103-1-V4_12_0.bin", Image);
    }
    std::string Slot(int Index) const { return Dir.Path() + "/by-path-slot" + std::to_string(Index); }
    // A new handset on a slot: a new simulator, and the slot's link pointed at it in one step, as
    // udev replaces a by-path link.
    THandsetSim& Plug(int Index, const std::function<void(THandsetSimConfig&)>& Play = {})
    {
        THandsetSimConfig config;
        if (Play) Play(config);
        Sims.push_back(std::make_unique<THandsetSim>(config));
        std::string error;
        EXPECT_TRUE(Sims.back()->Start(&error)) << error;
        const std::string fresh = Slot(Index) + ".new";
        std::filesystem::create_symlink(Sims.back()->DevicePath(), fresh);
        std::filesystem::rename(fresh, Slot(Index));
        return *Sims.back();
    }

    TTempDir Dir;
    std::vector<uint8_t> Image;
    std::string ImagePath;
    std::vector<std::unique_ptr<THandsetSim>> Sims;
};

struct TRecorded {
    std::string Slot, Device, BuildName, Result, Cause, Com;
};

}  // namespace

// A day at the counter on three slots: a handset is updated and left plugged (never updated
// twice), a refused one stays too, a silent one never counts; the first slot's handset is
// swapped for a new one, then falls silent and comes back (a new handset to the station), and
// Ctrl-C comes while a fourth is being written. The JSON has one result per handset with its
// slot, each followed by the counts, and each slot's last word is "stopped"; the record holds
// exactly one line per handset.
TEST_F(FlashStationTest, HandsetsComeAndGoAndEachIsUpdatedOnceWhilePlugged)
{
    THandsetSim& first = Plug(1);
    const std::string firstDevice = first.DevicePath();  // a stopped simulator forgets it
    THandsetSim& refused = Plug(2, [](auto& c) { c.BuildName = RefusedBuildName; });
    Plug(3, [](auto& c) { c.Faults.Silent = true; });
    const std::string record = Dir.Path() + "/station.jsonl";
    TProgramProcess flash(StationCommand({"--station", "--json", "--record", record, "--wait", "1", "--image",
                                          ImagePath, "--port", Slot(1), "--port", Slot(2), "--port", Slot(3)}));
    const auto recorded = [&](size_t Lines) {
        return EventuallyTrue([&] { return RecordLines(record).size() >= Lines; }, 20s);
    };

    ASSERT_TRUE(first.WaitUntil([](const THandsetReceived& r) { return r.Closings >= 1; }, 20000));
    ASSERT_TRUE(recorded(2)) << "the first handset and the refused one";
    // Past the silence that would count as leaving: both are still plugged and answering.
    std::this_thread::sleep_for(4500ms);
    EXPECT_EQ(first.Received().Erases, 1) << "a handset left plugged is not updated again";
    EXPECT_EQ(refused.Received().NameReads, 1) << "a refused handset left plugged is not asked again";

    THandsetSim& second = Plug(1);
    const std::string secondDevice = second.DevicePath();
    first.Stop();
    ASSERT_TRUE(second.WaitUntil([](const THandsetReceived& r) { return r.Closings >= 1; }, 20000));
    ASSERT_TRUE(recorded(3));

    // Silent for longer than the station waits: it counts as gone, and what answers after is a
    // new handset.
    THandsetSimConfig quiet = second.Config();
    quiet.Faults.Silent = true;
    second.Configure(quiet);
    // The silence counts from the last answer, tried every half second at most; a loaded
    // machine may take a moment more to see it.
    std::this_thread::sleep_for(5500ms);
    quiet.Faults.Silent = false;
    second.Configure(quiet);
    ASSERT_TRUE(second.WaitUntil([](const THandsetReceived& r) { return r.Closings >= 2; }, 20000));
    ASSERT_TRUE(recorded(4));

    // A pause before block 100's answer holds the run inside the write.
    THandsetSim& cut = Plug(1, [](auto& c) {
        c.Faults.GapBeforeBlockAck = 100;
        c.Faults.GapMs = 3000;
    });
    second.Stop();
    ASSERT_TRUE(cut.WaitUntil([](const THandsetReceived& r) { return r.BytesFromHost > 101 * 4000; }, 20000));
    flash.SignalGroup(SIGINT);
    const auto run = flash.Wait();
    EXPECT_EQ(run.Status, 130) << "a handset's run was cut short\n" << run.Err;
    EXPECT_FALSE(flash.GroupAlive());
    EXPECT_EQ(cut.Received().Transfers, 0);

    // The JSON: per slot, each result followed by the counts, and "stopped" last.
    std::map<std::string, std::vector<TJson>> events;
    std::istringstream out(run.Out);
    std::string line;
    std::getline(out, line);
    EXPECT_EQ(ParsedLine(line).Members["event"].Text, "image");
    while (std::getline(out, line)) {
        TJson object = ParsedLine(line);
        events[object.Members["port"].Text].push_back(object);
    }
    const std::map<std::string, TLines> results = {
        {Slot(1), {"true", "true", "true", "false"}}, {Slot(2), {"false"}}, {Slot(3), {}}};
    for (const auto& [slot, expected] : results) {
        SCOPED_TRACE(slot);
        auto& list = events[slot];
        TLines got;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].Members["event"].Text != "done") continue;
            got.push_back(list[i].Members["ok"].Text);
            ASSERT_LT(i + 1, list.size());
            EXPECT_EQ(list[i + 1].Members["event"].Text, "station");
        }
        EXPECT_EQ(got, expected);
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list.back().Members["event"].Text, "stopped");
        const auto updated = std::count(expected.begin(), expected.end(), "true");
        EXPECT_EQ(list.back().Members["updated"].Text, std::to_string(updated));
        EXPECT_EQ(list.back().Members["failed"].Text, std::to_string(expected.size() - updated));
    }

    // The record: exactly one line per handset, every field there and nothing else.
    const TLines lines = RecordLines(record);
    ASSERT_EQ(lines.size(), 5u);
    const std::set<std::string> fields = {"start",      "end",           "slot",   "device",       "com",
                                          "build_name", "national_code", "image",  "image_length", "image_sha256",
                                          "result",     "cause",         "reason", "duration_ms"};
    const std::string name = THandsetSimConfig().BuildName;
    const std::vector<TRecorded> expected = {
        // The first two may come in either order.
        {Slot(1), firstDevice, name, "updated", "", "100"},
        {Slot(2), refused.DevicePath(), RefusedBuildName, "failed", "refused", "101"},
        {Slot(1), secondDevice, name, "updated", "", "100"},
        {Slot(1), secondDevice, name, "updated", "", "100"},
        {Slot(1), cut.DevicePath(), name, "stopped", "interrupted", "100"},
    };
    std::vector<TJson> parsed;
    for (const auto& l : lines) parsed.push_back(ParsedLine(l));
    if (parsed[0].Members["slot"].Text == Slot(2)) std::swap(parsed[0], parsed[1]);
    for (size_t i = 0; i < parsed.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        auto& r = parsed[i].Members;
        std::set<std::string> keys;
        for (const auto& [key, value] : r) keys.insert(key);
        EXPECT_EQ(keys, fields);
        EXPECT_EQ(r["slot"].Text, expected[i].Slot);
        EXPECT_EQ(r["device"].Text, expected[i].Device);
        EXPECT_EQ(r["com"].Text, expected[i].Com);
        EXPECT_EQ(r["build_name"].Text, expected[i].BuildName);
        EXPECT_EQ(r["national_code"].Kind, TJson::jNull) << "the update never asks for it";
        EXPECT_EQ(r["image"].Text, ImagePath);
        EXPECT_EQ(r["image_length"].Text, std::to_string(Image.size()));
        EXPECT_EQ(r["image_sha256"].Text, Sha256Hex(Image));
        EXPECT_EQ(r["result"].Text, expected[i].Result);
        if (expected[i].Cause.empty()) EXPECT_EQ(r["cause"].Kind, TJson::jNull);
        else EXPECT_EQ(r["cause"].Text, expected[i].Cause);
        EXPECT_EQ(r["duration_ms"].Kind, TJson::jNumber);
        // The times are UTC with milliseconds, so they sort as text.
        EXPECT_TRUE(std::regex_match(r["start"].Text, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
        EXPECT_LE(r["start"].Text, r["end"].Text);
    }
}

// The record is kept without a station too: one line per port's result, the search that found
// nobody among them.
TEST_F(FlashStationTest, OneRunRecordsEveryResult)
{
    THandsetSim& good = Plug(1);
    Plug(2, [](auto& c) { c.Faults.Silent = true; });
    const std::string record = Dir.Path() + "/once.jsonl";
    const auto run = RunProgram(StationCommand(
        {"--quiet", "--record", record, "--wait", "1", "--image", ImagePath, "--port", Slot(1), "--port", Slot(2)}));
    EXPECT_EQ(run.Status, 1) << run.Err;
    TLines lines = RecordLines(record);
    ASSERT_EQ(lines.size(), 2u);
    std::map<std::string, TJson> bySlot;
    for (const auto& l : lines) {
        TJson r = ParsedLine(l);
        bySlot[r.Members["slot"].Text] = r;
    }
    EXPECT_EQ(bySlot[Slot(1)].Members["result"].Text, "updated");
    EXPECT_EQ(bySlot[Slot(1)].Members["device"].Text, good.DevicePath());
    EXPECT_EQ(bySlot[Slot(2)].Members["result"].Text, "failed");
    EXPECT_EQ(bySlot[Slot(2)].Members["cause"].Text, "no-answer");
    EXPECT_EQ(bySlot[Slot(2)].Members["device"].Kind, TJson::jNull);
    EXPECT_EQ(bySlot[Slot(2)].Members["build_name"].Kind, TJson::jNull);
    // Appended: a second run adds its lines after the first's.
    RunProgram(StationCommand({"--quiet", "--record", record, "--image", ImagePath, "--port", Slot(1)}));
    EXPECT_EQ(RecordLines(record).size(), 3u);
}

// A test image is refused, before any port is opened, wherever a device may be a real handset;
// on pseudo-terminals it is written as any image.
TEST_F(FlashStationTest, ATestImageIsRefusedOffPseudoTerminals)
{
    std::vector<uint8_t> marked = ImageGen::RandomBytes(ImageGen::MinimumPassingSize, 51);
    ASSERT_TRUE(ImageGen::MarkAndMakePass(marked));
    const std::string image = Dir.Write("test.bin", marked);
    THandsetSim& sim = Plug(1);
    const std::string notATerminal = Dir.Path() + "/not-a-tty";
    std::filesystem::create_symlink("/dev/null", notATerminal);
    const std::string head = "qx5-flash: " + image + " is a test image made by qx5-make-image, not firmware: ";
    const std::string tail = " (--allow-test-image writes it all the same)\n";
    struct Case {
        const char* What;
        std::vector<std::string> Ports;
        std::string Why;
    };
    const Case cases[] = {
        {"a device that is no pseudo-terminal",
         {Slot(1), "/dev/null"},
         "/dev/null is not a pseudo-terminal, so it may be a real handset"},
        {"a link to one",
         {notATerminal, Slot(1)},
         notATerminal + " is not a pseudo-terminal, so it may be a real handset"},
        {"every serial port", {}, "the search of every serial port would write it to a real handset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<std::string> args{"--image", image};
        for (const auto& port : c.Ports) args.insert(args.end(), {"--port", port});
        const auto run = RunProgram(StationCommand(args));
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(run.Err, head + c.Why + tail);
    }
    EXPECT_EQ(sim.Received().BytesFromHost, 0u) << "no port was opened";

    const auto allowed =
        RunProgram(StationCommand({"--image", image, "--allow-test-image", "--quiet", "--port", "/dev/null"}));
    EXPECT_EQ(allowed.Status, 1) << "written, and /dev/null is no serial device";
    EXPECT_EQ(allowed.Err.find("test image"), std::string::npos) << allowed.Err;

    const auto written = RunProgram(StationCommand({"--image", image, "--quiet", "--port", Slot(1)}));
    EXPECT_EQ(written.Status, 0) << written.Err;
    ASSERT_TRUE(sim.WaitUntil([](const THandsetReceived& r) { return r.Closings >= 1; }, 5000));
    EXPECT_EQ(sim.Received().Image, marked);
}
