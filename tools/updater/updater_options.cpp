// SPDX-License-Identifier: MIT
#include "tools/updater/updater_options.h"

const char* UpdaterUsage()
{
    return "usage: qx5-updater [IMAGE]\n"
           "       qx5-updater --help | --version\n"
           "Updates the firmware of a QX5 handset in a window: press the update button, then hold\n"
           "the handset's 1 key while plugging its cable into the switched-off handset.\n"
           "IMAGE is the firmware image (default: QX5-NOVU-TW-Z103-1-V4_12_0.bin in the current\n"
           "directory). The window needs a display; from a terminal or a script, qx5-flash runs\n"
           "the same update without one.\n";
}

std::optional<TUpdaterOptions> ParseUpdaterOptions(const std::vector<std::string>& Args, std::string& Error)
{
    TUpdaterOptions options;
    bool optionsEnd = false;
    for (const std::string& arg : Args) {
        // After "--" every argument is taken as an image path, so "-- --help" names a file called
        // "--help".
        if (!optionsEnd && arg == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && (arg == "--help" || arg == "-h")) {
            options.Help = true;
        } else if (!optionsEnd && arg == "--version") {
            options.Version = true;
        } else if (!optionsEnd && arg.size() > 1 && arg[0] == '-') {
            Error = "unknown option '" + arg + "'";
            return std::nullopt;
        } else if (arg.empty()) {
            Error = "an empty image path";
            return std::nullopt;
        } else if (options.ImagePath) {
            Error = "one image only, not also '" + arg + "'";
            return std::nullopt;
        } else {
            options.ImagePath = arg;
        }
    }
    // Help and Version may both be set here; the caller decides which wins.
    return options;
}
