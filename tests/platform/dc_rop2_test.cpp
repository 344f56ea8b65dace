// SPDX-License-Identifier: MIT
// Mixes of the pen and the brush with the pixels under them: lines and rectangles drawn with
// XOR or NOT come out as the mix says, keep the alpha byte, and undo themselves when drawn again.
#include "platform/dc.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Each pixel starts with alpha 0x80 and low 24 bits that vary with its index, so an XOR or NOT
// figure visibly changes the colour bits, and any write that forced the alpha to 0xFF would show
// in the alpha check.
struct TImage {
    std::vector<uint32_t> Pixels;
    TImage()
    {
        Pixels.resize(32 * 32);
        for (size_t i = 0; i < Pixels.size(); ++i)
            Pixels[i] = 0x80000000u | static_cast<uint32_t>(i * 2654435761u & 0xFFFFFF);
    }
    TPixelView View() { return {Pixels.data(), 32, 32, 32}; }
    // Rows are 32 pixels long, the same stride View passes on, so (3, 2) reads Pixels[67].
    uint32_t At(int32_t x, int32_t y) const { return Pixels[static_cast<size_t>(y) * 32 + x]; }
};

using TFigure = std::function<void(TDeviceContext&)>;

const std::vector<std::pair<const char*, TFigure>>& Figures()
{
    // The list is built once, in a function-local static; each figure draws over whatever pen the
    // test has already selected, and some select their own pen or brush.
    static const std::vector<std::pair<const char*, TFigure>> figures = {
        {"thin line",
         [](TDeviceContext& dc) {
             dc.MoveTo(2, 3);
             dc.LineTo(29, 20);
         }},
        {"wide line",
         [](TDeviceContext& dc) {
             // A wide pen reaches the mix by another path than a thin one; the second pass selects
             // the same pen again, so it covers the same pixels as the first and the XOR cancels.
             dc.SelectPen(CreatePen(PS_SOLID, 4, RGB(0, 255, 0)));
             dc.MoveTo(2, 3);
             dc.LineTo(29, 20);
         }},
        {"dotted polyline",
         [](TDeviceContext& dc) {
             dc.SelectPen(CreatePen(PS_DOT, 1, RGB(0, 255, 0)));
             const TPoint pts[] = {{1, 1}, {30, 1}, {30, 30}, {1, 1}};
             dc.Polyline(pts, 4);
         }},
        {"framed rectangle",
         [](TDeviceContext& dc) {
             // An inside-frame pen with a hollow brush mixes only the frame; the filled case below
             // mixes the brush over the interior.
             dc.SelectPen(CreatePen(PS_INSIDEFRAME, 2, RGB(255, 255, 255)));
             dc.SelectBrush(CreateHollowBrush());
             dc.Rectangle(4, 4, 28, 20);
         }},
        {"filled rectangle",
         [](TDeviceContext& dc) {
             dc.SelectBrush(CreateSolidBrush(RGB(1, 2, 3)));
             dc.Rectangle(4, 4, 28, 20);
         }},
        {"ellipse", [](TDeviceContext& dc) { dc.Ellipse(3, 3, 25, 29); }},
    };
    return figures;
}

TEST(Rop2, XorAndNotFiguresDrawnTwiceRestoreEveryByte)
{
    // XOR gives back the pixel because p ^ pen ^ pen == p; NOT does the same because inverting
    // twice is a no-op, whatever the pen colour.
    for (const int mode : {R2_XORPEN, R2_NOT}) {
        for (const auto& [name, draw] : Figures()) {
            SCOPED_TRACE(std::string(name) + (mode == R2_XORPEN ? " xor" : " not"));
            TImage image;
            const std::vector<uint32_t> before = image.Pixels;
            TDeviceContext dc(image.View());
            dc.SetBkMode(TRANSPARENT);
            dc.SelectPen(CreatePen(PS_SOLID, 1, RGB(0, 255, 0)));
            // SetROP2 answers the previous mode, and a new context starts with R2_COPYPEN.
            EXPECT_EQ(dc.SetROP2(mode), R2_COPYPEN);
            draw(dc);
            // A figure that changed nothing would pass the restore check trivially.
            EXPECT_NE(image.Pixels, before) << "the figure shows";
            for (size_t i = 0; i < before.size(); ++i)
                ASSERT_EQ(image.Pixels[i] >> 24, before[i] >> 24) << "alpha kept";
            draw(dc);
            EXPECT_EQ(image.Pixels, before);
        }
    }
}

TEST(Rop2, EachModePutsItsOwnPixel)
{
    struct Case {
        int Mode;
        // The XOR value works out as 0x801DC4A9 and the NOT value as 0x80EDCBA9, with alpha kept,
        // while COPYPEN, BLACK and WHITE write alpha 0xFF.
        uint32_t Expected;  // from 0x80123456 under a pen of RGB(0x0F, 0xF0, 0xFF)
    };
    const Case cases[] = {
        {R2_COPYPEN, 0xFF0FF0FFu},
        {R2_XORPEN, 0x80123456u ^ 0x000FF0FFu},
        {R2_NOT, 0x80123456u ^ 0x00FFFFFFu},
        {R2_BLACK, 0xFF000000u},
        {R2_WHITE, 0xFFFFFFFFu},
        {R2_NOP, 0x80123456u},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> pixels(4 * 4, 0x80123456u);
        TDeviceContext dc(TPixelView{pixels.data(), 4, 4, 4});
        dc.SetROP2(c.Mode);
        dc.SelectPen(CreatePen(PS_SOLID, 1, RGB(0x0F, 0xF0, 0xFF)));
        // The line covers row 1, x 0 to 3 (the end point is not drawn), so (2, 1), pixels[6], is
        // on it and (0, 0), pixels[0], is not.
        dc.MoveTo(0, 1);
        dc.LineTo(4, 1);
        EXPECT_EQ(pixels[4 + 2], c.Expected) << "mode " << c.Mode;
        EXPECT_EQ(pixels[0], 0x80123456u) << "mode " << c.Mode;
    }
}

TEST(Rop2, TheMixIsSavedWithTheStateAndUnknownModesAreRefused)
{
    TDeviceContext dc;
    EXPECT_EQ(dc.ROP2(), R2_COPYPEN);
    const int saved = dc.SaveDC();
    dc.SetROP2(R2_XORPEN);
    // 42 is no mode, so the call answers 0 and XOR stays selected.
    EXPECT_EQ(dc.SetROP2(42), 0);
    EXPECT_EQ(dc.ROP2(), R2_XORPEN);
    // RestoreDC brings back COPYPEN, which shows the mix is part of the saved state.
    dc.RestoreDC(saved);
    EXPECT_EQ(dc.ROP2(), R2_COPYPEN);
}

}  // namespace
