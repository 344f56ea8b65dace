// SPDX-License-Identifier: MIT
// The image transfer into the simulated handset: a 16 MiB image on an unpaced line, against the
// same bytes written raw through the same kind of port; and a 200 KB image on a line paced at
// 115200 baud, against the least time the wire allows. Block turnaround (acknowledgement
// received to the next block's first byte) comes from the handset's own time stamps.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/bench_main.h"
#include "bench/turnaround_stats.h"
#include "platform/serial_port.h"
#include "tools/handset_sim/handset_sim.h"
#include "tools/image_gen/image_gen.h"
#include "updater/CComport.h"

namespace {

using TClock = std::chrono::steady_clock;

constexpr uint32_t BlockSize = 4000;
constexpr uint32_t LargeImage = 16777216;
constexpr uint32_t PacedImage = 200000;
constexpr double ByteUs = 86.806;  // ten bits at 115200 baud

double PacedOverLimit = 0;

double Seconds(TClock::duration D) { return std::chrono::duration<double>(D).count(); }

// The least time the wire allows: the image with its length and checksum one way, an answer per
// full block and the final answer the other, and the pause after the length.
double WireLimitSeconds(uint32_t Length)
{
    const double bytes = double(Length) + 6 + double(Length / BlockSize) + 1;
    return bytes * ByteUs * 1e-6 + 0.020;
}

// An erased handset waiting for the transfer, and the link to it.
struct TLink {
    explicit TLink(bool Paced)
    {
        THandsetSimConfig config;
        config.EraseProgress = {};
        config.Paced = Paced;
        Sim = std::make_unique<THandsetSim>(config);
        std::string error;
        if (!Sim->Start(&error)) {
            std::fprintf(stderr, "no simulated handset: %s\n", error.c_str());
            std::exit(1);
        }
        Comport.Timings.SettleMs = 0;
        if (!Comport.OpenPort(Sim->DevicePath())) {
            std::fprintf(stderr, "cannot open %s\n", Sim->DevicePath().c_str());
            std::exit(1);
        }
    }
    std::unique_ptr<THandsetSim> Sim;
    CComport Comport;
};

void Transfer(benchmark::State& State, uint32_t Length, bool Paced)
{
    const std::vector<uint8_t> image = ImageGen::RandomBytes(Length, 77);
    TLink link(Paced);
    TTurnaround turnaround;
    double best = 1e9;
    for (auto _ : State) {
        if (!link.Comport.EraseFlash(Length)) {
            State.SkipWithError("erase failed");
            break;
        }
        link.Sim->ClearLog();
        const auto start = TClock::now();
        const bool ok = link.Comport.DownloadImage(Length, image.data(), BlockSize, true);
        const double seconds = Seconds(TClock::now() - start);
        if (!ok) {
            const THandsetReceived got = link.Sim->Received();
            std::fprintf(stderr, "transfer failed after %.3f s: handset has %zu of %u bytes\n", seconds,
                         got.Image.size(), Length);
            State.SkipWithError("transfer failed");
            break;
        }
        if (link.Sim->Received().Image != image) {
            State.SkipWithError("the handset holds other bytes");
            break;
        }
        State.SetIterationTime(seconds);
        best = std::min(best, seconds);
        turnaround = Turnarounds(link.Sim->Log(), Paced ? ByteUs : 0);
        link.Sim->ClearLog();
    }
    if (best >= 1e9) return;  // no transfer completed: nothing to compare
    State.SetBytesProcessed(int64_t(State.iterations()) * Length);
    State.counters["turnaround_median_us"] = turnaround.MedianUs;
    State.counters["turnaround_p999_us"] = turnaround.P999Us;
    State.counters["turnaround_max_us"] = turnaround.MaxUs;
    State.counters["turnarounds_over_1ms"] = turnaround.OverOneMs;
    if (Paced) {
        State.counters["wire_limit_s"] = WireLimitSeconds(Length);
        PacedOverLimit = best / WireLimitSeconds(Length);
        State.counters["over_limit"] = PacedOverLimit;
    }
}

void BM_Transfer16MiB(benchmark::State& State) { Transfer(State, LargeImage, false); }
void BM_TransferPaced200KB(benchmark::State& State) { Transfer(State, PacedImage, true); }

// The peer: the same 16 MiB written through a serial port on a pseudo-terminal in blocks of the
// same size, read on the far side, with no answers in between.
void BM_RawPtyWrite16MiB(benchmark::State& State)
{
    const std::vector<uint8_t> image = ImageGen::RandomBytes(LargeImage, 77);
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        State.SkipWithError("no pseudo-terminal");
        return;
    }
    TSerialPort port;
    if (!port.Open(::ptsname(master)) || !port.Configure(115200)) {
        State.SkipWithError("cannot open the device side");
        ::close(master);
        return;
    }
    std::vector<uint8_t> received(LargeImage);
    for (auto _ : State) {
        std::thread reader([&] {
            size_t got = 0;
            while (got < received.size()) {
                const ssize_t n = ::read(master, received.data() + got, received.size() - got);
                if (n <= 0) break;
                got += size_t(n);
            }
        });
        const auto start = TClock::now();
        for (size_t at = 0; at < image.size(); at += BlockSize) {
            const size_t count = std::min<size_t>(BlockSize, image.size() - at);
            if (port.Write(image.data() + at, count) != TSerialStatus::ssOk) {
                // The reader would wait for the missing bytes for ever.
                std::fprintf(stderr, "raw write failed at %zu\n", at);
                std::_Exit(1);
            }
        }
        reader.join();
        const double seconds = Seconds(TClock::now() - start);
        State.SetIterationTime(seconds);
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * LargeImage);
    port.Close();
    ::close(master);
}

}  // namespace

// One transfer per run, five runs each, interleaved with the raw writes they are compared with.
BENCHMARK(BM_Transfer16MiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_RawPtyWrite16MiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_TransferPaced200KB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, TRatioReporter::tkReal, [&](const TRatioReporter& reporter) {
        reporter.PrintRatio("transfer_16mib_over_raw_pty_write", "BM_Transfer16MiB/iterations:1/repeats:5/manual_time",
                            "BM_RawPtyWrite16MiB/iterations:1/repeats:5/manual_time");
        if (PacedOverLimit > 0) std::printf("ratio paced_transfer_over_wire_limit %.4f\n", PacedOverLimit);
    });
}
