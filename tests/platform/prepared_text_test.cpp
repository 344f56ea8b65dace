// SPDX-License-Identifier: MIT
// A prepared DrawText call draws the pixels of the call itself, and is noticed when it no longer
// holds the call.
#include "platform/prepared_text.h"
#include "platform/dc.h"
#include "tests/support/pixel_image.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TFontRef MakePreparedFont(const char* face, int32_t height, int32_t weight = FW_NORMAL, bool italic = false,
                          bool underline = false, bool strikeOut = false)
{
    TLogFont lf;
    lf.FaceName = face;
    lf.Height = height;
    lf.Weight = weight;
    lf.Italic = italic;
    lf.Underline = underline;
    lf.StrikeOut = strikeOut;
    // Each flag is copied into the font description before it is realised, so the cases can vary
    // weight, slant and lines.
    return TRealisedFont::Create(lf);
}

// Untouched (alpha 0), opaque and half-covered pixels side by side: anti-aliased text composites
// differently on each, and glyphs meeting on them show any change of compositing order.
TTestImage Paper()
{
    TTestImage img(160, 60);
    for (int32_t y = 0; y < img.Height; ++y)
        for (int32_t x = 0; x < img.Width; ++x) {
            // k steps every 3 columns and every 2 rows, cycling through untouched, opaque and
            // half-covered. For example, (0,0) gives 0, (3,0) gives 1 and (6,0) gives 2.
            const int k = (x / 3 + y / 2) % 3;
            img.Pixels[static_cast<size_t>(y) * img.Width + x] = k == 0   ? 0x007F007Fu
                                                                 : k == 1 ? 0xFF336699u
                                                                          : 0x80C0A060u;
        }
    return img;
}

struct TCase {
    const char* Name;
    std::u16string Text;
    TRect Box;
    UINT Format;
    TFontRef Font;
    // Setup is applied to both the direct and the prepared context, after the font is selected, so
    // both start in the same state.
    std::function<void(TDeviceContext&)> Setup;  // the DC's state besides its font
};

void Transparent(TDeviceContext& dc)
{
    dc.SetBkMode(TRANSPARENT);
    // The transparent mode draws text with no background fill, in a yellow colour.
    dc.SetTextColor(RGB(250, 240, 10));
}

std::vector<TCase> Cases()
{
    // The fonts are realised once and shared among the cases that use them.
    const TFontRef plain = MakePreparedFont("DejaVu Sans", -13);
    const TFontRef bold = MakePreparedFont("DejaVu Sans", -13, FW_BOLD);
    const TFontRef slanted = MakePreparedFont("DejaVu Serif", -17, FW_BOLD, true);
    const TFontRef lined = MakePreparedFont("DejaVu Sans", -12, FW_NORMAL, false, true, true);
    const TFontRef cjk = MakePreparedFont("華康細圓體", -12);
    const TRect box{6, 4, 150, 54};
    const UINT centred = DT_SINGLELINE | DT_CENTER | DT_VCENTER;
    // The cases cover alignment, reading order, prefixes, text lines, overlapping glyphs,
    // wrapping, ellipsis, tabs, clipping, a CJK face, empty text, opaque background, monochrome,
    // clip holes and moved origins.
    return {
        {"centred caption", u"QX5 Firmware Updater", box, centred, bold, Transparent},
        {"top left", u"QX5 Firmware Updater", box, DT_SINGLELINE, plain, Transparent},
        {"bottom right", u"QX5 Firmware Updater", box, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, plain, Transparent},
        {"right to left", u"abc 123 (x)", box, centred | DT_RTLREADING, plain, Transparent},
        {"prefixes", u"&File && &Open", box, DT_SINGLELINE | DT_CENTER, plain, Transparent},
        {"prefixes ignored", u"&File && &Open", box, DT_SINGLELINE | DT_NOPREFIX, plain, Transparent},
        {"underline and strike-out", u"Lined &text", box, centred, lined, Transparent},
        {"glyphs that meet", u"ffffjjj///WAVAV\\\\\\", box, centred, slanted, Transparent},
        {"word break, centred lines", u"Updating the handset firmware now, please wait", box, DT_WORDBREAK | DT_CENTER,
         plain, Transparent},
        {"line breaks, right", u"one\ntwo lines\nthree", box, DT_RIGHT, bold, Transparent},
        {"end ellipsis",
         u"A caption much too long for its box",
         {6, 4, 80, 30},
         DT_SINGLELINE | DT_END_ELLIPSIS,
         plain,
         Transparent},
        {"tabs", u"a\tb\tc", box, DT_EXPANDTABS, plain, Transparent},
        {"clipped to a narrow box", u"WWWWWWWW", {20, 10, 45, 30}, DT_SINGLELINE, bold, Transparent},
        {"no clip", u"WWWWWWWW", {20, 10, 45, 30}, DT_SINGLELINE | DT_NOCLIP, bold, Transparent},
        {"Chinese", u"更新韌體 OK", box, centred, cjk, Transparent},
        {"empty", u"", box, centred, plain, Transparent},
        {"opaque background", u"one\ntwo lines", box, DT_CENTER, plain,
         [](TDeviceContext& dc) {
             dc.SetBkMode(OPAQUE);
             dc.SetBkColor(RGB(0, 0, 128));
             dc.SetTextColor(RGB(255, 255, 255));
         }},
        {"monochrome", u"QX5 Firmware Updater", box, centred, bold,
         [](TDeviceContext& dc) {
             Transparent(dc);
             dc.SetTextMonochrome(true);
         }},
        {"clip with a hole", u"QX5 Firmware Updater", box, centred, bold,
         [](TDeviceContext& dc) {
             Transparent(dc);
             dc.ExcludeClipRect({40, 20, 70, 30});
             dc.ExcludeClipRect({90, 0, 93, 60});
         }},
        {"origins moved", u"QX5 Firmware Updater", box, centred, bold,
         [](TDeviceContext& dc) {
             Transparent(dc);
             dc.SetWindowOrg({5, -3});
             dc.SetViewportOrg({-2, 1});
             dc.SetSystemClip(TRegion(TRect{0, 0, 120, 40}));
         }},
    };
}

TEST(PreparedText, DrawsThePixelsOfTheCallItHolds)
{
    bool layered = false;
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        // Each case draws on two identical sheets: once by a direct DrawText, once through the
        // prepared text. The height and every pixel must agree.
        TTestImage direct = Paper(), prepared = Paper();
        TDeviceContext ddc(direct.View()), pdc(prepared.View());
        for (TDeviceContext* dc : {&ddc, &pdc}) {
            dc->SelectFont(c.Font);
            c.Setup(*dc);
        }
        // DrawText takes a non-const rectangle, so it gets a copy, and c.Box reaches Prepare and
        // Holds as given.
        TRect r = c.Box;
        const int32_t height = ddc.DrawText(c.Text, r, c.Format);
        TPreparedText text;
        ASSERT_TRUE(text.Prepare(pdc, c.Text, c.Box, c.Format));
        EXPECT_TRUE(text.Holds(pdc, c.Text, c.Box, c.Format));
        EXPECT_EQ(pdc.DrawText(text), height);
        EXPECT_EQ(prepared.Pixels, direct.Pixels);
        // The flag is set if any line of any case needed more than one layer. The check after the
        // loop requires that at least one did.
        for (const TPreparedLine& line : text.Lines()) layered |= line.Layers > 1;
    }
    // Glyphs whose ink meets are composited in their order.
    EXPECT_TRUE(layered);
}

TEST(PreparedText, IsNoticedWhenTheCallOrTheFontChanges)
{
    TTestImage img = Paper();
    TDeviceContext dc(img.View());
    const TFontRef font = MakePreparedFont("DejaVu Sans", -13);
    dc.SelectFont(font);
    const TRect box{6, 4, 150, 54};
    TPreparedText text;
    ASSERT_TRUE(text.Prepare(dc, u"Caption", box, DT_SINGLELINE));
    // A change to the text, box, format or monochrome flag means the prepared call no longer
    // holds.
    EXPECT_FALSE(text.Holds(dc, u"Captions", box, DT_SINGLELINE));
    EXPECT_FALSE(text.Holds(dc, u"Caption", OffsetRect(box, 1, 0), DT_SINGLELINE));
    EXPECT_FALSE(text.Holds(dc, u"Caption", box, DT_SINGLELINE | DT_CENTER));
    dc.SetTextMonochrome(true);
    EXPECT_FALSE(text.Holds(dc, u"Caption", box, DT_SINGLELINE));
    dc.SetTextMonochrome(false);
    // Colours, background and clip are the DC's when drawing, not part of what is held.
    dc.SetTextColor(RGB(1, 2, 3));
    dc.IntersectClipRect({0, 0, 20, 20});
    EXPECT_TRUE(text.Holds(dc, u"Caption", box, DT_SINGLELINE));
    // Selecting a font of another height makes the call no longer held.
    dc.SelectFont(MakePreparedFont("DejaVu Sans", -14));
    EXPECT_FALSE(text.Holds(dc, u"Caption", box, DT_SINGLELINE));

    // Drawn in another font, it is drawn as the call is in that font.
    TTestImage direct = Paper();
    TDeviceContext ddc(direct.View());
    ddc.SelectFont(dc.Font());
    ddc.SetTextColor(RGB(1, 2, 3));
    ddc.IntersectClipRect({0, 0, 20, 20});
    TRect r = box;
    ddc.DrawText(u"Caption", r, DT_SINGLELINE);
    // Drawn with the -14 font selected, the text prepared in -13 gives the same pixels as a direct
    // DrawText in -14 with the same colour and clip.
    dc.DrawText(text);
    EXPECT_EQ(img.Pixels, direct.Pixels);
}

TEST(PreparedText, RecentTextsPrepareACallTheSecondTimeItComes)
{
    TTestImage img = Paper();
    TDeviceContext dc(img.View());
    dc.SelectFont(MakePreparedFont("DejaVu Sans", -13));
    TRecentPreparedTexts recent;
    const TRect box{0, 0, 100, 20};
    // Even after two requests each, a DT_CALCRECT call and a 300-character text are never
    // prepared.
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(recent.Get(dc, u"Caption", box, DT_CALCRECT), nullptr);
        EXPECT_EQ(recent.Get(dc, std::u16string(300, u'x'), box, 0), nullptr);
    }
    EXPECT_EQ(recent.Get(dc, u"Caption", box, 0), nullptr);
    // The first request for the plain call returns nothing. The second returns it prepared.
    const TPreparedText* caption = recent.Get(dc, u"Caption", box, 0);
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->Holds(dc, u"Caption", box, 0));
    // A percentage beside it, new on every paint, is never prepared and never pushes it out.
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        // Each percentage is new and appears only once, so it is never prepared. The caption stays
        // available after every one of them.
        EXPECT_EQ(recent.Get(dc, std::u16string(u"Erasing 4") + digit + u"%", box, 0), nullptr);
        EXPECT_EQ(recent.Get(dc, u"Caption", box, 0), caption);
    }
    // In another font it is another call.
    dc.SelectFont(MakePreparedFont("DejaVu Sans", -14));
    // Under the new font the same text and box count as a new call. It is again prepared only on
    // the second request.
    EXPECT_EQ(recent.Get(dc, u"Caption", box, 0), nullptr);
    const TPreparedText* larger = recent.Get(dc, u"Caption", box, 0);
    ASSERT_NE(larger, nullptr);
    EXPECT_EQ(larger->Font(), dc.Font());
}

}  // namespace
