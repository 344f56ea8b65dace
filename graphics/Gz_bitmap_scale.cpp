// SPDX-License-Identifier: MIT
#include "graphics/Gz_bitmap_scale.h"

#include <algorithm>
#include <cmath>

namespace {

// A pixel's channels, premultiplied by its coverage.
struct TWeighted {
    double B = 0, G = 0, R = 0, A = 0, Cover = 0;
};

enum class TSourceKind { skOpaque, skKeyed, skAlpha };

void Accumulate(TWeighted& Sum, TgzColor C, double W, TSourceKind Kind)
{
    const double b = C & 0xFF, g = (C >> 8) & 0xFF, r = (C >> 16) & 0xFF, a = C >> 24;
    double cover = 1.0;
    if (Kind == TSourceKind::skKeyed && C == gzTransparentVar) cover = 0.0;
    if (Kind == TSourceKind::skAlpha) cover = a / 255.0;
    const double w = W * cover;
    Sum.B += b * w;
    Sum.G += g * w;
    Sum.R += r * w;
    Sum.A += a * w;
    Sum.Cover += w;
}

uint32_t Channel(double V) { return static_cast<uint32_t>(std::clamp(std::lround(V), 0L, 255L)); }

TgzColor Resolve(const TWeighted& Sum, TSourceKind Kind)
{
    if (Kind == TSourceKind::skKeyed && Sum.Cover < 0.5) return gzTransparentVar;
    if (Sum.Cover <= 1e-9) return 0;
    const double k = 1.0 / Sum.Cover;
    const uint32_t alpha = Kind == TSourceKind::skAlpha ? Channel(Sum.Cover * 255.0) : Channel(Sum.A * k);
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

void Interpolate(const TgzBitmap& Source, TgzBitmap& Target, double Scale, TSourceKind Kind)
{
    const int w = Source.Width(), h = Source.Height();
    for (int y = 0; y < Target.Height(); ++y) {
        const double sy = std::clamp((y + 0.5) / Scale - 0.5, 0.0, h - 1.0);
        const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, h - 1);
        const double fy = sy - y0;
        TgzColor* to = Target.GetScanLine(y);
        for (int x = 0; x < Target.Width(); ++x) {
            const double sx = std::clamp((x + 0.5) / Scale - 0.5, 0.0, w - 1.0);
            const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, w - 1);
            const double fx = sx - x0;
            TWeighted sum;
            Accumulate(sum, Source.GetPixel(x0, y0), (1 - fx) * (1 - fy), Kind);
            Accumulate(sum, Source.GetPixel(x1, y0), fx * (1 - fy), Kind);
            Accumulate(sum, Source.GetPixel(x0, y1), (1 - fx) * fy, Kind);
            Accumulate(sum, Source.GetPixel(x1, y1), fx * fy, Kind);
            to[x] = Resolve(sum, Kind);
        }
    }
}

}  // namespace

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
    // Key pixels count wherever they are, as the links' masks count them.
    const bool keyed = std::find(Source.Bits(), Source.Bits() + size_t(Source.Width()) * Source.Height(),
                                 gzTransparentVar) != Source.Bits() + size_t(Source.Width()) * Source.Height();
    const TSourceKind kind = Source.AlphaBlend ? TSourceKind::skAlpha
                             : keyed           ? TSourceKind::skKeyed
                                               : TSourceKind::skOpaque;
    Interpolate(Source, *target, Scale, kind);
    return target;
}
