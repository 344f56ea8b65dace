// SPDX-License-Identifier: MIT
#pragma once
// Makes firmware images that pass the updater's start-up check: with S1 the sum of the bytes
// taken as 0..255 and S2 the sum taken as -128..127 (both modulo 2^32), S1 XOR S2 must be
// 0x42D37E00. Since S2 = S1 - 256 * (bytes of 128 or more), only the byte sum and the count of
// high bytes matter, so any content of a fitting size passes once a few bytes are nudged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ImageGen {

inline constexpr std::uint32_t SumKey = 0x42D37E00;
// No shorter file can reach the key.
inline constexpr std::size_t MinimumPassingSize = 4414003;
// The updater's image buffer; also keeps the byte sum clear of wrapping.
inline constexpr std::size_t MaximumSize = 16777216;

struct TImageCounts {
    std::uint64_t Sum = 0;        // S1 without wrapping
    std::uint64_t HighBytes = 0;  // bytes of 128 or more
};

TImageCounts CountImage(std::span<const std::uint8_t> Image);

// S1 XOR S2 == SumKey.
bool ImagePasses(std::span<const std::uint8_t> Image);

// Changes as few bytes as it readily can (from the end backwards) so that Image passes, and
// answers how many bytes it changed; nothing when no content of this size passes (below
// MinimumPassingSize) or the updater cannot hold it (above MaximumSize).
// Bytes from KeepFrom for KeepLength bytes are left as they are (a test image's mark).
std::optional<std::size_t> MakeImagePass(std::span<std::uint8_t> Image, std::size_t KeepFrom = 0,
                                         std::size_t KeepLength = 0);

// Pseudo-random bytes from Seed (the same seed gives the same bytes).
std::vector<std::uint8_t> RandomBytes(std::size_t Size, std::uint64_t Seed);

// A passing image of Size bytes: RandomBytes(Size, Seed) made to pass. Throws
// std::invalid_argument for a size no image can have.
std::vector<std::uint8_t> MakePassingImage(std::size_t Size, std::uint64_t Seed);

}  // namespace ImageGen
