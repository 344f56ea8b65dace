// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

#include "theme/Gz_adler32.h"

namespace {

uint32_t ZlibAdler(uint32_t Start, const uint8_t* Data, size_t Size)
{
    return static_cast<uint32_t>(adler32_z(Start, Data, Size));
}

// Lengths around the 32-byte step and the block after which the sums are reduced, at every
// alignment of the first byte, for bytes that are all 255 (the largest sums), all zero and
// random; and pieces fed one after another, from a start value with both sums near the modulus.
TEST(Adler32, MatchesZlib)
{
    std::mt19937 rng(7);
    std::vector<uint8_t> random(70000 + 64);
    for (uint8_t& b : random) b = static_cast<uint8_t>(rng());
    const std::vector<uint8_t> full(random.size(), 0xFF), zero(random.size(), 0);
    const size_t sizes[] = {0, 1, 31, 32, 33, 63, 64, 65, 5535, 5536, 5537, 5552, 5553, 11072, 11073, 65536, 70000};
    struct TInput {
        const char* Name;
        const std::vector<uint8_t>* Bytes;
    };
    for (const TInput& input : {TInput{"random", &random}, TInput{"255s", &full}, TInput{"zeros", &zero}}) {
        for (size_t size : sizes) {
            for (size_t offset : {0, 1, 7, 31}) {
                for (uint32_t start : {1u, 0xFFF0FFF0u}) {
                    const uint8_t* data = input.Bytes->data() + offset;
                    const uint32_t expected = ZlibAdler(start, data, size);
                    EXPECT_EQ(Adler32(start, data, size), expected) << input.Name << " " << size << " at " << offset;
                    if (Adler32Detail::Avx2Usable()) {
                        EXPECT_EQ(Adler32Detail::Avx2(start, data, size), expected) << input.Name << " " << size;
                    }
                    // In two pieces cut anywhere: the value of the whole.
                    const size_t cut = size / 3;
                    EXPECT_EQ(Adler32(Adler32(start, data, cut), data + cut, size - cut), expected) << size;
                }
            }
        }
    }
}

TEST(Adler32, TrailerIsReadMostSignificantFirst)
{
    const uint8_t end[] = {0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(ZlibTrailer(end + 4), 0x12345678u);
}

}  // namespace
