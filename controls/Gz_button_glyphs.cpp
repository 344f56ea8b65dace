// SPDX-License-Identifier: MIT
// The glyphs of the stock button kinds, drawn in code: a 16 x 16 picture on olive for the
// normal cell, and its embossed grey copy for the disabled cell.
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "controls/Gz_button.h"
#include "framework/Graphics_bitmap.h"
#include "platform/dc.h"

namespace {

constexpr int32_t kCell = 16;
constexpr TColor kBackground = 0x00008080;  // olive: the bottom-left pixel, so transparent

// Sets the pen colour and width, draws the polyline, then puts the width back to 1, so later
// polygon outlines and the other pictures' strokes start from a one-pixel pen.
void ThickLine(TCanvas& C, const std::vector<TPoint>& Points, TColor Colour, int32_t Width)
{
    C.Pen()->SetColor(Colour);
    C.Pen()->SetWidth(Width);
    C.Polyline(Points.data(), Points.size());
    C.Pen()->SetWidth(1);
}

// Pen and brush take the same colour, so the outline and the fill show as one shape.
void FilledPolygon(TCanvas& C, const std::vector<TPoint>& Points, TColor Colour)
{
    C.Pen()->SetColor(Colour);
    C.Brush()->SetColor(Colour);
    C.Polygon(Points.data(), Points.size());
}

// A tick from (2,7) down to (5,10) and up to (12,3), shifted by Dx and Dy; bkOK shifts it by 1,1
// to (3,8), (6,11), (13,4), and bkAll draws it at -1,-1 and at 3,3 for a doubled tick.
void Check(TCanvas& C, int32_t Dx, int32_t Dy, TColor Colour)
{
    ThickLine(C, {{2 + Dx, 7 + Dy}, {5 + Dx, 10 + Dy}, {12 + Dx, 3 + Dy}}, Colour, 3);
}

// Two diagonals, each kept Inset pixels from the edges; Inset 3 gives (3,3) to (12,12) and (12,3)
// to (3,12).
void Cross(TCanvas& C, TColor Colour, int32_t Width, int32_t Inset)
{
    ThickLine(C, {{Inset, Inset}, {kCell - Inset - 1, kCell - Inset - 1}}, Colour, Width);
    ThickLine(C, {{kCell - Inset - 1, Inset}, {Inset, kCell - Inset - 1}}, Colour, Width);
}

// Points of a circle arc around (cx, cy), angles in degrees clockwise from three o'clock.
std::vector<TPoint> Arc(double Cx, double Cy, double R, double From, double To)
{
    std::vector<TPoint> points;
    // Steps of 15 degrees; the 0.01 slack lets the end angle itself in despite rounding in the
    // sums, so 0 to 360 gives 25 points whose first and last meet and close the circle.
    for (double a = From; a <= To + 0.01; a += 15) {
        const double t = a * 3.14159265358979 / 180;
        // Rounded to the nearest pixel; y grows downward, so rising angles run clockwise on
        // screen.
        points.push_back({static_cast<int32_t>(std::lround(Cx + R * std::cos(t))),
                          static_cast<int32_t>(std::lround(Cy + R * std::sin(t)))});
    }
    return points;
}

// Draws onto the olive-filled cell; bkCustom leaves it blank.
void DrawKind(TCanvas& C, TBitBtnKind Kind)
{
    constexpr TColor green = 0x00008000, red = 0x000000C0, blue = 0x00A00000, white = 0x00FFFFFF;
    switch (Kind) {
    case bkOK: Check(C, 1, 1, green); break;
    case bkYes:
        Check(C, 1, 1, green);
        ThickLine(C, {{3, 14}, {14, 14}}, green, 1);
        break;
    case bkAll:
        Check(C, -1, -1, green);
        Check(C, 3, 3, green);
        break;
    case bkCancel: Cross(C, red, 3, 3); break;
    case bkNo:
        // The No sign: a closed circle of radius 5.5 round the cell centre, crossed by a stroke
        // from (4,11) to (11,4).
        ThickLine(C, Arc(7.5, 7.5, 5.5, 0, 360), red, 2);
        ThickLine(C, {{4, 11}, {11, 4}}, red, 2);
        break;
    case bkAbort: {
        // A red octagon filling most of the cell, then a white cross inset 5, from (5,5) to
        // (10,10).
        const std::vector<TPoint> octagon{{5, 1}, {10, 1}, {14, 5}, {14, 10}, {10, 14}, {5, 14}, {1, 10}, {1, 5}};
        FilledPolygon(C, octagon, red);
        Cross(C, white, 2, 5);
        break;
    }
    case bkHelp: {
        // A clear brush so the text does not paint a box over the olive ground.
        C.Brush()->SetStyle(bsClear);
        C.Font()->SetName("DejaVu Sans");
        C.Font()->SetStyle({fsBold});
        C.Font()->SetHeight(-14);
        C.Font()->SetColor(blue);
        TRect r{0, 0, kCell, kCell};
        C.DrawText(u"?", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        break;
    }
    case bkClose:
        // A dark frame, then a lighter leaf inside it one pixel narrower.
        FilledPolygon(C, {{3, 1}, {10, 1}, {10, 14}, {3, 14}}, 0x00204080);
        FilledPolygon(C, {{4, 2}, {9, 3}, {9, 14}, {4, 14}}, 0x0040A0E0);
        C.SetPixel(8, 8, 0x0000FFFF);  // the knob
        break;
    case bkRetry:
        // Angle -60 is upper right and 210 is upper left, so the arc runs clockwise round the
        // bottom and leaves a gap at the top, where the arrowhead goes.
        ThickLine(C, Arc(7.5, 8, 5, -60, 210), green, 2);
        FilledPolygon(C, {{9, 0}, {14, 4}, {9, 6}}, green);
        break;
    case bkIgnore:
        FilledPolygon(C, {{2, 3}, {7, 8}, {2, 13}}, blue);
        FilledPolygon(C, {{8, 3}, {13, 8}, {8, 13}}, blue);
        break;
    case bkCustom: break;
    }
}

// Paints the picture into a 16 x 16 scratch cell, copies it into the left half of a 32 x 16 glyph,
// and builds the right half from the picture's shape alone.
std::unique_ptr<TBitmap> MakeGlyph(TBitBtnKind Kind)
{
    TBitmap cell(kCell, kCell);
    TCanvas& c = *cell.Canvas();
    c.Brush()->SetColor(kBackground);
    c.FillRect(TRect{0, 0, kCell, kCell});
    DrawKind(c, Kind);

    auto glyph = std::make_unique<TBitmap>(2 * kCell, kCell);
    // Turned into pixel values once, so they compare and store straight against scanline words;
    // system colours are resolved to RGB first.
    const uint32_t background = ColorToPixel(kBackground);
    const uint32_t highlight = ColorToPixel(ColorToRGB(clBtnHighlight));
    const uint32_t shadow = ColorToPixel(ColorToRGB(clBtnShadow));
    for (int32_t y = 0; y < kCell; ++y) {
        uint32_t* row = glyph->ScanLine(y);
        const uint32_t* source = cell.ScanLine(y);
        for (int32_t x = 0; x < kCell; ++x) {
            // The copy forces full alpha; the right cell starts as plain background so the emboss
            // passes below only have to mark the shape.
            row[x] = source[x] | 0xFF000000u;
            row[kCell + x] = background;
        }
    }
    // The disabled cell: the picture's shape embossed, highlight below right, shadow on top.
    for (int pass = 0; pass < 2; ++pass)
        for (int32_t y = 0; y < kCell; ++y)
            for (int32_t x = 0; x < kCell; ++x) {
                // Only RGB is compared, so any pixel not exactly olive counts as shape, including
                // blended edges of the question mark.
                if ((cell.ScanLine(y)[x] & 0xFFFFFF) == (background & 0xFFFFFF)) continue;
                // Pass 0 writes highlight one pixel down and right; pass 1 then writes shadow on
                // the shape itself, so highlight survives only where the shifted copy sticks out
                // below and right. Shifts past pixel 15 are dropped.
                const int32_t tx = x + (pass == 0 ? 1 : 0), ty = y + (pass == 0 ? 1 : 0);
                if (tx < kCell && ty < kCell) glyph->ScanLine(ty)[kCell + tx] = pass == 0 ? highlight : shadow;
            }
    // The bottom-left pixel stays the background, whatever the picture reached.
    glyph->ScanLine(kCell - 1)[0] = background;
    // Index kCell is the disabled cell's own bottom-left pixel.
    glyph->ScanLine(kCell - 1)[kCell] = background;
    return glyph;
}

}  // namespace

// One slot per kind up to bkAll, each built on first request and kept for the life of the process;
// callers get a pointer that stays owned here.
const TBitmap* ButtonKindGlyph(TBitBtnKind Kind)
{
    // Kinds above bkAll have no slot in the array below, so they get null as bkCustom does.
    if (Kind == bkCustom || Kind > bkAll) return nullptr;
    static std::array<std::unique_ptr<TBitmap>, bkAll + 1> Glyphs;
    auto& glyph = Glyphs[Kind];
    if (!glyph) glyph = MakeGlyph(Kind);
    return glyph.get();
}
