// SPDX-License-Identifier: MIT
#pragma once
// The high-resolution counter: microseconds on the backend's clock, so tests that run the
// headless backend's virtual clock see it move exactly as far as they move the clock.
#include <cstdint>

bool QueryPerformanceCounter(int64_t& Count);
// Counts per second (1 000 000).
bool QueryPerformanceFrequency(int64_t& Frequency);
