// SPDX-License-Identifier: MIT
#pragma once
// Writes platform bitmap files and bitmap resources of any depth and header form, so that tests,
// benchmarks and fuzz seeds have real bitmaps made by the project itself.
#include <cstdint>
#include <vector>

struct TBitmapLayout {
    int32_t Width = 0;
    int32_t Height = 0;  // rows; TopDown stores it negated
    uint16_t Bits = 32;
    bool TopDown = false;
    uint32_t HeaderSize = 40;       // 12 (core), 40, 52, 56, 108 or 124
    uint32_t Compression = 0;       // 0 plain, 3 bit fields, 6 bit fields with alpha
    uint32_t Masks[4] = {};         // red, green, blue, alpha; written after a 40-byte header or inside a larger one
    std::vector<uint32_t> Palette;  // 0x00RRGGBB, written in full
    uint32_t ColorsUsed = 0;        // stored as it stands
    // Width x Height values, top row first: the palette index, the 16- or 32-bit pixel value, or
    // 0xRRGGBB for 24 bits.
    std::vector<uint32_t> Values;
};

// The header, masks, palette and padded rows, as a bitmap resource holds them.
std::vector<uint8_t> WriteBitmapResource(const TBitmapLayout& Layout);
// The same behind a 14-byte file header whose pixel offset points right after the palette.
std::vector<uint8_t> WriteBitmapFile(const TBitmapLayout& Layout);
// A plain 32-bit bottom-up bitmap of 0xAARRGGBB pixels, top row first.
TBitmapLayout Bitmap32(int32_t Width, int32_t Height, std::vector<uint32_t> Pixels);
// The same as most image tools write 32 bits with alpha: a 124-byte header with bit fields
// whose masks include alpha.
TBitmapLayout Bitmap32AlphaFields(int32_t Width, int32_t Height, std::vector<uint32_t> Pixels);
