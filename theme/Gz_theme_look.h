// SPDX-License-Identifier: MIT
#pragma once
// Small drawing steps the base look is made of, shared with the code-drawn kinds that derive
// their look from it.
#include "framework/Graphics.h"
#include "graphics/Gz_color.h"
#include "graphics/Gz_utils.h"
#include "platform/display_scale.h"
#include "platform/types.h"
#include "theme/Gz_theme_types.h"

class TgzBitmap;

namespace GzLook {

constexpr TRect Inset(const TRect& R, int DX, int DY) { return {R.Left + DX, R.Top + DY, R.Right - DX, R.Bottom - DY}; }

// The width of the looks' one-pixel lines at the desktop's scale: whole pixels, so that a line
// stays sharp.
inline int LineWidth() { return ScaleLength(1); }

// An outline of LineWidth() in K inside R.
inline void DrawRing(TCanvas& Canvas, const TRect& R, TColor K)
{
    for (int i = 0; i < LineWidth(); ++i) DrawRect(Canvas, Inset(R, i, i), K);
}
// A raised (or, with the colours swapped, sunken) edge of LineWidth() inside R.
inline void DrawEdgeRing(TCanvas& Canvas, const TRect& R, TColor Light, TColor Dark)
{
    for (int i = 0; i < LineWidth(); ++i) DrawEdge(Canvas, Inset(R, i, i), Light, Dark);
}

// Fill F, then a one-pixel outline in K (LineWidth() at the scale).
inline void FillFrame(TCanvas& Canvas, const TRect& R, TColor F, TColor K)
{
    FillRect(Canvas, R, F);
    DrawRing(Canvas, R, K);
}

// A colour made lighter (positive D) or darker; system colours are resolved first.
inline TColor Shade(TColor C, int D) { return StdChangeColor(gzColorToRGB(C), static_cast<int16_t>(D)); }

// A box of W x H centred in R (the RectCenter rule).
inline TRect CentredBox(const TRect& R, int W, int H)
{
    TRect box{0, 0, W, H};
    return RectCenter(box, R);
}

// The glyph bitmap at its own size with its top-left corner at (X, Y), or centred in R;
// nothing without a glyph.
void DrawGlyphAt(TCanvas& Canvas, const TgzBitmap* Glyph, int X, int Y);
void DrawGlyphCentred(TCanvas& Canvas, const TgzBitmap* Glyph, const TRect& R);

// The check mark: two polylines around the origin (X0, Y0) in Colour, at the scale.
void DrawCheckMark(TCanvas& Canvas, int X0, int Y0, TColor Colour);
// The menus' check mark in the 16 x 16 box (at the scale) centred in R, in the canvas's font
// colour.
void DrawMenuCheckMark(TCanvas& Canvas, const TRect& R);
// The menus' radio dot: 6 x 6 (at the scale), rounded, black, centred in R.
void DrawMenuRadioDot(TCanvas& Canvas, const TRect& R);
// The sub-menu arrow in the 16 x 16 box (at the scale) centred in R, in the canvas's font colour.
void DrawSubMenuArrow(TCanvas& Canvas, const TRect& R);

// Caption buttons stand right to left in the groups Close, Max, Min, Roll, Tray, Help with no
// gap for an absent group. The number of present groups right of ButtonClass's slot; -1 for a
// class that has no slot there (the system menu, topmost, custom).
int CaptionButtonPosition(const TgzWindowButtons& Buttons, TgzWindowButtonClass ButtonClass);
// The frame-control caption glyph code of a button class (close, help, min, max, restore);
// false for a class drawn otherwise.
bool CaptionGlyphCode(TgzWindowButtonClass ButtonClass, UINT& Code);
// The roll button's black triangle in T: apex up for roll, down for roll-restore.
void DrawRollTriangle(TCanvas& Canvas, const TRect& T, bool Up);
// The tray button's 3 x 3 black square at the bottom-right of R inset 3, one pixel further
// out unless pressed.
void DrawTraySquare(TCanvas& Canvas, const TRect& R, bool Pressed);

}  // namespace GzLook
