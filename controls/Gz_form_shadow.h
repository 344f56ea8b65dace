// SPDX-License-Identifier: MIT
#pragma once
// The skinned frame's drop shadow and translucency, composed into the window's picture over a
// copy of the screen behind the window (the window region takes in the shadow strips, so what
// the window shows there is the shadow over the background).
#include "graphics/Gz_color.h"
#include "platform/types.h"

#include <array>

class TgzBitmap;

// Dark grey at alpha 128.
constexpr TgzColor kShadowColor = 0x803F3F3F;

// The strips the shadow covers in a W x H window whose client bounds end at ClientRight and
// ClientBottom, FrameW wide without the shadow: right, bottom, corner. The frame paints over
// what of them lies inside it.
std::array<TRect, 3> ShadowStrips(int W, int H, int FrameW, int ClientRight, int ClientBottom, int Size);

// Paints the shadow of Size pixels into the W x H window picture at Target's corner (nothing
// painted yet): the notches beside the strips get the colour key, each strip a ramp that fades
// towards its outer side and its far end in four steps with rounded corners.
void ComposeShadowRamp(TgzBitmap& Target, int W, int H, int FrameW, int ClientRight, int ClientBottom, int Size);

// The screen's pixels of R (screen coordinates) in B, sized to R, opaque; black where the
// screen cannot be read.
void ReadScreenInto(TgzBitmap& B, const TRect& R);

// Background (the screen behind the window, window-sized) merged under Target within Areas:
// Target's translucent pixels there are blended over it.
void MergeUnder(TgzBitmap& Target, const TgzBitmap& Background, const TRect* Areas, size_t Count);

// Areas of Target given the alpha Value and merged over Background at Offset (Target's (0, 0)
// lies at Offset in Background).
void BlendOver(TgzBitmap& Target, const TgzBitmap& Background, TPoint Offset, const TRect* Areas, size_t Count,
               uint8_t Value);
