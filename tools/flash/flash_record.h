// SPDX-License-Identifier: MIT
#pragma once
// --record FILE: one JSON line per handset, appended as soon as its result is known, so that a
// crash or a pulled plug loses no line written before.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "tools/flash/flash_failure.h"
#include "tools/flash/flash_image_facts.h"

struct TFlashRecordEntry {
    std::chrono::system_clock::time_point Start;  // the handset answered (else its run began)
    std::chrono::system_clock::time_point End;    // its result arrived
    std::string Slot;                             // the name given with --port, or "auto"
    std::string Device;                           // the device it led to; empty: none answered
    uint16_t Com = 0;
    std::optional<std::string> BuildName;  // as the handset gave it
    std::optional<int> NationalCode;       // as the handset gave it
    bool Ok = false;
    TFlashCause Cause = TFlashCause::fcNone;
    std::string Reason;
};

// The line, without its line feed.
std::string FlashRecordLine(const TFlashRecordEntry& Entry, const TFlashImageFacts& Image);

// UTC with milliseconds: "2026-12-14T12:40:01.123Z".
std::string RecordTime(std::chrono::system_clock::time_point Time);

class TFlashRecordFile {
public:
    TFlashRecordFile() = default;
    ~TFlashRecordFile();
    TFlashRecordFile(const TFlashRecordFile&) = delete;
    TFlashRecordFile& operator=(const TFlashRecordFile&) = delete;

    // Opens File for appending (made when missing); false with a reason in Error.
    bool Open(const std::string& File, std::string& Error);
    bool IsOpen() const { return Fd >= 0; }
    // One write of the whole line: lines of several stations on one file do not mix. False with
    // a reason in Error when the line did not go whole.
    bool Append(const std::string& Line, std::string& Error);

private:
    int Fd = -1;
    std::string Name;
};
