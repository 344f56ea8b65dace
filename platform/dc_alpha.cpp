// SPDX-License-Identifier: MIT
#include "platform/dc_alpha.h"

#include "platform/dc_painter.h"

namespace {

// True only when both views are non-empty and srcRect lies wholly inside src; a rectangle that
// only partly overlaps src is refused as a whole, not clipped.
bool SourceInside(const TPixelView& src, const TRect& r)
{
    return !src.IsEmpty() && !r.IsEmpty() && r.Left >= 0 && r.Top >= 0 && r.Right <= src.Width &&
           r.Bottom <= src.Height;
}

// Calls put(destination pixel, source pixel) for every visible pixel of dest.
template <class Put>
bool ForEachPixel(TDeviceContext& dc, const TRect& dest, const TPixelView& src, const TRect& srcRect, Put put)
{
    if (!SourceInside(src, srcRect) || dest.IsEmpty()) return false;
    TDcPainter painter(dc);
    const TRect view = painter.ToView(dest);
    // Kept 64-bit so the products below, such as the row offset times the source height, stay in
    // range before the division.
    const int64_t dw = view.Width(), dh = view.Height();
    for (const TRect& clip : painter.Clip) {
        const TRect area = IntersectRect(view, clip);
        if (area.IsEmpty()) continue;
        for (int32_t y = area.Top; y < area.Bottom; ++y) {
            // Nearest neighbour by the start of each destination row: with a view 4 rows high and
            // a source rectangle 2 rows high, rows 0 and 1 read srcRect.Top and rows 2 and 3 read
            // srcRect.Top + 1.
            const int32_t sy = srcRect.Top + static_cast<int32_t>((y - view.Top) * int64_t{srcRect.Height()} / dh);
            const uint32_t* srow = src.Row(sy);
            uint32_t* drow = painter.View.Row(y);
            for (int32_t x = area.Left; x < area.Right; ++x) {
                const int32_t sx = srcRect.Left + static_cast<int32_t>((x - view.Left) * int64_t{srcRect.Width()} / dw);
                put(drow[x], srow[sx]);
            }
        }
    }
    return true;
}

// v / 255 rounded down, without a division: 254 gives 0, 255 gives 1 and 255·255 gives 255.
inline uint32_t Div255(uint32_t v) { return (v + 1 + (v >> 8)) >> 8; }

}  // namespace

bool AlphaBlendPixels(TDeviceContext& dc, const TRect& dest, const TPixelView& src, const TRect& srcRect,
                      uint8_t constantAlpha)
{
    return ForEachPixel(dc, dest, src, srcRect, [constantAlpha](uint32_t& d, uint32_t s) {
        // Effective coverage is the source alpha scaled by constantAlpha; at 0 the destination
        // pixel is left as it is.
        const uint32_t c = Div255((s >> 24) * constantAlpha);
        if (c == 0) return;
        const uint32_t da = d >> 24;
        if (c == 255 || da == 0) {
            // An untouched destination takes the pure source colour (no mix with the key colour).
            const uint32_t a = da + Div255((255 - da) * c);
            d = (a << 24) | (s & 0x00FFFFFFu);
            return;
        }
        // Alpha is composited "over": with da = 128 and c = 128, Div255(127·128) = 63, so a = 191.
        const uint32_t a = da + Div255((255 - da) * c);
        // The source weight is c·255 and the destination weight is da·(255 − c), both on the same
        // scale. total is never 0 here because c > 0. With da = c = 128, a destination channel of
        // 0 and a source channel of 255 give 170.
        const uint32_t wd = da * (255 - c);  // weight of the destination colour, times 255
        const uint32_t ws = c * 255;
        const uint32_t total = wd + ws;
        uint32_t out = a << 24;
        // Shifts 0, 8 and 16 cover the three colour bytes; the alpha byte was set from a above.
        for (int shift = 0; shift <= 16; shift += 8) {
            const uint32_t channel = (((d >> shift) & 0xFF) * wd + ((s >> shift) & 0xFF) * ws + total / 2) / total;
            out |= channel << shift;
        }
        d = out;
    });
}

bool TransparentBltPixels(TDeviceContext& dc, const TRect& dest, const TPixelView& src, const TRect& srcRect,
                          COLORREF keyColor)
{
    // The key and each source pixel are compared on their colour bytes only. Matching pixels leave
    // the destination as it is; the others are written with alpha 255.
    const uint32_t key = ColorToPixel(keyColor) & 0x00FFFFFFu;
    return ForEachPixel(dc, dest, src, srcRect, [key](uint32_t& d, uint32_t s) {
        if ((s & 0x00FFFFFFu) != key) d = s | 0xFF000000u;
    });
}
