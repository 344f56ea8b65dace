// SPDX-License-Identifier: MIT
#include "platform/font.h"
#include "platform/font_match.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <tuple>
#include <vector>

namespace {

// Tests face matching and realised fonts: requested face names resolve to installed families,
// missing bold or italic is flagged and then synthesised, and heights convert between points and
// pixels. It also checks that realised fonts are shared per description, that glyphs fall back
// character by character, and that the glyph cache stays within a budget. Face builds the TLogFont
// each test passes to TRealisedFont::Create. InkPixels counts a glyph's coverage bytes above 127
// as a rough measure of drawn ink, which the bold, heavy and monochrome checks compare.
TLogFont Face(const char* name, int32_t height, int32_t weight = FW_NORMAL, bool italic = false)
{
    TLogFont lf;
    lf.FaceName = name;
    lf.Height = height;
    lf.Weight = weight;
    lf.Italic = italic;
    return lf;
}

int32_t InkPixels(const TGlyph& g)
{
    int32_t n = 0;
    for (int32_t i = 0; i < g.Width * g.Height; ++i) n += g.Coverage[i] > 127;
    return n;
}

TEST(FontMatch, TheSystemsFaceNamesResolveToInstalledLookAlikes)
{
    struct TCase {
        const char* Name;
        const char* Family;
    } cases[] = {
        {"Tahoma", "DejaVu Sans"},
        {"MS Sans Serif", "DejaVu Sans"},
        {"華康細圓體", "WenQuanYi Micro Hei"},
        {"華康粗圓體", "WenQuanYi Micro Hei"},
        {"新細明體", "WenQuanYi Micro Hei"},
        {"No Such Face", "DejaVu Sans"},
    };
    // Every name, including an unknown one, must resolve to the expected family and to a non-empty
    // file path. An unknown name lands on the same family as the Latin system names.
    for (const TCase& c : cases) {
        TFontFile f = MatchFontFace(c.Name, false, false);
        EXPECT_EQ(f.Family, c.Family) << c.Name;
        EXPECT_FALSE(f.Path.empty()) << c.Name;
    }
    // Arial prefers a metric-compatible face where one is installed.
    EXPECT_FALSE(MatchFontFace("Arial", false, false).Path.empty());
}

TEST(FontMatch, StylesMissingFromTheFaceAreMarkedForSynthesis)
{
    // NeedsBold and NeedsItalic are set only where the matched family lacks that style.
    // FaceNameImpliesHeavy judges weight from the face name alone, which tells the heavy rounded
    // face from the light one.
    EXPECT_FALSE(MatchFontFace("Tahoma", true, false).NeedsBold);  // DejaVu has a real bold
    EXPECT_TRUE(MatchFontFace("華康細圓體", true, false).NeedsBold);
    EXPECT_TRUE(MatchFontFace("華康細圓體", false, true).NeedsItalic);
    EXPECT_TRUE(FaceNameImpliesHeavy("華康粗圓體"));
    EXPECT_FALSE(FaceNameImpliesHeavy("華康細圓體"));
}

TEST(Font, HeightsFollowThePlatformsUnits)
{
    // Points convert at 96 pixels per 72 points, rounded: 8 pt is 10.67 px and gives -11, and 12
    // pt gives exactly -16. The negative sign requests a character height; the reverse conversion
    // accepts either sign.
    EXPECT_EQ(PointsToHeight(8), -11);
    EXPECT_EQ(PointsToHeight(9), -12);
    EXPECT_EQ(PointsToHeight(12), -16);
    EXPECT_EQ(HeightToPoints(-11), 8);
    EXPECT_EQ(HeightToPoints(16), 12);

    // A negative height fixes the character size. The cell Height is therefore larger by the
    // internal leading, and it equals Ascent plus Descent.
    auto charHeight = TRealisedFont::Create(Face("Tahoma", -12));
    EXPECT_EQ(charHeight->PixelSize(), 12);
    EXPECT_GT(charHeight->Metrics().Height, 12);  // the cell includes internal leading
    EXPECT_EQ(charHeight->Metrics().Height, charHeight->Metrics().Ascent + charHeight->Metrics().Descent);
    EXPECT_EQ(charHeight->Metrics().InternalLeading, charHeight->Metrics().Height - 12);

    // A positive height requests the whole cell, which must land within one pixel of the request.
    for (int32_t cell : {13, 16, 24}) {
        auto f = TRealisedFont::Create(Face("Tahoma", cell));
        EXPECT_NEAR(f->Metrics().Height, cell, 1) << cell;
    }
    auto cjk = TRealisedFont::Create(Face("華康細圓體", -12));
    EXPECT_EQ(cjk->PixelSize(), 12);
    EXPECT_GT(cjk->Metrics().AveCharWidth, 0);
}

TEST(Font, AbsurdHeightsFromStoredDataAreLimited)
{
    // These heights include both int32 extremes, as corrupt stored data might hold. Each must
    // still yield a font between 1 and 400 pixels that can measure a character.
    for (int32_t h : {-1073741835, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        auto f = TRealisedFont::Create(Face("Tahoma", h));
        EXPECT_GE(f->PixelSize(), 1);
        EXPECT_LE(f->PixelSize(), 400);
        EXPECT_GT(f->CharWidth('A'), 0);
    }
}

TEST(Font, SameDescriptionSharesOneFont)
{
    // Two requests with the same description return the very same object, while a one-pixel change
    // in height gives a different one.
    EXPECT_EQ(TRealisedFont::Create(Face("Tahoma", -11)).get(), TRealisedFont::Create(Face("Tahoma", -11)).get());
    EXPECT_NE(TRealisedFont::Create(Face("Tahoma", -11)).get(), TRealisedFont::Create(Face("Tahoma", -12)).get());
}

TEST(Font, ChineseFallsBackPerGlyphInALatinFace)
{
    auto latin = TRealisedFont::Create(Face("MS Sans Serif", -11));
    EXPECT_EQ(latin->FamilyUsed(), "DejaVu Sans");
    // Each of these Chinese characters and symbols must be found through per-glyph fallback, with
    // a positive advance and visible ink.
    for (char32_t c : {U'更', U'新', U'韌', U'體', U'★', U'◎', U'『', U'１'}) {
        const TGlyph& g = latin->Glyph(c, false);
        EXPECT_TRUE(g.Found) << static_cast<uint32_t>(c);
        EXPECT_GT(g.Advance, 0) << static_cast<uint32_t>(c);
        EXPECT_GT(InkPixels(g), 0) << static_cast<uint32_t>(c);
    }
    // A private-use code point no face has is reported, not silently passed off as found.
    EXPECT_FALSE(latin->HasGlyph(U'\U000F0001'));
}

TEST(Font, BoldAndItalicAreSynthesisedWhereTheFaceLacksThem)
{
    auto regular = TRealisedFont::Create(Face("華康細圓體", -16));
    auto bold = TRealisedFont::Create(Face("華康細圓體", -16, FW_BOLD));
    auto italic = TRealisedFont::Create(Face("華康細圓體", -16, FW_NORMAL, true));
    const TGlyph& r = regular->Glyph(U'體', false);
    const TGlyph& b = bold->Glyph(U'體', false);
    const TGlyph& i = italic->Glyph(U'體', false);
    // Synthetic bold thickens strokes and widens the advance. Synthetic italic slants the ink,
    // which widens the bitmap but leaves the advance unchanged.
    EXPECT_GT(InkPixels(b), InkPixels(r));
    EXPECT_GT(b.Advance, r.Advance);
    EXPECT_EQ(i.Advance, r.Advance);
    EXPECT_GT(i.Width, r.Width);  // slanted ink spreads further right
    // The heavy rounded face is drawn heavier than the light one at the same size.
    auto heavy = TRealisedFont::Create(Face("華康粗圓體", -16));
    EXPECT_GT(InkPixels(heavy->Glyph(U'體', false)), InkPixels(r));
}

TEST(Font, MonochromeGlyphsAreHardEdgedAndKeepTheAdvance)
{
    auto f = TRealisedFont::Create(Face("Tahoma", -13));
    for (char32_t c : {U'a', U'W', U'體'}) {
        const TGlyph& gray = f->Glyph(c, false);
        // The same character rendered with the monochrome flag must keep the grey glyph's advance,
        // so layout does not depend on the rendering mode.
        const TGlyph& mono = f->Glyph(c, true);
        EXPECT_EQ(mono.Advance, gray.Advance);
        bool partial = false;
        for (int32_t k = 0; k < mono.Width * mono.Height; ++k)
            partial |= mono.Coverage[k] != 0 && mono.Coverage[k] != 255;
        EXPECT_FALSE(partial);
        EXPECT_GT(InkPixels(mono), 0);
    }
}

// A font at a large size, asked for more glyphs (Latin and Chinese) than its cache's budget
// holds: the cache stays within the budget, and a glyph dropped and rendered again is the same.
TEST(Font, GlyphCacheStaysWithinItsBudget)
{
    // At 280 pixels each glyph bitmap is large, so the Latin and Chinese glyphs requested below
    // overrun kGlyphCacheBudget.
    auto f = TRealisedFont::Create(Face("Tahoma", -280));
    // Glyph hands back a reference into the cache. This copies the placement, size, advance and
    // coverage bytes so the first rendering can be compared after the cached glyph may have been
    // dropped.
    auto copy = [](const TGlyph& g) {
        return std::make_tuple(g.Left, g.Top, g.Width, g.Height, g.Advance,
                               std::vector<uint8_t>(g.Coverage, g.Coverage + static_cast<size_t>(g.Width) * g.Height));
    };
    const auto firstLatin = copy(f->Glyph(U'W', false));
    const auto firstChinese = copy(f->Glyph(U'體', true));
    size_t most = 0;
    for (char32_t c = U'A'; c <= U'z'; ++c) {
        // Alternating the monochrome flag by code point parity puts grey and monochrome glyphs
        // into the same GlyphCacheBytes total.
        f->Glyph(c, c % 2 == 0);
        most = std::max(most, f->GlyphCacheBytes());
    }
    for (char32_t c = 0x4E00; c < 0x4E00 + 60; ++c) {
        f->Glyph(c, false);
        most = std::max(most, f->GlyphCacheBytes());
    }
    EXPECT_LE(most, TRealisedFont::kGlyphCacheBudget);
    EXPECT_GT(most, TRealisedFont::kGlyphCacheBudget / 2);  // the glyphs did fill it
    // Whether or not they were evicted, asking again must give identical placement, advance and
    // coverage.
    EXPECT_EQ(copy(f->Glyph(U'W', false)), firstLatin);
    EXPECT_EQ(copy(f->Glyph(U'體', true)), firstChinese);
}

}  // namespace
