// SPDX-License-Identifier: MIT
// Block turnaround over a pseudo-terminal, quiet and beside a CPU hog: the updater's transfer
// into the simulated handset, against the least any program gets from the same kernel path (two
// threads passing the same blocks and one-byte answers with bare read, write and poll). Each
// run's time is its 99th-percentile turnaround, so the ratio lines compare those percentiles
// over interleaved runs; median, 99.9th percentile, maximum and the count over 1 ms are shown
// beside them.
//
// Every byte through a pseudo-terminal (and a USB serial adapter) reaches the reader through a
// kernel work item, and a woken thread or work item waits behind busy threads of equal
// priority until the next scheduler tick: that is where the spikes of a loaded machine come
// from, and the bare exchange shows them as much as the updater does. The processor time per
// block (user and system, both ends of the line, the hog's own time taken off) shows how much
// each block gives the scheduler to delay.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/bench_main.h"
#include "bench/turnaround_stats.h"
#include "tools/handset_sim/handset_sim.h"
#include "tools/image_gen/image_gen.h"
#include "updater/CComport.h"

namespace {

using TClock = std::chrono::steady_clock;

constexpr uint32_t BlockSize = 4000;
constexpr uint32_t Blocks = 1000;

int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(TClock::now().time_since_epoch()).count();
}

// User and system processor time in microseconds.
struct TCpuTime {
    double UserUs = 0;
    double SysUs = 0;
};

TCpuTime CpuTime(int Who)
{
    rusage u{};
    ::getrusage(Who, &u);
    auto us = [](const timeval& t) { return double(t.tv_sec) * 1e6 + double(t.tv_usec); };
    return {us(u.ru_utime), us(u.ru_stime)};
}

// One busy thread per processor at ordinary priority, as a parallel build would be. Each thread
// adds its own processor time to Spent when it ends, so that it can be taken off the process's.
class TCpuHog {
public:
    TCpuHog(bool On, TCpuTime& Spent) : Spent(Spent)
    {
        if (!On) return;
        const unsigned n = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < n; ++i)
            Threads.emplace_back([this] {
                volatile uint64_t spin = 0;
                while (!Stop.load(std::memory_order_relaxed)) spin = spin + 1;
                const TCpuTime mine = CpuTime(RUSAGE_THREAD);
                std::lock_guard lock(Mutex);
                this->Spent.UserUs += mine.UserUs;
                this->Spent.SysUs += mine.SysUs;
            });
    }
    ~TCpuHog()
    {
        Stop = true;
        for (std::thread& t : Threads) t.join();
    }

private:
    std::atomic<bool> Stop = false;
    std::mutex Mutex;
    TCpuTime& Spent;
    std::vector<std::thread> Threads;
};

// Measures the process's processor time per block over its life, without the hog's.
class TCpuPerBlock {
public:
    TCpuPerBlock() : Start(CpuTime(RUSAGE_SELF)) {}
    TCpuTime& Hog() { return HogTime; }
    void Report(benchmark::State& State) const
    {
        const TCpuTime end = CpuTime(RUSAGE_SELF);
        State.counters["user_us_per_block"] = (end.UserUs - Start.UserUs - HogTime.UserUs) / Blocks;
        State.counters["sys_us_per_block"] = (end.SysUs - Start.SysUs - HogTime.SysUs) / Blocks;
    }

private:
    TCpuTime Start;
    TCpuTime HogTime;
};

void Report(benchmark::State& State, const TTurnaround& T)
{
    State.SetIterationTime(T.P99Us / 1e6);
    State.counters["median_us"] = T.MedianUs;
    State.counters["p99_us"] = T.P99Us;
    State.counters["p999_us"] = T.P999Us;
    State.counters["max_us"] = T.MaxUs;
    State.counters["over_1ms"] = T.OverOneMs;
}

// The updater's link writing Blocks blocks into an erased simulated handset.
void BM_UpdaterTurnaround(benchmark::State& State)
{
    const bool loaded = State.range(0) != 0;
    THandsetSimConfig config;
    config.EraseProgress = {};
    config.KeepImage = false;
    THandsetSim sim(config);
    std::string error;
    if (!sim.Start(&error)) {
        State.SkipWithError(("no simulated handset: " + error).c_str());
        return;
    }
    CComport comport;
    comport.Timings.SettleMs = 0;
    comport.Timings.PayloadPauseMs = 0;
    if (!comport.OpenPort(sim.DevicePath())) {
        State.SkipWithError("cannot open the simulated handset's port");
        return;
    }
    const uint32_t length = Blocks * BlockSize;
    const std::vector<uint8_t> image = ImageGen::RandomBytes(length, 5);
    for (auto _ : State) {
        if (!comport.EraseFlash(length)) {
            State.SkipWithError("erase failed");
            break;
        }
        sim.ClearLog();
        TCpuPerBlock cpu;
        {
            TCpuHog hog(loaded, cpu.Hog());
            if (!comport.DownloadImage(length, image.data(), BlockSize, true)) {
                State.SkipWithError("transfer failed");
                break;
            }
        }
        cpu.Report(State);
        Report(State, Turnarounds(sim.Log(), 0));
    }
}

// The same exchange with nothing but the system calls: the far side reads a block and answers
// one byte, stamping both as the simulated handset does.
void BM_BarePtyTurnaround(benchmark::State& State)
{
    const bool loaded = State.range(0) != 0;
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        State.SkipWithError("no pseudo-terminal");
        return;
    }
    const int device = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios raw{};
    if (device < 0 || ::tcgetattr(device, &raw) != 0) {
        State.SkipWithError("cannot open the device side");
        ::close(master);
        return;
    }
    ::cfmakeraw(&raw);
    ::tcsetattr(device, TCSANOW, &raw);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

    auto readAll = [](int fd, uint8_t* out, size_t count, int64_t* firstNs) {
        size_t got = 0;
        while (got < count) {
            const ssize_t n = ::read(fd, out + got, count - got);
            if (n > 0) {
                if (got == 0 && firstNs) *firstNs = NowNs();
                got += size_t(n);
                continue;
            }
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0) return false;
        }
        return true;
    };
    auto writeAll = [](int fd, const uint8_t* in, size_t count) {
        size_t done = 0;
        while (done < count) {
            const ssize_t n = ::write(fd, in + done, count - done);
            if (n > 0) {
                done += size_t(n);
                continue;
            }
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 5000) <= 0) return false;
        }
        return true;
    };

    const std::vector<uint8_t> block = ImageGen::RandomBytes(BlockSize, 5);
    for (auto _ : State) {
        std::vector<int64_t> answered(Blocks), firstByte(Blocks);
        std::atomic<bool> farOk = true;
        bool ok = true;
        TCpuPerBlock cpu;
        {
            TCpuHog hog(loaded, cpu.Hog());
            std::thread handset([&] {
                std::vector<uint8_t> in(BlockSize);
                const uint8_t ack = 0xAA;
                for (uint32_t i = 0; i < Blocks && farOk; ++i) {
                    if (!readAll(master, in.data(), in.size(), &firstByte[i])) farOk = false;
                    answered[i] = NowNs();
                    if (farOk && !writeAll(master, &ack, 1)) farOk = false;
                }
            });
            uint8_t ack = 0;
            for (uint32_t i = 0; i < Blocks && ok; ++i)
                ok = writeAll(device, block.data(), block.size()) && readAll(device, &ack, 1, nullptr) && ack == 0xAA;
            handset.join();
        }
        if (!ok || !farOk) {
            State.SkipWithError("the exchange broke off");
            break;
        }
        cpu.Report(State);
        std::vector<double> us;
        for (uint32_t i = 0; i + 1 < Blocks; ++i) us.push_back(double(firstByte[i + 1] - answered[i]) / 1000.0);
        Report(State, Spread(std::move(us)));
    }
    ::close(device);
    ::close(master);
}

}  // namespace

// Argument 0: quiet; 1: beside the hog.
BENCHMARK(BM_UpdaterTurnaround)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1);
BENCHMARK(BM_BarePtyTurnaround)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1);

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, TRatioReporter::tkReal, [&](const TRatioReporter& reporter) {
        reporter.PrintRatio("turnaround_p99_quiet_over_bare_pty", "BM_UpdaterTurnaround/0/iterations:1/manual_time",
                            "BM_BarePtyTurnaround/0/iterations:1/manual_time");
        reporter.PrintRatio("turnaround_p99_loaded_over_bare_pty", "BM_UpdaterTurnaround/1/iterations:1/manual_time",
                            "BM_BarePtyTurnaround/1/iterations:1/manual_time");
    });
}
