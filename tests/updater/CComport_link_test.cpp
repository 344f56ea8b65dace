// SPDX-License-Identifier: MIT
#include "updater/CComport.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/elapsed.h"
#include "tests/support/pty_pair.h"
#include "tests/support/updater_fakes.h"

namespace {

using namespace std::chrono;
using TBytes = std::vector<uint8_t>;

// SlackMs is the allowance for scheduling delay on top of the time a wait is meant to take.
constexpr long SlackMs = 150;

class ComportLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Comport.SetUi(&Ui);
        Comport.Timings.SettleMs = 10;
        // ASSERT inside SetUp ends the test before its body runs if the pty cannot be opened.
        ASSERT_TRUE(Comport.OpenPort(Pty.DevicePath()));
    }
    TPtyPair Pty;
    TRecordingUi Ui;
    CComport Comport;
};

}  // namespace

TEST_F(ComportLinkTest, MessagesAreProcessedBeforeEachReadWriteAndQueueQuery)
{
    // The window's turn comes before the read blocks: what it causes is seen by that read.
    Ui.OnProcessMessages = [&] { Pty.Send({0x42}); };
    uint8_t byte = 0;
    int before = Ui.ProcessMessagesCalls;
    // The hook sends the byte during the window's turn, before the read waits. Getting 0x42 with
    // exactly one extra call shows the turn comes first and comes once.
    EXPECT_TRUE(Comport.ReadData(&byte, 1, 500));
    EXPECT_EQ(byte, 0x42);
    EXPECT_EQ(Ui.ProcessMessagesCalls, before + 1);

    Ui.OnProcessMessages = nullptr;
    const TBytes out = {0x58, 0xA3, 0xA5};
    before = Ui.ProcessMessagesCalls;
    EXPECT_TRUE(Comport.WriteData(out.data(), 3));
    // A zero-length write with no data still succeeds and still gives the window a turn, which is
    // why two turns are expected.
    EXPECT_TRUE(Comport.WriteData(nullptr, 0));
    EXPECT_EQ(Pty.Receive(3), out);
    EXPECT_EQ(Ui.ProcessMessagesCalls, before + 2);

    Pty.Send({1, 2, 3, 4});
    // Gives the bytes time to cross the pty before the queue is queried.
    std::this_thread::sleep_for(milliseconds(20));
    before = Ui.ProcessMessagesCalls;
    EXPECT_EQ(Comport.GetInQueue(), 4u);
    EXPECT_EQ(Ui.ProcessMessagesCalls, before + 1);
    EXPECT_TRUE(Comport.PurgePort());
    EXPECT_EQ(Comport.GetInQueue(), 0u);

    // Delay is a plain wait.
    before = Ui.ProcessMessagesCalls;
    const auto start = steady_clock::now();
    // No turn is counted during Delay, so a pause never runs window code.
    Comport.Delay(50);
    EXPECT_GE(MsSince(start), 50);
    EXPECT_EQ(Ui.ProcessMessagesCalls, before);
}

TEST_F(ComportLinkTest, ReadDataTimeLimits)
{
    struct Case {
        const char* Name;
        TBytes Sent;
        uint32_t Count, LimitMs;
        bool Ok;
        long MinMs, MaxMs;
    };
    const Case cases[] = {
        {"complete", {1, 2, 3}, 3, 1000, true, 0, SlackMs},
        {"partial", {1, 2}, 3, 200, false, 200, 200 + SlackMs},
        {"nothing", {}, 1, 150, false, 150, 150 + SlackMs},
        {"limit 0 keeps the last limit", {}, 1, 0, false, 150, 150 + SlackMs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Pty.Send(c.Sent);
        TBytes buffer(c.Count);
        const auto start = steady_clock::now();
        EXPECT_EQ(Comport.ReadData(buffer.data(), c.Count, c.LimitMs), c.Ok);
        const long ms = MsSince(start);
        EXPECT_GE(ms, c.MinMs);
        EXPECT_LE(ms, c.MaxMs);
        EXPECT_EQ(Comport.GetInQueue(), 0u) << "what arrived is consumed even when too little came";
    }
}

TEST_F(ComportLinkTest, HangUpFailsAtOnce)
{
    // After 50 ms the far end hangs up. The 3000 ms read must then fail within 50 ms plus slack
    // rather than running out its limit.
    std::thread far([&] {
        std::this_thread::sleep_for(milliseconds(50));
        Pty.HangUp();
    });
    uint8_t byte = 0;
    const auto start = steady_clock::now();
    EXPECT_FALSE(Comport.ReadData(&byte, 1, 3000));
    far.join();
    EXPECT_LE(MsSince(start), 50 + SlackMs);
    EXPECT_FALSE(Comport.WriteData(&byte, 1));
    EXPECT_EQ(Comport.GetInQueue(), 0u);
}

TEST_F(ComportLinkTest, ExitDuringAReadClosesThePortAndUnwinds)
{
    // The exit button: the window's close handler closes the port and ends the process.
    Ui.OnProcessMessages = [&] {
        Comport.ClosePort();
        // ExitProcess, called from inside the read's window turn, must unwind out of ReadData as
        // TUpdaterExit with the port already closed.
        Ui.ExitProcess(0);
    };
    uint8_t byte = 0;
    EXPECT_THROW(Comport.ReadData(&byte, 1, 3000), TUpdaterExit);
    EXPECT_EQ(Ui.ExitStatus, 0);
    EXPECT_FALSE(Comport.IsOpen());

    // A close without an exit makes the read fail instead of waiting on a closed port.
    Ui.OnProcessMessages = [&] { Comport.ClosePort(); };
    ASSERT_TRUE(Comport.OpenPort(Pty.DevicePath()));
    // The hook closes the port on the read's own turn, so the read must fail instead of waiting on
    // a closed port.
    EXPECT_FALSE(Comport.ReadData(&byte, 1, 3000));
}

TEST(ComportLink, OpenPortAppliesTheLineAndClearsStaleInput)
{
    TPtyPair pty, other;
    CComport comport;
    comport.Timings.SettleMs = 100;
    pty.Send({9, 9, 9});  // left from an earlier session
    std::this_thread::sleep_for(milliseconds(20));
    auto start = steady_clock::now();
    ASSERT_TRUE(comport.OpenPort(pty.DevicePath()));
    // With SettleMs at 100, OpenPort takes at least 100 ms before it returns.
    EXPECT_GE(MsSince(start), 100) << "the line state settles before use";
    // The three stale bytes sent before the open are discarded by it.
    EXPECT_EQ(comport.GetInQueue(), 0u);

    // The port is held exclusively until the next open releases it.
    TSerialPort rival;
    // While comport holds the pty, both a bare TSerialPort and a second CComport fail to open it.
    EXPECT_FALSE(rival.Open(pty.DevicePath()));
    CComport second;
    EXPECT_FALSE(second.OpenPort(pty.DevicePath()));
    ASSERT_TRUE(comport.OpenPort(other.DevicePath()));
    // Reopening comport on the other pty released the first one, so the rival can now open it.
    EXPECT_TRUE(rival.Open(pty.DevicePath()));

    EXPECT_FALSE(comport.OpenPort("/dev/qx5-no-such-port"));
    // A failed open still leaves comport closed, with the earlier port no longer held either.
    EXPECT_FALSE(comport.IsOpen());
    EXPECT_FALSE(comport.OpenPort("/dev/null")) << "not a serial line";
    comport.ClosePort();
    // A second close on a closed port is harmless.
    comport.ClosePort();
    EXPECT_FALSE(comport.IsOpen());
}

TEST(ComportLink, ProgressBar)
{
    CComport comport;
    EXPECT_TRUE(comport.InitProgress(100)) << "without a bar every step succeeds";
    EXPECT_TRUE(comport.StepProgress(500));

    TRecordingProgress bar, other;
    // The bar's position is set beforehand so the test can see InitProgress reset it to 0.
    bar.Position = 37;
    EXPECT_TRUE(comport.SetProgressBar(&bar));
    EXPECT_FALSE(comport.SetProgressBar(&other)) << "the bar is attached once";
    EXPECT_TRUE(comport.InitProgress(10));
    EXPECT_EQ(bar.Min, 0);
    EXPECT_EQ(bar.Max, 10);
    EXPECT_EQ(bar.Position, 0);

    struct Step {
        int Amount;
        bool Result;
        int Position;
    };
    // With Max 10: 3 gives 3 and 6 gives 9. Adding 1 reaches 10, which fails and resets to 0. Then
    // 4 gives 4, 25 overshoots, fails and resets to 0, and 0 succeeds at 0.
    const Step steps[] = {{3, true, 3}, {6, true, 9}, {1, false, 0}, {4, true, 4}, {25, false, 0}, {0, true, 0}};
    for (const auto& s : steps) {
        EXPECT_EQ(comport.StepProgress(s.Amount), s.Result) << s.Amount;
        EXPECT_EQ(bar.Position, s.Position) << s.Amount;
    }
    EXPECT_TRUE(other.Positions.empty());
}

// How the window stops a run on its own thread: once the stop descriptor is readable, a read
// waiting on a silent handset and a pause both end at once, and a read fails.
TEST_F(ComportLinkTest, TheStopDescriptorEndsReadsAndPausesAtOnce)
{
    // The eventfd is nonblocking, so the draining loop below stops once the counter is empty.
    const int stop = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    ASSERT_GE(stop, 0);
    Comport.SetStopDescriptor(stop);
    const auto pause = steady_clock::now();
    Comport.Delay(60);
    // A stop descriptor that is attached but not signalled leaves Delay its full time.
    EXPECT_GE(MsSince(pause), 60) << "a pause without a stop lasts its time";

    const std::function<bool()> waits[] = {
        [&] {
            uint8_t byte = 0;
            return Comport.ReadData(&byte, 1, 3000);
        },
        [&] {
            Comport.Delay(2000);
            return false;
        },
    };
    for (const auto& wait : waits) {
        uint64_t drained = 0;
        // Drains the count written on the previous round, so the descriptor starts each round
        // unreadable.
        while (::read(stop, &drained, sizeof drained) > 0) {
        }
        std::thread window([&] {
            std::this_thread::sleep_for(milliseconds(60));
            const uint64_t one = 1;
            EXPECT_EQ(::write(stop, &one, sizeof one), static_cast<ssize_t>(sizeof one));
        });
        const auto start = steady_clock::now();
        EXPECT_FALSE(wait());
        window.join();
        // Each wait must end within 60 ms plus slack, far short of its 3000 or 2000 ms.
        EXPECT_LE(MsSince(start), 60 + SlackMs);
    }
    // The descriptor is detached before it is closed, so Comport keeps no number for a closed
    // descriptor.
    Comport.SetStopDescriptor(-1);
    ::close(stop);
}
