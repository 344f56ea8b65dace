// SPDX-License-Identifier: MIT
#include "tools/updater/updater_display.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/window.h"
#include "platform/x11_backend.h"

bool StartWindowSystemOnDisplay()
{
    // Open answers an empty handle when no display can be used, and only a real display is handed
    // to the window system.
    auto display = TX11Backend::Open();
    if (display) {
        StartWindowSystem(std::move(display));
        return true;
    }
    const char* name = std::getenv("DISPLAY");
    // The message tells an unset or empty DISPLAY apart from a named display that failed to open.
    const std::string what = name && *name ? "cannot use the display '" + std::string(name) + "'"
                                           : std::string("no display (DISPLAY is not set)");
    std::fprintf(stderr,
                 "qx5-updater: %s: the window needs a graphical session; from a terminal, qx5-flash "
                 "updates the handset without one\n",
                 what.c_str());
    return false;
}
