// SPDX-License-Identifier: MIT
#pragma once
// Block turnaround (the handset's acknowledgement sent to the next block's first byte taken)
// and its spread, for the transfer benchmarks.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "tools/handset_sim/handset_sim.h"

struct TTurnaround {
    double MedianUs = 0;
    double P99Us = 0;
    double P999Us = 0;
    double MaxUs = 0;
    double OverOneMs = 0;  // how many took longer than 1 ms
};

// The spread of gaps in microseconds (the order of Us is lost).
inline TTurnaround Spread(std::vector<double> Us)
{
    TTurnaround t;
    if (Us.empty()) return t;
    std::sort(Us.begin(), Us.end());
    const size_t n = Us.size();
    t.MedianUs = Us[n / 2];
    t.P99Us = Us[std::min(n - 1, n * 99 / 100)];
    t.P999Us = Us[std::min(n - 1, n * 999 / 1000)];
    t.MaxUs = Us.back();
    t.OverOneMs = double(Us.end() - std::upper_bound(Us.begin(), Us.end(), 1000.0));
    return t;
}

// From each block answer to the first byte of the next block, as the handset saw them. On a
// paced line a byte's stamp is its end, so the next byte's own line time (ByteUs) is taken off.
inline TTurnaround Turnarounds(const std::vector<THandsetByte>& Log, double ByteUs)
{
    std::vector<double> us;
    for (size_t i = 0; i < Log.size(); ++i) {
        if (Log[i].FromHost || Log[i].Value != 0xAA) continue;
        for (size_t k = i + 1; k < Log.size(); ++k)
            if (Log[k].FromHost) {
                us.push_back(double(Log[k].TimeNs - Log[i].TimeNs) / 1000.0 - ByteUs);
                break;
            }
    }
    return Spread(std::move(us));
}
