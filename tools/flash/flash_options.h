// SPDX-License-Identifier: MIT
#pragma once
// qx5-flash's command line:
//     qx5-flash [--port PATH]... [--image FILE] [--wait SECONDS] [--json] [--quiet]
//               [--station] [--record FILE] [--allow-test-image]
#include <optional>
#include <string>
#include <vector>

struct TFlashOptions {
    std::vector<std::string> Ports;  // empty: every serial port, searched as the updater does
    std::string Image;               // the shipped name in the current directory unless given
    double WaitSeconds = 60;         // how long a search may go on without a handset answering
    bool Json = false;               // one JSON object per line per event
    bool Quiet = false;              // no live line and no step lines
    bool Station = false;            // re-arm each port after its handset has gone, until stopped
    std::string Record;              // the file each handset's record line is appended to
    bool AllowTestImage = false;     // a test image may go to devices that are not pseudo-terminals
    bool Help = false;
    bool Version = false;
};

// Parses the arguments after the program's name; nullopt with a reason in Error when they are
// not understood (exit status 2).
std::optional<TFlashOptions> ParseFlashOptions(const std::vector<std::string>& Args, std::string& Error);

const char* FlashUsage();
