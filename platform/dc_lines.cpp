// SPDX-License-Identifier: MIT
// Pen lines: Bresenham steps, the end point excluded, styled and wide pens.
#include "platform/dc.h"
#include "platform/dc_painter.h"

#include <algorithm>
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
    TLogPen Pen;
    TPaint Ink;
    TPaint Gap;  // opaque background of styled pens; no paint in transparent mode
    std::span<const int32_t> Dashes;
    int32_t PatternLength = 0;
    int32_t& Phase;

    // A wide pen's squares overlap; a mix that reads the pixels (XOR, NOT) must meet each pixel
    // once, so those squares are gathered and filled together.
    bool Gather = false;
    TRegion Gathered;

    TLineDrawer(const TDcPainter& p, const TLogPen& pen, COLORREF bk, int bkMode, int32_t& phase)
        : P(p), Pen(pen), Ink(p.Mixed(TDcPainter::Solid(pen.Color))), Phase(phase)
    {
        Gap = bkMode == OPAQUE ? p.Mixed(TDcPainter::Solid(bk)) : TPaint{TPaintKind::solid, 0};
        Gather = Pen.Width > 1 && !p.Overwrites();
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
        const TRect square{x - h, y - h, x - h + Pen.Width, y - h + Pen.Width};
        if (Gather) Gathered.Union(IntersectRect(square, P.ClipBounds()));
        else P.FillRect(square, paint);
    }

    void Finish()
    {
        if (Gather) P.FillRegion(Gathered, Ink);
        Gathered.Clear();
    }

    void Skip(int64_t steps)
    {
        if (PatternLength > 0) Phase = static_cast<int32_t>((Phase + steps) % PatternLength);
    }

    // From a to b in view coordinates; b itself is drawn only by wide pens. Only the steps whose
    // major coordinate can reach the clip are walked, so a line of any length costs no more than
    // its visible part; the walk starts from the state the full walk would have had there.
    void Line(TPoint a, TPoint b)
    {
        const int64_t dx = std::abs(int64_t{b.X} - a.X), dy = std::abs(int64_t{b.Y} - a.Y);
        const bool xMajor = dx >= dy;
        const int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
        const int64_t sMajor = (xMajor ? a.X < b.X : a.Y < b.Y) ? 1 : -1;
        const int64_t sMinor = (xMajor ? a.Y < b.Y : a.X < b.X) ? 1 : -1;
        const int64_t major0 = xMajor ? a.X : a.Y, minor0 = xMajor ? a.Y : a.X;
        const bool tie = sMajor > 0;  // which way an exact half step rounds

        const TRect& c = P.ClipBounds();
        const int64_t w = std::max<int64_t>(1, Pen.Width);
        const int64_t lo = (xMajor ? c.Left : c.Top) - w, hi = (xMajor ? c.Right : c.Bottom) + w;
        int64_t first = 0, last = major;  // steps [first, last)
        if (sMajor > 0) {
            first = std::max<int64_t>(first, lo - major0);
            last = std::min<int64_t>(last, hi - major0);
        } else {
            first = std::max<int64_t>(first, major0 - hi + 1);
            last = std::min<int64_t>(last, major0 - lo + 1);
        }
        if (first >= last) {
            Skip(major);
        } else {
            Skip(first);
            const int64_t m = first == 0 ? 0 : (2 * minor * first + major - (tie ? 0 : 1)) / (2 * major);
            int64_t err = 2 * minor - major + 2 * minor * first - 2 * major * m;
            int64_t pos = major0 + sMajor * first, other = minor0 + sMinor * m;
            for (int64_t i = first; i < last; ++i) {
                if (xMajor) Stamp(static_cast<int32_t>(pos), static_cast<int32_t>(other));
                else Stamp(static_cast<int32_t>(other), static_cast<int32_t>(pos));
                if (err > 0 || (err == 0 && tie)) {
                    other += sMinor;
                    err -= 2 * major;
                }
                err += 2 * minor;
                pos += sMajor;
            }
            Skip(major - last);
        }
        if (Pen.Width > 1) Stamp(b.X, b.Y);
    }
};

}  // namespace

void TDeviceContext::LineTo(int32_t x, int32_t y)
{
    const TPoint from = FState.Pos;
    FState.Pos = {x, y};
    if (FState.Pen.Style == PS_NULL) return;
    TDcPainter p(*this);
    TLineDrawer d(p, FState.Pen, FState.BkColor, FState.BkMode, FPenPhase);
    d.Line(p.ToView(from), p.ToView(TPoint{x, y}));
    d.Finish();
}

void TDeviceContext::Polyline(const TPoint* points, size_t count)
{
    if (count < 2 || FState.Pen.Style == PS_NULL) return;
    TDcPainter p(*this);
    int32_t phase = 0;
    TLineDrawer d(p, FState.Pen, FState.BkColor, FState.BkMode, phase);
    for (size_t i = 1; i < count; ++i) d.Line(p.ToView(points[i - 1]), p.ToView(points[i]));
    d.Finish();
}
