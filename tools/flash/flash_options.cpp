// SPDX-License-Identifier: MIT
#include "tools/flash/flash_options.h"

#include <charconv>
#include <cmath>
#include <set>

#include "updater/download_format.h"

namespace {

// A day is far beyond any search a person waits for; the bound keeps the deadline's arithmetic
// well inside the clock's range.
constexpr double MaxWaitSeconds = 86400;

// Checks the image name's suffix; a text shorter than Tail gives false.
bool EndsWith(const std::string& Text, const std::string& Tail)
{
    return Text.size() >= Tail.size() && Text.compare(Text.size() - Tail.size(), Tail.size(), Tail) == 0;
}

// Accepts only plain fixed notation filling the whole text: "1.5" parses, "1e3" stops at the e,
// and "+5" or " 5" fail at once. Infinity and NaN, which from_chars can read, are cut by isfinite,
// and the range is above 0 up to a day, so "0" and "86400.5" are refused while "86400" passes.
std::optional<double> ParseSeconds(const std::string& Text)
{
    double value = 0;
    const char* end = Text.data() + Text.size();
    const auto [last, ec] = std::from_chars(Text.data(), end, value, std::chars_format::fixed);
    if (ec != std::errc() || last != end || !std::isfinite(value) || value <= 0 || value > MaxWaitSeconds)
        return std::nullopt;
    return value;
}

}  // namespace

// The limits and defaults stated here, such as the 86400 bound and the 60-second wait, must match
// ParseFlashOptions and TFlashOptions.
const char* FlashUsage()
{
    return "usage: qx5-flash [--port PATH]... [--image FILE] [--wait SECONDS] [--json] [--quiet]\n"
           "                 [--station] [--record FILE] [--allow-test-image]\n"
           "       qx5-flash --help | --version\n"
           "Updates QX5 handsets in boot-ROM mode with the firmware image, as the updater does.\n"
           "  --port PATH     the handset's serial device (repeat it to update several handsets at\n"
           "                  once); without it every serial port is searched as the updater does\n"
           "  --image FILE    the image (default: QX5-NOVU-TW-Z103-1-V4_12_0.bin in the current\n"
           "                  directory); it must pass the updater's start-up check\n"
           "  --wait SECONDS  how long a search may go on without a handset answering (default 60)\n"
           "  --json          one JSON object per line per event on standard output\n"
           "  --quiet         no live line and no step lines: the handsets' texts and the results\n"
           "  --station       a flashing station: each port is armed again once its handset has gone\n"
           "                  (unplugged, or silent for 3 seconds), until Ctrl-C or SIGTERM\n"
           "  --record FILE   appends one JSON line per handset to FILE (image, SHA-256, result)\n"
           "  --allow-test-image  writes an image made by qx5-make-image to devices that are not\n"
           "                  pseudo-terminals (real handsets: such an image is no firmware)\n"
           "Exit status: 0 every handset updated, 1 a handset failed, was refused or did not answer,\n"
           "2 bad arguments, an image that fails its check or a test image refused, 130 interrupted\n"
           "(a station: 0 when stopped between handsets).\n";
}

// Arguments are read left to right; a repeated --image, --wait or --record keeps the last value,
// and flags may repeat. --help and --version do not stop the parse, so a later bad argument still
// fails.
std::optional<TFlashOptions> ParseFlashOptions(const std::vector<std::string>& Args, std::string& Error)
{
    TFlashOptions options;
    // Starts from the shipped image name so a run without --image uses it.
    options.Image = ImageFileName;
    std::set<std::string> ports;
    for (size_t i = 0; i < Args.size(); ++i) {
        const std::string& arg = Args[i];
        const bool takesValue = arg == "--port" || arg == "--image" || arg == "--wait" || arg == "--record";
        // The value is the next argument whatever it looks like, so "--port --json" takes "--json"
        // as the path; only a missing or empty value is refused.
        if (takesValue && (i + 1 >= Args.size() || Args[i + 1].empty())) {
            Error = arg + " needs a value";
            return std::nullopt;
        }
        if (arg == "--port") {
            const std::string& port = Args[++i];
            // Only the same spelling is caught here: a path and a link to it both pass.
            if (!ports.insert(port).second) {
                Error = "--port " + port + " is given twice";
                return std::nullopt;
            }
            // Kept in a vector as well as the set so the ports stay in command-line order.
            options.Ports.push_back(port);
        } else if (arg == "--image") {
            options.Image = Args[++i];
            // The updater loads only a file named so; anything else would fail at every port.
            if (!EndsWith(options.Image, ".bin")) {
                Error = "--image " + options.Image + ": the image file's name must end in .bin";
                return std::nullopt;
            }
        } else if (arg == "--wait") {
            // After the increment Args[i] is the value itself, which the error message quotes as
            // given.
            const auto seconds = ParseSeconds(Args[++i]);
            if (!seconds) {
                Error = "--wait " + Args[i] + ": give a number of seconds above 0 and at most 86400";
                return std::nullopt;
            }
            options.WaitSeconds = *seconds;
        } else if (arg == "--record") {
            // Any non-empty name is accepted here; whether it can be opened is not checked.
            options.Record = Args[++i];
        } else if (arg == "--station") {
            options.Station = true;
        } else if (arg == "--allow-test-image") {
            options.AllowTestImage = true;
        } else if (arg == "--json") {
            options.Json = true;
        } else if (arg == "--quiet" || arg == "-q") {
            options.Quiet = true;
        } else if (arg == "--help" || arg == "-h") {
            options.Help = true;
        } else if (arg == "--version") {
            options.Version = true;
        } else {
            Error = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}
