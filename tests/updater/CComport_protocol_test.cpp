// SPDX-License-Identifier: MIT
#include "updater/CComport.h"

#include <chrono>
#include <cstring>

#include <gtest/gtest.h>

#include "tests/support/elapsed.h"
#include "tests/support/pty_pair.h"
#include "tests/support/updater_fakes.h"
#include "tools/handset_sim/handset_sim.h"

namespace {

using namespace std::chrono;
using TBytes = std::vector<uint8_t>;

// ProtocolSlackMs is the timing allowance for the protocol tests, which also wait on the
// simulator's thread.
constexpr long ProtocolSlackMs = 200;

// The updater's link against the simulated handset.
class ProtocolTest : public ::testing::Test {
protected:
    // Each call replaces any earlier simulator. Within a loop, the port on the old device is
    // closed first; ConnectFaults does this at the end of each case.
    void StartHandset(const THandsetSimConfig& Config = {})
    {
        Handset = std::make_unique<THandsetSim>(Config);
        std::string error;
        ASSERT_TRUE(Handset->Start(&error)) << error;
        Comport.SetUi(&Ui);
        Comport.Timings = ShortTimings();
        ASSERT_TRUE(Comport.OpenPort(Handset->DevicePath()));
    }
    // The log as (from host, value) pairs.
    std::vector<std::pair<bool, uint8_t>> Transcript() const
    {
        std::vector<std::pair<bool, uint8_t>> out;
        // Flattens the simulator's log into direction and byte pairs so whole dialogues can be
        // compared with ==.
        for (const auto& b : Handset->Log()) out.emplace_back(b.FromHost, b.Value);
        return out;
    }
    std::unique_ptr<THandsetSim> Handset;
    TRecordingUi Ui;
    CComport Comport;
};

std::vector<std::pair<bool, uint8_t>> Host(const TBytes& Bytes)
{
    std::vector<std::pair<bool, uint8_t>> out;
    for (uint8_t b : Bytes) out.emplace_back(true, b);
    return out;
}

std::vector<std::pair<bool, uint8_t>> Dev(const TBytes& Bytes)
{
    std::vector<std::pair<bool, uint8_t>> out;
    for (uint8_t b : Bytes) out.emplace_back(false, b);
    return out;
}

template <typename... T>
std::vector<std::pair<bool, uint8_t>> Join(const T&... Parts)
{
    std::vector<std::pair<bool, uint8_t>> out;
    (out.insert(out.end(), Parts.begin(), Parts.end()), ...);
    return out;
}

std::string Text(const TBytes& Bytes) { return std::string(Bytes.begin(), Bytes.end()); }

}  // namespace

TEST_F(ProtocolTest, SynchronisationIsTheWireDialogueByteForByte)
{
    StartHandset();
    ASSERT_TRUE(Comport.Connect());
    std::vector<std::pair<bool, uint8_t>> expected;
    for (int i = 0; i < 50; ++i) {
        // One exchange: 0x58 is echoed, 0xA3 is answered with 0x5C, and 0xA5 0x55 is answered with
        // 0xAA. A single Connect performs 50 of them.
        const auto exchange =
            Join(Host({0x58}), Dev({0x58}), Host({0xA3}), Dev({0x5C}), Host({0xA5, 0x55}), Dev({0xAA}));
        expected.insert(expected.end(), exchange.begin(), exchange.end());
    }
    // Waiting for the simulator to count the sync lets its thread finish logging before the
    // transcript is compared.
    EXPECT_TRUE(Handset->WaitUntil([](const THandsetReceived& r) { return r.Syncs == 1; }, 1000));
    EXPECT_EQ(Transcript(), expected);
}

TEST_F(ProtocolTest, ConnectFaults)
{
    struct Case {
        const char* Name;
        THandsetFaults Faults;
        bool Connects;
        long MinMs, MaxMs;  // the wait the fault costs
    };
    // Builds a THandsetFaults whose fields are set by the given lambda.
    auto faults = [](auto Set) {
        THandsetFaults f;
        Set(f);
        return f;
    };
    const Case cases[] = {
        {"good handset", {}, true, 0, 1000},
        {"silent", faults([](auto& f) { f.Silent = true; }), false, 300, 300 + ProtocolSlackMs},
        {"wrong echo", faults([](auto& f) { f.WrongEcho = true; }), false, 0, ProtocolSlackMs},
        {"wrong challenge answer", faults([](auto& f) { f.WrongChallengeAnswer = true; }), false, 0, ProtocolSlackMs},
        {"no answer in the first exchange", faults([](auto& f) { f.MissSyncAnswerAt = 1; }), false, 100,
         100 + ProtocolSlackMs},
        {"no answer in the 50th exchange", faults([](auto& f) { f.MissSyncAnswerAt = 50; }), false, 100, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THandsetSimConfig config;
        config.Faults = c.Faults;
        StartHandset(config);
        const auto start = steady_clock::now();
        EXPECT_EQ(Comport.Connect(), c.Connects);
        const long ms = MsSince(start);
        EXPECT_GE(ms, c.MinMs);
        EXPECT_LE(ms, c.MaxMs);
        // Closing before the next case's StartHandset lets it open the new simulator's device.
        Comport.ClosePort();
    }
}

TEST(Protocol, ConnectFailsAtOnceWhenTheDeviceGoesAway)
{
    TPtyPair pty;
    CComport comport;
    comport.Timings = ShortTimings();
    comport.Timings.EchoMs = 3000;
    ASSERT_TRUE(comport.OpenPort(pty.DevicePath()));
    pty.HangUp();
    const auto start = steady_clock::now();
    EXPECT_FALSE(comport.Connect());
    // Even with a 3000 ms echo wait, the hang-up makes Connect fail within the slack.
    EXPECT_LE(MsSince(start), ProtocolSlackMs);
}

TEST_F(ProtocolTest, ReadVersionKeepsAtMost63BytesAndTakesTheWholeReply)
{
    struct Case {
        std::string Name;
        std::string Kept;
    };
    // The prefix is 19 characters, so longName is 200.
    const std::string longName = "QX5-NOVU-TW-Z103-1-" + std::string(181, 'x');
    const Case cases[] = {
        {"QX5-NOVU-TW-Z103-1-V4_10_0", "QX5-NOVU-TW-Z103-1-V4_10_0"},
        {"", ""},
        {std::string(63, 'a'), std::string(63, 'a')},
        {std::string(64, 'b'), std::string(63, 'b')},
        {longName, longName.substr(0, 63)},
    };
    StartHandset();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.size());
        auto config = Handset->Config();
        config.BuildName = c.Name;
        Handset->Configure(config);
        struct {
            char Field[64];
            char Guard[16];
        } memory;
        // Filling both arrays with 0x7E lets the Guard check spot any byte written past the field.
        std::memset(&memory, 0x7E, sizeof memory);
        ASSERT_TRUE(Comport.ReadVersion(memory.Field, sizeof memory.Field));
        EXPECT_EQ(std::string(memory.Field), c.Kept);
        EXPECT_EQ(std::string(memory.Guard, sizeof memory.Guard), std::string(16, 0x7E)) << "nothing past the field";
        // Even when the name is cut short, the whole reply is read off the line.
        EXPECT_EQ(Comport.GetInQueue(), 0u) << "the rest of a long name is not left on the line";
    }
    // A failed read leaves an empty field, not the name of an earlier read.
    auto config = Handset->Config();
    config.Faults.Silent = true;
    Handset->Configure(config);
    char field[64] = "QX5-NOVU-TW-Z103-1-V4_10_0";
    EXPECT_FALSE(Comport.ReadVersion(field, sizeof field));
    EXPECT_EQ(std::string(field), "");
}

TEST_F(ProtocolTest, WriteVersionSendsTheNameWithACommaAfterAPause)
{
    StartHandset();
    // A long pause, so that the handset thread waking late cannot hide it.
    Comport.Timings.PayloadPauseMs = 200;
    char name[64] = "QX5-NOVU-TW-Z103-1-V4_12_0";
    ASSERT_TRUE(Comport.WriteVersion(name, sizeof name));
    EXPECT_EQ(std::string(name), "QX5-NOVU-TW-Z103-1-V4_12_0,") << "the comma is appended in place";
    ASSERT_TRUE(Handset->WaitUntil([](const THandsetReceived& r) { return r.Writes == 1; }, 1000));
    // The body is the 27 characters of the name with its comma, without the terminator.
    const TBytes body(name, name + 27);
    EXPECT_EQ(Transcript(), Join(Host({0x54}), Dev({0x54}), Host({0xA3}), Dev({0x5C}), Host({0xA5, 27}), Host(body)));
    const auto log = Handset->Log();
    // Log entries 0 to 5 are the command, its echo, 0xA3, 0x5C, 0xA5 and the length. Entry 6 is
    // the first name byte, so the pause falls between entries 5 and 6; 150 ms leaves margin on the
    // 200 ms pause.
    EXPECT_GE(log[6].TimeNs - log[5].TimeNs, 150'000'000) << "the pause comes between the length and the name";
    // 27 is 0x1B, so the payload the simulator records is the length byte followed by the name.
    EXPECT_EQ(Text(Handset->Received().WritePayload), "\x1b" + std::string(name));

    // A buffer without room for the comma and its terminator is refused before anything is sent.
    Handset->ClearLog();
    // Seven characters and the terminator fill all 8 bytes, leaving no room for a comma.
    char full[8] = "1234567";
    EXPECT_FALSE(Comport.WriteVersion(full, sizeof full));
    EXPECT_EQ(std::string(full), "1234567");
    Comport.SendEnd();
    ASSERT_TRUE(Handset->WaitUntil([](const THandsetReceived& r) { return r.Closings == 1; }, 1000));
    // The log was cleared before the refused write, so only SendEnd's 0x60 proves nothing else was
    // sent.
    EXPECT_EQ(Transcript(), Host({0x60}));
}

TEST_F(ProtocolTest, NationalCodeReadAndWrite)
{
    THandsetSimConfig config;
    config.ReadReply = THandsetReadReply::hrrNationalCode;
    config.NationalCode = 0xFE;
    StartHandset(config);
    uint8_t code = 0;
    ASSERT_TRUE(Comport.ReadNationalCode(code));
    EXPECT_EQ(code, 0xFE);
    ASSERT_TRUE(Comport.WriteNationalCode(0x00));
    ASSERT_TRUE(Handset->WaitUntil([](const THandsetReceived& r) { return r.Writes == 1; }, 1000));
    // Unlike the version write, this payload is the single code byte, with no length byte before
    // it.
    EXPECT_EQ(Handset->Received().WritePayload, TBytes{0x00});
    // The read ends with the handset's code 0xFE after 0xA5. The write repeats the 0x54 handshake
    // and sends the code right after 0xA5.
    EXPECT_EQ(Transcript(), Join(Host({0x52}), Dev({0x52}), Host({0xA3}), Dev({0x5C}), Host({0xA5}), Dev({0xFE}),
                                 Host({0x54}), Dev({0x54}), Host({0xA3}), Dev({0x5C}), Host({0xA5, 0x00})));
}
