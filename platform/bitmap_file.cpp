// SPDX-License-Identifier: MIT
#include "platform/bitmap_file.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitFields = 3;
constexpr uint32_t kBiAlphaBitFields = 6;
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kInfoHeaderSize = 40;
// Bounds what a header can make us allocate (256 MiB of pixels), whatever the bytes behind it.
constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

// Reads little-endian one byte at a time, so the result does not depend on the host's byte order
// or alignment.
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

bool Fail(std::string* error, const char* reason)
{
    if (error) *error = reason;
    return false;
}

// One colour channel of a bit-field pixel, widened to 8 bits through a table.
struct TChannel {
    uint32_t Mask = 0;
    int Shift = 0;
    int Bits = 0;
    uint8_t Scale[256] = {};

    // A zero mask marks the channel absent, and Extract then gives its default. A mask whose bits
    // are not contiguous makes Set return false.
    bool Set(uint32_t mask)
    {
        Mask = mask;
        if (!mask) return true;
        Shift = std::countr_zero(mask);
        const uint64_t field = mask >> Shift;
        // field + 1 carries into the bit above a run of ones, so the AND is zero only for one
        // contiguous run. 0x1F passes; 0x05 gives 5 & 6 = 4 and fails. Holding it in 64 bits keeps
        // mask 0xFFFFFFFF from wrapping.
        if (field & (field + 1)) return false;  // the bits must be contiguous
        Bits = std::popcount(mask);
        if (Bits <= 8) {
            const uint32_t max = (1u << Bits) - 1;
            // Stretches 0..max onto 0..255 with rounding. For a 5-bit field, max = 31, so 31 maps
            // to 255 and 16 maps to (4080 + 15) / 31 = 132.
            for (uint32_t v = 0; v <= max; ++v) Scale[v] = static_cast<uint8_t>((v * 255 + max / 2) / max);
        }
        return true;
    }
    uint32_t Extract(uint32_t pixel, uint32_t absent) const
    {
        if (!Mask) return absent;
        const uint32_t v = (pixel & Mask) >> Shift;
        // Fields wider than 8 bits keep only their top 8 bits; a 10-bit value is shifted right by
        // 2.
        return Bits <= 8 ? Scale[v] : v >> (Bits - 8);
    }
};

// Height is stored positive and TopDown records a negative header height. PaletteEntrySize is 3
// for the 12-byte core header and 4 otherwise.
struct THeader {
    int32_t Width = 0;
    int32_t Height = 0;  // rows, positive
    bool TopDown = false;
    uint16_t Bits = 0;
    uint32_t Compression = kBiRgb;
    uint32_t Masks[4] = {};  // red, green, blue, alpha; used with bit fields only
    size_t PaletteAt = 0;
    size_t PaletteEntrySize = 4;
    uint64_t PaletteCount = 0;
};

// Reads the info header at Bytes[At...] and the masks after it. Every value is checked against
// the bytes before it is used.
bool ReadHeader(std::span<const uint8_t> bytes, size_t at, THeader& h, std::string* error)
{
    const size_t size = bytes.size();
    // The first 4 bytes hold the header's own size, which chooses the layout.
    if (size < at + 4) return Fail(error, "truncated bitmap header");
    const uint8_t* p = bytes.data() + at;
    const uint32_t headerSize = Get32(p);
    uint64_t colorsUsed = 0;
    // The core header has 16-bit unsigned sizes and no compression or colour count, so a zero size
    // is caught further down and its palette is always full.
    if (headerSize == kCoreHeaderSize) {
        if (size - at < kCoreHeaderSize) return Fail(error, "truncated bitmap header");
        h.Width = Get16(p + 4);
        h.Height = Get16(p + 6);
        h.Bits = Get16(p + 10);
        h.PaletteEntrySize = 3;
        if (h.Bits != 1 && h.Bits != 4 && h.Bits != 8 && h.Bits != 24) return Fail(error, "unsupported bit depth");
    } else if (headerSize == kInfoHeaderSize || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
               headerSize == 124) {
        if (size - at < headerSize) return Fail(error, "truncated bitmap header");
        const int32_t width = static_cast<int32_t>(Get32(p + 4));
        const int32_t height = static_cast<int32_t>(Get32(p + 8));
        h.Bits = Get16(p + 14);
        h.Compression = Get32(p + 16);
        colorsUsed = Get32(p + 32);
        // INT32_MIN is rejected because negating it would overflow.
        if (width <= 0 || height == 0 || height == INT32_MIN) return Fail(error, "bad bitmap size");
        h.Width = width;
        h.Height = height < 0 ? -height : height;
        h.TopDown = height < 0;
        if (h.Bits != 1 && h.Bits != 4 && h.Bits != 8 && h.Bits != 16 && h.Bits != 24 && h.Bits != 32)
            return Fail(error, "unsupported bit depth");
    } else {
        return Fail(error, "unknown bitmap header");
    }
    if (h.Width <= 0 || h.Height <= 0) return Fail(error, "bad bitmap size");
    // Multiplied in 64 bits so the product cannot wrap before the limit check.
    if (static_cast<uint64_t>(h.Width) * static_cast<uint64_t>(h.Height) > kMaxPixels)
        return Fail(error, "bitmap too large");

    // Where the palette starts, unless masks follow the header.
    size_t end = at + headerSize;
    if (h.Compression == kBiBitFields || h.Compression == kBiAlphaBitFields) {
        if (h.Bits != 16 && h.Bits != 32) return Fail(error, "bit fields need 16 or 32 bits per pixel");
        const size_t maskCount = h.Compression == kBiAlphaBitFields ? 4 : 3;
        // The masks sit at byte 40 in both cases: right after a 40-byte header, or inside a larger
        // one.
        const uint8_t* masks = p + kInfoHeaderSize;
        size_t count = maskCount;
        if (headerSize == kInfoHeaderSize) {
            // The masks follow a plain info header; larger headers hold them.
            if (size - end < maskCount * 4) return Fail(error, "truncated bit fields");
            end += maskCount * 4;
        } else {
            // A 52-byte header holds the red, green and blue masks; headers of 56 bytes or more
            // also hold alpha, which is read even when the compression names only three masks.
            count = headerSize >= 56 ? 4 : 3;
        }
        for (size_t i = 0; i < count; ++i) h.Masks[i] = Get32(masks + 4 * i);
    } else if (h.Compression != kBiRgb) {
        return Fail(error, "compressed bitmaps are not supported");
    }

    // Indexed depths default to the full 1 << Bits entries (256 for 8 bits). Direct colour gets a
    // palette only if colorsUsed names one, and that palette is skipped but never used.
    const uint64_t maxColors = h.Bits <= 8 ? uint64_t{1} << h.Bits : 0;
    if (h.Bits <= 8 && colorsUsed > maxColors) return Fail(error, "palette larger than the bit depth allows");
    h.PaletteCount = colorsUsed ? colorsUsed : maxColors;
    h.PaletteAt = end;
    return true;
}

// The palette's end, or 0 when it runs past the bytes.
size_t PaletteEnd(std::span<const uint8_t> bytes, const THeader& h)
{
    // Dividing instead of multiplying keeps a huge count from overflowing. PaletteAt never exceeds
    // the byte count, and since it lies at least 12 bytes in, 0 cannot be a real end.
    if (h.PaletteCount > (bytes.size() - h.PaletteAt) / h.PaletteEntrySize) return 0;
    return h.PaletteAt + static_cast<size_t>(h.PaletteCount) * h.PaletteEntrySize;
}

// Decodes into the memory Target answers for the size (out's Pixels are left alone), or into
// out's Pixels without a Target.
bool DecodePixels(std::span<const uint8_t> bytes, const THeader& h, size_t pixelsAt, TDecodedBitmap& out,
                  std::string* error, const TBitmapTarget* target = nullptr)
{
    const uint64_t rowBits = static_cast<uint64_t>(h.Width) * h.Bits;
    // Rows are padded to 4 bytes. For width 3 at 24 bits, rowBits is 72, the stride is 12, and the
    // last row needs only 9 bytes.
    const uint64_t stride = (rowBits + 31) / 32 * 4;
    // The last row may lack its padding; every other row needs all of it.
    const uint64_t needed = (static_cast<uint64_t>(h.Height) - 1) * stride + (rowBits + 7) / 8;
    // pixelsAt is compared to the size first, so that the subtraction after it cannot wrap.
    if (pixelsAt > bytes.size() || needed > bytes.size() - pixelsAt) return Fail(error, "truncated pixels");

    uint32_t palette[256];
    std::fill(std::begin(palette), std::end(palette), 0xFF000000u);  // indexes past the palette are black
    const uint8_t* pal = bytes.data() + h.PaletteAt;
    // Capped at 256 because an index is at most 8 bits wide; the range check on the palette bytes
    // was done by PaletteEnd.
    const uint64_t paletteCount = h.Bits <= 8 ? std::min<uint64_t>(h.PaletteCount, 256) : 0;
    for (uint64_t i = 0; i < paletteCount; ++i) {
        const uint8_t* e = pal + i * h.PaletteEntrySize;
        // Palette entries are stored blue, green, red, and each is made opaque 0xAARRGGBB.
        palette[i] = 0xFF000000u | (static_cast<uint32_t>(e[2]) << 16) | (static_cast<uint32_t>(e[1]) << 8) | e[0];
    }

    TChannel red, green, blue, alpha;
    bool plain32 = false;  // bytes B, G, R, A as they stand
    if (h.Bits == 16 || h.Bits == 32) {
        uint32_t masks[4] = {h.Masks[0], h.Masks[1], h.Masks[2], h.Masks[3]};
        // Without bit fields, 16-bit pixels are 5-5-5 and 32-bit pixels are taken as bytes B, G,
        // R, A, alpha included.
        if (h.Compression == kBiRgb) {
            if (h.Bits == 16) {
                masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F, masks[3] = 0;
            } else {
                plain32 = true;
            }
        }
        if (!red.Set(masks[0]) || !green.Set(masks[1]) || !blue.Set(masks[2]) || !alpha.Set(masks[3]))
            return Fail(error, "bit-field masks are not contiguous");
        // Bit fields equal to the plain B, G, R, A layout take the copying path.
        if (h.Bits == 32 && masks[0] == 0x00FF0000 && masks[1] == 0x0000FF00 && masks[2] == 0x000000FF &&
            masks[3] == 0xFF000000)
            plain32 = true;
    }

    TDecodedBitmap result;
    result.Width = h.Width;
    result.Height = h.Height;
    result.BitsPerPixel = h.Bits;
    result.HasAlpha = h.Bits == 32 && (plain32 || alpha.Mask != 0);
    uint32_t* pixels = nullptr;
    if (target) {
        // The target hands out memory for Width × Height pixels. When it answers null the decode
        // fails and Out keeps its previous contents.
        pixels = (*target)(h.Width, h.Height);
        if (!pixels) return Fail(error, "no memory for the pixels");
    } else {
        result.Pixels.resize(static_cast<size_t>(h.Width) * static_cast<size_t>(h.Height));
        pixels = result.Pixels.data();
    }

    const uint8_t* base = bytes.data() + pixelsAt;
    const size_t width = static_cast<size_t>(h.Width);
    for (int32_t y = 0; y < h.Height; ++y) {
        // Bottom-up files store the last row first, so output row y reads file row Height - 1 - y.
        const uint8_t* src = base + static_cast<size_t>(h.TopDown ? y : h.Height - 1 - y) * stride;
        uint32_t* dst = pixels + static_cast<size_t>(y) * width;
        switch (h.Bits) {
        case 1:
            // The leftmost pixel sits in the byte's high bit. For x = 9 the index is bit 6 of byte
            // 1.
            for (size_t x = 0; x < width; ++x) dst[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 4:
            // The high nibble is the left pixel.
            for (size_t x = 0; x < width; ++x) dst[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
            break;
        case 8:
            // An 8-bit index always lands inside the 256-entry table.
            for (size_t x = 0; x < width; ++x) dst[x] = palette[src[x]];
            break;
        case 24:
            for (size_t x = 0; x < width; ++x, src += 3)
                dst[x] =
                    0xFF000000u | (static_cast<uint32_t>(src[2]) << 16) | (static_cast<uint32_t>(src[1]) << 8) | src[0];
            break;
        case 16:
            // Opaque whatever an alpha mask says: only 32-bit pixels report alpha (HasAlpha).
            for (size_t x = 0; x < width; ++x) {
                const uint32_t v = Get16(src + 2 * x);
                dst[x] = 0xFF000000u | (red.Extract(v, 0) << 16) | (green.Extract(v, 0) << 8) | blue.Extract(v, 0);
            }
            break;
        case 32:
            // A little-endian uint32_t holding 0xAARRGGBB has exactly the bytes B, G, R, A in
            // memory, so rows copy straight through.
            if (plain32 && std::endian::native == std::endian::little) {
                std::memcpy(dst, src, width * 4);
            } else if (plain32) {
                for (size_t x = 0; x < width; ++x) dst[x] = Get32(src + 4 * x);
            } else {
                for (size_t x = 0; x < width; ++x) {
                    const uint32_t v = Get32(src + 4 * x);
                    // A missing alpha mask gives 255, which makes the pixel opaque.
                    dst[x] = (alpha.Extract(v, 255) << 24) | (red.Extract(v, 0) << 16) | (green.Extract(v, 0) << 8) |
                             blue.Extract(v, 0);
                }
            }
            break;
        }
    }
    // Out is written only after every row has decoded.
    out = std::move(result);
    return true;
}

}  // namespace

bool DecodeBitmapFile(std::span<const uint8_t> Bytes, TDecodedBitmap& Out, std::string* Error)
{
    // A file must start with "BM" and hold at least the 14-byte file header.
    if (Bytes.size() < kFileHeaderSize || Bytes[0] != 'B' || Bytes[1] != 'M') return Fail(Error, "not a bitmap file");
    // The stored file size is often wrong and is not needed: the bytes at hand bound every read.
    const uint32_t pixelsAt = Get32(Bytes.data() + 10);
    THeader h;
    if (!ReadHeader(Bytes, kFileHeaderSize, h, Error)) return false;
    // A zero pixel offset means the pixels follow the palette directly.
    if (pixelsAt != 0) {
        // Writers that store fewer palette entries than the header claims point past the short
        // palette; the entries that fit before the pixels are the palette.
        if (pixelsAt < h.PaletteAt) return Fail(Error, "pixels overlap the bitmap header");
        // An 8-bit header at PaletteAt 54 claiming 256 entries, with pixels at 118, keeps (118 -
        // 54) / 4 = 16 entries.
        h.PaletteCount = std::min<uint64_t>(h.PaletteCount, (pixelsAt - h.PaletteAt) / h.PaletteEntrySize);
    }
    const size_t paletteEnd = PaletteEnd(Bytes, h);
    if (!paletteEnd) return Fail(Error, "truncated palette");
    return DecodePixels(Bytes, h, pixelsAt ? pixelsAt : paletteEnd, Out, Error);
}

// A resource holds no file header: the info header is at byte 0 and the pixels follow the palette.
bool DecodeBitmapResource(std::span<const uint8_t> Bytes, TDecodedBitmap& Out, std::string* Error)
{
    THeader h;
    if (!ReadHeader(Bytes, 0, h, Error)) return false;
    const size_t paletteEnd = PaletteEnd(Bytes, h);
    if (!paletteEnd) return Fail(Error, "truncated palette");
    return DecodePixels(Bytes, h, paletteEnd, Out, Error);
}

// Decodes into the memory Target returns instead of Info's own pixel vector.
bool DecodeBitmapResource(std::span<const uint8_t> Bytes, const TBitmapTarget& Target, TDecodedBitmap& Info,
                          std::string* Error)
{
    THeader h;
    if (!ReadHeader(Bytes, 0, h, Error)) return false;
    const size_t paletteEnd = PaletteEnd(Bytes, h);
    if (!paletteEnd) return Fail(Error, "truncated palette");
    return DecodePixels(Bytes, h, paletteEnd, Info, Error, &Target);
}
