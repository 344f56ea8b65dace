// SPDX-License-Identifier: MIT
#include "platform/serial_port.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/pty_pair.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono;

// Upper bounds leave room for a loaded two-core machine and the sanitizer build; lower bounds
// are tight because ending a wait early is the fault that matters.
constexpr int SlackMs = 150;

double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct TTimedRead {
    TSerialStatus Status;
    size_t Got;
    std::vector<uint8_t> Bytes;
    long ElapsedMs;
    double CpuMs;
};

TTimedRead TimedRead(TSerialPort& Port, size_t Count, uint32_t LimitMs)
{
    TTimedRead r{};
    r.Bytes.assign(Count, 0);
    const double cpu = ThreadCpuMs();
    const auto start = steady_clock::now();
    r.Status = Port.Read(r.Bytes.data(), Count, LimitMs, &r.Got);
    r.ElapsedMs = duration_cast<milliseconds>(steady_clock::now() - start).count();
    r.CpuMs = ThreadCpuMs() - cpu;
    r.Bytes.resize(r.Got);
    return r;
}

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Port.Open(Pty.DevicePath()));
        ASSERT_TRUE(Port.Configure(115200));
    }
    TPtyPair Pty;
    TSerialPort Port;
};

}  // namespace

TEST_F(SerialPortTest, ReadWaitsForTheWholeCountAgainstOneDeadline)
{
    struct Case {
        const char* Name;
        std::vector<uint8_t> Before;  // sent before the read starts
        int LaterAfterMs;             // -1: nothing more is sent
        std::vector<uint8_t> Later;
        uint32_t LimitMs;
        TSerialStatus Status;
        std::vector<uint8_t> Got;
        long MinMs, MaxMs;
    };
    const Case cases[] = {
        {"complete", {1, 2, 3, 4, 5}, -1, {}, 1000, TSerialStatus::ssOk, {1, 2, 3, 4, 5}, 0, SlackMs},
        {"in pieces", {1, 2}, 60, {3, 4, 5}, 1000, TSerialStatus::ssOk, {1, 2, 3, 4, 5}, 55, 60 + SlackMs},
        {"partial", {1, 2}, -1, {}, 200, TSerialStatus::ssTimedOut, {1, 2}, 200, 200 + SlackMs},
        {"late", {}, 400, {9}, 150, TSerialStatus::ssTimedOut, {}, 150, 150 + SlackMs},
        {"zero count", {}, -1, {}, 500, TSerialStatus::ssOk, {}, 0, SlackMs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Pty.Send(c.Before);
        std::thread sender;
        if (c.LaterAfterMs >= 0)
            sender = std::thread([&] {
                std::this_thread::sleep_for(milliseconds(c.LaterAfterMs));
                Pty.Send(c.Later);
            });
        const auto r = TimedRead(Port, c.Got.size() + (c.Status == TSerialStatus::ssOk ? 0 : 3), c.LimitMs);
        if (sender.joinable()) sender.join();
        EXPECT_EQ(r.Status, c.Status);
        EXPECT_EQ(r.Bytes, c.Got);
        EXPECT_GE(r.ElapsedMs, c.MinMs);
        EXPECT_LE(r.ElapsedMs, c.MaxMs);
        // Waiting is done in poll, not by spinning on the clock.
        EXPECT_LT(r.CpuMs, 20 + r.ElapsedMs / 10.0);
        // Whatever arrived was consumed by the read; a late byte waits for the next one.
        uint8_t rest = 0;
        size_t got = 0;
        const bool late = c.LaterAfterMs > static_cast<int>(c.LimitMs);
        Port.Read(&rest, 1, late ? 600 : 30, &got);
        EXPECT_EQ(got, late ? 1u : 0u);
    }
}

TEST_F(SerialPortTest, HangUpEndsAWaitAtOnce)
{
    std::thread far([&] {
        std::this_thread::sleep_for(milliseconds(80));
        Pty.HangUp();
    });
    const auto r = TimedRead(Port, 4, 3000);
    far.join();
    // Nothing else can end the read before its limit, so the status says it ended at the hang-up;
    // its clock starts after the far side's, so on a loaded machine it reads less than 80.
    EXPECT_EQ(r.Status, TSerialStatus::ssHungUp);
    EXPECT_LE(r.ElapsedMs, 80 + SlackMs);

    // Every later request fails at once, without waiting for its limit.
    const auto again = TimedRead(Port, 1, 3000);
    EXPECT_EQ(again.Status, TSerialStatus::ssHungUp);
    EXPECT_LE(again.ElapsedMs, SlackMs);
    const uint8_t byte = 1;
    EXPECT_EQ(Port.Write(&byte, 1), TSerialStatus::ssHungUp);
    EXPECT_EQ(Port.InputQueue(), -1);
}

// The stop descriptor ends a read's wait at once, whatever its limit, and leaves the bytes that
// came before it taken; without a signal the read keeps its own deadline.
TEST_F(SerialPortTest, TheStopDescriptorEndsAWaitAtOnce)
{
    const int stop = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    ASSERT_GE(stop, 0);
    Port.SetStopDescriptor(stop);
    const auto quiet = TimedRead(Port, 1, 100);
    EXPECT_EQ(quiet.Status, TSerialStatus::ssTimedOut);
    EXPECT_GE(quiet.ElapsedMs, 100);

    std::thread far([&] {
        Pty.Send({0x58});
        std::this_thread::sleep_for(milliseconds(80));
        const uint64_t one = 1;
        EXPECT_EQ(::write(stop, &one, sizeof one), static_cast<ssize_t>(sizeof one));
    });
    const auto r = TimedRead(Port, 4, 3000);
    far.join();
    EXPECT_EQ(r.Status, TSerialStatus::ssStopped);
    EXPECT_EQ(r.Bytes, std::vector<uint8_t>{0x58});
    EXPECT_LE(r.ElapsedMs, 80 + SlackMs);
    // It stays signalled: every later wait ends at once too, until the owner drains it.
    EXPECT_EQ(TimedRead(Port, 1, 3000).Status, TSerialStatus::ssStopped);
    Port.SetStopDescriptor(-1);
    ::close(stop);
}

TEST_F(SerialPortTest, WritesQueueCountsAndPurge)
{
    const std::vector<uint8_t> out = {0x58, 0xA3, 0xA5, 0x00, 0xFF};
    ASSERT_EQ(Port.Write(out.data(), out.size()), TSerialStatus::ssOk);
    EXPECT_EQ(Pty.Receive(out.size()), out);
    EXPECT_EQ(Port.Write(nullptr, 0), TSerialStatus::ssOk);

    // A block bigger than the pty's buffers completes while the far end reads it.
    std::vector<uint8_t> block(200000);
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> received;
    std::thread reader([&] { received = Pty.Receive(block.size(), 5000); });
    EXPECT_EQ(Port.Write(block.data(), block.size()), TSerialStatus::ssOk);
    reader.join();
    EXPECT_EQ(received, block);

    EXPECT_EQ(Port.InputQueue(), 0);
    Pty.Send({1, 2, 3});
    std::this_thread::sleep_for(milliseconds(20));
    EXPECT_EQ(Port.InputQueue(), 3);
    EXPECT_TRUE(Port.Purge());
    EXPECT_EQ(Port.InputQueue(), 0);
}

TEST_F(SerialPortTest, ConfiguresRaw8N1WithoutFlowControl)
{
    // Another descriptor on the same line sees the settings the port applied.
    const int fd = ::open(Pty.DevicePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios t{};
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    ::close(fd);
    EXPECT_EQ(cfgetispeed(&t), static_cast<speed_t>(B115200));
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B115200));
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_NE(t.c_cflag & (CREAD | CLOCAL), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_FALSE(Port.Configure(12345)) << "a rate termios cannot express is refused";
}

TEST(SerialPort, OpenTakesAnExclusiveLock)
{
    TPtyPair pty;
    TSerialPort first, second;
    ASSERT_TRUE(first.Open(pty.DevicePath()));
    int error = 0;
    EXPECT_FALSE(second.Open(pty.DevicePath(), &error));
    EXPECT_EQ(error, EWOULDBLOCK);
    first.Close();
    EXPECT_TRUE(second.Open(pty.DevicePath()));

    TSerialPort missing;
    EXPECT_FALSE(missing.Open("/dev/qx5-no-such-port", &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(missing.IsOpen());
    uint8_t byte = 0;
    EXPECT_EQ(missing.Read(&byte, 1, 10), TSerialStatus::ssFailed);
    EXPECT_EQ(missing.Write(&byte, 1), TSerialStatus::ssFailed);
    EXPECT_EQ(missing.InputQueue(), -1);
    EXPECT_FALSE(missing.Purge());
}

// Paths that can never be a serial line are refused at the open, with their own reason, and a
// read-only file does not pass for a permission problem.
TEST(SerialPort, WhatIsNoTerminalLineIsRefusedAsSuch)
{
    TTempDir dir;
    const std::string file = dir.Write("image.bin", std::vector<uint8_t>{1, 2, 3});
    const std::string readOnly = dir.Write("read-only", std::vector<uint8_t>{4});
    ::chmod(readOnly.c_str(), 0444);
    for (const std::string& path : {std::string("/dev/null"), std::string("/dev/zero"), file, readOnly, dir.Path()}) {
        SCOPED_TRACE(path);
        TSerialPort port;
        int error = 0;
        EXPECT_FALSE(port.Open(path, &error));
        EXPECT_EQ(error, ENOTTY);
        EXPECT_FALSE(port.IsOpen());
    }
    EXPECT_EQ(std::filesystem::file_size(file), 3u) << "the file is left as it was";
}

// A line that hangs up with its device still there, and one whose device goes away.
TEST(SerialPort, APresentDeviceIsToldFromOneThatWentAway)
{
    auto pty = std::make_unique<TPtyPair>();
    TSerialPort port;
    EXPECT_FALSE(port.DevicePresent()) << "nothing opened";
    ASSERT_TRUE(port.Open(pty->DevicePath()));
    EXPECT_TRUE(port.DevicePresent());
    pty.reset();  // the master's end closes: the pseudo-terminal is gone
    EXPECT_FALSE(port.DevicePresent());
}
