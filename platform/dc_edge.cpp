// SPDX-License-Identifier: MIT
// Three-dimensional edges in the system colours.
#include "platform/dc.h"
#include "platform/dc_painter.h"
#include "platform/system_metrics.h"

namespace {

// Colours of one ring: the top and left lines take TopLeft, the bottom and right lines take
// BottomRight.
struct TRing {
    COLORREF TopLeft;
    COLORREF BottomRight;
};

// One ring of the edge: the bottom and right lines run the full length, so the bottom-left and
// top-right corner pixels take the bottom-right colour.
void DrawRing(const TDcPainter& p, const TRect& r, TRing ring, UINT sides)
{
    if (r.IsEmpty()) return;
    const TPaint tl = TDcPainter::Solid(ring.TopLeft), br = TDcPainter::Solid(ring.BottomRight);
    if (sides & BF_LEFT) p.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom - 1}, tl);
    if (sides & BF_TOP) p.FillRect({r.Left, r.Top, r.Right - 1, r.Top + 1}, tl);
    if (sides & BF_RIGHT) p.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, br);
    if (sides & BF_BOTTOM) p.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, br);
}

}  // namespace

void TDeviceContext::DrawEdge(TRect& r, UINT edge, UINT flags)
{
    const COLORREF kHighlight = GetSysColor(COLOR_3DHILIGHT), kLight = GetSysColor(COLOR_3DLIGHT),
                   kFace = GetSysColor(COLOR_3DFACE), kShadow = GetSysColor(COLOR_3DSHADOW),
                   kDarkShadow = GetSysColor(COLOR_3DDKSHADOW), kWindowFrame = GetSysColor(COLOR_WINDOWFRAME),
                   kWindow = GetSysColor(COLOR_WINDOW);
    TDcPainter p(*this);
    TRect v = p.ToView(r);
    // Each part of edge that is present draws one ring. The rectangle then moves one pixel inward
    // on each drawn side, so the inner ring sits inside the outer one.
    const UINT outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
    TRing outerRing{}, innerRing{};
    if (flags & BF_MONO) {
        outerRing = {kWindowFrame, kWindowFrame};
        innerRing = {kWindow, kWindow};
    } else if (flags & BF_FLAT) {
        outerRing = {kShadow, kShadow};
        innerRing = {kFace, kFace};
    } else {
        // Any outer value other than the sunken one takes the raised colours, and likewise for the
        // inner ring.
        outerRing = outer == BDR_SUNKENOUTER ? TRing{kShadow, kHighlight} : TRing{kLight, kDarkShadow};
        innerRing = inner == BDR_SUNKENINNER ? TRing{kDarkShadow, kLight} : TRing{kHighlight, kShadow};
        // BF_SOFT only lightens the top-left of raised rings; sunken rings keep their colours.
        if (flags & BF_SOFT) {
            if (outer == BDR_RAISEDOUTER) outerRing.TopLeft = kHighlight;
            if (inner == BDR_RAISEDINNER) innerRing.TopLeft = kLight;
        }
    }
    const UINT sides = flags & BF_RECT;
    // Only the drawn sides move inward. With BF_LEFT | BF_TOP and both rings, Left and Top each
    // advance by 2 while Right and Bottom stay put.
    auto shrink = [&](TRect& rect) {
        if (sides & BF_LEFT) ++rect.Left;
        if (sides & BF_TOP) ++rect.Top;
        if (sides & BF_RIGHT) --rect.Right;
        if (sides & BF_BOTTOM) --rect.Bottom;
    };
    if (outer) {
        DrawRing(p, v, outerRing, sides);
        shrink(v);
    }
    if (inner) {
        DrawRing(p, v, innerRing, sides);
        shrink(v);
    }
    if (flags & BF_MIDDLE) p.FillRect(v, TDcPainter::Solid((flags & BF_MONO) ? kWindow : kFace));
    // With BF_ADJUST, the caller's rectangle receives the interior left after the rings, turned
    // back into logical coordinates by undoing the painter's Dx and Dy.
    if (flags & BF_ADJUST) r = OffsetRect(v, -p.Dx, -p.Dy);
}
