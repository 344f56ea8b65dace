// SPDX-License-Identifier: MIT
#include "tools/demo/demo_setup.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/serial_port_map.h"
#include "tests/support/port_map_scope.h"
#include "tests/support/updater_fakes.h"
#include "tools/demo/demo_options.h"
#include "tools/image_gen/image_gen.h"
#include "updater/Unit1_checks.h"
#include "updater/download_format.h"

// Each case parses one argument list: a valid list must give options that satisfy Holds, and an
// invalid one must give no options and a non-empty error.
TEST(DemoOptions, ParsesEveryOptionAndRefusesWhatItDoesNotKnow)
{
    struct Case {
        std::vector<std::string> Args;
        bool Valid;
        // Null for the invalid cases, which is fine because Holds is only called after parsing
        // succeeds.
        std::function<bool(const TDemoOptions&)> Holds;
    };
    const Case cases[] = {
        {{},
         true,
         [](const TDemoOptions& o) {
             // With no arguments every flag is off, the handset is the normal kind, and the device
             // and screenshot directory are empty.
             return !o.Headless && !o.Auto && !o.Log && !o.Pace && o.Handset == THandsetKind::hkNormal &&
                    o.Device.empty() && o.ScreenshotDir.empty();
         }},
        {{"--headless", "--auto", "--log", "--pace"},
         true,
         [](const TDemoOptions& o) { return o.Headless && o.Auto && o.Log && o.Pace; }},
        {{"--screenshots", "out"}, true, [](const TDemoOptions& o) { return o.ScreenshotDir == "out"; }},
        {{"--handset", "demo"}, true, [](const TDemoOptions& o) { return o.Handset == THandsetKind::hkDemo; }},
        {{"--handset", "foreign"}, true, [](const TDemoOptions& o) { return o.Handset == THandsetKind::hkForeign; }},
        {{"--handset", "silent"}, true, [](const TDemoOptions& o) { return o.Handset == THandsetKind::hkSilent; }},
        {{"--device", "/dev/ttyUSB0"}, true, [](const TDemoOptions& o) { return o.Device == "/dev/ttyUSB0"; }},
        {{"--help"}, true, [](const TDemoOptions& o) { return o.Help; }},
        {{"--clock", "2026-03-04 05:06:07"},
         true,
         [](const TDemoOptions& o) {
             // tm_year counts from 1900 and tm_mon from 0, so 2026-03-04 reads as 126 and 2.
             return o.Clock && o.Clock->tm_year == 126 && o.Clock->tm_mon == 2 && o.Clock->tm_mday == 4 &&
                    o.Clock->tm_hour == 5 && o.Clock->tm_min == 6 && o.Clock->tm_sec == 7;
         }},
        {{"--clock", "2026-03-04"}, false, nullptr},
        {{"--clock", "2026-03-04 05:06:07 tomorrow"}, false, nullptr},
        {{"--clock"}, false, nullptr},
        {{"--handset", "nokia"}, false, nullptr},
        {{"--handset"}, false, nullptr},
        {{"--screenshots"}, false, nullptr},
        {{"--screenshots", ""}, false, nullptr},
        {{"--device"}, false, nullptr},
        {{"--fast"}, false, nullptr},
        {{"out"}, false, nullptr},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.Args) joined += a + " ";
        // The joined arguments, such as "--clock 2026-03-04 ", name the failing case in the test
        // output.
        SCOPED_TRACE(joined);
        std::string error;
        const auto options = ParseDemoOptions(c.Args, error);
        // ASSERT rather than EXPECT, so a wrong verdict stops before the optional is dereferenced;
        // the parser's error is printed with it.
        ASSERT_EQ(options.has_value(), c.Valid) << error;
        if (options) EXPECT_TRUE(c.Holds(*options));
        else EXPECT_FALSE(error.empty());
    }
}

// The working directory must hold an image that passes the generator's own check and fits the
// download capacity, and it must vanish when the object is destroyed.
TEST(DemoSetup, WorkingDirectoryHoldsAPassingImageAndGoesAway)
{
    std::string dir;
    {
        TDemoWorkDir work;
        // The path is copied out so the directory's absence can be checked after the inner scope
        // ends.
        dir = work.Path();
        std::ifstream in(dir + "/" + ImageFileName, std::ios::binary);
        const std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(ImageGen::ImagePasses(image));
        EXPECT_LE(image.size(), DownloadCapacity);
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(DemoSetup, PortMapListsTheHandsetDeviceOnly)
{
    struct Case {
        const char* Path;
        uint16_t Com;
    };
    // The pseudo-terminal must map to DemoComNumber, and each real device path to the COM number
    // listed beside it.
    const Case cases[] = {{"/dev/pts/7", DemoComNumber}, {"/dev/ttyUSB1", 34}, {"/dev/ttyACM0", 65}, {"/dev/ttyS2", 3}};
    TPortMapScope restore(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        // Each install replaces the previous map, so the list holds exactly one entry in every
        // case.
        InstallDemoPortMap(c.Path);
        const auto list = CurrentSerialPortMap().List();
        ASSERT_TRUE(list);
        ASSERT_EQ(list->size(), 1u);
        EXPECT_EQ((*list)[0].ComName, "COM" + std::to_string(c.Com));
        // The reverse lookup must turn the COM number back into the same device path.
        EXPECT_EQ(SerialDevicePath(c.Com), c.Path);
    }
}

// Each kind of simulated handset plays the part its name promises to the updater's checks.
TEST(DemoSetup, HandsetKindsMeetTheUpdatersChecksAsNamed)
{
    // NoAnswer is for a handset that never replies, so the check stops at Connect.
    enum TVerdict { Accepted, Demonstration, Rejected, NoAnswer };
    struct Case {
        THandsetKind Kind;
        TVerdict Verdict;
    };
    const Case cases[] = {{THandsetKind::hkNormal, Accepted},
                          {THandsetKind::hkDemo, Demonstration},
                          {THandsetKind::hkForeign, Rejected},
                          {THandsetKind::hkSilent, NoAnswer}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        THandsetSim sim(DemoHandsetConfig(c.Kind, false));
        std::string error;
        ASSERT_TRUE(sim.Start(&error)) << error;
        TRecordingUi ui;
        CComport comport;
        comport.SetUi(&ui);
        // The short timings keep each case fast; EchoMs bounds how long Connect waits for the
        // silent handset.
        comport.Timings.SettleMs = 1;
        comport.Timings.EchoMs = 200;
        ASSERT_TRUE(comport.OpenPort(sim.DevicePath()));
        if (c.Verdict == NoAnswer) {
            EXPECT_FALSE(comport.Connect());
            // Nothing further can be checked without a connection.
            continue;
        }
        ASSERT_TRUE(comport.Connect());
        char version[HandsetVersionSize] = {};
        // DemoHandset is global and set by Check_Version, so it is cleared first; otherwise a
        // value left by the demo case could satisfy a later case.
        DemoHandset = false;
        if (c.Verdict == Rejected) {
            // A rejected handset ends the update by throwing TUpdaterExit rather than returning.
            EXPECT_THROW(Check_Version(comport, ui, version), TUpdaterExit);
        } else {
            Check_Version(comport, ui, version);
            EXPECT_EQ(DemoHandset, c.Verdict == Demonstration);
        }
    }
}
