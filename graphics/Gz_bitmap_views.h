// SPDX-License-Identifier: MIT
#pragma once
// The drawing rules on plain pixel views, shared by the bitmap and device-context targets of
// TgzBitmap. Bounds is the part of the target that may be written (the whole view for a
// bitmap, one clip rectangle of a device context); ClipRect further cuts the destination.
#include "graphics/Gz_bitmap.h"
#include "platform/pixels.h"
#include "platform/types.h"

// SrcRect scaled into DstRect (or copied when the sizes agree).
void gzStretchView(TgzDrawMode Mode, const TPixelView& Target, const TRect& Bounds, const TRect& DstRect,
                   const TRect& ClipRect, const TRect& SrcRect, const TPixelView& Source);
// The same-size copy: destination (x, y) takes source (SrcRect.Left + x - DstRect.Left, ...).
void gzBltView(TgzDrawMode Mode, const TPixelView& Target, const TRect& Bounds, const TRect& DstRect,
               const TRect& ClipRect, const TRect& SrcRect, const TPixelView& Source);
// DstRect tiled with SrcRect; with a non-empty TileClip only the tiles meeting it, each whole.
void gzTileView(TgzDrawMode Mode, const TPixelView& Target, const TRect& Bounds, const TRect& DstRect,
                const TRect& SrcRect, const TRect& TileClip, const TPixelView& Source);
