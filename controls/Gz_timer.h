// SPDX-License-Identifier: MIT
#pragma once
// The controls' timers: the stopwatch is the graphics library's (one counter, one
// calibration); TGzWindowTimer is a window-message timer of the GUI thread for repeats and
// hover checks.
#include "graphics/Gz_timer.h"
#include "platform/window_proc.h"

#include <cstdint>
#include <functional>

using TGzTimer = TgzTimer;

class TGzWindowTimer {
public:
    explicit TGzWindowTimer(std::function<void()> OnTimer);
    ~TGzWindowTimer();
    TGzWindowTimer(const TGzWindowTimer&) = delete;
    TGzWindowTimer& operator=(const TGzWindowTimer&) = delete;

    // Starts, or restarts with a new interval: OnTimer runs every IntervalMs (at least 1 ms).
    void Start(uint32_t IntervalMs);
    void Stop();
    bool Running() const { return FRunning; }
    uint32_t Interval() const { return FInterval; }

private:
    bool OwnWindow() const;

    std::function<void()> FOnTimer;
    HWND FWindow;
    TWindowProc FProc;
    bool FRunning = false;
    uint32_t FInterval = 0;
};
