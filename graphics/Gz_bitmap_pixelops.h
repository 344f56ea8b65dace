// SPDX-License-Identifier: MIT
#pragma once
// The pixel-operation table: the only code that touches pixels in bulk. Every variant computes
// exactly the same results; start-up installs the fastest one the processor supports, and
// tests or benchmarks may install another with gzUsePixelOps.
#include <cstdint>

#include "graphics/Gz_color.h"

using TgzPixelAlphaBlendFunc = TgzColor (*)(TgzColor D, TgzColor S);
using TgzLineFunc = void (*)(const TgzColor* Src, TgzColor* Dst, int N);
using TgzFillLongwordFunc = void (*)(TgzColor* Dst, int N, TgzColor C);
using TgzFillAlphaFunc = void (*)(TgzColor* Dst, int N, uint8_t A);
using TgzClearAlphaFunc = void (*)(TgzColor* Dst, int N, TgzColor C);
using TgzGatherLongwordFunc = void (*)(const TgzColor* Src, const int* Index, TgzColor* Dst, int N);
using TgzFindPixelFunc = int (*)(const TgzColor* Src, int N);
// The rectangle is inclusive and is clipped to the W x H pixels at Bits.
using TgzFillLongwordRectFunc = void (*)(TgzColor* Bits, int W, int H, TgzColor C, int Bottom, int Right, int Top,
                                         int Left);
using TgzFillAlphaRectFunc = void (*)(TgzColor* Bits, int W, int H, uint8_t A, int Bottom, int Right, int Top,
                                      int Left);

// One implementation of the line operations. A count N <= 0 does nothing in each.
struct TgzPixelOps {
    const char* Name;
    // D drawn over S with D's alpha: Da = 0 gives S, 255 gives D, otherwise every byte becomes
    // (D * Da + S * (256 - Da)) >> 8.
    TgzPixelAlphaBlendFunc PixelAlphaBlend;
    // Each source pixel over its destination with the source's alpha, as above.
    TgzLineFunc LineAlphaBlend;
    // Copies, skipping key pixels (red 0x7F, green 0, blue 0x7F) and writing alpha 255.
    TgzLineFunc LineTransparent;
    // Copies as is; the ranges may overlap.
    TgzLineFunc MoveLongword;
    TgzFillLongwordFunc FillLongword;
    TgzFillAlphaFunc FillAlpha;
    // Pixels whose red, green and blue equal C's get alpha 0.
    TgzClearAlphaFunc ClearAlpha;
    // Dst[k] = Src[Index[k]] (the rows of nearest-neighbour scaling); Dst does not overlap Src.
    TgzGatherLongwordFunc GatherLongword;
    // The index of the first masked pixel (not gzNone, and the key or not fully opaque), or N
    // when there is none.
    TgzFindPixelFunc FindMasked;
};

enum class TgzPixelOpsKind { pokScalar, pokSSE2, pokAVX2 };

// The variant's operations, or null when this processor cannot run it.
const TgzPixelOps* gzPixelOpsOf(TgzPixelOpsKind kind);
// Installs a variant into the table; false (and the table unchanged) when it cannot run here.
bool gzUsePixelOps(TgzPixelOpsKind kind);
TgzPixelOpsKind gzBestPixelOps();
TgzPixelOpsKind gzCurrentPixelOps();

// The table. Written at start-up and by gzUsePixelOps only.
extern TgzPixelAlphaBlendFunc PixelAlphaBlendFunc;
extern TgzLineFunc LineAlphaBlendFunc;
extern TgzLineFunc LineTransparentFunc;
extern TgzLineFunc MoveLongwordFunc;
extern TgzFillLongwordFunc FillLongwordFunc;
extern TgzFillLongwordRectFunc FillLongwordRectFunc;
extern TgzFillAlphaFunc FillAlphaFunc;
extern TgzFillAlphaRectFunc FillAlphaRectFunc;
extern TgzClearAlphaFunc ClearAlphaFunc;
extern TgzGatherLongwordFunc GatherLongwordFunc;
extern TgzFindPixelFunc FindMaskedFunc;

// The variants, defined in their own files so that each can be compiled for its instruction set.
extern const TgzPixelOps gzScalarPixelOps;
// The reference operations by name, so that tables built from them are constant-initialised.
TgzColor gzScalarPixelAlphaBlend(TgzColor D, TgzColor S);
void gzScalarLineAlphaBlend(const TgzColor* Src, TgzColor* Dst, int N);
void gzScalarLineTransparent(const TgzColor* Src, TgzColor* Dst, int N);
void gzScalarMoveLongword(const TgzColor* Src, TgzColor* Dst, int N);
void gzScalarFillLongword(TgzColor* Dst, int N, TgzColor C);
void gzScalarFillAlpha(TgzColor* Dst, int N, uint8_t A);
void gzScalarClearAlpha(TgzColor* Dst, int N, TgzColor C);
void gzScalarGatherLongword(const TgzColor* Src, const int* Index, TgzColor* Dst, int N);
int gzScalarFindMasked(const TgzColor* Src, int N);
const TgzPixelOps* gzSse2PixelOps();  // null when not built for this architecture
const TgzPixelOps* gzAvx2PixelOps();
