// SPDX-License-Identifier: MIT
// TgzTimer: a stopwatch on the high-resolution counter.
#include "graphics/Gz_timer.h"

#include "platform/perf_counter.h"

#include <algorithm>

namespace {

// The counter runs on the backend's clock, so under the headless backend tests see the same
// time as the window timers, to the microsecond.
int64_t CounterNow()
{
    int64_t count = 0;
    QueryPerformanceCounter(count);
    return count;
}

int64_t CounterFrequency()
{
    int64_t frequency = 0;
    return QueryPerformanceFrequency(frequency) && frequency > 0 ? frequency : 1;
}

}  // namespace

TgzTimer::TgzTimer() { CalibrateWindows(); }

void TgzTimer::CalibrateWindows()
{
    FFrequency = CounterFrequency();
    const int64_t first = CounterNow();
    const int64_t second = CounterNow();
    FOverhead = second - first;
}

void TgzTimer::Start() { FStart = CounterNow(); }
void TgzTimer::Stop() { FStop = CounterNow(); }

double TgzTimer::GetElapsed() const
{
    // Two readings closer together than one calibration would give a negative time.
    const int64_t counts = std::max<int64_t>(FStop - FStart - FOverhead, 0);
    return static_cast<double>(counts) / static_cast<double>(FFrequency);
}

void StartTimer(std::unique_ptr<TgzTimer>& T)
{
    if (!T) T = std::make_unique<TgzTimer>();
    T->Start();
}

float StopTimer(std::unique_ptr<TgzTimer>& T)
{
    if (!T) return 0;
    T->Stop();
    return static_cast<float>(T->GetElapsed());
}
