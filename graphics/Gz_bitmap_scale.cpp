// SPDX-License-Identifier: MIT
#include "graphics/Gz_bitmap_scale.h"

#include <algorithm>
#include <cmath>

namespace {

// A pixel's channels, premultiplied by its coverage; Soft when a pixel of partial alpha took
// part.
struct TWeighted {
    double B = 0, G = 0, R = 0, A = 0, Cover = 0;
    bool Soft = false;
};

void Accumulate(TWeighted& Sum, TgzColor C, double W, TScaleReading Reading)
{
    const double b = C & 0xFF, g = (C >> 8) & 0xFF, r = (C >> 16) & 0xFF, a = C >> 24;
    double cover = 1.0;
    if (Reading == TScaleReading::srKeyed && C == gzTransparentVar) cover = 0.0;
    if (Reading == TScaleReading::srAlpha) {
        cover = a / 255.0;
        if (W > 0 && a != 0 && a != 255) Sum.Soft = true;
    }
    const double w = W * cover;
    Sum.B += b * w;
    Sum.G += g * w;
    Sum.R += r * w;
    Sum.A += a * w;
    Sum.Cover += w;
}

uint32_t Channel(double V) { return static_cast<uint32_t>(std::clamp(std::lround(V), 0L, 255L)); }

TgzColor Resolve(const TWeighted& Sum, TScaleReading Reading)
{
    if (Reading == TScaleReading::srKeyed && Sum.Cover < 0.5) return gzTransparentVar;
    // Between clear and opaque pixels alone alpha is a mask, cut at half as a key is: a skin
    // draws one shape as a keyed piece in one state and an alpha piece in another, and the
    // window's shape made from either must be the one the other paints.
    const bool mask = Reading == TScaleReading::srAlpha && !Sum.Soft;
    if (Sum.Cover <= 1e-9 || (mask && Sum.Cover < 0.5)) return 0;
    const double k = 1.0 / Sum.Cover;
    const uint32_t alpha = mask                                ? 255u
                           : Reading == TScaleReading::srAlpha ? Channel(Sum.Cover * 255.0)
                                                               : Channel(Sum.A * k);
    return (alpha << 24) | (Channel(Sum.R * k) << 16) | (Channel(Sum.G * k) << 8) | Channel(Sum.B * k);
}

void Repeat(const TgzBitmap& Source, TgzBitmap& Target, int Factor)
{
    for (int y = 0; y < Target.Height(); ++y) {
        const TgzColor* from = Source.GetScanLine(y / Factor);
        TgzColor* to = Target.GetScanLine(y);
        for (int x = 0; x < Target.Width(); ++x) to[x] = from[x / Factor];
    }
}

// Where a target pixel's centre falls among From's pixels along one axis: the nearest one at
// or before it and the weight of the next, both kept inside From.
struct TSample {
    int Near, Far;
    double Weight;
};

TSample SampleAt(int Target, int FromStart, int FromSize, int ToSize)
{
    const double s = std::clamp((Target + 0.5) * FromSize / ToSize - 0.5, 0.0, FromSize - 1.0);
    const int near = static_cast<int>(s);
    return {FromStart + near, FromStart + std::min(near + 1, FromSize - 1), s - near};
}

}  // namespace

TScaleReading ScaleReadingOf(const TgzBitmap& Source)
{
    if (Source.AlphaBlend) return TScaleReading::srAlpha;
    // Key pixels count wherever they are, as the links' masks count them.
    const TgzColor* bits = Source.Bits();
    const TgzColor* end = bits + size_t(Source.Width()) * Source.Height();
    return Source.Empty() || std::find(bits, end, gzTransparentVar) == end ? TScaleReading::srOpaque
                                                                           : TScaleReading::srKeyed;
}

void ScalePiece(const TgzBitmap& Source, const TRect& From, TScaleReading Reading, TgzBitmap& Target, const TRect& To)
{
    if (From.IsEmpty() || To.IsEmpty()) return;
    const int fw = From.Width(), fh = From.Height(), tw = To.Width(), th = To.Height();
    for (int y = 0; y < th; ++y) {
        const TSample sy = SampleAt(y, From.Top, fh, th);
        const TgzColor* near = Source.GetScanLine(sy.Near);
        const TgzColor* far = Source.GetScanLine(sy.Far);
        TgzColor* to = Target.GetScanLine(To.Top + y) + To.Left;
        for (int x = 0; x < tw; ++x) {
            const TSample sx = SampleAt(x, From.Left, fw, tw);
            TWeighted sum;
            Accumulate(sum, near[sx.Near], (1 - sx.Weight) * (1 - sy.Weight), Reading);
            Accumulate(sum, near[sx.Far], sx.Weight * (1 - sy.Weight), Reading);
            Accumulate(sum, far[sx.Near], (1 - sx.Weight) * sy.Weight, Reading);
            Accumulate(sum, far[sx.Far], sx.Weight * sy.Weight, Reading);
            to[x] = Resolve(sum, Reading);
        }
    }
}

std::unique_ptr<TgzBitmap> ScaledBitmap(const TgzBitmap& Source, double Scale)
{
    auto target = std::make_unique<TgzBitmap>();
    target->Name = Source.Name;
    target->AlphaBlend = Source.AlphaBlend;
    target->Transparent = Source.Transparent;
    if (Source.Empty() || Scale <= 0) return target;
    const int w = std::max(1, static_cast<int>(std::lround(Source.Width() * Scale)));
    const int h = std::max(1, static_cast<int>(std::lround(Source.Height() * Scale)));
    target->SetSize(w, h);
    const double whole = std::round(Scale);
    if (std::fabs(Scale - whole) < 1e-9) {
        Repeat(Source, *target, static_cast<int>(whole));
        return target;
    }
    ScalePiece(Source, TRect{0, 0, Source.Width(), Source.Height()}, ScaleReadingOf(Source), *target,
               TRect{0, 0, w, h});
    return target;
}
