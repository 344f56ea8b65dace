// SPDX-License-Identifier: MIT
// Drawing a TgzBitmap onto device contexts and into bottom-up pixel memory. Every platform
// drawing surface is a 32-bit pixel view in the bitmap's own layout, so the bitmap rules apply
// directly, limited by the context's clip rectangles; no temporary copies are needed.
#include "graphics/Gz_bitmap_views.h"
#include "platform/dc.h"

bool EnableDibOperation = true;

namespace {

TPoint ViewOffset(const TDeviceContext& dc) { return dc.LogicalToView({0, 0}); }

TRect Shift(const TRect& r, TPoint by) { return OffsetRect(r, by.X, by.Y); }

// Whether a piece's destination reaches a clip rectangle at all. A frame's clip is a handful of
// rectangles (the bands of its shape around the client) and each piece meets one or two of
// them: the others are passed over here rather than worked through by the drawing entries.
bool Meets(const TRect& clip, const TRect& dst)
{
    return clip.Left < dst.Right && dst.Left < clip.Right && clip.Top < dst.Bottom && dst.Top < clip.Bottom;
}

// Whether an opaque drawing of src writes every pixel it reaches (it draws nothing from a source
// rectangle that is not all inside the source).
bool WritesWhole(TgzDrawMode mode, const TRect& src, const TgzBitmap& source)
{
    return mode == TgzDrawMode::dmOpaque && !src.IsEmpty() && src.Left >= 0 && src.Top >= 0 &&
           src.Right <= source.Width() && src.Bottom <= source.Height();
}

template <TgzDrawMode Mode>
void StretchToDC(TDeviceContext& dc, const TRect& dst, const TRect& clip, const TRect& src, const TgzBitmap& source)
{
    if (dc.Target().IsEmpty()) return;
    const TPoint o = ViewOffset(dc);
    const TRect d = Shift(dst, o), c = Shift(clip, o);
    const bool whole = WritesWhole(Mode, src, source);
    for (const TRect& bounds : dc.ViewClipRects()) {
        if (!Meets(bounds, d)) continue;
        const TRect reach = IntersectRect(IntersectRect(d, c), bounds);
        if (whole) dc.PrepareOverwrite(reach);
        else dc.PrepareRead(reach);
        gzStretchView(Mode, dc.Target(), bounds, d, c, src, source.PixelView());
    }
}

TPixelView BottomUp(TgzColor* bits, int w, int h)
{
    if (!bits || w <= 0 || h <= 0) return {};
    return {bits + static_cast<intptr_t>(h - 1) * w, w, h, -w};
}

template <TgzDrawMode Mode>
void StretchToDib(TgzColor* bits, int w, int h, const TRect& dst, const TRect& clip, const TRect& src,
                  const TgzBitmap& source)
{
    const TPixelView view = BottomUp(bits, w, h);
    if (view.IsEmpty()) return;
    gzStretchView(Mode, view, Rect(0, 0, w, h), dst, clip, src, source.PixelView());
}

TgzColor* GetBitsFromDC(const TDeviceContext& dc, int& w, int& h, int& bitsPerPixel)
{
    const TPixelView& v = dc.Target();
    if (v.IsEmpty()) return nullptr;
    w = v.Width;
    h = -v.Height;
    bitsPerPixel = 32;
    return v.Bits;
}

TgzDCDrawFunc DCFuncOf(TgzDrawMode mode)
{
    switch (mode) {
    case TgzDrawMode::dmOpaque: return StretchToDCOpaqueFunc;
    case TgzDrawMode::dmTransparent: return StretchToDCTransparentFunc;
    case TgzDrawMode::dmAlphaBlend: return StretchToDCAlphaBlendFunc;
    }
    return StretchToDCOpaqueFunc;
}

TgzBitmapDrawFunc BitmapFuncOf(TgzDrawMode mode)
{
    switch (mode) {
    case TgzDrawMode::dmOpaque: return StretchOpaqueFunc;
    case TgzDrawMode::dmTransparent: return StretchTransparentFunc;
    case TgzDrawMode::dmAlphaBlend: return StretchAlphaBlendFunc;
    }
    return StretchOpaqueFunc;
}

// The library bitmap a context draws on, when it covers that bitmap's pixels exactly.
TgzBitmap* BitmapBehind(const TDeviceContext& dc)
{
    const TPixelView& v = dc.Target();
    TgzBitmap* b = gzFindBitmapByBits(v.Bits);
    if (b && v.Width == b->Width() && v.Height == b->Height() && v.Stride == b->Width()) return b;
    return nullptr;
}

}  // namespace

TgzDCDrawFunc StretchToDCOpaqueFunc = StretchToDC<TgzDrawMode::dmOpaque>;
TgzDCDrawFunc StretchToDCTransparentFunc = StretchToDC<TgzDrawMode::dmTransparent>;
TgzDCDrawFunc StretchToDCAlphaBlendFunc = StretchToDC<TgzDrawMode::dmAlphaBlend>;
TgzDibDrawFunc StretchToDibOpaqueFunc = StretchToDib<TgzDrawMode::dmOpaque>;
TgzDibDrawFunc StretchToDibTransparentFunc = StretchToDib<TgzDrawMode::dmTransparent>;
TgzDibDrawFunc StretchToDibAlphaBlendFunc = StretchToDib<TgzDrawMode::dmAlphaBlend>;
TgzGetBitsFromDCFunc GetBitsFromDCFunc = GetBitsFromDC;

void TgzBitmap::Draw(TDeviceContext& DC, int X, int Y) const { Draw(DC, Bounds(X, Y, FWidth, FHeight), BoundsRect()); }

void TgzBitmap::Draw(TDeviceContext& DC, int X, int Y, const TRect& SrcRect) const
{
    Draw(DC, Bounds(X, Y, SrcRect.Right - SrcRect.Left, SrcRect.Bottom - SrcRect.Top), SrcRect);
}

void TgzBitmap::Draw(TDeviceContext& DC, const TRect& DstRect) const { Draw(DC, DstRect, BoundsRect()); }

void TgzBitmap::Draw(TDeviceContext& DC, const TRect& DstRect, const TRect& SrcRect) const
{
    const TgzDrawMode mode = gzDrawModeOf(*this);
    TgzBitmap* target = BitmapBehind(DC);
    if (!target) {
        DCFuncOf(mode)(DC, DstRect, DstRect, SrcRect, *this);
        return;
    }
    // One of our bitmaps: its own drawing entries, shifted to its pixels and cut by the clip.
    const TPoint o = ViewOffset(DC);
    const TRect dst = Shift(DstRect, o);
    for (const TRect& bounds : DC.ViewClipRects())
        if (Meets(bounds, dst)) BitmapFuncOf(mode)(*target, dst, IntersectRect(dst, bounds), SrcRect, *this);
}

void TgzBitmap::Tile(TDeviceContext& DC, const TRect& DstRect, const TRect& SrcRect) const
{
    TileClip(DC, DstRect, SrcRect, TRect{});
}

void TgzBitmap::TileClip(TDeviceContext& DC, const TRect& DstRect, const TRect& SrcRect, const TRect& ClipRect) const
{
    const TPoint o = ViewOffset(DC);
    const TRect dst = Shift(DstRect, o);
    const TRect clip = ClipRect.IsEmpty() ? TRect{} : Shift(ClipRect, o);
    const TgzDrawMode mode = gzDrawModeOf(*this);
    int w = 0, h = 0, bitsPerPixel = 0;
    TgzColor* bits = nullptr;
    if (!BitmapBehind(DC) && EnableDibOperation) bits = GetBitsFromDCFunc(DC, w, h, bitsPerPixel);
    if (bits && bitsPerPixel == 32 && w > 0 && h > 0) {
        // Bottom-up memory behind a foreign context: written straight, row y at row h - 1 - y.
        DC.PrepareRead(Rect(0, 0, DC.Target().Width, DC.Target().Height));
        gzTileView(mode, BottomUp(bits, w, h), Rect(0, 0, w, h), dst, SrcRect, clip, PixelView());
        return;
    }
    if (DC.Target().IsEmpty()) return;
    // Clipped, the tiles meeting the clip are drawn whole, beyond it: what they reach is read.
    const bool whole = clip.IsEmpty() && WritesWhole(mode, SrcRect, *this);
    for (const TRect& bounds : DC.ViewClipRects()) {
        if (!Meets(bounds, dst)) continue;
        const TRect reach = IntersectRect(dst, bounds);
        if (whole) DC.PrepareOverwrite(reach);
        else DC.PrepareRead(reach);
        gzTileView(mode, DC.Target(), bounds, dst, SrcRect, clip, PixelView());
    }
}
