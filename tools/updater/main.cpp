// SPDX-License-Identifier: MIT
// qx5-updater: the program entry. It reads no configuration: the image is
// "QX5-NOVU-TW-Z103-1-V4_12_0.bin", taken from the folder a path argument names or found as
// image_location.h says, and the ports are the machine's serial devices.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "framework/Forms.h"
#include "tools/program_info/program_info.h"
#include "tools/updater/image_location.h"
#include "tools/updater/updater_display.h"
#include "tools/updater/updater_options.h"
#include "tools/updater/updater_window.h"
#include "updater/Unit1.h"

int main(int argc, char** argv)
{
    std::string error;
    const auto options = ParseUpdaterOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "qx5-updater: %s\n%s", error.c_str(), UpdaterUsage());
        return ProgramBadArguments;
    }
    if (options->Help) {
        std::printf("%s", UpdaterUsage());
        return 0;
    }
    if (options->Version) return PrintProgramVersion("qx5-updater");
    // A window nobody can see is a failure, not a run.
    if (!StartWindowSystemOnDisplay()) return 1;
    if (const auto status = SettleImageDirectory(options->ImagePath, ImageFileName, stderr)) return *status;
    try {
        CreateUpdaterWindow();
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    return 0;
}
