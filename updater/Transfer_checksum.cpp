// SPDX-License-Identifier: MIT
#include "updater/Transfer_checksum.h"

#include <bit>
#include <cstring>

std::array<std::uint8_t, 2> TransferChecksum(std::span<const std::uint8_t> Image)
{
    std::size_t offset = 0;
    std::uint8_t even = 0;
    std::uint8_t odd = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time: in a little-endian word loaded from an even offset the even
        // offsets are the even byte lanes, so folding the word by halves keeps them apart.
        std::uint64_t lanes = 0;
        for (; offset + 8 <= Image.size(); offset += 8) {
            std::uint64_t word;
            std::memcpy(&word, Image.data() + offset, 8);
            lanes ^= word;
        }
        lanes ^= lanes >> 32;
        lanes ^= lanes >> 16;
        even = static_cast<std::uint8_t>(lanes);
        odd = static_cast<std::uint8_t>(lanes >> 8);
    }
    for (; offset < Image.size(); ++offset) {
        if (offset % 2 == 0) even ^= Image[offset];
        else odd ^= Image[offset];
    }
    return {even, odd};
}
