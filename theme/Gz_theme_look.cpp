// SPDX-License-Identifier: MIT
// The drawing steps the base look shares with the code-drawn kinds.
#include "theme/Gz_theme_look.h"

#include "graphics/Gz_bitmap.h"

namespace GzLook {

// A null glyph and an empty glyph both draw nothing.
void DrawGlyphAt(TCanvas& Canvas, const TgzBitmap* Glyph, int X, int Y)
{
    if (Glyph && !Glyph->Empty()) Glyph->Draw(Canvas, X, Y);
}

void DrawGlyphCentred(TCanvas& Canvas, const TgzBitmap* Glyph, const TRect& R)
{
    // The guard comes before CentredBox, so the glyph's width and height are read only from a
    // glyph that exists and has content.
    if (!Glyph || Glyph->Empty()) return;
    const TRect box = CentredBox(R, Glyph->Width(), Glyph->Height());
    Glyph->Draw(Canvas, box.Left, box.Top);
}

void DrawCheckMark(TCanvas& Canvas, int X0, int Y0, TColor Colour)
{
    // The offsets are 96-dpi pixels and the pen a line's width at the scale, so the strokes
    // still touch and the mark stays solid.
    const auto at = [&](int DX, int DY) { return TPoint{X0 + ScaleLength(DX), Y0 + ScaleLength(DY)}; };
    // Only the pen width is saved and restored at the end. The style and colour set here stay on
    // the canvas afterwards.
    Canvas.Pen()->SetStyle(psSolid);
    Canvas.Pen()->SetColor(Colour);
    const int width = Canvas.Pen()->Width();
    Canvas.Pen()->SetWidth(LineWidth());
    // The first and last points are equal, so this polyline closes on itself. The second polyline
    // is an open stroke drawn next to it.
    const TPoint a[] = {at(-2, -2), at(0, 0), at(4, -4), at(4, -3), at(0, 1), at(-2, -1), at(-2, -2)};
    const TPoint b[] = {at(-3, -2), at(-3, -1), at(0, 2), at(5, -3), at(5, -5)};
    Canvas.Polyline(a, std::size(a));
    Canvas.Polyline(b, std::size(b));
    Canvas.Pen()->SetWidth(width);
}

void DrawMenuCheckMark(TCanvas& Canvas, const TRect& R)
{
    const TRect box = CentredBox(R, ScaleLength(16), ScaleLength(16));
    // The origin sits two scaled pixels left of the box's centre and one below it. At a scale
    // where ScaleLength returns its argument, a box {0,0,16,16} has centre (8,8) and origin (6,9),
    // so the mark spans x 3..11 and y 4..11.
    DrawCheckMark(Canvas, (box.Left + box.Right) / 2 - ScaleLength(2), (box.Top + box.Bottom) / 2 + ScaleLength(1),
                  Canvas.Font()->Color());
}

void DrawMenuRadioDot(TCanvas& Canvas, const TRect& R)
{
    // The dot is always black, whatever the font colour. The check mark and the arrow, by
    // contrast, take the font colour.
    FillRoundRect(Canvas, CentredBox(R, ScaleLength(6), ScaleLength(6)), ScaleLength(3), clBlack);
}

void DrawSubMenuArrow(TCanvas& Canvas, const TRect& R)
{
    // This is the platform's frame-control menu arrow, tinted with the font colour and drawn into
    // a scaled 16 x 16 box.
    DrawFrameControlGlyph(Canvas, CentredBox(R, ScaleLength(16), ScaleLength(16)), DFC_MENU, DFCS_MENUARROW,
                          Canvas.Font()->Color());
}

int CaptionButtonPosition(const TgzWindowButtons& Buttons, TgzWindowButtonClass ButtonClass)
{
    const bool groups[] = {
        Buttons.Contains(kwbClose),
        Buttons.Contains(kwbMax) || Buttons.Contains(kwbMaxRestore),
        Buttons.Contains(kwbMin) || Buttons.Contains(kwbMinRestore),
        Buttons.Contains(kwbRoll) || Buttons.Contains(kwbRollRestore),
        Buttons.Contains(kwbTray),
    };
    int group = 0;
    // The group index is the slot of ButtonClass. Help's slot comes after all five groups, and
    // help is never counted as a group itself.
    switch (ButtonClass) {
    case kwbClose: group = 0; break;
    case kwbMax:
    case kwbMaxRestore: group = 1; break;
    case kwbMin:
    case kwbMinRestore: group = 2; break;
    case kwbRoll:
    case kwbRollRestore: group = 3; break;
    case kwbTray: group = 4; break;
    case kwbHelp: group = 5; break;
    default: return -1;
    }
    // Only the groups before this slot that are present are counted, whether or not ButtonClass
    // itself is in Buttons. For example, with {Close, Min, Help}: Close gives 0, Min gives 1 (Max
    // is absent), and Help gives 2.
    int position = 0;
    for (int g = 0; g < group; ++g)
        if (groups[g]) ++position;
    return position;
}

// When false is returned, Code is left untouched. Roll and tray buttons have no code here and are
// drawn by DrawRollTriangle and DrawTraySquare.
bool CaptionGlyphCode(TgzWindowButtonClass ButtonClass, UINT& Code)
{
    switch (ButtonClass) {
    case kwbClose: Code = DFCS_CAPTIONCLOSE; return true;
    case kwbHelp: Code = DFCS_CAPTIONHELP; return true;
    case kwbMin: Code = DFCS_CAPTIONMIN; return true;
    case kwbMax: Code = DFCS_CAPTIONMAX; return true;
    case kwbMinRestore:
    case kwbMaxRestore: Code = DFCS_CAPTIONRESTORE; return true;
    default: return false;
    }
}

void DrawRollTriangle(TCanvas& Canvas, const TRect& T, bool Up)
{
    // The midpoint uses integer division, so with an odd width the apex rounds toward the left.
    const int mid = (T.Left + T.Right) / 2;
    if (Up) FillPolygon(Canvas, {{T.Left, T.Bottom}, {T.Right, T.Bottom}, {mid, T.Top}}, clBlack);
    else FillPolygon(Canvas, {{T.Left, T.Top}, {T.Right, T.Top}, {mid, T.Bottom}}, clBlack);
}

void DrawTraySquare(TCanvas& Canvas, const TRect& R, bool Pressed)
{
    // These insets and sizes are plain pixels, not passed through ScaleLength. For R {0,0,16,14},
    // t is {3,3,13,11}, the square is {10,8,13,11}, and unpressed it becomes {11,9,14,12}.
    const TRect t = Inset(R, 3, 3);
    TRect square{t.Right - 3, t.Bottom - 3, t.Right, t.Bottom};
    if (!Pressed) square = OffsetRect(square, 1, 1);
    FillRect(Canvas, square, clBlack);
}

}  // namespace GzLook
