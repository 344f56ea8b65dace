// SPDX-License-Identifier: MIT
#pragma once
// The peer of our inflate paths: zlib's own one-shot inflate of the same bytes.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

inline void InflateWithZlib(benchmark::State& state, const void* Packed, size_t PackedSize, size_t OutSize)
{
    std::vector<uint8_t> out(OutSize);
    for (auto _ : state) {
        z_stream z{};
        inflateInit(&z);
        z.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(Packed));
        z.avail_in = static_cast<uInt>(PackedSize);
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        if (inflate(&z, Z_FINISH) != Z_STREAM_END) state.SkipWithError("inflate");
        inflateEnd(&z);
        benchmark::DoNotOptimize(out.data());
    }
}
