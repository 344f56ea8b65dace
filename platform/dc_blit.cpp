// SPDX-License-Identifier: MIT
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
    case SRCCOPY: std::memmove(dst, src, static_cast<size_t>(n) * sizeof(uint32_t)); break;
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
    default: break;
    }
}

// A plain copy of a block, row after row. A frame's side bands are hundreds of rows of four to
// six pixels: the general row's switch and library call cost several times the bytes moved, so
// those widths are copied with the width known at compile time. Rows may overlap only when
// the caller walks them in the direction that keeps the source ahead.
template <int32_t N>
void CopyNarrowRows(uint32_t* Dst, intptr_t DstStride, const uint32_t* Src, intptr_t SrcStride, int32_t Rows)
{
    for (int32_t k = 0; k < Rows; ++k, Dst += DstStride, Src += SrcStride) {
        uint32_t row[N];
        std::memcpy(row, Src, sizeof row);
        std::memcpy(Dst, row, sizeof row);
    }
}

void CopyRows(uint32_t* Dst, intptr_t DstStride, const uint32_t* Src, intptr_t SrcStride, int32_t N, int32_t Rows)
{
    switch (N) {
    case 4: return CopyNarrowRows<4>(Dst, DstStride, Src, SrcStride, Rows);
    case 5: return CopyNarrowRows<5>(Dst, DstStride, Src, SrcStride, Rows);
    case 6: return CopyNarrowRows<6>(Dst, DstStride, Src, SrcStride, Rows);
    default:
        for (int32_t k = 0; k < Rows; ++k, Dst += DstStride, Src += SrcStride)
            std::memmove(Dst, Src, static_cast<size_t>(N) * sizeof(uint32_t));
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
    TDcPainter p(*this, TTargetUse::tuSaysWhere);
    const TPixelView& sv = src.Target();
    if (sv.IsEmpty()) return false;
    const TRect dst = p.ToView(Bounds(x, y, w, h));
    const TPoint s = src.LogicalToView({sx, sy});
    const int32_t ox = s.X - dst.Left, oy = s.Y - dst.Top;  // view offset from destination to source
    // Source pixels outside the source view are not drawn.
    const TRect area = IntersectRect(dst, OffsetRect(ViewBounds(sv), -ox, -oy));
    if (area.IsEmpty()) return true;
    src.PrepareRead(OffsetRect(area, ox, oy));
    const bool overlap = SameStorage(FTarget, sv);
    std::vector<uint32_t> row;
    for (const TRect& c : p.Clip) {
        const TRect r = IntersectRect(area, c);
        if (r.IsEmpty()) continue;
        const int32_t n = r.Width();
        // Copying downwards within one buffer walks the rows bottom-up.
        const bool reverse = overlap && oy < 0;
        if (rop == SRCCOPY) {
            PrepareOverwrite(r);
            const intptr_t dStride = FTarget.Stride, sStride = sv.Stride;
            const int32_t first = reverse ? r.Bottom - 1 : r.Top;
            CopyRows(FTarget.Row(first) + r.Left, reverse ? -dStride : dStride, sv.Row(first + oy) + r.Left + ox,
                     reverse ? -sStride : sStride, n, r.Height());
            continue;
        }
        PrepareRead(r);
        for (int32_t k = 0; k < r.Height(); ++k) {
            const int32_t yy = reverse ? r.Bottom - 1 - k : r.Top + k;
            const uint32_t* from = sv.Row(yy + oy) + r.Left + ox;
            if (overlap && rop != SRCCOPY) {
                row.assign(from, from + n);
                from = row.data();
            }
            CombineRow(FTarget.Row(yy) + r.Left, from, n, rop);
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
    // Sizes no view could hold are refused rather than overflowing.
    const int64_t x2 = int64_t{x} + w, y2 = int64_t{y} + h, sx2 = int64_t{sx} + sw, sy2 = int64_t{sy} + sh;
    constexpr int64_t kLimit = int64_t{1} << 30;
    for (int64_t v : {x2, y2, sx2, sy2})
        if (v < -kLimit || v > kLimit) return false;
    const TRect dLogical{std::min<int32_t>(x, static_cast<int32_t>(x2)), std::min<int32_t>(y, static_cast<int32_t>(y2)),
                         std::max<int32_t>(x, static_cast<int32_t>(x2)),
                         std::max<int32_t>(y, static_cast<int32_t>(y2))};
    const TRect sLogical{
        std::min<int32_t>(sx, static_cast<int32_t>(sx2)), std::min<int32_t>(sy, static_cast<int32_t>(sy2)),
        std::max<int32_t>(sx, static_cast<int32_t>(sx2)), std::max<int32_t>(sy, static_cast<int32_t>(sy2))};
    const int32_t dw = dLogical.Width(), dh = dLogical.Height();
    const int32_t swAbs = sLogical.Width(), shAbs = sLogical.Height();

    TDcPainter p(*this);
    const TRect dst = p.ToView(dLogical);
    const TRect area = IntersectRect(dst, p.ClipBounds());
    if (area.IsEmpty()) return true;

    // The source is read from a copy when it shares storage with the destination.
    const TPixelView& sv = src.Target();
    const TPoint s0 = src.LogicalToView(sLogical.TopLeft());
    src.PrepareRead(Bounds(s0.X, s0.Y, swAbs, shAbs));
    TPixelView source = sv;
    std::vector<uint32_t> copy;
    const int32_t baseX = s0.X, baseY = s0.Y;
    if (SameStorage(FTarget, sv)) {
        copy.resize(static_cast<size_t>(sv.Width) * sv.Height);
        for (int32_t yy = 0; yy < sv.Height; ++yy)
            std::memcpy(copy.data() + static_cast<size_t>(yy) * sv.Width, sv.Row(yy),
                        static_cast<size_t>(sv.Width) * 4);
        source = TPixelView{copy.data(), sv.Width, sv.Height, sv.Width};
    }

    // Each destination pixel samples the source pixel under its centre.
    // Only the visible columns are mapped: a huge destination costs no more than its view.
    std::vector<int32_t> cols(static_cast<size_t>(area.Width()));
    for (int32_t v = area.Left; v < area.Right; ++v) {
        const int64_t i = v - dst.Left;
        const int32_t k = static_cast<int32_t>((2 * i + 1) * swAbs / (2 * static_cast<int64_t>(dw)));
        cols[static_cast<size_t>(v - area.Left)] = baseX + (mirrorX ? swAbs - 1 - k : k);
    }
    std::vector<uint32_t> row;
    for (const TRect& c : p.Clip) {
        const TRect r = IntersectRect(area, c);
        if (r.IsEmpty()) continue;
        for (int32_t yy = r.Top; yy < r.Bottom; ++yy) {
            const int64_t j = yy - dst.Top;
            const int32_t k = static_cast<int32_t>((2 * j + 1) * shAbs / (2 * static_cast<int64_t>(dh)));
            const int32_t srcY = baseY + (mirrorY ? shAbs - 1 - k : k);
            if (srcY < 0 || srcY >= source.Height) continue;
            const uint32_t* srcRow = source.Row(srcY);
            uint32_t* out = FTarget.Row(yy);
            int32_t xx = r.Left;
            while (xx < r.Right) {
                // Runs of destination pixels whose source lies inside the source view.
                while (xx < r.Right) {
                    const int32_t cx = cols[static_cast<size_t>(xx - area.Left)];
                    if (cx >= 0 && cx < source.Width) break;
                    ++xx;
                }
                int32_t end = xx;
                row.clear();
                while (end < r.Right) {
                    const int32_t cx = cols[static_cast<size_t>(end - area.Left)];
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
