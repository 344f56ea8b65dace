// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "graphics/Gz_bitmap.h"

namespace {

const uint8_t kGlyph[] = {
    5,    0,    0,    0,    'G',  'l',  'y',  'p',  'h',  // name
    2,    0,    0,    0,    1,    0,    0,    0,          // 2 x 1
    0x11, 0x22, 0x33, 0xFF, 0x44, 0x55, 0x66, 0x80,
};
const uint8_t kDamaged[] = {0, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 2, 3};

}  // namespace

TEST(GzBitmapResource, LoadsRegisteredRecordsByName)
{
    gzRegisterBitmapResource("qx5", "GLYPH_CLOSE", kGlyph);
    gzRegisterBitmapResource("qx5", "BROKEN", kDamaged);
    TgzBitmap b;
    b.Name = "kept";
    ASSERT_TRUE(b.LoadFromResource("QX5", "glyph_close"));  // names ignore case
    EXPECT_EQ(b.Width(), 2);
    EXPECT_EQ(b.GetPixel(0, 0), 0xFF332211u);
    EXPECT_EQ(b.GetPixel(1, 0), 0x80665544u);
    EXPECT_TRUE(b.AlphaBlend);  // a 32-bit picture: the blending flag is checked
    EXPECT_EQ(b.Name, "kept");  // the resource's record name is not the bitmap's

    EXPECT_FALSE(b.LoadFromResource("qx5", "MISSING"));
    EXPECT_FALSE(b.LoadFromResource("other", "GLYPH_CLOSE"));
    EXPECT_FALSE(b.LoadFromResource("qx5", "BROKEN"));
    EXPECT_EQ(b.Width(), 2);
    EXPECT_EQ(b.GetPixel(0, 0), 0xFF332211u);
}

namespace {

// A platform bitmap resource: 40-byte info header, 2 x 2 pixels of 32 bits, bottom row first.
std::vector<uint8_t> PlatformResource(uint16_t Bits)
{
    std::vector<uint8_t> b = {40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, static_cast<uint8_t>(Bits), 0};
    b.resize(40, 0);
    const uint8_t rows[2][8] = {{0x01, 0x02, 0x03, 0x00, 0x04, 0x05, 0x06, 0xFF},   // bottom
                                {0x11, 0x12, 0x13, 0x80, 0x14, 0x15, 0x16, 0x00}};  // top
    for (const auto& row : rows)
        for (int x = 0; x < 2; ++x) {
            b.insert(b.end(), row + 4 * x, row + 4 * x + (Bits == 32 ? 4 : 3));
            if (Bits == 24 && x == 1) b.insert(b.end(), 2, 0);  // rows pad to 4 bytes
        }
    return b;
}

}  // namespace

TEST(GzBitmapResource, PlatformResourcesDecodeStraightIntoTheBitmap)
{
    TgzBitmap b;
    bool alpha = false;
    ASSERT_TRUE(b.LoadFromBitmapResource(PlatformResource(32), &alpha));
    EXPECT_TRUE(alpha);
    ASSERT_EQ(b.Width(), 2);
    ASSERT_EQ(b.Height(), 2);
    EXPECT_EQ(b.GetPixel(0, 0), 0x80131211u);  // top row first, alpha as stored
    EXPECT_EQ(b.GetPixel(1, 1), 0xFF060504u);
    ASSERT_TRUE(b.LoadFromBitmapResource(PlatformResource(24), &alpha));
    EXPECT_FALSE(alpha);
    EXPECT_EQ(b.GetPixel(1, 0), 0xFF161514u);  // opaque

    // Damaged data leaves the bitmap as it was.
    std::vector<uint8_t> cut = PlatformResource(32);
    cut.resize(cut.size() - 5);
    EXPECT_FALSE(b.LoadFromBitmapResource(cut));
    EXPECT_FALSE(b.LoadFromBitmapResource({}));
    EXPECT_EQ(b.GetPixel(1, 0), 0xFF161514u);
}
