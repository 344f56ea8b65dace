// SPDX-License-Identifier: MIT
#pragma once
// How long a serial step waited, for the tests that bound it.
#include <chrono>

inline long MsSince(std::chrono::steady_clock::time_point Start)
{
    using namespace std::chrono;
    return static_cast<long>(duration_cast<milliseconds>(steady_clock::now() - Start).count());
}
