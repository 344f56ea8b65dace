// SPDX-License-Identifier: MIT
// PCX pictures with 8 bits per pixel: one plane of palette indices (the palette at the end of
// the stream, or the 16 system colours for version 3), or three planes of red, green and blue.
#include <algorithm>
#include <vector>

#include "framework/Classes.h"
#include "graphics/Gz_bitmap.h"

namespace {

constexpr int kHeaderSize = 128;
constexpr int kPaletteSize = 768;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The platform's 16 system colours, in its palette order.
constexpr TgzColor kSystemPalette[16] = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// Decodes `out.size()` bytes of row data; false when the input ends first.
bool Decode(const std::vector<uint8_t>& in, bool runLength, std::vector<uint8_t>& out)
{
    if (!runLength) {
        if (in.size() < out.size()) return false;
        std::copy_n(in.begin(), out.size(), out.begin());
        return true;
    }
    size_t i = 0, o = 0;
    while (o < out.size()) {
        if (i >= in.size()) return false;
        const uint8_t b = in[i++];
        if (b >= 192) {
            if (i >= in.size()) return false;
            const size_t run = std::min<size_t>(b & 63, out.size() - o);
            std::fill_n(out.begin() + static_cast<ptrdiff_t>(o), run, in[i++]);
            o += run;
        } else {
            out[o++] = b;
        }
    }
    return true;
}

}  // namespace

bool TgzBitmap::LoadFromPcxStream(TStream& Stream)
{
    const int64_t start = Stream.Position();
    const int64_t available = Stream.Size() - start;
    if (available < kHeaderSize) return false;
    uint8_t header[kHeaderSize];
    Stream.ReadBuffer(header, kHeaderSize);
    auto refuse = [&] {
        Stream.SetPosition(start);
        return false;
    };
    if (header[0] != 10 && header[0] != 205) return refuse();
    const int version = header[1], encoding = header[2], bitsPerPixel = header[3], planes = header[65];
    const int xMin = U16(header + 4), yMin = U16(header + 6), xMax = U16(header + 8), yMax = U16(header + 10);
    const int bytesPerLine = U16(header + 66);
    if (xMax < xMin || yMax < yMin || bitsPerPixel != 8 || (planes != 1 && planes != 3)) return refuse();
    const int w = xMax - xMin + 1, h = yMax - yMin + 1;
    if (bytesPerLine < w) return refuse();

    // Every size is checked against what the stream holds before anything is allocated: row data
    // cannot expand more than 63 times, and the palette takes the last 768 bytes.
    const bool ownPalette = planes == 1 && version != 3;
    const int64_t dataBytes = available - kHeaderSize - (ownPalette ? kPaletteSize + 1 : 0);
    const int64_t rowBytes = int64_t{planes} * bytesPerLine;
    const int64_t needed = rowBytes * h;
    if (dataBytes <= 0 || needed > dataBytes * (encoding == 1 ? 63 : 1)) return refuse();

    std::vector<uint8_t> in(static_cast<size_t>(dataBytes));
    Stream.ReadBuffer(in.data(), dataBytes);
    std::vector<uint8_t> rows(static_cast<size_t>(needed));
    if (!Decode(in, encoding == 1, rows)) return refuse();

    TgzColor palette[256];
    std::fill(std::begin(palette), std::end(palette), gzBlack);
    if (planes == 1 && version == 3) {
        std::copy(std::begin(kSystemPalette), std::end(kSystemPalette), palette);
    } else if (ownPalette) {
        uint8_t rgb[kPaletteSize];
        Stream.SetPosition(start + available - kPaletteSize);
        Stream.ReadBuffer(rgb, kPaletteSize);
        for (int i = 0; i < 256; ++i) palette[i] = gzColor(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 255);
    }

    TgzBitmap loaded;
    try {
        loaded.SetSize(w, h);
    } catch (const EgzBitmapError&) {
        return refuse();
    }
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rows.data() + static_cast<size_t>(rowBytes) * y;
        TgzColor* out = loaded.GetScanLine(y);
        for (int x = 0; x < w; ++x)
            out[x] =
                planes == 1 ? palette[row[x]] : gzColor(row[x], row[bytesPerLine + x], row[2 * bytesPerLine + x], 255);
    }
    TakePixelsFrom(loaded);
    Stream.SetPosition(start + available);
    return true;
}
