// SPDX-License-Identifier: MIT
#include "platform/dc.h"

#include <algorithm>
#include <utility>

TLogPen CreatePen(int style, int32_t width, COLORREF color) { return TLogPen{style, width, color}; }
TLogBrush CreateSolidBrush(COLORREF color) { return TLogBrush{BS_SOLID, color, nullptr}; }
TLogBrush CreateHollowBrush() { return TLogBrush{BS_NULL, 0, nullptr}; }

TLogBrush CreatePatternBrush(const TPixelView& pattern)
{
    // An empty view gives a hollow brush rather than a pattern with nothing to sample.
    if (pattern.IsEmpty()) return CreateHollowBrush();
    auto pat = std::make_shared<TBrushPattern>();
    // Smaller views repeat: from a 3 × 2 view, cell (5, 3) takes pixel (2, 1); each cell is made
    // opaque.
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            (*pat)[y * 8 + x] = pattern.At(x % pattern.Width, y % pattern.Height) | 0xFF000000u;
    return TLogBrush{BS_PATTERN, 0, std::move(pat)};
}

TDeviceContext::TDeviceContext(const TPixelView& target, TPoint deviceOrigin)
    : FTarget(target), FDeviceOrigin(deviceOrigin)
{
}

void TDeviceContext::SetTarget(const TPixelView& target, TPoint deviceOrigin, TTargetCatchUp* catchUp)
{
    FTarget = target;
    FCatchUp = catchUp;
    FDeviceOrigin = deviceOrigin;
    // A new target invalidates the cached clip and the clip rectangles kept by saved states.
    ViewChanged();
}

TPoint TDeviceContext::LogicalToDevice(TPoint p) const
{
    // With window origin (10, 5) and viewport origin (2, 0), logical (10, 5) lands on device (2,
    // 0).
    return {p.X - FState.WindowOrg.X + FState.ViewportOrg.X, p.Y - FState.WindowOrg.Y + FState.ViewportOrg.Y};
}

TPoint TDeviceContext::DeviceToLogical(TPoint p) const
{
    return {p.X + FState.WindowOrg.X - FState.ViewportOrg.X, p.Y + FState.WindowOrg.Y - FState.ViewportOrg.Y};
}

TPoint TDeviceContext::LogicalToView(TPoint p) const
{
    const TPoint d = LogicalToDevice(p);
    return {d.X + FDeviceOrigin.X, d.Y + FDeviceOrigin.Y};
}

TRect TDeviceContext::ViewBoundsInDevice() const
{
    // The view's rectangle seen from the device: a 100 × 50 view with device origin (20, 10) gives
    // (−20, −10, 80, 40).
    return OffsetRect(TRect{0, 0, FTarget.Width, FTarget.Height}, -FDeviceOrigin.X, -FDeviceOrigin.Y);
}

void TDeviceContext::SetSystemClip(std::optional<TRegion> rgn)
{
    FSystemClip = std::move(rgn);
    // A new system clip also voids saved clip rectangles, which were met with the old one.
    ViewChanged();
}

namespace {

// The last few meetings of a system clip and a selected clip with what they gave. A window's
// frame is painted through a fresh DC each time, with the same visible region and the same
// client cut out; meeting them again cost more than drawing some of the pieces. Kept by value,
// so a window that changes its size or shape, or a clip that changes, simply misses.
struct TClipMeeting {
    // The two clips as they were met, in device coordinates.
    TRegion System, Selected;
    // The view's bounds in device coordinates; together with the device origin it decides the
    // answer, so both must match.
    TRect View;
    TPoint Origin;
    // The answer, already moved onto the view.
    std::vector<TRect> Rects;
};

struct TRecentClipMeetings {
    // At most four meetings are kept; the fifth replaces the oldest.
    static constexpr size_t Size = 4;
    std::vector<TClipMeeting> Entries;
    size_t Next = 0;

    const TClipMeeting* Find(const TRegion& System, const TRegion& Selected, const TRect& View, TPoint Origin) const
    {
        for (const TClipMeeting& e : Entries)
            if (e.View == View && e.Origin == Origin && e.System == System && e.Selected == Selected) return &e;
        return nullptr;
    }
    void Keep(TClipMeeting Meeting)
    {
        // Fills up to Size entries, then overwrites in turn: Next runs 0, 1, 2, 3, 0, so the fifth
        // meeting replaces the first.
        if (Entries.size() < Size) Entries.push_back(std::move(Meeting));
        else Entries[Next] = std::move(Meeting);
        Next = (Next + 1) % Size;
    }
};

// One cache per thread, shared by every DC on it, needs no lock.
thread_local TRecentClipMeetings RecentClipMeetings;

}  // namespace

const std::vector<TRect>& TDeviceContext::ViewClipRects() const
{
    // Valid until the selected clip, the target or the system clip changes.
    if (FClipValid) return FViewClip;
    // Worked out in device coordinates, where both clips are kept, and moved onto the view once.
    const TRect view = ViewBoundsInDevice();
    // Only a meeting of both clips on a non-empty target goes through the cache; the other cases
    // copy one region or none.
    const bool meeting = !FTarget.IsEmpty() && FSystemClip && FState.Clip;
    if (meeting) {
        if (const TClipMeeting* known = RecentClipMeetings.Find(*FSystemClip, *FState.Clip, view, FDeviceOrigin)) {
            FViewClip = known->Rects;
            FClipValid = true;
            return FViewClip;
        }
    }
    TRegion visible;
    // An empty target draws nowhere; one clip alone is taken as is; with neither, the whole view
    // is drawable.
    if (FTarget.IsEmpty()) visible.Clear();
    else if (meeting) visible.Combine(*FSystemClip, *FState.Clip, RGN_AND);
    else if (FSystemClip || FState.Clip) visible = FSystemClip ? *FSystemClip : *FState.Clip;
    else visible.SetRect(view);
    // The view intersection is skipped when the region already lies inside: bounds (0, 0, 50, 50)
    // within a view of (0, 0, 100, 100) stay as they are.
    if (IntersectRect(visible.Bounds(), view) != visible.Bounds()) visible.Intersect(view);
    // Device to view: adding the device origin.
    visible.Offset(FDeviceOrigin.X, FDeviceOrigin.Y);
    FViewClip = visible.Rects();
    FClipValid = true;
    // The meeting is kept with its rectangles in view coordinates, matching what a later hit
    // copies into FViewClip.
    if (meeting) RecentClipMeetings.Keep({*FSystemClip, *FState.Clip, view, FDeviceOrigin, FViewClip});
    return FViewClip;
}

void TDeviceContext::SetClip(std::optional<TRegion> rgn)
{
    // Only the cached rectangles are invalidated; the epoch stays, since a saved state restores
    // its own clip along with them.
    FState.Clip = std::move(rgn);
    ClipChanged();
}

int TDeviceContext::SelectClipRgn(const TRegion* rgn) { return ExtSelectClipRgn(rgn, RGN_COPY); }

int TDeviceContext::ExtSelectClipRgn(const TRegion* rgn, int mode)
{
    if (mode == RGN_COPY) {
        // RGN_COPY with null removes the selected clip, and the drawable area falls back to the
        // system clip and the view.
        if (rgn) SetClip(*rgn);
        else SetClip(std::nullopt);
        return rgn ? rgn->Kind() : SIMPLEREGION;
    }
    // Other modes need a region; modes outside RGN_AND..RGN_DIFF are refused.
    if (!rgn || mode < RGN_AND || mode > RGN_DIFF) return CLIP_ERROR;
    // With no selected clip the whole view stands in, so RGN_DIFF cuts a hole in it rather than in
    // nothing.
    TRegion current = FState.Clip ? *FState.Clip : TRegion(ViewBoundsInDevice());
    current.Combine(current, *rgn, mode);
    const int kind = current.Kind();
    SetClip(std::move(current));
    return kind;
}

int TDeviceContext::ExcludeClipRect(const TRect& logical)
{
    // Corners go to device coordinates, where the clip region is kept.
    const TPoint a = LogicalToDevice(logical.TopLeft());
    const TPoint b = LogicalToDevice(logical.BottomRight());
    const TRegion r(TRect{a.X, a.Y, b.X, b.Y});
    return ExtSelectClipRgn(&r, RGN_DIFF);
}

int TDeviceContext::IntersectClipRect(const TRect& logical)
{
    const TPoint a = LogicalToDevice(logical.TopLeft());
    const TPoint b = LogicalToDevice(logical.BottomRight());
    const TRegion r(TRect{a.X, a.Y, b.X, b.Y});
    return ExtSelectClipRgn(&r, RGN_AND);
}

int TDeviceContext::OffsetClipRgn(int32_t dx, int32_t dy)
{
    // Without a selected clip there is nothing to move; dx and dy are device units like the
    // region.
    if (!FState.Clip) return SIMPLEREGION;
    TRegion r = *FState.Clip;
    r.Offset(dx, dy);
    const int kind = r.Kind();
    SetClip(std::move(r));
    return kind;
}

int TDeviceContext::GetClipBox(TRect& logical) const
{
    const std::vector<TRect>& rects = ViewClipRects();
    TRect box;
    for (const TRect& r : rects) box = UnionRect(box, r);
    // LogicalToView of the origin is the shift from logical to view, so subtracting it maps the
    // box back: with shift (30, 20), view (40, 25, …) becomes logical (10, 5, …).
    const TPoint o = LogicalToView({0, 0});
    logical = box.IsEmpty() ? TRect{} : OffsetRect(box, -o.X, -o.Y);
    return rects.empty() ? NULLREGION : rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool TDeviceContext::PtVisible(TPoint logical) const
{
    const TPoint v = LogicalToView(logical);
    const auto& rects = ViewClipRects();
    return std::any_of(rects.begin(), rects.end(), [&](const TRect& r) { return r.Contains(v); });
}

bool TDeviceContext::RectVisible(const TRect& logical) const
{
    const TPoint o = LogicalToView({0, 0});
    // A rectangle is visible if it overlaps any clip rectangle at all, even by one pixel.
    const TRect v = OffsetRect(logical, o.X, o.Y);
    const auto& rects = ViewClipRects();
    return std::any_of(rects.begin(), rects.end(), [&](const TRect& r) { return !IntersectRect(r, v).IsEmpty(); });
}

int TDeviceContext::SaveDC()
{
    // The clip rectangles are saved only when currently valid, with the epoch they belong to; the
    // answer is the new depth, 1 for the first save.
    FSaved.push_back(TSaved{FState, FClipValid ? FViewClip : std::vector<TRect>{}, FClipValid, FViewEpoch});
    return static_cast<int>(FSaved.size());
}

bool TDeviceContext::RestoreDC(int saved)
{
    const int depth = static_cast<int>(FSaved.size());
    // Negative levels count back from the top: with depth 3, −1 restores level 3 and −3 level 1.
    const int level = saved < 0 ? depth + 1 + saved : saved;
    if (level < 1 || level > depth) return false;
    TSaved& kept = FSaved[level - 1];
    FState = std::move(kept.State);
    // Saved rectangles are reused only if they were valid and neither target nor system clip has
    // changed since.
    if (kept.ClipValid && kept.ViewEpoch == FViewEpoch) {
        FViewClip = std::move(kept.ViewClip);
        FClipValid = true;
    } else {
        ClipChanged();
    }
    // Restoring a level discards it and every level saved after it.
    FSaved.resize(level - 1);
    return true;
}

TLogPen TDeviceContext::SelectPen(const TLogPen& pen) { return std::exchange(FState.Pen, pen); }
TLogBrush TDeviceContext::SelectBrush(const TLogBrush& brush) { return std::exchange(FState.Brush, brush); }

const TFontRef& TDeviceContext::Font() const
{
    // Font() is const, yet a missing font is filled in with the default here, so callers never see
    // null.
    if (!FState.Font) const_cast<TState&>(FState).Font = TRealisedFont::Default();
    return FState.Font;
}

TFontRef TDeviceContext::SelectFont(TFontRef font)
{
    // Read through Font() so the previous font is the default, not null, when none was selected.
    TFontRef previous = Font();
    FState.Font = font ? std::move(font) : TRealisedFont::Default();
    return previous;
}

// Only the low 24 bits are kept: 0x01FF0000 is stored as 0x00FF0000.
COLORREF TDeviceContext::SetTextColor(COLORREF c) { return std::exchange(FState.TextColor, c & 0xFFFFFF); }
COLORREF TDeviceContext::SetBkColor(COLORREF c) { return std::exchange(FState.BkColor, c & 0xFFFFFF); }

int TDeviceContext::SetBkMode(int mode)
{
    // Other modes answer 0 and leave the mode unchanged.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return std::exchange(FState.BkMode, mode);
}

int TDeviceContext::SetROP2(int mode)
{
    switch (mode) {
    case R2_BLACK:
    case R2_NOT:
    case R2_XORPEN:
    case R2_NOP:
    case R2_COPYPEN:
    case R2_WHITE: return std::exchange(FState.Rop2, mode);
    default: return 0;
    }
}

int TDeviceContext::SetPolyFillMode(int mode)
{
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return std::exchange(FState.PolyFillMode, mode);
}

TPoint TDeviceContext::SetBrushOrg(TPoint deviceOrg) { return std::exchange(FState.BrushOrg, deviceOrg); }
bool TDeviceContext::SetTextMonochrome(bool mono) { return std::exchange(FState.MonoText, mono); }

TPoint TDeviceContext::MoveTo(int32_t x, int32_t y)
{
    // A move starts a new path, so a styled pen's dashes start from the beginning of the pattern.
    FPenPhase = 0;
    return std::exchange(FState.Pos, TPoint{x, y});
}

// The platform's calls.

bool FillRect(TDeviceContext& dc, const TRect& r, const TLogBrush& brush)
{
    // The wrappers answer true once the DC has drawn; the DC methods report nothing.
    dc.FillRect(r, brush);
    return true;
}
bool FrameRect(TDeviceContext& dc, const TRect& r, const TLogBrush& brush)
{
    dc.FrameRect(r, brush);
    return true;
}
bool Rectangle(TDeviceContext& dc, int32_t l, int32_t t, int32_t r, int32_t b)
{
    dc.Rectangle(l, t, r, b);
    return true;
}
bool Ellipse(TDeviceContext& dc, int32_t l, int32_t t, int32_t r, int32_t b)
{
    dc.Ellipse(l, t, r, b);
    return true;
}
bool RoundRect(TDeviceContext& dc, int32_t l, int32_t t, int32_t r, int32_t b, int32_t ew, int32_t eh)
{
    dc.RoundRect(l, t, r, b, ew, eh);
    return true;
}
bool MoveToEx(TDeviceContext& dc, int32_t x, int32_t y, TPoint* previous)
{
    const TPoint p = dc.MoveTo(x, y);
    if (previous) *previous = p;
    return true;
}
bool LineTo(TDeviceContext& dc, int32_t x, int32_t y)
{
    dc.LineTo(x, y);
    return true;
}
bool Polyline(TDeviceContext& dc, const TPoint* points, size_t count)
{
    // Fewer than two points answer false without drawing.
    if (count < 2) return false;
    dc.Polyline(points, count);
    return true;
}
bool Polygon(TDeviceContext& dc, const TPoint* points, size_t count)
{
    if (count < 2) return false;
    dc.Polygon(points, count);
    return true;
}
bool DrawEdge(TDeviceContext& dc, TRect& r, UINT edge, UINT flags)
{
    dc.DrawEdge(r, edge, flags);
    return true;
}
bool DrawFocusRect(TDeviceContext& dc, const TRect& r)
{
    dc.DrawFocusRect(r);
    return true;
}
bool BitBlt(TDeviceContext& dst, int32_t x, int32_t y, int32_t w, int32_t h, const TDeviceContext& src, int32_t sx,
            int32_t sy, uint32_t rop)
{
    return dst.BitBlt(x, y, w, h, src, sx, sy, rop);
}
bool StretchBlt(TDeviceContext& dst, int32_t x, int32_t y, int32_t w, int32_t h, const TDeviceContext& src, int32_t sx,
                int32_t sy, int32_t sw, int32_t sh, uint32_t rop)
{
    return dst.StretchBlt(x, y, w, h, src, sx, sy, sw, sh, rop);
}
int SetBkMode(TDeviceContext& dc, int mode) { return dc.SetBkMode(mode); }
int SetROP2(TDeviceContext& dc, int mode) { return dc.SetROP2(mode); }
COLORREF SetTextColor(TDeviceContext& dc, COLORREF c) { return dc.SetTextColor(c); }
COLORREF SetBkColor(TDeviceContext& dc, COLORREF c) { return dc.SetBkColor(c); }
int SelectClipRgn(TDeviceContext& dc, const TRegion* rgn) { return dc.SelectClipRgn(rgn); }
int ExcludeClipRect(TDeviceContext& dc, int32_t l, int32_t t, int32_t r, int32_t b)
{
    return dc.ExcludeClipRect({l, t, r, b});
}
int IntersectClipRect(TDeviceContext& dc, int32_t l, int32_t t, int32_t r, int32_t b)
{
    return dc.IntersectClipRect({l, t, r, b});
}
int SaveDC(TDeviceContext& dc) { return dc.SaveDC(); }
bool RestoreDC(TDeviceContext& dc, int saved) { return dc.RestoreDC(saved); }
bool SetWindowOrgEx(TDeviceContext& dc, int32_t x, int32_t y, TPoint* previous)
{
    // The previous origin is read before it is replaced.
    if (previous) *previous = dc.WindowOrg();
    dc.SetWindowOrg({x, y});
    return true;
}
bool SetViewportOrgEx(TDeviceContext& dc, int32_t x, int32_t y, TPoint* previous)
{
    if (previous) *previous = dc.ViewportOrg();
    dc.SetViewportOrg({x, y});
    return true;
}
bool GetTextExtentPoint32(const TDeviceContext& dc, std::u16string_view text, TSize* size)
{
    if (!size) return false;
    *size = dc.GetTextExtent(text);
    return true;
}
int DrawText(TDeviceContext& dc, std::u16string_view text, TRect& r, UINT format)
{
    return dc.DrawText(text, r, format);
}
bool TextOut(TDeviceContext& dc, int32_t x, int32_t y, std::u16string_view text) { return dc.TextOut(x, y, text); }
bool ExtTextOut(TDeviceContext& dc, int32_t x, int32_t y, UINT options, const TRect* rect, std::u16string_view text)
{
    return dc.ExtTextOut(x, y, options, rect, text);
}
bool GetTextExtentExPoint(const TDeviceContext& dc, std::u16string_view text, int32_t maxExtent, int32_t* fit,
                          std::vector<int32_t>* extents, TSize* size)
{
    const TSize s = dc.GetTextExtentEx(text, maxExtent, fit, extents);
    // size is optional here; fit and extents are passed on as given, null or not.
    if (size) *size = s;
    return true;
}
