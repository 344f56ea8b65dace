// SPDX-License-Identifier: MIT
#include "tools/handset_sim/handset_sim.h"

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "platform/serial_port.h"

namespace {

using namespace std::chrono;
using TBytes = std::vector<uint8_t>;

// The PC's side, written byte by byte in the test: no updater code is involved.
class Host {
public:
    // A failed open or configure is reported as a test failure, but the host is still built and
    // later calls go on with the port.
    explicit Host(const std::string& Path)
    {
        EXPECT_TRUE(Port.Open(Path)) << Path;
        EXPECT_TRUE(Port.Configure(115200));
    }
    // The status stays for the caller: a handset that hangs up may do so while a block is sent.
    bool Send(const TBytes& Bytes)
    {
        return (LastStatus = Port.Write(Bytes.data(), Bytes.size())) == TSerialStatus::ssOk;
    }
    // Up to Count bytes, waiting at most LimitMs for all of them.
    TBytes Receive(size_t Count, uint32_t LimitMs = 2000)
    {
        // The vector is cut to the bytes that arrived, so a short or empty result means the limit
        // ran out first.
        TBytes bytes(Count);
        size_t got = 0;
        LastStatus = Port.Read(bytes.data(), Count, LimitMs, &got);
        bytes.resize(got);
        return bytes;
    }
    // The command byte and the three-step handshake; true when the handset played its part.
    bool Handshake(uint8_t Command)
    {
        // The handset echoes the command, the host sends 0xA3, the handset answers 0x5C, and the
        // host's 0xA5 closes the handshake without a reply; the first missing or wrong reply
        // returns false.
        Send({Command});
        if (Receive(1) != TBytes{Command}) return false;
        Send({0xA3});
        if (Receive(1) != TBytes{0x5C}) return false;
        Send({0xA5});
        return true;
    }
    TSerialPort Port;
    TSerialStatus LastStatus = TSerialStatus::ssOk;
};

// Least significant byte first: 9001 is 0x2329, sent as {0x29, 0x23, 0, 0}.
TBytes LengthBytes(uint32_t Length)
{
    return {uint8_t(Length), uint8_t(Length >> 8), uint8_t(Length >> 16), uint8_t(Length >> 24)};
}

TBytes TestImage(size_t Length)
{
    TBytes image(Length);
    // The i >> 8 term shifts the pattern for each 256 bytes so later stretches do not repeat
    // earlier ones: byte 1 is 31 while byte 256 is 7937 mod 256 = 1.
    for (size_t i = 0; i < Length; ++i) image[i] = static_cast<uint8_t>(i * 31 + (i >> 8));
    return image;
}

TBytes Checksum(const TBytes& Image)
{
    uint8_t even = 0, odd = 0;
    // Bytes at even offsets are XORed into the first sum byte and bytes at odd offsets into the
    // second.
    for (size_t i = 0; i < Image.size(); ++i) (i % 2 ? odd : even) ^= Image[i];
    return {even, odd};
}

struct Sim {
    explicit Sim(THandsetSimConfig Config = {}) : Handset(std::move(Config))
    {
        std::string error;
        // The simulated handset starts serving when Sim is built, so DevicePath can be opened
        // right after.
        EXPECT_TRUE(Handset.Start(&error)) << error;
    }
    THandsetSim Handset;
};

// Erase for the image, then send it; answers the handset's last byte of the transfer.
TBytes EraseAndTransfer(Host& H, const TBytes& Image, const TBytes& Sum, TBytes* Progress = nullptr)
{
    // Progress bytes are collected until 0xA5 or a 3 s silence; then the length is sent again,
    // 4000-byte blocks each wait for 0xAA, and the remainder and the two checksum bytes go without
    // waiting.
    EXPECT_TRUE(H.Handshake(0x56));
    H.Send(LengthBytes(static_cast<uint32_t>(Image.size())));
    TBytes progress;
    for (;;) {
        const TBytes b = H.Receive(1, 3000);
        if (b.empty() || b[0] == 0xA5) break;
        progress.push_back(b[0]);
    }
    if (Progress) *Progress = progress;
    H.Send(LengthBytes(static_cast<uint32_t>(Image.size())));
    size_t at = 0;
    for (; at + 4000 <= Image.size(); at += 4000) {
        // A failed send or a missing or wrong acknowledgement ends the transfer with an empty
        // answer.
        if (!H.Send(TBytes(Image.begin() + at, Image.begin() + at + 4000)) || H.Receive(1) != TBytes{0xAA}) return {};
    }
    // The remainder may be empty, as for 8000 bytes, and is never acknowledged.
    H.Send(TBytes(Image.begin() + at, Image.end()));
    H.Send(Sum);
    // The last byte is the handset's verdict on the whole image: 0xA5 or 0xEE in these tests, or
    // nothing.
    return H.Receive(1, 4000);
}

}  // namespace

TEST(HandsetSim, SynchronisationTranscriptIsTheWireDialogue)
{
    Sim sim;
    Host host(sim.Handset.DevicePath());
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(host.Handshake(0x58)) << "exchange " << i + 1;
        host.Send({0x55});
        ASSERT_EQ(host.Receive(1, 1000), TBytes{0xAA});
    }
    // Fifty exchanges in a row count as a single synchronisation.
    ASSERT_TRUE(sim.Handset.WaitUntil([](const THandsetReceived& r) { return r.Syncs == 1; }, 1000));

    const auto log = sim.Handset.Log();
    // Each exchange logs seven bytes: the host's 0x58, 0xA3, 0xA5 and 0x55, with the handset's
    // echo, 0x5C and 0xAA between them.
    const std::pair<bool, uint8_t> exchange[] = {{true, 0x58}, {false, 0x58}, {true, 0xA3}, {false, 0x5C},
                                                 {true, 0xA5}, {true, 0x55},  {false, 0xAA}};
    ASSERT_EQ(log.size(), 50u * 7);
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].FromHost, exchange[i % 7].first) << i;
        EXPECT_EQ(log[i].Value, exchange[i % 7].second) << i;
        if (i > 0) {
            // Time stamps never go back from one logged byte to the next.
            EXPECT_GE(log[i].TimeNs, log[i - 1].TimeNs);
        }
    }
}

TEST(HandsetSim, ReadsAndWritesNameAndNationalCode)
{
    THandsetSimConfig config;
    config.BuildName = "QX5-DEMO-EF-Z103-1-V1";
    config.NationalCode = 0xFE;
    Sim sim(config);
    Host host(sim.Handset.DevicePath());

    ASSERT_TRUE(host.Handshake(0x52));
    // The read reply is the name's length, 21, then the name's characters.
    TBytes expected{21};
    expected.insert(expected.end(), config.BuildName.begin(), config.BuildName.end());
    EXPECT_EQ(host.Receive(expected.size()), expected);

    config.ReadReply = THandsetReadReply::hrrNationalCode;
    // Configure takes effect on the running handset without a restart.
    sim.Handset.Configure(config);
    ASSERT_TRUE(host.Handshake(0x52));
    // Two bytes are asked for with a short limit, so a second byte after the national code would
    // show.
    EXPECT_EQ(host.Receive(2, 200), TBytes{0xFE}) << "the national code is one byte alone";

    const std::string name = "QX5-NOVU-TW-Z103-1-V4_12_0,";
    ASSERT_TRUE(host.Handshake(0x54));
    // The payload is its length, 27, followed by the 27 characters of the name, comma included;
    // WritePayload keeps the length byte too.
    TBytes write{27};
    write.insert(write.end(), name.begin(), name.end());
    host.Send(write);
    ASSERT_TRUE(sim.Handset.WaitUntil([](const THandsetReceived& r) { return r.Writes == 1; }, 1000));
    EXPECT_EQ(sim.Handset.Received().WritePayload, write);

    ASSERT_TRUE(host.Handshake(0x54));
    // A payload of length 0 is the single byte 0x00.
    host.Send({0x00});
    ASSERT_TRUE(sim.Handset.WaitUntil([](const THandsetReceived& r) { return r.Writes == 2; }, 1000));
    EXPECT_EQ(sim.Handset.Received().WritePayload, TBytes{0x00});

    // 0x60 sent alone, with no handshake, counts as a closing.
    host.Send({0x60});
    EXPECT_TRUE(sim.Handset.WaitUntil([](const THandsetReceived& r) { return r.Closings == 1; }, 1000));
}

TEST(HandsetSim, EraseAndTransferWithChecksum)
{
    struct Case {
        size_t Length;
        bool GoodSum;
        uint8_t Answer;
    };
    const Case cases[] = {
        {9001, true, 0xA5},  // two acknowledged blocks and a remainder
        {8000, true, 0xA5},  // an empty last block
        {5, true, 0xA5},     // no acknowledgement at all
        {0, true, 0xA5},    {4001, false, 0xEE},
    };
    // One handset and one host serve every case in turn, so each transfer starts after the
    // previous one's final answer.
    Sim sim;
    Host host(sim.Handset.DevicePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Length);
        const TBytes image = TestImage(c.Length);
        TBytes sum = Checksum(image);
        // Flipping one bit of the odd-offset sum makes the handset answer 0xEE.
        if (!c.GoodSum) sum[1] ^= 1;
        TBytes progress;
        EXPECT_EQ(EraseAndTransfer(host, image, sum, &progress), TBytes{c.Answer});
        // The progress bytes sent during the erase are exactly the configured EraseProgress.
        EXPECT_EQ(progress, sim.Handset.Config().EraseProgress);
        const auto got = sim.Handset.Received();
        EXPECT_EQ(got.EraseLength, c.Length);
        EXPECT_EQ(got.ImageLength, c.Length);
        EXPECT_EQ(got.Image, image);
        EXPECT_EQ(got.ChecksumOk, c.GoodSum);
    }
    // {1, 2, 3, 4, 5}: even offsets 1 ^ 3 ^ 5 = 7 and odd offsets 2 ^ 4 = 6.
    EXPECT_EQ(Checksum({1, 2, 3, 4, 5}), (TBytes{0x07, 0x06}));
}

// The light record the demo uses: the block data is counted, only each block's edges are logged,
// the image is not kept, and the checksum is still checked.
TEST(HandsetSim, LightRecordCountsWhatItLeavesOut)
{
    THandsetSimConfig config;
    config.KeepImage = false;
    Sim sim(config);
    Host host(sim.Handset.DevicePath());
    const TBytes image = TestImage(9001);
    // The log is cleared so it holds only this transfer's bytes.
    sim.Handset.ClearLog();
    EXPECT_EQ(EraseAndTransfer(host, image, Checksum(image)), TBytes{0xA5});
    const auto got = sim.Handset.Summary();
    EXPECT_TRUE(got.ChecksumOk);
    EXPECT_EQ(got.ImageLength, 9001u);
    EXPECT_TRUE(got.Image.empty());
    // Three blocks (4000, 4000, 1001) keep 16 bytes each of their data.
    EXPECT_EQ(got.UnloggedDataBytes, 9001u - 3 * 2 * THandsetSim::EdgeBytes);
    const auto log = sim.Handset.Log();
    size_t fromHost = 0;
    for (const auto& b : log) fromHost += b.FromHost;
    // Every byte from the host is either in the log or counted as unlogged, with none lost and
    // none counted twice.
    EXPECT_EQ(got.BytesFromHost - fromHost, got.UnloggedDataBytes);
    // The checksum bytes come last from the host, logged.
    TBytes last;
    for (const auto& b : log)
        if (b.FromHost) last.push_back(b.Value);
    ASSERT_GE(last.size(), 2u);
    EXPECT_EQ(TBytes(last.end() - 2, last.end()), Checksum(image));
}

// A block that arrives in many reads keeps the same edges as one that arrives whole: the head
// and the tail are each built from several reads, and a read can straddle either.
TEST(HandsetSim, LightRecordKeepsBlockEdgesAcrossReads)
{
    struct Case {
        const char* Name;
        std::vector<size_t> Pieces;
    };  // the last piece takes the rest
    const Case cases[] = {
        {"whole", {4000}},
        {"head in pieces", {1, 2, 3, 1, 3993}},
        {"read across the head", {5, 10, 3985}},
        {"tail in pieces", {3990, 3, 1, 4, 2}},
        {"read across the tail", {3985, 10, 5}},
        {"small reads", {7, 7, 7, 7, 7, 7, 3958}},
    };
    THandsetSimConfig config;
    config.KeepImage = false;
    Sim sim(config);
    Host host(sim.Handset.DevicePath());
    const TBytes block = TestImage(4000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(host.Handshake(0x56));
        // A length of 4001 makes the 4000-byte block a full block that is acknowledged without
        // ending the transfer.
        host.Send(LengthBytes(4001));
        // Twelve bytes are asked for: the erase progress ending in 0xA5.
        EXPECT_EQ(host.Receive(12, 3000).back(), 0xA5);
        // Waiting until the handset has taken the second length's four bytes before clearing the
        // log keeps them out of it, so only block bytes are logged.
        const uint64_t sent = sim.Handset.Summary().BytesFromHost + 4;
        host.Send(LengthBytes(4001));
        ASSERT_TRUE(sim.Handset.WaitUntil([&](const THandsetReceived& r) { return r.BytesFromHost == sent; }, 1000));
        sim.Handset.ClearLog();
        const uint64_t unloggedBefore = sim.Handset.Summary().UnloggedDataBytes;
        size_t at = 0;
        for (const size_t piece : c.Pieces) {
            host.Send(TBytes(block.begin() + at, block.begin() + at + piece));
            at += piece;
            std::this_thread::sleep_for(milliseconds(2));  // lets the handset read what came so far
        }
        ASSERT_EQ(at, block.size());
        ASSERT_EQ(host.Receive(1), TBytes{0xAA});
        TBytes logged;
        for (const auto& b : sim.Handset.Log())
            if (b.FromHost) logged.push_back(b.Value);
        // The expected log: the first EdgeBytes and the last EdgeBytes of the block, in order.
        TBytes edges(block.begin(), block.begin() + THandsetSim::EdgeBytes);
        edges.insert(edges.end(), block.end() - THandsetSim::EdgeBytes, block.end());
        EXPECT_EQ(logged, edges);
        // Only this block's unlogged bytes are counted, since earlier cases already added theirs.
        EXPECT_EQ(sim.Handset.Summary().UnloggedDataBytes - unloggedBefore, 4000 - 2 * THandsetSim::EdgeBytes);
        // The last byte and a checksum end the transfer; no answer is due for a wrong one.
        host.Send({0, 0, 0});
        // Whatever answer comes is drained so the next case starts on an idle line.
        host.Receive(1, 1000);
    }
}

TEST(HandsetSim, FaultPlays)
{
    struct Case {
        const char* Name;
        THandsetFaults Faults;
        uint8_t Command;
        TBytes Answer;  // what the host receives for the command and its challenge
    };
    THandsetFaults silent, echo, challenge;
    silent.Silent = true;
    echo.WrongEcho = true;
    challenge.WrongChallengeAnswer = true;
    const Case cases[] = {
        {"silent", silent, 0x58, {}},
        {"wrong echo", echo, 0x52, {0x53}},
        {"wrong challenge answer", challenge, 0x58, {0x58, 0x5D}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THandsetSimConfig config;
        config.Faults = c.Faults;
        Sim sim(config);
        Host host(sim.Handset.DevicePath());
        host.Send({c.Command});
        TBytes got = host.Receive(1, 150);
        // The challenge is sent only after a correct echo, as a host would.
        if (got.size() == 1 && got[0] == c.Command) {
            host.Send({0xA3});
            const TBytes more = host.Receive(1, 150);
            got.insert(got.end(), more.begin(), more.end());
        }
        EXPECT_EQ(got, c.Answer);
    }
}

TEST(HandsetSim, MissingSynchronisationAnswerAtExchangeK)
{
    THandsetSimConfig config;
    config.Faults.MissSyncAnswerAt = 3;
    Sim sim(config);
    Host host(sim.Handset.DevicePath());
    for (int exchange = 1; exchange <= 3; ++exchange) {
        ASSERT_TRUE(host.Handshake(0x58));
        host.Send({0x55});
        // The third exchange gets no 0xAA; its shorter limit only makes the test quicker.
        EXPECT_EQ(host.Receive(1, exchange < 3 ? 1000 : 100), exchange < 3 ? TBytes{0xAA} : TBytes{}) << exchange;
    }
    // A new synchronisation counts its exchanges from one again.
    ASSERT_TRUE(host.Handshake(0x58));
    // After the handshake of a new synchronisation its first exchange is answered again.
    host.Send({0x55});
    EXPECT_EQ(host.Receive(1, 1000), TBytes{0xAA});
}

TEST(HandsetSim, TransferFaults)
{
    const TBytes image = TestImage(8500);
    const TBytes sum = Checksum(image);

    {
        SCOPED_TRACE("filler before acknowledgements, odd erase progress");
        THandsetSimConfig config;
        // Two 0x55 filler bytes come before each acknowledgement and before the final answer, and
        // the erase progress may repeat or fall back.
        config.Faults.NoiseBeforeAck = 2;
        config.EraseProgress = {0, 50, 50, 20, 100};
        Sim sim(config);
        Host host(sim.Handset.DevicePath());
        ASSERT_TRUE(host.Handshake(0x56));
        host.Send(LengthBytes(8500));
        // 8500 bytes make two acknowledged blocks and a remainder of 500.
        EXPECT_EQ(host.Receive(6), (TBytes{0, 50, 50, 20, 100, 0xA5}));
        host.Send(LengthBytes(8500));
        host.Send(TBytes(image.begin(), image.begin() + 4000));
        EXPECT_EQ(host.Receive(3), (TBytes{0x55, 0x55, 0xAA}));
        host.Send(TBytes(image.begin() + 4000, image.begin() + 8000));
        EXPECT_EQ(host.Receive(3), (TBytes{0x55, 0x55, 0xAA}));
        host.Send(TBytes(image.begin() + 8000, image.end()));
        host.Send(sum);
        EXPECT_EQ(host.Receive(3), (TBytes{0x55, 0x55, 0xA5}));
    }
    {
        SCOPED_TRACE("gaps longer than a limit");
        THandsetSimConfig config;
        // The gap comes before the third erase byte, counted from zero, and before the second
        // block's acknowledgement, and it is longer than the 200 ms limits used below.
        config.Faults.GapBeforeEraseByte = 2;
        config.Faults.GapBeforeBlockAck = 1;
        config.Faults.GapMs = 1200;
        Sim sim(config);
        Host host(sim.Handset.DevicePath());
        ASSERT_TRUE(host.Handshake(0x56));
        host.Send(LengthBytes(8500));
        EXPECT_EQ(host.Receive(2), (TBytes{0, 10}));
        EXPECT_EQ(host.Receive(1, 200), TBytes{}) << "the third byte comes after the gap";
        EXPECT_EQ(host.Receive(1, 4000), TBytes{20});
        EXPECT_EQ(host.Receive(9, 4000).back(), 0xA5);
        host.Send(LengthBytes(8500));
        host.Send(TBytes(image.begin(), image.begin() + 4000));
        // The first block's acknowledgement comes without a gap.
        EXPECT_EQ(host.Receive(1, 4000), TBytes{0xAA});
        host.Send(TBytes(image.begin() + 4000, image.begin() + 8000));
        EXPECT_EQ(host.Receive(1, 200), TBytes{});
        EXPECT_EQ(host.Receive(1, 4000), TBytes{0xAA});
    }
    {
        SCOPED_TRACE("refused checksum, hang-up in a block");
        THandsetSimConfig config;
        // The handset refuses the checksum even though it matches.
        config.Faults.BadChecksum = true;
        Sim sim(config);
        Host host(sim.Handset.DevicePath());
        EXPECT_EQ(EraseAndTransfer(host, image, sum), TBytes{0xEE});
        EXPECT_TRUE(sim.Handset.Received().ChecksumOk) << "the sum was right; the handset refused it anyway";

        config.Faults = {};
        // The same running handset is configured again, so this transfer follows the refused one.
        config.Faults.HangUpInBlock = 1;
        sim.Handset.Configure(config);
        // The hang-up inside a block stops the transfer before its final answer.
        EXPECT_EQ(EraseAndTransfer(host, image, sum), TBytes{});
        EXPECT_TRUE(sim.Handset.Received().HungUp);
        EXPECT_EQ(host.Receive(1, 2000), TBytes{});
        // The host's last read reports the hang-up rather than a plain timeout.
        EXPECT_EQ(host.LastStatus, TSerialStatus::ssHungUp);
    }
}

TEST(HandsetSim, PacedLineTakesTheLineTimeOfABlock)
{
    THandsetSimConfig config;
    config.Paced = true;
    // FullRecord logs every byte, which the timing check below needs.
    config.FullRecord = true;
    Sim sim(config);
    Host host(sim.Handset.DevicePath());
    ASSERT_TRUE(host.Handshake(0x56));
    host.Send(LengthBytes(4000));
    EXPECT_EQ(host.Receive(12).back(), 0xA5);
    host.Send(LengthBytes(4000));
    const TBytes image = TestImage(4000);
    const auto start = steady_clock::now();
    host.Send(image);
    EXPECT_EQ(host.Receive(1), TBytes{0xAA});
    const auto ms = duration_cast<milliseconds>(steady_clock::now() - start).count();
    // 4001 bytes is the block and its acknowledgement; at 86.8 us a byte that makes about 347 ms.
    EXPECT_GE(ms, 345);         // 4001 bytes of 86.8 us
    EXPECT_LE(ms, 345 + 2500);  // generous: a loaded machine delays the threads, not the pacing

    // The log carries the line times: 4000 bytes in, then the acknowledgement one byte later.
    // The simulator records a byte just after writing it, so the host can see the acknowledgement first.
    auto log = sim.Handset.Log();
    // Polls for at most 200 × 5 ms until the last logged byte is the handset's acknowledgement.
    for (int i = 0; i < 200 && (log.empty() || log.back().FromHost); ++i) {
        std::this_thread::sleep_for(milliseconds(5));
        log = sim.Handset.Log();
    }
    ASSERT_GE(log.size(), 4001u);
    const auto& ack = log.back();
    // The block's first byte lies 4001 entries before the end: 4000 block bytes and the
    // acknowledgement.
    const auto& firstOfBlock = log[log.size() - 4001];
    EXPECT_FALSE(ack.FromHost);
    // 4000 × 86806 ns is about 347 ms between the first block byte and the acknowledgement.
    EXPECT_GE(ack.TimeNs - firstOfBlock.TimeNs, 4000 * 86806);
}

TEST(HandsetSim, OutOfTurnByteStartsANewDialogue)
{
    Sim sim;
    Host host(sim.Handset.DevicePath());
    host.Send({0x58});
    EXPECT_EQ(host.Receive(1), TBytes{0x58});
    // After the echo the host sends the read command where the challenge belongs, and the handset
    // starts over with it.
    ASSERT_TRUE(host.Handshake(0x52)) << "a command in place of the challenge is served as a command";
    // The read reply starts with the name's length.
    EXPECT_EQ(host.Receive(1)[0], sim.Handset.Config().BuildName.size());
}

TEST(HandsetSim, CommandPrintsItsDeviceAndServesUntilStopped)
{
    // The simulator's binary is looked for next to this test's own binary, found through
    // /proc/self/exe.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tools/handset_sim/qx5-sim";
    ASSERT_TRUE(std::filesystem::exists(exe)) << exe;
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child's standard output goes into the pipe; _exit(127) runs only if execl fails, so
        // the child never goes on with the parent's tests.
        dup2(out[1], 1);
        execl(exe.c_str(), "qx5-sim", "--name", "QX5-OPR-TW-Z103-1", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent closes its write end so only the child holds the pipe open.
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    char path[256] = {};
    // The simulator's first line of output is its device path.
    ASSERT_NE(fgets(path, sizeof path, lines), nullptr);
    std::string device(path);
    // The line feed is removed before the path is opened.
    device.erase(device.find_last_not_of('\n') + 1);
    {
        // The host has its own block so its port is closed before the simulator is stopped.
        Host host(device);
        ASSERT_TRUE(host.Handshake(0x52));
        // 18 bytes: the length byte and the 17 characters of the name given on the command line.
        const TBytes reply = host.Receive(18);
        EXPECT_EQ(std::string(reply.begin() + 1, reply.end()), "QX5-OPR-TW-Z103-1");
    }
    // On SIGTERM the simulator must stop serving and exit normally with status 0.
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    fclose(lines);
}
