// SPDX-License-Identifier: MIT
#include "graphics/Gz_bitmap_pixelops.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

namespace {

// The blending rule written out byte by byte, independent of the reference's packed arithmetic.
TgzColor SpelledOutBlend(TgzColor s, TgzColor d)
{
    // Zero alpha keeps the destination and full alpha copies the source. Both are handled before
    // the formula, because with a = 255 it gives (255*255 + 0*1) >> 8 = 254, not an exact copy.
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    TgzColor r = 0;
    // Every byte, alpha included, is blended with the same weight. For 0x80FFFFFF over 0xFF000000,
    // each colour byte is (255*128) >> 8 = 127 and alpha is (128*128 + 255*128) >> 8 = 191, giving
    // 0xBF7F7F7F.
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sb = (s >> shift) & 0xFF, db = (d >> shift) & 0xFF;
        r |= ((sb * a + db * (256 - a)) >> 8) << shift;
    }
    return r;
}

std::vector<TgzPixelOpsKind> VectorVariantsHere()
{
    // Only variants for which gzPixelOpsOf returns a table are listed, so where none is available
    // the vector tests loop over nothing.
    std::vector<TgzPixelOpsKind> kinds;
    for (TgzPixelOpsKind k : {TgzPixelOpsKind::pokSSE2, TgzPixelOpsKind::pokAVX2})
        if (gzPixelOpsOf(k)) kinds.push_back(k);
    return kinds;
}

// Pixels in runs that exercise the vector fast paths: whole groups opaque, whole groups clear,
// key pixels, and arbitrary ones.
std::vector<TgzColor> MixedPixels(size_t n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::vector<TgzColor> v(n);
    for (size_t i = 0; i < n;) {
        // Kinds 0 to 2 force runs of opaque pixels, clear pixels, and pixels with colour 0x7F007F
        // under a random alpha. Kinds 3 and 4 keep the raw random value. Runs of 1 to 9 cross
        // group boundaries, and the seed makes each buffer repeatable.
        const uint32_t kind = rng() % 5;
        const size_t run = 1 + rng() % 9;
        for (size_t j = 0; j < run && i < n; ++j, ++i) {
            uint32_t p = rng();
            if (kind == 0) p |= 0xFF000000u;
            if (kind == 1) p &= 0x00FFFFFFu;
            if (kind == 2) p = (p & 0xFF000000u) | 0x007F007Fu;
            v[i] = p;
        }
    }
    return v;
}

}  // namespace

TEST(PixelOps, ReferenceBlendMatchesTheRuleForEveryByteTriple)
{
    std::vector<TgzColor> src(256), dst(256);
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t s = 0; s < 256; ++s) {
            // The source bytes differ from each other and from the grey destination d*0x01010101,
            // so a mix-up between channels would show. Each line holds all 256 destinations, so
            // the loops cover every alpha, source and destination byte.
            const TgzColor sp = (a << 24) | (s << 16) | ((255 - s) << 8) | (s ^ 0xA5);
            for (uint32_t d = 0; d < 256; ++d) {
                src[d] = sp;
                dst[d] = d * 0x01010101u;
            }
            gzScalarLineAlphaBlend(src.data(), dst.data(), 256);
            for (uint32_t d = 0; d < 256; ++d)
                ASSERT_EQ(dst[d], SpelledOutBlend(sp, d * 0x01010101u)) << a << ' ' << s << ' ' << d;
            // The single-pixel entry point is checked against the same rule, with one fixed
            // destination.
            ASSERT_EQ(gzScalarPixelAlphaBlend(sp, 0x10203040), SpelledOutBlend(sp, 0x10203040));
        }
}

TEST(PixelOps, VectorBlendEqualsTheReferenceForEveryByteTriple)
{
    for (TgzPixelOpsKind kind : VectorVariantsHere()) {
        const TgzPixelOps& ops = *gzPixelOpsOf(kind);
        std::vector<TgzColor> src(256), ref(256), got(256);
        for (uint32_t a = 0; a < 256; ++a)
            for (uint32_t s = 0; s < 256; ++s) {
                const TgzColor sp = (a << 24) | (s << 16) | ((255 - s) << 8) | (s ^ 0xA5);
                for (uint32_t d = 0; d < 256; ++d) {
                    src[d] = sp;
                    ref[d] = got[d] = d * 0x01010101u;
                }
                // The reference here is the scalar line routine, which the previous test ties to
                // the rule, so exact equality is required, rounding included.
                gzScalarLineAlphaBlend(src.data(), ref.data(), 256);
                ops.LineAlphaBlend(src.data(), got.data(), 256);
                ASSERT_EQ(got, ref) << ops.Name << " alpha " << a << " source " << s;
            }
    }
}

// The vector variants decide per group of pixels whether to copy, skip or blend, and blend each
// pixel with its own multiplier: one odd alpha in a group of opaque or clear ones, and neighbours
// with different alphas, must each come out as the reference has them, at every width's tail.
TEST(PixelOps, VectorBlendEqualsTheReferenceWithMixedAlphasInAStep)
{
    const uint32_t alphas[] = {0, 1, 2, 127, 128, 129, 253, 254, 255};
    // The widths sit on both sides of 4 and 8, the pixel counts of 128-bit and 256-bit registers,
    // so every kind of tail is reached.
    const int widths[] = {1, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 23};
    std::mt19937 rng(42);
    for (TgzPixelOpsKind kind : VectorVariantsHere()) {
        const TgzPixelOps& ops = *gzPixelOpsOf(kind);
        for (size_t background = 0; background < std::size(alphas); ++background)
            for (uint32_t odd : alphas)
                for (int n : widths)
                    for (int at = 0; at < n; ++at) {
                        std::vector<TgzColor> src(static_cast<size_t>(n)), ref(src.size());
                        for (int i = 0; i < n; ++i) {
                            // the background alpha between walking neighbours, and the odd one at `at`
                            const uint32_t a =
                                i == at ? odd : alphas[i % 2 ? background : (background + i) % std::size(alphas)];
                            // Colour bytes are random under the chosen alpha, and the destination
                            // is fully random, its alpha included.
                            src[i] = (a << 24) | (rng() & 0x00FFFFFF);
                            ref[i] = rng();
                        }
                        // got copies the destination before ref is blended in place, so both
                        // variants start from the same input.
                        std::vector<TgzColor> got = ref;
                        gzScalarLineAlphaBlend(src.data(), ref.data(), n);
                        ops.LineAlphaBlend(src.data(), got.data(), n);
                        ASSERT_EQ(got, ref) << ops.Name << " background " << alphas[background] << " odd " << odd
                                            << " width " << n << " at " << at;
                    }
    }
}

TEST(PixelOps, EveryOperationEqualsTheReferenceAtEveryLengthAndAlignment)
{
    // Nine guard pixels sit on each side of the n-pixel window, and offset moves the window's
    // start through eight positions. The buffer of n + 26 pixels still holds the last guard at
    // offset 7.
    constexpr int kGuard = 9;
    constexpr TgzColor kGuardValue = 0xDEADBEEF;
    for (TgzPixelOpsKind kind : VectorVariantsHere()) {
        const TgzPixelOps& ops = *gzPixelOpsOf(kind);
        const TgzPixelOps& scalar = gzScalarPixelOps;
        for (int offset = 0; offset < 8; ++offset)
            for (int n = 0; n <= 17; ++n) {
                // Separate seeds for each offset, length and buffer keep source and destination
                // different and each case repeatable.
                const auto src = MixedPixels(static_cast<size_t>(n + 2 * kGuard + 8), 1000u * offset + n);
                const auto dst0 = MixedPixels(static_cast<size_t>(n + 2 * kGuard + 8), 7u + 1000u * offset + n);
                auto run = [&](auto&& apply, const char* what) {
                    std::vector<TgzColor> ref = dst0, got = dst0;
                    for (int g = 0; g < kGuard; ++g) {
                        ref[offset + g] = got[offset + g] = kGuardValue;
                        ref[offset + kGuard + n + g] = got[offset + kGuard + n + g] = kGuardValue;
                    }
                    apply(scalar, src.data() + offset + kGuard, ref.data() + offset + kGuard);
                    apply(ops, src.data() + offset + kGuard, got.data() + offset + kGuard);
                    ASSERT_EQ(got, ref) << ops.Name << ' ' << what << " n=" << n << " offset=" << offset;
                    // Equality with the scalar result alone would pass if both wrote past the
                    // window in the same way, so the guards are also checked to be untouched.
                    for (int g = 0; g < kGuard; ++g) {
                        ASSERT_EQ(got[offset + g], kGuardValue);
                        ASSERT_EQ(got[offset + kGuard + n + g], kGuardValue);
                    }
                };
                run([n](const TgzPixelOps& o, const TgzColor* s, TgzColor* d) { o.LineAlphaBlend(s, d, n); }, "blend");
                run([n](const TgzPixelOps& o, const TgzColor* s, TgzColor* d) { o.LineTransparent(s, d, n); },
                    "transparent");
                run([n](const TgzPixelOps& o, const TgzColor* s, TgzColor* d) { o.MoveLongword(s, d, n); }, "move");
                run([n](const TgzPixelOps& o, const TgzColor*, TgzColor* d) { o.FillLongword(d, n, 0x12345678); },
                    "fill");
                run([n](const TgzPixelOps& o, const TgzColor*, TgzColor* d) { o.FillAlpha(d, n, 0x42); }, "fill alpha");
                // Takes a random key from the source, which rarely matches; the next case uses the
                // colour that MixedPixels plants in its runs.
                run([n](const TgzPixelOps& o, const TgzColor* s, TgzColor* d) { o.ClearAlpha(d, n, s[0]); },
                    "clear alpha");
                run([n](const TgzPixelOps& o, const TgzColor*, TgzColor* d) { o.ClearAlpha(d, n, 0xFF7F007F); },
                    "clear key");
                // Indices over the whole source, guards included, in no order.
                std::vector<int> index(static_cast<size_t>(n));
                // Indices run from -9 to n + 8, so gathers also read from the guards before and
                // behind the source window. For n = 4 at offset 0 they are -9, -2, 5 and 12.
                for (int k = 0; k < n; ++k) index[k] = (k * 7 + offset) % (n + 2 * kGuard) - kGuard;
                run([&](const TgzPixelOps& o, const TgzColor* s,
                        TgzColor* d) { o.GatherLongword(s, index.data(), d, n); },
                    "gather");
            }
    }
}

TEST(PixelOps, LineOperationsFollowTheirRules)
{
    struct Case {
        const char* what;
        TgzColor src, dst, blend, transparent;
    };
    // Transparent drawing leaves the destination wherever the source colour bytes are 0x7F007F,
    // whatever their alpha, and otherwise writes the source colour as opaque. Blending ignores
    // that colour and follows alpha alone.
    const Case cases[] = {
        {"half white over black", 0x80FFFFFF, 0xFF000000, 0xBF7F7F7F, 0xFFFFFFFF},
        {"clear source", 0x00123456, 0xFF654321, 0xFF654321, 0xFF123456},
        {"opaque source", 0xFF123456, 0x80654321, 0xFF123456, 0xFF123456},
        {"key with alpha", 0xFF7F007F, 0x11223344, 0xFF7F007F, 0x11223344},
        {"key, clear", 0x007F007F, 0x11223344, 0x11223344, 0x11223344},
        {"near key", 0x007F007E, 0x11223344, 0x11223344, 0xFF7F007E},
    };
    for (TgzPixelOpsKind kind : {TgzPixelOpsKind::pokScalar, TgzPixelOpsKind::pokSSE2, TgzPixelOpsKind::pokAVX2}) {
        const TgzPixelOps* ops = gzPixelOpsOf(kind);
        if (!ops) continue;
        for (const auto& c : cases) {
            // Eight copies so the vector variants meet the case in their wide path too.
            std::vector<TgzColor> src(8, c.src), blend(8, c.dst), transparent(8, c.dst);
            ops->LineAlphaBlend(src.data(), blend.data(), 8);
            ops->LineTransparent(src.data(), transparent.data(), 8);
            EXPECT_EQ(blend, std::vector<TgzColor>(8, c.blend)) << ops->Name << ": " << c.what;
            EXPECT_EQ(transparent, std::vector<TgzColor>(8, c.transparent)) << ops->Name << ": " << c.what;
        }
        EXPECT_EQ(ops->PixelAlphaBlend(0x80FFFFFF, 0xFF000000), 0xBF7F7F7Fu);
        EXPECT_EQ(ops->PixelAlphaBlend(0x00FFFFFF, 0xFF000000), 0xFF000000u);
        EXPECT_EQ(ops->PixelAlphaBlend(0xFFFFFFFF, 0x00000000), 0xFFFFFFFFu);

        // ClearAlpha zeroes the alpha of each pixel whose colour bytes match the key's, whatever
        // either alpha is, and leaves 0xFF102031 alone.
        std::vector<TgzColor> px = {0xFF102030, 0x80102030, 0xFF102031, 0x00102030};
        ops->ClearAlpha(px.data(), 4, 0x55102030);
        EXPECT_EQ(px, (std::vector<TgzColor>{0x00102030, 0x00102030, 0xFF102031, 0x00102030})) << ops->Name;
        ops->FillAlpha(px.data(), -3, 0x77);             // a count below 1 does nothing
        // The move must act as if copied through a buffer. A forward copy would repeat the first
        // pixel into all three places, while here the line shifts right by one.
        ops->MoveLongword(px.data(), px.data() + 1, 3);  // overlapping move
        EXPECT_EQ(px, (std::vector<TgzColor>{0x00102030, 0x00102030, 0x00102030, 0xFF102031})) << ops->Name;
    }
}

TEST(PixelOps, FindMaskedFollowsItsRule)
{
    struct Case {
        const char* what;
        TgzColor pixel;
        bool masked;
    };
    // A pixel counts as masked when its alpha is below 255, except gzNone itself. Changing any
    // byte of gzNone makes it masked, and the key colour is masked only in its gzTransparentVar
    // form.
    const Case cases[] = {
        {"opaque black", 0xFF000000, false},
        {"opaque white", 0xFFFFFFFF, false},
        {"no colour", gzNone, false},
        {"key", gzTransparentVar, true},
        {"key made opaque", 0xFF7F007F, false},
        {"alpha 254", 0xFE123456, true},
        {"clear", 0x00000000, true},
        {"no colour's neighbour", 0x33333332, true},
        {"no colour's alpha raised", 0x34333333, true},
    };
    for (TgzPixelOpsKind kind : {TgzPixelOpsKind::pokScalar, TgzPixelOpsKind::pokSSE2, TgzPixelOpsKind::pokAVX2}) {
        const TgzPixelOps* ops = gzPixelOpsOf(kind);
        if (!ops) continue;
        for (const auto& c : cases)
            for (int n : {1, 4, 8, 11}) {
                const std::vector<TgzColor> pixels(static_cast<size_t>(n), c.pixel);
                EXPECT_EQ(ops->FindMasked(pixels.data(), n), c.masked ? 0 : n)
                    << ops->Name << ": " << c.what << " x" << n;
            }
    }
}

// The vector variants step over groups and finish with an overlapping or scalar tail: the first
// masked pixel must be found wherever it lies, also with a second one behind it, and nothing
// before the start or past the end may be read as part of the line.
TEST(PixelOps, FindMaskedFindsTheFirstAtEveryPositionLengthAndAlignment)
{
    const TgzColor masks[] = {gzTransparentVar, 0x80FFFFFF, 0x00000000};
    for (TgzPixelOpsKind kind : {TgzPixelOpsKind::pokScalar, TgzPixelOpsKind::pokSSE2, TgzPixelOpsKind::pokAVX2}) {
        const TgzPixelOps* ops = gzPixelOpsOf(kind);
        if (!ops) continue;
        for (int offset = 0; offset < 8; ++offset)
            for (int n = 0; n <= 40; ++n) {
                // Masked guards on both sides; inside, opaque pixels and gzNone.
                std::vector<TgzColor> line(static_cast<size_t>(n + 2 * 8 + 8), gzTransparentVar);
                TgzColor* at = line.data() + 8 + offset;
                // Every third pixel inside is gzNone and the rest are opaque, so nothing in the
                // line is masked until a case plants a pixel.
                for (int i = 0; i < n; ++i) at[i] = i % 3 == 1 ? gzNone : 0xFF000000u | (0x010203u * i);
                ASSERT_EQ(ops->FindMasked(at, n), n) << ops->Name << " none in n=" << n << " offset=" << offset;
                for (int first = 0; first < n; ++first)
                    for (TgzColor mask : masks) {
                        std::vector<TgzColor> marked(line);
                        TgzColor* m = marked.data() + 8 + offset;
                        m[first] = mask;
                        // A second masked pixel five places on checks that the first one is
                        // returned, not a later one in the same group or the next.
                        if (first + 5 < n) m[first + 5] = gzTransparentVar;
                        ASSERT_EQ(ops->FindMasked(m, n), first) << ops->Name << " n=" << n << " offset=" << offset
                                                                << " first=" << first << std::hex << " mask=" << mask;
                    }
            }
    }
}

TEST(PixelOps, RectangleFillsClipTheirInclusiveRectangle)
{
    std::vector<TgzColor> bits(4 * 3, 0x11111111);
    // Edges are inclusive and clipped to the 4 by 3 bitmap, so this fills columns 0 and 1 of all
    // three rows.
    FillLongwordRectFunc(bits.data(), 4, 3, 0xAABBCCDD, /*bottom*/ 5, /*right*/ 1, /*top*/ -2, /*left*/ -7);
    // Bottom 1, right 3, top 1 and left 3 name the single pixel at row 1, column 3, which is index
    // 7 in want; its alpha byte becomes 0x00.
    FillAlphaRectFunc(bits.data(), 4, 3, 0x00, 1, 3, 1, 3);
    FillAlphaRectFunc(bits.data(), 4, 3, 0x00, 0, 0, 1, 1);  // upside down: nothing
    const std::vector<TgzColor> want = {
        0xAABBCCDD, 0xAABBCCDD, 0x11111111, 0x11111111, 0xAABBCCDD, 0xAABBCCDD,
        0x11111111, 0x00111111, 0xAABBCCDD, 0xAABBCCDD, 0x11111111, 0x11111111,
    };
    EXPECT_EQ(bits, want);
}

TEST(PixelOps, TestsCanChooseTheVariant)
{
    const TgzPixelOpsKind best = gzBestPixelOps();
    EXPECT_EQ(gzCurrentPixelOps(), best);  // chosen at start-up
    // Switching variants also repoints the global LineAlphaBlendFunc, which the drawing code
    // calls.
    ASSERT_TRUE(gzUsePixelOps(TgzPixelOpsKind::pokScalar));
    EXPECT_EQ(gzCurrentPixelOps(), TgzPixelOpsKind::pokScalar);
    EXPECT_EQ(LineAlphaBlendFunc, gzScalarPixelOps.LineAlphaBlend);
    // The best variant is restored before the end, so later tests run with the start-up choice.
    ASSERT_TRUE(gzUsePixelOps(best));
    EXPECT_EQ(LineAlphaBlendFunc, gzPixelOpsOf(best)->LineAlphaBlend);
    // A variant this machine lacks is refused, and the current choice stays as it was.
    if (!gzPixelOpsOf(TgzPixelOpsKind::pokAVX2)) {
        EXPECT_FALSE(gzUsePixelOps(TgzPixelOpsKind::pokAVX2));
        EXPECT_EQ(gzCurrentPixelOps(), best);
    }
}
