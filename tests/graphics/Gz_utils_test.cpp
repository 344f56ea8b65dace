// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "framework/Classes.h"
#include "framework/Encodings.h"
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "platform/dc.h"
#include "platform/messages.h"
#include "platform/region.h"
#include "tests/support/headless_window_test.h"

namespace {

// Background every TCanvasBitmap starts with by default; tests compare untouched pixels against
// it, so any stray write by a drawing routine shows up as a mismatch.
constexpr TgzColor kPaper = 0xFF102030u;

// A bitmap filled with one colour, drawn on through its device context.
struct TCanvasBitmap {
    // Owns the pixels that DC() draws into and At() reads back, so a TCanvasBitmap must outlive
    // any device context reference taken from it.
    TgzBitmap Bitmap;
    TCanvasBitmap(int W, int H, TgzColor Fill = kPaper)
    {
        // Sizing comes before Clear so the fill covers the whole new surface.
        Bitmap.SetSize(W, H);
        Bitmap.Clear(Fill);
    }
    // Returns a reference through the bitmap's own device context pointer; drawing through it
    // lands in Bitmap, where At() reads it back.
    TDeviceContext& DC() { return *Bitmap.DC(); }
    TgzColor At(int X, int Y) const { return Bitmap.GetPixel(X, Y); }
};

// Gives a TColor full alpha 255, the form the drawing routines are expected to leave in the
// bitmap, so expected pixels can be built from plain RGB values.
TgzColor Opaque(TColor C) { return gzColor(C, 255); }

}  // namespace

// ---- Tokens and strings --------------------------------------------------------------------

TEST(GzUtilsTokens, TakesOneTokenAndTrimsBoth)
{
    struct TCase {
        std::string S, Token, Rest;
    };
    // Each row is an input, the token expected from it, and what must remain in the string
    // afterwards. One separator is consumed per call (",,," keeps ",,"), and a leading separator
    // gives an empty token. The tab-and-line-break row shows whitespace stripped from token and
    // rest alike, and the last row shows a 300-character token returned whole.
    const TCase cases[] = {
        {"(1,2,3,4)", "", "1,2,3,4)"},
        {"a = b", "a", "= b"},
        {"10, 20", "10", "20"},
        {"abc", "abc", ""},
        {"", "", ""},
        {",,,", "", ",,"},
        {"x:y;z", "x", "y;z"},
        {"\tkey\t=\r\nvalue ", "key", "value"},
        // Longer than 255 characters: the whole string is scanned.
        {std::string(300, 'a') + ",b", std::string(300, 'a'), "b"},
    };
    // GetToken shortens its argument in place, so each case works on a copy, which is then
    // compared with the expected rest.
    for (const TCase& c : cases) {
        std::string s = c.S;
        EXPECT_EQ(GetToken(s), c.Token) << c.S;
        EXPECT_EQ(s, c.Rest) << c.S;
    }
    // Two calls on ",,": the first consumes one comma and returns empty, the second consumes the
    // other.
    std::string s = ",,";
    GetToken(s);
    EXPECT_EQ(GetToken(s), "");
    EXPECT_EQ(s, "") << "a string of separators gives empty tokens until it is used up";
}

TEST(GzUtilsTokens, OwnSeparators)
{
    std::string s = "Tahoma|8 , bold";
    EXPECT_EQ(GetToken(s, "|"), "Tahoma");
    EXPECT_EQ(GetToken(s, std::string_view(",")), "8");
    // A separator set holding only 'b'. s now begins with "bold", so the token before the b is
    // empty and the call removes just that b, leaving "old". The three calls give separators as a
    // C string, a string_view and a set.
    TTokenSeparators set;
    set.set('b');
    EXPECT_EQ(GetToken(s, set), "");
    EXPECT_EQ(s, "old");
}

TEST(GzUtilsTokens, StringToRectNeedsFourIntegers)
{
    struct TCase {
        const char* S;
        TRect Expected;
    };
    // StringToRect is all or nothing: the tokens must be four integers that fit, or the default
    // TRect comes back, never a partly filled one. A value too large for an int in the last token
    // is rejected as well.
    const TCase cases[] = {
        {"1,2,3,4", {1, 2, 3, 4}},
        {"1 2 3 4", {1, 2, 3, 4}},
        {"-5, 6,7,8", {-5, 6, 7, 8}},
        {" 1,2,3,4", {}},  // a leading blank is a separator
        {"1 ,2,3,4", {}},  // the blank ends "1", the comma then gives an empty token
        {"0,26,26,52", {0, 26, 26, 52}},
        {"(1,2,3,4)", {}},  // the first token is empty
        {"1,2,3", {}},
        {"1,2,x,4", {}},
        {"", {}},
        {"1,2,3,99999999999", {}},
    };
    for (const TCase& c : cases) EXPECT_EQ(StringToRect(c.S), c.Expected) << c.S;
    // RectToString brackets its output in parentheses (checked further down), which GetToken
    // treats as a leading separator, so the text does not parse back.
    EXPECT_EQ(StringToRect(RectToString({1, 2, 3, 4})), (TRect{})) << "its own text starts with '('";
}

TEST(GzUtilsStrings, LengthPrefixedStringsRoundTrip)
{
    TMemoryStream m;
    const std::string chinese = "\xE6\x9B\xB4\xE6\x96\xB0";  // two characters in UTF-8
    // Writes an empty string, a 3-byte one, a 6-byte one and one longer than 65535 bytes.
    for (const std::string& s : {std::string(), std::string("abc"), chinese, std::string(70000, 'x')})
        WriteString(m, s);
    // Each string is a 4-byte count followed by its bytes, with no terminator: 16 count bytes plus
    // 0 + 3 + 6 + 70000 data bytes gives 70025.
    ASSERT_EQ(m.Size(), 4 * 4 + 0 + 3 + 6 + 70000);
    // The empty string contributes only its count in bytes 0 to 3, so byte 4 starts the second
    // count; a 3 there followed by 0 means the low byte comes first.
    EXPECT_EQ(m.Memory()[4], 3);
    EXPECT_EQ(m.Memory()[5], 0) << "little-endian count";
    // Reading starts at the stream position, so the stream is rewound after the writes.
    m.SetPosition(0);
    EXPECT_EQ(ReadString(m), "");
    EXPECT_EQ(ReadString(m), "abc");
    EXPECT_EQ(ReadString(m), chinese);
    // Getting all 70000 bytes back shows the count is not cut to 16 bits on either the write or
    // the read side.
    EXPECT_EQ(ReadString(m), std::string(70000, 'x'));
    EXPECT_THROW(ReadString(m), EReadError) << "nothing left for the count";
}

TEST(GzUtilsStrings, ReadStringRefusesCountsTheStreamCannotHold)
{
    struct TCase {
        std::string Bytes;
        const char* What;
    };
    // No row's count can be met by the bytes after it: negative counts, counts beyond the
    // remaining data by one byte or by about 2 GiB, and a stream too short to hold the four count
    // bytes. Each must end in EReadError.
    const TCase cases[] = {
        {std::string("\xFF\xFF\xFF\xFF", 4), "negative"},
        {std::string("\x00\x00\x00\x80", 4) + "abc", "most negative"},
        {std::string("\x05\x00\x00\x00", 4) + "abcd", "one byte short"},
        {std::string("\xFF\xFF\xFF\x7F", 4) + "abcdefghij", "2 GiB claimed, 10 bytes there"},
        {std::string("\x01\x00", 2), "a short count"},
    };
    for (const TCase& c : cases) {
        // The raw bytes are wrapped as a stream positioned at their start.
        TStringStream m(c.Bytes);
        EXPECT_THROW(ReadString(m), EReadError) << c.What;
    }
}

TEST(GzUtilsStrings, WideStringsFromCodePages)
{
    const std::u16string update = u"\u66F4\u65B0";
    // The same two characters arrive as CP_BIG5 bytes here and as UTF-8 on the next line; both
    // must yield the same UTF-16 string.
    EXPECT_EQ(StringToWideString(CP_BIG5, std::string_view("\xA7\xF3\xB7\x73", 4)), update);
    EXPECT_EQ(StringToWideString(CP_UTF8, "\xE6\x9B\xB4\xE6\x96\xB0"), update);
    EXPECT_EQ(StringToWideString(0, "\xE6\x9B\xB4\xE6\x96\xB0"), update) << "code page 0: the platform's";
    EXPECT_EQ(StringToWideString(1252, "abc"), u"abc") << "unknown code pages fall back";
    // An empty input yields an empty result rather than an error.
    EXPECT_EQ(StringToWideString(CP_BIG5, ""), u"");
}

// ---- Rectangles ----------------------------------------------------------------------------

TEST(GzUtilsRect, CentringKeepsTheSizeAndTruncatesTowardZero)
{
    struct TCase {
        TRect R, Bounds, Center, HCenter, VCenter;
    };
    // Centring places the rectangle at Bounds.Left + (bounds width - width) / 2, truncated as C++
    // integer division, and keeps its size. The single-axis versions centre one axis and move the
    // other to the bounds' start edge. Second row: a 4 x 2 rectangle in {10,20,30,30} gives left
    // 10 + 16 / 2 = 18 and top 20 + 8 / 2 = 24, so {18,24,22,26}; HCenter puts its top at 20, and
    // VCenter puts its left at 10.
    const TCase cases[] = {
        // A larger rectangle in smaller bounds: (7 - 10) / 2 is -1, not -2.
        {{0, 0, 10, 10}, {0, 0, 7, 7}, {-1, -1, 9, 9}, {-1, 0, 9, 10}, {0, -1, 10, 9}},
        {{5, 5, 9, 7}, {10, 20, 30, 30}, {18, 24, 22, 26}, {18, 20, 22, 22}, {10, 24, 14, 26}},
        {{0, 0, 3, 3}, {0, 0, 6, 6}, {1, 1, 4, 4}, {1, 0, 4, 3}, {0, 1, 3, 4}},
    };
    // Each function changes its argument and also returns it, so r is reset from c.R before every
    // call.
    for (const TCase& c : cases) {
        TRect r = c.R;
        EXPECT_EQ(RectCenter(r, c.Bounds), c.Center);
        EXPECT_EQ(r, c.Center) << "the argument is changed too";
        r = c.R;
        EXPECT_EQ(RectHCenter(r, c.Bounds), c.HCenter);
        r = c.R;
        EXPECT_EQ(RectVCenter(r, c.Bounds), c.VCenter);
    }
}

TEST(GzUtilsRect, MarginsScaleDownInOneDirectionOnly)
{
    struct TCase {
        TRect R, M, Expected;
    };
    // Margins are taken in from each side. When left plus right exceeds the width, both horizontal
    // margins are scaled by width / sum and the vertical ones are used whole; only otherwise is a
    // vertical pair that exceeds the height scaled. Results may be inverted, as the bottom of -2
    // shows. In the last row, a right margin of 6 on a width of 4 becomes 4, so the right edge
    // reaches 0.
    const TCase cases[] = {
        {{0, 0, 100, 50}, {2, 3, 4, 5}, {2, 3, 96, 45}},
        // 10 wide, 8 + 8: q = 0.625, each side moves by 5; the vertical margins stay whole.
        {{0, 0, 10, 40}, {8, 4, 8, 4}, {5, 4, 5, 36}},
        // Width short and height short: only the width is scaled.
        {{0, 0, 10, 6}, {8, 8, 8, 8}, {5, 8, 5, -2}},
        // Height short: 6 high with 3 + 9, q = 0.5: 1.5 and 4.5 round to even, 2 and 4.
        {{0, 0, 40, 6}, {1, 3, 1, 9}, {1, 2, 39, 2}},
        // Margins that fit exactly are not scaled.
        {{10, 10, 20, 20}, {5, 5, 5, 5}, {15, 15, 15, 15}},
        // One margin larger than the width on its own.
        {{0, 0, 4, 10}, {0, 0, 6, 0}, {0, 0, 0, 10}},
    };
    for (const TCase& c : cases) EXPECT_EQ(MarginRect(c.R, c.M), c.Expected) << RectToString(c.R) << RectToString(c.M);
}

TEST(GzUtilsRect, SmallPredicatesAndGrowth)
{
    // Zero width, or a right edge left of the left edge, both count as empty.
    EXPECT_TRUE(IsRectEmpty({0, 0, 0, 5}));
    EXPECT_TRUE(IsRectEmpty({5, 0, 3, 5}));
    EXPECT_FALSE(IsRectEmpty({0, 0, 1, 1}));
    // Sharing the outer rectangle's right and bottom edges still counts as inside; reaching one
    // pixel further does not.
    EXPECT_TRUE(RectInRect({1, 1, 5, 5}, {0, 0, 5, 5}));
    EXPECT_FALSE(RectInRect({1, 1, 6, 5}, {0, 0, 5, 5}));
    // A positive amount moves all four sides outward, and a negative amount pulls them inward by
    // the same count.
    EXPECT_EQ(RectOffset({10, 10, 20, 20}, 3), (TRect{7, 7, 23, 23}));
    EXPECT_EQ(RectOffset({10, 10, 20, 20}, -3), (TRect{13, 13, 17, 17}));
    EXPECT_EQ(RectToString({0, 0, 10, 20}), "(0,0,10,20)");
    // Negative coordinates keep their sign, and the rectangle is printed as given, not normalised.
    EXPECT_EQ(RectToString({-1, 2, -3, 4}), "(-1,2,-3,4)");
}

TEST(GzUtilsRect, PointInPolygonUsesTheWindingRule)
{
    // A five-pointed star drawn in one stroke: its centre is inside by winding (and would be
    // outside by the even-odd rule).
    const std::vector<TPoint> star{{50, 0}, {79, 90}, {2, 35}, {97, 35}, {21, 90}};
    EXPECT_TRUE(PointInPolygon({50, 50}, star));
    // A point in the top spike, where the outline passes around it once.
    EXPECT_TRUE(PointInPolygon({50, 10}, star));
    // At height 80 this point lies left of every edge of the star, so nothing encloses it.
    EXPECT_FALSE(PointInPolygon({5, 80}, star));
    // Two points enclose no area, so nothing is inside.
    EXPECT_FALSE(PointInPolygon({50, 50}, {{0, 0}, {10, 0}}));
}

// ---- Regions from bitmaps -------------------------------------------------------------------

TEST(GzUtilsRegion, AKeyPixelSplitsARunWhateverItsAlpha)
{
    TgzBitmap b;
    b.SetSize(3, 1);
    b.Clear(gzWhite);
    b.SetPixel(1, 0, 0xC87F007Fu);  // the key with alpha 200
    // The last two arguments offset every rectangle of the region.
    const auto region = CreateRegionFromBitmap(b, 10, 20);
    ASSERT_TRUE(region);
    // The white pixels at x 0 and 2 become separate one-pixel rectangles moved by (10, 20). The
    // key pixel between them is left out although its alpha is neither 0 nor 255, so only its
    // colour decides.
    EXPECT_EQ(region->Rects(), (std::vector<TRect>{{10, 20, 11, 21}, {12, 20, 13, 21}}));
}

TEST(GzUtilsRegion, EmptyAndAllKeyBitmaps)
{
    TgzBitmap empty;
    // A bitmap with no pixels gives no region object at all.
    EXPECT_EQ(CreateRegionFromBitmap(empty, 0, 0), nullptr);

    TgzBitmap key;
    key.SetSize(5, 4);
    key.Clear(gzTransparentVar);
    // An all-key bitmap that has pixels still gives a region object, just an empty one, which
    // callers must tell apart from the null result above.
    const auto region = CreateRegionFromBitmap(key, 0, 0);
    ASSERT_TRUE(region);
    EXPECT_TRUE(region->IsEmpty());
}

TEST(GzUtilsRegion, ACheckerboardBeyondTheOldRunLimitIsComplete)
{
    // 20,000 runs: four times what a fixed run buffer held.
    constexpr int N = 200;
    TgzBitmap b;
    b.SetSize(N, N);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) b.SetPixel(x, y, (x + y) % 2 ? gzTransparentVar : gzBlack);
    const auto region = CreateRegionFromBitmap(b, -3, 7);
    ASSERT_TRUE(region);
    // With no merging, each of the 200 rows holds 100 one-pixel rectangles: 20,000 in all.
    EXPECT_EQ(region->Rects().size(), static_cast<size_t>(N * N / 2));
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) ASSERT_EQ(region->ContainsPoint(x - 3, y + 7), (x + y) % 2 == 0) << x << "," << y;
    // The bounds are the whole bitmap shifted by (-3, 7), because both corner pixels (0,0) and
    // (199,199) have even sums and are opaque.
    EXPECT_EQ(region->Bounds(), (TRect{-3, 7, N - 3, N + 7}));
}

// ---- Lines and shapes -----------------------------------------------------------------------

TEST(GzUtilsShapes, EdgeHasLightTopLeftAndDarkBottomRight)
{
    TCanvasBitmap c(8, 6);
    // Rectangle {1,1,7,5}: the edge is drawn on pixels x 1 to 6 and y 1 to 4, so the right and
    // bottom coordinates are exclusive.
    DrawEdge(*c.Bitmap.GetCanvas(), TRect{1, 1, 7, 5}, RGB(255, 255, 255), RGB(0, 0, 255));
    const TgzColor light = Opaque(RGB(255, 255, 255));
    const TgzColor dark = Opaque(RGB(0, 0, 255));
    // The top row up to x 5 and the left column down to y 3 are light; the right column at x 6 and
    // the bottom row at y 4 are dark.
    EXPECT_EQ(c.At(1, 1), light);
    EXPECT_EQ(c.At(5, 1), light);
    EXPECT_EQ(c.At(1, 3), light);
    EXPECT_EQ(c.At(1, 4), dark) << "the bottom-left pixel belongs to the dark edge";
    EXPECT_EQ(c.At(6, 1), dark);
    EXPECT_EQ(c.At(6, 4), dark);
    EXPECT_EQ(c.At(3, 4), dark);
    EXPECT_EQ(c.At(3, 2), kPaper) << "the inside is left alone";
    EXPECT_EQ(c.At(0, 0), kPaper);
    // (7,5) is the rectangle's exclusive corner and must stay untouched.
    EXPECT_EQ(c.At(7, 5), kPaper);
}

// ---- Fills ----------------------------------------------------------------------------------

TEST(GzUtilsFill, GradientBands)
{
    {
        TCanvasBitmap c(1, 3);
        // false lays the bands across the width. A single column holds only the first band, so the
        // middle row shows the begin colour.
        FillGradientRect(c.DC(), {0, 0, 1, 3}, RGB(10, 20, 30), RGB(200, 100, 0), false);
        EXPECT_EQ(c.At(0, 1), Opaque(RGB(10, 20, 30))) << "one column: the begin colour only";
    }
    {
        TCanvasBitmap c(2, 1);
        FillGradientRect(c.DC(), {0, 0, 2, 1}, RGB(0, 100, 255), RGB(255, 101, 0), false);
        // The first column is exactly the begin colour.
        EXPECT_EQ(c.At(0, 0), Opaque(RGB(0, 100, 255)));
        // Halfway: 127.5 and 100.5 round to even, 127.5 from 255 down to 127.5 too.
        EXPECT_EQ(c.At(1, 0), Opaque(RGB(128, 100, 128)));
    }
    {
        // 600 rows in 255 bands: band i covers MulDiv(i, 600, 255) up to MulDiv(i + 1, 600, 255).
        TCanvasBitmap c(3, 600);
        // true lays the bands down the rows.
        FillGradientRect(c.DC(), {0, 0, 3, 600}, RGB(0, 0, 0), RGB(255, 0, 0), true);
        EXPECT_EQ(c.At(1, 0), Opaque(RGB(0, 0, 0)));
        EXPECT_EQ(c.At(1, 2), Opaque(RGB(1, 0, 0))) << "band 1 starts at row 2 (2.35)";
        // Rows 0 and 1 both fall in band 0.
        EXPECT_EQ(c.At(1, 1), Opaque(RGB(0, 0, 0)));
        EXPECT_EQ(c.At(1, 599), Opaque(RGB(254, 0, 0))) << "the end colour itself is never painted";
        // Down the column, red must rise by 0 or 1 from row to row, so bands never go backwards
        // and none is skipped, although 600 rows do not divide evenly into 255 bands.
        int previous = 0;
        for (int y = 0; y < 600; ++y) {
            const int red = RedOf(c.At(2, y));
            ASSERT_GE(red, previous);
            ASSERT_LE(red - previous, 1);
            previous = red;
        }
    }
    {
        TCanvasBitmap c(4, 4);
        // Zero width: left and right are both 2.
        FillGradientRect(c.DC(), {2, 2, 2, 4}, RGB(255, 255, 255), RGB(0, 0, 0), false);
        EXPECT_EQ(c.At(2, 2), kPaper) << "an empty rectangle paints nothing";
    }
}

TEST(GzUtilsFill, RadialGradientStaysInsideItsRectangleAndLeavesNoClip)
{
    TCanvasBitmap c(40, 30);
    FillRadialGradientRect(c.DC(), {5, 5, 35, 25}, RGB(255, 255, 255), RGB(0, 0, 0), {50, 50});
    // The checks read only the red byte; the colours run from white to black, so red follows the
    // brightness.
    EXPECT_GE(RedOf(c.At(20, 15)), 240) << "the smallest discs";
    // Darker with the distance from the centre.
    EXPECT_GT(RedOf(c.At(20, 15)), RedOf(c.At(10, 15)));
    EXPECT_GT(RedOf(c.At(10, 15)), RedOf(c.At(5, 15)));
    // The corner (5,5) is farther from the middle than (5,15), so it must be darker still.
    EXPECT_GT(RedOf(c.At(5, 15)), RedOf(c.At(5, 5)));
    // Columns 4 and 35 lie just outside the rectangle's left edge and its exclusive right edge.
    EXPECT_EQ(c.At(4, 15), kPaper);
    EXPECT_EQ(c.At(35, 15), kPaper);
    // Whatever clipping the fill uses must be gone afterwards; a leftover region would cut off
    // later drawing on this DC.
    EXPECT_FALSE(c.DC().ClipRegion().has_value());
}

TEST(GzUtilsFill, HalftoneCheckerIsAlignedToTheDeviceOrigin)
{
    TCanvasBitmap c(8, 4);
    const TColor c1 = RGB(255, 0, 0);
    const TColor c2 = RGB(0, 0, 255);
    // This rectangle hangs off the top-left of the bitmap, and the next one starts at x 4.
    // Together they must give the same checker a single fill over the whole bitmap would.
    FillHalftoneRect(c.DC(), {-2, -2, 4, 4}, c1, c2);
    FillHalftoneRect(c.DC(), {4, 0, 8, 4}, c1, c2);
    // The expected colour depends only on device coordinates: c2 where x and y have the same
    // parity, c1 elsewhere.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(c.At(x, y), Opaque(x % 2 == y % 2 ? c2 : c1)) << x << "," << y;
    EXPECT_EQ(c.DC().Brush().Style, BS_PATTERN) << "the DC keeps the pattern brush";
}

TEST(GzUtilsFill, AlphaRectBlendsAtTheGivenOpacity)
{
    TCanvasBitmap c(4, 4, gzBlack);
    // Opacity 128 of white over black: the colour bytes come out as 0x7F, consistent with (255 *
    // 128) >> 8 = 127. The mask drops the alpha byte.
    FillAlphaRect(c.DC(), {1, 1, 3, 3}, RGB(255, 255, 255), 128);
    EXPECT_EQ(c.At(1, 1) & 0x00FFFFFFu, 0x007F7F7Fu);
    // {1,1,3,3} covers only pixels 1 and 2 on each axis, so (0,0) and (3,3) stay black.
    EXPECT_EQ(c.At(0, 0), gzBlack);
    EXPECT_EQ(c.At(3, 3), gzBlack);
    // Opacity 0 must leave the pixel exactly as it was.
    FillAlphaRect(c.DC(), {0, 0, 1, 1}, RGB(255, 255, 255), 0);
    EXPECT_EQ(c.At(0, 0), gzBlack);
}

// ---- Glyphs ---------------------------------------------------------------------------------

namespace {

// Wraps FrameControlGlyphMask's result: one byte per pixel, row after row, nonzero where the glyph
// has ink.
struct TMask {
    int W, H;
    std::vector<uint8_t> Bits;
    TMask(int w, int h, UINT kind, UINT state) : W(w), H(h), Bits(FrameControlGlyphMask(w, h, kind, state)) {}
    // Coordinates outside W x H read as no ink, so tests can probe beside the glyph without
    // indexing past Bits.
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H && Bits[static_cast<size_t>(y) * W + x]; }
    // Adds the byte values; with ink stored as 1, this is the number of ink pixels.
    int Count() const
    {
        int n = 0;
        for (uint8_t b : Bits) n += b;
        return n;
    }
    // The smallest rectangle holding every ink pixel, grown by uniting one-pixel rectangles; Right
    // and Bottom are exclusive.
    TRect InkBox() const
    {
        TRect box;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (At(x, y)) box = UnionRect(box, {x, y, x + 1, y + 1});
        return box;
    }
    // Ink pixels in row y; ColumnInk counts the same down a column.
    int RowInk(int y) const
    {
        int n = 0;
        for (int x = 0; x < W; ++x) n += At(x, y);
        return n;
    }
    int ColumnInk(int x) const
    {
        int n = 0;
        for (int y = 0; y < H; ++y) n += At(x, y);
        return n;
    }
};

}  // namespace

TEST(GzUtilsGlyphs, CaptionGlyphsAtSeveralSizes)
{
    // The sizes include non-square and odd ones. Every pixel check is written relative to the ink
    // box so that it holds at each size.
    for (const TSize size : {TSize{16, 14}, TSize{11, 11}, TSize{21, 21}, TSize{36, 32}}) {
        SCOPED_TRACE(testing::Message() << size.cx << "x" << size.cy);
        const TRect full{0, 0, size.cx, size.cy};

        const TMask close(size.cx, size.cy, DFC_CAPTION, DFCS_CAPTIONCLOSE);
        const TRect box = close.InkBox();
        EXPECT_TRUE(RectInRect(box, full));
        EXPECT_FALSE(close.At(0, 0));
        EXPECT_GE(box.Width(), size.cy / 2) << "the glyph grows with its rectangle";
        // Both diagonals: the four corners of the ink box and its middle.
        EXPECT_TRUE(close.At(box.Left, box.Top));
        EXPECT_TRUE(close.At(box.Right - 1, box.Top));
        EXPECT_TRUE(close.At(box.Left, box.Bottom - 1));
        EXPECT_TRUE(close.At(box.Right - 1, box.Bottom - 1));
        EXPECT_TRUE(close.At((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2));
        EXPECT_FALSE(close.At((box.Left + box.Right) / 2, box.Top)) << "an X, not a box";

        const TMask minimise(size.cx, size.cy, DFC_CAPTION, DFCS_CAPTIONMIN);
        const TRect minBox = minimise.InkBox();
        // A count equal to the box area means every pixel in the box is ink, so the bar has no
        // holes.
        EXPECT_EQ(minimise.Count(), minBox.Width() * minBox.Height()) << "a solid bar";
        EXPECT_GT(minBox.Width(), minBox.Height());
        // A top below half the height puts the bar in the lower half.
        EXPECT_GT(minBox.Top, size.cy / 2) << "at the bottom";

        const TMask maximise(size.cx, size.cy, DFC_CAPTION, DFCS_CAPTIONMAX);
        const TRect maxBox = maximise.InkBox();
        // A square window outline.
        EXPECT_EQ(maxBox.Width(), maxBox.Height());
        // One pixel in from the top-left is still ink, so the top border is at least two rows
        // thick. One pixel above the bottom edge inside the left side is blank, so the bottom
        // border is a single row.
        EXPECT_TRUE(maximise.At(maxBox.Left + 1, maxBox.Top + 1)) << "a heavy top bar";
        EXPECT_FALSE(maximise.At(maxBox.Left + 1, maxBox.Bottom - 2)) << "an empty window";

        const TMask restore(size.cx, size.cy, DFC_CAPTION, DFCS_CAPTIONRESTORE);
        const TRect resBox = restore.InkBox();
        // The back outline holds the top-right corner of the ink box and the front outline the
        // bottom-left; the other two corners stay blank.
        EXPECT_FALSE(restore.At(resBox.Left, resBox.Top)) << "the back window starts to the right";
        EXPECT_TRUE(restore.At(resBox.Right - 1, resBox.Top));
        EXPECT_TRUE(restore.At(resBox.Left, resBox.Bottom - 1));
        EXPECT_FALSE(restore.At(resBox.Right - 1, resBox.Bottom - 1));

        const TMask help(size.cx, size.cy, DFC_CAPTION, DFCS_CAPTIONHELP);
        const TRect helpBox = help.InkBox();
        EXPECT_GT(helpBox.Height(), helpBox.Width()) << "a question mark is tall";
        // From the bottom: the dot, an empty row, the stem.
        int y = helpBox.Bottom - 1;
        while (help.RowInk(y) > 0) --y;
        EXPECT_GT(y, helpBox.Top);
        EXPECT_LT(y, helpBox.Bottom - 1);
        while (y > helpBox.Top && help.RowInk(y) == 0) --y;
        EXPECT_GT(help.RowInk(y), 0) << "the stem";

        const TMask pushed(size.cx, size.cy, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_PUSHED);
        // DFCS_PUSHED moves the whole glyph one pixel right and down without changing its extent.
        EXPECT_EQ(pushed.InkBox(), OffsetRect(box, 1, 1));
    }
}

TEST(GzUtilsGlyphs, ArrowsPointTheirWay)
{
    // Both even and odd sizes.
    for (const int s : {8, 16, 17, 30}) {
        SCOPED_TRACE(s);
        const TMask up(s, s, DFC_SCROLL, DFCS_SCROLLUP);
        const TRect ub = up.InkBox();
        // One pixel at the tip row and the full box width at the base.
        EXPECT_EQ(up.RowInk(ub.Top), 1);
        EXPECT_EQ(up.RowInk(ub.Bottom - 1), ub.Width());
        // Each row going down is one pixel wider on both sides: a height of 4 gives rows of 1, 3,
        // 5 and 7 pixels and a width of 7.
        EXPECT_EQ(ub.Width(), 2 * ub.Height() - 1);
        // Left + Right is twice the box centre, so it must be within one pixel of s.
        EXPECT_LE(std::abs((ub.Left + ub.Right) - s), 1) << "centred";

        const TMask down(s, s, DFC_SCROLL, DFCS_SCROLLDOWN);
        const TRect db = down.InkBox();
        EXPECT_EQ(down.RowInk(db.Top), db.Width());
        EXPECT_EQ(down.RowInk(db.Bottom - 1), 1);

        const TMask left(s, s, DFC_SCROLL, DFCS_SCROLLLEFT);
        const TRect lb = left.InkBox();
        EXPECT_EQ(left.ColumnInk(lb.Left), 1);
        EXPECT_EQ(left.ColumnInk(lb.Right - 1), lb.Height());

        const TMask right(s, s, DFC_SCROLL, DFCS_SCROLLRIGHT);
        const TMask menu(s, s, DFC_MENU, DFCS_MENUARROW);
        // The masks are compared pixel by pixel, not just by their boxes.
        EXPECT_EQ(right.Bits, menu.Bits) << "the sub-menu arrow points right";
        const TRect rb = right.InkBox();
        EXPECT_EQ(right.ColumnInk(rb.Left), rb.Height());
        EXPECT_EQ(right.ColumnInk(rb.Right - 1), 1);

        const TMask pushed(s, s, DFC_SCROLL, DFCS_SCROLLUP | DFCS_PUSHED | DFCS_FLAT);
        // DFCS_FLAT does not cancel the pushed offset.
        EXPECT_EQ(pushed.InkBox(), OffsetRect(ub, 1, 1));
        // DFCS_INACTIVE leaves the scroll arrow mask blank.
        EXPECT_EQ(TMask(s, s, DFC_SCROLL, DFCS_SCROLLUP | DFCS_INACTIVE).Count(), 0);
    }
    EXPECT_EQ(TMask(16, 16, 9, 0).Count(), 0) << "unknown kinds draw nothing";
}

TEST(GzUtilsGlyphs, OnlyTheGlyphReachesTheTargetInItsColour)
{
    TCanvasBitmap c(30, 20);
    const TRect r{7, 3, 23, 17};
    DrawFrameControlGlyph(c.DC(), r, DFC_CAPTION, DFCS_CAPTIONCLOSE, RGB(0, 255, 0));
    // The mask is built at the rectangle's size, so shifting target coordinates by r.Left and
    // r.Top lines it up with what was drawn.
    const TMask mask(r.Width(), r.Height(), DFC_CAPTION, DFCS_CAPTIONCLOSE);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool ink = mask.At(x - r.Left, y - r.Top);
            // Ink pixels get the given colour at full alpha. Every other pixel, inside r or
            // outside it, keeps the paper.
            ASSERT_EQ(c.At(x, y), ink ? Opaque(RGB(0, 255, 0)) : kPaper) << x << "," << y;
        }
}

TEST(GzUtilsGlyphs, ShadowIsTheSilhouetteAtOpacity100)
{
    TgzBitmap glyph;
    glyph.SetSize(3, 1);
    glyph.SetPixel(0, 0, 0xFF123456u);
    glyph.SetPixel(1, 0, 0xFF7F037Cu);  // near enough the key to count as it
    glyph.SetPixel(2, 0, 0x00FFFFFFu);  // fully transparent
    TCanvasBitmap c(5, 3, gzBlack);
    // Draws the glyph with its top-left corner at (1,1) of a black target.
    DrawGlyphShadow(c.DC(), 1, 1, glyph, RGB(255, 255, 255));
    // Only the opaque pixel casts a shadow: white at a fixed opacity of 100 over black.
    EXPECT_EQ(c.At(1, 1) & 0x00FFFFFFu, 0x00636363u) << "(255 * 100) >> 8";
    // The near-key pixel and the transparent pixel leave no shadow.
    EXPECT_EQ(c.At(2, 1), gzBlack);
    EXPECT_EQ(c.At(3, 1), gzBlack);
    EXPECT_EQ(glyph.GetPixel(1, 0), 0xFF7F037Cu) << "the glyph itself is untouched";
}

TEST(GzUtilsGlyphs, IconsSitInASmallIconBoxAtTheirOwnSize)
{
    TgzBitmap icon;
    icon.SetSize(32, 32);
    icon.Clear(gzRed);
    TCanvasBitmap c(40, 40);
    DrawIcon(c.DC(), {4, 4, 20, 20}, &icon);  // a 16 x 16 box: the icon starts at its corner
    EXPECT_EQ(c.At(3, 4), kPaper);
    EXPECT_EQ(c.At(4, 4), gzRed);
    // A 32-pixel icon drawn from (4,4) covers up to (35,35), so it runs past the 16 x 16 box
    // instead of being scaled to it.
    EXPECT_EQ(c.At(35, 35), gzRed);
    EXPECT_EQ(c.At(36, 36), kPaper);
    // The call only has to return for a null icon; nothing is checked afterwards.
    DrawIcon(c.DC(), {0, 0, 40, 40}, nullptr);
}

// ---- Text -----------------------------------------------------------------------------------

TEST(GzUtilsText, FormatStrKeepsTheLongestPrefixThatFitsWithTheEllipsis)
{
    TCanvasBitmap c(10, 10);
    const TDeviceContext& dc = c.DC();
    const std::u16string text = u"Firmware update";
    // The full text width, the narrowest limit at which nothing is cut.
    const int full = dc.GetTextExtent(text).cx;
    EXPECT_EQ(FormatStr(dc, text, full), text);
    // When even the ellipsis does not fit, the ellipsis alone comes back.
    EXPECT_EQ(FormatStr(dc, text, 1), u"...") << "narrower than the ellipsis itself";
    EXPECT_EQ(FormatStr(dc, u"", 0), u"");

    // Half the full width forces a cut. The checks then show that the result is a prefix plus
    // "...", that it fits the width, and that one more character would not.
    const int width = full / 2;
    const std::u16string shortened = FormatStr(dc, text, width);
    ASSERT_GT(shortened.size(), 3u);
    ASSERT_EQ(shortened.substr(shortened.size() - 3), u"...");
    const std::u16string prefix = shortened.substr(0, shortened.size() - 3);
    EXPECT_EQ(text.substr(0, prefix.size()), prefix);
    EXPECT_LE(dc.GetTextExtent(shortened).cx, width);
    EXPECT_GT(dc.GetTextExtent(text.substr(0, prefix.size() + 1) + u"...").cx, width) << "one more would not fit";

    // A character outside the basic plane stays whole.
    const std::u16string wide = u"\U00020000\U00020000\U00020000\U00020000";
    // One pixel short of the full width forces a cut.
    const std::u16string cut = FormatStr(dc, wide, dc.GetTextExtent(wide).cx - 1);
    // Every character here is a surrogate pair, so an even prefix length means no pair was split.
    EXPECT_EQ((cut.size() - 3) % 2, 0u);
}

TEST(GzUtilsText, MeasuresAndDrawsAtAPoint)
{
    TCanvasBitmap c(120, 40);
    TDeviceContext& dc = c.DC();
    const std::u16string text = u"Hello";
    // With no format flags, width and height are those of the text extent.
    EXPECT_EQ(TextWidth(dc, text), dc.GetTextExtent(text).cx);
    EXPECT_EQ(TextHeight(dc, text), dc.GetTextExtent(text).cy);
    EXPECT_EQ(TextWidth(dc, text, DT_SINGLELINE), dc.GetTextExtent(text).cx);
    // An opaque green background is set before drawing, so the loop below can tell whether
    // DrawText used it.
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(0, 255, 0));
    dc.SetTextColor(RGB(255, 255, 255));
    // DrawText returns the height it used for the line.
    EXPECT_EQ(DrawText(dc, text, 5, 5), TextHeight(dc, text));
    // DrawText switches the DC to TRANSPARENT and leaves it that way; the loop below confirms that
    // the green asked for above is never painted.
    EXPECT_EQ(dc.BkMode(), TRANSPARENT);
    bool ink = false;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            ASSERT_NE(c.At(x, y), Opaque(RGB(0, 255, 0))) << "no background is painted";
            ink |= c.At(x, y) != kPaper;
        }
    // At least one pixel changed, so text really was drawn.
    EXPECT_TRUE(ink);
}

TEST(GzUtilsText, VerticalTextTurnsBothWays)
{
    TCanvasBitmap cw(24, 80, gzBlack);
    TCanvasBitmap ccw(24, 80, gzBlack);
    // White text on black, so ink is any pixel that is not black.
    for (TCanvasBitmap* c : {&cw, &ccw}) c->DC().SetTextColor(RGB(255, 255, 255));
    const TRect r{2, 4, 22, 76};
    // true turns the text one way and false the other; both calls must report the same height.
    const int h1 = DrawVerticalText(cw.DC(), u"Abc", r, DT_SINGLELINE | DT_CENTER | DT_VCENTER, true);
    const int h2 = DrawVerticalText(ccw.DC(), u"Abc", r, DT_SINGLELINE | DT_CENTER | DT_VCENTER, false);
    EXPECT_GT(h1, 0);
    EXPECT_EQ(h1, h2);
    int inked = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 24; ++x) {
            // Nothing may be drawn outside r.
            if (!r.Contains({x, y})) {
                ASSERT_EQ(cw.At(x, y), gzBlack) << x << "," << y;
            }
            // A quarter turn each way: the two pictures are a half turn apart.
            const int mx = r.Left + r.Right - 1 - x;
            const int my = r.Top + r.Bottom - 1 - y;
            if (r.Contains({x, y})) {
                ASSERT_EQ(cw.At(x, y), ccw.At(mx, my)) << x << "," << y;
            }
            inked += cw.At(x, y) != gzBlack;
        }
    // At least 20 inked pixels, so the equality above is not just between two blank pictures.
    EXPECT_GT(inked, 20);
}

// ---- Window text and capture ----------------------------------------------------------------

class GzUtilsWindows : public THeadlessWindowTest {};

TEST_F(GzUtilsWindows, NestedCaptureStaysWithTheFirstWindow)
{
    // Two visible popups side by side, so each capture owner can be told apart.
    const HWND a = MakeWindow(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
    const HWND b = MakeWindow(WS_POPUP | WS_VISIBLE, {60, 0, 110, 50});
    // No capture level is open when the test starts.
    ASSERT_EQ(CaptureDepth(), 0);
    CaptureMouse(a);
    // A nested CaptureMouse only adds to the depth; the capture stays with the first window.
    CaptureMouse(b);
    EXPECT_EQ(GetCapture(), a);
    // Ending the inner level keeps the capture; ending the outer one releases it and clears
    // CaptureHandle.
    EndCapture();
    EXPECT_EQ(GetCapture(), a);
    EXPECT_EQ(CaptureHandle, a);
    EndCapture();
    EXPECT_FALSE(GetCapture());
    EXPECT_FALSE(CaptureHandle);

    // An unmatched EndCapture: the next CaptureMouse only brings the depth back to zero.
    EndCapture();
    EXPECT_EQ(CaptureDepth(), -1);
    CaptureMouse(a);
    EXPECT_EQ(CaptureDepth(), 0);
    EXPECT_FALSE(GetCapture());

    // Someone else took the capture meanwhile: ours is not released over theirs.
    CaptureMouse(a);
    // SetCapture goes around the depth counter and hands the capture to b directly.
    SetCapture(b);
    // Ending our level must not release b's capture.
    EndCapture();
    EXPECT_EQ(GetCapture(), b);
    // Releases b's capture so that no capture outlives the test.
    ReleaseCapture();
}

TEST_F(GzUtilsWindows, WindowTextIsLimitedAndWholeCharacters)
{
    const HWND a = MakeWindow(WS_POPUP, {0, 0, 50, 50});
    SetWindowText(a, u"\u66F4\u65B0 OK");
    // GetWndText returns the window text as UTF-8.
    EXPECT_EQ(GetWndText(a), "\xE6\x9B\xB4\xE6\x96\xB0 OK");
    SetWindowText(a, u"x" + std::u16string(600, u'\u66F4'));  // 1 + 1800 bytes of UTF-8
    const std::string text = GetWndText(a);
    // 1 + 332 * 3 = 997 bytes. A 333rd character would make 1000, over 999, so it is dropped whole
    // rather than cut into bytes.
    EXPECT_EQ(text.size(), 997u) << "cut before the character that would cross 999 bytes";
    // A null window gives empty strings rather than a failure.
    EXPECT_EQ(GetWndText(HWND{}), "");
    EXPECT_EQ(GetWndClassName(HWND{}), "");
}
