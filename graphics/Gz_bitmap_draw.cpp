// Bitmap-to-bitmap drawing: same-size copies, nearest-neighbour scaling, tiling and merging,
// each row written by the line operations of the pixel-operation table.
#include <algorithm>
#include <vector>

#include "graphics/Gz_bitmap.h"

namespace {

TgzLineFunc LineOpOf(TgzDrawMode mode)
{
    switch (mode) {
        case dmOpaque: return MoveLongwordFunc;
        case dmTransparent: return LineTransparentFunc;
        case dmAlphaBlend: return LineAlphaBlendFunc;
    }
    return MoveLongwordFunc;
}

bool SourceRectInside(const TRect& src, const TgzBitmap& source)
{
    return src.Left >= 0 && src.Top >= 0 && src.Right <= source.Width() && src.Bottom <= source.Height();
}

// The part of DstRect that ClipRect and the target leave visible; empty when nothing is.
TRect VisibleArea(const TgzBitmap& target, const TRect& dst, const TRect& clip)
{
    return IntersectRect(IntersectRect(dst, clip), Rect(0, 0, target.Width(), target.Height()));
}

int64_t Extent(int32_t from, int32_t to) { return int64_t{to} - from; }

// Destination offset i of a span of dn pixels to its source position in a span of sn pixels
// starting at s0, the end points mapped onto each other. Integer division gives the exact
// truncation of i * (sn - 1) / (dn - 1).
int MapNearest(int64_t i, int64_t dn, int32_t s0, int32_t s1)
{
    const int64_t sn = int64_t{s1} - s0;
    if (dn < 2) return static_cast<int>((int64_t{s0} + s1 - 1) / 2);
    return static_cast<int>(s0 + i * (sn - 1) / (dn - 1));
}

void BltWith(TgzDrawMode mode, TgzBitmap& target, const TRect& dst, const TRect& clip, const TRect& src,
             const TgzBitmap& source)
{
    if (src.IsEmpty() || !SourceRectInside(src, source)) return;
    const TRect v = VisibleArea(target, dst, clip);
    if (v.IsEmpty()) return;
    const TgzLineFunc line = LineOpOf(mode);
    const int sx = src.Left + (v.Left - dst.Left);
    const int sy = src.Top + (v.Top - dst.Top);
    const int w = v.Width();
    // Within one bitmap the rows may overlap; walk them against the direction of the move.
    const bool upward = &target == &source && v.Top > sy;
    for (int k = 0; k < v.Height(); ++k) {
        const int r = upward ? v.Height() - 1 - k : k;
        line(source.GetPixelPtr(sx, sy + r), target.GetPixelPtr(v.Left, v.Top + r), w);
    }
}

void StretchWith(TgzDrawMode mode, TgzBitmap& target, const TRect& dst, const TRect& clip, const TRect& src,
                 const TgzBitmap& source)
{
    if (src.IsEmpty()) return;
    const TRect v = VisibleArea(target, dst, clip);
    if (v.IsEmpty() || !SourceRectInside(src, source)) return;
    const int64_t dw = Extent(dst.Left, dst.Right), dh = Extent(dst.Top, dst.Bottom);
    if (dw == src.Width() && dh == src.Height()) {
        BltWith(mode, target, dst, clip, src, source);
        return;
    }
    if (&target == &source) {
        // Scaling reads rows it may already have written: work from a copy.
        TgzBitmap copy;
        copy.Assign(source);
        StretchWith(mode, target, dst, clip, src, copy);
        return;
    }

    // Maps and buffers cover only the visible area.
    const int vw = v.Width();
    std::vector<int> columns(static_cast<size_t>(vw));
    for (int k = 0; k < vw; ++k) columns[k] = MapNearest(int64_t{v.Left} + k - dst.Left, dw, src.Left, src.Right);

    std::vector<TgzColor> row;
    if (mode != dmOpaque) row.resize(static_cast<size_t>(vw));
    const TgzLineFunc line = LineOpOf(mode);
    int previous = -1;
    for (int y = v.Top; y < v.Bottom; ++y) {
        const int sy = MapNearest(int64_t{y} - dst.Top, dh, src.Top, src.Bottom);
        TgzColor* out = target.GetPixelPtr(v.Left, y);
        const TgzColor* in = source.GetScanLine(sy);
        if (mode == dmOpaque) {
            if (sy == previous) {
                MoveLongwordFunc(target.GetPixelPtr(v.Left, y - 1), out, vw);
            } else {
                for (int k = 0; k < vw; ++k) out[k] = in[columns[k]];
            }
            previous = sy;
            continue;
        }
        for (int k = 0; k < vw; ++k) row[k] = in[columns[k]];
        line(row.data(), out, vw);
    }
}

void StretchOpaque(TgzBitmap& t, const TRect& d, const TRect& c, const TRect& s, const TgzBitmap& src)
{
    StretchWith(dmOpaque, t, d, c, s, src);
}
void StretchTransparent(TgzBitmap& t, const TRect& d, const TRect& c, const TRect& s, const TgzBitmap& src)
{
    StretchWith(dmTransparent, t, d, c, s, src);
}
void StretchAlphaBlend(TgzBitmap& t, const TRect& d, const TRect& c, const TRect& s, const TgzBitmap& src)
{
    StretchWith(dmAlphaBlend, t, d, c, s, src);
}
void BltOpaque(TgzBitmap& t, const TRect& d, const TRect& c, const TRect& s, const TgzBitmap& src)
{
    BltWith(dmOpaque, t, d, c, s, src);
}
void BltTransparent(TgzBitmap& t, const TRect& d, const TRect& c, const TRect& s, const TgzBitmap& src)
{
    BltWith(dmTransparent, t, d, c, s, src);
}
void BltAlphaBlend(TgzBitmap& t, const TRect& d, const TRect& c, const TRect& s, const TgzBitmap& src)
{
    BltWith(dmAlphaBlend, t, d, c, s, src);
}

TgzBitmapDrawFunc StretchFuncOf(TgzDrawMode mode)
{
    switch (mode) {
        case dmOpaque: return StretchOpaqueFunc;
        case dmTransparent: return StretchTransparentFunc;
        case dmAlphaBlend: return StretchAlphaBlendFunc;
    }
    return StretchOpaqueFunc;
}

// First index k >= 0 with start + k * step + step > limit, i.e. the first tile that reaches
// past limit; tiles before it lie wholly at or left of (above) limit.
int64_t FirstTileReaching(int64_t start, int64_t step, int64_t limit)
{
    if (start + step > limit) return 0;
    return (limit - start - step) / step + 1;
}

}  // namespace

TgzBitmapDrawFunc StretchOpaqueFunc = StretchOpaque;
TgzBitmapDrawFunc StretchTransparentFunc = StretchTransparent;
TgzBitmapDrawFunc StretchAlphaBlendFunc = StretchAlphaBlend;
TgzBitmapDrawFunc BltOpaqueFunc = BltOpaque;
TgzBitmapDrawFunc BltTransparentFunc = BltTransparent;
TgzBitmapDrawFunc BltAlphaBlendFunc = BltAlphaBlend;

TgzDrawMode gzDrawModeOf(const TgzBitmap& source)
{
    if (source.AlphaBlend) return dmAlphaBlend;
    if (source.Transparent) return dmTransparent;
    return dmOpaque;
}

void TgzBitmap::Draw(TgzBitmap& Target, int X, int Y) const
{
    Draw(Target, Bounds(X, Y, FWidth, FHeight), Rect(0, 0, FWidth, FHeight));
}

void TgzBitmap::Draw(TgzBitmap& Target, int X, int Y, const TRect& SrcRect) const
{
    Draw(Target, Bounds(X, Y, SrcRect.Right - SrcRect.Left, SrcRect.Bottom - SrcRect.Top), SrcRect);
}

void TgzBitmap::Draw(TgzBitmap& Target, const TRect& DstRect) const
{
    Draw(Target, DstRect, Rect(0, 0, FWidth, FHeight));
}

void TgzBitmap::Draw(TgzBitmap& Target, const TRect& DstRect, const TRect& SrcRect) const
{
    StretchFuncOf(gzDrawModeOf(*this))(Target, DstRect, DstRect, SrcRect, *this);
}

void TgzBitmap::Tile(TgzBitmap& Target, const TRect& DstRect, const TRect& SrcRect) const
{
    TileClip(Target, DstRect, SrcRect, TRect{});
}

namespace {

int64_t FloorMod(int64_t a, int64_t m) { return ((a % m) + m) % m; }

// One row of the tiling pattern: n pixels of the source row starting at column phase, the row
// repeating every w pixels. Built by doubling, so it costs about as much as copying it.
void BuildPatternRow(const TgzColor* srcRow, int w, int phase, TgzColor* out, int n)
{
    const int first = std::min(n, w - phase);
    MoveLongwordFunc(srcRow + phase, out, first);
    MoveLongwordFunc(srcRow, out + first, std::min(n - first, phase));
    for (int have = std::min(n, w); have < n; have *= 2) MoveLongwordFunc(out, out + have, std::min(have, n - have));
}

}  // namespace

// The tiles that are drawn cover one rectangle of the target, in which pixel (x, y) shows source
// pixel (SrcRect.Left + (x - DstRect.Left) mod w, SrcRect.Top + (y - DstRect.Top) mod h), cut
// tiles included. Writing that rectangle row by row gives exactly what drawing tile by tile gives
// (tiles do not overlap and every mode works pixel by pixel), without a call per tile.
void TgzBitmap::TileRows(TgzBitmap& Target, const TRect& DstRect, const TRect& SrcRect, const TRect& Area) const
{
    const int w = SrcRect.Right - SrcRect.Left, h = SrcRect.Bottom - SrcRect.Top;
    const int width = Area.Right - Area.Left;
    const int phase = static_cast<int>(FloorMod(int64_t{Area.Left} - DstRect.Left, w));
    const TgzDrawMode mode = gzDrawModeOf(*this);
    std::vector<TgzColor> row;
    if (mode != dmOpaque) row.resize(static_cast<size_t>(width));
    for (int y = Area.Top; y < Area.Bottom; ++y) {
        TgzColor* out = Target.GetPixelPtr(Area.Left, y);
        const int sy = SrcRect.Top + static_cast<int>(FloorMod(int64_t{y} - DstRect.Top, h));
        const TgzColor* in = GetPixelPtr(SrcRect.Left, sy);
        if (mode == dmOpaque) {
            if (y - Area.Top >= h)
                MoveLongwordFunc(Target.GetPixelPtr(Area.Left, y - h), out, width);
            else
                BuildPatternRow(in, w, phase, out, width);
            continue;
        }
        BuildPatternRow(in, w, phase, row.data(), width);
        LineOpOf(mode)(row.data(), out, width);
    }
}

void TgzBitmap::TileClip(TgzBitmap& Target, const TRect& DstRect, const TRect& SrcRect, const TRect& ClipRect) const
{
    const int64_t w = Extent(SrcRect.Left, SrcRect.Right), h = Extent(SrcRect.Top, SrcRect.Bottom);
    if (w <= 0 || h <= 0 || DstRect.IsEmpty()) return;
    // Only tiles that can show on the target (and meet the clip) are visited; the others would
    // draw nothing, and skipping them keeps huge destinations cheap.
    TRect reach = IntersectRect(DstRect, Rect(0, 0, Target.Width(), Target.Height()));
    if (!ClipRect.IsEmpty()) reach = IntersectRect(reach, ClipRect);
    if (reach.IsEmpty()) return;
    const bool clipped = !ClipRect.IsEmpty();
    const TgzBitmapDrawFunc draw = StretchFuncOf(gzDrawModeOf(*this));
    const int64_t c0 = FirstTileReaching(DstRect.Left, w, reach.Left);
    const int64_t r0 = FirstTileReaching(DstRect.Top, h, reach.Top);

    if (&Target != this && SourceRectInside(SrcRect, *this)) {
        // The drawn tiles span from the first reached tile to the last, cut by DstRect.
        const int64_t cEnd = (int64_t{reach.Right} - 1 - DstRect.Left) / w;
        const int64_t rEnd = (int64_t{reach.Bottom} - 1 - DstRect.Top) / h;
        const TRect area = IntersectRect(
            Rect(static_cast<int32_t>(std::max<int64_t>(DstRect.Left + c0 * w, 0)),
                 static_cast<int32_t>(std::max<int64_t>(DstRect.Top + r0 * h, 0)),
                 static_cast<int32_t>(std::min<int64_t>(DstRect.Left + (cEnd + 1) * w, DstRect.Right)),
                 static_cast<int32_t>(std::min<int64_t>(DstRect.Top + (rEnd + 1) * h, DstRect.Bottom))),
            Rect(0, 0, Target.Width(), Target.Height()));
        if (!area.IsEmpty()) TileRows(Target, DstRect, SrcRect, area);
        return;
    }

    for (int64_t c = c0;; ++c) {
        const int64_t x0 = DstRect.Left + c * w;
        if (x0 >= reach.Right) break;
        const int64_t x1 = std::min<int64_t>(x0 + w, DstRect.Right);
        for (int64_t r = r0;; ++r) {
            const int64_t y0 = DstRect.Top + r * h;
            if (y0 >= reach.Bottom) break;
            const int64_t y1 = std::min<int64_t>(y0 + h, DstRect.Bottom);
            const TRect tile = Rect(static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1),
                                    static_cast<int32_t>(y1));
            if (clipped && IntersectRect(tile, ClipRect).IsEmpty()) continue;
            const TRect part = Bounds(SrcRect.Left, SrcRect.Top, tile.Width(), tile.Height());
            draw(Target, tile, tile, part, *this);
        }
    }
}

void TgzBitmap::MergeDraw(const TgzBitmap& Source, int X, int Y, TRect SrcRect)
{
    int64_t x = X, y = Y;
    if (SrcRect.Left < 0) {
        x -= SrcRect.Left;
        SrcRect.Left = 0;
    }
    if (SrcRect.Top < 0) {
        y -= SrcRect.Top;
        SrcRect.Top = 0;
    }
    SrcRect.Right = std::min(SrcRect.Right, Source.Width());
    SrcRect.Bottom = std::min(SrcRect.Bottom, Source.Height());
    // Source pixels whose destination falls outside this bitmap are skipped.
    const int64_t sx0 = std::max<int64_t>(SrcRect.Left, SrcRect.Left - x);
    const int64_t sx1 = std::min<int64_t>(SrcRect.Right, SrcRect.Left - x + FWidth);
    const int64_t sy0 = std::max<int64_t>(SrcRect.Top, SrcRect.Top - y);
    const int64_t sy1 = std::min<int64_t>(SrcRect.Bottom, SrcRect.Top - y + FHeight);
    if (Empty() || sx0 >= sx1 || sy0 >= sy1) return;
    for (int64_t sy = sy0; sy < sy1; ++sy) {
        const TgzColor* lower = Source.GetPixelPtr(static_cast<int>(sx0), static_cast<int>(sy));
        TgzColor* upper = GetPixelPtr(static_cast<int>(x + sx0 - SrcRect.Left), static_cast<int>(y + sy - SrcRect.Top));
        for (int64_t k = 0; k < sx1 - sx0; ++k) {
            const uint32_t a = upper[k] >> 24;
            if (a == 0)
                upper[k] = lower[k];
            else if (a != 255)
                upper[k] = PixelAlphaBlendFunc(upper[k], lower[k]);
        }
    }
}
