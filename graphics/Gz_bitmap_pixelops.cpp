// SPDX-License-Identifier: MIT
// The process-wide pixel-operation table and the choice of variant at start-up.
#include "graphics/Gz_bitmap_pixelops.h"

#include <algorithm>

namespace {

// Runtime CPU feature check: on x86 the compiler builtin answers for SSE2 and AVX2; on other
// targets only the scalar variant counts as present, and an unknown kind is never present.
bool CpuHas(TgzPixelOpsKind kind)
{
#if defined(__x86_64__) || defined(__i386__)
    switch (kind) {
    case TgzPixelOpsKind::pokScalar: return true;
    case TgzPixelOpsKind::pokSSE2: return __builtin_cpu_supports("sse2");
    case TgzPixelOpsKind::pokAVX2: return __builtin_cpu_supports("avx2");
    }
    return false;
#else
    return kind == TgzPixelOpsKind::pokScalar;
#endif
}

// Both rectangle fills clip the inclusive rectangle to the pixels first.
template <typename RowOp>
void ForEachClippedRow(TgzColor* bits, int w, int h, int bottom, int right, int top, int left, RowOp op)
{
    // The bounds are inclusive and clamped to the bitmap, e.g. left -3 and right 10 on a width of
    // 8 give columns 0..7, n = 8. Rows are taken w pixels apart, so the buffer must be unpadded.
    if (!bits || w <= 0 || h <= 0) return;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, w - 1);
    bottom = std::min(bottom, h - 1);
    if (left > right || top > bottom) return;
    for (int y = top; y <= bottom; ++y) op(bits + static_cast<intptr_t>(y) * w + left, right - left + 1);
}

// The rectangle fills are not part of a variant: they reach the installed row fill through the
// table, so they follow whichever variant is current.
void FillLongwordRect(TgzColor* bits, int w, int h, TgzColor c, int bottom, int right, int top, int left)
{
    ForEachClippedRow(bits, w, h, bottom, right, top, left, [c](TgzColor* row, int n) { FillLongwordFunc(row, n, c); });
}

void FillAlphaRect(TgzColor* bits, int w, int h, uint8_t a, int bottom, int right, int top, int left)
{
    ForEachClippedRow(bits, w, h, bottom, right, top, left, [a](TgzColor* row, int n) { FillAlphaFunc(row, n, a); });
}

// Starts as scalar to match the constant initialisers below; changed only when an install
// succeeds.
TgzPixelOpsKind gCurrent = TgzPixelOpsKind::pokScalar;

// Copies every entry of the variant into the global pointers; the two rectangle-fill pointers are
// left as they are.
void Install(const TgzPixelOps& ops)
{
    PixelAlphaBlendFunc = ops.PixelAlphaBlend;
    LineAlphaBlendFunc = ops.LineAlphaBlend;
    LineTransparentFunc = ops.LineTransparent;
    MoveLongwordFunc = ops.MoveLongword;
    FillLongwordFunc = ops.FillLongword;
    FillAlphaFunc = ops.FillAlpha;
    ClearAlphaFunc = ops.ClearAlpha;
    GatherLongwordFunc = ops.GatherLongword;
    FindMaskedFunc = ops.FindMasked;
}

}  // namespace

// Constant-initialised with the reference, so the table is usable even by other start-up code
// that runs before the choice below.
TgzPixelAlphaBlendFunc PixelAlphaBlendFunc = gzScalarPixelAlphaBlend;
TgzLineFunc LineAlphaBlendFunc = gzScalarLineAlphaBlend;
TgzLineFunc LineTransparentFunc = gzScalarLineTransparent;
TgzLineFunc MoveLongwordFunc = gzScalarMoveLongword;
TgzFillLongwordFunc FillLongwordFunc = gzScalarFillLongword;
TgzFillLongwordRectFunc FillLongwordRectFunc = FillLongwordRect;
TgzFillAlphaFunc FillAlphaFunc = gzScalarFillAlpha;
TgzFillAlphaRectFunc FillAlphaRectFunc = FillAlphaRect;
TgzClearAlphaFunc ClearAlphaFunc = gzScalarClearAlpha;
TgzGatherLongwordFunc GatherLongwordFunc = gzScalarGatherLongword;
TgzFindPixelFunc FindMaskedFunc = gzScalarFindMasked;

// Null means this CPU cannot run the variant, so callers can use it as an availability test.
const TgzPixelOps* gzPixelOpsOf(TgzPixelOpsKind kind)
{
    if (!CpuHas(kind)) return nullptr;
    switch (kind) {
    case TgzPixelOpsKind::pokScalar: return &gzScalarPixelOps;
    case TgzPixelOpsKind::pokSSE2: return gzSse2PixelOps();
    case TgzPixelOpsKind::pokAVX2: return gzAvx2PixelOps();
    }
    return nullptr;
}

// On failure, neither the table nor gCurrent changes.
bool gzUsePixelOps(TgzPixelOpsKind kind)
{
    const TgzPixelOps* ops = gzPixelOpsOf(kind);
    if (!ops) return false;
    Install(*ops);
    gCurrent = kind;
    return true;
}

// Tries the widest variant first and falls back to scalar, which CpuHas always accepts.
TgzPixelOpsKind gzBestPixelOps()
{
    for (TgzPixelOpsKind kind : {TgzPixelOpsKind::pokAVX2, TgzPixelOpsKind::pokSSE2})
        if (gzPixelOpsOf(kind)) return kind;
    return TgzPixelOpsKind::pokScalar;
}

TgzPixelOpsKind gzCurrentPixelOps() { return gCurrent; }

namespace {
// Kept only so the choice runs during this file's static initialisation.
const bool gInstalled = gzUsePixelOps(gzBestPixelOps());
}
