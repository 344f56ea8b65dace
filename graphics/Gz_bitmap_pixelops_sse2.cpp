// SPDX-License-Identifier: MIT
// SSE2 variant: four or eight pixels per step with the same results as the reference; tails and the
// single-pixel operation use the reference.
#include "graphics/Gz_bitmap_pixelops.h"

#if defined(__SSE2__)
#include <emmintrin.h>

namespace {

inline __m128i Load(const TgzColor* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(TgzColor* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Four pixels blended with their multipliers a (each pixel's in both of its 16-bit lanes).
// Each byte becomes B + floor((T - B) * a / 256), and since that lies in 0..255 it is enough to
// add the quotient modulo 256 bytewise: the quotient's low byte is bits 8..15 of the 16-bit
// product (T - B) * a, so one low multiply per lane does, without widening to 32 bits. Masking
// puts blue and red in the low bytes of 16-bit lanes, green and alpha (shifted) in the others,
// which needs no unpacking and lets one multiplier vector serve both.
inline __m128i Blend4(__m128i top, __m128i bottom, __m128i a)
{
    const __m128i low = _mm_set1_epi16(0x00FF);
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF00));
    const __m128i diffRB = _mm_sub_epi16(_mm_and_si128(top, low), _mm_and_si128(bottom, low));
    const __m128i diffAG = _mm_sub_epi16(_mm_srli_epi16(top, 8), _mm_srli_epi16(bottom, 8));
    const __m128i quotRB = _mm_srli_epi16(_mm_mullo_epi16(diffRB, a), 8);
    const __m128i quotAG = _mm_and_si128(_mm_mullo_epi16(diffAG, a), high);
    return _mm_add_epi8(bottom, _mm_or_si128(quotRB, quotAG));
}

void LineAlphaBlend(const TgzColor* src, TgzColor* dst, int n)
{
    const __m128i full = _mm_set1_epi16(255);
    int i = 0;
    // Eight pixels a step. Their alphas, packed once, decide whether the eight are copied, left
    // or blended (the blend alone would give the same pixels; the tests skip its work), and
    // become the multipliers, 255 counted as 256 so that an opaque pixel replaces exactly.
    for (; i + 8 <= n; i += 8) {
        const __m128i s0 = Load(src + i), s1 = Load(src + i + 4);
        __m128i a = _mm_packs_epi32(_mm_srli_epi32(s0, 24), _mm_srli_epi32(s1, 24));
        const __m128i opaque = _mm_cmpeq_epi16(a, full);
        const int opaqueMask = _mm_movemask_epi8(opaque);
        if (opaqueMask == 0xFFFF) {
            Store(dst + i, s0);
            Store(dst + i + 4, s1);
            continue;
        }
        if (opaqueMask == 0 && _mm_movemask_epi8(_mm_cmpeq_epi16(a, _mm_setzero_si128())) == 0xFFFF) continue;
        a = _mm_sub_epi16(a, opaque);
        Store(dst + i, Blend4(s0, Load(dst + i), _mm_unpacklo_epi16(a, a)));
        Store(dst + i + 4, Blend4(s1, Load(dst + i + 4), _mm_unpackhi_epi16(a, a)));
    }
    if (i < n) gzScalarLineAlphaBlend(src + i, dst + i, n - i);
}

void LineTransparent(const TgzColor* src, TgzColor* dst, int n)
{
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    const __m128i key = _mm_set1_epi32(0x007F007F);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = Load(src + i);
        const __m128i keep = _mm_cmpeq_epi32(_mm_and_si128(s, rgb), key);
        const __m128i out =
            _mm_or_si128(_mm_and_si128(keep, Load(dst + i)), _mm_andnot_si128(keep, _mm_or_si128(s, alpha)));
        Store(dst + i, out);
    }
    if (i < n) gzScalarLineTransparent(src + i, dst + i, n - i);
}

void FillLongword(TgzColor* dst, int n, TgzColor c)
{
    const __m128i v = _mm_set1_epi32(static_cast<int>(c));
    int i = 0;
    for (; i + 4 <= n; i += 4) Store(dst + i, v);
    for (; i < n; ++i) dst[i] = c;
}

void FillAlpha(TgzColor* dst, int n, uint8_t a)
{
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(static_cast<uint32_t>(a) << 24));
    int i = 0;
    for (; i + 4 <= n; i += 4) Store(dst + i, _mm_or_si128(_mm_and_si128(Load(dst + i), rgb), alpha));
    if (i < n) gzScalarFillAlpha(dst + i, n - i, a);
}

void ClearAlpha(TgzColor* dst, int n, TgzColor c)
{
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i want = _mm_set1_epi32(static_cast<int>(c & 0x00FFFFFF));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i d = Load(dst + i);
        const __m128i match = _mm_cmpeq_epi32(_mm_and_si128(d, rgb), want);
        Store(dst + i, _mm_andnot_si128(_mm_and_si128(match, alpha), d));
    }
    if (i < n) gzScalarClearAlpha(dst + i, n - i, c);
}

// The key's alpha is 0, so a pixel is left out only when it is fully opaque or gzNone.
int FindMasked(const TgzColor* src, int n)
{
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    const __m128i ones = _mm_set1_epi32(-1);
    const __m128i none = _mm_set1_epi32(static_cast<int>(gzNone));
    auto firstMasked = [&](int at) {
        const __m128i s = Load(src + at);
        const __m128i unmasked = _mm_or_si128(_mm_cmpeq_epi32(_mm_or_si128(s, rgb), ones), _mm_cmpeq_epi32(s, none));
        const int bits = _mm_movemask_ps(_mm_castsi128_ps(unmasked));
        return bits == 0xF ? -1 : at + __builtin_ctz(~bits);
    };
    if (n < 4) return gzScalarFindMasked(src, n);
    int i = 0;
    for (; i + 4 <= n; i += 4)
        if (const int found = firstMasked(i); found >= 0) return found;
    // The tail as the last four pixels: those it shares with the step before are unmasked.
    if (i < n)
        if (const int found = firstMasked(n - 4); found >= 0) return found;
    return n;
}

const TgzPixelOps kSse2 = {
    "sse2",     gzScalarPixelAlphaBlend, LineAlphaBlend, LineTransparent, gzScalarMoveLongword, FillLongword, FillAlpha,
    ClearAlpha, gzScalarGatherLongword,  FindMasked,
};

}  // namespace

const TgzPixelOps* gzSse2PixelOps() { return &kSse2; }

#else

const TgzPixelOps* gzSse2PixelOps() { return nullptr; }

#endif
