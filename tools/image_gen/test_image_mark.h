// SPDX-License-Identifier: MIT
#pragma once
// The mark qx5-make-image leaves in the images it writes, which are no firmware: a signature
// inside the image's body (224 bytes spelling "QX5 TEST IMAGE, NOT FIRMWARE" in their top bits). The start-up check
// sees only the image's sums (the generator makes them pass after marking) and the dialogue sends the bytes as they
// are, so neither notices it; qx5-flash looks for it and keeps such an image off real handsets.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace ImageGen {

// Where the mark goes: past any header a firmware might have, and far from the end, where the
// generator nudges bytes to make the sums pass.
inline constexpr std::size_t TestMarkOffset = 0x1000;

std::span<const std::uint8_t> TestImageSignature();

// Writes the signature at TestMarkOffset; false when the image is too small to hold it.
bool MarkTestImage(std::span<std::uint8_t> Image);

// Marks Image and then makes it pass the start-up check without touching the mark, answering
// the bytes it changed for the sums; nothing when no content of this size passes.
std::optional<std::size_t> MarkAndMakePass(std::span<std::uint8_t> Image);

// Whether the signature is anywhere in Image (a marked image run through --from stays marked).
bool IsTestImage(std::span<const std::uint8_t> Image);

}  // namespace ImageGen
