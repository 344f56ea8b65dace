// SPDX-License-Identifier: MIT
// Rectangle fills, frames, inversions and single pixels.
#include "platform/dc.h"
#include "platform/dc_painter.h"

#include <utility>

namespace {

// Negative sizes are flipped so the rectangle runs from the smaller to the larger edge: x = 10
// with w = −4 gives Left 6 and Right 10.
TRect Normalized(int32_t x, int32_t y, int32_t w, int32_t h)
{
    TRect r{x, y, x + w, y + h};
    if (r.Right < r.Left) std::swap(r.Left, r.Right);
    if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
    return r;
}

// The focus rectangle's dots: every other pixel, in a checker aligned to the brush origin.
const TBrushPattern& FocusPattern()
{
    // Built once, on first use. Entries where x + y is even carry all colour bits and a zero alpha
    // byte, and the rest are 0, so an xor leaves every other pixel unchanged.
    static const TBrushPattern pattern = [] {
        TBrushPattern p{};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) p[y * 8 + x] = ((x + y) & 1) == 0 ? 0x00FFFFFFu : 0u;
        return p;
    }();
    return pattern;
}

}  // namespace

void TDeviceContext::FillRect(const TRect& r, const TLogBrush& brush)
{
    TDcPainter p(*this, TTargetUse::tuSaysWhere);
    p.FillRect(p.ToView(r), p.BrushPaint(brush));
}

void TDeviceContext::FrameRect(const TRect& r, const TLogBrush& brush)
{
    // An empty rectangle draws no frame.
    if (r.IsEmpty()) return;
    TDcPainter p(*this, TTargetUse::tuSaysWhere);
    const TPaint paint = p.BrushPaint(brush);
    const TRect v = p.ToView(r);
    p.FillRect({v.Left, v.Top, v.Right, v.Top + 1}, paint);
    // The bottom row is drawn only when the height exceeds 1, so a one-row rectangle does not get
    // the same row twice. The side columns below cover only the rows between the top and bottom
    // lines.
    if (v.Height() > 1) p.FillRect({v.Left, v.Bottom - 1, v.Right, v.Bottom}, paint);
    p.FillRect({v.Left, v.Top + 1, v.Left + 1, v.Bottom - 1}, paint);
    if (v.Width() > 1) p.FillRect({v.Right - 1, v.Top + 1, v.Right, v.Bottom - 1}, paint);
}

void TDeviceContext::InvertRect(const TRect& r)
{
    TDcPainter p(*this, TTargetUse::tuSaysWhere);
    p.FillRect(p.ToView(r), TPaint{TPaintKind::invert});
}

void TDeviceContext::PatBlt(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rop)
{
    TDcPainter p(*this, TTargetUse::tuSaysWhere);
    // Negative sizes are normalised first. A raster operation not listed in the switch draws
    // nothing.
    const TRect v = p.ToView(Normalized(x, y, w, h));
    switch (rop) {
    case PATCOPY: p.FillRect(v, p.BrushPaint(FState.Brush)); break;
    case PATINVERT: {
        TPaint paint = p.BrushPaint(FState.Brush);
        // A pattern brush keeps its pattern and only switches to the xor kind.
        if (paint.Kind == TPaintKind::pattern) {
            paint.Kind = TPaintKind::patternInvert;
        } else if (Paints(paint)) {
            // A solid brush: xor with its colour, as a one-colour pattern.
            static thread_local TBrushPattern solid;
            // The paint keeps a pointer to this buffer, so it needs storage that outlives the
            // call. thread_local gives each thread its own copy, and the fill is redone on every
            // call.
            solid.fill(paint.Pixel);
            paint = TPaint{TPaintKind::patternInvert, 0, &solid, {}};
        }
        p.FillRect(v, paint);
        break;
    }
    case DSTINVERT: p.FillRect(v, TPaint{TPaintKind::invert}); break;
    case BLACKNESS: p.FillRect(v, TDcPainter::Solid(0)); break;
    case WHITENESS: p.FillRect(v, TDcPainter::Solid(0xFFFFFF)); break;
    default: break;
    }
}

void TDeviceContext::FillRgn(const TRegion& logical, const TLogBrush& brush)
{
    TDcPainter p(*this, TTargetUse::tuSaysWhere);
    // The region is shifted on a copy, so the caller's region keeps its logical coordinates.
    TRegion v = logical;
    v.Offset(p.Dx, p.Dy);
    p.FillRegion(v, p.BrushPaint(brush));
}

void TDeviceContext::DrawFocusRect(const TRect& r)
{
    if (r.IsEmpty()) return;
    TDcPainter p(*this, TTargetUse::tuSaysWhere);
    const TPoint dev = DeviceOrigin();
    // The checker's phase comes from the brush origin moved by the device origin, so the dots are
    // aligned in device terms rather than by the rectangle's position.
    const TPaint paint{
        TPaintKind::patternInvert, 0, &FocusPattern(), {FState.BrushOrg.X + dev.X, FState.BrushOrg.Y + dev.Y}};
    const TRect v = p.ToView(r);
    // Each pixel is inverted once, so a second call restores the picture.
    p.FillRect({v.Left, v.Top, v.Right, v.Top + 1}, paint);
    if (v.Height() > 1) p.FillRect({v.Left, v.Bottom - 1, v.Right, v.Bottom}, paint);
    p.FillRect({v.Left, v.Top + 1, v.Left + 1, v.Bottom - 1}, paint);
    if (v.Width() > 1) p.FillRect({v.Right - 1, v.Top + 1, v.Right, v.Bottom - 1}, paint);
}

void TDeviceContext::SetPixel(int32_t x, int32_t y, COLORREF c)
{
    TDcPainter p(*this);
    const TPoint v = p.ToView(TPoint{x, y});
    p.Plot(v.X, v.Y, TDcPainter::Solid(c));
}

COLORREF TDeviceContext::GetPixel(int32_t x, int32_t y) const
{
    TDcPainter p(*this);
    const TPoint v = p.ToView(TPoint{x, y});
    // The target pixel is read only at a point the painter reports as visible; at any other point
    // the result is CLR_INVALID.
    if (!p.Visible(v.X, v.Y)) return CLR_INVALID;
    return PixelToColor(FTarget.At(v.X, v.Y));
}
