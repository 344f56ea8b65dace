// SPDX-License-Identifier: MIT
// The canvas forms of the drawing utilities: the canvas's tools are set as the function's rule
// says, then the device-context form draws. One implementation underneath keeps both forms
// pixel for pixel alike.
#include "framework/Graphics.h"
#include "graphics/Gz_utils.h"
#include "platform/prepared_text.h"

namespace {

// Sets the style before the colour and leaves both on the canvas, so any later drawing through the
// canvas keeps the same solid pen.
void UseSolidPen(TCanvas& Canvas, TColor Colour)
{
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Pen()->SetColor(Colour);
}
// A clear pen keeps the filled shapes below from getting an outline from the canvas's pen.
void UseClearPen(TCanvas& Canvas) { Canvas.Pen()->SetStyle(psClear); }
void UseSolidBrush(TCanvas& Canvas, TColor Colour)
{
    Canvas.Brush()->SetStyle(bsSolid);
    Canvas.Brush()->SetColor(Colour);
}
void UseClearBrush(TCanvas& Canvas) { Canvas.Brush()->SetStyle(bsClear); }

}  // namespace

// Fits Text to Width through the font-bearing device context; with no such context the text comes
// back whole, not shortened.
std::u16string FormatStr(TCanvas& Canvas, std::u16string_view Text, int Width)
{
    TDeviceContext* dc = Canvas.FontHandle();
    return dc ? FormatStr(*dc, Text, Width) : std::u16string(Text);
}

// Needs the font handle rather than the plain handle; with none it draws nothing and returns 0.
// Transparent background mode means only the glyphs are painted, not a box behind them.
int DrawText(TCanvas& Canvas, std::u16string_view Text, TRect& Rect, UINT Format)
{
    TDeviceContext* dc = Canvas.FontHandle();
    if (!dc) return 0;
    dc->SetBkMode(TRANSPARENT);
    return dc->DrawText(Text, Rect, Format);
}

// Looks the text up in Recent by context, text, rectangle and format. A hit is drawn from its
// prepared form; a miss falls back to the same plain draw the form above uses.
int DrawText(TCanvas& Canvas, TRecentPreparedTexts& Recent, std::u16string_view Text, TRect& Rect, UINT Format)
{
    TDeviceContext* dc = Canvas.FontHandle();
    if (!dc) return 0;
    dc->SetBkMode(TRANSPARENT);
    if (const TPreparedText* prepared = Recent.Get(*dc, Text, Rect, Format)) return dc->DrawText(*prepared);
    return dc->DrawText(Text, Rect, Format);
}

// Draws at a point through the font handle; with no font handle it draws nothing and returns 0.
int DrawText(TCanvas& Canvas, std::u16string_view Text, int X, int Y)
{
    TDeviceContext* dc = Canvas.FontHandle();
    return dc ? DrawText(*dc, Text, X, Y) : 0;
}

// Without a font handle the width comes from the canvas's own text extent, and Format is then
// ignored.
int TextWidth(TCanvas& Canvas, std::u16string_view Text, UINT Format)
{
    TDeviceContext* dc = Canvas.FontHandle();
    return dc ? TextWidth(*dc, Text, Format) : Canvas.TextExtent(Text).cx;
}

// Falls back to the height of the canvas's own text extent when there is no font handle.
int TextHeight(TCanvas& Canvas, std::u16string_view Text)
{
    TDeviceContext* dc = Canvas.FontHandle();
    return dc ? TextHeight(*dc, Text) : Canvas.TextExtent(Text).cy;
}

// Returns 0 without drawing when the canvas has no font handle.
int DrawVerticalText(TCanvas& Canvas, std::u16string_view Text, const TRect& Rect, UINT Format, bool Clockwise)
{
    TDeviceContext* dc = Canvas.FontHandle();
    return dc ? DrawVerticalText(*dc, Text, Rect, Format, Clockwise) : 0;
}

// Only moves the canvas's current position; no tool is set.
void MoveTo(TCanvas& Canvas, int X, int Y) { Canvas.MoveTo(X, Y); }

// The pen is set on the canvas even when it has no handle, so the canvas's tools follow the rule
// whether or not anything is drawn. Shapes use Handle, while the text forms above use FontHandle.
void LineTo(TCanvas& Canvas, int X, int Y, TColor Colour)
{
    UseSolidPen(Canvas, Colour);
    if (TDeviceContext* dc = Canvas.Handle()) LineTo(*dc, X, Y, Colour);
}

// A clear brush with a solid pen gives an outline only, leaving the inside as it was.
void DrawRect(TCanvas& Canvas, const TRect& Rect, TColor Colour)
{
    UseClearBrush(Canvas);
    UseSolidPen(Canvas, Colour);
    if (TDeviceContext* dc = Canvas.Handle()) DrawRect(*dc, Rect, Colour);
}

void DrawRect(TCanvas& Canvas, int Left, int Top, int Right, int Bottom, TColor Colour)
{
    DrawRect(Canvas, TRect{Left, Top, Right, Bottom}, Colour);
}

// Only the brush is set; the pen keeps whatever style and colour it had.
void DrawFocusRect(TCanvas& Canvas, const TRect& Rect, TColor Colour)
{
    UseSolidBrush(Canvas, Colour);
    if (TDeviceContext* dc = Canvas.Handle()) DrawFocusRect(*dc, Rect, Colour);
}

void FillRect(TCanvas& Canvas, const TRect& Rect, TColor Colour)
{
    UseSolidBrush(Canvas, Colour);
    if (TDeviceContext* dc = Canvas.Handle()) FillRect(*dc, Rect, Colour);
}

void FillRect(TCanvas& Canvas, int Left, int Top, int Right, int Bottom, TColor Colour)
{
    FillRect(Canvas, TRect{Left, Top, Right, Bottom}, Colour);
}

// Clear pen and solid brush: the ellipse is filled with no outline from the canvas pen.
void FillEllipse(TCanvas& Canvas, const TRect& Rect, TColor Colour)
{
    UseClearPen(Canvas);
    UseSolidBrush(Canvas, Colour);
    if (TDeviceContext* dc = Canvas.Handle()) FillEllipse(*dc, Rect, Colour);
}

void FillEllipse(TCanvas& Canvas, int Left, int Top, int Right, int Bottom, TColor Colour)
{
    FillEllipse(Canvas, TRect{Left, Top, Right, Bottom}, Colour);
}

void DrawRoundRect(TCanvas& Canvas, const TRect& Rect, int Corner, TColor Colour)
{
    UseClearBrush(Canvas);
    UseSolidPen(Canvas, Colour);
    if (TDeviceContext* dc = Canvas.Handle()) DrawRoundRect(*dc, Rect, Corner, Colour);
}

// Only the pen's colour is set, not its style, so a pen left clear by an earlier call stays clear.
void FillRoundRect(TCanvas& Canvas, const TRect& Rect, int Corner, TColor Colour)
{
    UseSolidBrush(Canvas, Colour);
    Canvas.Pen()->SetColor(Colour);
    if (TDeviceContext* dc = Canvas.Handle()) FillRoundRect(*dc, Rect, Corner, Colour);
}

void DrawPolygon(TCanvas& Canvas, const std::vector<TPoint>& Points, TColor Colour)
{
    UseClearBrush(Canvas);
    UseSolidPen(Canvas, Colour);
    if (TDeviceContext* dc = Canvas.Handle()) DrawPolygon(*dc, Points, Colour);
}

// Brush and pen share the colour, so the outline cannot be told apart from the fill.
void FillPolygon(TCanvas& Canvas, const std::vector<TPoint>& Points, TColor Colour)
{
    UseSolidBrush(Canvas, Colour);
    UseSolidPen(Canvas, Colour);
    if (TDeviceContext* dc = Canvas.Handle()) FillPolygon(*dc, Points, Colour);
}

// The gradient, halftone, alpha, glyph and icon forms set no canvas tool and just pass through
// when there is a handle.
void FillGradientRect(TCanvas& Canvas, const TRect& Rect, TColor BeginColour, TColor EndColour, bool Vertical)
{
    if (TDeviceContext* dc = Canvas.Handle()) FillGradientRect(*dc, Rect, BeginColour, EndColour, Vertical);
}

void FillRadialGradientRect(TCanvas& Canvas, const TRect& Rect, TColor CentreColour, TColor OuterColour, TPoint Centre)
{
    if (TDeviceContext* dc = Canvas.Handle()) FillRadialGradientRect(*dc, Rect, CentreColour, OuterColour, Centre);
}

void FillHalftoneRect(TCanvas& Canvas, TRect Rect, TColor C1, TColor C2)
{
    if (TDeviceContext* dc = Canvas.Handle()) FillHalftoneRect(*dc, Rect, C1, C2);
}

// Clears the canvas pen as well, so the canvas's state matches the polygon, which is drawn without
// an outline.
void FillHalftonePolygon(TCanvas& Canvas, const std::vector<TPoint>& Points, TColor C1, TColor C2)
{
    UseClearPen(Canvas);
    if (TDeviceContext* dc = Canvas.Handle()) FillHalftonePolygon(*dc, Points, C1, C2);
}

void FillAlphaRect(TCanvas& Canvas, const TRect& Rect, TColor Colour, uint8_t Alpha)
{
    if (TDeviceContext* dc = Canvas.Handle()) FillAlphaRect(*dc, Rect, Colour, Alpha);
}

void DrawFrameControlGlyph(TCanvas& Canvas, const TRect& Rect, UINT Kind, UINT State, TColor Colour)
{
    if (TDeviceContext* dc = Canvas.Handle()) DrawFrameControlGlyph(*dc, Rect, Kind, State, Colour);
}

void DrawGlyphShadow(TCanvas& Canvas, int X, int Y, const TgzBitmap& Bitmap, TColor Colour)
{
    if (TDeviceContext* dc = Canvas.Handle()) DrawGlyphShadow(*dc, X, Y, Bitmap, Colour);
}

void DrawIcon(TCanvas& Canvas, const TRect& Rect, const TgzBitmap* Icon)
{
    if (TDeviceContext* dc = Canvas.Handle()) DrawIcon(*dc, Rect, Icon);
}
