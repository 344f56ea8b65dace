// SPDX-License-Identifier: MIT
#include "tools/image_gen/test_image_mark.h"

#include <algorithm>
#include <array>
#include <functional>

#include "tools/image_gen/image_gen.h"

namespace ImageGen {

namespace {

// The bits of this text, most significant first, as 0xFF for a one and 0x7F for a zero: the
// largest byte of each half, so the mark takes none of the room the sums need (an image of the
// smallest size that passes has almost every byte at the top of its half).
constexpr char MarkText[] = "QX5 TEST IMAGE, NOT FIRMWARE";
constexpr std::size_t SignatureSize = 8 * (sizeof MarkText - 1);

constexpr std::array<std::uint8_t, SignatureSize> MakeSignature()
{
    std::array<std::uint8_t, SignatureSize> bytes{};
    for (std::size_t i = 0; i < SignatureSize; ++i)
        bytes[i] = (static_cast<unsigned char>(MarkText[i / 8]) >> (7 - i % 8)) & 1 ? 0xFF : 0x7F;
    return bytes;
}

constexpr std::array<std::uint8_t, SignatureSize> Signature = MakeSignature();

}  // namespace

std::span<const std::uint8_t> TestImageSignature() { return Signature; }

bool MarkTestImage(std::span<std::uint8_t> Image)
{
    if (Image.size() < TestMarkOffset + SignatureSize) return false;
    std::copy(Signature.begin(), Signature.end(), Image.begin() + TestMarkOffset);
    return true;
}

std::optional<std::size_t> MarkAndMakePass(std::span<std::uint8_t> Image)
{
    if (!MarkTestImage(Image)) return std::nullopt;
    return MakeImagePass(Image, TestMarkOffset, SignatureSize);
}

bool IsTestImage(std::span<const std::uint8_t> Image)
{
    const auto signature = TestImageSignature();
    const std::boyer_moore_horspool_searcher searcher(signature.begin(), signature.end());
    return std::search(Image.begin(), Image.end(), searcher) != Image.end();
}

}  // namespace ImageGen
