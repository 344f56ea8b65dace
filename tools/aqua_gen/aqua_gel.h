// SPDX-License-Identifier: MIT
#pragma once
// The gel painter of the project's own "Aqua" theme: rounded pieces with a light upper half, a
// darker lower half, a fading highlight and a one-pixel outline, and the small glyphs drawn on
// them. Keyed bitmaps get the key colour outside the shape; alpha bitmaps get soft edges with
// RGB 0 where nothing is drawn.
#include <cstdint>

#include "graphics/Gz_color.h"
#include "platform/types.h"

class TgzBitmap;

namespace Aqua {

struct TRgb {
    int R = 0, G = 0, B = 0;
};

// The theme's palette.
constexpr TRgb Aqua{52, 140, 232};  // the clear aqua blue of buttons and the title bar
constexpr TRgb AquaHot{86, 170, 250};
constexpr TRgb AquaPressed{28, 100, 196};
constexpr TRgb Graphite{168, 178, 190};  // disabled and inactive pieces
constexpr TRgb Pearl{232, 238, 246};     // neutral gel: tracks, headers, tool buttons
constexpr TRgb Ink{34, 62, 104};         // glyphs and dark outlines

TRgb Mix(TRgb A, TRgb B, double T);  // A at 0, B at 1
TRgb Darker(TRgb C, double F);       // towards black by F
TRgb Lighter(TRgb C, double F);      // towards white by F
TgzColor Opaque(TRgb C);

enum class TFinish : uint8_t {
    Keyed,   // outside the shape: gzTransparentVar; inside: alpha 255
    Alpha,   // soft edges: coverage as alpha, RGB 0 where the coverage is 0
    Square,  // the whole rectangle is filled (pieces that tile or stretch edge to edge)
};

struct TGel {
    TRgb Base = Aqua;
    int Radius = 4;             // corner radius in pixels
    bool Outline = true;        // the one-pixel rim in a darker shade of the base
    double Gloss = 1.0;         // strength of the highlight (0: flat)
    bool Sideways = false;      // the shading runs across the width (vertical thumbs and tracks)
    bool SquareBottom = false;  // only the top corners are round (tabs)
};

// Paints a gel piece filling Cell.
void PaintGel(TgzBitmap& B, const TRect& Cell, const TGel& Gel, TFinish Finish);
// The same painted apart and laid over what the bitmap already holds.
void PaintGelOver(TgzBitmap& B, const TRect& Cell, const TGel& Gel);
// A flat panel: Fill with a one-pixel Rim (no gloss), for frames and backgrounds.
void PaintPanel(TgzBitmap& B, const TRect& Cell, TRgb Fill, TRgb Rim, int Radius, TFinish Finish);
// Horizontal pinstripes (the client background).
void PaintPinstripes(TgzBitmap& B, const TRect& Cell, TRgb Light, TRgb Dark);

// Glyphs, antialiased over what is there (never over key pixels). Coordinates are pixel
// positions within the bitmap; the coverage of a stroke of Width around the segment is used.
void Stroke(TgzBitmap& B, double X0, double Y0, double X1, double Y1, double Width, TRgb C, double Opacity = 1.0);
void Disc(TgzBitmap& B, double CX, double CY, double R, TRgb C, double Opacity = 1.0);
// A filled triangle pointing in direction Dir (0 up, 1 down, 2 left, 3 right) centred in Cell.
void Arrow(TgzBitmap& B, const TRect& Cell, int Dir, double Size, TRgb C);
void CheckMark(TgzBitmap& B, const TRect& Cell, TRgb C);
void Cross(TgzBitmap& B, const TRect& Cell, double Size, TRgb C);
// Three ridged lines across the middle of Cell (a thumb's grip); vertical lines when Across.
void Grip(TgzBitmap& B, const TRect& Cell, bool Across, TRgb C);

}  // namespace Aqua
