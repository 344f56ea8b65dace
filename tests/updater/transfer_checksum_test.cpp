// SPDX-License-Identifier: MIT
#include "updater/Transfer_checksum.h"

#include <gtest/gtest.h>

#include <vector>

#include "tools/image_gen/image_gen.h"

namespace {

// The definition, byte by byte.
std::array<std::uint8_t, 2> Reference(std::span<const std::uint8_t> Image)
{
    // Byte i is XORed into sum[i % 2], so bytes at even offsets fold into the first byte and bytes
    // at odd offsets into the second. For {1, 2, 3, 4, 5} that gives 1^3^5 = 0x07 and 2^4 = 0x06,
    // the first case below.
    std::array<std::uint8_t, 2> sum{};
    for (std::size_t i = 0; i < Image.size(); ++i) sum[i % 2] ^= Image[i];
    return sum;
}

}  // namespace

TEST(TransferChecksum, WorkedExampleAndSmallImages)
{
    struct Case {
        std::vector<std::uint8_t> image;
        std::array<std::uint8_t, 2> sum;
    };
    // An empty image sums to two zeros, and a single byte leaves the second byte zero.
    const Case cases[] = {
        {{0x01, 0x02, 0x03, 0x04, 0x05}, {0x07, 0x06}},
        {{}, {0x00, 0x00}},
        {{0xAB}, {0xAB, 0x00}},
        {{0xAB, 0xCD}, {0xAB, 0xCD}},
        {{1, 2, 4, 8, 16, 32, 64, 128, 3}, {1 ^ 4 ^ 16 ^ 64 ^ 3, 2 ^ 8 ^ 32 ^ 128}},
    };
    for (const Case& c : cases) EXPECT_EQ(TransferChecksum(c.image), c.sum);
}

TEST(TransferChecksum, ByteAfterAnOddImageCountsAsZero)
{
    // A longer earlier load left 0xEE after the five image bytes.
    const std::vector<std::uint8_t> buffer = {0x01, 0x02, 0x03, 0x04, 0x05, 0xEE, 0xEE, 0xEE};
    // The span stops at five bytes, so the 0xEE left behind at offset 5 must not pair with the
    // fifth byte.
    EXPECT_EQ(TransferChecksum(std::span(buffer).first(5)), (std::array<std::uint8_t, 2>{0x07, 0x06}));
}

TEST(TransferChecksum, AgreesWithTheDefinitionAtEveryLengthAndAlignment)
{
    const std::vector<std::uint8_t> bytes = ImageGen::RandomBytes(200, 21);
    // Starts 0..8 shift the alignment, and the odd step of 7 makes lengths alternate between even
    // and odd.
    for (std::size_t start = 0; start < 9; ++start)
        for (std::size_t length = 0; start + length <= bytes.size(); length += 7) {
            const std::span<const std::uint8_t> image = std::span(bytes).subspan(start, length);
            EXPECT_EQ(TransferChecksum(image), Reference(image)) << start << " " << length;
        }
}
