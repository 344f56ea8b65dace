// SPDX-License-Identifier: MIT
// Drawing one pixel view onto another: same-size copies, nearest-neighbour scaling and tiling,
// each row written by the line operations of the pixel-operation table; and the bitmap-to-
// bitmap entries built on them.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "graphics/Gz_bitmap_views.h"

namespace {

TgzLineFunc LineOpOf(TgzDrawMode mode)
{
    switch (mode) {
    case TgzDrawMode::dmOpaque: return MoveLongwordFunc;
    case TgzDrawMode::dmTransparent: return LineTransparentFunc;
    case TgzDrawMode::dmAlphaBlend: return LineAlphaBlendFunc;
    }
    return MoveLongwordFunc;
}

// An opaque copy between rows that do not overlap. Rows of a few pixels (a frame's sides and
// corners, tiled row by row) cost more in the call through the table than in the copy.
inline void CopyRow(const TgzColor* src, TgzColor* dst, int n)
{
    if (n >= 4 && n <= 8) {
        // Two copies of four pixels that meet or overlap cover the row.
        std::memcpy(dst, src, 4 * sizeof(TgzColor));
        std::memcpy(dst + n - 4, src + n - 4, 4 * sizeof(TgzColor));
        return;
    }
    if (n < 4) {
        for (int k = 0; k < n; ++k) dst[k] = src[k];
        return;
    }
    MoveLongwordFunc(src, dst, n);
}

bool SourceRectInside(const TRect& src, const TPixelView& source)
{
    return src.Left >= 0 && src.Top >= 0 && src.Right <= source.Width && src.Bottom <= source.Height;
}

// The writable part of the target: Bounds within the view.
TRect Writable(const TPixelView& target, const TRect& bounds)
{
    return IntersectRect(bounds, Rect(0, 0, target.Width, target.Height));
}

int64_t Extent(int32_t from, int32_t to) { return int64_t{to} - from; }

// Whether drawing src in this mode leaves every target pixel as it was: blending pixels of
// alpha 0 (whatever their colour) or keying out key-coloured ones. Themes lay such pieces over
// whole bars (an inactive look's active face); the scan stops at the first visible pixel, and
// callers ask only when it costs less than the drawing it may spare.
bool DrawsNothing(TgzDrawMode mode, const TPixelView& source, const TRect& src)
{
    if (mode == TgzDrawMode::dmOpaque) return false;
    for (int y = src.Top; y < src.Bottom; ++y) {
        const TgzColor* row = source.Row(y);
        for (int x = src.Left; x < src.Right; ++x) {
            const uint32_t p = row[x];
            if (mode == TgzDrawMode::dmAlphaBlend ? (p >> 24) != 0 : (p & 0x00FFFFFFu) != gzTransparentVar)
                return false;
        }
    }
    return true;
}

int64_t Area(const TRect& r) { return Extent(r.Left, r.Right) * Extent(r.Top, r.Bottom); }

// Destination offset i of a span of dn pixels to its source position in the span s0..s1, the
// end points mapped onto each other. Integer division gives the exact truncation of
// i * (sn - 1) / (dn - 1).
int MapNearest(int64_t i, int64_t dn, int32_t s0, int32_t s1)
{
    const int64_t sn = int64_t{s1} - s0;
    if (dn < 2) return static_cast<int>((int64_t{s0} + s1 - 1) / 2);
    return static_cast<int>(s0 + i * (sn - 1) / (dn - 1));
}

// MapNearest for the count offsets from first on, into out: the quotient and remainder carried
// from one offset to the next instead of a division each (a widened caption bar has hundreds of
// columns, and a division costs more than drawing the pixel).
void MapNearestRun(int64_t first, int count, int64_t dn, int32_t s0, int32_t s1, int* out)
{
    if (count <= 0) return;
    if (dn < 2) {
        for (int k = 0; k < count; ++k) out[k] = MapNearest(first + k, dn, s0, s1);
        return;
    }
    const int64_t num = int64_t{s1} - s0 - 1, den = dn - 1;
    const int64_t stepQ = num / den, stepR = num % den;
    int64_t q = first * num / den, r = first * num % den;
    for (int k = 0; k < count; ++k) {
        out[k] = static_cast<int>(s0 + q);
        q += stepQ;
        r += stepR;
        if (r >= den) {
            r -= den;
            ++q;
        }
    }
}

// A copy of the source's pixels, for draws whose source and target share memory.
struct TViewCopy {
    std::vector<TgzColor> Pixels;
    TPixelView View;
    explicit TViewCopy(const TPixelView& v) : Pixels(static_cast<size_t>(v.Width) * v.Height)
    {
        for (int y = 0; y < v.Height; ++y)
            std::copy_n(v.Row(y), v.Width, Pixels.data() + static_cast<size_t>(y) * v.Width);
        View = {Pixels.data(), v.Width, v.Height, v.Width};
    }
};

// Widened at least this many times, runs are long enough to fill rather than gather.
constexpr int64_t kRunWidening = 4;

// The source columns of `Count` destination pixels from `First` on, of a span of Dw pixels
// mapped onto the source columns S0..S1: a column per pixel, or runs of one column (Columns[r]
// the column of run r, RunLengths[r] its length) when the span widens its source several times.
struct TColumnMap {
    int64_t Dw = 0, First = 0;
    int32_t S0 = 0, S1 = 0;
    int Count = -1;
    std::vector<int> Columns;
    std::vector<int> RunLengths;
    int Runs = -1;  // -1: no runs, a column per pixel
    uint64_t LastUse = 0;

    bool Is(int64_t dw, int32_t s0, int32_t s1, int64_t first, int count) const
    {
        return Count == count && Dw == dw && S0 == s0 && S1 == s1 && First == first;
    }
    void Build(int64_t dw, int32_t s0, int32_t s1, int64_t first, int count)
    {
        Dw = dw, S0 = s0, S1 = s1, First = first, Count = count;
        Columns.resize(static_cast<size_t>(count));
        MapNearestRun(first, count, dw, s0, s1, Columns.data());
        Runs = -1;
        if (dw < kRunWidening * (int64_t{s1} - s0)) return;
        RunLengths.resize(static_cast<size_t>(count));
        int runs = 0;
        for (int k = 0; k < count; ++runs) {
            int end = k + 1;
            while (end < count && Columns[end] == Columns[k]) ++end;
            Columns[runs] = Columns[k];
            RunLengths[runs] = end - k;
            k = end;
        }
        Runs = runs;
    }
};

// Scratch storage of the scaling helpers, kept between calls: frames scale a dozen pieces on
// every paint, and allocating maps and rows for each cost more than scaling the small ones.
// Each drawing call takes it whole and nothing it calls scales again, so one set per thread is
// enough.
struct TScaleScratch {
    // The column maps made last: a frame widens the same few pieces, cut by the same clip
    // rectangles, on every paint, and working a map out costs more than the gather it serves.
    std::array<TColumnMap, 4> Maps;
    uint64_t Clock = 0;
    std::vector<TgzColor> Row;

    const TColumnMap& Map(int64_t dw, int32_t s0, int32_t s1, int64_t first, int count)
    {
        TColumnMap* oldest = &Maps[0];
        for (TColumnMap& m : Maps) {
            if (m.Is(dw, s0, s1, first, count)) {
                m.LastUse = ++Clock;
                return m;
            }
            if (m.LastUse < oldest->LastUse) oldest = &m;
        }
        oldest->Build(dw, s0, s1, first, count);
        oldest->LastUse = ++Clock;
        return *oldest;
    }
};

TScaleScratch& ScaleScratch()
{
    thread_local TScaleScratch scratch;
    return scratch;
}

template <typename T>
T* Sized(std::vector<T>& v, size_t n)
{
    if (v.size() < n) v.resize(n);
    return v.data();
}

// One row of a nearest-neighbour scaling: the source columns of `count` destination pixels from
// `first` on, of a span of dw pixels mapped onto src's columns. Three ways to build it, chosen
// once per draw: the source row itself when the widths agree, runs of one source pixel filled
// when it is widened several times (each run a fill), else a gather through a column map.
class TStretchRow {
public:
    TStretchRow(TgzDrawMode mode, int64_t dw, const TRect& src, int64_t first, int count) : Count(count)
    {
        TScaleScratch& s = ScaleScratch();
        if (dw == src.Width()) {
            Offset = static_cast<int>(src.Left + first);
        } else {
            const TColumnMap& map = s.Map(dw, src.Left, src.Right, first, count);
            Columns = map.Columns.data();
            if (map.Runs >= 0) {
                Runs = map.Runs;
                RunLengths = map.RunLengths.data();
            }
        }
        if (mode != TgzDrawMode::dmOpaque) Buffer = Sized(s.Row, static_cast<size_t>(count));
    }

    // Writes the row scaled from a source row into out.
    void Scale(const TgzColor* in, TgzColor* out) const
    {
        if (!Columns) {
            MoveLongwordFunc(in + Offset, out, Count);
        } else if (RunLengths) {
            for (int r = 0; r < Runs; ++r) {
                FillLongwordFunc(out, RunLengths[r], in[Columns[r]]);
                out += RunLengths[r];
            }
        } else {
            GatherLongwordFunc(in, Columns, out, Count);
        }
    }

    // The row scaled from a source row, in the scratch row (or the source row itself when
    // nothing is scaled).
    const TgzColor* Scaled(const TgzColor* in)
    {
        FLast = Columns ? (Scale(in, Buffer), Buffer) : in + Offset;
        return FLast;
    }
    const TgzColor* Last() const { return FLast; }

private:
    int Count = 0;
    int Offset = 0;
    const int* Columns = nullptr;
    const int* RunLengths = nullptr;
    int Runs = 0;
    TgzColor* Buffer = nullptr;
    const TgzColor* FLast = nullptr;
};

int64_t FloorMod(int64_t a, int64_t m) { return ((a % m) + m) % m; }

// First index k >= 0 whose tile start + k * step reaches past limit.
int64_t FirstTileReaching(int64_t start, int64_t step, int64_t limit)
{
    if (start + step > limit) return 0;
    return (limit - start - step) / step + 1;
}

// One row of the tiling pattern: n pixels of the source row from column phase on, repeating
// every w pixels. Built by doubling, so it costs about as much as copying it.
void BuildPatternRow(const TgzColor* srcRow, int w, int phase, TgzColor* out, int n)
{
    const int first = std::min(n, w - phase);
    CopyRow(srcRow + phase, out, first);
    CopyRow(srcRow, out + first, std::min(n - first, phase));
    for (int have = std::min(n, w); have < n; have *= 2) CopyRow(out, out + have, std::min(have, n - have));
}

// Rows of N pixels, each a copy of the row `back` pixels before it: the repeated rows of a
// frame's side strips, a few pixels wide and hundreds of rows tall, where the width known at
// compile time leaves a load and a store a row.
template <int N>
void CopyRowsDown(TgzColor* out, intptr_t stride, intptr_t back, int rows)
{
    for (int k = 0; k < rows; ++k, out += stride) std::memcpy(out, out - back, N * sizeof(TgzColor));
}

// The drawn tiles cover one rectangle (Area) of the target, in which pixel (x, y) shows source
// pixel (SrcRect.Left + (x - DstRect.Left) mod w, SrcRect.Top + (y - DstRect.Top) mod h), cut
// tiles included. Writing it row by row gives exactly what drawing tile by tile gives (tiles do
// not overlap and every mode works pixel by pixel), without a call per tile.
void TileRows(TgzDrawMode mode, const TPixelView& target, const TRect& dst, const TRect& src, const TRect& area,
              const TPixelView& source)
{
    const int w = src.Right - src.Left, h = src.Bottom - src.Top;
    const int width = area.Right - area.Left;
    const int phase = static_cast<int>(FloorMod(int64_t{area.Left} - dst.Left, w));
    // Within one tile column a row of the pattern is a piece of a source row as it stands.
    const bool oneColumn = width <= w - phase;
    TgzColor* row =
        mode == TgzDrawMode::dmOpaque || oneColumn ? nullptr : Sized(ScaleScratch().Row, static_cast<size_t>(width));
    const TgzLineFunc line = LineOpOf(mode);
    int sy = src.Top + static_cast<int>(FloorMod(int64_t{area.Top} - dst.Top, h));
    // Opaque, the pattern repeats every h rows: past the first h, each row copies the row drawn h
    // rows above (a frame's tall side strips are mostly such copies).
    const int patternBottom = mode == TgzDrawMode::dmOpaque
                                  ? static_cast<int>(std::min<int64_t>(area.Bottom, int64_t{area.Top} + h))
                                  : area.Bottom;
    for (int y = area.Top; y < patternBottom; ++y, sy = sy + 1 == src.Bottom ? src.Top : sy + 1) {
        TgzColor* out = target.Row(y) + area.Left;
        const TgzColor* in = source.Row(sy) + src.Left;
        if (oneColumn && mode == TgzDrawMode::dmOpaque) {
            CopyRow(in + phase, out, width);
        } else if (oneColumn) {
            line(in + phase, out, width);
        } else if (mode == TgzDrawMode::dmOpaque) {
            BuildPatternRow(in, w, phase, out, width);
        } else {
            BuildPatternRow(in, w, phase, row, width);
            line(row, out, width);
        }
    }
    if (patternBottom == area.Bottom) return;
    const intptr_t stride = target.Stride, back = static_cast<intptr_t>(h) * stride;
    TgzColor* out = target.Row(patternBottom) + area.Left;
    const int rows = area.Bottom - patternBottom;
    switch (width) {
    case 4: CopyRowsDown<4>(out, stride, back, rows); break;
    case 5: CopyRowsDown<5>(out, stride, back, rows); break;
    case 6: CopyRowsDown<6>(out, stride, back, rows); break;
    default:
        for (int k = 0; k < rows; ++k, out += stride) CopyRow(out - back, out, width);
        break;
    }
}

}  // namespace

void gzBltView(TgzDrawMode mode, const TPixelView& target, const TRect& bounds, const TRect& dst, const TRect& clip,
               const TRect& src, const TPixelView& source)
{
    if (src.IsEmpty() || !SourceRectInside(src, source)) return;
    const TRect v = IntersectRect(IntersectRect(dst, clip), Writable(target, bounds));
    if (v.IsEmpty()) return;
    const TgzLineFunc line = LineOpOf(mode);
    const int sx = src.Left + (v.Left - dst.Left);
    const int sy = src.Top + (v.Top - dst.Top);
    const int w = v.Width();
    if (DrawsNothing(mode, source, Rect(sx, sy, sx + w, sy + v.Height()))) return;
    if (mode == TgzDrawMode::dmOpaque && target.Bits != source.Bits && w == target.Stride && w == source.Stride) {
        // Whole rows of two unpadded buffers: one contiguous block.
        MoveLongwordFunc(source.Row(sy), target.Row(v.Top), w * v.Height());
        return;
    }
    if (mode == TgzDrawMode::dmOpaque && target.Bits != source.Bits) {
        for (int k = 0; k < v.Height(); ++k) CopyRow(source.Row(sy + k) + sx, target.Row(v.Top + k) + v.Left, w);
        return;
    }
    // Within one buffer the rows may overlap; walk them against the direction of the move.
    const bool upward = target.Bits == source.Bits && v.Top > sy;
    for (int k = 0; k < v.Height(); ++k) {
        const int r = upward ? v.Height() - 1 - k : k;
        line(source.Row(sy + r) + sx, target.Row(v.Top + r) + v.Left, w);
    }
}

void gzStretchView(TgzDrawMode mode, const TPixelView& target, const TRect& bounds, const TRect& dst, const TRect& clip,
                   const TRect& src, const TPixelView& source)
{
    if (src.IsEmpty()) return;
    const TRect v = IntersectRect(IntersectRect(dst, clip), Writable(target, bounds));
    if (v.IsEmpty() || !SourceRectInside(src, source)) return;
    if (Area(src) <= Area(v) && DrawsNothing(mode, source, src)) return;
    const int64_t dw = Extent(dst.Left, dst.Right), dh = Extent(dst.Top, dst.Bottom);
    if (dw == src.Width() && dh == src.Height()) {
        gzBltView(mode, target, bounds, dst, clip, src, source);
        return;
    }
    if (target.Bits == source.Bits) {
        // Scaling reads rows it may already have written: work from a copy.
        const TViewCopy copy(source);
        gzStretchView(mode, target, bounds, dst, clip, src, copy.View);
        return;
    }

    const int vw = v.Width();
    TStretchRow row(mode, dw, src, int64_t{v.Left} - dst.Left, vw);
    const TgzLineFunc line = LineOpOf(mode);
    int previous = -1;
    for (int y = v.Top; y < v.Bottom; ++y) {
        const int sy = MapNearest(int64_t{y} - dst.Top, dh, src.Top, src.Bottom);
        TgzColor* out = target.Row(y) + v.Left;
        if (mode == TgzDrawMode::dmOpaque) {
            // A repeated source row is the previous destination row again.
            if (sy == previous) MoveLongwordFunc(target.Row(y - 1) + v.Left, out, vw);
            else row.Scale(source.Row(sy), out);
        } else {
            // A repeated source row keeps the scaled row it made last.
            line(sy == previous ? row.Last() : row.Scaled(source.Row(sy)), out, vw);
        }
        previous = sy;
    }
}

void gzTileView(TgzDrawMode mode, const TPixelView& target, const TRect& bounds, const TRect& dst, const TRect& src,
                const TRect& tileClip, const TPixelView& source)
{
    const int64_t w = Extent(src.Left, src.Right), h = Extent(src.Top, src.Bottom);
    if (w <= 0 || h <= 0 || dst.IsEmpty()) return;
    // Only tiles that can show (and meet the clip) are visited; the others would draw nothing,
    // and skipping them keeps huge destinations cheap.
    const TRect writable = Writable(target, bounds);
    TRect reach = IntersectRect(dst, writable);
    const bool clipped = !tileClip.IsEmpty();
    if (clipped) reach = IntersectRect(reach, tileClip);
    if (reach.IsEmpty()) return;
    const int64_t c0 = FirstTileReaching(dst.Left, w, reach.Left);
    const int64_t r0 = FirstTileReaching(dst.Top, h, reach.Top);

    if (SourceRectInside(src, source) && w * h <= Area(reach) && DrawsNothing(mode, source, src)) return;
    if (target.Bits != source.Bits && SourceRectInside(src, source)) {
        // The drawn tiles span from the first reached tile to the last, cut by DstRect.
        const int64_t cEnd = (int64_t{reach.Right} - 1 - dst.Left) / w;
        const int64_t rEnd = (int64_t{reach.Bottom} - 1 - dst.Top) / h;
        const TRect span = Rect(static_cast<int32_t>(std::max<int64_t>(dst.Left + c0 * w, writable.Left)),
                                static_cast<int32_t>(std::max<int64_t>(dst.Top + r0 * h, writable.Top)),
                                static_cast<int32_t>(std::min<int64_t>(dst.Left + (cEnd + 1) * w, dst.Right)),
                                static_cast<int32_t>(std::min<int64_t>(dst.Top + (rEnd + 1) * h, dst.Bottom)));
        const TRect area = IntersectRect(span, writable);
        if (!area.IsEmpty()) TileRows(mode, target, dst, src, area, source);
        return;
    }

    // Tile by tile: column by column, each column top to bottom.
    for (int64_t c = c0;; ++c) {
        const int64_t x0 = dst.Left + c * w;
        if (x0 >= reach.Right) break;
        const int64_t x1 = std::min<int64_t>(x0 + w, dst.Right);
        for (int64_t r = r0;; ++r) {
            const int64_t y0 = dst.Top + r * h;
            if (y0 >= reach.Bottom) break;
            const int64_t y1 = std::min<int64_t>(y0 + h, dst.Bottom);
            const TRect tile = Rect(static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1),
                                    static_cast<int32_t>(y1));
            if (clipped && IntersectRect(tile, tileClip).IsEmpty()) continue;
            const TRect part = Bounds(src.Left, src.Top, tile.Width(), tile.Height());
            gzStretchView(mode, target, bounds, tile, tile, part, source);
        }
    }
}

namespace {

void StretchOpaque(TgzBitmap& t, const TRect& d, const TRect& c, const TRect& s, const TgzBitmap& src)
{
    gzStretchView(TgzDrawMode::dmOpaque, t.PixelView(), t.BoundsRect(), d, c, s, src.PixelView());
}
void StretchTransparent(TgzBitmap& t, const TRect& d, const TRect& c, const TRect& s, const TgzBitmap& src)
{
    gzStretchView(TgzDrawMode::dmTransparent, t.PixelView(), t.BoundsRect(), d, c, s, src.PixelView());
}
void StretchAlphaBlend(TgzBitmap& t, const TRect& d, const TRect& c, const TRect& s, const TgzBitmap& src)
{
    gzStretchView(TgzDrawMode::dmAlphaBlend, t.PixelView(), t.BoundsRect(), d, c, s, src.PixelView());
}
void BltOpaque(TgzBitmap& t, const TRect& d, const TRect& c, const TRect& s, const TgzBitmap& src)
{
    gzBltView(TgzDrawMode::dmOpaque, t.PixelView(), t.BoundsRect(), d, c, s, src.PixelView());
}
void BltTransparent(TgzBitmap& t, const TRect& d, const TRect& c, const TRect& s, const TgzBitmap& src)
{
    gzBltView(TgzDrawMode::dmTransparent, t.PixelView(), t.BoundsRect(), d, c, s, src.PixelView());
}
void BltAlphaBlend(TgzBitmap& t, const TRect& d, const TRect& c, const TRect& s, const TgzBitmap& src)
{
    gzBltView(TgzDrawMode::dmAlphaBlend, t.PixelView(), t.BoundsRect(), d, c, s, src.PixelView());
}

TgzBitmapDrawFunc StretchFuncOf(TgzDrawMode mode)
{
    switch (mode) {
    case TgzDrawMode::dmOpaque: return StretchOpaqueFunc;
    case TgzDrawMode::dmTransparent: return StretchTransparentFunc;
    case TgzDrawMode::dmAlphaBlend: return StretchAlphaBlendFunc;
    }
    return StretchOpaqueFunc;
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
    if (source.AlphaBlend) return TgzDrawMode::dmAlphaBlend;
    if (source.Transparent) return TgzDrawMode::dmTransparent;
    return TgzDrawMode::dmOpaque;
}

void TgzBitmap::Draw(TgzBitmap& Target, int X, int Y) const
{
    Draw(Target, Bounds(X, Y, FWidth, FHeight), BoundsRect());
}

void TgzBitmap::Draw(TgzBitmap& Target, int X, int Y, const TRect& SrcRect) const
{
    Draw(Target, Bounds(X, Y, SrcRect.Right - SrcRect.Left, SrcRect.Bottom - SrcRect.Top), SrcRect);
}

void TgzBitmap::Draw(TgzBitmap& Target, const TRect& DstRect) const { Draw(Target, DstRect, BoundsRect()); }

void TgzBitmap::Draw(TgzBitmap& Target, const TRect& DstRect, const TRect& SrcRect) const
{
    StretchFuncOf(gzDrawModeOf(*this))(Target, DstRect, DstRect, SrcRect, *this);
}

void TgzBitmap::Tile(TgzBitmap& Target, const TRect& DstRect, const TRect& SrcRect) const
{
    TileClip(Target, DstRect, SrcRect, TRect{});
}

void TgzBitmap::TileClip(TgzBitmap& Target, const TRect& DstRect, const TRect& SrcRect, const TRect& ClipRect) const
{
    gzTileView(gzDrawModeOf(*this), Target.PixelView(), Target.BoundsRect(), DstRect, SrcRect, ClipRect, PixelView());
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
    Changed();
    for (int64_t sy = sy0; sy < sy1; ++sy) {
        const TgzColor* lower = Source.GetPixelPtr(static_cast<int>(sx0), static_cast<int>(sy));
        TgzColor* upper = GetPixelPtr(static_cast<int>(x + sx0 - SrcRect.Left), static_cast<int>(y + sy - SrcRect.Top));
        for (int64_t k = 0; k < sx1 - sx0; ++k) {
            const uint32_t a = upper[k] >> 24;
            if (a == 0) upper[k] = lower[k];
            else if (a != 255) upper[k] = PixelAlphaBlendFunc(upper[k], lower[k]);
        }
    }
}
