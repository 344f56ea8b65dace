// SPDX-License-Identifier: MIT
#pragma once
// Device-independent bitmaps as icons and bitmap files store them: the 40-byte info header,
// a palette for 1, 4 and 8 bits per pixel, padded rows (bottom row first for a positive height)
// in 1, 4, 8, 16 (5-5-5), 24 or 32 bits, uncompressed. Used by the icon codec.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct TDibImage {
    int32_t Width = 0;
    int32_t Height = 0;
    uint16_t BitsPerPixel = 0;
    std::vector<uint32_t> Pixels;  // top-down BGRA; alpha as stored for 32 bits, else 255
};

constexpr int32_t kDibMaxSide = 16384;

// Reads the info header and pixels of bytes. With IconMask the header's height counts the colour
// rows and the 1-bit transparency mask that follows them (as icons store them): pixels the mask
// marks get alpha 0, and a 32-bit image whose alpha bytes are all 0 takes its alpha from the
// mask. Every size is checked against the bytes before anything is allocated; damaged or
// unsupported data answers false with a reason.
// The colour rows follow the palette. (Bitmap files go through the platform's bitmap reader.)
bool DecodeDib(std::span<const uint8_t> Bytes, bool IconMask, TDibImage& Out, std::string& Error);

// The bytes of one row of Width pixels at Bits bits per pixel, padded to 4 bytes.
constexpr uint64_t DibRowBytes(int64_t Width, int Bits)
{
    return ((static_cast<uint64_t>(Width) * Bits + 31) / 32) * 4;
}

// Little-endian helpers for the codecs.
// The size of the info header a bitmap file writes, and the least one it may hold.
constexpr uint32_t kInfoHeaderSize = 40;

inline uint16_t ReadLE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t ReadLE32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline void AppendLE16(std::string& s, uint32_t v)
{
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void AppendLE32(std::string& s, uint32_t v)
{
    AppendLE16(s, v & 0xFFFF);
    AppendLE16(s, v >> 16);
}
