// SPDX-License-Identifier: MIT
// The common text renderer and text records built from platform flags.
#include <gtest/gtest.h>

#include <functional>

#include "framework/Classes.h"
#include "framework/Graphics.h"
#include "framework/Graphics_bitmap.h"
#include "framework/ImgList.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "platform/text_flags.h"
#include "theme/Gz_theme.h"

namespace {

constexpr TgzColor kTextPaper = gzWhite;

struct TTextSheet {
    TgzBitmap Bitmap;
    // Each sheet owns its theme. Anything that theme keeps from earlier calls belongs to this
    // sheet only.
    std::unique_ptr<TgzTheme> Theme = Create<TgzTheme>();
    TTextSheet()
    {
        // The sheet is 220 by 90 and cleared to paper after it is sized, so every pixel starts as
        // paper. Any pixel that later differs from paper was drawn by the call under test.
        Bitmap.SetSize(220, 90);
        Bitmap.Clear(kTextPaper);
        TCanvas& c = *Bitmap.GetCanvas();
        // The font is set on the canvas that both the theme and plain DrawText read. Two sheets
        // built this way start from the same state, so their pixels can be compared one by one.
        c.Font()->SetName("DejaVu Sans");
        c.Font()->SetSize(12);
        c.Font()->SetColor(clBlack);
    }
    // Draws through the theme onto the sheet's own canvas, using whatever font, clip and origin
    // the canvas has at the time.
    void Draw(const TgzTextInfo& Info) { Theme->DrawThemeText(*Bitmap.GetCanvas(), Info); }
    // The bounds of every pixel that is not paper; empty when nothing was drawn.
    TRect Ink() const
    {
        // The rectangle starts inverted (Left = width, Right = -1) so the first inked pixel sets
        // all four edges. Right and Bottom end one past the last inked pixel, which makes the
        // rectangle half-open.
        TRect r{Bitmap.Width(), Bitmap.Height(), -1, -1};
        for (int y = 0; y < Bitmap.Height(); ++y)
            for (int x = 0; x < Bitmap.Width(); ++x)
                if (Bitmap.GetPixel(x, y) != kTextPaper)
                    r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1)};
        // Any inked pixel sets Right to at least 1. Right stays below zero only when the loops
        // found no ink.
        return r.Right < 0 ? TRect{} : r;
    }
};

// The box is 200 by 70 with a 10 pixel margin on every side of the 220 by 90 sheet. Ink pushed
// against any edge of the box still lands on the bitmap.
const TRect kBox{10, 10, 210, 80};

// Where ink lies along one axis of the box: 0 at the start, 1 centred, 2 at the end.
int Place(int InkFrom, int InkTo, int BoxFrom, int BoxTo)
{
    // These are the gaps between the ink and each end of the box. For example, ink 90..130 in box
    // 10..210 gives gaps of 80 and 80, so Place returns 1. Ink 12..52 gives gaps of 2 and 158, so
    // it returns 0.
    const int before = InkFrom - BoxFrom, after = BoxTo - InkTo;
    // Gaps that differ by up to 4 pixels count as centred, so rounding in the renderer does not
    // break the check.
    if (std::abs(before - after) <= 4) return 1;
    return before < after ? 0 : 2;
}

}  // namespace

// Covers 2 × 2 × 9 = 36 drawings: one line or a block, left to right or right to left, and each of
// the nine alignments.
TEST(GzThemeText, NineAlignmentsWithAndWithoutRightToLeft)
{
    // One line goes through the platform's placement, a block through measuring and moving.
    for (bool single : {true, false})
        for (bool rtl : {false, true})
            for (int a = ktxaTopLeft; a <= ktxaBottomRight; ++a) {
                // A fresh sheet for each drawing keeps the ink of the previous alignment out of
                // the bounds.
                TTextSheet sheet;
                TgzTextStyles style;
                if (single) style.Include(ktxsSingleLine);
                if (rtl) style.Include(ktxsRTLReading);
                sheet.Draw(TextInfo(kBox, u"Hg", static_cast<TgzTextAlign>(a), style, ktxoHorizontal));
                const TRect ink = sheet.Ink();
                ASSERT_FALSE(ink.IsEmpty()) << a;
                int column = a / 3;
                // For example, a = 0 (top left) read right to left expects column 2, with the ink
                // against the box's right edge.
                if (rtl) column = 2 - column;  // right to left, left and right change places
                EXPECT_EQ(Place(ink.Left, ink.Right, kBox.Left, kBox.Right), column)
                    << "align " << a << " rtl " << rtl << " single " << single;
                // The row uses a % 3 whatever the reading order: right to left moves the text only
                // horizontally.
                EXPECT_EQ(Place(ink.Top, ink.Bottom, kBox.Top, kBox.Bottom), a % 3)
                    << "align " << a << " rtl " << rtl << " single " << single;
            }
}

// Right to left the text lands where the left-to-right text lands in the mirrored box, for
// every alignment, one line or a block. Full blocks are inked as wide as they advance, so the
// rectangles match to the pixel that fractional glyph positions may move.
TEST(GzThemeText, RightToLeftMirrorsEveryHorizontalAlignment)
{
    for (bool single : {true, false})
        for (int a = ktxaTopLeft; a <= ktxaBottomRight; ++a) {
            SCOPED_TRACE(testing::Message() << "align " << a << " single " << single);
            // Builds one sheet per call, so the two readings are measured on separate, equally
            // prepared sheets.
            const auto ink = [&](bool Rtl) {
                TTextSheet sheet;
                TgzTextStyles style;
                if (single) style.Include(ktxsSingleLine);
                if (Rtl) style.Include(ktxsRTLReading);
                sheet.Draw(TextInfo(kBox, u"\u2588\u2588\u2588", static_cast<TgzTextAlign>(a), style, ktxoHorizontal));
                return sheet.Ink();
            };
            // Each pair differs only in ktxsRTLReading; the alignment, text and box are the same.
            const TRect ltr = ink(false), rtl = ink(true);
            ASSERT_FALSE(ltr.IsEmpty());
            // Reflects the left-to-right ink about the box's centre. For example, ink 10..60 in
            // box 10..210 gives mirroredLeft = 10 + 210 − 60 = 160, so the right-to-left ink
            // should span about 160..210.
            const int mirroredLeft = kBox.Left + kBox.Right - ltr.Right;
            // The top and bottom must match exactly because the reading order does not move text
            // vertically.
            EXPECT_EQ(rtl.Top, ltr.Top);
            EXPECT_EQ(rtl.Bottom, ltr.Bottom);
            // Glyphs stand at fractional positions: an edge may fall a pixel either way.
            EXPECT_NEAR(rtl.Width(), ltr.Width(), 1);
            EXPECT_NEAR(rtl.Left, mirroredLeft, 1);
        }
}

// The renderer's placement rule, spelled out: measure, move by the alignment, draw.
TEST(GzThemeText, OneLineIsPlacedExactlyByMeasuringAndMoving)
{
    for (int a = ktxaTopLeft; a <= ktxaBottomRight; ++a) {
        // "ours" is drawn by the theme. "rule" is drawn by measuring with plain DrawText, then
        // drawing again in the moved rectangle.
        TTextSheet ours, rule;
        ours.Draw(TextInfo(kBox, u"Quick Hg", static_cast<TgzTextAlign>(a), {ktxsSingleLine}, ktxoHorizontal));
        TCanvas& c = *rule.Bitmap.GetCanvas();
        TRect m = kBox;
        // DT_CALCRECT only measures: m keeps kBox's top-left corner and takes the text's width and
        // height.
        DrawText(c, u"Quick Hg", m, DT_SINGLELINE | DT_CALCRECT);
        const int col = a / 3, row = a % 3;
        // The centred offset halves with integer division, which rounds down. For example, a box
        // 200 wide and text 61 wide gives dx = 69 for centre and 139 for right.
        const int dx = col == 0 ? 0 : col == 1 ? (kBox.Width() - m.Width()) / 2 : kBox.Width() - m.Width();
        const int dy = row == 0 ? 0 : row == 1 ? (kBox.Height() - m.Height()) / 2 : kBox.Height() - m.Height();
        m = OffsetRect(m, dx, dy);
        DrawText(c, u"Quick Hg", m, DT_SINGLELINE);
        // Every pixel must match. ASSERT stops at the first difference and reports the alignment
        // and position.
        for (int y = 0; y < ours.Bitmap.Height(); ++y)
            for (int x = 0; x < ours.Bitmap.Width(); ++x)
                ASSERT_EQ(ours.Bitmap.GetPixel(x, y), rule.Bitmap.GetPixel(x, y))
                    << "align " << a << " at " << x << "," << y;
    }
}

// The theme keeps the texts it drew last ready to draw again; whatever changed since, it draws
// what the canvas's own DrawText draws now.
TEST(GzThemeText, KeptCaptionsFollowEveryChange)
{
    // A caption-like strip 202 wide and 21 high, drawn middle-centre in every case.
    const TRect band{4, 3, 206, 24};
    const std::u16string caption = u"QX5 Firmware Updater";
    // A change that does nothing, for cases where only the new call's text, rectangle or style
    // differs from the kept one.
    const auto same = [](TTextSheet&) {};
    // Each case makes one difference between the kept call and the next: Change alters the canvas
    // or surface, while Text, Rect and Style are the arguments of the next call.
    struct TCase {
        const char* Name;
        std::function<void(TTextSheet&)> Change;  // made on both sheets
        std::u16string Text;
        TRect Rect;
        TgzTextStyles Style;
    };
    const TgzTextStyles line{ktxsSingleLine};
    const TCase cases[] = {
        {"nothing", same, caption, band, line},
        {"text", same, u"QX5 Firmware Updated", band, line},
        {"font name", [](TTextSheet& s) { s.Bitmap.GetCanvas()->Font()->SetName("DejaVu Serif"); }, caption, band,
         line},
        {"font size", [](TTextSheet& s) { s.Bitmap.GetCanvas()->Font()->SetSize(13); }, caption, band, line},
        {"font style",
         [](TTextSheet& s) {
             s.Bitmap.GetCanvas()->Font()->SetStyle({fsBold, fsItalic});
         },
         caption, band, line},
        {"font colour", [](TTextSheet& s) { s.Bitmap.GetCanvas()->Font()->SetColor(clMaroon); }, caption, band, line},
        {"rectangle moved", same, caption, OffsetRect(band, 1, 2), line},
        {"rectangle narrowed", same, caption, TRect{4, 3, 90, 24}, line},
        {"clip",
         [](TTextSheet& s) {
             // Narrows the clip to x 50..120. A kept caption drawn after this must be clipped the
             // same way plain DrawText clips.
             s.Bitmap.GetCanvas()->Handle()->IntersectClipRect({50, 0, 120, 30});
         },
         caption, band, line},
        {"origin",
         [](TTextSheet& s) {
             // Shifting the window origin moves where logical coordinates land on the bitmap.
             s.Bitmap.GetCanvas()->Handle()->SetWindowOrg({3, -1});
         },
         caption, band, line},
        {"monochrome", [](TTextSheet& s) { s.Bitmap.GetCanvas()->Handle()->SetTextMonochrome(true); }, caption, band,
         line},
        {"surface resized", [](TTextSheet& s) { s.Bitmap.SetSize(150, 40); }, caption, band, line},
        {"right to left", same, u"abc (1)", band, {ktxsSingleLine, ktxsRTLReading}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTextSheet ours, plain;
        // Twice, so the theme keeps the caption ready.
        for (int time = 0; time < 2; ++time) ours.Draw(TextInfo(band, caption, ktxaMiddleCenter, line, ktxoHorizontal));
        // The change is applied to both sheets only after "ours" has drawn the caption twice.
        // "plain" has drawn nothing yet.
        for (TTextSheet* s : {&ours, &plain}) c.Change(*s);
        TRect r = c.Rect;
        const UINT rtl = c.Style.Contains(ktxsRTLReading) ? DT_RTLREADING : 0;
        // Cleared after the change, so the reference starts from paper whatever the change did to
        // the surface.
        plain.Bitmap.Clear(kTextPaper);
        // DT_SINGLELINE | DT_CENTER | DT_VCENTER is the plain-DrawText form of ktxaMiddleCenter
        // with a single line.
        DrawText(*plain.Bitmap.GetCanvas(), c.Text, r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | rtl);
        // Without ink on the reference, the pixel comparison could pass on two blank sheets.
        ASSERT_FALSE(plain.Ink().IsEmpty());
        // The first time after the change, and the time the changed call is kept ready.
        for (int time = 0; time < 2; ++time) {
            // Cleared before each pass, so the second pass shows only what that call draws.
            ours.Bitmap.Clear(kTextPaper);
            ours.Draw(TextInfo(c.Rect, c.Text, ktxaMiddleCenter, c.Style, ktxoHorizontal));
            // In the resized case both sheets must share a size, or the loop would read outside
            // plain's pixels.
            ASSERT_EQ(ours.Bitmap.Width(), plain.Bitmap.Width());
            for (int y = 0; y < ours.Bitmap.Height(); ++y)
                for (int x = 0; x < ours.Bitmap.Width(); ++x)
                    ASSERT_EQ(ours.Bitmap.GetPixel(x, y), plain.Bitmap.GetPixel(x, y))
                        << "time " << time << " at " << x << "," << y;
        }
    }
}

TEST(GzThemeText, VerticalTextIsCentredAndPlacedByItsAlignment)
{
    // A box 60 wide and 80 tall, so text turned a quarter fits its length along the taller side.
    const TRect box{60, 5, 120, 85};
    for (TgzTextOrientation o : {ktxoVerticalTop, ktxoVerticalBottom}) {
        TTextSheet centred;
        // Both vertical orientations must centre the turned text in both directions.
        centred.Draw(TextInfo(box, u"Hello", ktxaMiddleCenter, {ktxsSingleLine}, o));
        const TRect ink = centred.Ink();
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_GT(ink.Height(), ink.Width()) << "turned a quarter";
        EXPECT_EQ(Place(ink.Left, ink.Right, box.Left, box.Right), 1);
        EXPECT_EQ(Place(ink.Top, ink.Bottom, box.Top, box.Bottom), 1);

        TTextSheet corner;
        // Bottom-right must put the ink in the end position along both axes, for either turn.
        corner.Draw(TextInfo(box, u"Hello", ktxaBottomRight, {ktxsSingleLine}, o));
        const TRect c = corner.Ink();
        ASSERT_FALSE(c.IsEmpty());
        EXPECT_EQ(Place(c.Left, c.Right, box.Left, box.Right), 2);
        EXPECT_EQ(Place(c.Top, c.Bottom, box.Top, box.Bottom), 2);
    }
}

// TextInfo's flag form turns platform DT_ flags into an alignment and styles.
TEST(GzThemeText, RecordsFromPlatformFlags)
{
    struct TCase {
        UINT Flags;
        TgzTextAlign Align;
        TgzTextStyles Style;
    };
    const TCase cases[] = {
        {0, ktxaTopLeft, {}},
        {37, ktxaMiddleCenter, {ktxsSingleLine}},
        {DT_RIGHT | DT_BOTTOM, ktxaBottomRight, {}},
        {DT_CENTER | DT_BOTTOM | DT_VCENTER, ktxaMiddleCenter, {}},  // middle wins over bottom
        {DT_RIGHT | DT_CENTER, ktxaTopCenter, {}},                   // centre wins over right
        {DT_RTLREADING | DT_NOPREFIX | DT_WORDBREAK, ktxaTopLeft, {ktxsRTLReading, ktxsNoPrefix, ktxsWordBreak}},
    };
    for (const TCase& c : cases) {
        // Only the flags vary. Orientation comes back horizontal and the rectangle is passed
        // through unchanged.
        const TgzTextInfo info = TextInfo(TRect{1, 2, 3, 4}, u"x", c.Flags);
        EXPECT_EQ(info.Align, c.Align) << c.Flags;
        EXPECT_EQ(info.Style, c.Style) << c.Flags;
        EXPECT_EQ(info.Orientation, ktxoHorizontal);
        EXPECT_EQ(info.Rect, (TRect{1, 2, 3, 4}));
    }
}

TEST(GzThemeText, GlyphRecordsKeepTheirOwnConvertedGlyph)
{
    TgzBitmap red, blue;
    red.SetSize(2, 2);
    red.Clear(gzRed);
    blue.SetSize(3, 3);
    blue.Clear(gzBlue);
    // Two records built before one drawing call: the first glyph stays valid.
    const TgzGlyphInfo first = GlyphInfo(TRect{0, 0, 8, 8}, &red, kgfaCenter);
    const TgzGlyphInfo second = GlyphInfo(TRect{0, 0, 8, 8}, &blue, kgfaTopLeft);
    ASSERT_NE(first.Glyph, nullptr);
    ASSERT_NE(second.Glyph, nullptr);
    // Different pointers show the second conversion did not reuse the first record's glyph.
    EXPECT_NE(first.Glyph, second.Glyph);
    EXPECT_EQ(first.Glyph->GetPixel(1, 1), gzRed);
    EXPECT_EQ(second.Glyph->Width(), 3);

    const TgzListGlyphInfo list = ListGlyphInfo(TRect{0, 0, 4, 4}, &red, kgfaTopLeft);
    // ListGlyphInfo was given kgfaTopLeft, yet the record holds kgfaCenter.
    EXPECT_EQ(list.Align, kgfaCenter);
    EXPECT_EQ(list.Kind, klgCustom);
    EXPECT_EQ(MenuGlyphInfo().Kind, kmgNone);
    EXPECT_EQ(ToolGlyphInfo().Kind, ktgNone);
    EXPECT_EQ(MenuGlyphInfo(TRect{}, kmgCheckGlyph).Align, kgfaCenter);
    // Passing a bitmap gives the kmgGlyph kind, while passing kmgCheckGlyph gives a centred
    // record.
    EXPECT_EQ(MenuGlyphInfo(TRect{}, &red, kgfaTopLeft).Kind, kmgGlyph);
    // A null graphic converts to a null glyph.
    EXPECT_EQ(GraphicToBitmap(nullptr), nullptr);

    // The crossed argument orders of the scroll records.
    const TgzScrollButtonInfo b = ScrollButtonInfo(TRect{}, ksbdsHot, ksbcPageLeft);
    // The state argument must reach State and the class argument ButtonClass, whatever their order
    // in the call.
    EXPECT_EQ(b.ButtonClass, ksbcPageLeft);
    EXPECT_EQ(b.State, ksbdsHot);
    const TgzScrollAreaInfo a = ScrollAreaInfo(TRect{}, ksadsPressed, ksacHorizontal);
    EXPECT_EQ(a.AreaClass, ksacHorizontal);
    EXPECT_EQ(a.State, ksadsPressed);
}

TEST(GzThemeText, GlyphsFromImageLists)
{
    // The strip holds two 4 × 4 images: the first all lime, the second red except for one lime
    // pixel at its top-left corner.
    TBitmap strip;
    strip.SetSize(8, 4);
    strip.Canvas()->Brush()->SetColor(clLime);
    strip.Canvas()->FillRect(TRect{0, 0, 8, 4});
    strip.Canvas()->Brush()->SetColor(clRed);
    strip.Canvas()->FillRect(TRect{4, 0, 8, 4});
    strip.Canvas()->Brush()->SetColor(clLime);
    strip.Canvas()->FillRect(TRect{4, 0, 5, 1});  // one key pixel in the second image
    TImageList images;
    images.SetSize(4, 4);
    // With SetSize(4, 4), the 8 pixel wide strip splits into two images. AddMasked returns index
    // 0, the first of them.
    ASSERT_EQ(images.AddMasked(&strip, clLime), 0);
    ASSERT_EQ(images.Count(), 2);

    // Index 1 is the mostly red image.
    const TgzGlyphInfo glyph = GlyphInfo(TRect{0, 0, 10, 10}, &images, 1, kgfaCenter);
    ASSERT_NE(glyph.Glyph, nullptr);
    EXPECT_EQ(glyph.Glyph->Width(), 4);
    EXPECT_TRUE(glyph.Glyph->Transparent);
    // (2, 2) lies inside the red part of image 1.
    EXPECT_EQ(glyph.Glyph->GetPixel(2, 2), gzRed);
    EXPECT_EQ(glyph.Glyph->GetPixel(0, 0), gzTransparentVar) << "masked pixels keep the key";
    EXPECT_EQ(MenuGlyphInfo(TRect{}, &images, 1, kgfaTopLeft, false).Kind, kmgGlyph);
    // The image-list form of ListGlyphInfo also replaces the requested alignment with kgfaCenter.
    EXPECT_EQ(ListGlyphInfo(TRect{}, &images, 1, kgfaTopLeft).Align, kgfaCenter);
    // A null image list converts to a null glyph.
    EXPECT_EQ(ImagesToBitmap(nullptr, 0, true), nullptr);
}
