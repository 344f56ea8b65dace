// SPDX-License-Identifier: MIT
// Straight-edged wipes: diagonal fronts, rows from the edges or the middle, a plus sign, a
// centred rectangle and the plain fade.
#include <cstdlib>

#include "graphics/Gz_effect_procs.h"

namespace GzFx {

namespace {

// Position of a cell along an axis of n cells, 0 at the first cell and 1 at the last.
double Along(int i, int n) { return n > 1 ? static_cast<double>(i) / (n - 1) : 0.0; }

// Paints every cell by a continuous distance: Slide and Fade cover what lies within Reach,
// Smooth gives outline Level(L) of n its value.
template <class Distance>
void PaintByDistance(TGrid G, int p, TStyle Style, double Reach, int n, Distance L)
{
    const uint8_t cover = CoverValue(Style, p);
    for (int y = 0; y < G.H; ++y)
        for (int x = 0; x < G.W; ++x) {
            const double d = L(x, y);
            if (Style == TStyle::stSmooth) {
                const int k = Level(d);
                if (k <= n) G.At(x, y) = SmoothValue(p, k, n);
            } else if (d <= Reach + 1e-9) {
                G.At(x, y) = cover;
            }
        }
}

// The corner ramps of DiagonalIn and DiagonalOut: outlines i = 0 .. 2b below the longer side,
// each s / 2 less opaque than the one before.
void PaintCornerRamp(TGrid G, int p, double (*Normalised)(double, double))
{
    const int M = std::max(G.W, G.H);
    const int b = MulDiv(Diagonal(G.W, G.H), p, 100);
    const double s = b > 0 ? 2.0 * p / b : 2.0 * p;
    for (int y = 0; y < G.H; ++y)
        for (int x = 0; x < G.W; ++x) {
            const int i = Level(Normalised(Along(x, G.W), Along(y, G.H)) * (M - 1));
            if (i > 2 * b || i >= M) continue;
            G.At(x, y) = p >= 100 ? 255 : Clamp255(MulDiv(RoundEven(2.0 * p - i * s / 2), 255, 100));
        }
}

}  // namespace

void DiagonalShape(TGrid G, int p, TStyle Style)
{
    if (Style == TStyle::stSmooth) {
        const TAxes ax = Axes(G.W, G.H);
        const int n = MulDiv(RoundEven(2.5 * Diagonal(G.W, G.H)), p, 100);
        PaintByDistance(G, p, Style, 0, n, [&](int x, int y) { return x / ax.B + y / ax.A; });
        return;
    }
    // The triangle cut off by the line from (0, ky) to (lx, 0).
    const int lx = 2 * MulDiv(G.W - 1, p, 100), ky = 2 * MulDiv(G.H - 1, p, 100);
    const uint8_t cover = CoverValue(Style, p);
    for (int y = 0; y < G.H; ++y)
        for (int x = 0; x < G.W; ++x) {
            const bool in = lx == 0   ? (x == 0 && y <= ky)
                            : ky == 0 ? (y == 0 && x <= lx)
                                      : static_cast<int64_t>(x) * ky + static_cast<int64_t>(y) * lx <=
                                            static_cast<int64_t>(lx) * ky;
            if (in) G.At(x, y) = cover;
        }
}

void DiagonalInShape(TGrid G, int p, TStyle Style)
{
    // Two corner triangles (bottom-left, top-right) meeting on the top-left to bottom-right line.
    if (Style == TStyle::stSmooth) {
        PaintCornerRamp(G, p, [](double u, double v) { return 1.0 - std::abs(u - v); });
        return;
    }
    const double q = p / 100.0;
    PaintByDistance(G, p, Style, q, 0, [&](int x, int y) { return 1.0 - std::abs(Along(x, G.W) - Along(y, G.H)); });
}

void DiagonalOutShape(TGrid G, int p, TStyle Style)
{
    if (Style == TStyle::stSmooth) {
        // A band on the bottom-left to top-right line, widening toward the other two corners.
        PaintCornerRamp(G, p, [](double u, double v) { return std::abs(u + v - 1.0); });
        return;
    }
    // A band on the top-left to bottom-right line, widening toward the other two corners.
    const double q = p / 100.0;
    PaintByDistance(G, p, Style, q, 0, [&](int x, int y) { return std::abs(Along(x, G.W) - Along(y, G.H)); });
}

void DownShape(TGrid G, int p, TStyle Style)
{
    const int n = Style == TStyle::stSmooth ? MulDiv(RoundEven(1.5 * G.H), p, 100) : MulDiv(p, G.H - 1, 100);
    PaintByDistance(G, p, Style, n, n, [](int, int y) { return static_cast<double>(y); });
}

void InShape(TGrid G, int p, TStyle Style)
{
    const int n = Style == TStyle::stSmooth ? MulDiv(RoundEven(0.8 * G.H), p, 100) : MulDiv(p, G.H / 2, 100);
    PaintByDistance(G, p, Style, n, n, [&](int, int y) { return static_cast<double>(std::min(y, G.H - 1 - y)); });
}

void OutShape(TGrid G, int p, TStyle Style)
{
    const int n = Style == TStyle::stSmooth ? MulDiv(RoundEven(0.8 * G.H), p, 100) : MulDiv(p, G.H / 2, 100);
    PaintByDistance(G, p, Style, n, n, [&](int, int y) { return static_cast<double>(std::abs(y - G.H / 2)); });
}

void CrossOutShape(TGrid G, int p, TStyle Style)
{
    const int cx = G.W / 2, cy = G.H / 2;
    if (Style == TStyle::stSmooth) {
        const TAxes ax = Axes(G.W, G.H);
        const int n = MulDiv(p, RoundEven(2.5 * std::max(G.W, G.H)), 100) / 2;
        PaintByDistance(G, p, Style, 0, n, [&](int x, int y) {
            const double dx = std::abs(x - cx) / ax.B, dy = std::abs(y - cy) / ax.A;
            // The horizontal bar is half as high as it is long, the vertical bar half as wide.
            return std::min(std::max(dx, 2 * dy), std::max(dy, 2 * dx));
        });
        return;
    }
    const int c = MulDiv(p, 2 * G.W, 100), d = MulDiv(p, 2 * G.H, 100);
    const uint8_t cover = CoverValue(Style, p);
    for (int y = 0; y < G.H; ++y)
        for (int x = 0; x < G.W; ++x) {
            const int dx = std::abs(x - cx), dy = std::abs(y - cy);
            if ((dx <= c / 4 && dy <= d) || (dy <= d / 4 && dx <= c)) G.At(x, y) = cover;
        }
}

void RectOutShape(TGrid G, int p, TStyle Style)
{
    const int cx = G.W / 2, cy = G.H / 2, M = std::max(G.W, G.H);
    const TAxes ax = Axes(G.W, G.H);
    if (Style == TStyle::stSmooth) {
        const int n = MulDiv(p, RoundEven(1.6 * M), 100) / 2;
        PaintByDistance(G, p, Style, 0, n,
                        [&](int x, int y) { return std::max(std::abs(x - cx) / ax.B, std::abs(y - cy) / ax.A); });
        return;
    }
    const int n = MulDiv(p, M, 100) / 2;
    const int halfW = RoundEven(n * ax.B), halfH = RoundEven(n * ax.A);
    const uint8_t cover = CoverValue(Style, p);
    for (int y = std::max(0, cy - halfH); y <= std::min(G.H - 1, cy + halfH); ++y)
        for (int x = std::max(0, cx - halfW); x <= std::min(G.W - 1, cx + halfW); ++x) G.At(x, y) = cover;
}

void FadeShape(TGrid G, int p, TStyle) { G.Fill(Clamp255(RoundEven(p / 100.0 * 255))); }

}  // namespace GzFx
