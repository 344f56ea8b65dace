// SPDX-License-Identifier: MIT
// SSE2 variant: four pixels a step with the reference's arithmetic. A step whose coverage is all
// 0 is skipped and one all 255 is a plain store; a step with a pixel the vector rule does not
// cover (partial coverage over a partly transparent pixel) goes to the reference.
#include "platform/coverage_blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstddef>
#include <cstring>

namespace {

inline __m128i Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Four coverage bytes, each spread over the four bytes of its pixel.
inline __m128i Spread(uint32_t cov4)
{
    const __m128i c = _mm_cvtsi32_si128(static_cast<int>(cov4));
    const __m128i pairs = _mm_unpacklo_epi8(c, c);
    return _mm_unpacklo_epi16(pairs, pairs);
}

// Per channel (ink·c + d·(255 − c) + 128) / 255 rounded as the reference does, in 16-bit lanes:
// the largest sum, 255·255 + 128, still fits.
inline __m128i Mix(__m128i ink16, __m128i d16, __m128i c16)
{
    const __m128i k16 = _mm_sub_epi16(_mm_set1_epi16(255), c16);
    const __m128i t =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(ink16, c16), _mm_mullo_epi16(d16, k16)), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four pixels d with their coverage (neither all 0 nor all 255) into out; false when one of them
// needs the reference.
inline bool Blend4(__m128i d, uint32_t cov4, __m128i ink, __m128i& out)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i c = Spread(cov4);
    const __m128i alpha = _mm_and_si128(d, alphaMask);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i none = _mm_cmpeq_epi32(c, zero);
    // Partial coverage over a partly transparent pixel divides by the resulting alpha.
    const __m128i simple = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi32(alpha, alphaMask), clear),
                                        _mm_or_si128(none, _mm_cmpeq_epi32(c, _mm_set1_epi32(-1))));
    if (_mm_movemask_epi8(simple) != 0xFFFF) return false;
    // Opaque pixels (and any with coverage 0 or 255) blend channel by channel.
    const __m128i inkLo = _mm_unpacklo_epi8(ink, zero);
    const __m128i lo = Mix(inkLo, _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(c, zero));
    const __m128i hi = Mix(inkLo, _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(c, zero));
    const __m128i blended = _mm_packus_epi16(lo, hi);
    // An untouched (alpha 0) pixel takes the pure ink with the coverage as its alpha.
    const __m128i onClear = _mm_or_si128(_mm_and_si128(c, alphaMask), _mm_andnot_si128(alphaMask, ink));
    const __m128i takeClear = _mm_andnot_si128(none, clear);
    out = _mm_or_si128(_mm_and_si128(takeClear, onClear), _mm_andnot_si128(takeClear, blended));
    return true;
}

void BlendRow(uint32_t* dst, const uint8_t* cov, int32_t n, __m128i ink, uint32_t color)
{
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        uint32_t cov4;
        std::memcpy(&cov4, cov + i, 4);
        if (cov4 == 0) continue;
        if (cov4 == 0xFFFFFFFFu) {
            Store(dst + i, ink);
            continue;
        }
        __m128i out;
        if (Blend4(Load(dst + i), cov4, ink, out)) Store(dst + i, out);
        else ScalarCoverageBlendRow(dst + i, cov + i, 4, color);
    }
    if (i == n) return;
    // The last one to three pixels, gathered and put back one by one.
    const int32_t rest = n - i;
    uint32_t cov4 = 0;
    if (n >= 4) {
        // The row's last four bytes, shifted down to its last `rest`.
        std::memcpy(&cov4, cov + n - 4, 4);
        cov4 >>= 8 * (4 - rest);
    } else {
        for (int32_t k = 0; k < rest; ++k) cov4 |= static_cast<uint32_t>(cov[i + k]) << (8 * k);
    }
    if (cov4 == 0) return;
    alignas(16) uint32_t px[4] = {};
    for (int32_t k = 0; k < rest; ++k) px[k] = dst[i + k];
    __m128i out;
    if (!Blend4(_mm_load_si128(reinterpret_cast<const __m128i*>(px)), cov4, ink, out)) {
        ScalarCoverageBlendRow(dst + i, cov + i, rest, color);
        return;
    }
    _mm_store_si128(reinterpret_cast<__m128i*>(px), out);
    for (int32_t k = 0; k < rest; ++k) dst[i + k] = px[k];
}

void Blend(const TCoverageBlock& b, uint32_t color)
{
    color |= 0xFF000000u;
    const __m128i ink = _mm_set1_epi32(static_cast<int>(color));
    for (int32_t y = 0; y < b.Height; ++y)
        BlendRow(b.Dst + static_cast<ptrdiff_t>(y) * b.DstStride, b.Cov + static_cast<ptrdiff_t>(y) * b.CovStride,
                 b.Width, ink, color);
}

void Fill(const TCoverageBlock& b, uint32_t color)
{
    color |= 0xFF000000u;
    const __m128i ink = _mm_set1_epi32(static_cast<int>(color));
    for (int32_t y = 0; y < b.Height; ++y) {
        uint32_t* dst = b.Dst + static_cast<ptrdiff_t>(y) * b.DstStride;
        const uint8_t* cov = b.Cov + static_cast<ptrdiff_t>(y) * b.CovStride;
        int32_t i = 0;
        for (; i + 4 <= b.Width; i += 4) {
            uint32_t cov4;
            std::memcpy(&cov4, cov + i, 4);
            if (cov4 == 0) continue;
            const __m128i keep = _mm_cmpeq_epi32(Spread(cov4), _mm_setzero_si128());
            Store(dst + i, _mm_or_si128(_mm_and_si128(keep, Load(dst + i)), _mm_andnot_si128(keep, ink)));
        }
        ScalarCoverageFillRow(dst + i, cov + i, b.Width - i, color);
    }
}

const TCoverageOps kSse2{"sse2", Blend, Fill};

}  // namespace

const TCoverageOps* Sse2CoverageOps() { return &kSse2; }

#else

const TCoverageOps* Sse2CoverageOps() { return nullptr; }

#endif
