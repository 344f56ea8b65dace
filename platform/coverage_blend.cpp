// SPDX-License-Identifier: MIT
// The reference coverage compositing and the choice of variant.
#include "platform/coverage_blend.h"

#include <cstddef>
#include <initializer_list>

namespace {

// Rounded division by 255 for x up to 255·255, done with shifts: x = 128 gives (256 + 1) >> 8 = 1,
// x = 127 gives 0, x = 65025 gives 255.
inline uint32_t RoundDiv255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// On x86 the processor is asked at run time; any other build runs only the scalar variant.
bool CpuHas(TCoverageOpsKind kind)
{
#if defined(__x86_64__) || defined(__i386__)
    switch (kind) {
    case TCoverageOpsKind::cokScalar: return true;
    case TCoverageOpsKind::cokSSE2: return __builtin_cpu_supports("sse2");
    case TCoverageOpsKind::cokAVX2: return __builtin_cpu_supports("avx2");
    }
    return false;
#else
    return kind == TCoverageOpsKind::cokScalar;
#endif
}

const TCoverageOps kScalar{"scalar", ScalarCoverageBlend, ScalarCoverageFill};

// Stays null until the first CoverageOps or UseCoverageOps call sets it.
const TCoverageOps* gCurrent = nullptr;

}  // namespace

uint32_t CoverageOver(uint32_t d, uint32_t color, uint32_t c)
{
    if (c == 255) return color | 0xFF000000u;
    const uint32_t da = d >> 24;
    const uint32_t cr = (color >> 16) & 0xFF, cg = (color >> 8) & 0xFF, cb = color & 0xFF;
    const uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
    // An opaque destination keeps alpha 255, so each channel is (color·c + d·(255 − c)) / 255,
    // rounded the way RoundDiv255 rounds, with red and blue in the two 16-bit halves.
    if (da == 255) {
        // Red and blue share one multiply; every product stays below 2^16.
        const uint32_t k = 255 - c;
        uint32_t rb = (color & 0xFF00FFu) * c + (d & 0xFF00FFu) * k + 0x800080u;
        rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
        uint32_t g = (cg * c + dg * k) + 0x80u;
        g = ((g + (g >> 8)) >> 8) & 0xFFu;
        return 0xFF000000u | rb | (g << 8);
    }
    // Otherwise the result's alpha a is c plus what remains of the destination's alpha, and each
    // channel is the average weighted by c and w, rounded. With da = 0 and c = 128, w is 0 and a
    // is 128, so the pixel takes the colour exactly.
    const uint32_t w = RoundDiv255(da * (255 - c));  // the destination's remaining weight
    const uint32_t a = c + w;
    // a is 0 only when c and da are both 0; this keeps the division below from dividing by zero.
    if (a == 0) return d;
    const uint32_t r = (cr * c + dr * w + a / 2) / a, g = (cg * c + dg * w + a / 2) / a,
                   b = (cb * c + db * w + a / 2) / a;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

void ScalarCoverageBlendRow(uint32_t* dst, const uint8_t* cov, int32_t n, uint32_t color)
{
    for (int32_t i = 0; i < n; ++i)
        if (cov[i]) dst[i] = CoverageOver(dst[i], color, cov[i]);
}

void ScalarCoverageFillRow(uint32_t* dst, const uint8_t* cov, int32_t n, uint32_t color)
{
    for (int32_t i = 0; i < n; ++i)
        if (cov[i]) dst[i] = color | 0xFF000000u;
}

void ScalarCoverageBlend(const TCoverageBlock& b, uint32_t color)
{
    for (int32_t y = 0; y < b.Height; ++y)
        ScalarCoverageBlendRow(b.Dst + static_cast<ptrdiff_t>(y) * b.DstStride,
                               b.Cov + static_cast<ptrdiff_t>(y) * b.CovStride, b.Width, color);
}

void ScalarCoverageFill(const TCoverageBlock& b, uint32_t color)
{
    for (int32_t y = 0; y < b.Height; ++y)
        ScalarCoverageFillRow(b.Dst + static_cast<ptrdiff_t>(y) * b.DstStride,
                              b.Cov + static_cast<ptrdiff_t>(y) * b.CovStride, b.Width, color);
}

const TCoverageOps* CoverageOpsOf(TCoverageOpsKind kind)
{
    // A variant this processor cannot run gives null even when it was built.
    if (!CpuHas(kind)) return nullptr;
    switch (kind) {
    case TCoverageOpsKind::cokScalar: return &kScalar;
    // These two may still answer null when their file was built without the instruction set.
    case TCoverageOpsKind::cokSSE2: return Sse2CoverageOps();
    case TCoverageOpsKind::cokAVX2: return Avx2CoverageOps();
    }
    return nullptr;
}

TCoverageOpsKind BestCoverageOps()
{
    for (TCoverageOpsKind kind : {TCoverageOpsKind::cokAVX2, TCoverageOpsKind::cokSSE2})
        if (CoverageOpsOf(kind)) return kind;
    return TCoverageOpsKind::cokScalar;
}

const TCoverageOps& CoverageOps()
{
    // CoverageOpsOf never answers null for the scalar kind, which BestCoverageOps falls back to.
    if (!gCurrent) gCurrent = CoverageOpsOf(BestCoverageOps());
    return *gCurrent;
}

bool UseCoverageOps(TCoverageOpsKind kind)
{
    const TCoverageOps* ops = CoverageOpsOf(kind);
    if (!ops) return false;
    gCurrent = ops;
    return true;
}
