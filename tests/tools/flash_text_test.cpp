// SPDX-License-Identifier: MIT
// qx5-flash's texts: the command line, the events between its processes, its JSON and its live
// lines on a terminal.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/flash/flash_events.h"
#include "tools/flash/flash_failure.h"
#include "tools/flash/flash_json.h"
#include "tools/flash/flash_options.h"
#include "tools/flash/flash_parent.h"
#include "tools/flash/flash_report.h"

namespace {

using TArgs = std::vector<std::string>;

// The rows a terminal shows after Text: line feeds, carriage returns, cursor up, erase line and
// erase below are all the live lines use.
std::vector<std::string> Screen(const std::string& Text)
{
    // rows starts with one empty row and row is the cursor's row; a row is added only when a line
    // feed moves past the last one, so rows redrawn after cursor up are overwritten rather than
    // appended.
    std::vector<std::string> rows(1);
    size_t row = 0;
    for (size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c == '\n') {
            // Moving down onto a row that already exists, after a cursor up, keeps that row's old
            // text until an erase clears it.
            if (++row == rows.size()) rows.emplace_back();
        } else if (c == '\r') {
            // Only ever written before a row is rewritten whole.
        } else if (c == '\x1b') {
            // A sequence is read as ESC, one more byte, optional decimal digits and a final
            // letter, so the digits start at i + 2; for "\x1b[3A" end stops at the 'A' with a
            // count of 3.
            size_t end = i + 2;
            while (end < Text.size() && std::isdigit(static_cast<unsigned char>(Text[end]))) ++end;
            // Without digits the count is 1, so "\x1b[A" moves up one row, as a terminal does.
            const int count = end > i + 2 ? std::stoi(Text.substr(i + 2, end - i - 2)) : 1;
            switch (Text[end]) {
            case 'A': row -= static_cast<size_t>(count); break;
            // Erase line empties only the cursor's row; rows below stay.
            case 'K': rows[row].clear(); break;
            // Erase below drops every row after the cursor and empties the cursor's own row, so a
            // redraw starts from a clean bottom.
            case 'J':
                rows.resize(row + 1);
                rows[row].clear();
                break;
            // Any other final letter fails the test and shows the sequence from the byte after ESC
            // through the letter.
            default: ADD_FAILURE() << "unexpected escape " << Text.substr(i + 1, end - i);
            }
            // The loop's ++i then steps past the final letter, so no byte of the sequence lands in
            // a row.
            i = end;
        } else {
            // Each other byte is appended as it comes, so a UTF-8 character is rebuilt from its
            // bytes in order.
            rows[row] += c;
        }
    }
    // A text that ends with a line feed leaves an empty last row; dropping it makes "a\n" one row,
    // which is how the expected screens are listed.
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

// The report writes through stdio, so the buffer is flushed before the file is rewound and read
// from its start.
std::string Captured(std::FILE* File)
{
    std::fflush(File);
    std::rewind(File);
    std::string text;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, File)) > 0) text.append(chunk, got);
    return text;
}

}  // namespace

TEST(FlashOptions, TheCommandLineIsReadOrRefusedWithItsReason)
{
    std::string error;
    // No arguments is valid: no port named, the default image, 60 seconds of wait, and neither
    // JSON nor quiet output.
    const auto defaults = ParseFlashOptions({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_TRUE(defaults->Ports.empty());
    EXPECT_EQ(defaults->Image, "QX5-NOVU-TW-Z103-1-V4_12_0.bin");
    EXPECT_EQ(defaults->WaitSeconds, 60);
    EXPECT_FALSE(defaults->Json || defaults->Quiet);

    // --port may be given more than once and the ports are kept in the order given; --wait takes a
    // fractional number of seconds.
    const auto full = ParseFlashOptions(
        {"--port", "/dev/ttyUSB0", "--port", "/dev/ttyUSB1", "--image", "fw.bin", "--wait", "2.5", "--json", "--quiet"},
        error);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->Ports, (TArgs{"/dev/ttyUSB0", "/dev/ttyUSB1"}));
    EXPECT_EQ(full->Image, "fw.bin");
    EXPECT_EQ(full->WaitSeconds, 2.5);
    EXPECT_TRUE(full->Json && full->Quiet);
    // Flags that were not given stay false and --record stays empty.
    EXPECT_FALSE(full->Station || full->AllowTestImage || !full->Record.empty());
    // Options are accepted in any order, with the station flags before the port.
    const auto station =
        ParseFlashOptions({"--station", "--record", "shop.jsonl", "--allow-test-image", "--port", "/dev/a"}, error);
    ASSERT_TRUE(station);
    EXPECT_TRUE(station->Station && station->AllowTestImage);
    EXPECT_EQ(station->Record, "shop.jsonl");

    struct Case {
        TArgs Args;
        const char* Error;
    };
    // Each refused command line and the exact error it must give: a missing or empty value, a port
    // named twice, an image not ending in .bin, and a wait that is not a number above 0 and at
    // most 86400, which covers "1e9" and "nan".
    const Case refused[] = {
        {{"--port"}, "--port needs a value"},
        {{"--port", ""}, "--port needs a value"},
        {{"--port", "/dev/a", "--port", "/dev/a"}, "--port /dev/a is given twice"},
        {{"--image", "fw.img"}, "--image fw.img: the image file's name must end in .bin"},
        {{"--wait", "0"}, "--wait 0: give a number of seconds above 0 and at most 86400"},
        {{"--wait", "-3"}, "--wait -3: give a number of seconds above 0 and at most 86400"},
        {{"--wait", "ten"}, "--wait ten: give a number of seconds above 0 and at most 86400"},
        {{"--wait", "1e9"}, "--wait 1e9: give a number of seconds above 0 and at most 86400"},
        {{"--wait", "nan"}, "--wait nan: give a number of seconds above 0 and at most 86400"},
        {{"--record"}, "--record needs a value"},
        {{"--record", ""}, "--record needs a value"},
        {{"--verbose"}, "unknown argument '--verbose'"},
    };
    for (const auto& c : refused) {
        // Several cases start with the same argument, so the trace alone does not tell them apart;
        // the expected error text does.
        SCOPED_TRACE(c.Args[0]);
        // The error is cleared first so a message left by an earlier case cannot pass for this
        // one.
        error.clear();
        EXPECT_FALSE(ParseFlashOptions(c.Args, error));
        EXPECT_EQ(error, c.Error);
    }
}

TEST(FlashComNumber, SerialFamiliesKeepTheirNumbersOthersTakeSpareOnes)
{
    std::set<uint16_t> taken;
    // ttyUSB1 is given 34 and ttyACM0 is given 65 by their families, and each number given is put
    // into taken.
    EXPECT_EQ(FlashComNumber("/dev/ttyUSB1", taken), 34);
    EXPECT_EQ(FlashComNumber("/dev/ttyACM0", taken), 65);
    // Devices outside those families take the lowest spare number from 100 upward: 100, then 101.
    EXPECT_EQ(FlashComNumber("/dev/pts/7", taken), 100);
    EXPECT_EQ(FlashComNumber("/dev/pts/8", taken), 101);
    // 34 is already in taken, so this device falls back to the next spare number, 102, and no
    // number is given out twice within one set.
    EXPECT_EQ(FlashComNumber("/nowhere/ttyUSB1", taken), 102) << "COM34 is taken already";
}

TEST(FlashEvents, EveryEventCrossesThePipeAsItWasSent)
{
    // One event of each kind, with texts that hold tabs, backslashes, carriage returns, line
    // feeds, CJK characters or nothing, done events with and without a cause, and a handset event
    // with and without a name.
    const TFlashEvent events[] = {
        {.Kind = TFlashEventKind::fekStep, .Step = "build name", .Com = 33, .Device = "/dev/ttyUSB0"},
        {.Kind = TFlashEventKind::fekStep, .Step = "searching"},
        {.Kind = TFlashEventKind::fekProgress, .Position = 4414003, .Max = 4414003},
        {.Kind = TFlashEventKind::fekLine, .Text = "清除FLASH開始: Mon Mar 05 09:04:07 2007\n."},
        {.Kind = TFlashEventKind::fekBox, .Text = "a\tb\\n\r\nc\\"},
        {.Kind = TFlashEventKind::fekNote, .Text = ""},
        {.Kind = TFlashEventKind::fekDone, .Ok = true},
        {.Kind = TFlashEventKind::fekDone,
         .Text = "no handset answered on /dev/pts/3 within 2 s",
         .Cause = TFlashCause::fcNoAnswer},
        {.Kind = TFlashEventKind::fekDone, .Text = "the device went away", .Cause = TFlashCause::fcDeviceGone},
        {.Kind = TFlashEventKind::fekHandset, .Text = "QX5-NOVU-TW-Z103-1-V4_10_0", .Com = 100, .Device = "/dev/pts/4"},
        {.Kind = TFlashEventKind::fekHandset, .Com = 33, .Device = "/dev/ttyUSB0"},
    };
    for (const auto& event : events) {
        const std::string line = EncodeFlashEvent(event);
        // The encoded event ends in one line feed and holds no other, so any line feed inside Text
        // must be escaped to cross the pipe.
        ASSERT_EQ(line.find('\n'), line.size() - 1) << "one line per event";
        // The decoder is given the line without its line feed.
        const auto back = DecodeFlashEvent(line.substr(0, line.size() - 1));
        ASSERT_TRUE(back) << line;
        EXPECT_EQ(*back, event) << line;
    }
    // Each damaged line must decode to nothing: an empty line, a known kind with too few or too
    // many tab-separated fields, a field that is not a number where one is expected, a dangling or
    // unknown backslash escape, an unknown cause name, and an unknown kind.
    const char* damaged[] = {"",
                             "step",
                             "step\tx\t1",
                             "step\tx\tCOM1\t/dev/a",
                             "progress\t1",
                             "progress\t1\tx",
                             "line\ta\\",
                             "line\ta\\q",
                             "line\ta\tb",
                             "done\t2\tx",
                             "done\t0\tno-such-cause\tx",
                             "done\t0\tx",
                             "done\t1",
                             "handset\tx\t/dev/a\tname",
                             "handset\t1\t/dev/a",
                             "bell\tx"};
    for (const char* line : damaged) EXPECT_FALSE(DecodeFlashEvent(line)) << line;
}

TEST(FlashJson, StringsAreEscapedAndAlwaysUtf8)
{
    // Valid UTF-8 passes unchanged, trailing spaces included.
    EXPECT_EQ(JsonString("更新完成.  "), "\"更新完成.  \"");
    EXPECT_EQ(JsonString("a\"b\\c\nd\te\x01\x7f"), "\"a\\\"b\\\\c\\nd\\te\\u0001\\u007f\"");
    // Bytes of no UTF-8 sequence (a Latin-1 file name, a cut sequence, an overlong form, a
    // surrogate) each become U+FFFD.
    EXPECT_EQ(JsonString("caf\xE9.bin"), "\"caf\xEF\xBF\xBD.bin\"");
    // The two bytes of a cut three-byte sequence each become their own U+FFFD rather than one for
    // the pair.
    EXPECT_EQ(JsonString("\xE6\x9B"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\"");
    EXPECT_EQ(JsonString("\xC0\xAF"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\"");
    EXPECT_EQ(JsonString("\xED\xA0\x80"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");
    // Members come out in the order they were added; numbers are bare, booleans are lower case,
    // and AddNull writes null.
    EXPECT_EQ(TJsonObject().Add("port", "/dev/a").Add("com", 33).Add("ok", false).AddNull("device").Text(),
              "{\"port\":\"/dev/a\",\"com\":33,\"ok\":false,\"device\":null}");
}

TEST(FlashReport, LiveLinesShowEachPortsStepAndTheBarWhileWriting)
{
    const auto now = TFlashClock::now();
    TFlashPortView view;
    view.Label = "/dev/ttyUSB0";
    view.Device = "/dev/ttyUSB0";
    view.Com = 33;
    view.Step = "writing";
    view.Position = 2207000;
    view.Max = 4414000;
    view.WritingSince = now - std::chrono::seconds(200);
    // The label is padded to the given width, 14, then two spaces; the COM column is 7 wide;
    // 2207000 of 4414000 is 50%, 10 of 20 bar cells; the sizes are in decimal megabytes, 2.207 to
    // 2.21; and 2207000 bytes over 200 s is 11035 B/s, shown as 11.0 KB/s.
    EXPECT_EQ(TFlashReport::LiveLine(view, 14, now, 120),
              "/dev/ttyUSB0    COM33  writing    [##########----------]  50%  2.21/4.41 MB  11.0 KB/s");
    // With 40 columns the line is cut to 39 characters, in the middle of the bar.
    EXPECT_EQ(TFlashReport::LiveLine(view, 14, now, 40), "/dev/ttyUSB0    COM33  writing    [####");
    view.Step = "erasing";
    view.Position = 40;
    view.Max = 100;
    // While erasing there is no bar, size or rate, only the percentage of Position over Max, 40 of
    // 100.
    EXPECT_EQ(TFlashReport::LiveLine(view, 12, now, 120), "/dev/ttyUSB0  COM33  erasing     40%");
    TFlashPortView searching;
    searching.Label = "auto";
    searching.Step = "searching";
    // A view with no COM number shows "COM?".
    EXPECT_EQ(TFlashReport::LiveLine(searching, 4, now, 120), "auto  COM?   searching");
    view.Done = true;
    view.Reason = "the erase failed";
    // Once Done, "failed:" and the reason take the place of the step and everything after it.
    EXPECT_EQ(TFlashReport::LiveLine(view, 12, now, 120), "/dev/ttyUSB0  COM33  failed: the erase failed");
    // 512000 bytes is 512.00 KB, with two decimals, counting 1000 bytes to the KB.
    EXPECT_EQ(TFlashReport::ByteCount(512000, 900000), "512.00/900.00 KB");
    EXPECT_EQ(TFlashReport::Rate(2.5e6), "2.50 MB/s");
}

// On a terminal the texts scroll above one live line per port, which is redrawn in place.
TEST(FlashReport, OnATerminalTextsScrollAboveTheLiveLines)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(out && err);
    {
        // The report lives in its own block, so it has been destroyed before the files are read;
        // the screen checked is what is left after Finish and the destructor.
        TFlashReport report(TFlashOutput::foLive, {"/dev/a", "/dev/bb"}, out, err);
        const auto now = TFlashClock::now();
        // A text event comes before this port's first step, and it still scrolls up with the
        // port's label.
        report.Event(0, {.Kind = TFlashEventKind::fekLine, .Text = "開啟檔案完成"}, now);
        report.Event(1, {.Kind = TFlashEventKind::fekStep, .Step = "searching", .Com = 101, .Device = "/dev/bb"}, now);
        report.Event(0, {.Kind = TFlashEventKind::fekStep, .Step = "erasing", .Com = 100, .Device = "/dev/a"}, now);
        report.Event(0, {.Kind = TFlashEventKind::fekLine, .Text = "清除FLASH開始: Mon Mar 05 09:04:07 2007\n."}, now);
        report.Event(0, {.Kind = TFlashEventKind::fekProgress, .Position = 30, .Max = 100},
                     now + std::chrono::seconds(1));
        report.Event(1, {.Kind = TFlashEventKind::fekBox, .Text = "two\nrows"}, now);
        // A done event without Ok shows as failed, with the event's text as the reason.
        report.Event(1, {.Kind = TFlashEventKind::fekDone, .Text = "interrupted"}, now);
        report.Finish(now + std::chrono::seconds(2));
    }
    // Each text row carries its port's label, every row of a text that spans lines gets one, and
    // only the first row of a message box is marked; the live lines come last, in port order, with
    // labels padded to the longest label, 7 characters.
    const std::vector<std::string> expected = {
        "/dev/a: 開啟檔案完成",
        "/dev/a: 清除FLASH開始: Mon Mar 05 09:04:07 2007",
        "/dev/a: .",
        "/dev/bb: [message box] two",
        "/dev/bb: rows",
        "/dev/a   COM100 erasing     30%",
        "/dev/bb  COM101 failed: interrupted",
    };
    // Screen replays the cursor moves and erases, so what is checked is what a terminal would
    // show, not the bytes written.
    EXPECT_EQ(Screen(Captured(out)), expected);
    // Nothing reaches the error stream in live mode here.
    EXPECT_EQ(Captured(err), "");
    std::fclose(out);
    std::fclose(err);
}

// A script matches the JSON "cause" by name: each cause has its own, and the name leads back.
TEST(FlashCause, EachCauseHasItsOwnNameThatLeadsBack)
{
    std::set<std::string> names;
    // The loop covers every cause only as long as fcNone and fcNotStarted stay the first and last
    // enumerators with no values skipped between them.
    for (int i = static_cast<int>(TFlashCause::fcNone); i <= static_cast<int>(TFlashCause::fcNotStarted); ++i) {
        const auto cause = static_cast<TFlashCause>(i);
        const std::string name = FlashCauseName(cause);
        SCOPED_TRACE(name);
        // Only fcNone has the empty name.
        EXPECT_EQ(name.empty(), cause == TFlashCause::fcNone);
        // insert's second member is false for a name already seen, so two causes sharing a name
        // fail here.
        EXPECT_TRUE(names.insert(name).second) << "a name twice";
        // Each name, the empty one included, must lead back to its own cause.
        EXPECT_EQ(FlashCauseNamed(name), cause);
    }
    // An unknown name gives no cause at all, not fcNone.
    EXPECT_EQ(FlashCauseNamed("no-such-cause"), std::nullopt);
}

// The line for ports without a row counts them by step, in the order a run goes through them.
TEST(FlashReport, TheCountOfHiddenPortsGoesByStep)
{
    // Builds Count views for each step; only Step is set, since that is all MoreLine counts.
    auto views = [](std::vector<std::pair<std::string, int>> Steps) {
        std::vector<TFlashPortView> hidden;
        for (const auto& [step, count] : Steps)
            for (int i = 0; i < count; ++i) hidden.push_back({.Step = step});
        return hidden;
    };
    // The input lists done before writing, yet writing comes first: the order is the steps' order
    // in a run, not the order of the views; 3 + 9 gives 12.
    EXPECT_EQ(TFlashReport::MoreLine(views({{"done", 3}, {"writing", 9}})), "12 more: 9 writing, 3 done");
    // The total is 1 + 2 + 1 = 4, and searching comes before build name, which comes before
    // failed.
    EXPECT_EQ(TFlashReport::MoreLine(views({{"failed", 1}, {"searching", 2}, {"build name", 1}})),
              "4 more: 2 searching, 1 build name, 1 failed");
    EXPECT_EQ(TFlashReport::MoreLine(views({{"starting", 32}})), "32 more: 32 starting");
}

// Why a search found no handset: what the port named refused, or, over every serial port, a
// device this account may not open before one another program holds.
TEST(FlashCause, ASearchWithoutAnAnswerNamesTheLikelierReason)
{
    // A search that ran out of time, and three ports that could not be opened, told apart by their
    // errno.
    const TLinkStatus silent{.Fault = TLinkFault::lfTimedOut};
    const TLinkStatus denied{.Fault = TLinkFault::lfCannotOpen, .OpenError = EACCES};
    const TLinkStatus absent{.Fault = TLinkFault::lfCannotOpen, .OpenError = ENOENT};
    const TLinkStatus held{.Fault = TLinkFault::lfCannotOpen, .OpenError = EWOULDBLOCK};
    // Ports that refused to open during a search of every serial port, mapped to their errno: one
    // busy, one denied.
    const std::map<std::string, int> refused = {{"/dev/ttyS4", EBUSY}, {"/dev/ttyUSB0", EACCES}};
    struct Case {
        std::string Device;
        TLinkStatus Link;
        std::map<std::string, int> Refused;
        TFlashFailure Failure;
    };
    // An empty device means the search went over every serial port; then a denied port in refused
    // names permission over a busy one, a busy port alone names busy, and an empty map names no
    // answer.
    const Case cases[] = {
        {"/dev/ttyUSB0", silent, {}, {TFlashCause::fcNoAnswer, "no handset answered on /dev/ttyUSB0 within 60 s"}},
        {"/dev/ttyUSB0",
         denied,
         {},
         {TFlashCause::fcPermission,
          "permission denied: this account may not open /dev/ttyUSB0 (no handset answered within 60 s)"}},
        {"/dev/ttyUSB9", absent, {}, {TFlashCause::fcNeverAppeared, "/dev/ttyUSB9 did not appear within 60 s"}},
        {"/dev/ttyUSB0",
         held,
         {},
         {TFlashCause::fcBusy, "/dev/ttyUSB0 is held by another program (no handset answered within 60 s)"}},
        {"", silent, {}, {TFlashCause::fcNoAnswer, "no handset answered on any serial port within 60 s"}},
        {"",
         silent,
         refused,
         {TFlashCause::fcPermission,
          "permission denied: this account may not open /dev/ttyUSB0 (no handset answered on any serial port "
          "within 60 s)"}},
        {"",
         silent,
         {{"/dev/ttyS4", EBUSY}},
         {TFlashCause::fcBusy,
          "/dev/ttyS4 is held by another program (no handset answered on any serial port within 60 s)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Failure.Text);
        // SearchFailure takes the device, the wait in seconds, the link's outcome and the refused
        // ports, and returns the cause and its text.
        EXPECT_EQ(SearchFailure(c.Device, 60, c.Link, c.Refused), c.Failure);
    }
}

// A station's slot shows its counts, waits for a handset rather than searching, and asks for the
// handset to be taken off after its result; the total closes the block.
TEST(FlashReport, AStationsSlotsShowTheirCountsAndTheTotal)
{
    const auto now = TFlashClock::now();
    TFlashPortView slot;
    slot.Label = "/dev/serial/by-path/p0";
    slot.Station = true;
    slot.Updated = 3;
    slot.Failed = 1;
    slot.Step = "searching";
    // The label width here, 22, is the label's own length; a station's counts follow the COM
    // column, and its searching step reads "waiting for a handset".
    EXPECT_EQ(TFlashReport::LiveLine(slot, 22, now, 120),
              "/dev/serial/by-path/p0  COM?   3 updated 1 failed   waiting for a handset");
    slot.Com = 33;
    slot.Done = true;
    slot.Reason = "the handset's build name was refused";
    // After a station slot's result the line adds a request to remove the handset.
    EXPECT_EQ(
        TFlashReport::LiveLine(slot, 22, now, 120),
        "/dev/serial/by-path/p0  COM33  3 updated 1 failed   failed: the handset's build name was refused; remove "
        "the handset");
    TFlashPortView other = slot;
    other.Updated = 9;
    other.Failed = 0;
    // The total sums Updated and Failed over the slots: 3 + 9 = 12 and 1 + 0 = 1.
    EXPECT_EQ(TFlashReport::TotalLine({slot, other}), "total: 12 updated, 1 failed");
}

// A station's JSON: each result, then the counts; a slot armed again starts afresh but keeps its
// counts; at the end each slot's last word is "stopped".
TEST(FlashReport, AStationsJsonCountsEachResultAndEndsEachSlotWithStopped)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const auto now = TFlashClock::now();
    TFlashReport report(TFlashOutput::foJson, {"a", "b"}, out, err);
    // Station mode is set before the first event, so each result is followed by its counts line.
    report.SetStation();
    report.Event(0, {.Kind = TFlashEventKind::fekDone, .Ok = true}, now);
    report.Event(0, {.Kind = TFlashEventKind::fekDone, .Ok = true}, now);  // one result per run
    // Rearm starts slot a's next run, so its next done event counts while the slot's counts carry
    // over.
    report.Rearm(0, now);
    // A failed result carries ok false, the cause's name and the text as reason; a successful one
    // has neither.
    report.Event(0, {.Kind = TFlashEventKind::fekDone, .Text = "gone", .Cause = TFlashCause::fcDeviceGone}, now);
    // Stopped writes one stopped line for every slot in port order, with its counts, even for slot
    // b, which had no event.
    report.Stopped(now);
    EXPECT_EQ(Captured(out),
              "{\"port\":\"a\",\"event\":\"done\",\"ok\":true}\n"
              "{\"port\":\"a\",\"event\":\"station\",\"updated\":1,\"failed\":0,\"total_updated\":1,\"total_"
              "failed\":0}\n"
              "{\"port\":\"a\",\"event\":\"done\",\"ok\":false,\"cause\":\"device-gone\",\"reason\":\"gone\"}\n"
              "{\"port\":\"a\",\"event\":\"station\",\"updated\":1,\"failed\":1,\"total_updated\":1,\"total_"
              "failed\":1}\n"
              "{\"port\":\"a\",\"event\":\"stopped\",\"updated\":1,\"failed\":1}\n"
              "{\"port\":\"b\",\"event\":\"stopped\",\"updated\":0,\"failed\":0}\n");
    std::fclose(out);
    std::fclose(err);
}
