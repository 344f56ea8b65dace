// Copies between device contexts: same-size block transfers with raster operations and
// nearest-neighbour stretches.
#include "platform/dc.h"
#include "platform/dc_painter.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool UsesSource(uint32_t rop)
{
    return rop == SRCCOPY || rop == NOTSRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT;
}

// One row of a source-combining raster operation; see dc.h for what happens to alpha.
void CombineRow(uint32_t* dst, const uint32_t* src, int32_t n, uint32_t rop)
{
    switch (rop) {
    case SRCCOPY:
        std::memmove(dst, src, static_cast<size_t>(n) * sizeof(uint32_t));
        break;
    case NOTSRCCOPY:
        for (int32_t i = 0; i < n; ++i) dst[i] = src[i] ^ 0x00FFFFFFu;
        break;
    case SRCPAINT:
        for (int32_t i = 0; i < n; ++i) dst[i] |= src[i] & 0x00FFFFFFu;
        break;
    case SRCAND:
        for (int32_t i = 0; i < n; ++i) dst[i] &= src[i] | 0xFF000000u;
        break;
    case SRCINVERT:
        for (int32_t i = 0; i < n; ++i) dst[i] ^= src[i] & 0x00FFFFFFu;
        break;
    default:
        break;
    }
}

TRect ViewBounds(const TPixelView& v) { return {0, 0, v.Width, v.Height}; }

bool SameStorage(const TPixelView& a, const TPixelView& b)
{
    if (!a.Bits || !b.Bits) return false;
    const uint32_t* aEnd = a.Bits + static_cast<ptrdiff_t>(a.Height) * a.Stride;
    const uint32_t* bEnd = b.Bits + static_cast<ptrdiff_t>(b.Height) * b.Stride;
    return a.Bits < bEnd && b.Bits < aEnd;
}

}  // namespace

bool TDeviceContext::BitBlt(int32_t x, int32_t y, int32_t w, int32_t h, const TDeviceContext& src, int32_t sx,
                            int32_t sy, uint32_t rop)
{
    if (!UsesSource(rop)) {
        PatBlt(x, y, w, h, rop);
        return true;
    }
    if (w <= 0 || h <= 0) return false;
    TDcPainter p(*this);
    const TPixelView& sv = src.Target();
    if (sv.IsEmpty()) return false;
    const TRect dst = p.ToView(Bounds(x, y, w, h));
    const TPoint s = src.LogicalToView({sx, sy});
    const int32_t ox = s.X - dst.Left, oy = s.Y - dst.Top;  // view offset from destination to source
    // Source pixels outside the source view are not drawn.
    const TRect area = IntersectRect(dst, OffsetRect(ViewBounds(sv), -ox, -oy));
    if (area.IsEmpty()) return true;
    const bool overlap = SameStorage(Target_, sv);
    std::vector<uint32_t> row;
    for (const TRect& c : p.Clip) {
        const TRect r = IntersectRect(area, c);
        if (r.IsEmpty()) continue;
        const int32_t n = r.Width();
        // Copying downwards within one buffer walks the rows bottom-up.
        const bool reverse = overlap && oy < 0;
        for (int32_t k = 0; k < r.Height(); ++k) {
            const int32_t yy = reverse ? r.Bottom - 1 - k : r.Top + k;
            const uint32_t* from = sv.Row(yy + oy) + r.Left + ox;
            if (overlap && rop != SRCCOPY) {
                row.assign(from, from + n);
                from = row.data();
            }
            CombineRow(Target_.Row(yy) + r.Left, from, n, rop);
        }
    }
    return true;
}

bool TDeviceContext::StretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, const TDeviceContext& src, int32_t sx,
                                int32_t sy, int32_t sw, int32_t sh, uint32_t rop)
{
    if (w == sw && h == sh && w > 0 && h > 0) return BitBlt(x, y, w, h, src, sx, sy, rop);
    if (!UsesSource(rop)) {
        PatBlt(x, y, w, h, rop);
        return true;
    }
    if (w == 0 || h == 0 || sw == 0 || sh == 0) return false;
    const bool mirrorX = (w < 0) != (sw < 0), mirrorY = (h < 0) != (sh < 0);
    const TRect dLogical{std::min(x, x + w), std::min(y, y + h), std::max(x, x + w), std::max(y, y + h)};
    const TRect sLogical{std::min(sx, sx + sw), std::min(sy, sy + sh), std::max(sx, sx + sw), std::max(sy, sy + sh)};
    const int32_t dw = dLogical.Width(), dh = dLogical.Height();
    const int32_t swAbs = sLogical.Width(), shAbs = sLogical.Height();

    TDcPainter p(*this);
    const TRect dst = p.ToView(dLogical);
    const TRect area = IntersectRect(dst, p.ClipBounds());
    if (area.IsEmpty()) return true;

    // The source rectangle in the source view, copied out first when both share storage.
    const TPixelView& sv = src.Target();
    const TPoint s0 = src.LogicalToView(sLogical.TopLeft());
    TPixelView source = sv;
    std::vector<uint32_t> copy;
    int32_t baseX = s0.X, baseY = s0.Y;
    if (SameStorage(Target_, sv)) {
        copy.assign(static_cast<size_t>(swAbs) * shAbs, 0);
        for (int32_t yy = 0; yy < shAbs; ++yy)
            for (int32_t xx = 0; xx < swAbs; ++xx) {
                const int32_t px = s0.X + xx, py = s0.Y + yy;
                copy[static_cast<size_t>(yy) * swAbs + xx] =
                    (px >= 0 && py >= 0 && px < sv.Width && py < sv.Height) ? sv.At(px, py) : 0;
            }
        source = TPixelView{copy.data(), swAbs, shAbs, swAbs};
        baseX = baseY = 0;
    }

    // Each destination pixel samples the source pixel under its centre.
    std::vector<int32_t> cols(static_cast<size_t>(dw));
    for (int32_t i = 0; i < dw; ++i) {
        int32_t k = static_cast<int32_t>((2 * static_cast<int64_t>(i) + 1) * swAbs / (2 * static_cast<int64_t>(dw)));
        cols[static_cast<size_t>(i)] = baseX + (mirrorX ? swAbs - 1 - k : k);
    }
    std::vector<uint32_t> row;
    for (const TRect& c : p.Clip) {
        const TRect r = IntersectRect(area, c);
        if (r.IsEmpty()) continue;
        for (int32_t yy = r.Top; yy < r.Bottom; ++yy) {
            const int32_t j = yy - dst.Top;
            int32_t k = static_cast<int32_t>((2 * static_cast<int64_t>(j) + 1) * shAbs / (2 * static_cast<int64_t>(dh)));
            const int32_t srcY = baseY + (mirrorY ? shAbs - 1 - k : k);
            if (srcY < 0 || srcY >= source.Height) continue;
            const uint32_t* srcRow = source.Row(srcY);
            uint32_t* out = Target_.Row(yy);
            int32_t xx = r.Left;
            while (xx < r.Right) {
                // Runs of destination pixels whose source lies inside the source view.
                while (xx < r.Right) {
                    const int32_t cx = cols[static_cast<size_t>(xx - dst.Left)];
                    if (cx >= 0 && cx < source.Width) break;
                    ++xx;
                }
                int32_t end = xx;
                row.clear();
                while (end < r.Right) {
                    const int32_t cx = cols[static_cast<size_t>(end - dst.Left)];
                    if (cx < 0 || cx >= source.Width) break;
                    row.push_back(srcRow[cx]);
                    ++end;
                }
                if (end > xx) CombineRow(out + xx, row.data(), end - xx, rop);
                xx = end;
            }
        }
    }
    return true;
}
