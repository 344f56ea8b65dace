// SPDX-License-Identifier: MIT
// qx5-draw-sample [file.png]: shows the drawing sample on the default backend (x11 when a
// display opens, else headless) for a moment and writes it as a PNG (default draw-sample.png).
#include "platform/backend.h"
#include "platform/window.h"
#include "tools/draw_sample/draw_sample.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const std::string path = argc > 1 ? argv[1] : "draw-sample.png";
    StartWindowSystem(CreateDefaultBackend());
    const HWND window = CreateDrawSampleWindow({100, 100});
    SettleDrawSample(500);
    const bool ok = WriteDrawSamplePng(window, path);
    std::printf("%s: %s on the %s backend\n", path.c_str(), ok ? "written" : "NOT written",
                std::string(GetBackend().Name()).c_str());
    StopWindowSystem();
    return ok ? 0 : 1;
}
