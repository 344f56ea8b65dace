// TgzTimer: a stopwatch on the high-resolution counter.
#include "graphics/Gz_effect.h"
#include "platform/window.h"

namespace {

// The only reads of the counter. Until the platform offers a finer counter this is the window
// system's millisecond clock, which is the virtual clock under the headless backend, so tests
// see the same time as the timers.
int64_t CounterNow() { return static_cast<int64_t>(GetTickCount64()); }
int64_t CounterFrequency() { return 1000; }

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
    return FFrequency > 0 ? static_cast<double>(FStop - FStart - FOverhead) / static_cast<double>(FFrequency) : 0.0;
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
