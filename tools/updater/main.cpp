// qx5-updater: the program entry. It reads no command line, environment or configuration:
// the image is "QX5-NOVU-TW-Z103-1-V4_12_0.bin" in the current directory and the ports are the
// machine's serial devices.
#include <exception>

#include "framework/Forms.h"
#include "tools/updater/updater_window.h"

int main()
{
    try {
        CreateUpdaterWindow();
        Application->Run();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    return 0;
}
