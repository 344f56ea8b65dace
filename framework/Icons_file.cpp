// SPDX-License-Identifier: MIT
// The icon file: a directory of pictures, each a device-independent bitmap with a transparency
// mask or a PNG stream.
#include "framework/Graphics_dib.h"
#include "framework/Icons.h"
#include "platform/png.h"

#include <algorithm>
#include <map>

namespace {

constexpr size_t kDirectorySize = 6;
constexpr size_t kEntrySize = 16;
constexpr uint16_t kIconType = 1;
// Checked before decoding, so a header claiming huge sides is refused before its pixels are
// allocated.
constexpr int32_t kMaxIconSide = 1024;
// All pictures together: entries may share their bytes, so each one's own limit is not enough.
constexpr uint64_t kMaxIconPixels = uint64_t{1} << 24;

// Sets the reason when one is asked for and returns false, so callers can write return
// Refuse(...).
bool Refuse(std::string* Error, const std::string& Why)
{
    if (Error) *Error = Why;
    return false;
}

}  // namespace

bool DecodeIconFile(std::span<const uint8_t> Bytes, std::vector<TIconImage>& Images, std::string* Error)
{
    if (Bytes.size() < kDirectorySize) return Refuse(Error, "icon header is truncated");
    const uint8_t* p = Bytes.data();
    // The first word is reserved and must be 0; the second is the type, 1 for icons.
    if (ReadLE16(p) != 0 || ReadLE16(p + 2) != kIconType) return Refuse(Error, "not an icon file");
    const uint16_t count = ReadLE16(p + 4);
    if (count == 0) return Refuse(Error, "icon file holds no pictures");
    // count is at most 65535, so the sum cannot overflow. The whole directory must lie inside the
    // bytes before any entry is read.
    if (kDirectorySize + size_t{count} * kEntrySize > Bytes.size()) return Refuse(Error, "icon directory is truncated");

    std::vector<TIconImage> images;
    uint64_t totalPixels = 0;
    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t* entry = p + kDirectorySize + size_t{i} * kEntrySize;
        // In each 16-byte entry, bytes 8 and 12 hold the picture's length and offset. The entry's
        // own size and depth bytes are not read; the picture's header decides those.
        const uint32_t length = ReadLE32(entry + 8);
        const uint32_t offset = ReadLE32(entry + 12);
        const std::string which = "icon picture " + std::to_string(i + 1) + ": ";
        // offset is checked against the size first, so the subtraction cannot wrap. In a 100-byte
        // file, offset 90 with length 20 fails because 20 > 10.
        if (length == 0 || offset < kDirectorySize || offset > Bytes.size() || length > Bytes.size() - offset)
            return Refuse(Error, which + "lies outside the file");
        const std::span<const uint8_t> data = Bytes.subspan(offset, length);
        TIconImage image;
        std::string why;
        if (IsPng(data)) {
            TPngImage png;
            // The pixel limit passed to DecodePng refuses a large image before its pixels are
            // made. The side check after it also catches narrow but long images, such as 2048x8.
            if (!DecodePng(data, png, &why, uint64_t{kMaxIconSide} * kMaxIconSide)) return Refuse(Error, which + why);
            if (png.Width > kMaxIconSide || png.Height > kMaxIconSide) return Refuse(Error, which + "is too large");
            image.Width = png.Width;
            image.Height = png.Height;
            image.BitsPerPixel = 32;
            image.Png = true;
            image.Pixels = std::move(png.Pixels);
        } else {
            // Width and height sit at bytes 4 and 8 of the bitmap header. Height may be twice the
            // side limit because it also counts the mask rows.
            if (data.size() >= 12) {
                const int32_t w = static_cast<int32_t>(ReadLE32(data.data() + 4));
                const int32_t h = static_cast<int32_t>(ReadLE32(data.data() + 8));
                if (w > kMaxIconSide || h > 2 * kMaxIconSide) return Refuse(Error, which + "is too large");
            }
            TDibImage dib;
            if (!DecodeDib(data, true, dib, why)) return Refuse(Error, which + why);
            image.Width = dib.Width;
            image.Height = dib.Height;
            image.BitsPerPixel = dib.BitsPerPixel;
            image.Pixels = std::move(dib.Pixels);
        }
        // Counted over all pictures, since two entries may point at the same bytes and each would
        // pass the limit alone.
        totalPixels += image.Pixels.size();
        if (totalPixels > kMaxIconPixels) return Refuse(Error, which + "the pictures are too large together");
        images.push_back(std::move(image));
    }
    // Images is replaced only on success; on refusal the caller's list is left as it was.
    Images = std::move(images);
    return true;
}

// ---------------------------------------------------------------------------------------------

namespace {

// The bitmap form of one picture: info header (height doubled for the mask), palette, colour
// rows and mask rows, both bottom row first.
bool EncodeDibEntry(const TIconEntrySource& Source, std::string& Out, std::string* Error)
{
    const TPixelView& v = Source.Pixels;
    const int bits = Source.BitsPerPixel;
    std::vector<uint32_t> palette;
    std::map<uint32_t, uint32_t> index;
    // Depths of 8 bits or fewer need a palette, built in first-seen order from the colours of
    // unmasked pixels. The key ignores alpha.
    if (bits <= 8) {
        for (int32_t y = 0; y < v.Height; ++y)
            for (int32_t x = 0; x < v.Width; ++x) {
                const uint32_t p = v.At(x, y);
                if ((p >> 24) == 0) continue;  // masked: any index will do
                const uint32_t colour = p & 0x00FFFFFFu;
                if (index.emplace(colour, static_cast<uint32_t>(palette.size())).second) palette.push_back(colour);
            }
        // A 4-bit entry takes at most 16 colours, so a 17th refuses the entry.
        if (palette.size() > (1u << bits))
            return Refuse(Error, "too many colours for " + std::to_string(bits) + " bits");
        // The palette is padded with black to the full 1 << bits entries, so the header's colour
        // count is 2, 16 or 256.
        palette.resize(size_t{1} << bits, 0);
    }
    const uint64_t rowBytes = DibRowBytes(v.Width, bits), maskRowBytes = DibRowBytes(v.Width, 1);
    // The 40-byte info header holds: width, doubled height, one plane, depth, no compression,
    // image size, two unused resolution words, palette count, and important colours.
    AppendLE32(Out, 40);
    AppendLE32(Out, static_cast<uint32_t>(v.Width));
    AppendLE32(Out, static_cast<uint32_t>(v.Height * 2));
    AppendLE16(Out, 1);
    AppendLE16(Out, static_cast<uint32_t>(bits));
    AppendLE32(Out, 0);
    AppendLE32(Out, static_cast<uint32_t>((rowBytes + maskRowBytes) * static_cast<uint64_t>(v.Height)));
    AppendLE32(Out, 0);
    AppendLE32(Out, 0);
    AppendLE32(Out, bits <= 8 ? static_cast<uint32_t>(palette.size()) : 0);
    AppendLE32(Out, 0);
    for (uint32_t colour : palette) AppendLE32(Out, colour);
    // Colour rows run bottom to top, as a positive height tells the reader.
    for (int32_t y = v.Height - 1; y >= 0; --y) {
        std::string row(rowBytes, '\0');
        for (int32_t x = 0; x < v.Width; ++x) {
            const uint32_t p = v.At(x, y);
            // Masked pixels, and every pixel at 24 or 32 bits, use index 0. The index map holds
            // every unmasked colour from the palette pass.
            const uint32_t i = (p >> 24) == 0 || bits > 8 ? 0 : index[p & 0x00FFFFFFu];
            switch (bits) {
            // Packed most significant bit first, so pixel 0 lands in bit 7 of byte 0.
            case 1: row[x >> 3] = static_cast<char>(row[x >> 3] | (i << (7 - (x & 7)))); break;
            // Even columns take the high nibble and odd columns the low one.
            case 4: row[x >> 1] = static_cast<char>(row[x >> 1] | (i << ((x & 1) ? 0 : 4))); break;
            case 8: row[x] = static_cast<char>(i); break;
            // 24 and 32 bits copy the pixel's bytes low byte first: blue, green, red and, at 32
            // bits, alpha.
            case 24:
                row[x * 3] = static_cast<char>(p & 0xFF);
                row[x * 3 + 1] = static_cast<char>((p >> 8) & 0xFF);
                row[x * 3 + 2] = static_cast<char>((p >> 16) & 0xFF);
                break;
            case 32:
                for (int b = 0; b < 4; ++b) row[x * 4 + b] = static_cast<char>((p >> (8 * b)) & 0xFF);
                break;
            }
        }
        Out += row;
    }
    // The mask follows, one bit per pixel, set where alpha is 0, also bottom row first.
    for (int32_t y = v.Height - 1; y >= 0; --y) {
        std::string row(maskRowBytes, '\0');
        for (int32_t x = 0; x < v.Width; ++x)
            if ((v.At(x, y) >> 24) == 0) row[x >> 3] = static_cast<char>(row[x >> 3] | (1 << (7 - (x & 7))));
        Out += row;
    }
    return true;
}

}  // namespace

bool EncodeIconFile(const std::vector<TIconEntrySource>& Entries, std::string& Out, std::string* Error)
{
    // The count must fit the directory's 16-bit field.
    if (Entries.empty() || Entries.size() > 0xFFFF) return Refuse(Error, "an icon holds 1 to 65535 pictures");
    std::vector<std::string> data;
    for (const TIconEntrySource& e : Entries) {
        const TPixelView& v = e.Pixels;
        if (v.IsEmpty() || v.Width > 256 || v.Height > 256)
            return Refuse(Error, "icon pictures are 1 to 256 pixels a side");
        // Each picture is encoded before the directory is written, because every entry records its
        // picture's size and offset.
        std::string bytes;
        if (e.Png) {
            if (!EncodePng(v, true, bytes, Error)) return false;
        } else {
            const int b = e.BitsPerPixel;
            if (b != 1 && b != 4 && b != 8 && b != 24 && b != 32)
                return Refuse(Error, "icon depth must be 1, 4, 8, 24 or 32 bits");
            if (!EncodeDibEntry(e, bytes, Error)) return false;
        }
        data.push_back(std::move(bytes));
    }
    std::string out;
    AppendLE16(out, 0);
    AppendLE16(out, kIconType);
    AppendLE16(out, static_cast<uint32_t>(Entries.size()));
    // Pictures follow the directory directly, in entry order; with one picture it starts at 6 + 16
    // = 22.
    uint64_t offset = kDirectorySize + kEntrySize * Entries.size();
    for (size_t i = 0; i < Entries.size(); ++i) {
        const TIconEntrySource& e = Entries[i];
        const uint16_t bits = e.Png ? 32 : e.BitsPerPixel;
        // A side of 256 does not fit a byte and is stored as 0.
        out.push_back(static_cast<char>(e.Pixels.Width == 256 ? 0 : e.Pixels.Width));
        out.push_back(static_cast<char>(e.Pixels.Height == 256 ? 0 : e.Pixels.Height));
        // The colour-count byte is 2 for 1 bit, 16 for 4 bits, and 0 for 8 bits or more.
        out.push_back(static_cast<char>(bits < 8 ? 1 << bits : 0));
        out.push_back(0);
        AppendLE16(out, 1);
        AppendLE16(out, bits);
        AppendLE32(out, static_cast<uint32_t>(data[i].size()));
        AppendLE32(out, static_cast<uint32_t>(offset));
        offset += data[i].size();
    }
    for (const std::string& d : data) out += d;
    // Out is written only after every picture has encoded, so a refusal leaves it unchanged.
    Out = std::move(out);
    return true;
}
