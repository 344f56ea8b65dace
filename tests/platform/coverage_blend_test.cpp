// SPDX-License-Identifier: MIT
#include "platform/coverage_blend.h"
#include "platform/dc.h"
#include "platform/region.h"
#include "tests/support/pixel_image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<TCoverageOpsKind> VectorVariantsHere()
{
    std::vector<TCoverageOpsKind> kinds;
    for (TCoverageOpsKind k : {TCoverageOpsKind::cokSSE2, TCoverageOpsKind::cokAVX2})
        if (CoverageOpsOf(k)) kinds.push_back(k);
    return kinds;
}

// Text drawing uses one variant for the length of a scope.
class TUseVariant {
public:
    explicit TUseVariant(TCoverageOpsKind kind) { EXPECT_TRUE(UseCoverageOps(kind)); }
    ~TUseVariant() { UseCoverageOps(BestCoverageOps()); }
    TUseVariant(const TUseVariant&) = delete;
    TUseVariant& operator=(const TUseVariant&) = delete;
};

// "" when equal, else how many pixels differ and the first of them.
std::string Difference(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want, int32_t width)
{
    size_t count = 0, first = 0;
    for (size_t i = got.size(); i-- > 0;)
        if (got[i] != want[i]) {
            ++count;
            first = i;
        }
    if (count == 0) return {};
    char text[120];
    std::snprintf(text, sizeof text, "%zu pixels differ, first at (%zu, %zu): %08X, want %08X", count, first % width,
                  first / width, got[first], want[first]);
    return text;
}

constexpr uint32_t kInks[] = {0x000000, 0xFFFFFF, 0xC81E5A, 0x808080, 0x01FE7F};

}  // namespace

// Every coverage against every channel value, on opaque, untouched and partly transparent pixels;
// the coverage changes from pixel to pixel so that one vector step mixes all cases.
TEST(CoverageBlend, VectorVariantsEqualTheReferenceForEveryCoverageAndChannel)
{
    const uint32_t alphas[] = {255, 0, 1, 128, 254};
    std::vector<uint32_t> background(256), ref(256), got(256);
    std::vector<uint8_t> cov(256);
    for (TCoverageOpsKind kind : VectorVariantsHere()) {
        const TCoverageOps& ops = *CoverageOpsOf(kind);
        SCOPED_TRACE(ops.Name);
        for (uint32_t ink : kInks)
            for (uint32_t alpha : alphas)
                for (uint32_t shift = 0; shift < 256; ++shift) {
                    for (uint32_t i = 0; i < 256; ++i) {
                        cov[i] = static_cast<uint8_t>(i + shift);
                        background[i] = (alpha << 24) | (i << 16) | ((255 - i) << 8) | (i ^ 0x5A);
                    }
                    ref = background;
                    got = background;
                    ScalarCoverageBlendRow(ref.data(), cov.data(), 256, ink);
                    ops.Blend(TCoverageBlock{got.data(), 256, cov.data(), 256, 256, 1}, ink);
                    ASSERT_EQ(Difference(got, ref, 256), "")
                        << "ink " << ink << " alpha " << alpha << " shift " << shift;
                }
    }
}

// Runs of full and empty coverage (the skipped and stored steps), pixels of every kind of alpha
// side by side, every width and start, blocks of a few rows in wider buffers: the same pixels as
// the reference, and nothing outside the block touched.
TEST(CoverageBlend, VectorVariantsEqualTheReferenceOnMixedBlocksAndKeepOutsideThem)
{
    std::mt19937 rng(7);
    constexpr uint32_t kGuard = 0xDEADBEEF;
    for (TCoverageOpsKind kind : VectorVariantsHere()) {
        const TCoverageOps& ops = *CoverageOpsOf(kind);
        SCOPED_TRACE(ops.Name);
        for (int32_t width = 0; width <= 40; ++width)
            for (int32_t start = 0; start < 3; ++start)
                for (int trial = 0; trial < 6; ++trial) {
                    const int32_t height = 1 + trial % 3, dstStride = width + start + 5, covStride = width + 3;
                    std::vector<uint8_t> cov(static_cast<size_t>(covStride * height), 0x77);
                    std::vector<uint32_t> ref(static_cast<size_t>(dstStride * height + 8), kGuard);
                    for (int32_t y = 0; y < height; ++y)
                        for (int32_t x = 0; x < width;) {
                            const uint32_t run = rng() % 4;
                            for (uint32_t left = 1 + rng() % 10; left > 0 && x < width; --left, ++x) {
                                cov[static_cast<size_t>(y * covStride + x)] = run == 0   ? 0
                                                                              : run == 1 ? 255
                                                                                         : static_cast<uint8_t>(rng());
                                const uint32_t a =
                                    rng() % 3 == 0 ? (rng() % 2 ? 0u : 255u) : (rng() % 2 ? 255u : rng() & 0xFF);
                                ref[static_cast<size_t>(y * dstStride + start + x)] = (a << 24) | (rng() & 0xFFFFFF);
                            }
                        }
                    const uint32_t ink = rng() & 0xFFFFFF;
                    std::vector<uint32_t> got = ref, fillRef = ref, fillGot = ref;
                    auto block = [&](std::vector<uint32_t>& px) {
                        return TCoverageBlock{px.data() + start, dstStride, cov.data(), covStride, width, height};
                    };
                    ScalarCoverageBlend(block(ref), ink);
                    ops.Blend(block(got), ink);
                    ASSERT_EQ(Difference(got, ref, dstStride), "") << "width " << width << " start " << start;
                    ScalarCoverageFill(block(fillRef), ink);
                    ops.Fill(block(fillGot), ink);
                    ASSERT_EQ(Difference(fillGot, fillRef, dstStride), "") << "width " << width << " start " << start;
                }
    }
}

// The reference's own rule at the points that matter to the pictures: no coverage and full
// coverage, an opaque pixel stays opaque, an untouched pixel takes the ink with the coverage as
// its alpha (never a mix with the key colour), and a partly transparent one gains alpha.
TEST(CoverageBlend, ReferenceFollowsTheAlphaRule)
{
    struct TCase {
        uint32_t Dst, Ink, Coverage, Want;
    } cases[] = {
        {0xFF102030, 0xFFFFFF, 0, 0xFF102030},
        {0x007F007F, 0xFFFFFF, 0, 0x007F007F},
        {0x40102030, 0x336699, 255, 0xFF336699},
        {0xFF000000, 0xFFFFFF, 128, 0xFF808080},
        {0xFFFFFFFF, 0x000000, 51, 0xFFCCCCCC},
        {0x007F007F, 0x336699, 100, 0x64336699},
        // Alpha 128 + 127·85/255 = 170; white weighted 85 against black weighted 85.
        {0x80000000, 0xFFFFFF, 85, 0xAA808080},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CoverageOver(c.Dst, c.Ink, c.Coverage), c.Want) << std::hex << c.Dst << ' ' << c.Coverage;
}

namespace {

struct TTextCase {
    const char* Face;
    int32_t Height;
    bool Bold;
    uint32_t Ink;
    int Background;  // 0 opaque colours, 1 the colour key (untouched), 2 mixed alphas
    int Clip;        // 0 none, 1 a rectangle through the glyphs, 2 two bands
    int BkMode;
    bool Mono;
};

constexpr int32_t kCaseWidth = 240;

// A picture of the case's text drawn with the variant in use.
std::vector<uint32_t> DrawCase(const TTextCase& c)
{
    TTestImage img(kCaseWidth, 64);
    std::mt19937 rng(11);
    for (uint32_t& p : img.Pixels) {
        const uint32_t colour = rng() & 0xFFFFFF;
        if (c.Background == 0) p = 0xFF000000u | colour;
        else if (c.Background == 1) p = 0x007F007Fu;
        else p = ((rng() % 3 == 0 ? rng() & 0xFF : rng() % 2 ? 255u : 0u) << 24) | colour;
    }
    TDeviceContext dc(img.View());
    TLogFont lf;
    lf.FaceName = c.Face;
    lf.Height = c.Height;
    lf.Weight = c.Bold ? FW_BOLD : FW_NORMAL;
    dc.SelectFont(TRealisedFont::Create(lf));
    dc.SetTextColor(RGB((c.Ink >> 16) & 0xFF, (c.Ink >> 8) & 0xFF, c.Ink & 0xFF));
    dc.SetBkColor(RGB(10, 200, 30));
    dc.SetBkMode(c.BkMode);
    dc.SetTextMonochrome(c.Mono);
    if (c.Clip == 1) dc.IntersectClipRect({13, 9, 171, 37});
    if (c.Clip == 2) {
        const TRect bands[] = {{0, 0, 240, 14}, {30, 20, 200, 64}};
        const TRegion rgn = TRegion::FromRects(bands, 2);
        dc.SelectClipRgn(&rgn);
    }
    TRect box{3, 2, 236, 40};
    dc.DrawText(u"QX5 軟體更新程式 Wg&j", box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.TextOut(-3, 40, u"更新完成. fi ÅÉ");
    return img.Pixels;
}

}  // namespace

// Fonts, sizes, inks, clips and backgrounds through the device context: the vector variants
// draw exactly the reference's pixels.
TEST(CoverageBlend, TextDrawnWithVectorVariantsEqualsTheReference)
{
    const TTextCase cases[] = {
        {"Tahoma", -11, true, 0xFFFFFF, 0, 0, TRANSPARENT, false},
        {"Tahoma", -11, false, 0x808080, 2, 1, TRANSPARENT, false},
        {"MS Sans Serif", -8, false, 0x000000, 1, 0, TRANSPARENT, false},
        {"華康細圓體", -12, false, 0xC81E5A, 0, 2, TRANSPARENT, false},
        {"華康細圓體", -20, true, 0x01FE7F, 2, 0, OPAQUE, false},
        {"Tahoma", 36, false, 0x336699, 0, 1, TRANSPARENT, false},
        {"Tahoma", -13, false, 0xFFFFFF, 1, 2, TRANSPARENT, true},
        {"MS Sans Serif", -16, true, 0x102030, 2, 0, TRANSPARENT, true},
    };
    for (const TTextCase& c : cases) {
        std::vector<uint32_t> ref;
        {
            TUseVariant scalar(TCoverageOpsKind::cokScalar);
            ref = DrawCase(c);
        }
        for (TCoverageOpsKind kind : VectorVariantsHere()) {
            TUseVariant use(kind);
            SCOPED_TRACE(std::string(c.Face) + " " + std::to_string(c.Height) + " " + CoverageOps().Name);
            EXPECT_EQ(Difference(DrawCase(c), ref, kCaseWidth), "");
        }
    }
}
