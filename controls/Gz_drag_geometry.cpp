// SPDX-License-Identifier: MIT
// Drag and snap arithmetic of the skinned frame.
#include "controls/Gz_drag_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Keeps the moving edge of a span whose other edge is Fixed: the length stays in [Min, Max]
// (Max 0: no upper limit). Sign is -1 for a left/top edge, +1 for a right/bottom one.
int32_t ClampedEdge(int32_t Fixed, int32_t Moved, int Sign, int32_t Min, int32_t Max)
{
    // Example for a left edge: Fixed 100, Moved 40 and Sign -1 give a length of 60. With Min 80
    // the length becomes 80 and the edge returns as 20, so the span stops at its minimum. Min is
    // applied after Max, so Min wins when Max is smaller.
    int32_t length = (Moved - Fixed) * Sign;
    if (Max > 0) length = std::min(length, Max);
    length = std::max(length, Min);
    return Fixed + length * Sign;
}

// A and B must be strictly closer than Size, so a Size of 0 or less never counts as near.
bool Near(int32_t A, int32_t B, int Size) { return std::abs(A - B) < Size; }

}  // namespace

// A caption drag moves the whole rectangle. A corner part sets two of the edge flags below, and
// any other part sets none, so Start comes back unchanged.
TRect DraggedFrameRect(TgzWindowHitTest Part, const TRect& Start, TPoint Delta, TPoint MinTrack, TPoint MaxTrack)
{
    TRect r = Start;
    if (Part == kwhtCaption) return OffsetRect(Start, Delta.X, Delta.Y);
    const bool left = Part == kwhtLeft || Part == kwhtTopLeft || Part == kwhtBottomLeft;
    const bool right = Part == kwhtRight || Part == kwhtTopRight || Part == kwhtBottomRight;
    const bool top = Part == kwhtTop || Part == kwhtTopLeft || Part == kwhtTopRight;
    const bool bottom = Part == kwhtBottom || Part == kwhtBottomLeft || Part == kwhtBottomRight;
    // Every edge is computed from Start, never from r. Each axis is therefore clamped on its own,
    // with the opposite edge as the fixed end.
    if (left) r.Left = ClampedEdge(Start.Right, Start.Left + Delta.X, -1, MinTrack.X, MaxTrack.X);
    if (right) r.Right = ClampedEdge(Start.Left, Start.Right + Delta.X, +1, MinTrack.X, MaxTrack.X);
    if (top) r.Top = ClampedEdge(Start.Bottom, Start.Top + Delta.Y, -1, MinTrack.Y, MaxTrack.Y);
    if (bottom) r.Bottom = ClampedEdge(Start.Top, Start.Bottom + Delta.Y, +1, MinTrack.Y, MaxTrack.Y);
    return r;
}

TRect SnapToArea(const TRect& R, const TRect& Area, int Size, int Shadow)
{
    // Only the visible window is measured: the shadow strip is cut off the right and bottom. The
    // offset is still applied to the full R, so the size never changes.
    const TRect w{R.Left, R.Top, R.Right - Shadow, R.Bottom - Shadow};
    int dx = 0, dy = 0;
    // Left wins over right, and top over bottom, when both are near. Example: Area.Left 0, w.Left
    // 6 and Size 10 give dx -6.
    if (Near(w.Left, Area.Left, Size)) dx = Area.Left - w.Left;
    else if (Near(w.Right, Area.Right, Size)) dx = Area.Right - w.Right;
    if (Near(w.Top, Area.Top, Size)) dy = Area.Top - w.Top;
    else if (Near(w.Bottom, Area.Bottom, Size)) dy = Area.Bottom - w.Bottom;
    return OffsetRect(R, dx, dy);
}

TRect SnapToWindow(const TRect& R, const TRect& Other, int Size, int Shadow)
{
    const TRect grown{R.Left - Size, R.Top - Size, R.Right + Size, R.Bottom + Size};
    // R grown by Size on every side must overlap Other. Windows that are far apart and whose edges
    // merely line up are not pulled together.
    if (IntersectRect(grown, Other).IsEmpty()) return R;
    TRect r = R;
    // Each step measures the rectangle as the previous steps left it.
    const auto w = [&] { return TRect{r.Left, r.Top, r.Right - Shadow, r.Bottom - Shadow}; };
    const auto alignVertically = [&] {
        if (Near(w().Top, Other.Top, Size)) r = OffsetRect(r, 0, Other.Top - w().Top);
        else if (Near(w().Bottom, Other.Bottom, Size)) r = OffsetRect(r, 0, Other.Bottom - w().Bottom);
    };
    const auto alignHorizontally = [&] {
        if (Near(w().Left, Other.Left, Size)) r = OffsetRect(r, Other.Left - w().Left, 0);
        else if (Near(w().Right, Other.Right, Size)) r = OffsetRect(r, Other.Right - w().Right, 0);
    };
    // The side-by-side placement comes first, and its vertical alignment is measured after that
    // move. The stacking test below then sees the shifted rectangle, so both snaps can apply at a
    // corner.
    if (Near(w().Left, Other.Right, Size)) {
        r = OffsetRect(r, Other.Right - w().Left, 0);
        alignVertically();
    } else if (Near(w().Right, Other.Left, Size)) {
        r = OffsetRect(r, Other.Left - w().Right, 0);
        alignVertically();
    }
    if (Near(w().Top, Other.Bottom, Size)) {
        r = OffsetRect(r, 0, Other.Bottom - w().Top);
        alignHorizontally();
    } else if (Near(w().Bottom, Other.Top, Size)) {
        r = OffsetRect(r, 0, Other.Top - w().Bottom);
        alignHorizontally();
    }
    return r;
}

bool FormsDocked(const TRect& B, const TRect& Other, int Size)
{
    const TRect grown{Other.Left - Size, Other.Top - Size, Other.Right + Size, Other.Bottom + Size};
    if (IntersectRect(grown, B).IsEmpty()) return false;
    // Edges must be exactly equal, not merely within Size, and no shadow is subtracted here.
    return B.Left == Other.Right || B.Right == Other.Left || B.Top == Other.Bottom || B.Bottom == Other.Top;
}
