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
