// SPDX-License-Identifier: MIT
// AVX2 variant: eight pixels per step, the reference's arithmetic. This file is compiled with
// -mavx2 (see cmake/Qx5Layers.cmake) and only installed when the processor reports AVX2.
#include "graphics/Gz_bitmap_pixelops.h"

#if defined(__AVX2__)
#include <immintrin.h>

namespace {

inline __m256i Load(const TgzColor* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
inline void Store(TgzColor* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// The first n lanes (0 < n < 8) of a masked load or store: a row's last few pixels in one step,
// where the frame's narrow pieces (corners a few pixels wide, row after row) would otherwise
// pass them to the narrower variants one call after another.
inline __m256i Lanes(int n)
{
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}
inline __m256i LoadLanes(const TgzColor* p, __m256i lanes)
{
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), lanes);
}
inline void StoreLanes(TgzColor* p, __m256i lanes, __m256i v)
{
    _mm256_maskstore_epi32(reinterpret_cast<int*>(p), lanes, v);
}

// As in the SSE2 variant: B + floor((T - B) * a / 256) added bytewise, the quotient's low byte
// taken from one 16-bit low product per lane. Each pixel's multiplier a (255 counted as 256) is
// its alpha repeated over both of its 16-bit lanes.
inline __m256i Blend8(__m256i top, __m256i bottom)
{
    const __m256i low = _mm256_set1_epi16(0x00FF);
    const __m256i high = _mm256_set1_epi16(static_cast<short>(0xFF00));
    const __m256i topAG = _mm256_srli_epi16(top, 8);
    __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(topAG, 0xF5), 0xF5);
    a = _mm256_sub_epi16(a, _mm256_cmpeq_epi16(a, low));
    const __m256i diffRB = _mm256_sub_epi16(_mm256_and_si256(top, low), _mm256_and_si256(bottom, low));
    const __m256i diffAG = _mm256_sub_epi16(topAG, _mm256_srli_epi16(bottom, 8));
    const __m256i quotRB = _mm256_srli_epi16(_mm256_mullo_epi16(diffRB, a), 8);
    const __m256i quotAG = _mm256_and_si256(_mm256_mullo_epi16(diffAG, a), high);
    return _mm256_add_epi8(bottom, _mm256_or_si256(quotRB, quotAG));
}

void LineAlphaBlend(const TgzColor* src, TgzColor* dst, int n)
{
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = Load(src + i);
        const __m256i a = _mm256_and_si256(s, alpha);
        const unsigned opaque = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alpha)));
        const unsigned clear =
            static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, _mm256_setzero_si256())));
        if (opaque == 0xFFFFFFFFu) Store(dst + i, s);
        else if (clear != 0xFFFFFFFFu) Store(dst + i, Blend8(s, Load(dst + i)));
    }
    // Blend8 leaves a clear pixel's target and copies an opaque one, so the last few need no
    // rule of their own.
    if (i < n) {
        const __m256i lanes = Lanes(n - i);
        StoreLanes(dst + i, lanes, Blend8(LoadLanes(src + i, lanes), LoadLanes(dst + i, lanes)));
    }
}

void LineTransparent(const TgzColor* src, TgzColor* dst, int n)
{
    const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i key = _mm256_set1_epi32(0x007F007F);
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = Load(src + i);
        const __m256i keep = _mm256_cmpeq_epi32(_mm256_and_si256(s, rgb), key);
        Store(dst + i, _mm256_blendv_epi8(_mm256_or_si256(s, alpha), Load(dst + i), keep));
    }
    if (i < n) {
        const __m256i s = LoadLanes(src + i, Lanes(n - i));
        const __m256i keep = _mm256_cmpeq_epi32(_mm256_and_si256(s, rgb), key);
        StoreLanes(dst + i, _mm256_andnot_si256(keep, Lanes(n - i)), _mm256_or_si256(s, alpha));
    }
}

void FillLongword(TgzColor* dst, int n, TgzColor c)
{
    const __m256i v = _mm256_set1_epi32(static_cast<int>(c));
    int i = 0;
    for (; i + 8 <= n; i += 8) Store(dst + i, v);
    for (; i < n; ++i) dst[i] = c;
}

void FillAlpha(TgzColor* dst, int n, uint8_t a)
{
    const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(static_cast<uint32_t>(a) << 24));
    int i = 0;
    for (; i + 8 <= n; i += 8) Store(dst + i, _mm256_or_si256(_mm256_and_si256(Load(dst + i), rgb), alpha));
    if (i < n) gzScalarFillAlpha(dst + i, n - i, a);
}

void ClearAlpha(TgzColor* dst, int n, TgzColor c)
{
    const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i want = _mm256_set1_epi32(static_cast<int>(c & 0x00FFFFFF));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i d = Load(dst + i);
        const __m256i match = _mm256_cmpeq_epi32(_mm256_and_si256(d, rgb), want);
        Store(dst + i, _mm256_andnot_si256(_mm256_and_si256(match, alpha), d));
    }
    if (i < n) gzScalarClearAlpha(dst + i, n - i, c);
}

// Eight source pixels fetched by one gather: scaled rows read their pixels in no fixed pattern.
void GatherLongword(const TgzColor* src, const int* index, TgzColor* dst, int n)
{
    const int* base = reinterpret_cast<const int*>(src);
    int i = 0;
    for (; i + 8 <= n; i += 8)
        Store(dst + i,
              _mm256_i32gather_epi32(base, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(index + i)), 4));
    for (; i < n; ++i) dst[i] = src[index[i]];
}

// As in the SSE2 variant: the key's alpha is 0, so only opaque pixels and gzNone are left out.
int FindMasked(const TgzColor* src, int n)
{
    if (n < 8) return gzSse2PixelOps()->FindMasked(src, n);  // four pixels a step
    const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i ones = _mm256_set1_epi32(-1);
    const __m256i none = _mm256_set1_epi32(static_cast<int>(gzNone));
    auto firstMasked = [&](int at) {
        const __m256i s = Load(src + at);
        const __m256i unmasked =
            _mm256_or_si256(_mm256_cmpeq_epi32(_mm256_or_si256(s, rgb), ones), _mm256_cmpeq_epi32(s, none));
        const int bits = _mm256_movemask_ps(_mm256_castsi256_ps(unmasked));
        return bits == 0xFF ? -1 : at + __builtin_ctz(~bits);
    };
    int i = 0;
    for (; i + 8 <= n; i += 8)
        if (const int found = firstMasked(i); found >= 0) return found;
    // The tail as the last eight pixels: those it shares with the step before are unmasked.
    if (i < n)
        if (const int found = firstMasked(n - 8); found >= 0) return found;
    return n;
}

const TgzPixelOps kAvx2 = {
    "avx2",     gzScalarPixelAlphaBlend, LineAlphaBlend, LineTransparent, gzScalarMoveLongword, FillLongword, FillAlpha,
    ClearAlpha, GatherLongword,          FindMasked,
};

}  // namespace

const TgzPixelOps* gzAvx2PixelOps() { return &kAvx2; }

#else

const TgzPixelOps* gzAvx2PixelOps() { return nullptr; }

#endif
