// SPDX-License-Identifier: MIT
#pragma once
// Pixel writing for the device context's drawing calls: one snapshot of the target, the
// logical-to-view mapping and the clip rectangles, and the clipped fills every primitive ends in.
// Internal to the platform's drawing code.
#include "platform/dc.h"

enum class TPaintKind { solid, pattern, invert, patternInvert, xorSolid };

struct TPaint {
    TPaintKind Kind = TPaintKind::solid;
    uint32_t Pixel = 0xFF000000;             // solid
    const TBrushPattern* Pattern = nullptr;  // pattern kinds
    TPoint PatternOrigin;                    // view position of pattern pixel (0, 0)
};

// How a drawing call meets a target whose pixels may be older than the picture in places
// (TTargetCatchUp): brought up to date under the whole clip at once, or by the call itself where
// it reads and writes (FillRect and FillRegion always say so).
enum class TTargetUse { tuReadAll, tuSaysWhere };

class TDcPainter {
public:
    explicit TDcPainter(const TDeviceContext& dc, TTargetUse use = TTargetUse::tuReadAll);

    // Coordinates beyond any drawable size are held at +-2^30 instead of overflowing.
    static int32_t Saturate(int64_t v)
    {
        return static_cast<int32_t>(v < -(1 << 30) ? -(1 << 30) : v > (1 << 30) ? (1 << 30) : v);
    }
    TPoint ToView(TPoint logical) const
    {
        return {Saturate(int64_t{logical.X} + Dx), Saturate(int64_t{logical.Y} + Dy)};
    }
    TRect ToView(const TRect& r) const
    {
        return {Saturate(int64_t{r.Left} + Dx), Saturate(int64_t{r.Top} + Dy), Saturate(int64_t{r.Right} + Dx),
                Saturate(int64_t{r.Bottom} + Dy)};
    }
    bool Visible(int32_t x, int32_t y) const;
    const TRect& ClipBounds() const { return Bounds; }

    TPaint BrushPaint(const TLogBrush& brush) const;  // Kind solid with alpha 0 marks "no paint"
    static TPaint Solid(COLORREF c) { return TPaint{TPaintKind::solid, ColorToPixel(c)}; }
    // The pen's or brush's paint as the DC's mix (SetROP2) puts it on the pixels.
    TPaint Mixed(const TPaint& paint) const;
    bool Overwrites() const { return Dc.ROP2() == R2_COPYPEN || Dc.ROP2() == R2_BLACK || Dc.ROP2() == R2_WHITE; }

    void FillRect(const TRect& view, const TPaint& paint) const;
    void FillRegion(const TRegion& view, const TPaint& paint) const;
    void Plot(int32_t x, int32_t y, const TPaint& paint) const;

    const TDeviceContext& Dc;
    const TPixelView& View;
    const std::vector<TRect>& Clip;
    int32_t Dx = 0;  // logical to view
    int32_t Dy = 0;
    TRect Bounds;  // union of the clip rectangles

private:
    void FillSpan(uint32_t* row, int32_t y, int32_t x0, int32_t x1, const TPaint& paint) const;
};

// Whether a paint would draw anything (a hollow brush gives none).
inline bool Paints(const TPaint& p) { return p.Kind != TPaintKind::solid || (p.Pixel >> 24) != 0; }
