// SPDX-License-Identifier: MIT
#include "platform/bitmap_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tools/msstyles_gen/bitmap_writer.h"

namespace {

// Pixel values 0, 1, 2, ... wrapped at Mod, top row first.
std::vector<uint32_t> Sequence(size_t n, uint32_t mod)
{
    // Fills n values by counting up from 0 and restarting at mod, so every value is a valid
    // palette index when mod is the palette size. For example, n = 5 and mod = 2 give 0, 1, 0, 1,
    // 0.
    std::vector<uint32_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint32_t>(i % mod);
    return v;
}

// Builds an indexed layout with a full palette of 2^bits entries and pixels that cycle through
// every index in row order. For example, bits = 1, w = 11, h = 3 gives 2 colours and 33 values 0,
// 1, 0, and so on.
TBitmapLayout Indexed(uint16_t bits, int32_t w, int32_t h)
{
    TBitmapLayout s;
    s.Width = w, s.Height = h, s.Bits = bits;
    // Masking to 24 bits keeps each entry's top byte zero, so Opaque can supply the alpha byte and
    // the expected pixel stays a plain palette colour.
    for (uint32_t i = 0; i < (1u << bits); ++i) s.Palette.push_back((i * 0x0B1D3Fu) & 0xFFFFFF);
    s.Values = Sequence(static_cast<size_t>(w) * h, 1u << bits);
    return s;
}

// Decoded pixels carry alpha in the top byte. Forms without alpha must come out fully opaque, so
// this sets the alpha byte to 0xFF.
uint32_t Opaque(uint32_t rgb) { return 0xFF000000u | rgb; }

struct TDepthCase {
    const char* Name;
    TBitmapLayout Layout;
    std::function<uint32_t(uint32_t value)> Expected;  // the decoded pixel of a stored value
    // Only the 32-bit cases below set this to true. Every other depth is expected to report no
    // alpha.
    bool HasAlpha = false;
};

std::vector<TDepthCase> DepthCases()
{
    std::vector<TDepthCase> cases;
    // The init-capture copies the palette into the lambda, so the expectation keeps working after
    // the layout is copied into the case vector.
    auto viaPalette = [](const TBitmapLayout& s) {
        return [palette = s.Palette](uint32_t v) { return Opaque(palette[v]); };
    };
    // Widths that leave part of a byte and part of the row's padding unused.
    TBitmapLayout b1 = Indexed(1, 11, 3);
    cases.push_back({"1 bit, bottom-up", b1, viaPalette(b1)});
    TBitmapLayout b4 = Indexed(4, 5, 3);
    b4.TopDown = true;
    cases.push_back({"4 bits, top-down", b4, viaPalette(b4)});
    TBitmapLayout b8 = Indexed(8, 7, 2);
    // Fourteen values, one per pixel of the 7×2 image. They reach the top of the 256-entry palette
    // (255, 254, 128, 127) as well as the bottom.
    b8.Values = {0, 1, 2, 3, 4, 5, 255, 254, 128, 127, 7, 8, 9, 10};
    cases.push_back({"8 bits", b8, viaPalette(b8)});
    TBitmapLayout shortPalette = Indexed(8, 3, 2);
    shortPalette.Palette = {0x112233, 0x445566, 0x778899};
    // The colour count matches the three stored entries, and the values below never index past
    // them.
    shortPalette.ColorsUsed = 3;
    shortPalette.Values = {0, 1, 2, 2, 1, 0};
    cases.push_back({"8 bits, three colours used", shortPalette, viaPalette(shortPalette)});
    TBitmapLayout core = Indexed(4, 3, 2);
    // The same 4-bit pixels written behind a 12-byte header must decode to the same palette
    // colours.
    core.HeaderSize = 12;
    cases.push_back({"core header", core, viaPalette(core)});

    TBitmapLayout rgb555;
    rgb555.Width = 3, rgb555.Height = 2, rgb555.Bits = 16;
    // At 5-5-5, 0x7C00 fills only red, 0x03E0 only green and 0x001F only blue. 0x8000 sets just
    // the unused top bit.
    rgb555.Values = {0x7FFF, 0x7C00, 0x03E0, 0x001F, 0x0010, 0x8000};
    cases.push_back({"16 bits, 5-5-5", rgb555, [](uint32_t v) {
                         switch (v) {
                         case 0x7FFF: return 0xFFFFFFFFu;
                         case 0x7C00: return 0xFFFF0000u;
                         case 0x03E0: return 0xFF00FF00u;
                         case 0x001F: return 0xFF0000FFu;
                         case 0x0010: return 0xFF000084u;  // 16 of 31 widened: 132
                         default: return 0xFF000000u;      // the spare top bit is no colour
                         }
                     }});
    TBitmapLayout rgb565 = rgb555;
    // Compression 3 takes the channel masks from Masks instead of the fixed 5-5-5 split. This case
    // uses the 5-6-5 layout with six bits of green.
    rgb565.Compression = 3;
    rgb565.Masks[0] = 0xF800, rgb565.Masks[1] = 0x07E0, rgb565.Masks[2] = 0x001F;
    rgb565.Values = {0xFFFF, 0xF800, 0x07E0, 0x0020, 0x001F, 0x0000};
    cases.push_back({"16 bits, 5-6-5 fields", rgb565, [](uint32_t v) {
                         switch (v) {
                         case 0xFFFF: return 0xFFFFFFFFu;
                         case 0xF800: return 0xFFFF0000u;
                         case 0x07E0: return 0xFF00FF00u;
                         case 0x0020: return 0xFF000400u;  // 1 of 63 widened: 4
                         case 0x001F: return 0xFF0000FFu;
                         default: return 0xFF000000u;
                         }
                     }});
    TBitmapLayout argb4444 = rgb555;
    argb4444.HeaderSize = 108, argb4444.Compression = 3;
    argb4444.Masks[0] = 0x0F00, argb4444.Masks[1] = 0x00F0, argb4444.Masks[2] = 0x000F, argb4444.Masks[3] = 0xF000;
    argb4444.Values = {0xF00F, 0x8F00, 0x00F0, 0x0000, 0xFFFF, 0x1234};
    // Only 32-bit pixels report alpha, so an alpha mask at 16 bits leaves them opaque: a pixel
    // must never be see-through while the bitmap says it has no alpha.
    cases.push_back({"16 bits, 4-4-4-4 fields in a larger header", argb4444,
                     [](uint32_t v) {
                         // Multiplying by 17 widens four bits to eight: 15 becomes 255 and 8
                         // becomes 136. For example, 0x1234 gives red 2→0x22, green 3→0x33 and
                         // blue 4→0x44, and its alpha nibble is ignored, so the result is
                         // 0xFF223344.
                         const auto wide = [](uint32_t n) { return n * 17; };
                         return 0xFF000000u | wide((v >> 8) & 15) << 16 | wide((v >> 4) & 15) << 8 | wide(v & 15);
                     },
                     false});

    TBitmapLayout rgb24;
    rgb24.Width = 5, rgb24.Height = 3, rgb24.Bits = 24;  // 15 bytes a row, one of padding
    rgb24.Values = Sequence(15, 15);
    // Scales 0..14 into distinct 24-bit colours. The top byte stays zero, and Opaque adds the
    // alpha the decoder must supply.
    for (uint32_t& v : rgb24.Values) v = v * 0x0F1E2Du & 0xFFFFFF;
    cases.push_back({"24 bits", rgb24, Opaque});
    TBitmapLayout rgb24TopDown = rgb24;
    rgb24TopDown.TopDown = true;
    cases.push_back({"24 bits, top-down", rgb24TopDown, Opaque});

    // The alphas include 0, 1, 0x7F and 0x80. The identity expectation checks that colour channels
    // are kept as stored and not scaled by alpha.
    TBitmapLayout argb = Bitmap32(3, 2, {0x80FF0000, 0x00000000, 0xFF00FF00, 0x7F102030, 0x01FFFFFF, 0xFF0000FF});
    cases.push_back({"32 bits keep straight alpha", argb, [](uint32_t v) { return v; }, true});
    TBitmapLayout noAlphaMask = argb;
    // Bit fields with no alpha mask: the stored top byte must be dropped and the pixel made
    // opaque. HasAlpha keeps its default of false.
    noAlphaMask.Compression = 3;
    noAlphaMask.Masks[0] = 0x00FF0000, noAlphaMask.Masks[1] = 0x0000FF00, noAlphaMask.Masks[2] = 0x000000FF;
    cases.push_back(
        {"32-bit fields without alpha are opaque", noAlphaMask, [](uint32_t v) { return v | 0xFF000000u; }});
    TBitmapLayout v5 = argb;
    // A 124-byte header with an alpha mask, stored top row first, must give back exactly the
    // stored values and report alpha.
    v5.HeaderSize = 124, v5.Compression = 3, v5.TopDown = true;
    v5.Masks[0] = 0x00FF0000, v5.Masks[1] = 0x0000FF00, v5.Masks[2] = 0x000000FF, v5.Masks[3] = 0xFF000000;
    cases.push_back({"32 bits, fifth header, top-down", v5, [](uint32_t v) { return v; }, true});
    TBitmapLayout swapped = argb;
    swapped.Compression = 6;  // alpha bit fields after a plain header, red and blue swapped
    swapped.Masks[0] = 0x000000FF, swapped.Masks[1] = 0x0000FF00, swapped.Masks[2] = 0x00FF0000,
    swapped.Masks[3] = 0xFF000000;
    // The expectation swaps the low and high colour bytes. For example, the stored 0x7F102030
    // decodes to 0x7F302010.
    cases.push_back({"32 bits, alpha fields, red in the low byte", swapped,
                     [](uint32_t v) { return (v & 0xFF00FF00u) | (v & 0xFF) << 16 | ((v >> 16) & 0xFF); }, true});
    return cases;
}

TEST(BitmapFile, DecodesEveryDepthFromFilesAndResources)
{
    // Every case is written both as a file and as a resource, then decoded with the matching
    // reader. Size, depth, alpha flag and each pixel must all match.
    for (const TDepthCase& c : DepthCases()) {
        for (bool file : {true, false}) {
            SCOPED_TRACE(std::string(c.Name) + (file ? " (file)" : " (resource)"));
            const std::vector<uint8_t> bytes = file ? WriteBitmapFile(c.Layout) : WriteBitmapResource(c.Layout);
            TDecodedBitmap b;
            std::string error;
            ASSERT_TRUE(file ? DecodeBitmapFile(bytes, b, &error) : DecodeBitmapResource(bytes, b, &error)) << error;
            EXPECT_EQ(b.Width, c.Layout.Width);
            EXPECT_EQ(b.Height, c.Layout.Height);
            EXPECT_EQ(b.BitsPerPixel, c.Layout.Bits);
            EXPECT_EQ(b.HasAlpha, c.HasAlpha);
            // Checked first so that indexing Values in the loop below stays in range. The message
            // gives x as i % Width and y as i / Width, top row first.
            ASSERT_EQ(b.Pixels.size(), c.Layout.Values.size());
            for (size_t i = 0; i < b.Pixels.size(); ++i)
                ASSERT_EQ(b.Pixels[i], c.Expected(c.Layout.Values[i]))
                    << "pixel " << i % b.Width << ", " << i / b.Width;
        }
    }
}

TEST(BitmapFile, FileWithAShortPaletteTakesTheEntriesBeforeThePixels)
{
    // Some writers leave the colour count at 0 for 8 bits yet store only the colours they use;
    // the pixel offset then tells where the palette ends.
    TBitmapLayout s = Indexed(8, 2, 2);
    s.Palette = {0x102030, 0x405060};
    s.Values = {0, 1, 1, 0};
    const std::vector<uint8_t> bytes = WriteBitmapFile(s);
    TDecodedBitmap b;
    ASSERT_TRUE(DecodeBitmapFile(bytes, b));
    // The expected pixels are exactly the two stored colours, so the decoder must not read palette
    // entries past the second.
    EXPECT_EQ(b.Pixels, (std::vector<uint32_t>{0xFF102030, 0xFF405060, 0xFF405060, 0xFF102030}));
}

TEST(BitmapFile, LastRowWithoutItsPaddingIsAccepted)
{
    // A 3-pixel row at 8 bits takes 3 bytes padded to 4, so each row ends in one padding byte.
    TBitmapLayout s = Indexed(8, 3, 2);
    s.TopDown = true;
    std::vector<uint8_t> bytes = WriteBitmapFile(s);
    bytes.pop_back();  // the last row's single padding byte
    TDecodedBitmap b;
    EXPECT_TRUE(DecodeBitmapFile(bytes, b));
    bytes.pop_back();  // now a pixel is missing
    EXPECT_FALSE(DecodeBitmapFile(bytes, b));
}

// Takes bytes by value, overwrites patch.size() bytes starting at at, and returns the changed
// copy. The source vector is left as it was.
std::vector<uint8_t> WithPatch(std::vector<uint8_t> bytes, size_t at, std::vector<uint8_t> patch)
{
    for (size_t i = 0; i < patch.size(); ++i) bytes[at + i] = patch[i];
    return bytes;
}

TEST(BitmapFile, DamagedFilesAreRefusedAndLeaveTheOutputAlone)
{
    // Offsets into a file: 0 magic, 10 pixel offset, 14 header size, 18 width, 22 height,
    // 28 bits, 30 compression, 46 colours used, 54 the palette or masks.
    const std::vector<uint8_t> good = WriteBitmapFile(Indexed(8, 4, 4));
    // A 32-bit bit-field image, used by the cases that damage masks or rely on a larger header.
    TBitmapLayout fieldsLayout = Bitmap32(2, 2, {1, 2, 3, 4});
    fieldsLayout.Compression = 3;
    fieldsLayout.Masks[0] = 0xFF0000, fieldsLayout.Masks[1] = 0xFF00, fieldsLayout.Masks[2] = 0xFF;
    const std::vector<uint8_t> fields = WriteBitmapFile(fieldsLayout);
    const std::vector<uint8_t> fieldsResource = WriteBitmapResource(fieldsLayout);
    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
        bool Resource = false;
    };
    // Little-endian patches: 0x80000000 is the most negative height, 65535×65535 pixels far outrun
    // the bytes present, the offset {0,0,1,0} is 65536, and 257 colours exceed 256. A resource
    // lacks the 14-byte file header, so its colour count sits at 32, and 48 bytes end partway
    // through the three masks. The mask 0xF00F has a gap between its set bits.
    const Case cases[] = {
        {"empty", {}},
        {"wrong magic", WithPatch(good, 0, {'M', 'B'})},
        {"unknown header size", WithPatch(good, 14, {41, 0, 0, 0})},
        {"header past the end", WithPatch(fields, 14, {124, 0, 0, 0})},
        {"zero width", WithPatch(good, 18, {0, 0, 0, 0})},
        {"negative width", WithPatch(good, 18, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"zero height", WithPatch(good, 22, {0, 0, 0, 0})},
        {"most negative height", WithPatch(good, 22, {0, 0, 0, 0x80})},
        {"huge size, few bytes", WithPatch(good, 18, {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0})},
        {"rows past the end", WithPatch(good, 22, {5, 0, 0, 0})},
        {"bits per pixel 7", WithPatch(good, 28, {7, 0})},
        {"run-length pixels", WithPatch(good, 30, {1, 0, 0, 0})},
        {"more colours than 8 bits hold", WithPatch(good, 46, {1, 1, 0, 0})},
        {"colour count past the end of a resource", WithPatch(fieldsResource, 32, {0, 0, 0, 0x40}), true},
        {"masks past the end of a resource", {fieldsResource.begin(), fieldsResource.begin() + 48}, true},
        {"pixel offset past the end", WithPatch(good, 10, {0, 0, 1, 0})},
        {"pixel offset inside the header", WithPatch(good, 10, {20, 0, 0, 0})},
        {"bit fields on 8 bits", WithPatch(good, 30, {3, 0, 0, 0})},
        {"masks with a gap", WithPatch(fields, 54, {0x0F, 0xF0, 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TDecodedBitmap b;
        // A sentinel value: a refused decode must leave the output exactly as it was given.
        b.Width = 99;
        std::string error;
        EXPECT_FALSE(c.Resource ? DecodeBitmapResource(c.Bytes, b, &error) : DecodeBitmapFile(c.Bytes, b, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(b.Width, 99);
        EXPECT_TRUE(b.Pixels.empty());
    }
}

TEST(BitmapFile, EveryTruncationAndEveryFlippedByteIsHandledCleanly)
{
    // At 4 bits a 5-pixel row needs 3 bytes padded to 4, so the file's final byte is padding.
    TBitmapLayout s = Indexed(4, 5, 3);
    const std::vector<uint8_t> file = WriteBitmapFile(s);
    const std::vector<uint8_t> resource = WriteBitmapResource(Bitmap32(2, 2, {1, 2, 3, 4}));
    // Each shorter prefix must be refused, except the one missing only that final padding byte.
    for (size_t n = 0; n < file.size(); ++n) {
        TDecodedBitmap b;
        // Only the last row's padding byte may go missing.
        EXPECT_EQ(DecodeBitmapFile(std::span(file.data(), n), b), n == file.size() - 1) << n;
    }
    for (size_t n = 0; n < resource.size(); ++n) {
        TDecodedBitmap b;
        // 32-bit rows have no padding, so any cut of the resource loses pixel data and must fail.
        EXPECT_FALSE(DecodeBitmapResource(std::span(resource.data(), n), b)) << n;
    }
    for (size_t i = 0; i < file.size(); ++i) {
        std::vector<uint8_t> flipped = file;
        flipped[i] ^= 0xFF;
        TDecodedBitmap b;
        // Inverting any one byte may or may not be refused. When the decode succeeds, the pixel
        // count must still match the reported size.
        if (DecodeBitmapFile(flipped, b)) {
            EXPECT_EQ(b.Pixels.size(), static_cast<size_t>(b.Width) * b.Height);
        }
    }
}

}  // namespace
