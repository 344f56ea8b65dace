// SPDX-License-Identifier: MIT
#include "tools/msstyles_gen/bitmap_writer.h"

#include <cstddef>

namespace {

// Little-endian: the low byte first, then the next. Bits above 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Writes the low half and then the high half, giving four little-endian bytes.
void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Writes one stored row. Values is top row first, so row indexes it directly and the caller picks
// the storage order. Sub-byte depths pack most significant first, e.g. Bits 4 with values 0x3, 0xA
// gives 0x3A.
void PutRow(std::vector<uint8_t>& out, const TBitmapLayout& s, int32_t row)
{
    const size_t start = out.size();
    const uint32_t* values = s.Values.data() + static_cast<size_t>(row) * s.Width;
    if (s.Bits < 8) {
        const int perByte = 8 / s.Bits;
        for (int32_t x = 0; x < s.Width; x += perByte) {
            uint8_t b = 0;
            for (int k = 0; k < perByte; ++k) {
                // Slots past the width in the last byte are filled with zero, and each value is
                // masked to Bits.
                const uint32_t v = x + k < s.Width ? values[x + k] : 0;
                b = static_cast<uint8_t>(b | ((v & ((1u << s.Bits) - 1)) << (8 - s.Bits * (k + 1))));
            }
            out.push_back(b);
        }
    } else {
        for (int32_t x = 0; x < s.Width; ++x) {
            const uint32_t v = values[x];
            if (s.Bits == 8) out.push_back(static_cast<uint8_t>(v));
            else if (s.Bits == 16) Put16(out, v);
            else if (s.Bits == 24) {
                Put16(out, v & 0xFFFF);
                out.push_back(static_cast<uint8_t>(v >> 16));
            } else Put32(out, v);
        }
    }
    while ((out.size() - start) % 4) out.push_back(0);
}

}  // namespace

std::vector<uint8_t> WriteBitmapResource(const TBitmapLayout& s)
{
    std::vector<uint8_t> out;
    Put32(out, s.HeaderSize);
    // The 12-byte core header uses 16-bit width and height and 3-byte palette entries.
    if (s.HeaderSize == 12) {
        Put16(out, static_cast<uint32_t>(s.Width));
        Put16(out, static_cast<uint32_t>(s.Height));
        Put16(out, 1);
        Put16(out, s.Bits);
        for (uint32_t c : s.Palette) {
            Put16(out, c & 0xFFFF);
            out.push_back(static_cast<uint8_t>(c >> 16));
        }
    } else {
        Put32(out, static_cast<uint32_t>(s.Width));
        // A negative height marks top-down rows.
        Put32(out, static_cast<uint32_t>(s.TopDown ? -s.Height : s.Height));
        Put16(out, 1);
        Put16(out, s.Bits);
        Put32(out, s.Compression);
        Put32(out, 0);     // image size: may be 0 for uncompressed pixels
        Put32(out, 2835);  // 72 dots per inch
        Put32(out, 2835);
        Put32(out, s.ColorsUsed);
        Put32(out, 0);
        // With a 40-byte header the masks follow it: 3 for compression 3, 4 for 6, none otherwise.
        // Larger headers hold them inside: 3 for 52 bytes, 4 from 56 up. For 40 and 52 the header
        // is already full, so the padding loop adds nothing.
        const size_t masks = s.HeaderSize == 40 ? (s.Compression == 6   ? 4
                                                   : s.Compression == 3 ? 3
                                                                        : 0)
                                                : (s.HeaderSize >= 56 ? 4 : 3);
        for (size_t i = 0; i < masks; ++i) Put32(out, s.Masks[i]);
        while (out.size() < s.HeaderSize) out.push_back(0);  // colour space and the rest: unused
        // Palette entries take 4 bytes each, with the top byte zero.
        for (uint32_t c : s.Palette) Put32(out, c & 0xFFFFFF);
    }
    // Bottom-up bitmaps store the last Values row first.
    for (int32_t i = 0; i < s.Height; ++i) PutRow(out, s, s.TopDown ? i : s.Height - 1 - i);
    return out;
}

std::vector<uint8_t> WriteBitmapFile(const TBitmapLayout& s)
{
    const std::vector<uint8_t> body = WriteBitmapResource(s);
    // Row size uses the same rounding as PutRow's padding, e.g. width 9 at 1 bit gives (9+31)/32*4
    // = 4 bytes.
    const size_t rowBytes = (static_cast<size_t>(s.Width) * s.Bits + 31) / 32 * 4;
    // The pixels are the tail of the body, so their offset is the 14-byte file header plus the
    // body, minus all the row bytes.
    const size_t pixelsAt = 14 + body.size() - rowBytes * static_cast<size_t>(s.Height);
    std::vector<uint8_t> out{'B', 'M'};
    // The file size, then a zero reserved field.
    Put32(out, static_cast<uint32_t>(14 + body.size()));
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(pixelsAt));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Keeps the default 40-byte header and compression 0, so no masks are written.
TBitmapLayout Bitmap32(int32_t Width, int32_t Height, std::vector<uint32_t> Pixels)
{
    TBitmapLayout s;
    s.Width = Width;
    s.Height = Height;
    s.Bits = 32;
    s.Values = std::move(Pixels);
    return s;
}

// The masks put red, green and blue in bits 16..23, 8..15 and 0..7 and alpha in the top byte. The
// 124-byte header holds all four.
TBitmapLayout Bitmap32AlphaFields(int32_t Width, int32_t Height, std::vector<uint32_t> Pixels)
{
    TBitmapLayout s = Bitmap32(Width, Height, std::move(Pixels));
    s.HeaderSize = 124;
    s.Compression = 3;
    s.Masks[0] = 0x00FF0000, s.Masks[1] = 0x0000FF00, s.Masks[2] = 0x000000FF, s.Masks[3] = 0xFF000000;
    return s;
}
