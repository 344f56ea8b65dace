// SPDX-License-Identifier: MIT
#pragma once
// SHA-256 of a firmware image, so that a shop can tell which image a station runs and its record
// names the image beyond doubt.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class TSha256 {
public:
    TSha256();
    void Add(std::span<const std::uint8_t> Bytes);
    // The digest of everything added; the object is spent afterwards.
    std::array<std::uint8_t, 32> Finish();

private:
    void Block(const std::uint8_t* Data);

    std::array<std::uint32_t, 8> State;
    std::array<std::uint8_t, 64> Pending{};
    std::size_t PendingBytes = 0;
    std::uint64_t TotalBytes = 0;
};

// The digest in lower-case hexadecimal, 64 characters.
std::string Sha256Hex(std::span<const std::uint8_t> Bytes);
