// SPDX-License-Identifier: MIT
#include "tools/icon/icon_art.h"

#include <algorithm>
#include <cmath>

namespace {

struct TPaint {
    double R = 0, G = 0, B = 0, A = 0;  // premultiplied
};

// Lays an opaque colour with the coverage Cover over what is there.
void Over(TPaint& P, uint32_t Rgb, double Cover)
{
    const double r = ((Rgb >> 16) & 0xFF) / 255.0, g = ((Rgb >> 8) & 0xFF) / 255.0, b = (Rgb & 0xFF) / 255.0;
    P.R = r * Cover + P.R * (1 - Cover);
    P.G = g * Cover + P.G * (1 - Cover);
    P.B = b * Cover + P.B * (1 - Cover);
    P.A = Cover + P.A * (1 - Cover);
}

// Inside a rectangle with rounded corners, in units of the icon's side.
bool InRoundRect(double X, double Y, double L, double T, double R, double B, double Radius)
{
    if (X < L || X > R || Y < T || Y > B) return false;
    const double cx = std::clamp(X, L + Radius, R - Radius), cy = std::clamp(Y, T + Radius, B - Radius);
    return (X - cx) * (X - cx) + (Y - cy) * (Y - cy) <= Radius * Radius;
}

bool InCircle(double X, double Y, double Cx, double Cy, double Radius)
{
    return (X - Cx) * (X - Cx) + (Y - Cy) * (Y - Cy) <= Radius * Radius;
}

// The down arrow of the badge: a shaft and a head, centred on (Cx, Cy).
bool InArrow(double X, double Y, double Cx, double Cy, double Scale)
{
    const double x = (X - Cx) / Scale, y = (Y - Cy) / Scale;
    if (std::fabs(x) <= 0.22 && y >= -0.62 && y <= 0.05) return true;
    return y >= -0.05 && y <= 0.62 && std::fabs(x) <= (0.62 - y) * 0.85;
}

// The picture at one point of the unit square.
TPaint PaintAt(double X, double Y)
{
    TPaint p;
    // The handset: a dark body with a lighter rim, its screen and keys.
    if (InRoundRect(X, Y, 0.20, 0.04, 0.68, 0.96, 0.09)) Over(p, 0x5B6B7B, 1);
    if (InRoundRect(X, Y, 0.23, 0.07, 0.65, 0.93, 0.07)) Over(p, 0x26323F, 1);
    if (InRoundRect(X, Y, 0.28, 0.14, 0.60, 0.46, 0.02)) Over(p, 0x8FD0F5, 1);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (InRoundRect(X, Y, 0.29 + col * 0.11, 0.55 + row * 0.11, 0.37 + col * 0.11, 0.61 + row * 0.11, 0.015))
                Over(p, 0xC9D2DA, 1);
    // The update badge over the body's lower right corner.
    if (InCircle(X, Y, 0.70, 0.72, 0.27)) Over(p, 0xFFFFFF, 1);
    if (InCircle(X, Y, 0.70, 0.72, 0.235)) Over(p, 0x2E9E48, 1);
    if (InArrow(X, Y, 0.70, 0.72, 0.20)) Over(p, 0xFFFFFF, 1);
    return p;
}

}  // namespace

std::vector<uint32_t> DrawUpdaterIcon(int Size)
{
    constexpr int Samples = 4;  // per axis: edges come out smooth at 16 pixels too
    std::vector<uint32_t> pixels(static_cast<size_t>(Size) * Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            TPaint sum;
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    const TPaint p = PaintAt((x + (sx + 0.5) / Samples) / Size, (y + (sy + 0.5) / Samples) / Size);
                    sum.R += p.R, sum.G += p.G, sum.B += p.B, sum.A += p.A;
                }
            }
            const double n = Samples * Samples, a = sum.A / n;
            auto channel = [&](double Premultiplied) {
                return a > 0 ? static_cast<uint32_t>(std::lround(std::clamp(Premultiplied / n / a, 0.0, 1.0) * 255))
                             : 0u;
            };
            const uint32_t alpha = static_cast<uint32_t>(std::lround(a * 255));
            pixels[static_cast<size_t>(y) * Size + x] =
                alpha << 24 | channel(sum.R) << 16 | channel(sum.G) << 8 | channel(sum.B);
        }
    }
    return pixels;
}
