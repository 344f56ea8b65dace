// SPDX-License-Identifier: MIT
// Closed shapes: the pen draws the outline inside the bounding rectangle, the brush fills the
// rest. Without a pen the platform's shapes are one pixel smaller at the right and bottom.
#include "platform/dc.h"
#include "platform/dc_painter.h"

#include <algorithm>
#include <vector>

namespace {

TRect Ordered(int32_t l, int32_t t, int32_t r, int32_t b)
{
    return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

TRect Inset(const TRect& r, int32_t d) { return {r.Left + d, r.Top + d, r.Right - d, r.Bottom - d}; }

int32_t PenWidth(const TLogPen& pen) { return std::max<int32_t>(1, pen.Width); }

}  // namespace

void TDeviceContext::Rectangle(int32_t l, int32_t t, int32_t r, int32_t b)
{
    TRect rect = Ordered(l, t, r, b);
    TDcPainter p(*this);
    const TPaint fill = p.Mixed(p.BrushPaint(FState.Brush));
    // With no pen the fill stops one pixel short at the right and bottom. For example, (0,0,10,10)
    // fills (0,0,9,9), which is 9x9 pixels.
    if (FState.Pen.Style == PS_NULL) {
        p.FillRect(p.ToView({rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1}), fill);
        return;
    }
    if (rect.IsEmpty()) return;
    const int32_t w = PenWidth(FState.Pen);
    // The brush fills the inside of the pen band. For example, (0,0,10,10) with w 2 fills
    // (2,2,8,8).
    p.FillRect(p.ToView(Inset(rect, w)), fill);
    // One-pixel styled pens go through Polyline so the dash pattern runs on round the corners.
    // Right-1 and Bottom-1 are the last pixel rows, and returning to the first corner closes the
    // outline.
    if (w == 1 && FState.Pen.Style != PS_SOLID && FState.Pen.Style != PS_INSIDEFRAME) {
        const TPoint corners[] = {{rect.Left, rect.Top},
                                  {rect.Right - 1, rect.Top},
                                  {rect.Right - 1, rect.Bottom - 1},
                                  {rect.Left, rect.Bottom - 1},
                                  {rect.Left, rect.Top}};
        Polyline(corners, 5);
        return;
    }
    // Wider or solid pens fill the band as one region, so an XOR or NOT mix meets each pixel once.
    TRegion outline(p.ToView(rect));
    outline.Subtract(p.ToView(Inset(rect, w)));
    p.FillRegion(outline, p.Mixed(TDcPainter::Solid(FState.Pen.Color)));
}

void TDeviceContext::RoundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t ew, int32_t eh)
{
    TRect rect = Ordered(l, t, r, b);
    TDcPainter p(*this);
    const TPaint fill = p.Mixed(p.BrushPaint(FState.Brush));
    if (FState.Pen.Style == PS_NULL) {
        p.FillRegion(TRegion::FromRoundRect(p.ToView({rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1}), ew, eh),
                     fill);
        return;
    }
    // Nothing is drawn, and no regions are built, when the shape lies wholly outside the clip.
    if (rect.IsEmpty() || IntersectRect(p.ToView(rect), p.ClipBounds()).IsEmpty()) return;
    const int32_t w = PenWidth(FState.Pen);
    const TRegion outer = TRegion::FromRoundRect(p.ToView(rect), ew, eh);
    const TRegion inner =
        TRegion::FromRoundRect(p.ToView(Inset(rect, w)), std::max(0, ew - 2 * w), std::max(0, eh - 2 * w));
    p.FillRegion(inner, fill);
    TRegion outline;
    outline.Combine(outer, inner, RGN_DIFF);
    p.FillRegion(outline, p.Mixed(TDcPainter::Solid(FState.Pen.Color)));
}

void TDeviceContext::Ellipse(int32_t l, int32_t t, int32_t r, int32_t b)
{
    const TRect rect = Ordered(l, t, r, b);
    // Drawn as a round rectangle whose corner ellipse spans the whole rectangle.
    RoundRect(rect.Left, rect.Top, rect.Right, rect.Bottom, rect.Width(), rect.Height());
}

void TDeviceContext::Polygon(const TPoint* points, size_t count)
{
    if (count < 2) return;
    TDcPainter p(*this);
    std::vector<TPoint> view(points, points + count);
    for (TPoint& pt : view) pt = p.ToView(pt);
    // Each vertex counts as a 1x1 pixel, so the box covers every vertex and can cull shapes wholly
    // outside the clip.
    TRect box{view[0].X, view[0].Y, view[0].X + 1, view[0].Y + 1};
    for (const TPoint& pt : view)
        box = {std::min(box.Left, pt.X), std::min(box.Top, pt.Y), std::max(box.Right, pt.X + 1),
               std::max(box.Bottom, pt.Y + 1)};
    if (IntersectRect(box, p.ClipBounds()).IsEmpty()) return;
    p.FillRegion(TRegion::FromPolygon(view.data(), view.size(), FState.PolyFillMode),
                 p.Mixed(p.BrushPaint(FState.Brush)));
    // The outline is passed in logical points because Polyline maps them itself. The first point
    // is repeated to close the outline, and a null pen makes Polyline draw nothing.
    std::vector<TPoint> closed(points, points + count);
    closed.push_back(points[0]);
    Polyline(closed.data(), closed.size());
}
