// SPDX-License-Identifier: MIT
#include "updater/CComport.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include <gtest/gtest.h>

#include "tests/support/elapsed.h"
#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"
#include "tests/support/updater_fakes.h"
#include "tools/handset_sim/handset_sim.h"
#include "tools/image_gen/image_gen.h"
#include "updater/Unit1_image.h"

namespace {

using namespace std::chrono;
using TBytes = std::vector<uint8_t>;

// A handset on its own pseudo-terminal and the updater's link to it, with the bar attached.
class TransferTest : public ::testing::Test {
protected:
    // Each call starts a fresh simulated handset with the given config and opens the updater's
    // link to it. An ASSERT in this helper returns only from the helper, so a caller continues
    // after a failed connect. The test then fails on whatever comes next.
    void Connect(THandsetSimConfig Config = {})
    {
        Sim = std::make_unique<THandsetSim>(Config);
        std::string error;
        ASSERT_TRUE(Sim->Start(&error)) << error;
        Comport.SetUi(&Ui);
        Comport.SetProgressBar(&Bar);
        // A settle time of 0 removes the wait after opening, so tests that connect many times stay
        // fast.
        Comport.Timings.SettleMs = 0;
        ASSERT_TRUE(Comport.OpenPort(Sim->DevicePath()));
    }
    // The port is closed before the handset stops. Sim is null when a test never called Connect.
    void TearDown() override
    {
        Comport.ClosePort();
        if (Sim) Sim->Stop();
    }

    TRecordingUi Ui;
    TRecordingProgress Bar;
    CComport Comport;
    // Held by pointer so each Connect can replace the handset of the previous loop case.
    std::unique_ptr<THandsetSim> Sim;
};

}  // namespace

TEST_F(TransferTest, ImagesOfEveryBlockShapeArriveWhole)
{
    // Empty, shorter than a block, around one block, exact multiples and a ragged tail.
    for (const uint32_t length : {0u, 5u, 3999u, 4000u, 4001u, 8000u, 12345u}) {
        SCOPED_TRACE(length);
        Connect();
        const TBytes image = ImageGen::RandomBytes(length, length);
        ASSERT_TRUE(Comport.EraseFlash(length));
        // The erase announces the image length to the handset before any data is sent.
        EXPECT_EQ(Sim->Received().EraseLength, length);

        // Only positions recorded during this download are checked, not those from the erase or
        // earlier loop cases.
        const size_t before = Bar.Positions.size();
        ASSERT_TRUE(Comport.DownloadImage(length, image.data(), 4000, true));
        const THandsetReceived got = Sim->Received();
        EXPECT_EQ(got.ImageLength, length);
        EXPECT_EQ(got.Image, image);
        EXPECT_TRUE(got.ChecksumOk);

        // The bar ran over the image in block steps and ends empty.
        EXPECT_EQ(Bar.Max, static_cast<int>(length));
        // The bar is reset to empty once the download ends.
        EXPECT_EQ(Bar.Position, 0);
        const std::vector<int> positions(Bar.Positions.begin() + static_cast<long>(before), Bar.Positions.end());
        std::vector<int> rising;
        for (int p : positions)
            if (p > 0) rising.push_back(p);
        std::vector<int> expected;
        for (uint32_t at = 4000; at <= length; at += 4000) expected.push_back(static_cast<int>(at));
        // A ragged tail adds the full length as a final step. For 12345 the steps are 4000, 8000,
        // 12000 and 12345; for 8000 they are 4000 and 8000; for 5 the only step is 5; for 0 there
        // are none.
        if (length % 4000 != 0) expected.push_back(static_cast<int>(length));
        EXPECT_EQ(rising, expected);

        Comport.ClosePort();
        Sim->Stop();
    }
}

TEST_F(TransferTest, OddImageAfterALongerLoadSendsTheChecksumTheHandsetExpects)
{
    // The record still holds the longer image's bytes past the short one.
    TTempDir dir;
    download_format record;
    TImageFile file(Ui, record);
    ASSERT_TRUE(file.Parse_File(dir.Write("long.bin", TBytes(100, 0xEE))));
    const TBytes shortImage = {0x01, 0x02, 0x03, 0x04, 0x05};
    // The same record is parsed twice. After the 100-byte file of 0xEE, the 5-byte file leaves
    // record.Data[5] still 0xEE, and the checksum must not include those stale bytes.
    ASSERT_TRUE(file.Parse_File(dir.Write("short.bin", shortImage)));
    ASSERT_EQ(record.Data[5], 0xEE);

    Connect();
    ASSERT_TRUE(Comport.EraseFlash(record.Length));
    ASSERT_TRUE(Comport.DownloadImage(record.Length, record.Data.get(), 4000, true));
    EXPECT_TRUE(Sim->Received().ChecksumOk);
    // The worked example: 07 06 right after the image.
    const std::vector<THandsetByte> log = Sim->Log();
    TBytes fromHost;
    // Only the bytes the host sent are kept, in order. Their last two are the checksum that
    // follows the image.
    for (const THandsetByte& b : log)
        if (b.FromHost) fromHost.push_back(b.Value);
    ASSERT_GE(fromHost.size(), 2u);
    EXPECT_EQ(TBytes(fromHost.end() - 2, fromHost.end()), (TBytes{0x07, 0x06}));
}

TEST_F(TransferTest, EraseFollowsTheHandsetsReports)
{
    struct Case {
        const char* what;
        TBytes progress;
        bool ok;
        std::vector<int> positions;  // the bar's positions after the erase began
    };
    // The bar moves only to a report above its current position, and a report of 100 then resets
    // it to 0. A value above 100 or an 0xAA fails the erase and leaves the bar at the last good
    // report. Inside the erase, 0x55 counts as a report of 85.
    const Case cases[] = {
        {"done at once", {}, true, {}},
        {"full run wraps to empty", {0, 25, 50, 75, 100}, true, {25, 50, 75, 100, 0}},
        {"repeats and going back do not move the bar", {10, 10, 5, 50, 20}, true, {10, 50}},
        {"0x55 is a report of 85 here, not a filler", {0x55}, true, {85}},
        {"a byte above 100", {10, 101}, false, {10}},
        {"an acknowledgement out of place", {10, 0xAA}, false, {10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        THandsetSimConfig config;
        config.EraseProgress = c.progress;
        Connect(config);
        const size_t before = Bar.Positions.size();
        EXPECT_EQ(Comport.EraseFlash(70000), c.ok);
        // The erase bar always has a range of 100, whatever the image length.
        EXPECT_EQ(Bar.Max, 100);
        // Past the range and the reset to 0 that start every erase.
        ASSERT_GE(Bar.Positions.size(), before + 2);
        EXPECT_EQ(std::vector<int>(Bar.Positions.begin() + static_cast<long>(before) + 2, Bar.Positions.end()),
                  c.positions);
        Comport.ClosePort();
        Sim->Stop();
    }
}

TEST_F(TransferTest, EraseWaitsForEachByteOnlyUpToItsLimit)
{
    struct Case {
        uint32_t limitMs;
        uint32_t gapMs;
        bool ok;
    };
    // Scaled down, then once at the real 3000 ms with a 3.1 s silence.
    const Case cases[] = {{500, 200, true}, {500, 900, false}, {3000, 3100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gapMs);
        THandsetSimConfig config;
        config.EraseProgress = {10, 20, 30};
        config.Faults.GapBeforeEraseByte = 2;
        config.Faults.GapMs = c.gapMs;
        Connect(config);
        Comport.Timings.EraseByteMs = c.limitMs;
        const auto start = steady_clock::now();
        EXPECT_EQ(Comport.EraseFlash(4000), c.ok);
        if (!c.ok) {
            // A failing erase waits at least its limit, yet returns well before the handset's gap
            // plus one second, so the wait is bounded by the limit and not by the handset.
            EXPECT_GE(MsSince(start), static_cast<long>(c.limitMs));
            EXPECT_LT(MsSince(start), static_cast<long>(c.gapMs) + 1000);
        }
        Comport.ClosePort();
        Sim->Stop();
    }
}

TEST_F(TransferTest, TransferFailsOnAWrongLateOrLostAnswer)
{
    struct Case {
        const char* what;
        THandsetFaults faults;
        bool ok;
    };
    THandsetFaults noise;
    noise.NoiseBeforeAck = 2;
    THandsetFaults refused;
    refused.BadChecksum = true;
    THandsetFaults lateBlock;
    lateBlock.GapBeforeBlockAck = 1;
    lateBlock.GapMs = 900;
    THandsetFaults slowBlock = lateBlock;
    // A 100 ms gap stays inside the 400 ms block limit; 900 ms for a block and 1100 ms for the
    // final answer each exceed their limits of 400 and 600 ms.
    slowBlock.GapMs = 100;
    THandsetFaults lateFinal;
    lateFinal.GapBeforeBlockAck = 3;  // the answer to the checksum
    lateFinal.GapMs = 1100;
    const Case cases[] = {
        {"0x55 before every answer is skipped", noise, true}, {"checksum refused with another byte", refused, false},
        {"block answer within its limit", slowBlock, true},   {"block answer too late", lateBlock, false},
        {"final answer too late", lateFinal, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        THandsetSimConfig config;
        config.EraseProgress = {};
        config.Faults = c.faults;
        Connect(config);
        Comport.Timings.BlockAckMs = 400;
        Comport.Timings.FinalAckMs = 600;
        // 12001 bytes in 4000-byte blocks gives three full blocks and a one-byte tail.
        const TBytes image = ImageGen::RandomBytes(12001, 3);
        ASSERT_TRUE(Comport.EraseFlash(12001));
        EXPECT_EQ(Comport.DownloadImage(12001, image.data(), 4000, true), c.ok);
        if (c.ok) {
            EXPECT_EQ(Sim->Received().Image, image);
        }
        Comport.ClosePort();
        Sim->Stop();
    }
}

TEST_F(TransferTest, HangUpInTheMiddleOfATransferFailsAtOnce)
{
    THandsetSimConfig config;
    config.EraseProgress = {};
    config.Faults.HangUpInBlock = 1;
    Connect(config);
    const TBytes image = ImageGen::RandomBytes(20000, 8);
    ASSERT_TRUE(Comport.EraseFlash(20000));
    const auto start = steady_clock::now();
    EXPECT_FALSE(Comport.DownloadImage(20000, image.data(), 4000, true));
    // Well inside the 2000 ms an acknowledgement may take.
    EXPECT_LT(MsSince(start), 1000);
    EXPECT_TRUE(Sim->Received().HungUp);
}

TEST_F(TransferTest, BlockSizeZeroSendsNothing)
{
    Connect();
    const TBytes image(10, 1);
    // The log is cleared after the open so that only bytes sent by the download would show up.
    Sim->ClearLog();
    // A block size of 0 makes DownloadImage return false without sending a byte.
    EXPECT_FALSE(Comport.DownloadImage(10, image.data(), 0, true));
    EXPECT_TRUE(Sim->Log().empty());
}

TEST(WaitByte, SkipsFillersAndRefusesAnythingElse)
{
    struct Case {
        TBytes line;
        uint8_t expected;
        bool ok;
    };
    // Leading 0x55 bytes are skipped before the expected byte. Any other byte fails, including
    // 0xA5 when 0xAA is expected. A filler followed by silence, or no byte at all within 100 ms,
    // also fails.
    const Case cases[] = {
        {{0xAA}, 0xAA, true},  {{0x55, 0xAA}, 0xAA, true},  {{0x55, 0x55, 0x55, 0xA5}, 0xA5, true},
        {{0x13}, 0xAA, false}, {{0x55, 0x13}, 0xAA, false}, {{0xA5}, 0xAA, false},
        {{0x55}, 0xAA, false},  // then silence
        {{}, 0xA5, false},
    };
    for (const Case& c : cases) {
        // A fresh pty and link per case keep bytes of one case from reaching the next.
        TPtyPair pty;
        CComport comport;
        comport.Timings.SettleMs = 0;
        ASSERT_TRUE(comport.OpenPort(pty.DevicePath()));
        pty.Send(c.line);
        EXPECT_EQ(comport.WaitByte(c.expected, 100), c.ok) << ::testing::PrintToString(c.line);
    }
}

TEST_F(TransferTest, GeneratedImageGoesFromTheFileIntoTheHandset)
{
    TTempDir dir;
    // The temporary directory is made current because the file is written and then read under the
    // bare ImageFileName.
    TCurrentDirectory inside(dir.Path());
    const TBytes image = ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 2026);
    dir.Write(ImageFileName, image);

    download_format record;
    TImageFile file(Ui, record);
    file.Checksum(ImageFileName);
    // Parse_File without a path, after Checksum on ImageFileName, is expected to load the file
    // just written into record.
    ASSERT_TRUE(file.Parse_File());

    Connect();
    ASSERT_TRUE(Comport.EraseFlash(record.Length));
    ASSERT_TRUE(Comport.DownloadImage(record.Length, record.Data.get(), 4000, true));
    const THandsetReceived got = Sim->Received();
    EXPECT_TRUE(got.ChecksumOk);
    EXPECT_TRUE(got.Image == image);
    EXPECT_EQ(Bar.Position, 0);
    EXPECT_TRUE(Ui.Boxes.empty());
}
