// SPDX-License-Identifier: MIT
// Bitmap drawing onto a framework canvas: the device-context forms on the canvas's context.
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"

// Each canvas form draws only when the canvas has a device context. A canvas taken from an empty
// TgzBitmap was bound by BindCanvas to a null context, so these calls then draw nothing.
void TgzBitmap::Draw(TCanvas& Canvas, int X, int Y) const
{
    if (TDeviceContext* dc = Canvas.Handle()) Draw(*dc, X, Y);
}

void TgzBitmap::Draw(TCanvas& Canvas, int X, int Y, const TRect& SrcRect) const
{
    if (TDeviceContext* dc = Canvas.Handle()) Draw(*dc, X, Y, SrcRect);
}

void TgzBitmap::Draw(TCanvas& Canvas, const TRect& DstRect) const
{
    if (TDeviceContext* dc = Canvas.Handle()) Draw(*dc, DstRect);
}

void TgzBitmap::Draw(TCanvas& Canvas, const TRect& DstRect, const TRect& SrcRect) const
{
    if (TDeviceContext* dc = Canvas.Handle()) Draw(*dc, DstRect, SrcRect);
}

// The context form passes an empty clip to TileClip, so every tile of DstRect is drawn.
void TgzBitmap::Tile(TCanvas& Canvas, const TRect& DstRect, const TRect& SrcRect) const
{
    if (TDeviceContext* dc = Canvas.Handle()) Tile(*dc, DstRect, SrcRect);
}

// ClipRect is in the canvas's logical coordinates, like DstRect. The context form shifts both by
// the same view offset.
void TgzBitmap::TileClip(TCanvas& Canvas, const TRect& DstRect, const TRect& SrcRect, const TRect& ClipRect) const
{
    if (TDeviceContext* dc = Canvas.Handle()) TileClip(*dc, DstRect, SrcRect, ClipRect);
}
