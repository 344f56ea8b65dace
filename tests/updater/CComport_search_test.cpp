// SPDX-License-Identifier: MIT
#include "updater/CComport.h"

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include "platform/serial_port_map.h"
#include "tests/support/elapsed.h"
#include "tests/support/pty_pair.h"
#include "tests/support/updater_fakes.h"
#include "tools/handset_sim/handset_sim.h"

namespace {

using namespace std::chrono;

// Installs a port map for one test and puts the machine's back afterwards.
class MapScope {
public:
    // Swaps the given map in and keeps the one ReplaceSerialPortMap hands back, so the destructor
    // can put it back. Nested scopes restore in reverse order of creation, so the outermost map
    // returns last.
    explicit MapScope(std::unique_ptr<TSerialPortMap> Map) : Previous(ReplaceSerialPortMap(std::move(Map))) {}
    // Wraps a list of entries in a TFixedSerialPortMap. An empty list gives a map with no ports,
    // which the tests use for the cases where no port is listed.
    explicit MapScope(std::vector<TSerialPortEntry> Entries)
        : MapScope(std::make_unique<TFixedSerialPortMap>(std::move(Entries)))
    {
    }
    // Restores the saved map even when a failed ASSERT leaves the test early, so one test's ports
    // never leak into the next.
    ~MapScope() { ReplaceSerialPortMap(std::move(Previous)); }

private:
    // Owns the map that was installed before this scope until the destructor moves it back.
    std::unique_ptr<TSerialPortMap> Previous;
};

// A window whose message processing counts and can end the process like the exit button.
class SearchUi : public TRecordingUi {
public:
    // The ProcessMessages call count at which the window exits. A call count never equals -1, so
    // by default it never exits.
    int ExitAfter = -1;
    void ProcessMessages() override
    {
        // The base call runs first, so ProcessMessagesCalls already includes this call when
        // compared; with ExitAfter 150 the exit happens inside the 150th call.
        TRecordingUi::ProcessMessages();
        // The tests expect ExitProcess to throw TUpdaterExit, which unwinds out of FindComPort and
        // ends an otherwise endless search.
        if (ProcessMessagesCalls == ExitAfter) ExitProcess(0);
    }
};

// A device path expected not to exist, used for map entries whose port cannot be opened.
constexpr const char* Missing = "/dev/qx5-no-such-port";

}  // namespace

// IsComPortName accepts "COM" in any letter case followed by digits only, leading zeros included.
// A missing number, trailing letters, a sign, a space, a prefix or another device name is refused.
TEST(PortEnumeration, ComPortNames)
{
    struct Case {
        const char* Text;
        bool Name;
    };
    const Case cases[] = {
        {"COM1", true},  {"com12", true},  {"CoM007", true}, {"COM", false}, {"COM1a", false},
        {"LPT1", false}, {"COM-1", false}, {"COM 1", false}, {"", false},    {"XCOM1", false},
    };
    // Streaming the text into the failure message makes a failing case name its input.
    for (const auto& c : cases) EXPECT_EQ(IsComPortName(c.Text), c.Name) << c.Text;
}

TEST(PortEnumeration, StatusCodes)
{
    TPtyPair held;
    TSerialPort holder;
    // The holder keeps this pty open for the whole test, so the entry mapped to it exercises the
    // rule for a port held by another program.
    ASSERT_TRUE(holder.Open(held.DevicePath()));
    TPtyPair free;
    // The 9s make untouched slots visible; count starts at 4, the array's capacity.
    uint16_t ports[4] = {9, 9, 9, 9};
    uint32_t count = 4;

    {
        MapScope map(TFixedSerialPortMap::Unreadable());
        // An unreadable map gives ecsUnreadable. ScanSerialComm then returns 1 and leaves the list
        // empty, even though it held an entry before.
        EXPECT_EQ(EnumComPorts(ports, &count), TEnumComStatus::ecsUnreadable);
        std::vector<uint16_t> list{1};
        EXPECT_EQ(ScanSerialComm(list), 1);
        EXPECT_TRUE(list.empty());
    }
    {
        MapScope map(std::vector<TSerialPortEntry>{});
        // A null array, a null count and a zero capacity are each refused as bad arguments; only
        // the valid call on the empty map reports ecsNoPort.
        EXPECT_EQ(EnumComPorts(nullptr, &count), TEnumComStatus::ecsBadArguments);
        EXPECT_EQ(EnumComPorts(ports, nullptr), TEnumComStatus::ecsBadArguments);
        uint32_t zero = 0;
        EXPECT_EQ(EnumComPorts(ports, &zero), TEnumComStatus::ecsBadArguments);
        EXPECT_EQ(EnumComPorts(ports, &count), TEnumComStatus::ecsNoPort);
    }
    {
        // COM1 to COM3 are listed only when they can be opened or are held by another program;
        // the others are listed as they are. Names that are no port names are skipped.
        MapScope map(std::vector<TSerialPortEntry>{{"COM40", Missing},
                                                   {"COM2", held.DevicePath()},
                                                   {"COM1", Missing},
                                                   {"COM3", free.DevicePath()},
                                                   {"COM40", Missing},
                                                   {"LPT1", free.DevicePath()},
                                                   {"COM99999", free.DevicePath()},
                                                   {"COM", free.DevicePath()}});
        std::vector<uint16_t> list;
        // ScanSerialComm returns 0 and keeps the map's order and duplicates. COM40 appears twice,
        // COM2 is held and COM3 is free. COM1 (missing), LPT1, COM99999 and the bare "COM" do not
        // appear.
        EXPECT_EQ(ScanSerialComm(list), 0);
        EXPECT_EQ(list, (std::vector<uint16_t>{40, 2, 3, 40}));

        count = 4;
        // EnumComPorts returns the same numbers sorted ascending with duplicates kept: {40, 2, 3,
        // 40} becomes {2, 3, 40, 40}.
        ASSERT_EQ(EnumComPorts(ports, &count), TEnumComStatus::ecsOk);
        EXPECT_EQ(count, 4u);
        EXPECT_EQ(std::vector<uint16_t>(ports, ports + 4), (std::vector<uint16_t>{2, 3, 40, 40}));

        uint16_t small[3] = {7, 7, 7};
        count = 3;
        // With room for only 3, the call returns ecsTooMany and sets count to the 4 it needs. It
        // writes nothing into the array (the 7s remain), so a caller can grow the array and call
        // again.
        EXPECT_EQ(EnumComPorts(small, &count), TEnumComStatus::ecsTooMany);
        EXPECT_EQ(count, 4u) << "the count says how many are needed";
        EXPECT_EQ(std::vector<uint16_t>(small, small + 3), (std::vector<uint16_t>{7, 7, 7}));
    }
}

TEST(PortEnumeration, UsablePorts)
{
    TPtyPair held, free;
    TSerialPort holder;
    ASSERT_TRUE(holder.Open(held.DevicePath()));
    MapScope map(
        std::vector<TSerialPortEntry>{{"COM4", held.DevicePath()}, {"COM5", free.DevicePath()}, {"COM6", Missing}});
    // A port that another program holds open still counts as usable.
    EXPECT_TRUE(IsComPortUsable(4, pstRs232)) << "held by another program";
    EXPECT_TRUE(IsComPortUsable(5, pstRs232));
    // Subtype 0 is accepted like pstRs232, while subtype 7 is refused even though the port opens.
    EXPECT_TRUE(IsComPortUsable(5, 0));
    EXPECT_FALSE(IsComPortUsable(5, 7)) << "another provider subtype";
    EXPECT_FALSE(IsComPortUsable(6, pstRs232));
    EXPECT_FALSE(IsComPortUsable(8, pstRs232)) << "not in the map";
    // The check leaves the other holder's port open, and the free port opens again afterwards, so
    // the check does not keep what it opened.
    EXPECT_TRUE(holder.IsOpen());
    TSerialPort after;
    EXPECT_TRUE(after.Open(free.DevicePath())) << "the check does not keep the port";
}

// A missing device, a port that never answers, and the handset: the search costs one echo
// limit for the silent port and keeps the handset's port open. Real time limits.
TEST(PortSearch, FindsTheHandsetBehindASilentPortAtRealScale)
{
    TPtyPair silent;
    THandsetSim handset;
    std::string error;
    ASSERT_TRUE(handset.Start(&error)) << error;
    // The map lists COM12 first, yet the time bound below requires the silent COM7 to cost its
    // echo limit before COM12 answers. The search therefore goes through the ports in ascending
    // order: COM4, COM7, COM12.
    MapScope map(std::vector<TSerialPortEntry>{
        {"COM12", handset.DevicePath()}, {"COM4", Missing}, {"COM7", silent.DevicePath()}});
    TRecordingUi ui;
    TRecordingProgress bar;
    CComport comport;
    comport.SetUi(&ui);
    comport.SetProgressBar(&bar);
    uint16_t port = 0;
    const auto start = steady_clock::now();
    // On success FindComPort writes the answering port's number into port.
    ASSERT_TRUE(comport.FindComPort(port));
    const long ms = MsSince(start);
    EXPECT_EQ(port, 12);
    // The found port stays open for the dialogue that follows the search.
    EXPECT_TRUE(comport.IsOpen());
    EXPECT_TRUE(ui.Boxes.empty());
    // 100 ms pause, two opens of 100 ms, one echo limit of 3000 ms and 50 quick exchanges.
    EXPECT_GE(ms, 3000 + 100 + 200);
    // The 800 ms margin covers the fifty quick exchanges with the handset and scheduling delays.
    EXPECT_LE(ms, 3000 + 100 + 200 + 800);
    // The silent port received a single byte in the whole search, so no port is retried within a
    // pass once its echo limit runs out.
    EXPECT_EQ(silent.Drain(), (std::vector<uint8_t>{0x58})) << "the silent port got one command and no more";
    TSerialPort after;
    EXPECT_TRUE(after.Open(silent.DevicePath())) << "the silent port was closed";
    // The bar's range is 100 and it stood at 1 after the one pass the search needed.
    EXPECT_EQ(bar.Position, 1);
    EXPECT_EQ(bar.Max, 100);
    // Exactly one synchronisation reached the handset, so the search synchronises only with the
    // port it accepts.
    EXPECT_TRUE(handset.WaitUntil([](const THandsetReceived& r) { return r.Syncs == 1; }, 1000));
}

TEST(PortSearch, MoreThan255PortsAreSearchedNotRefused)
{
    THandsetSim handset;
    ASSERT_TRUE(handset.Start());
    std::vector<TSerialPortEntry> entries;
    for (int n = 4; n < 304; ++n)
        entries.push_back({"COM" + std::to_string(n), n == 299 ? handset.DevicePath() : Missing});
    MapScope map(entries);
    TRecordingUi ui;
    CComport comport;
    comport.SetUi(&ui);
    // The 1 ms pause and settle times keep the many missing ports from slowing the test.
    comport.Timings.SearchPauseMs = 1;
    comport.Timings.SettleMs = 1;
    uint16_t port = 0;
    ASSERT_TRUE(comport.FindComPort(port));
    EXPECT_EQ(port, 299);
    EXPECT_TRUE(ui.Boxes.empty());
}

TEST(PortSearch, UnreadablePortListEndsTheSearchWithItsBox)
{
    MapScope map(TFixedSerialPortMap::Unreadable());
    TRecordingUi ui;
    CComport comport;
    comport.SetUi(&ui);
    comport.Timings.SearchPauseMs = 1;
    uint16_t port = 77;
    EXPECT_FALSE(comport.FindComPort(port));
    // A failed search leaves port as it was (77) and shows the one enumeration box.
    EXPECT_EQ(port, 77);
    EXPECT_EQ(ui.Boxes, std::vector<std::string>{" Enumerate COM port fail! "});
}

// With nothing to talk to, the search goes on for ever; the window keeps its turn in every
// pass, so the exit button ends it. The bar advances one step a pass and wraps at 100.
TEST(PortSearch, EndlessSearchStaysResponsive)
{
    struct Case {
        const char* Name;
        std::vector<TSerialPortEntry> Entries;
    };
    const Case cases[] = {
        {"no port listed", {}},
        {"no port opens", {{"COM8", Missing}, {"COM9", Missing}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        MapScope map(c.Entries);
        SearchUi ui;
        // The window exits in its 150th ProcessMessages call, which the assertions below count as
        // the 150th pass.
        ui.ExitAfter = 150;
        TRecordingProgress bar;
        CComport comport;
        comport.SetUi(&ui);
        comport.SetProgressBar(&bar);
        // With a pause of at least 1 ms per pass, 150 passes take at least 150 ms.
        comport.Timings.SearchPauseMs = 1;
        const auto start = steady_clock::now();
        uint16_t port = 0;
        // The search never returns by itself here; only the exception from ExitProcess ends it.
        EXPECT_THROW(comport.FindComPort(port), TUpdaterExit);
        EXPECT_GE(MsSince(start), 150);
        EXPECT_EQ(ui.ExitStatus, 0);
        // The bar rises by one each pass and wraps at 100, so 150 passes leave it at 150 - 100 =
        // 50.
        EXPECT_EQ(bar.Position, 50) << "150 passes: up to 99, wrapped at 100, then 50 more";
        EXPECT_TRUE(ui.Boxes.empty());
    }
}

TEST(PortSearch, APortListedTwiceIsTriedTwiceAPass)
{
    TPtyPair silent;
    MapScope map(std::vector<TSerialPortEntry>{{"COM5", silent.DevicePath()}, {"COM5", silent.DevicePath()}});
    // Ends the search when the second pass begins.
    struct PassUi : TRecordingUi {
        TRecordingProgress* Bar = nullptr;
        void ProcessMessages() override
        {
            TRecordingUi::ProcessMessages();
            // The bar advances once per pass, so a position of 2 means the second pass has begun.
            // Exiting then stops the search after exactly one full pass.
            if (Bar->Position == 2) ExitProcess(0);
        }
    } ui;
    TRecordingProgress bar;
    ui.Bar = &bar;
    CComport comport;
    comport.SetUi(&ui);
    comport.SetProgressBar(&bar);
    comport.Timings.SearchPauseMs = 1;
    comport.Timings.SettleMs = 1;
    // A 50 ms echo limit keeps each try on the silent port short.
    comport.Timings.EchoMs = 50;
    uint16_t port = 0;
    EXPECT_THROW(comport.FindComPort(port), TUpdaterExit);
    // One handshake byte per listing in the single pass: a port listed twice is opened and tried
    // twice.
    EXPECT_EQ(silent.Drain(), (std::vector<uint8_t>{0x58, 0x58}));
}
