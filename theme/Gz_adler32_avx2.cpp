// SPDX-License-Identifier: MIT
// The checksum thirty-two bytes a step. Compiled with -mavx2 (see cmake/Qx5Layers.cmake) and
// only called when the processor reports AVX2.
//
// Over a block of n bytes d[0..n-1], starting from the sums (a, b):
//     a' = a + sum d[i]
//     b' = b + n*a + sum (n - i) * d[i]
// With the block cut into 32-byte chunks k = 0..m-1, byte j of chunk k weighs
// 32 * (m - 1 - k) + (32 - j): the second part is a multiply-add of each chunk by 32..1, the first
// is 32 times the sum over chunks of the byte sums of the chunks before it.
#include "theme/Gz_adler32.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include <algorithm>

namespace {

constexpr uint32_t kBase = 65521;
// Chunks per block: every lane and the scalar sums stay far inside 32 bits (the sum of the
// chunk sums grows as the square of the chunks: 2,040 * 173^2 / 2 per lane), and a block is
// no longer than the 5,552 bytes after which zlib must take the remainder.
constexpr size_t kBlockChunks = 173;

inline uint32_t Sum8(__m256i v)
{
    __m128i s = _mm_add_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0x4E));
    s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0xB1));
    return static_cast<uint32_t>(_mm_cvtsi128_si32(s));
}

}  // namespace

uint32_t Adler32Detail::Avx2(uint32_t Adler, const uint8_t* Data, size_t Size)
{
    uint32_t a = Adler & 0xFFFF;
    uint32_t b = Adler >> 16;
    const __m256i weights = _mm256_setr_epi8(32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14,
                                             13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    const __m256i ones = _mm256_set1_epi16(1);
    const __m256i zero = _mm256_setzero_si256();
    while (Size >= 32) {
        const size_t chunks = std::min(Size / 32, kBlockChunks);
        Size -= chunks * 32;
        __m256i sums = zero;     // byte sums, in the low half of each 64-bit lane
        __m256i earlier = zero;  // the byte sums of the chunks before each chunk, added up
        __m256i weighted = zero;
        uint64_t high = b + uint64_t{a} * chunks * 32;
        for (size_t k = 0; k < chunks; ++k, Data += 32) {
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(Data));
            earlier = _mm256_add_epi32(earlier, sums);
            sums = _mm256_add_epi32(sums, _mm256_sad_epu8(d, zero));
            weighted = _mm256_add_epi32(weighted, _mm256_madd_epi16(_mm256_maddubs_epi16(d, weights), ones));
        }
        a = (a + Sum8(sums)) % kBase;
        high += uint64_t{Sum8(earlier)} * 32 + Sum8(weighted);
        b = static_cast<uint32_t>(high % kBase);
    }
    for (size_t i = 0; i < Size; ++i) {  // fewer than 32: no reduction can be needed in between
        a += Data[i];
        b += a;
    }
    return (b % kBase) << 16 | (a % kBase);
}

#else

uint32_t Adler32Detail::Avx2(uint32_t, const uint8_t*, size_t) { return 0; }  // never called: not usable

#endif
