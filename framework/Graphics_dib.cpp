// SPDX-License-Identifier: MIT
// Decoding of device-independent bitmaps (icons' images and bitmap files' pixels).
#include "framework/Graphics_dib.h"

#include <algorithm>

namespace {

constexpr uint32_t BI_RGB = 0;

// This sets the reason and answers false, so each check can return its result in one line.
bool Refuse(std::string& Error, const char* Why)
{
    Error = Why;
    return false;
}

// Palette entries are 4 bytes: blue, green, red and one unused byte. Index 2 reads bytes 8 to 10,
// and every palette colour is opaque.
uint32_t PaletteColour(const uint8_t* Palette, uint32_t Count, uint32_t Index)
{
    // An index beyond the palette reads as black, as the platform's loader shows it.
    if (Index >= Count) return 0xFF000000u;
    const uint8_t* q = Palette + Index * 4;
    return 0xFF000000u | (uint32_t{q[2]} << 16) | (uint32_t{q[1]} << 8) | q[0];
}

}  // namespace

bool DecodeDib(std::span<const uint8_t> Bytes, bool IconMask, TDibImage& Out, std::string& Error)
{
    // The whole 40-byte header must be present before any field is read.
    if (Bytes.size() < kInfoHeaderSize) return Refuse(Error, "bitmap header is truncated");
    const uint8_t* p = Bytes.data();
    const uint32_t headerSize = ReadLE32(p);
    // The header may be longer than 40 bytes; the palette starts after whatever size it declares.
    if (headerSize < kInfoHeaderSize || headerSize > Bytes.size())
        return Refuse(Error, "bitmap header size is invalid");
    // The fields sit at fixed offsets: width 4, height 8, planes 12, bits 14, compression 16,
    // colours used 32.
    const int32_t width = static_cast<int32_t>(ReadLE32(p + 4));
    int32_t storedHeight = static_cast<int32_t>(ReadLE32(p + 8));
    const uint16_t bits = ReadLE16(p + 14);
    const uint32_t compression = ReadLE32(p + 16);
    const uint32_t coloursUsed = ReadLE32(p + 32);
    if (ReadLE16(p + 12) != 1) return Refuse(Error, "bitmap has more than one plane");
    if (compression != BI_RGB) return Refuse(Error, "compressed bitmaps are not supported");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return Refuse(Error, "unsupported bits per pixel");
    // A negative height marks rows stored top-down.
    const bool topDown = storedHeight < 0;
    if (topDown && IconMask) return Refuse(Error, "icon image rows are upside down");
    // INT32_MIN has no positive counterpart, so it is refused before the negation.
    if (storedHeight == INT32_MIN) return Refuse(Error, "bitmap height is invalid");
    int32_t height = topDown ? -storedHeight : storedHeight;
    if (IconMask) {
        if (height % 2 != 0) return Refuse(Error, "icon image height is odd");
        // The stored height counts the colour rows and the mask rows, so 32×64 stored is a 32×32
        // image.
        height /= 2;
    }
    if (width <= 0 || height <= 0 || width > kDibMaxSide || height > kDibMaxSide)
        return Refuse(Error, "bitmap size is invalid");

    // Offsets are 64-bit, so header, palette and pixel sums cannot wrap before they are compared
    // with the byte count.
    uint64_t offset = headerSize;
    uint32_t paletteCount = 0;
    const uint8_t* palette = nullptr;
    if (bits <= 8) {
        const uint32_t full = 1u << bits;
        // A count of 0 means the full palette; at 4 bits that is 16 entries, or 64 bytes.
        paletteCount = coloursUsed == 0 ? full : coloursUsed;
        if (paletteCount > full) return Refuse(Error, "palette is larger than the depth allows");
        if (offset + uint64_t{paletteCount} * 4 > Bytes.size()) return Refuse(Error, "palette is truncated");
        palette = p + offset;
        offset += uint64_t{paletteCount} * 4;
    }
    // Example: 3 pixels at 24 bits take 9 bytes, padded to 12.
    const uint64_t rowBytes = DibRowBytes(width, bits);
    const uint64_t colourBytes = rowBytes * static_cast<uint64_t>(height);
    if (offset + colourBytes > Bytes.size()) return Refuse(Error, "pixels are truncated");
    const uint8_t* colour = p + offset;
    offset += colourBytes;
    const uint64_t maskRowBytes = DibRowBytes(width, 1);
    const uint8_t* mask = nullptr;
    if (IconMask) {
        if (offset + maskRowBytes * static_cast<uint64_t>(height) <= Bytes.size()) mask = p + offset;
        else if (bits != 32) return Refuse(Error, "transparency mask is truncated");
        // A 32-bit image carries its own alpha; some writers leave its mask out.
    }

    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    bool anyAlpha = false;
    for (int32_t y = 0; y < height; ++y) {
        // Bottom-up data stores the last image row first, so stored row height-1-y fills output
        // row y.
        const int32_t stored = topDown ? y : height - 1 - y;
        const uint8_t* row = colour + rowBytes * static_cast<uint64_t>(stored);
        uint32_t* out = pixels.data() + static_cast<size_t>(y) * width;
        for (int32_t x = 0; x < width; ++x) {
            uint32_t v = 0;
            switch (bits) {
            // At 1 bit, the most significant bit of each byte is the leftmost pixel.
            case 1: v = PaletteColour(palette, paletteCount, (row[x >> 3] >> (7 - (x & 7))) & 1); break;
            // At 4 bits, the high nibble is the left pixel.
            case 4: v = PaletteColour(palette, paletteCount, (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF); break;
            case 8: v = PaletteColour(palette, paletteCount, row[x]); break;
            case 16: {
                const uint32_t w = ReadLE16(row + x * 2);
                const uint32_t r = (w >> 10) & 31, g = (w >> 5) & 31, b = w & 31;
                // Each 5-bit channel becomes 8 bits by repeating its top 3 bits: 31 gives 255 and
                // 16 gives 132.
                v = 0xFF000000u | (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
                break;
            }
            case 24:
                v = 0xFF000000u | (uint32_t{row[x * 3 + 2]} << 16) | (uint32_t{row[x * 3 + 1]} << 8) | row[x * 3];
                break;
            case 32:
                v = ReadLE32(row + x * 4);
                anyAlpha = anyAlpha || (v >> 24) != 0;
                break;
            }
            out[x] = v;
        }
    }
    if (bits == 32 && !anyAlpha)
        for (uint32_t& v : pixels) v |= 0xFF000000u;  // alpha bytes never written: an opaque image
    // The mask is applied only when the image has no alpha of its own. A set bit makes the pixel
    // 0, fully transparent black.
    if (mask && (bits != 32 || !anyAlpha)) {
        for (int32_t y = 0; y < height; ++y) {
            // Mask rows are always bottom-up, since top-down icon images were refused above.
            const uint8_t* row = mask + maskRowBytes * static_cast<uint64_t>(height - 1 - y);
            uint32_t* out = pixels.data() + static_cast<size_t>(y) * width;
            for (int32_t x = 0; x < width; ++x)
                if ((row[x >> 3] >> (7 - (x & 7))) & 1) out[x] = 0;
        }
    }
    // Out is written only on success, so a refusal leaves it unchanged.
    Out.Width = width;
    Out.Height = height;
    Out.BitsPerPixel = bits;
    Out.Pixels = std::move(pixels);
    return true;
}
