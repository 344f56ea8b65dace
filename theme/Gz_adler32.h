// SPDX-License-Identifier: MIT
#pragma once
// Adler-32, the check value that ends zlib-format data, computed as zlib computes it (start from
// 1; feeding the bytes in pieces gives the value of the whole). A whole skin inflated in a
// fifth of its time was zlib's own byte-at-a-time sum: on processors with AVX2 this runs
// thirty-two bytes a step. Callers that verify the check themselves turn zlib's off
// (inflateValidate) and compare with ZlibTrailer.
#include <cstddef>
#include <cstdint>

uint32_t Adler32(uint32_t Adler, const void* Data, size_t Size);

// The check value stored in the four bytes (most significant first) that end zlib data.
inline uint32_t ZlibTrailer(const uint8_t* DataEnd)
{
    return uint32_t{DataEnd[-4]} << 24 | uint32_t{DataEnd[-3]} << 16 | uint32_t{DataEnd[-2]} << 8 | DataEnd[-1];
}

namespace Adler32Detail {
// The vector variant, for tests to compare with zlib's; only to be called when Avx2Usable().
uint32_t Avx2(uint32_t Adler, const uint8_t* Data, size_t Size);
bool Avx2Usable();
}  // namespace Adler32Detail
