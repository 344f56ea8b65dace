// SPDX-License-Identifier: MIT
#pragma once
// What a port's process tells the parent, one line each through a pipe: the run's steps, moves
// of its progress bar, memo lines, message boxes, the serial link's advice and the result.
// Texts travel with backslash escapes, so a memo line with a line feed stays one event.
#include <cstdint>
#include <optional>
#include <string>

#include "tools/flash/flash_failure.h"

enum class TFlashEventKind {
    fekStep,      // Step: "searching", "build name", "erasing", "writing" or "checking"
    fekProgress,  // Position of Max on the run's progress bar
    fekLine,      // Text: a memo line
    fekBox,       // Text: a message box's text
    fekNote,      // Text: the serial link's advice about a port it cannot use
    fekDone,      // Ok, and Cause and Text: why not
    fekHandset,   // Com and Device (resolved) of the port that answered, Text: the build name the
                  // handset gave (empty when it gave none); sent before the result
};

struct TFlashEvent {
    TFlashEventKind Kind = TFlashEventKind::fekLine;
    std::string Step;
    std::string Text;
    int64_t Position = 0;
    int64_t Max = 0;
    uint16_t Com = 0;    // fekStep, fekHandset: the port's COM number, 0 while unknown
    std::string Device;  // fekStep, fekHandset: the port's device, empty while unknown
    bool Ok = false;
    TFlashCause Cause = TFlashCause::fcNone;  // fekDone

    bool operator==(const TFlashEvent&) const = default;
};

// One line, with its line feed.
std::string EncodeFlashEvent(const TFlashEvent& Event);
// A line without its line feed; nullopt when it is not an event.
std::optional<TFlashEvent> DecodeFlashEvent(const std::string& Line);
