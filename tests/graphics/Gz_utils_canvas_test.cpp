// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_bitmaplink.h"
#include "graphics/Gz_utils.h"
#include "platform/dc.h"

namespace {

// Every sheet starts in this colour. The "drew nothing" check compares against a sheet of it.
constexpr TgzColor kCanvasPaper = 0xFF102030u;

// The colour forms of DrawEdge exist only on a canvas: a device context with a non-const
// rectangle and colours can only reach the platform's edge drawing, which answers bool.
template <class Target>
concept HasColourEdge = requires(Target& T, TRect& R)
{
    {
        DrawEdge(T, R, TColor{}, TColor{})
        } -> std::same_as<void>;
};
// These checks run at compile time. Adding a void colour form for contexts, or removing the canvas
// form, breaks the build.
static_assert(HasColourEdge<TCanvas>);
static_assert(!HasColourEdge<TDeviceContext>);

// The bitmap is reached both as a device context and as a canvas on the same pixels. Each case
// uses one of them per sheet.
struct TSheet {
    TgzBitmap Bitmap;
    explicit TSheet(int W = 64, int H = 40)
    {
        Bitmap.SetSize(W, H);
        Bitmap.Clear(kCanvasPaper);
    }
    TDeviceContext& DC() { return *Bitmap.DC(); }
    TCanvas& Canvas() { return *Bitmap.GetCanvas(); }
    std::vector<TgzColor> Pixels() const { return {Bitmap.Bits(), Bitmap.Bits() + Bitmap.Width() * Bitmap.Height()}; }
};

// A canvas whose font and brush differ from a fresh context's, and whose context was then
// changed behind its back, as a utility drawing on it directly does.
void PrepareCanvas(TCanvas& Canvas)
{
    // These tools differ from a fresh context's, so a canvas form that drew with the context's
    // defaults would give other pixels.
    Canvas.Font()->SetSize(11);
    Canvas.Font()->SetStyle(TFontStyles{fsBold});
    Canvas.Font()->SetColor(clYellow);
    Canvas.Brush()->SetColor(clGreen);
    Canvas.TextExtent(u"x");  // the canvas selects its tools now
    TDeviceContext& dc = *Canvas.Handle();
    // The context's font and text colour are then reset directly, so the context no longer matches
    // what the canvas remembers selecting. A canvas form must reselect its own tools to draw
    // correctly.
    dc.SelectFont(TRealisedFont::Default());
    dc.SetTextColor(RGB(1, 2, 3));
}

// The device context the reference drawing uses: the same font and colour the canvas has.
void PrepareContext(TDeviceContext& DC, const TCanvas& Canvas)
{
    // The reference context gets the canvas's font handle and its colour through ColorToRGB, so
    // both sheets draw with the same tools.
    DC.SelectFont(Canvas.Font()->Handle());
    DC.SetTextColor(ColorToRGB(Canvas.Font()->Color()));
}

struct TFormCase {
    const char* Name;
    std::function<void(TDeviceContext&)> OnContext;
    std::function<void(TCanvas&)> OnCanvas;
};

}  // namespace

TEST(GzUtilsCanvasForms, DrawTheSamePixelsAsTheContextForms)
{
    // The text mixes Latin letters, one with a descender, and a CJK character.
    const std::u16string text = u"Ag 字";
    const std::vector<TPoint> triangle{{2, 2}, {40, 6}, {10, 30}};
    TgzBitmap glyph;
    glyph.SetSize(6, 6);
    // The glyph is see-through except for a red square from (1, 1) to (5, 5).
    glyph.Clear(gzTransparentVar);
    glyph.FillRect(TRect{1, 1, 5, 5}, gzRed);
    const TFormCase cases[] = {
        // The platform's rectangle form on a context, with the transparent background the
        // canvas form gives.
        {"DrawText rect",
         [&](TDeviceContext& D) {
             TRect r{2, 2, 60, 38};
             D.SetBkMode(TRANSPARENT);
             D.DrawText(text, r, DT_CENTER);
         },
         [&](TCanvas& C) {
             TRect r{2, 2, 60, 38};
             DrawText(C, text, r, DT_CENTER);
         }},
        {"DrawText point", [&](TDeviceContext& D) { DrawText(D, text, 3, 4); },
         [&](TCanvas& C) { DrawText(C, text, 3, 4); }},
        {"DrawVerticalText",
         [&](TDeviceContext& D) {
             DrawVerticalText(D, text, TRect{4, 0, 30, 40}, 0, true);
         },
         [&](TCanvas& C) {
             DrawVerticalText(C, text, TRect{4, 0, 30, 40}, 0, true);
         }},
        {"LineTo",
         [](TDeviceContext& D) {
             MoveTo(D, 1, 1);
             LineTo(D, 50, 30, clRed);
         },
         [](TCanvas& C) {
             MoveTo(C, 1, 1);
             LineTo(C, 50, 30, clRed);
         }},
        {"DrawRect", [](TDeviceContext& D) { DrawRect(D, 3, 3, 40, 20, clBlue); },
         [](TCanvas& C) { DrawRect(C, 3, 3, 40, 20, clBlue); }},
        {"DrawFocusRect",
         [](TDeviceContext& D) {
             DrawFocusRect(D, TRect{3, 3, 40, 20}, clBlue);
         },
         [](TCanvas& C) {
             DrawFocusRect(C, TRect{3, 3, 40, 20}, clBlue);
         }},
        {"FillRect", [](TDeviceContext& D) { FillRect(D, 3, 3, 40, 20, clBtnFace); },
         [](TCanvas& C) { FillRect(C, 3, 3, 40, 20, clBtnFace); }},
        {"FillEllipse", [](TDeviceContext& D) { FillEllipse(D, 3, 3, 40, 20, clRed); },
         [](TCanvas& C) { FillEllipse(C, 3, 3, 40, 20, clRed); }},
        {"DrawRoundRect",
         [](TDeviceContext& D) {
             DrawRoundRect(D, TRect{3, 3, 40, 20}, 6, clRed);
         },
         [](TCanvas& C) {
             DrawRoundRect(C, TRect{3, 3, 40, 20}, 6, clRed);
         }},
        {"FillRoundRect",
         [](TDeviceContext& D) {
             FillRoundRect(D, TRect{3, 3, 40, 20}, 6, clRed);
         },
         [](TCanvas& C) {
             FillRoundRect(C, TRect{3, 3, 40, 20}, 6, clRed);
         }},
        {"DrawPolygon", [&](TDeviceContext& D) { DrawPolygon(D, triangle, clLime); },
         [&](TCanvas& C) { DrawPolygon(C, triangle, clLime); }},
        {"FillPolygon", [&](TDeviceContext& D) { FillPolygon(D, triangle, clLime); },
         [&](TCanvas& C) { FillPolygon(C, triangle, clLime); }},
        {"FillGradientRect",
         [](TDeviceContext& D) {
             FillGradientRect(D, TRect{0, 0, 60, 30}, clRed, clBlue, true);
         },
         [](TCanvas& C) {
             FillGradientRect(C, TRect{0, 0, 60, 30}, clRed, clBlue, true);
         }},
        {"FillRadialGradientRect",
         [](TDeviceContext& D) {
             FillRadialGradientRect(D, TRect{0, 0, 60, 30}, clWhite, clNavy, TPoint{50, 50});
         },
         [](TCanvas& C) {
             FillRadialGradientRect(C, TRect{0, 0, 60, 30}, clWhite, clNavy, TPoint{50, 50});
         }},
        {"FillHalftoneRect",
         [](TDeviceContext& D) {
             FillHalftoneRect(D, TRect{1, 1, 30, 30}, clWhite, clBlack);
         },
         [](TCanvas& C) {
             FillHalftoneRect(C, TRect{1, 1, 30, 30}, clWhite, clBlack);
         }},
        {"FillAlphaRect",
         [](TDeviceContext& D) {
             FillAlphaRect(D, TRect{1, 1, 30, 30}, clWhite, 90);
         },
         [](TCanvas& C) {
             FillAlphaRect(C, TRect{1, 1, 30, 30}, clWhite, 90);
         }},
        {"DrawFrameControlGlyph",
         [](TDeviceContext& D) {
             DrawFrameControlGlyph(D, TRect{2, 2, 20, 20}, DFC_CAPTION, DFCS_CAPTIONCLOSE, clRed);
         },
         [](TCanvas& C) {
             DrawFrameControlGlyph(C, TRect{2, 2, 20, 20}, DFC_CAPTION, DFCS_CAPTIONCLOSE, clRed);
         }},
        {"DrawGlyphShadow", [&](TDeviceContext& D) { DrawGlyphShadow(D, 5, 5, glyph, clBlack); },
         [&](TCanvas& C) { DrawGlyphShadow(C, 5, 5, glyph, clBlack); }},
        {"bitmap Draw",
         [&](TDeviceContext& D) {
             glyph.Draw(D, TRect{0, 0, 20, 12});
         },
         [&](TCanvas& C) {
             glyph.Draw(C, TRect{0, 0, 20, 12});
         }},
        {"bitmap Tile",
         [&](TDeviceContext& D) {
             glyph.Tile(D, TRect{0, 0, 20, 12}, TRect{0, 0, 6, 6});
         },
         [&](TCanvas& C) {
             glyph.Tile(C, TRect{0, 0, 20, 12}, TRect{0, 0, 6, 6});
         }},
        {"link Draw",
         [&](TDeviceContext& D) {
             // The link draws the sub-rectangle (1, 1)–(4, 4) of the glyph at (7, 7).
             TgzBitmapLink(&glyph, TRect{1, 1, 4, 4}).Draw(D, 7, 7);
         },
         [&](TCanvas& C) {
             TgzBitmapLink(&glyph, TRect{1, 1, 4, 4}).Draw(C, 7, 7);
         }},
    };
    // Each case runs on two fresh sheets: the canvas sheet with altered tools, and the reference
    // sheet whose context was given the same font. The pixels must match, and the reference must
    // differ from plain paper, so a case that drew nothing cannot pass.
    for (const TFormCase& c : cases) {
        TSheet reference, canvas;
        PrepareCanvas(canvas.Canvas());
        PrepareContext(reference.DC(), canvas.Canvas());
        c.OnContext(reference.DC());
        c.OnCanvas(canvas.Canvas());
        EXPECT_EQ(canvas.Pixels(), reference.Pixels()) << c.Name;
        EXPECT_NE(reference.Pixels(), TSheet().Pixels()) << c.Name << " drew nothing";
    }
}

TEST(GzUtilsCanvasForms, TextFormsFollowAFontChangedAfterUse)
{
    TSheet a, b;
    TCanvas& canvas = a.Canvas();
    // The first use makes the canvas select its font before the font is changed.
    DrawText(canvas, u"first", 0, 0);
    canvas.Font()->SetSize(14);
    canvas.Font()->SetColor(clRed);
    // This clears "first", so only "Wide" is compared.
    a.Bitmap.Clear(kCanvasPaper);
    DrawText(canvas, u"Wide", 2, 2);
    PrepareContext(b.DC(), canvas);
    // Measuring must also follow the new font, not just drawing.
    EXPECT_EQ(TextWidth(canvas, u"Wide"), TextWidth(b.DC(), u"Wide"));
    DrawText(b.DC(), u"Wide", 2, 2);
    EXPECT_EQ(a.Pixels(), b.Pixels());
}

// The canvas remembers what it selected; a utility that drew on the context directly in
// between must not make the canvas draw with the utility's tools.
TEST(GzUtilsCanvasForms, CanvasToolsSurviveDirectDrawingOnItsContext)
{
    TSheet s(40, 20);
    TCanvas& canvas = s.Canvas();
    canvas.Brush()->SetColor(clRed);
    canvas.FillRect(TRect{0, 0, 10, 10});
    FillRect(s.DC(), TRect{10, 0, 20, 10}, clBlue);  // selects a blue brush on the context
    canvas.FillRect(TRect{20, 0, 30, 10});
    // The canvas still fills red after the utility selected a blue brush on the shared context.
    EXPECT_EQ(s.Bitmap.GetPixel(25, 5), gzRed);
    EXPECT_EQ(s.Bitmap.GetPixel(15, 5), gzBlue);

    // A transparent text form leaves the context's background mode transparent; the canvas's
    // solid brush still paints the text background afterwards.
    DrawText(s.DC(), u"x", 0, 10);
    // Spaces paint only the text background, so pixel (31, 2) shows the canvas brush colour, red.
    canvas.TextOut(30, 0, u"  ");
    EXPECT_EQ(s.Bitmap.GetPixel(31, 2), gzRed);

    // The pen as well.
    canvas.Pen()->SetColor(clLime);
    canvas.MoveTo(0, 15);
    canvas.LineTo(10, 15);
    // The utility draws blue from 10 to 20 on the context. The canvas's next segment, 20 to 30,
    // must still use its lime pen.
    LineTo(s.DC(), 20, 15, clBlue);
    canvas.LineTo(30, 15);
    EXPECT_EQ(s.Bitmap.GetPixel(25, 15), gzLime);
}

TEST(GzUtilsCanvasForms, BitmapCanvasFollowsTheBitmapThroughResizes)
{
    TgzBitmap b;
    TCanvas* canvas = b.GetCanvas();
    // Before the bitmap has a size there is no context, so the canvas has no handle.
    EXPECT_EQ(canvas->Handle(), nullptr);
    b.SetSize(4, 4);
    // Each SetSize gives a new context. The same canvas object stays attached and moves to it.
    EXPECT_EQ(canvas->Handle(), b.DC());
    b.SetSize(8, 3);
    EXPECT_EQ(b.Canvas(), canvas);
    EXPECT_EQ(canvas->Handle(), b.DC());
    // Drawing through the canvas after the resize reaches the far corner of the new size.
    FillRect(*canvas, TRect{0, 0, 8, 3}, clRed);
    EXPECT_EQ(b.GetPixel(7, 2), gzRed);
}
