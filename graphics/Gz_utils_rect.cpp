// SPDX-License-Identifier: MIT
#include "graphics/Gz_utils.h"

#include <cmath>

#include "platform/region.h"

// Formats the rect as (Left,Top,Right,Bottom), for example (0,0,10,20).
std::string RectToString(const TRect& R)
{
    return "(" + std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) + "," +
           std::to_string(R.Bottom) + ")";
}

// Centres R in Bounds in place, first horizontally through RectHCenter and then vertically, and
// returns a copy. Halving truncates toward zero: width 10 in 25 gives an offset of 7, and an R
// wider than Bounds sticks out on both sides.
TRect RectCenter(TRect& R, const TRect& Bounds)
{
    RectHCenter(R, Bounds);
    const int h = RectHeight(R);
    R.Top = Bounds.Top + (RectHeight(Bounds) - h) / 2;
    R.Bottom = R.Top + h;
    return R;
}

// Keeps R's size but moves its top to Bounds.Top.
TRect RectHCenter(TRect& R, const TRect& Bounds)
{
    const int w = RectWidth(R);
    const int h = RectHeight(R);
    R.Left = Bounds.Left + (RectWidth(Bounds) - w) / 2;
    R.Right = R.Left + w;
    R.Top = Bounds.Top;
    R.Bottom = R.Top + h;
    return R;
}

// Keeps R's size but moves its left edge to Bounds.Left.
TRect RectVCenter(TRect& R, const TRect& Bounds)
{
    const int w = RectWidth(R);
    const int h = RectHeight(R);
    R.Top = Bounds.Top + (RectHeight(Bounds) - h) / 2;
    R.Bottom = R.Top + h;
    R.Left = Bounds.Left;
    R.Right = R.Left + w;
    return R;
}

namespace {

// The share of each margin that fits, in single precision as the themes' layouts were made with.
float FitFactor(int Available, int MarginA, int MarginB)
{
    const int sum = MarginA + MarginB;
    return sum == 0 ? 1.0f : static_cast<float>(Available) / static_cast<float>(sum);
}

int Scaled(int Margin, float Q) { return static_cast<int>(std::nearbyint(static_cast<float>(Margin) * Q)); }

}  // namespace

TRect MarginRect(const TRect& R, const TRect& M)
{
    const int w = RectWidth(R);
    const int h = RectHeight(R);
    // When the width cannot hold the side margins, both are shrunk by w over their sum and the
    // vertical margins are applied unscaled; the height check below runs only when the width fits.
    // With w = 5 and margins 5 and 5, q is 0.5 and each 2.5 rounds to even 2, leaving 1 pixel.
    if (w < M.Left || w < M.Right || w < M.Left + M.Right) {
        const float q = FitFactor(w, M.Left, M.Right);
        return {R.Left + Scaled(M.Left, q), R.Top + M.Top, R.Right - Scaled(M.Right, q), R.Bottom - M.Bottom};
    }
    if (h < M.Top || h < M.Bottom || h < M.Top + M.Bottom) {
        const float q = FitFactor(h, M.Top, M.Bottom);
        return {R.Left + M.Left, R.Top + Scaled(M.Top, q), R.Right - M.Right, R.Bottom - Scaled(M.Bottom, q)};
    }
    return {R.Left + M.Left, R.Top + M.Top, R.Right - M.Right, R.Bottom - M.Bottom};
}

bool PointInPolygon(TPoint P, const std::vector<TPoint>& Points)
{
    // Fewer than three points never contain P. Otherwise the winding rule counts points inside
    // self-overlapping loops as inside.
    if (Points.size() < 3) return false;
    return TRegion::FromPolygon(Points.data(), Points.size(), WINDING).ContainsPoint(P);
}
