// SPDX-License-Identifier: MIT
// Round and turning shapes: discs and rings around the centre, a quarter disc from the
// bottom-left corner, rhombi, and a line sweeping around the bottom-left corner.
#include <cstdlib>

#include "graphics/Gz_effect_procs.h"

namespace GzFx {

namespace {

double Distance(int x, int y, int cx, int cy)
{
    return std::hypot(static_cast<double>(x - cx), static_cast<double>(y - cy));
}

// Slide and Fade cover the cells whose distance passes Covered; Smooth paints outline
// Level(distance) of n.
template <class Distance, class Covered>
void Paint(TGrid G, int p, TStyle Style, int n, Distance L, Covered In)
{
    const uint8_t cover = CoverValue(Style, p);
    for (int y = 0; y < G.H; ++y)
        for (int x = 0; x < G.W; ++x) {
            const double d = L(x, y);
            if (Style == TStyle::stSmooth) {
                const int k = Level(d);
                if (k <= n) G.At(x, y) = SmoothValue(p, k, n);
            } else if (In(d)) {
                G.At(x, y) = cover;
            }
        }
}

}  // namespace

void CircleOutShape(TGrid G, int p, TStyle Style)
{
    const int D = Diagonal(G.W, G.H), cx = G.W / 2, cy = G.H / 2;
    const int n = Style == TStyle::stSmooth ? MulDiv(RoundEven(0.9 * D), p, 100) : MulDiv(D, p, 100) / 2;
    Paint(
        G, p, Style, n, [&](int x, int y) { return Distance(x, y, cx, cy); }, [&](double d) { return d <= n + 1e-9; });
}

void CircleInShape(TGrid G, int p, TStyle Style)
{
    // A ring closing in on the centre.
    const int D = Diagonal(G.W, G.H), cx = G.W / 2, cy = G.H / 2;
    const int inner = D / 2 - MulDiv(D, p, 100) / 2;
    Paint(
        G, p, Style, 0, [&](int x, int y) { return Distance(x, y, cx, cy); },
        [&](double d) { return d >= inner - 1e-9; });
}

void CircleCornerShape(TGrid G, int p, TStyle Style)
{
    const int D = Diagonal(G.W, G.H);
    const int n = Style == TStyle::stSmooth ? MulDiv(RoundEven(1.5 * D), p, 100) : MulDiv(D, p, 100);
    Paint(
        G, p, Style, n, [&](int x, int y) { return Distance(x, y, 0, G.H - 1); },
        [&](double d) { return d <= n + 1e-9; });
}

void DiamondOutShape(TGrid G, int p, TStyle Style)
{
    const int M = std::max(G.W, G.H), cx = G.W / 2, cy = G.H / 2;
    const TAxes ax = Axes(G.W, G.H);
    const int n = Style == TStyle::stSmooth ? MulDiv(p, RoundEven(2.5 * M), 100) / 2 : MulDiv(p, M, 100);
    Paint(
        G, p, Style, n, [&](int x, int y) { return std::abs(x - cx) / ax.B + std::abs(y - cy) / ax.A; },
        [&](double d) { return d <= n + 1e-9; });
}

void RotateShape(TGrid G, int p, TStyle Style)
{
    // Each cell's place on the path the line's far end takes: up the right edge (0 .. H - 1),
    // then leftward along the top edge (H .. W + H - 1), seen from the bottom-left cell.
    const int W = G.W, H = G.H;
    auto along = [&](int x, int y) -> double {
        const double dx = x, dy = (H - 1) - y;
        if (dx == 0) return dy == 0 ? 0.0 : static_cast<double>(W + H - 1);
        const double up = dy * (W - 1) / dx;  // where the ray meets the right edge, from the bottom
        if (up <= H - 1) return up;
        return H + (W - 1) - dx * (H - 1) / dy;
    };
    if (Style == TStyle::stSmooth) {
        const int n = MulDiv(2 * (W + H), p, 100);
        Paint(G, p, Style, n, along, [](double) { return false; });
        return;
    }
    const int c = MulDiv(W + H, p, 100);
    Paint(G, p, Style, 0, along, [&](double d) { return d <= c + 1e-9; });
}

}  // namespace GzFx
