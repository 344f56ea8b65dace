// SPDX-License-Identifier: MIT
#pragma once
// The built-in effects' shapes (not part of the interface). Each paints a zeroed grid for a
// percentage of 1 to 100; the wrappers in Gz_effect_builtin.cpp deal with 0 and the styles.
#include "graphics/Gz_effect_math.h"

namespace GzFx {

using TShape = void (*)(TGrid G, int p, TStyle Style);

// Wipes (Gz_effect_wipes.cpp).
void DiagonalShape(TGrid G, int p, TStyle Style);
void DiagonalInShape(TGrid G, int p, TStyle Style);
void DiagonalOutShape(TGrid G, int p, TStyle Style);
void DownShape(TGrid G, int p, TStyle Style);
void InShape(TGrid G, int p, TStyle Style);
void OutShape(TGrid G, int p, TStyle Style);
void CrossOutShape(TGrid G, int p, TStyle Style);
void RectOutShape(TGrid G, int p, TStyle Style);
void FadeShape(TGrid G, int p, TStyle Style);

// Round shapes (Gz_effect_round.cpp).
void CircleOutShape(TGrid G, int p, TStyle Style);
void CircleInShape(TGrid G, int p, TStyle Style);
void CircleCornerShape(TGrid G, int p, TStyle Style);
void DiamondOutShape(TGrid G, int p, TStyle Style);
void RotateShape(TGrid G, int p, TStyle Style);

// Scattered shapes (Gz_effect_scatter.cpp).
void PixelShape(TGrid G, int p, TStyle Style);
void PixelLineShape(TGrid G, int p, TStyle Style);
void StreamShape(TGrid G, int p, TStyle Style);
void PlasmaShape(TGrid G, int p, TStyle Style);

// Moves (Gz_effect_moves.cpp).
void InterlaceTable(TgzSlideEntry* Table, int W, int H, int p);
void CornerTable(TgzSlideEntry* Table, int W, int H, int p);
void SlideFrame(TgzBitmap& Work, const TgzBitmap& Image, const TgzAnimationRec& Rec, int p);
void PushFrame(TgzBitmap& Work, const TgzBitmap& Image, const TgzAnimationRec& Rec, int p);

// Registers the 58 built-in effects in their order.
void RegisterBuiltinEffects(TgzProcList& List);

}  // namespace GzFx
