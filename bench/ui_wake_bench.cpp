// SPDX-License-Identifier: MIT
// How soon the main window paints what it is asked to while the update run waits on a silent
// port (the search's 3 s echo waits, the normal case before the handset is plugged in), against
// the same window with nothing running. A repaint is asked from outside the window's thread, as
// the display's expose events are: another thread writes an event descriptor joined to the
// message wait, whose handler invalidates the window; the time to the window's paint is taken.
// Each run's time is the 99th percentile of its requests; the `ui_wake_during_wait` ratio line
// compares those percentiles over interleaved runs.
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_main.h"
#include "bench/image_dir.h"
#include "bench/turnaround_stats.h"
#include "bench/window_pump.h"
#include "framework/Forms.h"
#include "platform/headless_backend.h"
#include "platform/message_wait.h"
#include "platform/serial_port_map.h"
#include "platform/window.h"
#include "tools/handset_sim/handset_sim.h"
#include "tools/image_gen/image_gen.h"
#include "updater/Unit1.h"

namespace {

using TClock = std::chrono::steady_clock;

constexpr int Requests = 500;

// Serves the window as its message loop does, for Ms milliseconds.
void Serve(int Ms)
{
    const auto end = TClock::now() + std::chrono::milliseconds(Ms);
    while (TClock::now() < end) {
        WaitMessage(10);
        Pump();
    }
}

// The main window as the program makes it, its paints stamped.
class TWatchedWindow {
public:
    TWatchedWindow()
    {
        Application->CreateForm(Form);
        Form->Show();
        Pump();
        const HWND h = Form->WindowHandle();
        Previous = GetWindowProc(h);
        SetWindowProc(h, TWindowProc([this](HWND Hwnd, UINT Message, WPARAM W, LPARAM L) -> LRESULT {
                          const LRESULT result = CallWindowProc(Previous, Hwnd, Message, W, L);
                          if (Message == WM_PAINT) {
                              PaintedAt = TClock::now();
                              Paints.fetch_add(1);
                          }
                          return result;
                      }));
        Wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        Source = AddWaitSource(Wake, [this] {
            uint64_t count = 0;
            while (::read(Wake, &count, sizeof count) > 0) {
            }
            InvalidateRect(Form->WindowHandle(), nullptr, false);
        });
    }
    ~TWatchedWindow()
    {
        RemoveWaitSource(Source);
        ::close(Wake);
        delete Form;  // a run still waiting stops with it
    }
    TWatchedWindow(const TWatchedWindow&) = delete;
    TWatchedWindow& operator=(const TWatchedWindow&) = delete;

    // Requests repaints from another thread, one at a time at irregular moments, while this
    // thread serves the window; answers the microseconds from each request to its paint.
    std::vector<double> Measure()
    {
        std::vector<TClock::time_point> asked(Requests);
        std::vector<double> us;
        std::atomic<int> requested = 0;
        const int first = Paints.load();
        std::thread asker([&] {
            std::mt19937 random(46);
            for (int i = 0; i < Requests; ++i) {
                while (Paints.load() - first < i) std::this_thread::sleep_for(std::chrono::microseconds(100));
                std::this_thread::sleep_for(std::chrono::microseconds(1000 + random() % 2000));
                asked[i] = TClock::now();
                requested.store(i + 1);
                const uint64_t one = 1;
                if (::write(Wake, &one, sizeof one) != sizeof one) return;
            }
        });
        const auto giveUp = TClock::now() + std::chrono::seconds(60);
        for (int seen = 0; seen < Requests && TClock::now() < giveUp;) {
            WaitMessage(50);
            Pump();
            const int painted = Paints.load() - first;
            if (painted > seen && requested.load() >= painted) {
                us.push_back(std::chrono::duration<double, std::micro>(PaintedAt - asked[painted - 1]).count());
                seen = painted;
            }
        }
        asker.join();
        return us;
    }

    TForm1* Form = nullptr;

private:
    TWindowProc Previous;
    int Wake = -1;
    int Source = 0;
    std::atomic<int> Paints = 0;
    TClock::time_point PaintedAt;
};

void Report(benchmark::State& State, std::vector<double> Us)
{
    if (Us.size() < static_cast<size_t>(Requests)) {
        State.SkipWithError("the window did not paint every request within a minute");
        return;
    }
    const TTurnaround t = Spread(std::move(Us));
    State.SetIterationTime(t.P99Us / 1e6);
    State.counters["median_us"] = t.MedianUs;
    State.counters["p99_us"] = t.P99Us;
    State.counters["max_us"] = t.MaxUs;
}

void BM_RepaintIdle(benchmark::State& State)
{
    TWatchedWindow window;
    for (auto _ : State) Report(State, window.Measure());
}

// The update button pressed with a handset that never answers: the run's port search opens the
// port, sends the synchronisation byte and waits 3 s for its echo, again and again.
void BM_RepaintWhileTheRunWaits(benchmark::State& State)
{
    THandsetSimConfig config;
    config.Faults.Silent = true;
    THandsetSim sim(config);
    std::string error;
    if (!sim.Start(&error)) {
        State.SkipWithError(("no simulated handset: " + error).c_str());
        return;
    }
    ReplaceSerialPortMap(
        std::make_unique<TFixedSerialPortMap>(std::vector<TSerialPortEntry>{{"COM5", sim.DevicePath()}}));
    TWatchedWindow window;
    window.Form->Button_Download->Click();
    Serve(400);  // into the first echo wait
    if (!window.Form->Updating()) {
        State.SkipWithError("the run did not start");
        return;
    }
    for (auto _ : State) Report(State, window.Measure());
}

}  // namespace

BENCHMARK(BM_RepaintIdle)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1);
BENCHMARK(BM_RepaintWhileTheRunWaits)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1);

int main(int argc, char** argv)
{
    StartWindowSystem(std::make_unique<THeadlessBackend>());
    int status = 0;
    {
        TBenchImageDir dir("ui-wake");
        Application->Initialize();
        status = RunBenchmarks(argc, argv, TRatioReporter::tkReal, [](const TRatioReporter& reporter) {
            reporter.PrintRatio("ui_wake_during_wait", "BM_RepaintWhileTheRunWaits/iterations:1/manual_time",
                                "BM_RepaintIdle/iterations:1/manual_time");
        });
    }
    Application->DestroyComponents();
    StopWindowSystem();
    return status;
}
