// SPDX-License-Identifier: MIT
#include "graphics/Gz_bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

// A bitmap from rows of pixels, top row first.
void Fill(TgzBitmap& b, const std::vector<std::vector<TgzColor>>& rows)
{
    // Fill takes the size from the first row and the row count, so the rows must be non-empty and
    // of equal length.
    b.SetSize(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) b.SetPixel(x, y, rows[y][x]);
}

std::vector<std::vector<TgzColor>> Rows(const TgzBitmap& b)
{
    // Rows reads back through GetPixel into a Height x Width grid, top row first.
    std::vector<std::vector<TgzColor>> rows(b.Height(), std::vector<TgzColor>(b.Width()));
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) rows[y][x] = b.GetPixel(x, y);
    return rows;
}

}  // namespace

TEST(GzBitmap, SetSizeTakesAbsoluteValuesAndKeepsPixelsWhenUnchanged)
{
    TgzBitmap b;
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(b.Bits(), nullptr);
    // A negative width is taken by its absolute value, giving 10 x 5.
    b.SetSize(-10, 5);
    EXPECT_EQ(b.Width(), 10);
    EXPECT_EQ(b.Height(), 5);
    EXPECT_EQ(b.GetPixel(9, 4), 0u);  // new pixels are transparent black
    b.SetPixel(3, 2, 0x12345678);
    // Per the check after these calls, a zero in either size leaves the bitmap as it is. 10 x -5
    // is the current size, so the pixels stay.
    b.SetSize(0, 5);
    b.SetSize(10, 0);
    b.SetSize(10, -5);
    EXPECT_EQ(b.GetPixel(3, 2), 0x12345678u);
    b.SetSize(4, 4);
    EXPECT_EQ(b.GetPixel(3, 2), 0u);  // a new size drops the old pixels
    // The pixel buffer is registered, so its pointer leads back to the owning bitmap.
    EXPECT_EQ(gzFindBitmapByBits(b.Bits()), &b);
}

// Pixels that were no bitmap's when asked about (a freed bitmap's, which the next bitmap of its
// size is likely to be given) are found once a bitmap holds them.
TEST(GzBitmap, PixelsFoundToBeNoBitmapsAreFoundOnceABitmapHoldsThem)
{
    // The sizes tried are 1, 4, 16 and 64.
    for (int size = 1; size <= 64; size *= 4) {
        const TgzColor* freed = nullptr;
        {
            TgzBitmap gone;
            gone.SetSize(size, size);
            freed = gone.Bits();
        }
        // Once a bitmap is destroyed, its old pixel pointer maps to no bitmap.
        EXPECT_EQ(gzFindBitmapByBits(freed), nullptr);
        TgzBitmap next;
        next.SetSize(size, size);
        EXPECT_EQ(gzFindBitmapByBits(next.Bits()), &next) << size;
        // The new bitmap may or may not be given the freed address. Either way, the lookup must
        // name whichever bitmap holds it now.
        EXPECT_EQ(gzFindBitmapByBits(freed), freed == next.Bits() ? &next : nullptr) << size;
    }
}

TEST(GzBitmap, FailedSetSizeLeavesAConsistentEmptyBitmap)
{
    // 100000 x 100000 is 10^10 pixels, INT_MIN has no positive int absolute value, and 65536 x
    // 65536 is 2^32 pixels.
    for (auto size :
         {std::pair{100000, 100000}, std::pair{INT_MIN, 1}, std::pair{1, INT_MIN}, std::pair{65536, 65536}}) {
        TgzBitmap b;
        b.SetSize(8, 8);
        const TgzColor* old = b.Bits();
        try {
            b.SetSize(size.first, size.second);
            FAIL() << "no exception for " << size.first << " x " << size.second;
        } catch (const EgzBitmapError& e) {
            EXPECT_STREQ(e.what(), "Can't allocate the DIB handle");
        }
        EXPECT_TRUE(b.Empty());
        EXPECT_EQ(b.Width(), 0);
        EXPECT_EQ(b.Height(), 0);
        // The 8 x 8 pixels were released and unregistered before the throw.
        EXPECT_EQ(gzFindBitmapByBits(old), nullptr);
        EXPECT_EQ(b.GetPixel(0, 0), 0u);
        b.SetPixel(0, 0, 1);  // harmless
        b.SetSize(2, 2);      // and usable again
        EXPECT_EQ(b.Width(), 2);
    }
}

TEST(GzBitmap, PixelAccessIgnoresOutsidePoints)
{
    TgzBitmap b;
    EXPECT_EQ(b.GetPixel(0, 0), 0u);
    b.SetSize(3, 2);
    // Each point lies one step outside a different edge of the 3 x 2 bitmap.
    for (auto [x, y] : {std::pair{3, 0}, std::pair{0, 2}, std::pair{-1, 0}, std::pair{0, -1}}) {
        b.SetPixel(x, y, 0xFFFFFFFF);
        EXPECT_EQ(b.GetPixel(x, y), 0u);
    }
    EXPECT_EQ(Rows(b), (std::vector<std::vector<TgzColor>>{{0, 0, 0}, {0, 0, 0}}));
    b.SetPixel(2, 1, 7);
    EXPECT_EQ(*b.GetPixelPtr(2, 1), 7u);
    EXPECT_EQ(b.GetScanLine(1)[2], 7u);
    const TPixelView view = b.PixelView();
    EXPECT_EQ(view.At(2, 1), 7u);
    // For this 3-wide bitmap the view's Stride is 3.
    EXPECT_EQ(view.Stride, 3);
}

TEST(GzBitmap, FlagChecks)
{
    TgzBitmap b;
    Fill(b, {{0x00000000, 0xFFFFFFFF}, {0xFF123456, 0x00ABCDEF}});
    // Alphas of only 0x00 and 0xFF leave AlphaBlend false. One pixel at 0x80 makes it true.
    b.CheckingAlphaBlend();
    EXPECT_FALSE(b.AlphaBlend);
    b.SetPixel(1, 1, 0x80ABCDEF);
    b.CheckingAlphaBlend();
    EXPECT_TRUE(b.AlphaBlend);

    // Compared with the key 0xFFFF00FF, 0xFA and 0x05 are 5 away and are taken as the key. 0xF9 is
    // 6 away, in red or in blue, and is not. The 0x12 alpha is not compared.
    Fill(b, {{0xFFFA05FF, 0xFFF900FF, 0x12FF00FF, 0xFFFF00F9}});
    b.Transparent = true;
    b.CheckingTransparent(0xFFFF00FF);
    EXPECT_TRUE(b.Transparent);
    // Pixels taken as the key are rewritten to 0x007F007F, the form the other tests treat as the
    // key.
    EXPECT_EQ(Rows(b), (std::vector<std::vector<TgzColor>>{{0x007F007F, 0xFFF900FF, 0x007F007F, 0xFFFF00F9}}));
    Fill(b, {{0xFF000000}});
    b.CheckingTransparent(0xFFFF00FF);
    // With no key-like pixel left, the flag is cleared.
    EXPECT_FALSE(b.Transparent);
}

TEST(GzBitmap, AlphaFillsAndFlip)
{
    TgzBitmap b;
    Fill(b, {{0xFF000001, 0xFF000002, 0xFF000003},
             {0xFF000004, 0xFF000005, 0xFF000006},
             {0xFF000007, 0xFF000008, 0xFF000009}});
    // The rect is clipped to the bitmap: columns 1 to 2 of rows 0 to 1. Only the alpha byte is
    // set.
    b.SetAlpha(0x10, Rect(1, -5, 10, 2));
    b.SetAlpha(0x20, Rect(0, 0, 0, 3));  // zero width: nothing
    // The expected rows show FlipHorz reversing the row order, so the altered rows end up at the
    // bottom.
    b.FlipHorz();
    EXPECT_EQ(Rows(b), (std::vector<std::vector<TgzColor>>{{0xFF000007, 0xFF000008, 0xFF000009},
                                                           {0xFF000004, 0x10000005, 0x10000006},
                                                           {0xFF000001, 0x10000002, 0x10000003}}));
    // With no rect given, SetAlpha covers the whole bitmap.
    b.SetAlpha(0x00);
    EXPECT_EQ(b.GetPixel(0, 0), 0x00000007u);

    b.Clear(0xFF000000);
    // Clipped to the bitmap, the rect covers columns 0 and 1 of row 0.
    b.FillRect(Rect(-1, -1, 2, 1), 0x80FFFFFF);  // opaque bitmap: written as is
    EXPECT_EQ(b.GetPixel(1, 0), 0x80FFFFFFu);
    EXPECT_EQ(b.GetPixel(2, 0), 0xFF000000u);
    b.Clear(0xFF000000);
    b.AlphaBlend = true;
    b.FillRect(Rect(0, 0, 3, 1), 0x80FFFFFF);  // blended with the colour's own alpha
    b.FillRect(Rect(0, 1, 3, 2), 0x00FFFFFF);
    // Half-white over black leaves each colour channel at 0x7F, and the test expects alpha 0xBF.
    EXPECT_EQ(b.GetPixel(0, 0), 0xBF7F7F7Fu);
    // A fully clear colour leaves the pixel under it unchanged.
    EXPECT_EQ(b.GetPixel(0, 1), 0xFF000000u);
    b.FillRect(Rect(2, 2, 2, 3), 0xFFFFFFFF);  // empty: nothing
    EXPECT_EQ(b.GetPixel(2, 2), 0xFF000000u);
}

TEST(GzBitmap, ColourShiftsSkipClearPixelsAndKeepAlpha)
{
    TgzBitmap b;
    Fill(b, {{0x80102030, 0x007F007F, 0xFFF0F0F0, 0x80102030}});
    // 0x20 is added to each colour channel: 0x10 becomes 0x30, and 0xF0 clamps at 0xFF. The
    // alpha-0 pixel is skipped and alpha is kept.
    b.ChangeBitmapBrightness(0x20);
    EXPECT_EQ(Rows(b), (std::vector<std::vector<TgzColor>>{{0x80304050, 0x007F007F, 0xFFFFFFFF, 0x80304050}}));
    // A shift of -1000 clamps every channel at 0.
    b.ChangeBitmapBrightness(-1000);
    EXPECT_EQ(Rows(b), (std::vector<std::vector<TgzColor>>{{0x80000000, 0x007F007F, 0xFF000000, 0x80000000}}));

    Fill(b, {{0x40FF0000, 0x00FF0000}});
    // On this scale a shift of 85 takes pure red to pure green. The clear pixel is skipped.
    b.ChangeBitmapHue(85);
    EXPECT_EQ(b.GetPixel(0, 0), 0x4000FF00u);
    EXPECT_EQ(b.GetPixel(1, 0), 0x00FF0000u);
    // SetBitmapHue sets the hue outright rather than shifting it, here to blue.
    b.SetBitmapHue(170);
    EXPECT_EQ(b.GetPixel(0, 0), 0x400000FFu);
    b.ChangeBitmapSat(-255);
    EXPECT_EQ(b.GetPixel(0, 0), 0x40808080u);
}

TEST(GzBitmap, AssignCopiesPixelsNameAndFlags)
{
    TgzBitmap a, b;
    Fill(a, {{1, 2}, {3, 4}});
    a.Name = "Glyph";
    a.AlphaBlend = true;
    // Assign copies the pixels, Name and AlphaBlend. Transparent was false on the source as well.
    b.Assign(a);
    EXPECT_EQ(Rows(b), Rows(a));
    EXPECT_EQ(b.Name, "Glyph");
    EXPECT_TRUE(b.AlphaBlend);
    EXPECT_FALSE(b.Transparent);
    TgzBitmap empty;
    b.Assign(empty);  // an empty source changes nothing
    EXPECT_EQ(Rows(b), Rows(a));
}

TEST(GzBitmapDraw, ModeFollowsTheSourceFlags)
{
    // The second and third pixels share the key's colour bytes. Only the second has alpha 0.
    const std::vector<TgzColor> source = {0x80FFFFFF, 0x007F007F, 0xFF7F007F, 0x40102030, 0x00123456};
    const TgzColor under = 0xFF000000;
    struct Case {
        const char* name;
        bool alpha, transparent;
        std::vector<TgzColor> want;
    };
    // Keyed mode skips both key-coloured pixels and writes the rest at alpha 0xFF. Blending skips
    // alpha-0 pixels, writes opaque ones as is and mixes the rest. When both flags are set,
    // blending decides.
    const Case cases[] = {
        {"opaque copies alpha", false, false, {0x80FFFFFF, 0x007F007F, 0xFF7F007F, 0x40102030, 0x00123456}},
        {"keyed skips the key", false, true, {0xFFFFFFFF, under, under, 0xFF102030, 0xFF123456}},
        {"blending", true, false, {0xBF7F7F7F, under, 0xFF7F007F, 0xCF04080C, under}},
        {"blending wins over the key", true, true, {0xBF7F7F7F, under, 0xFF7F007F, 0xCF04080C, under}},
    };
    for (const auto& c : cases) {
        TgzBitmap src, dst;
        Fill(src, {source});
        src.AlphaBlend = c.alpha;
        src.Transparent = c.transparent;
        // The extra pixel on each side of x 1 to 5 shows that nothing is written outside the
        // source's span.
        dst.SetSize(7, 1);
        dst.Clear(under);
        src.Draw(dst, 1, 0);
        std::vector<TgzColor> want = {under};
        want.insert(want.end(), c.want.begin(), c.want.end());
        want.push_back(under);
        EXPECT_EQ(Rows(dst)[0], want) << c.name;
    }
}

TEST(GzBitmapDraw, UnscaledDrawsClipToTheTargetButNeverTheSource)
{
    TgzBitmap src, dst;
    Fill(src, {{1, 2, 3}, {4, 5, 6}});
    dst.SetSize(3, 2);
    // At (-1, 1), source column 0 falls off the left edge and source row 1 falls off the bottom,
    // so only 2 and 3 land.
    src.Draw(dst, -1, 1);
    EXPECT_EQ(Rows(dst), (std::vector<std::vector<TgzColor>>{{0, 0, 0}, {2, 3, 0}}));
    dst.Clear(0);
    src.Draw(dst, 0, 0, Rect(1, 0, 3, 2));
    EXPECT_EQ(Rows(dst), (std::vector<std::vector<TgzColor>>{{2, 3, 0}, {5, 6, 0}}));
    dst.Clear(0);
    // A source rect that reaches past the source is refused whole, not clipped.
    src.Draw(dst, 0, 0, Rect(1, 0, 4, 2));  // reaches outside the source: nothing
    src.Draw(dst, 0, 0, Rect(-1, 0, 2, 2));
    src.Draw(dst, 0, 0, Rect(2, 0, 1, 2));  // empty
    EXPECT_EQ(Rows(dst), (std::vector<std::vector<TgzColor>>{{0, 0, 0}, {0, 0, 0}}));
    src.Draw(dst, Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX));  // huge destination, scaled and clipped
    EXPECT_EQ(dst.GetPixel(0, 0), 2u);
    dst.Clear(0);
    // A draw of full-width rows is done as one block. The next draw checks that full rows land in
    // place.
    src.Draw(dst, 0, 1);  // whole rows, one block
    EXPECT_EQ(Rows(dst), (std::vector<std::vector<TgzColor>>{{0, 0, 0}, {1, 2, 3}}));
    src.Draw(dst, 0, 0);
    EXPECT_EQ(Rows(dst), Rows(src));
}

TEST(GzBitmapDraw, ScalingMapsEndPointsOntoEachOther)
{
    TgzBitmap src;
    Fill(src, {{0, 1, 2}});
    struct Case {
        const char* name;
        TRect dst;
        int targetWidth;
        std::vector<TgzColor> want;
    };
    // Position i maps to s0 + i * (span - 1) / (dn - 1). For 3 to 5 that is 0, 0, 1, 1, 2. For a
    // negative origin, dst -2 to 3 has width 5, so target columns 0 to 2 are i = 2, 3, 4, which
    // give 1, 1, 2.
    const Case cases[] = {
        {"3 to 5", Rect(0, 0, 5, 1), 5, {0, 0, 1, 1, 2}},
        {"3 to 2", Rect(0, 0, 2, 1), 2, {0, 2}},
        {"into 1 pixel: the middle column", Rect(0, 0, 1, 1), 1, {1}},
        {"negative origin keeps the mapping", Rect(-2, 0, 3, 1), 3, {1, 1, 2}},
        {"right part only", Rect(0, 0, 7, 1), 4, {0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        TgzBitmap dst;
        dst.SetSize(c.targetWidth, 1);
        src.Draw(dst, c.dst);
        EXPECT_EQ(Rows(dst)[0], c.want) << c.name;
    }
    // A 4-wide source part into 1 pixel takes (left + right - 1) / 2.
    TgzBitmap wide, one;
    Fill(wide, {{10, 11, 12, 13, 14}});
    one.SetSize(1, 1);
    // The single pixel takes (1 + 5 - 1) / 2 = 2, which is source column 2, value 12.
    wide.Draw(one, Rect(0, 0, 1, 1), Rect(1, 0, 5, 1));
    EXPECT_EQ(one.GetPixel(0, 0), 12u);
}

TEST(GzBitmapDraw, ScalingRowsInEveryMode)
{
    TgzBitmap src;
    Fill(src, {{0x80FFFFFF, 0x007F007F}, {0xFF0000FF, 0xFF00FF00}});
    struct Case {
        bool alpha, transparent;
        std::vector<std::vector<TgzColor>> want;
    };
    const TgzColor u = 0xFF000000;
    // Keyed draws turn 0x007F007F into the under colour and other pixels opaque. Blending turns
    // 0x80FFFFFF over black into 0xBF7F7F7F.
    const Case cases[] = {
        {false,
         false,
         {{0x80FFFFFF, 0x80FFFFFF, 0x80FFFFFF, 0x007F007F},
          {0x80FFFFFF, 0x80FFFFFF, 0x80FFFFFF, 0x007F007F},
          {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF00FF00}}},
        {false,
         true,
         {{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, u},
          {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, u},
          {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF00FF00}}},
        {true,
         false,
         {{0xBF7F7F7F, 0xBF7F7F7F, 0xBF7F7F7F, u},
          {0xBF7F7F7F, 0xBF7F7F7F, 0xBF7F7F7F, u},
          {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF00FF00}}},
    };
    for (const auto& c : cases) {
        TgzBitmap dst;
        dst.SetSize(4, 3);
        dst.Clear(u);
        src.AlphaBlend = c.alpha;
        src.Transparent = c.transparent;
        src.Draw(dst, Rect(0, 0, 4, 3));  // columns 0, 0, 0, 1; rows 0, 0, 1 (the second reuses the first)
        EXPECT_EQ(Rows(dst), c.want) << c.alpha << c.transparent;
    }
}

TEST(GzBitmapDraw, DrawingWithinOneBitmapOverlaps)
{
    TgzBitmap b;
    Fill(b, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    // Row 2 ends as 4, 5, 6, so each source row was read before it was overwritten. A top-down
    // copy would repeat 1, 2, 3 in every row.
    b.Draw(b, 0, 1, Rect(0, 0, 3, 2));  // shift down one row
    EXPECT_EQ(Rows(b), (std::vector<std::vector<TgzColor>>{{1, 2, 3}, {1, 2, 3}, {4, 5, 6}}));
    // Columns 0 to 1 of rows 1 to 2 are stretched to 3 x 3. Columns map 0, 0, 1 and rows 1, 1, 2,
    // giving 1, 1, 2 twice and then 4, 4, 5.
    b.Draw(b, Rect(0, 0, 3, 3), Rect(0, 1, 2, 3));  // scaled from itself
    EXPECT_EQ(Rows(b), (std::vector<std::vector<TgzColor>>{{1, 1, 2}, {1, 1, 2}, {4, 4, 5}}));
}

TEST(GzBitmapDraw, TileLaysWholeAndCutTilesFromTheTopLeft)
{
    TgzBitmap src, dst;
    src.SetSize(10, 10);
    // Each pixel holds its own y in the green byte and its x in the blue byte, so a misplaced tile
    // shows.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) src.SetPixel(x, y, 0xFF000000u | (y << 8) | x);
    dst.SetSize(30, 14);
    src.Tile(dst, Rect(1, 1, 26, 13), Rect(0, 0, 10, 10));  // tiles 10, 10, 5 wide and 10, 2 high
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool inside = x >= 1 && x < 26 && y >= 1 && y < 13;
            const TgzColor want = inside ? 0xFF000000u | (((y - 1) % 10) << 8) | ((x - 1) % 10) : 0u;
            ASSERT_EQ(dst.GetPixel(x, y), want) << x << ',' << y;
        }

    TgzBitmap part;
    part.SetSize(3, 3);
    // The source piece is columns 2 to 3 of rows 3 to 4. The origin -1 makes target column 0 the
    // tile's second column (x 3), then 2, then 3 again. Rows work the same way from y 4.
    src.Tile(part, Rect(-1, -1, 3, 3), Rect(2, 3, 4, 5));  // 2x2 tiles from a negative origin
    EXPECT_EQ(Rows(part), (std::vector<std::vector<TgzColor>>{{0xFF000403, 0xFF000402, 0xFF000403},
                                                              {0xFF000303, 0xFF000302, 0xFF000303},
                                                              {0xFF000403, 0xFF000402, 0xFF000403}}));
}

TEST(GzBitmapDraw, TilingWithDegenerateSizesFinishes)
{
    TgzBitmap src, dst;
    Fill(src, {{0xFF000001, 0xFF000002}});
    dst.SetSize(4, 4);
    // The source rects are of zero width, inverted, of zero height and of negative height. Each
    // must return rather than loop forever.
    for (TRect s : {Rect(0, 0, 0, 1), Rect(2, 0, 1, 1), Rect(0, 1, 2, 0), Rect(0, 0, 2, -5)}) {
        src.Tile(dst, Rect(0, 0, 4, 4), s);
        src.TileClip(dst, Rect(0, 0, 4, 4), s, Rect(0, 0, 1, 1));
    }
    src.Tile(dst, Rect(4, 4, 0, 0), Rect(0, 0, 1, 1));  // inverted destination
    EXPECT_EQ(dst.GetPixel(0, 0), 0u);
    // A vast destination with one-pixel tiles visits only what the target can show.
    src.Tile(dst, Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), Rect(1, 0, 2, 1));
    EXPECT_EQ(Rows(dst), std::vector<std::vector<TgzColor>>(4, std::vector<TgzColor>(4, 0xFF000002)));
}

TEST(GzBitmapDraw, TileClipDrawsOnlyTilesMeetingTheClipEachWhole)
{
    TgzBitmap src, dst;
    src.SetSize(10, 10);
    src.Clear(0xFFFFFFFF);
    dst.SetSize(25, 12);
    // The clip at column 22 meets only the third tile column, x 20 to 24, which is drawn whole
    // across its full height.
    src.TileClip(dst, Rect(0, 0, 25, 12), Rect(0, 0, 10, 10), Rect(22, 0, 23, 12));
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 25; ++x) ASSERT_EQ(dst.GetPixel(x, y), x >= 20 ? 0xFFFFFFFFu : 0u) << x << ',' << y;

    dst.Clear(0);
    // The clip point (12, 3) lies in the tile at x 10 to 19, y 0 to 9. Only that tile is drawn.
    src.TileClip(dst, Rect(0, 0, 25, 12), Rect(0, 0, 10, 10), Rect(12, 3, 13, 4));  // one tile
    EXPECT_EQ(dst.GetPixel(10, 0), 0xFFFFFFFFu);
    EXPECT_EQ(dst.GetPixel(19, 9), 0xFFFFFFFFu);
    EXPECT_EQ(dst.GetPixel(9, 0), 0u);
    EXPECT_EQ(dst.GetPixel(10, 10), 0u);
    dst.Clear(0);
    // An empty TRect means no clip, so every tile is drawn.
    src.TileClip(dst, Rect(0, 0, 25, 12), Rect(0, 0, 10, 10), TRect{});  // no clip: all tiles
    EXPECT_EQ(dst.GetPixel(24, 11), 0xFFFFFFFFu);
}

TEST(GzBitmapDraw, MergeDrawPutsTheSourceUnderneath)
{
    TgzBitmap lower;
    Fill(lower, {{0xFF0000FF, 0xFF00FF00}, {0xFFFF0000, 0xFF000000}});
    TgzBitmap upper;
    // MergeDraw puts the given bitmap under this one. A fully clear upper pixel takes the lower
    // pixel as is.
    upper.SetSize(2, 2);  // fully transparent: a plain copy
    upper.MergeDraw(lower, 0, 0, Rect(0, 0, 2, 2));
    EXPECT_EQ(Rows(upper), Rows(lower));

    upper.Clear(0xFF123456);  // fully opaque: unchanged
    upper.MergeDraw(lower, 0, 0, Rect(0, 0, 2, 2));
    EXPECT_EQ(upper.GetPixel(1, 1), 0xFF123456u);

    Fill(upper, {{0x80FFFFFF, 0x00000000, 0xFF111111}});
    upper.MergeDraw(lower, 1, 0, Rect(-1, 1, 5, 9));  // left grows X; right and bottom limited
    // Source (0,1) lands at x = 2; source (1,1) would land at x = 3, outside.
    EXPECT_EQ(Rows(upper)[0], (std::vector<TgzColor>{0x80FFFFFF, 0x00000000, 0xFF111111}));
    upper.MergeDraw(lower, 0, 0, Rect(0, 1, 2, 2));
    // Rect(0, 1, 2, 2) takes source row 1, red and black. The half-white pixel over red keeps red
    // at 0xFF and brings green and blue to 0x7F. The clear pixel becomes the black under it.
    EXPECT_EQ(Rows(upper)[0], (std::vector<TgzColor>{0xBFFF7F7F, 0xFF000000, 0xFF111111}));
}

namespace {

// Tiling written out as the rule says it: column by column, tile by tile, each with Draw.
void TileOneByOne(const TgzBitmap& src, TgzBitmap& target, const TRect& dst, const TRect& s, const TRect& clip)
{
    // An empty or inverted tile draws nothing, just as TileClip is expected to.
    const int w = s.Width(), h = s.Height();
    if (w <= 0 || h <= 0) return;
    // Columns advance by the tile width. Within a column, rows run until the tile clipped to dst
    // is empty.
    for (int x = dst.Left; x < dst.Right; x += w)
        for (int y = dst.Top;; y += h) {
            const TRect tile = IntersectRect(Rect(x, y, x + w, y + h), dst);
            if (tile.IsEmpty()) break;
            // An empty clip means draw everything. A tile that misses the clip is skipped; one
            // that meets it is drawn whole.
            if (!clip.IsEmpty() && IntersectRect(tile, clip).IsEmpty()) continue;
            // A tile cut by dst takes the top-left part of the source piece.
            src.Draw(target, tile, Bounds(s.Left, s.Top, tile.Width(), tile.Height()));
        }
}

}  // namespace

TEST(GzBitmapDraw, TilingAgreesWithDrawingTileByTile)
{
    std::mt19937 rng(5);
    // pick returns a value from lo to hi inclusive.
    auto pick = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<uint32_t>(hi - lo + 1)); };
    TgzBitmap src;
    src.SetSize(9, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            // A quarter of the pixels are the key, a quarter are opaque and half are fully random.
            const uint32_t kind = rng() % 4;
            src.SetPixel(x, y, kind == 0 ? 0x007F007Fu : kind == 1 ? (rng() | 0xFF000000u) : rng());
        }
    for (int i = 0; i < 400; ++i) {
        // Modes cycle by i % 3: opaque, keyed, blending.
        src.AlphaBlend = i % 3 == 2;
        src.Transparent = i % 3 == 1;
        // Source rects may be empty, inverted or reach past the 9 x 7 source.
        const TRect s = Rect(pick(-1, 8), pick(-1, 6), pick(0, 10), pick(0, 8));
        const TRect d = Rect(pick(-20, 20), pick(-20, 15), pick(-5, 30), pick(-5, 25));
        // Odd cases get a random clip, even ones none.
        const TRect clip = i % 2 ? Rect(pick(-5, 25), pick(-5, 20), pick(-5, 30), pick(-5, 25)) : TRect{};
        TgzBitmap want, got;
        want.SetSize(23, 17);
        want.Clear(0xFF336699);
        // got starts as an exact copy of want, so only the drawing can make them differ.
        got.Assign(want);
        TileOneByOne(src, want, d, s, clip);
        src.TileClip(got, d, s, clip);
        ASSERT_EQ(Rows(got), Rows(want)) << "case " << i;
    }
}

namespace {

// Scaling written out pixel by pixel: each destination pixel drawn unscaled from the source pixel
// the nearest-neighbour rule maps it to (end points onto end points; a single pixel takes the
// middle).
int NearestSource(int i, int dn, int s0, int s1)
{
    // For two or more pixels, i = 0 maps to s0 and i = dn - 1 maps to s1 - 1. The product is taken
    // in int64 so large spans cannot overflow. One pixel takes (s0 + s1 - 1) / 2.
    return dn < 2 ? (s0 + s1 - 1) / 2 : s0 + static_cast<int>(int64_t{i} * (s1 - s0 - 1) / (dn - 1));
}

void StretchPixelByPixel(const TgzBitmap& src, TgzBitmap& target, const TRect& dst, const TRect& s)
{
    // Loops cover only dst clipped to the target, so out-of-range pixels are never asked for.
    for (int y = std::max(dst.Top, 0); y < std::min(dst.Bottom, target.Height()); ++y)
        for (int x = std::max(dst.Left, 0); x < std::min(dst.Right, target.Width()); ++x) {
            const int sx = NearestSource(x - dst.Left, dst.Width(), s.Left, s.Right);
            const int sy = NearestSource(y - dst.Top, dst.Height(), s.Top, s.Bottom);
            // Drawing 1 x 1 rects unscaled applies the source's mode to each pixel on its own.
            src.Draw(target, Rect(x, y, x + 1, y + 1), Rect(sx, sy, sx + 1, sy + 1));
        }
}

}  // namespace

// Scaling builds its rows three ways (the source row as it stands when only the height changes,
// fills of runs when a few pixels are widened many times, a gather otherwise) and reuses a row
// for a repeated source row: each way, in each mode, must give what drawing pixel by pixel gives.
TEST(GzBitmapDraw, ScalingAgreesWithDrawingPixelByPixel)
{
    std::mt19937 rng(7);
    TgzBitmap src;
    src.SetSize(12, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x) {
            const uint32_t kind = rng() % 4;
            src.SetPixel(x, y, kind == 0 ? 0x007F007Fu : kind == 1 ? (rng() | 0xFF000000u) : rng());
        }
    struct Case {
        const char* name;
        TRect dst, src;
    };
    const Case cases[] = {
        {"taller only", Rect(2, -3, 8, 30), Rect(3, 1, 9, 5)},
        {"widened many times", Rect(-7, 1, 60, 9), Rect(4, 0, 7, 6)},
        {"one pixel widened", Rect(0, 0, 40, 3), Rect(5, 2, 6, 3)},
        {"widened about twice", Rect(1, 2, 25, 26), Rect(0, 0, 11, 6)},
        {"narrowed", Rect(3, 0, 8, 4), Rect(0, 0, 12, 6)},
        {"cut on every side", Rect(-20, -9, 70, 40), Rect(1, 1, 10, 5)},
    };
    for (const Case& c : cases)
        for (int mode = 0; mode < 3; ++mode) {
            src.AlphaBlend = mode == 2;
            src.Transparent = mode == 1;
            TgzBitmap want, got;
            want.SetSize(31, 23);
            // The half-transparent background makes any difference in blending show.
            want.Clear(0x80336699);
            got.Assign(want);
            StretchPixelByPixel(src, want, c.dst, c.src);
            src.Draw(got, c.dst, c.src);
            ASSERT_EQ(Rows(got), Rows(want)) << c.name << ", mode " << mode;
        }
}

// Pieces whose pixels are all clear (alpha 0 when blending, the key when keyed) are skipped
// whole; a single visible pixel anywhere in the piece must still be drawn by every kind of draw.
TEST(GzBitmapDraw, PiecesWithOneVisiblePixelStillDraw)
{
    std::mt19937 rng(11);
    const TRect piece = Rect(1, 1, 10, 6);  // inside a 12 x 8 source
    // {-1, -1} means no visible pixel, and {0, 0} lies outside the piece. The others are the
    // piece's corners and middle.
    const TPoint visible[] = {{-1, -1}, {1, 1}, {5, 3}, {9, 5}, {1, 5}, {9, 1}, {0, 0}};
    for (int mode = 1; mode < 3; ++mode)
        for (const TPoint at : visible) {
            TgzBitmap src;
            src.SetSize(12, 8);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 12; ++x)
                    src.SetPixel(x, y, mode == 2 ? rng() & 0x00FFFFFFu : (rng() & 0xFF000000u) | 0x007F007Fu);
            // 0x80C04020 is visible in both modes.
            if (at.X >= 0) src.SetPixel(at.X, at.Y, 0x80C04020);
            src.AlphaBlend = mode == 2;
            src.Transparent = mode == 1;
            struct Draw {
                const char* name;
                TRect dst;
                bool tile;
            };
            const Draw draws[] = {
                {"unscaled", Rect(3, 2, 12, 7), false},
                {"widened", Rect(0, 0, 30, 17), false},
                {"narrowed", Rect(4, 4, 8, 6), false},
                {"tiled", Rect(-4, -2, 28, 19), true},
            };
            for (const Draw& d : draws) {
                TgzBitmap want, got;
                want.SetSize(26, 18);
                want.Clear(0xFF336699);
                got.Assign(want);
                if (d.tile) {
                    // Each target pixel drawn from the source pixel the tiling puts there.
                    for (int y = std::max(d.dst.Top, 0); y < std::min(d.dst.Bottom, 18); ++y)
                        for (int x = std::max(d.dst.Left, 0); x < std::min(d.dst.Right, 26); ++x) {
                            // x and d.dst.Left are at least 0 and -4, so the offset is never
                            // negative and the modulo picks the tile column.
                            const int sx = piece.Left + (x - d.dst.Left) % piece.Width();
                            const int sy = piece.Top + (y - d.dst.Top) % piece.Height();
                            src.Draw(want, Rect(x, y, x + 1, y + 1), Rect(sx, sy, sx + 1, sy + 1));
                        }
                    src.Tile(got, d.dst, piece);
                } else {
                    StretchPixelByPixel(src, want, d.dst, piece);
                    src.Draw(got, d.dst, piece);
                }
                ASSERT_EQ(Rows(got), Rows(want))
                    << d.name << ", mode " << mode << ", visible at " << at.X << ',' << at.Y;
            }
        }
}

namespace {

// Whatever rewrites a bitmap through its own members gives it a new version, so that a copy
// kept by version (a picture redrawn at the desktop's scale) is made again; reading it, or
// drawing it elsewhere, does not.
TEST(GzBitmap, MembersThatRewriteThePixelsChangeTheVersion)
{
    // other serves as a draw target and as an Assign and MergeDraw source.
    TgzBitmap other;
    other.SetSize(4, 4);
    other.Clear(0xFF102030);
    const struct {
        const char* Change;
        std::function<void(TgzBitmap&)> Make;
        bool Changes;
    } cases[] = {
        {"resize", [](TgzBitmap& b) { b.SetSize(9, 9); }, true},
        {"same size", [](TgzBitmap& b) { b.SetSize(8, 8); }, false},
        {"clear", [](TgzBitmap& b) { b.Clear(0xFF000000); }, true},
        {"pixel", [](TgzBitmap& b) { b.SetPixel(1, 1, 0xFFFFFFFF); }, true},
        {"pixel outside", [](TgzBitmap& b) { b.SetPixel(-1, 1, 0xFFFFFFFF); }, false},
        {"assign", [&](TgzBitmap& b) { b.Assign(other); }, true},
        {"fill",
         [](TgzBitmap& b) {
             b.FillRect(TRect{0, 0, 2, 2}, 0xFF00FF00);
         },
         true},
        {"alpha", [](TgzBitmap& b) { b.SetAlpha(128); }, true},
        {"alpha of a part",
         [](TgzBitmap& b) {
             b.SetAlpha(128, TRect{0, 0, 2, 2});
         },
         true},
        {"flip", [](TgzBitmap& b) { b.FlipHorz(); }, true},
        {"hue", [](TgzBitmap& b) { b.ChangeBitmapHue(40); }, true},
        {"no hue", [](TgzBitmap& b) { b.ChangeBitmapHue(0); }, false},
        {"brightness", [](TgzBitmap& b) { b.ChangeBitmapBrightness(-20); }, true},
        {"key found", [](TgzBitmap& b) { b.CheckingTransparent(0xFF808080); }, true},
        {"no key", [](TgzBitmap& b) { b.CheckingTransparent(0xFF123456); }, false},
        {"merged", [&](TgzBitmap& b) { b.MergeDraw(other, 0, 0, other.BoundsRect()); }, true},
        {"told", [](TgzBitmap& b) { b.Changed(); }, true},
        {"read and drawn elsewhere",
         [&](TgzBitmap& b) {
             (void)b.GetPixel(1, 1);
             b.Draw(other, 0, 0);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Change);
        TgzBitmap b;
        b.SetSize(8, 8);
        b.Clear(0x80808080);  // grey, half see-through
        // Version() must be stable when nothing changes, so any difference after Make comes from
        // Make.
        const uint64_t before = b.Version();
        EXPECT_EQ(b.Version(), before) << "asked twice";
        c.Make(b);
        EXPECT_EQ(b.Version() != before, c.Changes);
    }
}

// A bitmap made where another was freed never takes its version.
TEST(GzBitmap, NoTwoBitmapsShareAVersion)
{
    std::vector<uint64_t> seen;
    for (int i = 0; i < 3; ++i) {
        // Each bitmap is destroyed at the end of its pass, so the next may reuse its memory, yet
        // its version must still differ.
        auto b = std::make_unique<TgzBitmap>();
        b->SetSize(2, 2);
        seen.push_back(b->Version());
    }
    std::sort(seen.begin(), seen.end());
    // After sorting, any duplicate version would sit next to its twin.
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

}  // namespace
