#include <gtest/gtest.h>

#include <vector>

#include "graphics/Gz_bitmap.h"

namespace {

const uint8_t kGlyph[] = {
    5, 0, 0, 0, 'G', 'l', 'y', 'p', 'h',      // name
    2, 0, 0, 0, 1, 0, 0, 0,                   // 2 x 1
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
    EXPECT_TRUE(b.AlphaBlend);   // a 32-bit picture: the blending flag is checked
    EXPECT_EQ(b.Name, "kept");   // the resource's record name is not the bitmap's

    EXPECT_FALSE(b.LoadFromResource("qx5", "MISSING"));
    EXPECT_FALSE(b.LoadFromResource("other", "GLYPH_CLOSE"));
    EXPECT_FALSE(b.LoadFromResource("qx5", "BROKEN"));
    EXPECT_EQ(b.Width(), 2);
    EXPECT_EQ(b.GetPixel(0, 0), 0xFF332211u);
}
