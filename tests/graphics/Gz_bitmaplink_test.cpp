// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "framework/Classes.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_bitmap_pixelops.h"
#include "graphics/Gz_bitmaplink.h"
#include "graphics/Gz_utils.h"

namespace {

// Builds a W by H bitmap cleared to gzWhite, so no pixel counts as masked until a test sets one;
// Name lets the list tests look the bitmap up.
std::unique_ptr<TgzBitmap> Opaque(int W, int H, const char* Name = "")
{
    auto b = std::make_unique<TgzBitmap>();
    b->SetSize(W, H);
    b->Clear(gzWhite);
    b->Name = Name;
    return b;
}

// Holds one classification in the order Angles, Border, Middle, so the defaulted == compares all
// three flags at once and a failure prints a single mismatch.
struct TFlags {
    bool Angles, Border, Middle;
    friend bool operator==(const TFlags&, const TFlags&) = default;
};

// Maps MaskedAngles, MaskedBorder and Masked to Angles, Border and Middle.
TFlags FlagsOf(const TgzBitmapLink& L) { return {L.MaskedAngles, L.MaskedBorder, L.Masked}; }

}  // namespace

// Margins of 3 on each side of a 12 by 12 link split it into areas, and each case sets at most one
// pixel. As the expected flags show, (0, 0) and (11, 11) fall in the corners, (5, 0) and (0, 5) in
// the bands between them, and (5, 5) in the middle. Alpha 0x80 and 0xFE count as masked, but
// gzNone does not.
TEST(GzBitmapLink, MaskedPixelsAreClassifiedByArea)
{
    struct TCase {
        TRect Rect;    // the link's rectangle in the bitmap
        TPoint Pixel;  // relative to the rectangle; (-1, -1): none
        TgzColor Value;
        TFlags Expected;
    };
    const TRect at0{0, 0, 12, 12};
    // Rows 26 to 37 are used, so each pixel is offset by Top. The same expectations as at0 show
    // that the areas are measured from the rectangle, not from the bitmap.
    const TRect lower{0, 26, 12, 38};  // a link that does not start at (0, 0)
    const TCase cases[] = {
        {at0, {-1, -1}, 0, {false, false, false}},
        {at0, {0, 0}, gzTransparentVar, {true, false, false}},
        {at0, {11, 11}, gzTransparentVar, {true, false, false}},
        {at0, {5, 0}, gzTransparentVar, {false, true, false}},
        {at0, {0, 5}, 0x80FFFFFFu, {false, true, false}},
        {at0, {5, 5}, gzTransparentVar, {false, false, true}},
        {at0, {5, 5}, gzNone, {false, false, false}},      // the no-colour marker is not a mask
        {at0, {5, 5}, 0xFEFFFFFFu, {false, false, true}},  // alpha 254 is
        {lower, {0, 0}, gzTransparentVar, {true, false, false}},
        {lower, {5, 0}, gzTransparentVar, {false, true, false}},
        {lower, {5, 5}, gzTransparentVar, {false, false, true}},
    };
    for (const TCase& c : cases) {
        auto b = Opaque(12, 40);
        // Pixel (-1, -1) writes nothing, which gives the all-false baseline.
        if (c.Pixel.X >= 0) b->SetPixel(c.Rect.Left + c.Pixel.X, c.Rect.Top + c.Pixel.Y, c.Value);
        // Row 14 lies between at0 (rows 0 to 11) and lower (rows 26 to 37).
        b->SetPixel(0, 14, gzTransparentVar);  // outside both rectangles: never counts
        TgzBitmapLink link(b.get(), c.Rect);
        link.CheckingMasked({3, 3, 3, 3});
        EXPECT_EQ(FlagsOf(link), c.Expected) << RectToString(c.Rect) << " " << c.Pixel.X << "," << c.Pixel.Y;
    }
}

TEST(GzBitmapLink, WithoutMarginsAnyMaskedPixelSetsMasked)
{
    auto b = Opaque(8, 8);
    TgzBitmapLink link(b.get(), {0, 0, 8, 8});
    // Both flags are preset so the check below must clear them itself.
    link.MaskedAngles = link.MaskedBorder = true;
    link.CheckingMasked();
    EXPECT_EQ(FlagsOf(link), (TFlags{false, false, false})) << "the flags start over";
    // (0, 7) would be a corner if there were margins, but with none it can only set Masked.
    b->SetPixel(0, 7, gzTransparentVar);
    link.CheckingMasked();
    EXPECT_EQ(FlagsOf(link), (TFlags{false, false, true}));
}

TEST(GzBitmapLink, PositionsOutsideTheBitmapCountAsMaskedWithoutBeingVisited)
{
    auto b = Opaque(12, 12);
    // Columns 12 and 13 of this rectangle lie past the 12-pixel-wide bitmap.
    TgzBitmapLink wider(b.get(), {0, 0, 14, 12});
    wider.CheckingMasked({3, 3, 3, 3});
    // The right corners and right band stick out; the middle (3, 3, 11, 9) does not.
    EXPECT_EQ(FlagsOf(wider), (TFlags{true, true, false}));

    // A rectangle of 10^18 positions: only the 144 pixels inside are looked at.
    TgzBitmapLink huge(b.get(), {0, 0, 1000000000, 1000000000});
    // Every area of this rectangle reaches past the bitmap, so all three flags are set. The test
    // ends quickly only if those positions are counted rather than visited.
    huge.CheckingMasked({3, 3, 3, 3});
    EXPECT_EQ(FlagsOf(huge), (TFlags{true, true, true}));
    // With no margins, a single position outside the bitmap is enough to set Masked.
    huge.CheckingMasked();
    EXPECT_TRUE(huge.Masked);

    // An unbound link has no bitmap, so every position in its rectangle lies outside one.
    TgzBitmapLink unbound;
    unbound.SetRect({0, 0, 4, 4});
    unbound.CheckingMasked();
    EXPECT_TRUE(unbound.Masked);
}

// The search runs over each row of the area, or over all rows at once when the area is as wide
// as the bitmap: a key pixel at an area's start, middle or end is found in every pixel-operation
// variant, at every left edge and width, and one just outside the area never is.
TEST(GzBitmapLink, KeyPixelIsFoundAtEveryOffsetAndWidth)
{
    // 37 is not a multiple of 4 or 8, so the widths include partial runs at any vector width.
    constexpr int W = 37, H = 3;
    // The variant in use is restored after the loop, so later tests run on it.
    const TgzPixelOpsKind installed = gzCurrentPixelOps();
    for (TgzPixelOpsKind kind : {TgzPixelOpsKind::pokScalar, TgzPixelOpsKind::pokSSE2, TgzPixelOpsKind::pokAVX2}) {
        // A variant that cannot be installed here is skipped.
        if (!gzUsePixelOps(kind)) continue;
        auto b = Opaque(W, H);
        auto masked = [&](const TRect& r) {
            TgzBitmapLink link(b.get(), r);
            link.CheckingMasked();
            return link.Masked;
        };
        for (int left = 0; left < W; ++left)
            for (int width = 1; left + width <= W; ++width)
                for (int x : {left, left + width / 2, left + width - 1})
                    for (int y : {0, H - 1}) {
                        // The area spans all H rows, and when left is 0 and width is W it also
                        // spans the full bitmap width.
                        const TRect all{left, 0, left + width, H};
                        // The same columns without the key's row must report no mask.
                        const TRect otherRows =
                            y == 0 ? TRect{left, 1, left + width, H} : TRect{left, 0, left + width, H - 1};
                        b->SetPixel(x, y, gzTransparentVar);
                        ASSERT_TRUE(masked(all))
                            << gzPixelOpsOf(kind)->Name << " " << RectToString(all) << " key at " << x << "," << y;
                        ASSERT_FALSE(masked(otherRows)) << gzPixelOpsOf(kind)->Name << " " << RectToString(otherRows)
                                                        << " key at " << x << "," << y;
                        // Putting white back leaves the bitmap unmasked for the next iteration.
                        b->SetPixel(x, y, gzWhite);
                    }
        // A key in the middle row just left or right of the area must never count.
        for (int left = 0; left < W; ++left)
            for (int width = 1; left + width <= W; ++width) {
                const TRect r{left, 0, left + width, H};
                for (int x : {left - 1, left + width}) {
                    if (x < 0 || x >= W) continue;
                    b->SetPixel(x, 1, gzTransparentVar);
                    ASSERT_FALSE(masked(r))
                        << gzPixelOpsOf(kind)->Name << " " << RectToString(r) << " key beside at " << x;
                    b->SetPixel(x, 1, gzWhite);
                }
            }
    }
    gzUsePixelOps(installed);
}

TEST(GzBitmapLink, AssignedDrawAndAssign)
{
    auto b = Opaque(4, 4);
    b->SetPixel(2, 1, gzRed);
    TgzBitmapLink unbound;
    EXPECT_FALSE(unbound.GetAssigned());
    // Left equals Right, so this rectangle has no width and the link is not assigned.
    EXPECT_FALSE(TgzBitmapLink(b.get(), {1, 1, 1, 3}).GetAssigned());
    TgzBitmapLink link(b.get(), {2, 1, 4, 3});
    EXPECT_TRUE(link.GetAssigned());

    TgzBitmap target;
    target.SetSize(5, 5);
    target.Clear(gzBlack);
    // The 2 by 2 area is placed at (1, 2): source (2, 1), which is red, lands at (1, 2), and
    // source (3, 2), which is white, lands at (2, 3). Target (3, 2) lies past the area's width and
    // stays black.
    link.Draw(target, 1, 2);
    EXPECT_EQ(target.GetPixel(1, 2), gzRed);
    EXPECT_EQ(target.GetPixel(2, 3), gzWhite);
    EXPECT_EQ(target.GetPixel(3, 2), gzBlack);
    // An unbound link, and a link whose rectangle leaves its bitmap, both draw nothing.
    unbound.Draw(target, 0, 0);
    TgzBitmapLink(b.get(), {2, 2, 9, 9}).Draw(target, 0, 0);  // outside its bitmap: nothing
    EXPECT_EQ(target.GetPixel(0, 0), gzBlack);
    // The device-context overload draws the same area, here at (0, 0).
    link.Draw(*target.DC(), 0, 0);
    EXPECT_EQ(target.GetPixel(0, 0), gzRed);

    link.Name = "glyphs";
    link.MaskedBorder = true;
    TgzBitmapLink copy;
    copy.Assign(&link);
    EXPECT_EQ(copy.Bitmap(), b.get());
    EXPECT_EQ(copy.Rect(), link.Rect());
    EXPECT_EQ(copy.Name, "glyphs");
    EXPECT_TRUE(copy.MaskedBorder);
    // A source that is not a bitmap link is refused with EConvertError.
    TStringList notALink;
    EXPECT_THROW(copy.Assign(&notALink), EConvertError);
}

TEST(GzBitmapLink, StreamRecordAndPublishedProperties)
{
    TgzBitmapLink link;
    link.Name = "topbar.bmp";
    link.SetRect({1, -2, 300, 70000});
    TMemoryStream m;
    link.SaveToStream(m);
    // The record is a 4-byte length, the 10 characters of the name, and four 4-byte coordinates.
    // Byte 0 is the length's low byte, and byte 18 (4 + 10 + 4) is the low byte of Top, so -2 is
    // stored as 0xFFFFFFFE.
    ASSERT_EQ(m.Size(), 4 + 10 + 16);
    EXPECT_EQ(m.Memory()[0], 10);
    EXPECT_EQ(m.Memory()[18], 0xFE) << "Top -2, little-endian";
    m.SetPosition(0);
    TgzBitmapLink back;
    back.LoadFromStream(m);
    EXPECT_EQ(back.Name, "topbar.bmp");
    EXPECT_EQ(back.Rect(), (TRect{1, -2, 300, 70000}));

    // A record cut short is refused and changes nothing.
    TStringStream cut(std::string(reinterpret_cast<const char*>(m.Memory()), 20));
    // The 20 bytes given hold the length, the name and only 6 bytes of the coordinates.
    TgzBitmapLink untouched;
    untouched.Name = "kept";
    EXPECT_THROW(untouched.LoadFromStream(cut), EReadError);
    EXPECT_EQ(untouched.Name, "kept");
    EXPECT_EQ(untouched.Rect(), TRect{});

    std::vector<std::string> names;
    // The published properties are listed in declaration order: the name, then the rectangle's
    // four sides.
    for (const TPropInfo* p : GetPropList(TgzBitmapLink::StaticClass())) names.push_back(p->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "Left", "Top", "Right", "Bottom"}));
    // Writing through the type information reaches the same field that GetRight reads.
    SetOrdProp(&back, "Right", 12);
    EXPECT_EQ(back.GetRight(), 12);
}

TEST(GzBitmapList, FindsByNameWithoutRegardToCaseAndOwnsItsBitmaps)
{
    TgzBitmapList list;
    list.Add(Opaque(30, 60, "frame.bmp"));
    list.Add(Opaque(26, 52, "topbar.bmp"));
    // This name matches "topbar.bmp" once case is ignored, so lookups find the earlier entry.
    list.Add(Opaque(2, 2, "TopBar.bmp"));
    ASSERT_EQ(list.Count(), 3);
    // Indices outside 0 to Count - 1 give nullptr rather than throwing.
    EXPECT_EQ(list.GetImage(-1), nullptr);
    EXPECT_EQ(list.GetImage(3), nullptr);
    EXPECT_EQ(list.GetImage(1)->Name, "topbar.bmp");
    EXPECT_EQ(list.GetBitmapByName("TOPBAR.BMP"), list.GetImage(1)) << "the first of that name";

    auto link = list.GetBitmapLink("TOPBAR.BMP", TRect{0, 26, 26, 52});
    ASSERT_TRUE(link);
    EXPECT_EQ(link->Bitmap(), list.GetImage(1));
    // The link takes its Name from the bitmap it found, not from the string that was looked up.
    EXPECT_EQ(link->Name, "topbar.bmp");
    EXPECT_EQ(link->Rect(), (TRect{0, 26, 26, 52}));
    EXPECT_EQ(list.GetBitmapLink("frame.bmp", "0,0,10,20")->Rect(), (TRect{0, 0, 10, 20}));
    // A rectangle string that does not parse still gives a link, but with an empty rectangle.
    EXPECT_EQ(list.GetBitmapLink("frame.bmp", "(0,0,10,20)")->Rect(), TRect{}) << "does not parse";
    EXPECT_EQ(list.GetBitmapLink("missing.bmp", TRect{0, 0, 1, 1}), nullptr);

    TgzBitmap stranger;
    // A bitmap the list does not hold gives no link, while the free function accepts any bitmap.
    EXPECT_EQ(list.GetBitmapLink(&stranger, TRect{0, 0, 1, 1}), nullptr);
    EXPECT_EQ(list.GetBitmapLink(list.GetImage(0), TRect{0, 0, 1, 1})->Bitmap(), list.GetImage(0));
    EXPECT_EQ(GetBitmapLink(stranger, "1,2,3,4")->Rect(), (TRect{1, 2, 3, 4}));

    list.Delete(0);
    EXPECT_EQ(list.Count(), 2);
    // Index 2 is past the two entries that remain.
    EXPECT_THROW(list.Delete(2), EListError);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}
