// SPDX-License-Identifier: MIT
#pragma once
// Regions: sets of pixels kept as banded rectangle lists. Windows are shaped by them, invalid
// areas are collected in them and device contexts clip to them.
#include "platform/types.h"

#include <cstddef>
#include <vector>

// Combine modes.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// What a region is made of, as combine and offset answer it.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// Polygon fill rules.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// The rectangles are ordered in y-bands: every rectangle of a band has the band's top and
// bottom, a band's rectangles are sorted by x and neither overlap nor touch, and two bands that
// touch never hold the same spans (they would have been merged). So equal regions have equal
// lists, and the list is the smallest of its kind.
class TRegion {
public:
    TRegion() = default;
    explicit TRegion(const TRect& r);

    static TRegion FromRects(const TRect* rects, size_t count);
    static TRegion FromRects(const std::vector<TRect>& rects) { return FromRects(rects.data(), rects.size()); }
    // The rectangle with its corners cut by quarter ellipses of the given full width and height
    // (clamped to the rectangle); a full-size ellipse gives an elliptic region.
    static TRegion FromRoundRect(const TRect& r, int32_t ellipseWidth, int32_t ellipseHeight);
    static TRegion FromEllipse(const TRect& r) { return FromRoundRect(r, r.Width(), r.Height()); }
    // The pixels whose centres lie inside the polygon by the fill rule (ALTERNATE or WINDING).
    static TRegion FromPolygon(const TPoint* points, size_t count, int fillMode);

    // Combine a and b into this region (either may be this region itself); answers the kind.
    int Combine(const TRegion& a, const TRegion& b, int mode);
    int Offset(int32_t dx, int32_t dy);

    bool IsEmpty() const { return FRects.empty(); }
    int Kind() const;
    bool ContainsPoint(TPoint p) const;
    bool ContainsPoint(int32_t x, int32_t y) const { return ContainsPoint(TPoint{x, y}); }
    // True when some pixel of r is in the region.
    bool IntersectsRect(const TRect& r) const;
    // True when every pixel of r is in the region (an empty r is contained).
    bool ContainsRect(const TRect& r) const;
    TRect Bounds() const { return FBounds; }
    const std::vector<TRect>& Rects() const { return FRects; }

    void Clear();
    void SetRect(const TRect& r);
    void Union(const TRegion& other) { Combine(*this, other, RGN_OR); }
    void Union(const TRect& r) { Combine(*this, TRegion(r), RGN_OR); }
    void Intersect(const TRegion& other) { Combine(*this, other, RGN_AND); }
    void Intersect(const TRect& r) { Combine(*this, TRegion(r), RGN_AND); }
    void Subtract(const TRegion& other) { Combine(*this, other, RGN_DIFF); }
    void Subtract(const TRect& r) { Combine(*this, TRegion(r), RGN_DIFF); }

    friend bool operator==(const TRegion& a, const TRegion& b) { return a.FRects == b.FRects; }

private:
    friend class TRegionBuilder;
    std::vector<TRect> FRects;
    TRect FBounds{};
};

// The platform's region calls over TRegion, for code that is written in their terms.
int CombineRgn(TRegion& dest, const TRegion& a, const TRegion& b, int mode);
int OffsetRgn(TRegion& r, int32_t dx, int32_t dy);
bool PtInRegion(const TRegion& r, int32_t x, int32_t y);
bool RectInRegion(const TRegion& r, const TRect& rect);
bool EqualRgn(const TRegion& a, const TRegion& b);
int GetRgnBox(const TRegion& r, TRect& box);
// The platform draws round rectangles and ellipses one pixel wider and taller than the regions
// it makes of the same coordinates: these cover (left, top) to (right - 1, bottom - 1).
TRegion CreateRoundRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t ellipseWidth,
                           int32_t ellipseHeight);
TRegion CreateEllipticRgn(int32_t left, int32_t top, int32_t right, int32_t bottom);
