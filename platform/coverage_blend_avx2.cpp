// SPDX-License-Identifier: MIT
// AVX2 variant: eight pixels a step, the SSE2 variant's rules (a step all 0 skipped, all 255
// stored, a pixel the vector rule does not cover sends its step to the reference). This file is
// compiled with -mavx2 (cmake/Qx5Layers.cmake) and only used when the processor reports AVX2.
#include "platform/coverage_blend.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include <cstddef>
#include <cstring>

namespace {

inline __m256i Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
inline void Store(uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// Eight coverage bytes, each spread over the four bytes of its pixel.
inline __m256i Spread(uint64_t cov8)
{
    const __m256i c = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(cov8)));
    const __m256i pattern = _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0, 0, 0, 0, 4, 4, 4, 4,
                                             8, 8, 8, 8, 12, 12, 12, 12);
    return _mm256_shuffle_epi8(c, pattern);
}

// As in the SSE2 variant: (ink·c + d·(255 − c) + 128) / 255 per channel in 16-bit lanes.
inline __m256i Mix(__m256i ink16, __m256i d16, __m256i c16)
{
    const __m256i k16 = _mm256_sub_epi16(_mm256_set1_epi16(255), c16);
    __m256i t = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(ink16, c16), _mm256_mullo_epi16(d16, k16)),
                                 _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Eight pixels d with their coverage (neither all 0 nor all 255) into out; false when one of them
// needs the reference.
inline bool Blend8(__m256i d, uint64_t cov8, __m256i ink, __m256i& out)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i c = Spread(cov8);
    const __m256i alpha = _mm256_and_si256(d, alphaMask);
    const __m256i inkLo = _mm256_unpacklo_epi8(ink, zero);
    const __m256i opaque = _mm256_cmpeq_epi32(alpha, alphaMask);
    if (static_cast<uint32_t>(_mm256_movemask_epi8(opaque)) == 0xFFFFFFFFu) {
        // Opaque pixels (text over a caption bar) take the mix whatever their coverage.
        out = _mm256_packus_epi16(Mix(inkLo, _mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(c, zero)),
                                  Mix(inkLo, _mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(c, zero)));
        return true;
    }
    const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
    const __m256i none = _mm256_cmpeq_epi32(c, zero);
    const __m256i simple = _mm256_or_si256(_mm256_or_si256(opaque, clear),
                                           _mm256_or_si256(none, _mm256_cmpeq_epi32(c, _mm256_set1_epi32(-1))));
    if (static_cast<uint32_t>(_mm256_movemask_epi8(simple)) != 0xFFFFFFFFu) return false;
    // Unpacking works within each 128-bit half, the same way for pixels and coverage, and the
    // pack puts every pixel back in its place.
    const __m256i lo = Mix(inkLo, _mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(c, zero));
    const __m256i hi = Mix(inkLo, _mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(c, zero));
    const __m256i blended = _mm256_packus_epi16(lo, hi);
    const __m256i onClear = _mm256_or_si256(_mm256_and_si256(c, alphaMask), _mm256_andnot_si256(alphaMask, ink));
    out = _mm256_blendv_epi8(blended, onClear, _mm256_andnot_si256(none, clear));
    return true;
}

// The lanes below n (0 < n < 8) of a masked load or store.
inline __m256i FirstLanes(int32_t n)
{
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

void BlendRow(uint32_t* dst, const uint8_t* cov, int32_t n, __m256i ink, uint32_t color)
{
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t cov8;
        std::memcpy(&cov8, cov + i, 8);
        if (cov8 == 0) continue;
        if (cov8 == ~uint64_t{0}) {
            Store(dst + i, ink);
            continue;
        }
        __m256i out;
        if (Blend8(Load(dst + i), cov8, ink, out)) Store(dst + i, out);
        else ScalarCoverageBlendRow(dst + i, cov + i, 8, color);
    }
    if (i == n) return;
    // The last one to seven pixels through masked loads and stores, which touch no other memory.
    const int32_t rest = n - i;
    uint64_t cov8 = 0;
    if (n >= 8) {
        // The row's last eight bytes, shifted down to its last `rest`.
        std::memcpy(&cov8, cov + n - 8, 8);
        cov8 >>= 8 * (8 - rest);
    } else {
        for (int32_t k = 0; k < rest; ++k) cov8 |= static_cast<uint64_t>(cov[i + k]) << (8 * k);
    }
    if (cov8 == 0) return;
    const __m256i lanes = FirstLanes(rest);
    int* p = reinterpret_cast<int*>(dst + i);
    __m256i out;
    if (Blend8(_mm256_maskload_epi32(p, lanes), cov8, ink, out)) _mm256_maskstore_epi32(p, lanes, out);
    else ScalarCoverageBlendRow(dst + i, cov + i, rest, color);
}

void Blend(const TCoverageBlock& b, uint32_t color)
{
    color |= 0xFF000000u;
    const __m256i ink = _mm256_set1_epi32(static_cast<int>(color));
    for (int32_t y = 0; y < b.Height; ++y)
        BlendRow(b.Dst + static_cast<ptrdiff_t>(y) * b.DstStride, b.Cov + static_cast<ptrdiff_t>(y) * b.CovStride,
                 b.Width, ink, color);
}

void Fill(const TCoverageBlock& b, uint32_t color)
{
    color |= 0xFF000000u;
    const __m256i ink = _mm256_set1_epi32(static_cast<int>(color));
    for (int32_t y = 0; y < b.Height; ++y) {
        uint32_t* dst = b.Dst + static_cast<ptrdiff_t>(y) * b.DstStride;
        const uint8_t* cov = b.Cov + static_cast<ptrdiff_t>(y) * b.CovStride;
        int32_t i = 0;
        for (; i + 8 <= b.Width; i += 8) {
            uint64_t cov8;
            std::memcpy(&cov8, cov + i, 8);
            if (cov8 == 0) continue;
            const __m256i keep = _mm256_cmpeq_epi32(Spread(cov8), _mm256_setzero_si256());
            Store(dst + i, _mm256_blendv_epi8(ink, Load(dst + i), keep));
        }
        ScalarCoverageFillRow(dst + i, cov + i, b.Width - i, color);
    }
}

const TCoverageOps kAvx2{"avx2", Blend, Fill};

}  // namespace

const TCoverageOps* Avx2CoverageOps() { return &kAvx2; }

#else

const TCoverageOps* Avx2CoverageOps() { return nullptr; }

#endif
