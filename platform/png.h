// SPDX-License-Identifier: MIT
#pragma once
// PNG pictures: 32-bit pixels written to files or memory, and PNG bytes decoded into them.
#include "platform/pixels.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Without alpha the image is written as RGB (a window's back buffer carries no meaningful
// alpha); with it as RGBA, straight (not premultiplied). Answers false, with a reason in *error
// when given, if the file cannot be written; a half-written file is removed.
bool WritePng(const std::string& path, const TPixelView& pixels, bool withAlpha = false, std::string* error = nullptr);
// The same into memory: out receives the whole PNG stream.
bool EncodePng(const TPixelView& pixels, bool withAlpha, std::string& out, std::string* error = nullptr);

struct TPngImage {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint32_t> Pixels;  // top-down rows of Width pixels, bytes B, G, R, A (straight alpha)
    TPixelView View() { return {Pixels.data(), Width, Height, Width}; }
};

// Decodes any PNG colour type and depth (palettes, grey, transparency chunks, 16-bit samples,
// interlacing) into 8-bit BGRA. Pictures of more than maxPixels pixels are refused before their
// pixels are allocated; damaged or truncated data answers false, with a reason in *error when
// given, and leaves out unchanged.
constexpr uint64_t kPngMaxPixels = uint64_t{1} << 24;
bool DecodePng(std::span<const uint8_t> bytes, TPngImage& out, std::string* error = nullptr,
               uint64_t maxPixels = kPngMaxPixels);
// Whether bytes start with the PNG signature.
bool IsPng(std::span<const uint8_t> bytes);
