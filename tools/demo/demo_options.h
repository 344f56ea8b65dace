// SPDX-License-Identifier: MIT
#pragma once
// The demo launcher's command line.
#include <ctime>
#include <optional>
#include <string>
#include <vector>

enum class THandsetKind { hkNormal, hkDemo, hkForeign, hkSilent };

struct TDemoOptions {
    bool Headless = false;      // the headless backend even when a display opens
    bool Auto = false;          // press the update button, dismiss every box, exit at the run's end
    std::string ScreenshotDir;  // empty: no screenshots
    THandsetKind Handset = THandsetKind::hkNormal;
    bool Pace = false;   // the simulated line runs at 115200 baud
    std::string Device;  // an external serial device instead of the simulator
    bool Log = false;    // memo lines and box texts on standard output
    bool Help = false;
    std::optional<std::tm> Clock;  // the log's time stamps fixed, so that screenshots repeat
};

// Parses the arguments after the program name; nullopt with a reason in Error when they are
// not understood.
std::optional<TDemoOptions> ParseDemoOptions(const std::vector<std::string>& Args, std::string& Error);

const char* DemoUsage();
