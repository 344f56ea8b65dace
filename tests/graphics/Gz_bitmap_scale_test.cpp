// SPDX-License-Identifier: MIT
#include "graphics/Gz_bitmap_scale.h"

#include <gtest/gtest.h>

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

// With alpha, colours are weighted by their alpha: a clear white pixel beside an opaque black
// one leaves no grey fringe, only thinner alpha.
TEST(ScaledBitmap, AlphaWeightsTheColours)
{
    TgzBitmap b;
    b.SetSize(2, 1);
    b.SetPixel(0, 0, 0xFF000000);
    b.SetPixel(1, 0, 0x00FFFFFF);
    b.AlphaBlend = true;
    const auto scaled = ScaledBitmap(b, 1.5);
    ASSERT_EQ(scaled->Width(), 3);
    EXPECT_TRUE(scaled->AlphaBlend);
    EXPECT_EQ(scaled->GetPixel(0, 0), 0xFF000000u);
    const TgzColor middle = scaled->GetPixel(1, 0);
    EXPECT_EQ(middle & 0xFFFFFF, 0u);
    EXPECT_GT(middle >> 24, 0u);
    EXPECT_LT(middle >> 24, 255u);
}

}  // namespace
