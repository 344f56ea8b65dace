// SPDX-License-Identifier: MIT
#pragma once
// A stopwatch on the high-resolution counter (platform/perf_counter.h), for measuring how long
// drawing takes: the effects' tick keeps animations to their duration with it.
#include <cstdint>
#include <memory>

class TgzTimer {
public:
    // Reads the frequency and the cost of one reading.
    TgzTimer();
    void CalibrateWindows();
    int64_t GetFrequency() const { return FFrequency; }
    void Start();
    void Stop();
    // Seconds between Start and Stop, less the cost of reading the counter (never below 0).
    double GetElapsed() const;

private:
    int64_t FStart = 0, FStop = 0, FFrequency = 1, FOverhead = 0;
};

// Creates T when it is none, then starts it.
void StartTimer(std::unique_ptr<TgzTimer>& T);
// 0 when T is none; otherwise stops it and answers the seconds.
float StopTimer(std::unique_ptr<TgzTimer>& T);
