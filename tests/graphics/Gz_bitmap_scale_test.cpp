// SPDX-License-Identifier: MIT
#include "graphics/Gz_bitmap_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

constexpr TgzColor kRed = 0xFFFF0000;
constexpr TgzColor kBlue = 0xFF0000FF;

// A 4 x 4 red square in the middle of an 8 x 8 keyed bitmap, one blue pixel at its corner.
std::unique_ptr<TgzBitmap> KeyedSquare()
{
    auto b = std::make_unique<TgzBitmap>();
    b->Name = "square";
    b->SetSize(8, 8);
    b->Clear(gzTransparentVar);
    b->FillRect({2, 2, 6, 6}, kRed);
    b->SetPixel(2, 2, kBlue);
    b->Transparent = true;
    return b;
}

TEST(ScaledBitmap, SizesRoundAndNameAndFlagsStay)
{
    struct TCase {
        double Scale;
        int Width, Height;
    };
    const TCase cases[] = {{1.0, 8, 8}, {1.25, 10, 10}, {1.5, 12, 12}, {1.75, 14, 14}, {2.0, 16, 16}, {3.0, 24, 24}};
    for (const TCase& c : cases) {
        const auto scaled = ScaledBitmap(*KeyedSquare(), c.Scale);
        EXPECT_EQ(scaled->Width(), c.Width) << c.Scale;
        EXPECT_EQ(scaled->Height(), c.Height) << c.Scale;
        EXPECT_EQ(scaled->Name, "square");
        EXPECT_TRUE(scaled->Transparent);
    }
}

// Whole factors repeat pixels: every source pixel becomes a block of its own colour, the key
// included, so a one-pixel line stays sharp.
TEST(ScaledBitmap, WholeFactorsRepeatEachPixel)
{
    const auto source = KeyedSquare();
    for (int factor : {2, 3}) {
        const auto scaled = ScaledBitmap(*source, factor);
        for (int y = 0; y < scaled->Height(); ++y)
            for (int x = 0; x < scaled->Width(); ++x)
                ASSERT_EQ(scaled->GetPixel(x, y), source->GetPixel(x / factor, y / factor))
                    << factor << ": " << x << "," << y;
    }
}

// Fractional factors interpolate, but the key is coverage, not a colour: every pixel is the key
// or a mix of the square's own colours at full opacity, and the square's edge lands where the
// scaled square's does.
TEST(ScaledBitmap, FractionalFactorsMixNoKeyColourIntoEdges)
{
    const auto scaled = ScaledBitmap(*KeyedSquare(), 1.5);
    std::set<TgzColor> colours;
    for (int y = 0; y < scaled->Height(); ++y)
        for (int x = 0; x < scaled->Width(); ++x) {
            const TgzColor c = scaled->GetPixel(x, y);
            if (c == gzTransparentVar) continue;
            colours.insert(c);
            EXPECT_EQ(c >> 24, 0xFFu) << "the key's clear alpha mixed in at " << x << "," << y;
            // Red and blue share the whole: a key's magenta would add to both.
            EXPECT_NEAR(double(((c >> 16) & 0xFF) + (c & 0xFF)), 255.0, 2.0) << x << "," << y;
        }
    EXPECT_GT(colours.size(), 2u);  // the blue corner was blended, not repeated
    // The square covers 3 .. 9 at 1.5.
    for (int i = 0; i < scaled->Width(); ++i) {
        const bool inside = i >= 3 && i < 9;
        EXPECT_EQ(scaled->GetPixel(i, 6) != gzTransparentVar, inside) << i;
        EXPECT_EQ(scaled->GetPixel(6, i) != gzTransparentVar, inside) << i;
    }
}

// With alpha, colours are weighted by their alpha: a clear white pixel between an opaque and a
// half-clear black one leaves no grey fringe, only thinner alpha where the soft pixel mixes in.
TEST(ScaledBitmap, AlphaWeightsTheColours)
{
    TgzBitmap b;
    b.SetSize(3, 1);
    b.SetPixel(0, 0, 0xFF000000);
    b.SetPixel(1, 0, 0x00FFFFFF);
    b.SetPixel(2, 0, 0x80000000);
    b.AlphaBlend = true;
    const auto scaled = ScaledBitmap(b, 1.5);
    ASSERT_EQ(scaled->Width(), 5);
    EXPECT_TRUE(scaled->AlphaBlend);
    EXPECT_EQ(scaled->GetPixel(0, 0), 0xFF000000u);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(scaled->GetPixel(x, 0) & 0xFFFFFF, 0u) << x;
    const TgzColor soft = scaled->GetPixel(3, 0);
    EXPECT_GT(soft >> 24, 0u);
    EXPECT_LT(soft >> 24, 0x80u);
}

// An alpha bitmap of clear and opaque pixels only is a mask: it is cut at half coverage as a
// keyed bitmap of the same shape is, so that a window shaped by one look is painted by the other.
TEST(ScaledBitmap, ClearAndOpaqueAlphaIsCutAsAKeyIs)
{
    const auto keyed = KeyedSquare();
    TgzBitmap alpha;
    alpha.SetSize(8, 8);
    alpha.AlphaBlend = true;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const TgzColor c = keyed->GetPixel(x, y);
            alpha.SetPixel(x, y, c == gzTransparentVar ? 0 : c);
        }
    // A ragged edge: one pixel in, one out, as a caption's rounded corner has.
    keyed->SetPixel(6, 3, kRed);
    alpha.SetPixel(6, 3, kRed);
    keyed->SetPixel(5, 5, gzTransparentVar);
    alpha.SetPixel(5, 5, 0);
    for (double scale : {1.25, 1.5, 1.75, 2.5}) {
        const auto fromKey = ScaledBitmap(*keyed, scale);
        const auto fromAlpha = ScaledBitmap(alpha, scale);
        for (int y = 0; y < fromKey->Height(); ++y)
            for (int x = 0; x < fromKey->Width(); ++x) {
                const TgzColor k = fromKey->GetPixel(x, y), a = fromAlpha->GetPixel(x, y);
                ASSERT_EQ(k != gzTransparentVar, a >> 24 != 0) << scale << ": " << x << "," << y;
                if (k != gzTransparentVar) {
                    EXPECT_EQ(a, k) << scale << ": " << x << "," << y;
                }
            }
    }
}

// A piece scaled from its own rectangle takes nothing from the pixels around it, whichever way
// the bitmap is read: a strip of red, green and blue pieces, the green one scaled alone, is
// green to its edges.
TEST(ScalePiece, ReadsOnlyItsOwnRectangle)
{
    struct TCase {
        const char* Name;
        bool Alpha;
        bool Keyed;
    };
    for (const TCase& c : {TCase{"opaque", false, false}, {"keyed", false, true}, {"alpha", true, false}}) {
        TgzBitmap strip;
        strip.SetSize(9, 3);
        strip.AlphaBlend = c.Alpha;
        strip.FillRect({0, 0, 3, 3}, kRed);
        strip.FillRect({3, 0, 6, 3}, 0xFF00FF00);
        strip.FillRect({6, 0, 9, 3}, c.Keyed ? gzTransparentVar : kBlue);
        for (double scale : {1.25, 1.5, 1.75, 2.5}) {
            const int size = static_cast<int>(std::lround(3 * scale)) + 1;
            TgzBitmap target;
            target.SetSize(size + 2, size + 2);
            target.Clear(0xFF123456);
            ScalePiece(strip, {3, 0, 6, 3}, ScaleReadingOf(strip), target, {1, 1, 1 + size, 1 + size});
            for (int y = 0; y < target.Height(); ++y)
                for (int x = 0; x < target.Width(); ++x) {
                    const bool inside = x >= 1 && x <= size && y >= 1 && y <= size;
                    EXPECT_EQ(target.GetPixel(x, y), inside ? 0xFF00FF00u : 0xFF123456u)
                        << c.Name << " " << scale << ": " << x << "," << y;
                }
        }
    }
}

TEST(ScaleReadingOf, TellsHowABitmapIsRead)
{
    TgzBitmap b;
    b.SetSize(2, 2);
    b.Clear(kRed);
    EXPECT_EQ(ScaleReadingOf(b), TScaleReading::srOpaque);
    b.SetPixel(1, 1, gzTransparentVar);
    EXPECT_EQ(ScaleReadingOf(b), TScaleReading::srKeyed);
    b.AlphaBlend = true;
    EXPECT_EQ(ScaleReadingOf(b), TScaleReading::srAlpha);
}

}  // namespace
