// SPDX-License-Identifier: MIT
#pragma once
// Platform bitmap files (".bmp") and bitmap resources decoded into 32-bit pixels, as the
// platform's bitmap loader would give them: the core header and the info header with its larger
// forms (52, 56, 108 and 124 bytes), 1, 4, 8, 16, 24 and 32 bits per pixel, palettes, plain and
// bit-field pixels, padded rows in either order. Compressed (run-length) pixels are refused.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/pixels.h"

struct TDecodedBitmap {
    int32_t Width = 0;
    int32_t Height = 0;
    uint16_t BitsPerPixel = 0;  // as stored
    // 32-bit pixels keep their alpha as stored (straight, not premultiplied; a bit-field bitmap
    // without an alpha mask is opaque). Every other depth is opaque: alpha 255.
    bool HasAlpha = false;
    std::vector<uint32_t> Pixels;  // top-down rows of Width pixels, bytes B, G, R, A

    TPixelView View() { return {Pixels.data(), Width, Height, Width}; }
};

// A whole bitmap file: the 14-byte file header ("BM", file size, offset of the pixels), then the
// info header, masks, palette and pixels. Every size and offset is checked against the bytes
// before anything is allocated or read; damaged or unsupported data answers false, with a reason
// in *Error when given, and leaves Out unchanged.
bool DecodeBitmapFile(std::span<const uint8_t> Bytes, TDecodedBitmap& Out, std::string* Error = nullptr);
// A bitmap resource: the info header first, its masks and palette, the pixels right after them.
bool DecodeBitmapResource(std::span<const uint8_t> Bytes, TDecodedBitmap& Out, std::string* Error = nullptr);
// Where a decoder writes: memory for Width x Height top-down pixels, or null to refuse.
using TBitmapTarget = std::function<uint32_t*(int32_t Width, int32_t Height)>;
// The same written straight into the memory Target gives, asked for once everything but the
// pixels themselves has been checked, so that a bitmap is decoded where it will live. Info gets
// the size, depth and HasAlpha; its Pixels stay empty.
bool DecodeBitmapResource(std::span<const uint8_t> Bytes, const TBitmapTarget& Target, TDecodedBitmap& Info,
                          std::string* Error = nullptr);
