// SPDX-License-Identifier: MIT
// The link names why it failed: each way a handset can go wrong at each point of the dialogue,
// played by the simulated handset, ends with the link's status saying what, where and which byte,
// and the port that answered the search says it once on standard error.
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/port_map_scope.h"
#include "tests/support/updater_fakes.h"
#include "tools/handset_sim/handset_sim.h"
#include "tools/image_gen/image_gen.h"
#include "updater/CComport.h"

namespace {

constexpr uint32_t WaitMs = 300;

// The update's dialogue as the run drives it, up to the first step that fails.
bool WholeDialogue(CComport& Comport, const std::vector<uint8_t>& Image)
{
    char name[256];
    return Comport.Connect() && Comport.ReadVersion(name, sizeof name) &&
           Comport.EraseFlash(static_cast<uint32_t>(Image.size())) &&
           Comport.DownloadImage(static_cast<uint32_t>(Image.size()), Image.data(), 4000, true);
}

}  // namespace

TEST(ComportStatus, EachFailureOfTheDialogueIsNamed)
{
    struct Case {
        const char* What;
        std::function<void(THandsetSimConfig&)> Play;
        TLinkFault Fault;
        const char* Text;
    };
    const Case cases[] = {
        {"silent handset", [](auto& c) { c.Faults.Silent = true; }, TLinkFault::lfTimedOut,
         "no reply to the 0x58 handshake within 300 ms"},
        {"wrong challenge answer", [](auto& c) { c.Faults.WrongChallengeAnswer = true; }, TLinkFault::lfWrongReply,
         "expected 0x5C, got 0x5D in the 0x58 handshake"},
        {"no synchronisation answer", [](auto& c) { c.Faults.MissSyncAnswerAt = 3; }, TLinkFault::lfTimedOut,
         "no reply to the synchronisation within 100 ms"},
        {"frozen at the build name",
         [](auto& c) {
             c.Faults.Phase = THandsetPhase::hpReadEcho;
             c.Faults.PhaseFault = THandsetPhaseFault::hfSilence;
         },
         TLinkFault::lfTimedOut, "no reply to the 0x52 handshake within 300 ms"},
        {"erase progress out of range",
         [](auto& c) {
             c.EraseProgress = {10, 200};
         },
         TLinkFault::lfWrongReply, "expected 0xA5, got 0xC8 in the erase"},
        {"frozen during the erase",
         [](auto& c) {
             c.Faults.Phase = THandsetPhase::hpEraseProgress;
             c.Faults.PhaseFault = THandsetPhaseFault::hfSilence;
         },
         TLinkFault::lfTimedOut, "no reply to the erase within 300 ms"},
        {"garbage for a block's answer",
         [](auto& c) {
             c.Faults.Phase = THandsetPhase::hpBlockAck;
             c.Faults.PhaseFault = THandsetPhaseFault::hfGarbage;
         },
         TLinkFault::lfWrongReply, "expected 0xAA, got 0xC3 in block 1"},
        {"checksum refused", [](auto& c) { c.Faults.BadChecksum = true; }, TLinkFault::lfWrongReply,
         "expected 0xA5, got 0xEE in the checksum"},
        {"cable pulled in block 3", [](auto& c) { c.Faults.HangUpInBlock = 2; }, TLinkFault::lfDeviceGone,
         "the device went away during the transfer"},
        {"cable pulled at the build name",
         [](auto& c) {
             c.Faults.Phase = THandsetPhase::hpReadLength;
             c.Faults.PhaseFault = THandsetPhaseFault::hfHangUp;
         },
         TLinkFault::lfDeviceGone, "the device went away while the build name was read"},
    };
    const std::vector<uint8_t> image = ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        THandsetSimConfig config;
        c.Play(config);
        THandsetSim sim(config);
        ASSERT_TRUE(sim.Start());
        CComport comport;
        comport.Timings = TComportTimings::Quick(WaitMs);
        std::vector<std::string> said;
        comport.Diagnostics.Sink = [&said](const std::string& Text) { said.push_back(Text); };
        ASSERT_TRUE(comport.OpenPort(sim.DevicePath()));
        EXPECT_EQ(comport.LinkStatus().Fault, TLinkFault::lfNone);
        EXPECT_FALSE(WholeDialogue(comport, image));
        EXPECT_EQ(comport.LinkStatus().Fault, c.Fault);
        EXPECT_EQ(LinkFaultText(comport.LinkStatus()), c.Text);
        // The closing byte after a failure does not hide its cause.
        comport.SendEnd();
        EXPECT_EQ(LinkFaultText(comport.LinkStatus()), c.Text);
        EXPECT_TRUE(said.empty()) << "a port opened by hand did not answer a search: " << said.front();
        // A new open starts afresh.
        comport.ClosePort();
        if (std::filesystem::exists(sim.DevicePath())) {
            ASSERT_TRUE(comport.OpenPort(sim.DevicePath()));
            EXPECT_EQ(comport.LinkStatus().Fault, TLinkFault::lfNone);
        }
    }
}

// Opening: a path that is no serial device and one that is not there keep the open's reason.
TEST(ComportStatus, AnOpenThatFailsKeepsItsReason)
{
    CComport comport;
    EXPECT_FALSE(comport.OpenPort("/dev/null"));
    EXPECT_EQ(comport.LinkStatus().Fault, TLinkFault::lfCannotOpen);
    EXPECT_EQ(comport.LinkStatus().OpenError, ENOTTY);
    EXPECT_FALSE(comport.OpenPort("/dev/qx5-no-such-port"));
    EXPECT_EQ(comport.LinkStatus().OpenError, ENOENT);
}

// Once the search accepted a port, the failure there is said on standard error, once.
TEST(ComportStatus, TheAnsweredPortsFailureIsSaidOnce)
{
    THandsetSimConfig config;
    config.Faults.HangUpInBlock = 1;
    THandsetSim sim(config);
    ASSERT_TRUE(sim.Start());
    TPortMapScope map({{"COM7", sim.DevicePath()}});
    CComport comport;
    comport.Timings = TComportTimings::Quick(WaitMs);
    std::vector<std::string> said;
    comport.Diagnostics.Sink = [&said](const std::string& Text) { said.push_back(Text); };
    uint16_t port = 0;
    ASSERT_TRUE(comport.FindComPort(port));
    const std::vector<uint8_t> image = ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 6);
    EXPECT_TRUE(comport.EraseFlash(static_cast<uint32_t>(image.size())));
    EXPECT_FALSE(comport.DownloadImage(static_cast<uint32_t>(image.size()), image.data(), 4000, true));
    comport.SendEnd();
    EXPECT_EQ(said,
              std::vector<std::string>{"COM7 (" + sim.DevicePath() + "): the device went away during the transfer."});
}
