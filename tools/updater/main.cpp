// qx5-updater: the program entry. The image is "QX5-NOVU-TW-Z103-1-V4_12_0.bin", taken from the
// folder a path argument names or found as image_location.h says; the ports are the machine's
// serial devices.
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "framework/Forms.h"
#include "tools/updater/image_location.h"
#include "tools/updater/updater_window.h"
#include "updater/Unit1.h"

int main(int argc, char** argv)
{
    std::optional<std::string> imagePath;
    if (argc > 1) imagePath = argv[1];
    if (const auto status = SettleImageDirectory(imagePath, ImageFileName, stderr)) return *status;
    try {
        CreateUpdaterWindow();
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    return 0;
}
