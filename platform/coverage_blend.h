// SPDX-License-Identifier: MIT
#pragma once
// Glyph coverage composited onto rows of pixels: the inner loop of text drawing. Every variant
// gives exactly the reference's pixels; the fastest one the processor runs is chosen on first
// use, and tests or benchmarks may choose another.
#include <cstdint>

// A block of `width` x `height` pixels (rows `dstStride` pixels apart) and its coverage (rows
// `covStride` bytes apart). Nothing outside the block is read or written.
struct TCoverageBlock {
    uint32_t* Dst;
    int32_t DstStride;
    const uint8_t* Cov;
    int32_t CovStride;
    int32_t Width;
    int32_t Height;
};

// Composites `color` (its alpha taken as 255) over each pixel with the pixel's coverage c, by the
// alpha rule of dc.h: coverage 0 leaves the pixel, 255 replaces it, an opaque pixel blends and
// stays opaque, any other takes alpha a + (255 − a)·c/255 and its colour weighted by c and a.
using TCoverageBlendFunc = void (*)(const TCoverageBlock& block, uint32_t color);
// Monochrome glyphs: `color` written wherever the coverage is not 0.
using TCoverageFillFunc = void (*)(const TCoverageBlock& block, uint32_t color);

struct TCoverageOps {
    const char* Name;
    TCoverageBlendFunc Blend;
    TCoverageFillFunc Fill;
};

enum class TCoverageOpsKind { cokScalar, cokSSE2, cokAVX2 };

// The variant's operations, or null when this processor (or this build) cannot run it.
const TCoverageOps* CoverageOpsOf(TCoverageOpsKind kind);
// The operations text drawing uses now.
const TCoverageOps& CoverageOps();
// Makes text drawing use a variant; false (and nothing changed) when it cannot run here.
bool UseCoverageOps(TCoverageOpsKind kind);
TCoverageOpsKind BestCoverageOps();

// The reference, one pixel at a time.
uint32_t CoverageOver(uint32_t d, uint32_t color, uint32_t c);
void ScalarCoverageBlend(const TCoverageBlock& block, uint32_t color);
void ScalarCoverageFill(const TCoverageBlock& block, uint32_t color);
// One row of n pixels by the reference; the vector variants finish awkward steps with it.
void ScalarCoverageBlendRow(uint32_t* dst, const uint8_t* cov, int32_t n, uint32_t color);
void ScalarCoverageFillRow(uint32_t* dst, const uint8_t* cov, int32_t n, uint32_t color);

// Defined in the files built for each instruction set; null where not built.
const TCoverageOps* Sse2CoverageOps();
const TCoverageOps* Avx2CoverageOps();
