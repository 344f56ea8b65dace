// SPDX-License-Identifier: MIT
// qx5-theme view switching its whole window to the next built-in theme (read, made the
// application theme, every control told and the window repainted), against one full repaint of
// the same window in the theme it shows. Both go round the four built-ins, so each side paints
// the same mix of looks; the repaint's switch, and the paint that follows it, are left out of
// its time.
// Ends with `ratio theme_switch <switch/repaint>`.
#include <benchmark/benchmark.h>

#include "bench/bench_main.h"
#include "bench/window_pump.h"
#include "framework/Forms.h"
#include "platform/headless_backend.h"
#include "platform/window.h"
#include "theme/Gz_theme_manager.h"
#include "tools/theme/theme_view.h"

#include <cstdio>
#include <memory>

namespace {

struct TFixture {
    std::unique_ptr<TThemeViewer> Viewer;

    TFixture()
    {
        StartWindowSystem(std::make_unique<THeadlessBackend>());
        Application->Initialize();
        Viewer = std::make_unique<TThemeViewer>(ViewerThemes({}), 3);
        Viewer->Form().Show();
        Pump();
    }
    void Next()
    {
        Viewer->Choose((Viewer->Current() + 1) % 4);
        Pump();
    }
    void RepaintAll()
    {
        RedrawWindow(Viewer->Form().WindowHandle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        Pump();
    }
};

// Made on first use and freed before main returns: windows destroyed by a static destructor
// would outlive the per-thread scratch lists their regions use.
std::unique_ptr<TFixture> TheFixture;

TFixture& Fixture()
{
    if (!TheFixture) TheFixture = std::make_unique<TFixture>();
    return *TheFixture;
}

void BM_ThemeSwitch(benchmark::State& state)
{
    TFixture& f = Fixture();
    for (auto _ : state) f.Next();
}
BENCHMARK(BM_ThemeSwitch);

void BM_FullRepaint(benchmark::State& state)
{
    TFixture& f = Fixture();
    for (auto _ : state) {
        // A repaint alone: the switch and the first paint in the new look are left out, so
        // work a switch puts off to the next paint (the frame's show-through pixels) counts
        // on the switch's side, not as the repaint's.
        state.PauseTiming();
        f.Next();
        f.RepaintAll();
        state.ResumeTiming();
        f.RepaintAll();
    }
}
BENCHMARK(BM_FullRepaint);

}  // namespace

int main(int argc, char** argv)
{
    const int status = RunBenchmarks(argc, argv, TRatioReporter::tkReal, [&](const TRatioReporter& reporter) {
        reporter.PrintRatio("theme_switch", "BM_ThemeSwitch", "BM_FullRepaint");
    });
    TheFixture.reset();
    return status;
}
