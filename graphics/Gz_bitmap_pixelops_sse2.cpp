// SSE2 variant: four or eight pixels per step with the same arithmetic as the reference; tails and the
// single-pixel operation use the reference.
#include "graphics/Gz_bitmap_pixelops.h"

#if defined(__SSE2__)
#include <emmintrin.h>

namespace {

inline __m128i Load(const TgzColor* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(TgzColor* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// The top pixels' alphas as the blend's multipliers 2a (a = 256 for 255), each repeated over the
// four 16-bit lanes of its pixel: Lo for pixels 0 and 1, Hi for pixels 2 and 3. Worked out once per
// four pixels in 32-bit lanes, which costs a third less than per widened half.
inline void Multipliers(__m128i top, __m128i& lo, __m128i& hi)
{
    __m128i a = _mm_srli_epi32(top, 24);
    a = _mm_add_epi32(a, _mm_srli_epi32(_mm_add_epi32(a, _mm_set1_epi32(1)), 8));
    a = _mm_slli_epi32(a, 1);
    a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    lo = _mm_unpacklo_epi32(a, a);
    hi = _mm_unpackhi_epi32(a, a);
}

// Two pixels widened to 16 bits per byte, blended with the multipliers 2a.
// (T * a + B * (256 - a)) >> 8 equals B + floor((T - B) * a / 256); with the difference scaled by
// 128 and a by 2 that quotient is exactly the high half of one signed 16-bit product.
inline __m128i BlendHalf(__m128i top, __m128i bottom, __m128i twiceA)
{
    const __m128i diff = _mm_slli_epi16(_mm_sub_epi16(top, bottom), 7);
    return _mm_add_epi16(bottom, _mm_mulhi_epi16(diff, twiceA));
}

inline __m128i Blend4(__m128i top, __m128i bottom)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i aLo, aHi;
    Multipliers(top, aLo, aHi);
    const __m128i lo = BlendHalf(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bottom, zero), aLo);
    const __m128i hi = BlendHalf(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bottom, zero), aHi);
    return _mm_packus_epi16(lo, hi);
}

void LineAlphaBlend(const TgzColor* src, TgzColor* dst, int n)
{
    int i = 0;
    // Eight pixels a step: one test for all of them decides whether they are copied, left or
    // blended (the blend alone would give the same pixels; the tests skip its work).
    for (; i + 8 <= n; i += 8) {
        const __m128i s0 = Load(src + i), s1 = Load(src + i + 4);
        const __m128i alphas = _mm_packs_epi32(_mm_srli_epi32(s0, 24), _mm_srli_epi32(s1, 24));
        const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi16(alphas, _mm_set1_epi16(255)));
        if (opaque == 0xFFFF) {
            Store(dst + i, s0);
            Store(dst + i + 4, s1);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(alphas, _mm_setzero_si128())) == 0xFFFF)
            continue;
        Store(dst + i, Blend4(s0, Load(dst + i)));
        Store(dst + i + 4, Blend4(s1, Load(dst + i + 4)));
    }
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i s = Load(src + i);
        const __m128i a = _mm_and_si128(s, alpha);
        const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha));
        const int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128()));
        if (opaque == 0xFFFF)
            Store(dst + i, s);
        else if (clear != 0xFFFF)
            Store(dst + i, Blend4(s, Load(dst + i)));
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
        const __m128i out = _mm_or_si128(_mm_and_si128(keep, Load(dst + i)), _mm_andnot_si128(keep, _mm_or_si128(s, alpha)));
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

const TgzPixelOps kSse2 = {
    "sse2", gzScalarPixelAlphaBlend, LineAlphaBlend, LineTransparent, gzScalarMoveLongword,
    FillLongword, FillAlpha, ClearAlpha,
};

}  // namespace

const TgzPixelOps* gzSse2PixelOps() { return &kSse2; }

#else

const TgzPixelOps* gzSse2PixelOps() { return nullptr; }

#endif
