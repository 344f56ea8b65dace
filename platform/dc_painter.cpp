// SPDX-License-Identifier: MIT
#include "platform/dc_painter.h"

#include <algorithm>
#include <cstring>

// Dx and Dy are where the logical origin lands in view coordinates, so ToView is a plain shift.
// Bounds gathers all clip rectangles. With tuReadAll every clip rectangle is brought up to date
// before any drawing; with tuSaysWhere the fills do that themselves, rectangle by rectangle.
TDcPainter::TDcPainter(const TDeviceContext& dc, TTargetUse use) : Dc(dc), View(dc.Target()), Clip(dc.ViewClipRects())
{
    const TPoint origin = dc.LogicalToView({0, 0});
    Dx = origin.X;
    Dy = origin.Y;
    for (const TRect& r : Clip) Bounds = UnionRect(Bounds, r);
    if (use == TTargetUse::tuReadAll)
        for (const TRect& r : Clip) dc.PrepareRead(r);
}

// The bounds test rejects most outside points cheaply. With a single clip rectangle it is taken as
// the whole answer; otherwise the point must lie in one of the rectangles.
bool TDcPainter::Visible(int32_t x, int32_t y) const
{
    if (!Bounds.Contains({x, y})) return false;
    if (Clip.size() == 1) return true;
    return std::any_of(Clip.begin(), Clip.end(), [&](const TRect& r) { return r.Contains({x, y}); });
}

TPaint TDcPainter::BrushPaint(const TLogBrush& brush) const
{
    // A null brush becomes solid with alpha 0, which Paints reports as drawing nothing.
    if (brush.Style == BS_NULL) return TPaint{TPaintKind::solid, 0};
    if (brush.Style == BS_PATTERN && brush.Pattern) {
        // The pattern's origin is the brush origin shifted by the device origin. A pattern brush
        // with no pattern data falls through to its solid colour.
        const TPoint org = Dc.BrushOrg();
        const TPoint dev = Dc.DeviceOrigin();
        return TPaint{TPaintKind::pattern, 0, brush.Pattern.get(), {org.X + dev.X, org.Y + dev.Y}};
    }
    return Solid(brush.Color);
}

TPaint TDcPainter::Mixed(const TPaint& paint) const
{
    // A no-paint value stays one under every mix, so a hollow brush stays hollow. R2_NOP also
    // yields no paint.
    if (!Paints(paint)) return paint;
    switch (Dc.ROP2()) {
    case R2_BLACK: return Solid(RGB(0, 0, 0));
    case R2_WHITE: return Solid(RGB(255, 255, 255));
    case R2_NOP: return TPaint{TPaintKind::solid, 0};
    case R2_NOT: return TPaint{TPaintKind::invert};
    // XOR becomes xorSolid for a solid paint and patternInvert for a pattern. Other kinds, and any
    // mix not listed here, leave the paint as it is.
    case R2_XORPEN:
        if (paint.Kind == TPaintKind::solid) return TPaint{TPaintKind::xorSolid, paint.Pixel};
        if (paint.Kind == TPaintKind::pattern)
            return TPaint{TPaintKind::patternInvert, 0, paint.Pattern, paint.PatternOrigin};
        return paint;
    default: return paint;
    }
}

// Fills the half-open columns [x0, x1) of one row. Invert and XOR change only the colour bytes and
// keep alpha.
void TDcPainter::FillSpan(uint32_t* row, int32_t y, int32_t x0, int32_t x1, const TPaint& paint) const
{
    switch (paint.Kind) {
    case TPaintKind::solid: std::fill(row + x0, row + x1, paint.Pixel); break;
    case TPaintKind::invert:
        for (int32_t x = x0; x < x1; ++x) row[x] ^= 0x00FFFFFFu;
        break;
    case TPaintKind::xorSolid:
        for (int32_t x = x0; x < x1; ++x) row[x] ^= paint.Pixel & 0x00FFFFFFu;
        break;
    case TPaintKind::pattern:
    case TPaintKind::patternInvert: {
        // The 8x8 tile repeats from PatternOrigin. For example, origin Y 3 and y 1 give (1 - 3) &
        // 7 = 6, which is tile row 6. Stored pattern pixels are forced to full alpha.
        const uint32_t* pat = paint.Pattern->data() + ((y - paint.PatternOrigin.Y) & 7) * 8;
        if (paint.Kind == TPaintKind::pattern)
            for (int32_t x = x0; x < x1; ++x) row[x] = pat[(x - paint.PatternOrigin.X) & 7] | 0xFF000000u;
        else
            for (int32_t x = x0; x < x1; ++x) row[x] ^= pat[(x - paint.PatternOrigin.X) & 7] & 0x00FFFFFFu;
        break;
    }
    }
}

void TDcPainter::FillRect(const TRect& view, const TPaint& paint) const
{
    if (!Paints(paint)) return;
    const TRect target = IntersectRect(view, Bounds);
    if (target.IsEmpty()) return;
    // Each clip rectangle is filled separately. Solid and pattern paints only prepare the target
    // for overwriting; mixing paints need its current pixels.
    for (const TRect& c : Clip) {
        const TRect r = IntersectRect(target, c);
        if (r.IsEmpty()) continue;
        // Solid and pattern paints store every pixel; the others mix with what is there.
        if (paint.Kind == TPaintKind::solid || paint.Kind == TPaintKind::pattern) Dc.PrepareOverwrite(r);
        else Dc.PrepareRead(r);
        if (paint.Kind == TPaintKind::solid) {
            // One row is filled and copied down: copying runs at memory speed.
            FillSpan(View.Row(r.Top), r.Top, r.Left, r.Right, paint);
            const uint32_t* first = View.Row(r.Top) + r.Left;
            for (int32_t y = r.Top + 1; y < r.Bottom; ++y)
                std::memcpy(View.Row(y) + r.Left, first, static_cast<size_t>(r.Width()) * sizeof(uint32_t));
            continue;
        }
        for (int32_t y = r.Top; y < r.Bottom; ++y) FillSpan(View.Row(y), y, r.Left, r.Right, paint);
    }
}

void TDcPainter::FillRegion(const TRegion& view, const TPaint& paint) const
{
    for (const TRect& r : view.Rects()) FillRect(r, paint);
}

void TDcPainter::Plot(int32_t x, int32_t y, const TPaint& paint) const
{
    if (Visible(x, y)) FillSpan(View.Row(y), y, x, x + 1, paint);
}
