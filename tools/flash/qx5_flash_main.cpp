// SPDX-License-Identifier: MIT
// qx5-flash: the updater's update run from a terminal or a script, on one or several handsets
// at once. See FlashUsage for the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/flash/flash_options.h"
#include "tools/flash/flash_parent.h"
#include "tools/program_info/program_info.h"

int main(int argc, char** argv)
{
    std::string error;
    const auto options = ParseFlashOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "qx5-flash: %s\n%s", error.c_str(), FlashUsage());
        return FlashBadArguments;
    }
    if (options->Help) {
        std::printf("%s", FlashUsage());
        return 0;
    }
    if (options->Version) return PrintProgramVersion("qx5-flash");
    return RunFlash(*options, stdout, stderr);
}
