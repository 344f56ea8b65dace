// Pen lines: Bresenham steps, the end point excluded, styled and wide pens.
#include "platform/dc.h"
#include "platform/dc_painter.h"

#include <cstdlib>
#include <span>

namespace {

// Dash patterns of one-pixel pens, as on and off lengths in pixels.
std::span<const int32_t> DashPattern(int style)
{
    static const int32_t dash[] = {18, 6};
    static const int32_t dot[] = {3, 3};
    static const int32_t dashDot[] = {9, 6, 3, 6};
    static const int32_t dashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return {};
    }
}

struct TLineDrawer {
    const TDcPainter& P;
    TPen Pen;
    TPaint Ink;
    TPaint Gap;  // opaque background of styled pens; no paint in transparent mode
    std::span<const int32_t> Dashes;
    int32_t PatternLength = 0;
    int32_t& Phase;

    TLineDrawer(const TDcPainter& p, const TPen& pen, COLORREF bk, int bkMode, int32_t& phase)
        : P(p), Pen(pen), Ink(TDcPainter::Solid(pen.Color)), Phase(phase)
    {
        Gap = bkMode == OPAQUE ? TDcPainter::Solid(bk) : TPaint{TPaintKind::solid, 0};
        if (Pen.Width <= 1) Dashes = DashPattern(pen.Style);
        for (int32_t d : Dashes) PatternLength += d;
    }

    const TPaint& PaintAt()
    {
        if (Dashes.empty()) return Ink;
        int32_t pos = Phase % PatternLength;
        ++Phase;
        for (size_t i = 0; i < Dashes.size(); ++i) {
            if (pos < Dashes[i]) return i % 2 == 0 ? Ink : Gap;
            pos -= Dashes[i];
        }
        return Ink;
    }

    void Stamp(int32_t x, int32_t y)
    {
        const TPaint& paint = PaintAt();
        if (!Paints(paint)) return;
        if (Pen.Width <= 1) {
            P.Plot(x, y, paint);
            return;
        }
        const int32_t h = Pen.Width / 2;
        P.FillRect({x - h, y - h, x - h + Pen.Width, y - h + Pen.Width}, paint);
    }

    // From a to b in view coordinates; b itself is drawn only by wide pens.
    void Line(TPoint a, TPoint b)
    {
        const int32_t dx = std::abs(b.X - a.X), dy = std::abs(b.Y - a.Y);
        const int32_t sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
        int32_t x = a.X, y = a.Y;
        if (dx >= dy) {
            int32_t err = 2 * dy - dx;
            for (int32_t i = 0; i < dx; ++i) {
                Stamp(x, y);
                if (err > 0 || (err == 0 && sx > 0)) {
                    y += sy;
                    err -= 2 * dx;
                }
                err += 2 * dy;
                x += sx;
            }
        } else {
            int32_t err = 2 * dx - dy;
            for (int32_t i = 0; i < dy; ++i) {
                Stamp(x, y);
                if (err > 0 || (err == 0 && sy > 0)) {
                    x += sx;
                    err -= 2 * dy;
                }
                err += 2 * dx;
                y += sy;
            }
        }
        if (Pen.Width > 1) Stamp(b.X, b.Y);
    }
};

}  // namespace

void TDeviceContext::LineTo(int32_t x, int32_t y)
{
    const TPoint from = State_.Pos;
    State_.Pos = {x, y};
    if (State_.Pen.Style == PS_NULL) return;
    TDcPainter p(*this);
    TLineDrawer d(p, State_.Pen, State_.BkColor, State_.BkMode, PenPhase_);
    d.Line(p.ToView(from), p.ToView(TPoint{x, y}));
}

void TDeviceContext::Polyline(const TPoint* points, size_t count)
{
    if (count < 2 || State_.Pen.Style == PS_NULL) return;
    TDcPainter p(*this);
    int32_t phase = 0;
    TLineDrawer d(p, State_.Pen, State_.BkColor, State_.BkMode, phase);
    for (size_t i = 1; i < count; ++i) d.Line(p.ToView(points[i - 1]), p.ToView(points[i]));
}
