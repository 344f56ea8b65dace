// SPDX-License-Identifier: MIT
#pragma once
// Theme bitmaps redrawn for a denser screen. Whole factors repeat each pixel (sharp: a one-pixel
// line stays one line, only wider, and nothing is blurred); fractional factors interpolate
// between the four nearest pixels (a pixel cannot be repeated 1.5 times without some lines
// coming out twice as wide as their neighbours). A colour-keyed bitmap is read as coverage, so
// that no key colour mixes into an edge, and keyed again at half coverage: it stays keyed with
// hard edges, and a window region made from its key pixels follows the scaled shape.
#include "graphics/Gz_bitmap.h"

#include <memory>

// Source at Scale (> 0): width and height round(size * Scale), the name and flags kept.
std::unique_ptr<TgzBitmap> ScaledBitmap(const TgzBitmap& Source, double Scale);

// How an interpolation reads a bitmap's pixels: by colour alone, with the key as no coverage
// (a keyed bitmap: one key pixel anywhere), or with alpha as coverage. Taken from the whole
// bitmap, so that every piece cut from it is read alike.
enum class TScaleReading { srOpaque, srKeyed, srAlpha };
TScaleReading ScaleReadingOf(const TgzBitmap& Source);

// Source's rectangle From interpolated to fill Target's rectangle To, from From's own pixels
// alone: its edge pixels stand for whatever lies beyond, so that a piece of a strip of pieces
// (a nine-part frame, a row of button states) takes nothing in from its neighbours. Both
// rectangles lie inside their bitmaps.
void ScalePiece(const TgzBitmap& Source, const TRect& From, TScaleReading Reading, TgzBitmap& Target, const TRect& To);
