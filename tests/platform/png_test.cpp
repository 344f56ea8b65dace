// SPDX-License-Identifier: MIT
// PNG bytes decoded into the pixel layout, damaged ones refused; straight-alpha blending onto a
// device context by the compositing rule of the context.
#include "platform/png.h"
#include "platform/dc_alpha.h"
#include "tests/support/pixel_image.h"

#include <gtest/gtest.h>

namespace {

std::span<const uint8_t> AsBytes(const std::string& s)
{
    // The span views the string's bytes without copying, so it is valid only while s lives.
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

TEST(Png, DecodesWhatWasEncodedWithAndWithoutAlpha)
{
    std::vector<uint32_t> pixels = {0xFF102030u, 0x80405060u, 0x00000000u, 0xFFFFFFFFu, 0xFF000000u, 0x01020304u};
    for (bool alpha : {true, false}) {
        std::string bytes;
        ASSERT_TRUE(EncodePng(TPixelView{pixels.data(), 3, 2, 3}, alpha, bytes));
        TPngImage image;
        std::string error;
        ASSERT_TRUE(DecodePng(AsBytes(bytes), image, &error)) << error;
        EXPECT_EQ(image.Width, 3);
        EXPECT_EQ(image.Height, 2);
        for (size_t i = 0; i < pixels.size(); ++i)
            EXPECT_EQ(image.Pixels[i], alpha ? pixels[i] : (pixels[i] | 0xFF000000u)) << i;
    }
}

TEST(Png, RefusesDamagedAndOversizedPicturesLeavingTheOutputAlone)
{
    std::vector<uint32_t> pixels(64 * 64, 0xFF336699u);
    std::string bytes;
    ASSERT_TRUE(EncodePng(TPixelView{pixels.data(), 64, 64, 64}, true, bytes));
    TPngImage image;
    // A Width of 7 marks the output. The final check shows that no refused decode wrote to it.
    image.Width = 7;
    std::string error;
    // A limit of 64*63, which is 4032 pixels, is below the picture's 4096, so the decode is
    // refused with an error naming the size.
    EXPECT_FALSE(DecodePng(AsBytes(bytes), image, &error, 64 * 63));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    for (size_t cut : {size_t{4}, size_t{20}, bytes.size() / 2, bytes.size() - 13})
        EXPECT_FALSE(DecodePng(AsBytes(bytes.substr(0, cut)), image)) << cut;
    std::string flipped = bytes;
    // A single flipped bit in an otherwise complete encoding must also be refused.
    flipped[40] = static_cast<char>(flipped[40] ^ 0x10);
    EXPECT_FALSE(DecodePng(AsBytes(flipped), image));
    EXPECT_EQ(image.Width, 7);
}

TEST(AlphaBlendPixels, CompositesOverOpaqueAndUntouchedPixelsAndHonoursTheClip)
{
    TTestImage image(4, 1, 0xFF000000u);
    image.Pixels[3] = 0x007F007Fu;  // untouched (the colour key)
    TDeviceContext dc(image.View());
    std::vector<uint32_t> src = {0xFFFFFFFFu, 0x80FFFFFFu, 0xFFFFFFFFu, 0x80FF0000u};
    dc.ExcludeClipRect(Rect(2, 0, 3, 1));
    // Pixel 0 is opaque white over black and becomes white. Pixel 1 is white at alpha 0x80 over
    // black and becomes 0x80 in each channel, giving 0xFF808080. Pixel 2 lies in the excluded clip
    // and stays black.
    ASSERT_TRUE(AlphaBlendPixels(dc, Rect(0, 0, 4, 1), TPixelView{src.data(), 4, 1, 4}, Rect(0, 0, 4, 1)));
    EXPECT_EQ(image.At(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(image.At(1, 0), 0xFF808080u);
    EXPECT_EQ(image.At(2, 0), 0xFF000000u);
    EXPECT_EQ(image.At(3, 0), 0x80FF0000u) << "over an untouched pixel: the pure colour with the source alpha";
    // The source rectangle is five pixels wide but the source view is four, so the call is
    // refused.
    EXPECT_FALSE(AlphaBlendPixels(dc, Rect(0, 0, 4, 1), TPixelView{src.data(), 4, 1, 4}, Rect(0, 0, 5, 1)));
}

}  // namespace
