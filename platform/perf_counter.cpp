// SPDX-License-Identifier: MIT
#include "platform/perf_counter.h"

#include "platform/backend.h"
#include "platform/window.h"

bool QueryPerformanceCounter(int64_t& Count)
{
    // The backend's microsecond clock is the count, so the frequency below is a constant, and the
    // call always succeeds.
    Count = static_cast<int64_t>(GetBackend().NowUs());
    return true;
}

bool QueryPerformanceFrequency(int64_t& Frequency)
{
    // One count per microsecond, matching NowUs.
    Frequency = 1000000;
    return true;
}
