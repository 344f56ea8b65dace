// SPDX-License-Identifier: MIT
#pragma once
// The effects' own pseudo-random generator: a 32-bit linear congruence, so that patterns are
// the same on every library and every machine (the standard library's distributions are not).
#include <cstdint>

class TgzRandom {
public:
    explicit TgzRandom(uint32_t Seed = 0) : FSeed(Seed) {}
    void SetSeed(uint32_t Seed) { FSeed = Seed; }
    uint32_t Seed() const { return FSeed; }
    uint32_t Next()
    {
        FSeed = FSeed * 134775813u + 1u;
        return FSeed;
    }
    // 0 <= result < Range; 0 when Range <= 0.
    int Random(int Range)
    {
        if (Range <= 0) return 0;
        return static_cast<int>((static_cast<uint64_t>(Next()) * static_cast<uint32_t>(Range)) >> 32);
    }

private:
    uint32_t FSeed;
};
