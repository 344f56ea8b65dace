// SPDX-License-Identifier: MIT
#include "graphics/Gz_utils.h"

#include "framework/Graphics.h"
#include "platform/dc.h"

// Pairs C with alpha 255 before ToRGB, so every pen and brush made below gets an opaque colour.
TColor gzColorToRGB(TColor C) { return ToRGB(gzColor(C, 255)); }

namespace {

// Each helper creates a new pen or brush on every call and selects it into DC, so each drawing
// function below sets its own tools; they stay selected after it returns.
void SolidPen(TDeviceContext& DC, TColor Colour) { DC.SelectPen(CreatePen(PS_SOLID, 1, gzColorToRGB(Colour))); }
void ClearPen(TDeviceContext& DC) { DC.SelectPen(CreatePen(PS_NULL, 1, 0)); }
void SolidBrush(TDeviceContext& DC, TColor Colour) { DC.SelectBrush(CreateSolidBrush(gzColorToRGB(Colour))); }
void ClearBrush(TDeviceContext& DC) { DC.SelectBrush(CreateHollowBrush()); }

void DrawColourEdge(TDeviceContext& DC, int Left, int Top, int Right, int Bottom, TColor C1, TColor C2);

}  // namespace

void MoveTo(TDeviceContext& DC, int X, int Y) { DC.MoveTo(X, Y); }

void LineTo(TDeviceContext& DC, int X, int Y, TColor Colour)
{
    SolidPen(DC, Colour);
    DC.LineTo(X, Y);
}

void DrawEdge(TCanvas& Canvas, const TRect& Rect, TColor C1, TColor C2)
{
    DrawEdge(Canvas, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, C1, C2);
}

// The canvas's brush and pen are set even when the canvas has no handle; the edge itself is drawn
// only through a DC the canvas returns.
void DrawEdge(TCanvas& Canvas, int Left, int Top, int Right, int Bottom, TColor C1, TColor C2)
{
    Canvas.Brush()->SetStyle(bsClear);
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Pen()->SetColor(C2);
    if (TDeviceContext* dc = Canvas.Handle()) DrawColourEdge(*dc, Left, Top, Right, Bottom, C1, C2);
}

namespace {

// A bevel: C1 paints the left and top sides, C2 the right and bottom. For Left=0, Top=0, Right=10,
// Bottom=10, C1 runs from (0,8) up to (0,0) and across to (9,0), and C2 runs down to (9,9) and
// back to (-1,9), so the bottom row reaches x=0.
void DrawColourEdge(TDeviceContext& DC, int Left, int Top, int Right, int Bottom, TColor C1, TColor C2)
{
    ClearBrush(DC);
    SolidPen(DC, C1);
    DC.MoveTo(Left, Bottom - 2);
    DC.LineTo(Left, Top);
    DC.LineTo(Right - 1, Top);
    SolidPen(DC, C2);
    DC.LineTo(Right - 1, Bottom - 1);
    DC.LineTo(Left - 1, Bottom - 1);
}

}  // namespace

void DrawRect(TDeviceContext& DC, const TRect& Rect, TColor Colour)
{
    DrawRect(DC, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, Colour);
}

void DrawRect(TDeviceContext& DC, int Left, int Top, int Right, int Bottom, TColor Colour)
{
    // A hollow brush, so only the outline is drawn and the inside keeps what was there.
    ClearBrush(DC);
    SolidPen(DC, Colour);
    DC.Rectangle(Left, Top, Right, Bottom);
}

void DrawFocusRect(TDeviceContext& DC, const TRect& Rect, TColor Colour)
{
    SolidBrush(DC, Colour);
    DC.DrawFocusRect(Rect);
}

// DC.Brush() is the brush just selected, so the fill is in Colour.
void FillRect(TDeviceContext& DC, const TRect& Rect, TColor Colour)
{
    SolidBrush(DC, Colour);
    DC.FillRect(Rect, DC.Brush());
}

void FillRect(TDeviceContext& DC, int Left, int Top, int Right, int Bottom, TColor Colour)
{
    FillRect(DC, TRect{Left, Top, Right, Bottom}, Colour);
}

void FillEllipse(TDeviceContext& DC, const TRect& Rect, TColor Colour)
{
    FillEllipse(DC, Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, Colour);
}

void FillEllipse(TDeviceContext& DC, int Left, int Top, int Right, int Bottom, TColor Colour)
{
    // A null pen leaves the ellipse without an outline.
    ClearPen(DC);
    SolidBrush(DC, Colour);
    DC.Ellipse(Left, Top, Right, Bottom);
}

void DrawRoundRect(TDeviceContext& DC, const TRect& Rect, int Corner, TColor Colour)
{
    ClearBrush(DC);
    SolidPen(DC, Colour);
    // Corner sets both the width and the height of the corner rounding.
    DC.RoundRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, Corner, Corner);
}

void FillRoundRect(TDeviceContext& DC, const TRect& Rect, int Corner, TColor Colour)
{
    SolidBrush(DC, Colour);
    // Pen and brush share Colour, so the outline blends into the fill.
    SolidPen(DC, Colour);
    DC.RoundRect(Rect.Left, Rect.Top, Rect.Right, Rect.Bottom, Corner, Corner);
}

void DrawPolygon(TDeviceContext& DC, const std::vector<TPoint>& Points, TColor Colour)
{
    ClearBrush(DC);
    SolidPen(DC, Colour);
    // The vertex count is Points.size(); the shape closes from the last point back to the first.
    DC.Polygon(Points.data(), Points.size());
}

void FillPolygon(TDeviceContext& DC, const std::vector<TPoint>& Points, TColor Colour)
{
    SolidBrush(DC, Colour);
    SolidPen(DC, Colour);
    DC.Polygon(Points.data(), Points.size());
}
