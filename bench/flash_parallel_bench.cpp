// SPDX-License-Identifier: MIT
// qx5-flash on three handsets at once against one: each port's run is a process of its own, so
// three updates paced at the line rate (115200 baud, as a USB serial cable runs) take the time
// of one. The ratio is the wall time of three simultaneous updates over that of one, from the
// start of the program to its exit. A passing image is 4.4 MB, so one paced update takes about
// six and a half minutes: two runs of each, interleaved.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "tools/handset_sim/handset_sim.h"
#include "tools/image_gen/image_gen.h"

extern char** environ;

namespace {

using TClock = std::chrono::steady_clock;

// A directory holding a passing image, and three paced handsets.
struct TBench {
    TBench()
    {
        Dir = std::filesystem::temp_directory_path() / ("qx5-flash-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Dir);
        Image = (Dir / "QX5-NOVU-TW-Z103-1-V4_12_0.bin").string();
        const auto bytes = ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 2007);
        std::ofstream(Image, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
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
        std::error_code ignored;
        std::filesystem::remove_all(Dir, ignored);
    }
    std::filesystem::path Dir;
    std::string Image;
    std::vector<std::unique_ptr<THandsetSim>> Sims;
};

TBench& Bench()
{
    static TBench bench;
    return bench;
}

std::string FlashProgram()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tools/flash/qx5-flash").string();
}

// qx5-flash on the first Ports handsets; its exit status.
int Flash(int Ports)
{
    std::vector<std::string> args{FlashProgram(), "--image", Bench().Image, "--quiet"};
    for (int i = 0; i < Ports; ++i) {
        args.push_back("--port");
        args.push_back(Bench().Sims[i]->DevicePath());
    }
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
