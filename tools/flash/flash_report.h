// SPDX-License-Identifier: MIT
#pragma once
// What qx5-flash shows of its runs: on a terminal one live line per port (device, COM number,
// step, and while writing a bar with per cent, bytes and rate) under the memo lines and box
// texts as they come; elsewhere the same texts with a line per step; or one JSON object per
// event. Texts are prefixed by the port when there are several. Live lines that do not fit the
// terminal give way to a line that counts the rest, so that a redraw never scrolls.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/flash/flash_events.h"
#include "tools/flash/flash_image_facts.h"

enum class TFlashOutput {
    foLive,   // a terminal: live lines
    foPlain,  // not a terminal: texts and a line per step
    foQuiet,  // --quiet: texts and results only
    foJson,   // --json
};

using TFlashClock = std::chrono::steady_clock;

// One port's run as the report knows it.
struct TFlashPortView {
    std::string Label;   // the device given, or "auto" for the search of every port
    std::string Device;  // the handset's device once known
    uint16_t Com = 0;    // its COM number once known
    std::string Step;    // the step shown: searching ... checking, then done or failed
    int64_t Position = 0;
    int64_t Max = 0;
    TFlashClock::time_point WritingSince{};
    bool Done = false;
    bool Ok = false;
    std::string Reason;         // why it failed
    bool FlashTouched = false;  // the erase began: after a failure the handset is updated again
    int JsonPercent = -1;       // the last per cent a JSON progress event gave
    bool Station = false;       // a station's slot: its counts are shown, its result waits for the handset to go
    int Updated = 0;            // a station's slot: handsets updated
    int Failed = 0;             // a station's slot: handsets that failed or were refused
};

// Follows a failure once the erase began: a failed update never writes the handset's boot ROM.
inline constexpr const char* FlashRetryHint =
    "the boot ROM is untouched: take the battery out, put it back and run qx5-flash again";

class TFlashReport {
public:
    // Labels: one per port, in the order of the command line.
    TFlashReport(TFlashOutput Mode, const std::vector<std::string>& Labels, std::FILE* Out, std::FILE* Err);

    // A station's report: counts per slot and a total line, a "station" JSON event after each
    // result and a "stopped" one per slot at the end.
    void SetStation();
    // The image's name, length and SHA-256, before anything else.
    void Image(const TFlashImageFacts& Facts);
    void Event(size_t Port, const TFlashEvent& Event, TFlashClock::time_point Now);
    // A station's slot armed again for the next handset.
    void Rearm(size_t Port, TFlashClock::time_point Now);
    // A station's end: each slot's last word.
    void Stopped(TFlashClock::time_point Now);
    // Lets the live lines' rates move between events (at most ten redraws a second).
    void Tick(TFlashClock::time_point Now);
    // The last redraw; the live lines stay on the screen.
    void Finish(TFlashClock::time_point Now);

    const TFlashPortView& Port(size_t Index) const { return Ports[Index]; }
    size_t PortCount() const { return Ports.size(); }

    // The live line of a port, cut to Columns; LabelWidth aligns the devices of several ports.
    // "failed: REASON", with FlashRetryHint when the handset's flash was touched.
    static std::string FailureText(const TFlashPortView& View);
    static std::string LiveLine(const TFlashPortView& View, size_t LabelWidth, TFlashClock::time_point Now,
                                int Columns);
    // "2.21/4.41 MB" and "11.5 KB/s": decimal units, chosen by the total.
    // The line standing for ports the terminal has no row for: "12 more: 9 writing, 3 done".
    static std::string MoreLine(const std::vector<TFlashPortView>& Hidden);
    static std::string ByteCount(int64_t Bytes, int64_t Total);
    static std::string Rate(double BytesPerSecond);
    // "total: 12 updated, 1 failed".
    static std::string TotalLine(const std::vector<TFlashPortView>& Slots);

private:
    void Json(size_t Port, const TFlashEvent& Event, TFlashClock::time_point Now);
    void Text(size_t Port, const TFlashEvent& Event);
    void Apply(TFlashPortView& View, const TFlashEvent& Event, TFlashClock::time_point Now);
    // Writes rows above the live lines (or just writes them).
    void PrintRows(std::FILE* Stream, const std::vector<std::string>& Rows, TFlashClock::time_point Now);
    void Redraw(TFlashClock::time_point Now);
    std::string Prefix(size_t Port) const;
    std::string Name(const TFlashPortView& View) const;

    bool Station = false;
    TFlashOutput Mode;
    std::vector<TFlashPortView> Ports;
    std::FILE* Out;
    std::FILE* Err;
    size_t LabelWidth = 0;
    size_t DrawnRows = 0;  // the live lines on the screen, the cursor below them
    TFlashClock::time_point LastDraw{};
};
