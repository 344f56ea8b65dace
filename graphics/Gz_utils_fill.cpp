// SPDX-License-Identifier: MIT
#include "graphics/Gz_utils.h"

#include <algorithm>
#include <cmath>

#include "graphics/Gz_bitmap.h"
#include "platform/dc.h"

namespace {

// a * b / c rounded to nearest, halves away from zero, as the platform's MulDiv.
int MulDiv(int a, int b, int c)
{
    // The product is taken in 64 bits, so a * b can exceed the int range without overflowing
    // before the division.
    const int64_t p = static_cast<int64_t>(a) * b;
    // Adding |c| before dividing by 2|c| rounds the magnitude half up: MulDiv(1, 3, 2) has p = 3
    // and q = (6 + 2) / 4 = 2, so 1.5 becomes 2.
    const int64_t q = (std::abs(p) * 2 + std::abs(c)) / (2 * static_cast<int64_t>(std::abs(c)));
    // The sign is put back afterwards, so -1.5 becomes -2.
    return static_cast<int>((p < 0) != (c < 0) ? -q : q);
}

// round() in the sense of the drawing rules: to nearest, ties to even.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Interpolates a channel from Begin at I = 0 toward End at I = N. With Begin 0, End 255, I 1 and N
// 255, v is 255 / 255 = 1. The last band, I = N - 1, stops one step short of End.
uint8_t GradientChannel(int Begin, int End, int I, int N)
{
    const double v = (static_cast<double>(I) * (End - Begin) * 255.0 / N + Begin * 255.0) / 255.0;
    return static_cast<uint8_t>(std::clamp(RoundEven(v), 0, 255));
}

// Builds an 8 x 8 checkerboard: C2 where x and y have the same parity, including the corner, and
// C1 elsewhere.
auto HalftoneBrush(TColor C1, TColor C2)
{
    const uint32_t p1 = ColorToPixel(gzColorToRGB(C1));
    const uint32_t p2 = ColorToPixel(gzColorToRGB(C2));
    uint32_t pixels[64];
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pixels[y * 8 + x] = (x % 2 == y % 2) ? p2 : p1;
    return CreatePatternBrush(TPixelView{pixels, 8, 8, 8});
}

}  // namespace

void FillGradientRect(TDeviceContext& DC, const TRect& Rect, TColor BeginColour, TColor EndColour, bool Vertical)
{
    if (IsRectEmpty(Rect)) return;
    const int L = Vertical ? RectHeight(Rect) : RectWidth(Rect);
    // At most 255 bands are drawn; a run shorter than that gets one band per pixel.
    const int n = std::min(255, L);
    const TColor b = gzColorToRGB(BeginColour);
    const TColor e = gzColorToRGB(EndColour);
    // Band n starts at L and is never visible.
    for (int i = 0; i < n; ++i) {
        // Band edges come from MulDiv, so the bands tile the run without gaps: with L = 510 and n
        // = 255, band i covers 2i to 2i + 2.
        const int from = MulDiv(i, L, n);
        const int to = MulDiv(i + 1, L, n);
        const TColor c =
            RGB(GradientChannel(GetRValue(b), GetRValue(e), i, n), GradientChannel(GetGValue(b), GetGValue(e), i, n),
                GradientChannel(GetBValue(b), GetBValue(e), i, n));
        const TRect band = Vertical ? TRect{Rect.Left, Rect.Top + from, Rect.Right, Rect.Top + to}
                                    : TRect{Rect.Left + from, Rect.Top, Rect.Left + to, Rect.Bottom};
        // The intersection keeps each band inside Rect.
        DC.FillRect(IntersectRect(band, Rect), CreateSolidBrush(c));
    }
}

void FillRadialGradientRect(TDeviceContext& DC, const TRect& Rect, TColor CentreColour, TColor OuterColour,
                            TPoint Centre)
{
    if (IsRectEmpty(Rect)) return;
    const int w = RectWidth(Rect);
    const int h = RectHeight(Rect);
    const int S = std::max(w, h);
    // Centre is taken as a percentage of the size: w = 200 and Centre.X = 50 put the centre 100
    // pixels right of Rect.Left.
    const int dx = RoundEven(static_cast<double>(w) * Centre.X / 100.0);
    const int dy = RoundEven(static_cast<double>(h) * Centre.Y / 100.0);
    const TColor c = gzColorToRGB(CentreColour);
    const TColor o = gzColorToRGB(OuterColour);
    auto channel = [](int C, int O, int k) {
        return static_cast<uint8_t>(std::clamp(RoundEven(C + k * (O - C) / 50.0), 0, 255));
    };
    // The clip is reset and then cut to Rect, so discs reaching past Rect paint nothing outside
    // it; it is reset again afterwards.
    DC.SelectClipRgn(nullptr);
    DC.IntersectClipRect(Rect);
    // Discs go from the largest, in the outer colour at k = 50 with radius about 51 S / 50, down
    // to the smallest, in the centre colour at k = 0. Each disc is painted over the one before it.
    for (int k = 50; k >= 0; --k) {
        const int r = MulDiv(k + 1, S, 50);
        const TRect disc = OffsetRect(TRect{Rect.Left - r, Rect.Top - r, Rect.Left + r, Rect.Top + r}, dx, dy);
        FillEllipse(DC, disc,
                    RGB(channel(GetRValue(c), GetRValue(o), k), channel(GetGValue(c), GetGValue(o), k),
                        channel(GetBValue(c), GetBValue(o), k)));
    }
    DC.SelectClipRgn(nullptr);
}

void FillHalftoneRect(TDeviceContext& DC, TRect Rect, TColor C1, TColor C2)
{
    // Left and Top are clamped to 0 before the emptiness test, so a rect lying wholly left of or
    // above the origin draws nothing.
    Rect.Left = std::max(Rect.Left, 0);
    Rect.Top = std::max(Rect.Top, 0);
    if (IsRectEmpty(Rect)) return;
    // The halftone brush is selected into the context and stays selected after the fill.
    DC.SelectBrush(HalftoneBrush(C1, C2));
    DC.FillRect(Rect, DC.Brush());
}

void FillHalftonePolygon(TDeviceContext& DC, const std::vector<TPoint>& Points, TColor C1, TColor C2)
{
    DC.SelectBrush(HalftoneBrush(C1, C2));
    // A null pen leaves the polygon without an outline.
    DC.SelectPen(CreatePen(PS_NULL, 1, 0));
    DC.Polygon(Points.data(), Points.size());
}

void FillAlphaRect(TDeviceContext& DC, const TRect& Rect, TColor Colour, uint8_t Alpha)
{
    if (IsRectEmpty(Rect)) return;
    // Blends by filling a scratch bitmap of Rect's size with the colour at Alpha, then drawing it
    // with alpha blending at Rect's top-left corner.
    TgzBitmap scratch;
    scratch.SetSize(RectWidth(Rect), RectHeight(Rect));
    scratch.Clear(gzColor(Colour, Alpha));
    scratch.AlphaBlend = true;
    scratch.Draw(DC, Rect.Left, Rect.Top);
}
