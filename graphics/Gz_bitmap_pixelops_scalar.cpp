// SPDX-License-Identifier: MIT
// The reference variant: portable and free of data-dependent branches, so that its cost does
// not depend on the picture and the vector variants have a plain definition to be tested against.
#include <cstring>

#include "graphics/Gz_bitmap_pixelops.h"

namespace {

constexpr uint32_t kRgb = 0x00FFFFFF;
constexpr uint32_t kKey = 0x007F007F;

// Top over Bottom with Top's alpha a. Counting 255 as 256 makes an opaque pixel replace exactly,
// and a = 0 leaves Bottom by the formula itself. Two channels share one 32-bit product: each
// lane's sum stays below 65536, so no carry crosses into the next lane.
inline TgzColor Blend(TgzColor top, TgzColor bottom)
{
    uint32_t a = top >> 24;
    a += (a + 1) >> 8;
    const uint32_t na = 256 - a;
    const uint32_t rb = (((top & 0x00FF00FF) * a + (bottom & 0x00FF00FF) * na) >> 8) & 0x00FF00FF;
    const uint32_t ag = (((top >> 8) & 0x00FF00FF) * a + ((bottom >> 8) & 0x00FF00FF) * na) & 0xFF00FF00;
    return rb | ag;
}

}  // namespace

void gzScalarLineAlphaBlend(const TgzColor* src, TgzColor* dst, int n)
{
    for (int i = 0; i < n; ++i) dst[i] = Blend(src[i], dst[i]);
}

void gzScalarLineTransparent(const TgzColor* src, TgzColor* dst, int n)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t s = src[i];
        const uint32_t keep = 0u - static_cast<uint32_t>((s & kRgb) == kKey);
        dst[i] = (dst[i] & keep) | ((s | 0xFF000000u) & ~keep);
    }
}

void gzScalarFillLongword(TgzColor* dst, int n, TgzColor c)
{
    for (int i = 0; i < n; ++i) dst[i] = c;
}

void gzScalarFillAlpha(TgzColor* dst, int n, uint8_t a)
{
    const uint32_t alpha = static_cast<uint32_t>(a) << 24;
    for (int i = 0; i < n; ++i) dst[i] = (dst[i] & kRgb) | alpha;
}

void gzScalarClearAlpha(TgzColor* dst, int n, TgzColor c)
{
    const uint32_t rgb = c & kRgb;
    for (int i = 0; i < n; ++i) {
        const uint32_t match = 0u - static_cast<uint32_t>((dst[i] & kRgb) == rgb);
        dst[i] &= ~(match & 0xFF000000u);
    }
}

void gzScalarGatherLongword(const TgzColor* src, const int* index, TgzColor* dst, int n)
{
    for (int i = 0; i < n; ++i) dst[i] = src[index[i]];
}

// A search stops at its find, so unlike the others its cost depends on the pixels.
int gzScalarFindMasked(const TgzColor* src, int n)
{
    for (int i = 0; i < n; ++i) {
        const TgzColor p = src[i];
        if (p != gzNone && (p == gzTransparentVar || AlphaOf(p) != 255)) return i;
    }
    return n;
}

TgzColor gzScalarPixelAlphaBlend(TgzColor d, TgzColor s) { return Blend(d, s); }

void gzScalarMoveLongword(const TgzColor* src, TgzColor* dst, int n)
{
    if (n > 0 && src != dst) std::memmove(dst, src, static_cast<size_t>(n) * sizeof(TgzColor));
}

const TgzPixelOps gzScalarPixelOps = {
    "scalar",
    gzScalarPixelAlphaBlend,
    gzScalarLineAlphaBlend,
    gzScalarLineTransparent,
    gzScalarMoveLongword,
    gzScalarFillLongword,
    gzScalarFillAlpha,
    gzScalarClearAlpha,
    gzScalarGatherLongword,
    gzScalarFindMasked,
};
