// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "graphics/Gz_bitmap.h"
#include "platform/dc.h"

namespace {

// A plain pixel buffer that is not one of the library's bitmaps, as a window's back buffer is.
struct TForeignSurface {
    std::vector<uint32_t> Pixels;
    TPixelView View;
    TForeignSurface(int w, int h, uint32_t fill)
        : Pixels(static_cast<size_t>(w) * h, fill), View{Pixels.data(), w, h, w}
    {
    }
    uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * View.Width + x]; }
};

void Numbered(TgzBitmap& b, int w, int h)
{
    b.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, 0xFF000000u | (y << 8) | x);
}

}  // namespace

TEST(GzBitmapDC, EveryBitmapHasAContextOverItsPixels)
{
    TgzBitmap b;
    EXPECT_EQ(b.DC(), nullptr);
    b.SetSize(4, 3);
    ASSERT_NE(b.DC(), nullptr);
    EXPECT_EQ(b.DC()->Target().Bits, b.Bits());
    b.DC()->FillRect(Rect(1, 1, 2, 2), CreateSolidBrush(RGB(0x10, 0x20, 0x30)));
    EXPECT_EQ(b.GetPixel(1, 1), 0xFF102030u);
    b.SetSize(5, 5);
    EXPECT_EQ(b.DC()->Target().Bits, b.Bits());
    EXPECT_EQ(b.DC()->Target().Width, 5);
}

TEST(GzBitmapDC, ForeignContextsGetTheBitmapRulesWithinTheirOriginAndClip)
{
    TgzBitmap src;
    Numbered(src, 3, 2);
    TForeignSurface surface(6, 4, 0xFF000000);
    TDeviceContext dc(surface.View);
    dc.SetWindowOrg({-1, -1});               // logical (0, 0) is pixel (1, 1)
    dc.IntersectClipRect(Rect(0, 0, 2, 5));  // logical columns 0 and 1 only
    src.Draw(dc, 0, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool drawn = x >= 1 && x < 3 && y >= 1 && y < 3;
            EXPECT_EQ(surface.At(x, y), drawn ? 0xFF000000u | ((y - 1) << 8) | (x - 1) : 0xFF000000u) << x << ',' << y;
        }

    // Scaled and blended through the context: the same pixels as onto a bitmap.
    TgzBitmap half;
    half.SetSize(1, 1);
    half.SetPixel(0, 0, 0x80FFFFFF);
    half.AlphaBlend = true;
    TForeignSurface plain(2, 2, 0xFF000000);
    TDeviceContext plainDc(plain.View);
    half.Draw(plainDc, Rect(0, 0, 2, 2));
    EXPECT_EQ(plain.Pixels, std::vector<uint32_t>(4, 0xBF7F7F7F));
}

TEST(GzBitmapDC, ABitmapsOwnContextLeadsBackToTheBitmap)
{
    TgzBitmap src, dst, viaBitmap;
    Numbered(src, 4, 4);
    src.Transparent = true;
    src.SetPixel(1, 1, gzTransparentVar);
    dst.SetSize(6, 6);
    dst.Clear(0xFF0000FF);
    viaBitmap.Assign(dst);
    src.Draw(viaBitmap, Rect(1, 1, 5, 5), Rect(0, 0, 4, 4));
    TDeviceContext& dc = *dst.DC();
    dc.SetWindowOrg({2, 2});
    src.Draw(dc, Rect(3, 3, 7, 7), Rect(0, 0, 4, 4));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(dst.GetPixel(x, y), viaBitmap.GetPixel(x, y)) << x << ',' << y;
}

TEST(GzBitmapDC, TilingOntoAContextHonoursItsClip)
{
    TgzBitmap tile;
    Numbered(tile, 2, 2);
    TForeignSurface surface(5, 5, 0);
    TDeviceContext dc(surface.View);
    dc.IntersectClipRect(Rect(0, 0, 3, 5));
    tile.Tile(dc, Rect(0, 0, 5, 5), Rect(0, 0, 2, 2));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(surface.At(x, y), x < 3 ? 0xFF000000u | ((y % 2) << 8) | (x % 2) : 0u) << x << ',' << y;

    // TileClip draws whole tiles meeting its clip, still cut by the context's own clip.
    TForeignSurface second(5, 5, 0);
    TDeviceContext dc2(second.View);
    tile.TileClip(dc2, Rect(0, 0, 5, 5), Rect(0, 0, 2, 2), Rect(3, 3, 4, 4));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(second.At(x, y) != 0, x >= 2 && x < 4 && y >= 2 && y < 4) << x << ',' << y;
}

// A widened piece drawn in strips of one width at several places (as clip rectangles cut a
// frame's caption bar) shows each strip's own columns: the same pixels as one whole draw.
TEST(GzBitmapDC, AScaledPieceDrawnInStripsMatchesTheWholeDraw)
{
    struct TCase {
        int SrcWidth, DstWidth, Strip;
    };
    // Gathered columns, runs of a much widened source, a narrowed one.
    for (const TCase c : {TCase{5, 12, 3}, TCase{2, 12, 4}, TCase{12, 5, 1}}) {
        TgzBitmap src;
        Numbered(src, c.SrcWidth, 2);
        TForeignSurface whole(c.DstWidth, 2, 0), strips(c.DstWidth, 2, 0);
        TDeviceContext wholeDc(whole.View), stripsDc(strips.View);
        src.Draw(wholeDc, Rect(0, 0, c.DstWidth, 2));
        for (int x = 0; x < c.DstWidth; x += c.Strip) {
            stripsDc.SaveDC();
            stripsDc.IntersectClipRect(Rect(x, 0, x + c.Strip, 2));
            src.Draw(stripsDc, Rect(0, 0, c.DstWidth, 2));
            stripsDc.RestoreDC(-1);
        }
        EXPECT_EQ(strips.Pixels, whole.Pixels) << c.SrcWidth << " to " << c.DstWidth;
    }
}

namespace {
std::vector<TgzColor>* gBottomUp = nullptr;
TgzColor* BottomUpBits(const TDeviceContext&, int& w, int& h, int& bpp)
{
    w = 3;
    h = 2;  // positive: bottom row first in memory
    bpp = 32;
    return gBottomUp->data();
}
}  // namespace

TEST(GzBitmapDC, BottomUpMemoryIsWrittenRowsReversed)
{
    TgzBitmap src;
    Numbered(src, 3, 2);
    std::vector<TgzColor> memory(6, 0);
    StretchToDibOpaqueFunc(memory.data(), 3, 2, Rect(0, 0, 3, 2), Rect(0, 0, 3, 2), Rect(0, 0, 3, 2), src);
    EXPECT_EQ(memory, (std::vector<TgzColor>{0xFF000100, 0xFF000101, 0xFF000102, 0xFF000000, 0xFF000001, 0xFF000002}));

    // Tiling a foreign context goes straight into the memory behind it when allowed.
    std::vector<TgzColor> behind(6, 0);
    gBottomUp = &behind;
    const TgzGetBitsFromDCFunc saved = GetBitsFromDCFunc;
    GetBitsFromDCFunc = BottomUpBits;
    TForeignSurface surface(3, 2, 0);
    TDeviceContext dc(surface.View);
    src.Tile(dc, Rect(0, 0, 3, 2), Rect(0, 0, 1, 2));
    EXPECT_EQ(behind, (std::vector<TgzColor>{0xFF000100, 0xFF000100, 0xFF000100, 0xFF000000, 0xFF000000, 0xFF000000}));
    EXPECT_EQ(surface.Pixels, std::vector<uint32_t>(6, 0));
    EnableDibOperation = false;
    src.Tile(dc, Rect(0, 0, 3, 2), Rect(0, 0, 1, 2));
    EXPECT_EQ(surface.At(2, 1), 0xFF000100u);
    EnableDibOperation = true;
    GetBitsFromDCFunc = saved;

    int w = 0, h = 0, bpp = 0;
    EXPECT_EQ(GetBitsFromDCFunc(dc, w, h, bpp), surface.Pixels.data());
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, -2);  // the platform's views are top-down
    EXPECT_EQ(bpp, 32);
}
