// SPDX-License-Identifier: MIT
#include "tools/demo/demo_options.h"

#include <time.h>

namespace {

// Matches the --handset value exactly and case-sensitively, so "Normal" or an empty value yields
// nullopt and the caller reports it as unknown.
std::optional<THandsetKind> HandsetKindNamed(const std::string& Name)
{
    if (Name == "normal") return THandsetKind::hkNormal;
    if (Name == "demo") return THandsetKind::hkDemo;
    if (Name == "foreign") return THandsetKind::hkForeign;
    if (Name == "silent") return THandsetKind::hkSilent;
    return std::nullopt;
}

// "YYYY-MM-DD HH:MM:SS", whole and nothing after it.
std::optional<std::tm> ClockNamed(const std::string& Text)
{
    std::tm time{};
    // strptime returns a pointer just past the last character it consumed, or null when the text
    // does not fit the format.
    const char* end = ::strptime(Text.c_str(), "%Y-%m-%d %H:%M:%S", &time);
    // Requiring the rest to be empty rejects trailing text: "2007-01-02 03:04:05x" parses up to
    // the x and is still refused.
    if (!end || *end != '\0') return std::nullopt;
    // A tm_isdst of -1 lets mktime decide daylight saving if the value is converted later, instead
    // of forcing standard or summer time.
    time.tm_isdst = -1;
    return time;
}

}  // namespace

const char* DemoUsage()
{
    // Adjacent literals join into one static string, so the returned pointer stays valid for the
    // whole program.
    return "usage: qx5-demo [--headless] [--auto] [--log] [--screenshots DIR]\n"
           "                [--handset normal|demo|foreign|silent] [--pace] [--device PATH]\n"
           "                [--clock 'YYYY-MM-DD HH:MM:SS']\n"
           "Starts the QX5 updater against a simulated handset, in a working directory that\n"
           "holds a firmware image.\n"
           "  --headless         no display: the in-memory screen (the default without a display)\n"
           "  --auto             press the update button, dismiss every message box and exit when\n"
           "                     the run ends: 0 after success, 1 after a failed update or erase\n"
           "  --log              print each memo line and the text of each message box\n"
           "  --screenshots DIR  write PNGs of the screen at start, during the erase, during the\n"
           "                     transfer and at each message box\n"
           "  --handset KIND     normal (default), demo (a demonstration build), foreign (a build\n"
           "                     the updater refuses) or silent (never answers)\n"
           "  --pace             the simulated line runs at 115200 baud (an update takes minutes)\n"
           "  --device PATH      use another serial device as the handset's port, no simulator\n"
           "                     (qx5-sim's pseudo-terminal, a test rig): the demo's image is no\n"
           "                     firmware, so never give it a real handset\n"
           "  --clock TIME       the log's time stamps show TIME, so that screenshots repeat\n";
}

// Arguments are read once from left to right, and a repeated option overwrites the earlier one:
// "--handset demo --handset silent" leaves hkSilent. The first error ends the parse, and the
// options gathered so far are dropped.
std::optional<TDemoOptions> ParseDemoOptions(const std::vector<std::string>& Args, std::string& Error)
{
    TDemoOptions options;
    for (size_t i = 0; i < Args.size(); ++i) {
        const std::string& arg = Args[i];
        // Checked before the dispatch, so a value-taking option given last fails here and the
        // Args[++i] below never reads past the end.
        const bool takesValue = arg == "--screenshots" || arg == "--handset" || arg == "--device" || arg == "--clock";
        if (takesValue && i + 1 >= Args.size()) {
            Error = arg + " needs a value";
            return std::nullopt;
        }
        if (arg == "--headless") {
            options.Headless = true;
        } else if (arg == "--auto") {
            options.Auto = true;
        } else if (arg == "--log") {
            options.Log = true;
        } else if (arg == "--pace") {
            options.Pace = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only a flag: parsing goes on, so an unknown argument after --help still fails the
            // whole parse.
            options.Help = true;
        } else if (arg == "--screenshots") {
            options.ScreenshotDir = Args[++i];
            // A value can be present but empty (an "" argument); that case is refused separately
            // from a missing one.
            if (options.ScreenshotDir.empty()) {
                Error = "--screenshots needs a directory";
                return std::nullopt;
            }
        } else if (arg == "--device") {
            options.Device = Args[++i];
            if (options.Device.empty()) {
                Error = "--device needs a path";
                return std::nullopt;
            }
        } else if (arg == "--clock") {
            options.Clock = ClockNamed(Args[++i]);
            if (!options.Clock) {
                // i has already moved past the option, so Args[i] here is the rejected value.
                Error = "--clock needs a time as 'YYYY-MM-DD HH:MM:SS', not '" + Args[i] + "'";
                return std::nullopt;
            }
        } else if (arg == "--handset") {
            const auto kind = HandsetKindNamed(Args[++i]);
            if (!kind) {
                Error = "unknown handset kind '" + Args[i] + "' (normal, demo, foreign or silent)";
                return std::nullopt;
            }
            options.Handset = *kind;
        } else {
            Error = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}
