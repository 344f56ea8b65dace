// SPDX-License-Identifier: MIT
#pragma once
// Pixels with straight alpha drawn onto a device context: the platform's AlphaBlend with a
// per-pixel alpha source, and the colour-keyed copy of TransparentBlt.
#include "platform/dc.h"

// Draws srcRect of src (straight, not premultiplied alpha) into dest (logical coordinates of dc),
// nearest-neighbour when the sizes differ, scaled by constantAlpha, limited by the clip. Each
// pixel is composited "over" the destination by the rule of dc.h: the colour is weighted by the
// source alpha and the destination's, and the alpha becomes a + (255 - a)·c/255. A source
// rectangle outside src draws nothing.
bool AlphaBlendPixels(TDeviceContext& dc, const TRect& dest, const TPixelView& src, const TRect& srcRect,
                      uint8_t constantAlpha = 255);
// The same copy, but every source pixel whose colour (alpha ignored) is keyColor is left out and
// the others are written opaque.
bool TransparentBltPixels(TDeviceContext& dc, const TRect& dest, const TPixelView& src, const TRect& srcRect,
                          COLORREF keyColor);
