// SPDX-License-Identifier: MIT
#pragma once
// The two-byte checksum that follows the image on the wire.
#include <array>
#include <cstdint>
#include <span>

// C0 is the XOR of the bytes at even offsets, C1 of those at odd offsets. An image of odd
// length has no partner for its last byte, which counts as 0 whatever lies past the image.
std::array<std::uint8_t, 2> TransferChecksum(std::span<const std::uint8_t> Image);
