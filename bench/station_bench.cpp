// SPDX-License-Identifier: MIT
// A flashing station against single runs, in CPU time per handset: sixteen slots (links, as
// by-path names are) through 200 handsets swapped in and out at the simulator's full speed,
// against the same sixteen handsets updated by sixteen single runs of qx5-flash at once. The
// CPU is that of qx5-flash and its per-port processes (the simulators run in this process and
// are not counted), so the ratio is what the station's re-arming and departure watch cost over
// starting the program afresh for every handset.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_main.h"
#include "bench/flash_program.h"
#include "bench/image_dir.h"
#include "tools/handset_sim/handset_sim.h"

namespace {

constexpr int Slots = 16;
constexpr int StationHandsets = 200;

TBenchImageDir& Dir()
{
    static TBenchImageDir dir("station");
    return dir;
}

std::unique_ptr<THandsetSim> NewHandset()
{
    THandsetSimConfig config;
    config.KeepImage = false;
    auto sim = std::make_unique<THandsetSim>(config);
    std::string error;
    if (!sim->Start(&error)) {
        std::fprintf(stderr, "no simulated handset: %s\n", error.c_str());
        std::exit(1);
    }
    return sim;
}

bool Updated(THandsetSim& Sim) { return Sim.Summary().Closings >= 1; }

// The CPU time of every reaped descendant so far.
double ChildrenCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_SingleRuns(benchmark::State& State)
{
    for (auto _ : State) {
        std::vector<std::unique_ptr<THandsetSim>> sims;
        for (int i = 0; i < Slots; ++i) sims.push_back(NewHandset());
        const double before = ChildrenCpuSeconds();
        std::vector<pid_t> runs;
        for (auto& sim : sims)
            runs.push_back(SpawnFlash({"--image", Dir().ImagePath(), "--quiet", "--port", sim->DevicePath()}, true));
        int failed = 0;
        for (pid_t pid : runs) failed += ReapFlash(pid) != 0;
        const double cpu = ChildrenCpuSeconds() - before;
        if (failed) {
            State.SkipWithError((std::to_string(failed) + " single runs failed").c_str());
            break;
        }
        State.SetIterationTime(cpu / Slots);
    }
}

void BM_Station(benchmark::State& State)
{
    for (auto _ : State) {
        std::vector<std::unique_ptr<THandsetSim>> plugged(Slots);
        std::vector<std::unique_ptr<THandsetSim>> pulled;
        std::vector<std::string> args{"--station", "--quiet", "--image", Dir().ImagePath()};
        for (int i = 0; i < Slots; ++i) {
            plugged[i] = NewHandset();
            const auto slot = Dir().Folder() / ("slot" + std::to_string(i));
            std::filesystem::remove(slot);
            std::filesystem::create_symlink(plugged[i]->DevicePath(), slot);
            args.insert(args.end(), {"--port", slot.string()});
        }
        int pluggedCount = Slots, updated = 0;
        const double before = ChildrenCpuSeconds();
        const pid_t station = SpawnFlash(args, true);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(10);
        while (updated < StationHandsets && std::chrono::steady_clock::now() < limit) {
            for (int i = 0; i < Slots; ++i) {
                if (!plugged[i] || !Updated(*plugged[i])) continue;
                ++updated;
                // The swap: the next handset's link in place of the last one's, then the last
                // one unplugged.
                const auto slot = Dir().Folder() / ("slot" + std::to_string(i));
                std::unique_ptr<THandsetSim> next;
                if (pluggedCount < StationHandsets) {
                    next = NewHandset();
                    ++pluggedCount;
                    const auto fresh = slot.string() + ".new";
                    std::filesystem::create_symlink(next->DevicePath(), fresh);
                    std::filesystem::rename(fresh, slot);
                }
                plugged[i]->Stop();
                pulled.push_back(std::move(plugged[i]));
                plugged[i] = std::move(next);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ::kill(station, SIGTERM);
        const int status = ReapFlash(station);
        const double cpu = ChildrenCpuSeconds() - before;
        if (updated < StationHandsets || status != 0) {
            State.SkipWithError(("the station updated " + std::to_string(updated) + " handsets and ended with " +
                                 std::to_string(status))
                                    .c_str());
            break;
        }
        State.SetIterationTime(cpu / updated);
    }
}

}  // namespace

BENCHMARK(BM_Station)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_SingleRuns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, TRatioReporter::tkReal, [&](const TRatioReporter& reporter) {
        reporter.PrintRatio("station_cpu_per_handset", "BM_Station/iterations:1/repeats:5/manual_time",
                            "BM_SingleRuns/iterations:1/repeats:5/manual_time");
    });
}
