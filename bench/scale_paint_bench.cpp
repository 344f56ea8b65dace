// SPDX-License-Identifier: MIT
// A full repaint of the main window (frame, client and every child, with the stored theme) on
// the headless backend at scale 2 against scale 1: four times the pixels, so the goal is a cost
// that grows no faster than they do. Ends with the `paint_scale2_over_scale1` ratio line.
#include "framework/Forms.h"
#include "platform/headless_backend.h"
#include "platform/window.h"
#include "theme/Gz_theme_manager.h"
#include "updater/Unit1.h"

#include <benchmark/benchmark.h>

#include "bench/bench_main.h"
#include "bench/image_dir.h"
#include "bench/window_pump.h"

#include <cstdlib>
#include <memory>

namespace {

// The program started at a scale: the window system, the application and its main window.
class TScaledMainWindow {
public:
    explicit TScaledMainWindow(const char* Scale)
    {
        setenv("QX5_SCALE", Scale, 1);
        StartWindowSystem(std::make_unique<THeadlessBackend>());
        unsetenv("QX5_SCALE");
        ReleaseTheme();
        Application->Initialize();
        Application->CreateForm(Form);
        Form->Show();
        Pump();
    }
    ~TScaledMainWindow()
    {
        Application->DestroyComponents();
        ReleaseTheme();
        StopWindowSystem();
    }
    TScaledMainWindow(const TScaledMainWindow&) = delete;
    TScaledMainWindow& operator=(const TScaledMainWindow&) = delete;

    void RepaintWhole() { ::RepaintWhole(Form->WindowHandle()); }

    TForm1* Form = nullptr;
};

void BM_PaintScale1(benchmark::State& state)
{
    TScaledMainWindow window("1");
    for (auto _ : state) window.RepaintWhole();
}
BENCHMARK(BM_PaintScale1)->Unit(benchmark::kMicrosecond);

void BM_PaintScale2(benchmark::State& state)
{
    TScaledMainWindow window("2");
    for (auto _ : state) window.RepaintWhole();
}
BENCHMARK(BM_PaintScale2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    TBenchImageDir dir("scale-paint");
    return RunBenchmarks(argc, argv, TRatioReporter::tkReal, [](const TRatioReporter& reporter) {
        reporter.PrintRatio("paint_scale2_over_scale1", "BM_PaintScale2", "BM_PaintScale1");
    });
}
