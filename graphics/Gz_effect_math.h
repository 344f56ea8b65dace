// SPDX-License-Identifier: MIT
#pragma once
// Arithmetic and mask painting shared by the built-in effects (not part of the interface).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/Gz_effect.h"

namespace GzFx {

// a * b / c rounded half away from zero, computed wide; -1 when c is 0.
inline int MulDiv(int64_t a, int64_t b, int64_t c)
{
    if (c == 0) return -1;
    const int64_t n = a * b;
    const bool negative = (n < 0) != (c < 0);
    const int64_t an = n < 0 ? -n : n, ac = c < 0 ? -c : c;
    const int64_t q = (an + ac / 2) / ac;
    return static_cast<int>(negative ? -q : q);
}

// To nearest, ties to even.
inline int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

inline uint8_t Clamp255(int64_t v) { return static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255)); }

// Slide: covered cells become opaque; Fade: they take the percentage; Smooth: nested outlines
// with a soft moving edge.
enum class TStyle { stSlide, stFade, stSmooth };

// A procedure's mask.
struct TGrid {
    uint8_t* Cells;
    int W, H;
    uint8_t& At(int x, int y) const { return Cells[static_cast<size_t>(y) * W + x]; }
    void Set(int x, int y, uint8_t v) const
    {
        if (x >= 0 && y >= 0 && x < W && y < H) At(x, y) = v;
    }
    void Fill(uint8_t v) const { std::fill(Cells, Cells + static_cast<size_t>(W) * H, v); }
};

// What a covered cell of the slide and fade styles gets.
inline uint8_t CoverValue(TStyle Style, int p)
{
    return Style == TStyle::stSlide ? 255 : Clamp255(MulDiv(p, 255, 100));
}

// The value of outline k of n in the smooth style: inner outlines are opaque first.
inline uint8_t SmoothValue(int p, int k, int n)
{
    if (p >= 100) return 255;
    const double s = n > 0 ? 2.0 * p / n : 2.0 * p;
    return Clamp255(MulDiv(RoundEven(2.0 * p - k * s), 255, 100));
}

// The smallest outline index that reaches a cell at continuous distance L.
inline int Level(double L) { return static_cast<int>(std::ceil(L - 1e-9)); }

// The scale of the two axes so that the longer side steps 1 per outline: a for rows, b for
// columns (a = H / W, b = 1 when H < W; a = 1, b = W / H otherwise).
struct TAxes {
    double A, B;
};
inline TAxes Axes(int W, int H)
{
    if (H < W) return {static_cast<double>(H) / W, 1.0};
    return {1.0, static_cast<double>(W) / H};
}

inline int Diagonal(int W, int H)
{
    return RoundEven(std::sqrt(static_cast<double>(W) * W + static_cast<double>(H) * H));
}

}  // namespace GzFx

namespace GzFx {

// One axis of StretchAlphaRect: for the destination positions Clip0 .. Clip1 - 1 of a span that
// starts at Dst and is DstSize long (> 0), the source index 0 .. SrcSize - 1 (SrcSize > 0) read
// there, in 16.16 fixed point computed wide.
void StretchAxis(int Dst, int DstSize, int SrcSize, int Clip0, int Clip1, int32_t* Out);

}  // namespace GzFx
