// SPDX-License-Identifier: MIT
#include "platform/dc.h"
#include "platform/text_layout.h"
#include "tests/support/pixel_image.h"

#include <gtest/gtest.h>

namespace {

// Opaque white background. The tests read a pixel's top byte as alpha (p >> 24) and its low three
// bytes as RGB (p & 0xFFFFFF).
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// A background whose alpha byte is zero, so pixels touched by text stand out and their own alpha
// can be examined.
constexpr uint32_t kTextKey = 0x007F007Fu;

// Builds a realised font from a face and a height, with the height passed through unchanged, so
// -12 reaches TLogFont as -12.
TFontRef MakeFont(const char* face, int32_t height, bool underline = false)
{
    TLogFont lf;
    lf.FaceName = face;
    lf.Height = height;
    lf.Underline = underline;
    return TRealisedFont::Create(lf);
}

// The bounding box of pixels that differ from the background.
TRect InkBox(const TTestImage& img, uint32_t background)
{
    // Each differing pixel is merged in as a one-pixel rectangle. With no such pixel the default
    // box is returned, which the tests treat as empty.
    TRect box;
    for (int32_t y = 0; y < img.Height; ++y)
        for (int32_t x = 0; x < img.Width; ++x)
            if (img.At(x, y) != background) box = UnionRect(box, TRect{x, y, x + 1, y + 1});
    return box;
}

// For every face and string, the pixels TextOut paints must lie within the extent GetTextExtent
// reports at the same origin, and DrawText with DT_CALCRECT must report the same size.
TEST(DcText, WhatIsMeasuredIsWhatIsDrawn)
{
    // Covers wide characters, mixed runs and symbols as well as plain Latin text.
    const std::u16string texts[] = {u"Hello, World", u"更新韌體", u"找到COM5", u"Windows 2000 繁體中文版、Windows XP",
                                    u"★☆★☆◎"};
    const char* faces[] = {"MS Sans Serif", "華康細圓體", "Tahoma"};
    for (const char* face : faces) {
        for (const auto& text : texts) {
            TTestImage img(420, 40, kWhite);
            TDeviceContext dc(img.View());
            dc.SelectFont(MakeFont(face, -12));
            // Transparent mode leaves the background white, so only glyph pixels count as ink.
            dc.SetBkMode(TRANSPARENT);
            const TSize extent = dc.GetTextExtent(text);
            dc.TextOut(5, 5, text);
            const TRect ink = InkBox(img, kWhite);
            SCOPED_TRACE(face);
            ASSERT_FALSE(ink.IsEmpty());
            // One pixel of slack on each side allows for glyphs that overhang their cell.
            EXPECT_GE(ink.Left, 5 - 1);
            EXPECT_LE(ink.Right, 5 + extent.cx + 1);
            EXPECT_GE(ink.Top, 5);
            EXPECT_LE(ink.Bottom, 5 + extent.cy);
            // The ink reaches into the last character's cell.
            const int32_t last = dc.Font()->CharWidth(text.back());
            // Keeps the extent from being padded: with an extent of 80 and a last character 7
            // wide, the ink must pass x = 78.
            EXPECT_GT(ink.Right, 5 + extent.cx - last);
            // DrawText measures the same.
            TRect r{5, 5, 5, 5};
            // A zero-size rectangle at the origin, which DT_CALCRECT grows to the text's size; the
            // call returns the text's height.
            EXPECT_EQ(dc.DrawText(text, r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX), extent.cy);
            EXPECT_EQ(r.Width(), extent.cx);
        }
    }
}

TEST(DcText, AlignmentFlagsPutTheTextWhereTheySay)
{
    const std::u16string text = u"更新韌體 OK";
    auto font = MakeFont("華康細圓體", -12);
    const TRect box{10, 10, 210, 70};
    TTestImage reference(240, 90, kWhite);
    TDeviceContext rdc(reference.View());
    rdc.SelectFont(font);
    TRect measured = box;
    // Measured once in the reference context to get w and h for the expected offsets.
    rdc.DrawText(text, measured, DT_CALCRECT | DT_SINGLELINE);
    const int32_t w = measured.Width(), h = measured.Height();
    TRect topLeft = box;
    rdc.DrawText(text, topLeft, DT_SINGLELINE);
    // Ink of the top-left drawing. Each case's ink must equal this box shifted by Dx and Dy.
    const TRect refInk = InkBox(reference, kWhite);

    // Offsets inside the 200x60 box. For example, with w = 80, DT_CENTER shifts by (200 - 80) / 2
    // = 60. The vertical flags take effect because DT_SINGLELINE is added to every case.
    struct TCase {
        UINT Flags;
        int32_t Dx, Dy;
    } cases[] = {
        {DT_LEFT | DT_TOP, 0, 0},
        {DT_CENTER, (200 - w) / 2, 0},
        {DT_RIGHT, 200 - w, 0},
        {DT_VCENTER, 0, (60 - h) / 2},
        {DT_BOTTOM, 0, 60 - h},
        {DT_CENTER | DT_VCENTER, (200 - w) / 2, (60 - h) / 2},
        {DT_RIGHT | DT_BOTTOM, 200 - w, 60 - h},
    };
    for (const TCase& c : cases) {
        TTestImage img(240, 90, kWhite);
        TDeviceContext dc(img.View());
        dc.SelectFont(font);
        TRect r = box;
        const int32_t height = dc.DrawText(text, r, c.Flags | DT_SINGLELINE);
        // The returned height is measured from the box's top, so it is the vertical offset plus
        // the text height.
        EXPECT_EQ(height, c.Dy + h) << c.Flags;
        EXPECT_EQ(InkBox(img, kWhite), OffsetRect(refInk, c.Dx, c.Dy)) << c.Flags;
    }
}

TEST(DcText, PrefixUnderlinesOnlyItsCharacter)
{
    auto font = MakeFont("Tahoma", -13);
    TTestImage img(100, 30, kWhite);
    TDeviceContext dc(img.View());
    dc.SelectFont(font);
    TRect r{0, 0, 100, 30};
    dc.DrawText(u"&File", r, DT_SINGLELINE);
    // The text is drawn at y = 0, so the underline row is the ascent plus the font's underline
    // offset.
    const int32_t row = font->Metrics().Ascent + font->UnderlinePosition();
    const int32_t fWidth = font->CharWidth('F');
    int32_t underlined = 0;
    for (int32_t x = 0; x < 100; ++x)
        if (img.At(x, row) == 0xFF000000u) {
            ++underlined;
            // The ampersand draws nothing and F starts at x = 0, so every underline pixel lies
            // within F's width.
            EXPECT_LT(x, fWidth);
        }
    // Exactly F's width is underlined; the rest of the word is not.
    EXPECT_EQ(underlined, fWidth);
}

TEST(DcText, UnderlinedFontDrawsABarAcrossTheText)
{
    auto font = MakeFont("Tahoma", -13, true);
    TTestImage img(100, 30, kWhite);
    TDeviceContext dc(img.View());
    dc.SelectFont(font);
    dc.TextOut(0, 0, u"a b");
    const int32_t row = font->Metrics().Ascent + font->UnderlinePosition();
    const int32_t width = dc.GetTextExtent(u"a b").cx;
    for (int32_t x = 0; x < width; ++x) EXPECT_EQ(img.At(x, row), 0xFF000000u) << x;
    // The bar stops exactly at the extent.
    EXPECT_EQ(img.At(width, row), kWhite);
}

TEST(DcText, OpaqueBackgroundFillsTheCellsTransparentLeavesThem)
{
    for (int mode : {OPAQUE, TRANSPARENT}) {
        TTestImage img(60, 20, kWhite);
        TDeviceContext dc(img.View());
        dc.SelectFont(MakeFont("Tahoma", -11));
        dc.SetBkMode(mode);
        dc.SetBkColor(RGB(0, 0, 255));
        dc.SetTextColor(RGB(255, 255, 255));
        dc.TextOut(2, 2, u"ab");
        const TSize e = dc.GetTextExtent(u"ab");
        // The cell's top-left pixel, which turns blue only when OPAQUE fills the background.
        const uint32_t corner = img.At(2, 2);
        EXPECT_EQ(corner, mode == OPAQUE ? 0xFF0000FFu : kWhite);
        // Just past the extent to the right and below, which stays white in both modes, so the
        // fill does not spill beyond the cells.
        EXPECT_EQ(img.At(2 + e.cx, 2), kWhite);
        EXPECT_EQ(img.At(2, 2 + e.cy), kWhite);
        // The cells' last pixel, still inside the filled area.
        EXPECT_EQ(img.At(1 + e.cx, 1 + e.cy), mode == OPAQUE ? 0xFF0000FFu : kWhite);
    }
}

TEST(DcText, DrawTextClipsToItsBoxUnlessNoClip)
{
    // Four W characters cannot fit in a 10-pixel box, so clipping is the only thing keeping the
    // ink inside it.
    for (UINT noclip : {0u, DT_NOCLIP}) {
        TTestImage img(80, 20, kWhite);
        TDeviceContext dc(img.View());
        dc.SelectFont(MakeFont("Tahoma", -13));
        TRect r{0, 0, 10, 20};
        dc.DrawText(u"WWWW", r, DT_SINGLELINE | noclip);
        const TRect ink = InkBox(img, kWhite);
        if (noclip) EXPECT_GT(ink.Right, 10);
        else EXPECT_LE(ink.Right, 10);
    }
}

TEST(DcText, AntialiasedTextOnUntouchedPixelsTakesThePureTextColour)
{
    TTestImage img(60, 20, kTextKey);
    TDeviceContext dc(img.View());
    dc.SelectFont(MakeFont("華康細圓體", -12));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0x12, 0x34, 0x56));
    dc.TextOut(0, 0, u"更新 Ok");
    int partial = 0;
    for (uint32_t p : img.Pixels) {
        if (p == kTextKey) continue;
        // Every touched pixel keeps the exact text colour in RGB; partial coverage goes only into
        // alpha.
        EXPECT_EQ(p & 0xFFFFFF, 0x123456u);
        EXPECT_GT(p >> 24, 0u);
        // Counts the partly covered edge pixels.
        partial += (p >> 24) < 255;
    }
    EXPECT_GT(partial, 0);  // grey edges survive as alpha

    // Over an opaque picture the blend stays opaque.
    TTestImage opaque(60, 20, kWhite);
    TDeviceContext od(opaque.View());
    od.SelectFont(MakeFont("華康細圓體", -12));
    od.TextOut(0, 0, u"更新 Ok");
    // Over white, whose alpha is 255, the blend keeps alpha at 255.
    for (uint32_t p : opaque.Pixels) EXPECT_EQ(p >> 24, 255u);

    // Monochrome text writes whole pixels only.
    TTestImage mono(60, 20, kTextKey);
    TDeviceContext md(mono.View());
    md.SelectFont(MakeFont("華康細圓體", -12));
    md.SetBkMode(TRANSPARENT);
    md.SetTextMonochrome(true);
    md.TextOut(0, 0, u"更新 Ok");
    int drawn = 0;
    for (uint32_t p : mono.Pixels) {
        if (p == kTextKey) continue;
        // In monochrome mode each drawn pixel is opaque black, the default text colour.
        EXPECT_EQ(p, 0xFF000000u);
        ++drawn;
    }
    // More than 20 pixels shows that the glyphs were really drawn, not merely that nothing wrong
    // was written.
    EXPECT_GT(drawn, 20);
}

TEST(DcText, WordBreakAndEllipsisThroughTheContext)
{
    TTestImage img(200, 100, kWhite);
    TDeviceContext dc(img.View());
    dc.SelectFont(MakeFont("Tahoma", -11));
    const std::u16string text = u"The quick brown fox jumps over the lazy dog";
    // The height is zero; DT_CALCRECT fills it in for the wrapped lines while keeping the width
    // within 60.
    TRect r{0, 0, 60, 0};
    const int32_t height = dc.DrawText(text, r, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_LE(r.Width(), 60);
    // Taller than two lines, so the sentence really wrapped.
    EXPECT_GT(height, 2 * dc.GetTextMetrics().Height);
    EXPECT_EQ(r.Height(), height);
    TRect drawn{0, 0, 60, height};
    dc.DrawText(text, drawn, DT_WORDBREAK);
    EXPECT_LE(InkBox(img, kWhite).Right, 60);

    TTestImage cut(200, 20, kWhite);
    TDeviceContext cdc(cut.View());
    cdc.SelectFont(MakeFont("Tahoma", -11));
    TRect box{0, 0, 50, 20};
    cdc.DrawText(text, box, DT_SINGLELINE | DT_END_ELLIPSIS);
    const TRect ink = InkBox(cut, kWhite);
    EXPECT_LE(ink.Right, 50);
    // The ink reaches within three dots' and one W's width of the edge, so the ellipsis fills the
    // end instead of the text stopping early.
    EXPECT_GT(ink.Right, 50 - 3 * cdc.Font()->CharWidth('.') - cdc.Font()->CharWidth('W'));
}

}  // namespace

namespace {

TEST(DcText, ExtentExCountsWhatFitsPerUtf16Unit)
{
    TTestImage img(10, 10, kWhite);
    TDeviceContext dc(img.View());
    dc.SelectFont(MakeFont("Tahoma", -11));
    // Five UTF-16 units: a, b, the two halves of the pair, and c.
    const std::u16string text = u"ab\U0001F600c";  // a surrogate pair in the middle
    std::vector<int32_t> extents;
    int32_t fit = -1;
    const int32_t ab = dc.GetTextExtent(u"ab").cx;
    const TSize all = dc.GetTextExtentEx(text, ab, &fit, &extents);
    EXPECT_EQ(all.cx, dc.GetTextExtent(text).cx);
    // The limit is exactly the width of "ab", so two units fit.
    EXPECT_EQ(fit, 2);
    ASSERT_EQ(extents.size(), 5u);
    // Extents are cumulative per unit, so index 1 ends after b.
    EXPECT_EQ(extents[1], ab);
    EXPECT_EQ(extents[2], extents[3]);  // both halves of the pair end at the same place
    EXPECT_EQ(extents[4], all.cx);
    dc.GetTextExtentEx(text, all.cx, &fit, nullptr);
    // At the full width, all five units fit, both halves of the pair included.
    EXPECT_EQ(fit, 5);
}

TEST(DcText, ExtTextOutOpaqueRectangleAndClipping)
{
    TTestImage img(60, 20, kWhite);
    TDeviceContext dc(img.View());
    dc.SelectFont(MakeFont("Tahoma", -13));
    dc.SetBkColor(RGB(0, 0, 255));
    const TRect box{0, 0, 12, 20};
    // ETO_OPAQUE fills the whole box, even outside the cells starting at (2,2), while ETO_CLIPPED
    // keeps the glyphs left of x = 12.
    dc.ExtTextOut(2, 2, ETO_OPAQUE | ETO_CLIPPED, &box, u"WWWW");
    EXPECT_EQ(img.At(0, 19), 0xFF0000FFu);  // the rectangle is filled, not just the cells
    EXPECT_LE(InkBox(img, kWhite).Right, 12);
}

}  // namespace
