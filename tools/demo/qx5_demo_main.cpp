// SPDX-License-Identifier: MIT
// qx5-demo: the updater window against the in-process simulated handset (or a real serial
// device), in a working directory holding a firmware image. See DemoUsage for the options.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/Forms.h"
#include "platform/headless_backend.h"
#include "platform/window.h"
#include "platform/x11_backend.h"
#include "tools/demo/demo_options.h"
#include "tools/demo/demo_setup.h"
#include "tools/demo/demo_watch.h"
#include "tools/handset_sim/handset_sim.h"
#include "tools/updater/updater_window.h"
#include "updater/Unit1.h"
#include "updater/Unit1_texts.h"
#include "updater/download_format.h"

namespace {

// The screenshot directory made absolute and present, before the demo leaves the caller's
// directory; empty when there is none or it cannot be made.
bool PrepareScreenshotDir(std::string& Dir)
{
    if (Dir.empty()) return true;
    std::error_code error;
    const auto path = std::filesystem::absolute(Dir, error);
    if (!error) std::filesystem::create_directories(path, error);
    if (error) {
        std::fprintf(stderr, "qx5-demo: cannot use %s for screenshots: %s\n", Dir.c_str(), error.message().c_str());
        return false;
    }
    Dir = path.string();
    return true;
}

// Ctrl-C must not leave the 4 MB image behind: unlink and rmdir are safe in a signal handler.
char ImagePathForSignal[4096];
char WorkDirForSignal[4096];

void RemoveWorkDirAndEnd(int Signal)
{
    ::unlink(ImagePathForSignal);
    ::rmdir(WorkDirForSignal);
    ::_exit(128 + Signal);
}

void CleanUpOnSignals(const std::string& WorkDir)
{
    const std::string image = WorkDir + "/" + ImageFileName;
    if (image.size() >= sizeof ImagePathForSignal) return;
    std::strcpy(ImagePathForSignal, image.c_str());
    std::strcpy(WorkDirForSignal, WorkDir.c_str());
    std::signal(SIGINT, RemoveWorkDirAndEnd);
    std::signal(SIGTERM, RemoveWorkDirAndEnd);
    std::signal(SIGHUP, RemoveWorkDirAndEnd);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    auto options = ParseDemoOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "qx5-demo: %s\n%s", error.c_str(), DemoUsage());
        return 2;
    }
    if (options->Help) {
        std::printf("%s", DemoUsage());
        return 0;
    }
    std::string screenshots = options->ScreenshotDir;
    if (!PrepareScreenshotDir(screenshots)) return 1;

    std::unique_ptr<TBackend> backend;
    if (!options->Headless) backend = TX11Backend::Open();
    if (!backend) backend = std::make_unique<THeadlessBackend>();
    const std::string backendName(backend->Name());
    StartWindowSystem(std::move(backend));

    try {
        TDemoWorkDir work;
        CleanUpOnSignals(work.Path());
        std::unique_ptr<THandsetSim> sim;
        std::string device = options->Device;
        if (device.empty()) {
            sim = std::make_unique<THandsetSim>(DemoHandsetConfig(options->Handset, options->Pace));
            if (!sim->Start(&error)) {
                std::fprintf(stderr, "qx5-demo: cannot start the simulated handset: %s\n", error.c_str());
                return 1;
            }
            device = sim->DevicePath();
        }
        InstallDemoPortMap(device);
        if (::chdir(work.Path().c_str()) != 0) {
            std::fprintf(stderr, "qx5-demo: cannot enter %s\n", work.Path().c_str());
            return 1;
        }
        std::printf("qx5-demo: %s backend; the handset is COM%u (%s%s); image in %s\n", backendName.c_str(),
                    static_cast<unsigned>(DemoComNumberOf(device)), device.c_str(), sim ? ", simulated" : "",
                    work.Path().c_str());
        std::fflush(stdout);

        TDemoWatch watch(*options, screenshots, sim.get(), work);
        watch.WatchBoxes();
        CreateUpdaterWindow();
        watch.Attach(*Form1);
        if (options->Clock) Form1->Run().LocalTime = [clock = *options->Clock] { return clock; };
        Application->Run();
        // Closing the window ends the process inside FormClose; a loop that ends otherwise
        // still closes the port and cleans up the same way.
        Form1->Run().FormClose();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qx5-demo: %s\n", e.what());
        return 1;
    }
    return 0;
}
