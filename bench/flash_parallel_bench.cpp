// SPDX-License-Identifier: MIT
// qx5-flash on three handsets at once against one: each port's run is a process of its own, so
// three updates paced at the line rate (115200 baud, as a USB serial cable runs) take the time
// of one. The ratio is the wall time of three simultaneous updates over that of one, from the
// start of the program to its exit. A passing image is 4.4 MB, so one paced update takes about
// six and a half minutes: two runs of each, interleaved.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/flash_program.h"
#include "bench/image_dir.h"
#include "tools/handset_sim/handset_sim.h"

namespace {

using TClock = std::chrono::steady_clock;

// A directory holding a passing image, and three paced handsets.
struct TBench {
    TBench()
    {
        for (int i = 0; i < 3; ++i) {
            THandsetSimConfig config;
            config.Paced = true;
            config.KeepImage = false;
            auto sim = std::make_unique<THandsetSim>(config);
            std::string error;
            if (!sim->Start(&error)) {
                std::fprintf(stderr, "no simulated handset: %s\n", error.c_str());
                std::exit(1);
            }
            Sims.push_back(std::move(sim));
        }
    }
    ~TBench()
    {
        for (auto& sim : Sims) sim->Stop();
    }
    TBenchImageDir Dir{"flash-parallel"};
    std::vector<std::unique_ptr<THandsetSim>> Sims;
};

TBench& Bench()
{
    static TBench bench;
    return bench;
}

// qx5-flash on the first Ports handsets; its exit status.
int Flash(int Ports)
{
    std::vector<std::string> args{"--image", Bench().Dir.ImagePath(), "--quiet"};
    for (int i = 0; i < Ports; ++i) {
        args.push_back("--port");
        args.push_back(Bench().Sims[i]->DevicePath());
    }
    return ReapFlash(SpawnFlash(std::move(args), false));
}

void Updates(benchmark::State& State, int Ports)
{
    for (auto _ : State) {
        const auto start = TClock::now();
        const int status = Flash(Ports);
        const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
        if (status != 0) {
            State.SkipWithError(("qx5-flash ended with status " + std::to_string(status)).c_str());
            break;
        }
        State.SetIterationTime(seconds);
    }
}

void BM_FlashOnePaced(benchmark::State& State) { Updates(State, 1); }
void BM_FlashThreePaced(benchmark::State& State) { Updates(State, 3); }

}  // namespace

BENCHMARK(BM_FlashThreePaced)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_FlashOnePaced)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(2);

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, TRatioReporter::tkReal, [&](const TRatioReporter& reporter) {
        reporter.PrintRatio("parallel_3_over_1", "BM_FlashThreePaced/iterations:1/repeats:2/manual_time",
                            "BM_FlashOnePaced/iterations:1/repeats:2/manual_time");
    });
}
