// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "framework/Classes.h"
#include "graphics/Gz_bitmap.h"

namespace {

// Builds a PCX file in memory field by field. The defaults describe an 8-bit, single-plane,
// run-length encoded picture with a stored palette. XMax and YMax are inclusive, so XMax 2 with
// XMin 0 gives a width of 3.
struct TPcx {
    int Manufacturer = 10, Version = 5, Encoding = 1, Bits = 8, Planes = 1;
    int XMin = 0, YMin = 0, XMax = 0, YMax = 0, BytesPerLine = 0;
    std::vector<uint8_t> Data;
    bool Palette = true;

    std::vector<uint8_t> Bytes() const
    {
        // The 128-byte header starts zeroed, so every field not set below reads as 0.
        std::vector<uint8_t> out(128, 0);
        out[0] = static_cast<uint8_t>(Manufacturer);
        out[1] = static_cast<uint8_t>(Version);
        out[2] = static_cast<uint8_t>(Encoding);
        out[3] = static_cast<uint8_t>(Bits);
        // Writes 16-bit fields low byte first, as the PCX header stores them.
        auto put16 = [&](int at, int v) {
            out[at] = static_cast<uint8_t>(v);
            out[at + 1] = static_cast<uint8_t>(v >> 8);
        };
        put16(4, XMin);
        put16(6, YMin);
        put16(8, XMax);
        put16(10, YMax);
        out[65] = static_cast<uint8_t>(Planes);
        put16(66, BytesPerLine);
        // Data is appended raw after the header, in whatever encoding the test wrote it.
        for (uint8_t b : Data) out.push_back(b);
        // The 256-entry palette follows the pixel data behind a marker byte of 12: red rises,
        // green falls and blue is fixed. Each index therefore gives a distinct colour that
        // PaletteColour can predict.
        if (Palette) {
            out.push_back(12);
            for (int i = 0; i < 256; ++i) {
                out.push_back(static_cast<uint8_t>(i));        // red
                out.push_back(static_cast<uint8_t>(255 - i));  // green
                out.push_back(0x40);                           // blue
            }
        }
        return out;
    }
};

bool LoadPcx(TgzBitmap& b, const std::vector<uint8_t>& bytes)
{
    TMemoryStream s;
    // Nothing is written for an empty vector, which leaves a zero-length stream. Rewinding to 0 is
    // needed because writing leaves the position at the end, where the loader would find nothing
    // to read.
    if (!bytes.empty()) s.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    s.SetPosition(0);
    return b.LoadFromPcxStream(s);
}

// 3 x 2 pixels, 4 bytes per line: row 0 = 1, 1, 1 (a run), row 1 = 2, 200 (a literal above 191
// needs a run of one), 3.
TPcx SmallPicture()
{
    TPcx p;
    p.XMax = 2;
    p.YMax = 1;
    p.BytesPerLine = 4;
    // The last byte of each row is padding beyond the three pixels, since BytesPerLine is 4.
    p.Data = {0xC3, 1, 0, 2, 0xC1, 200, 3, 0};
    return p;
}

// Mirrors the palette that Bytes writes, with full alpha; index 1 gives 0xFF01FE40.
TgzColor PaletteColour(int i) { return 0xFF000000u | (uint32_t(i) << 16) | (uint32_t(255 - i) << 8) | 0x40; }

}  // namespace

TEST(GzBitmapPcx, RunLengthRowsThroughTheStoredPalette)
{
    TgzBitmap b;
    ASSERT_TRUE(LoadPcx(b, SmallPicture().Bytes()));
    ASSERT_EQ(b.Width(), 3);
    ASSERT_EQ(b.Height(), 2);
    EXPECT_EQ(b.GetPixel(0, 0), PaletteColour(1));
    EXPECT_EQ(b.GetPixel(2, 0), PaletteColour(1));
    EXPECT_EQ(b.GetPixel(0, 1), PaletteColour(2));
    EXPECT_EQ(b.GetPixel(1, 1), PaletteColour(200));
    EXPECT_EQ(b.GetPixel(2, 1), PaletteColour(3));
}

TEST(GzBitmapPcx, OtherForms)
{
    TPcx v3 = SmallPicture();  // version 3: the 16 system colours, no stored palette
    v3.Version = 3;
    v3.Palette = false;
    v3.Data = {0xC3, 9, 0, 15, 0xC1, 200, 12, 0};
    TgzBitmap b;
    ASSERT_TRUE(LoadPcx(b, v3.Bytes()));
    EXPECT_EQ(b.GetPixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(b.GetPixel(0, 1), 0xFFFFFFFFu);
    EXPECT_EQ(b.GetPixel(1, 1), 0xFF000000u);  // beyond the 16 colours
    EXPECT_EQ(b.GetPixel(2, 1), 0xFF0000FFu);

    TPcx rgb;  // three planes, raw: red row, green row, blue row
    rgb.Manufacturer = 205;
    rgb.Encoding = 0;
    rgb.Planes = 3;
    rgb.XMax = 1;
    rgb.BytesPerLine = 2;
    rgb.Palette = false;
    // With BytesPerLine 2, each row holds two red bytes, then two green, then two blue. Pixel 0
    // takes 0x10, 0x30 and 0x50, and pixel 1 takes 0x20, 0x40 and 0x60.
    rgb.Data = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
    ASSERT_TRUE(LoadPcx(b, rgb.Bytes()));
    EXPECT_EQ(b.Width(), 2);
    EXPECT_EQ(b.GetPixel(0, 0), 0xFF103050u);
    EXPECT_EQ(b.GetPixel(1, 0), 0xFF204060u);
}

TEST(GzBitmapPcx, DamagedPicturesLeaveTheBitmapAlone)
{
    std::vector<std::pair<const char*, std::vector<uint8_t>>> cases;
    // Each case is the valid small picture with a single change, so a rejection can only come from
    // that change.
    auto add = [&](const char* what, auto change) {
        TPcx p = SmallPicture();
        change(p);
        cases.push_back({what, p.Bytes()});
    };
    add("not a PCX", [](TPcx& p) { p.Manufacturer = 11; });
    add("right before left", [](TPcx& p) { p.XMin = 5; });
    add("rows shorter than the width", [](TPcx& p) { p.BytesPerLine = 2; });
    add("four bits per pixel", [](TPcx& p) { p.Bits = 4; });
    add("two planes", [](TPcx& p) { p.Planes = 2; });
    add("run data ends early", [](TPcx& p) { p.Data = {0xC3, 1, 0}; });
    // Declares 65536 by 65536 pixels backed by only eight bytes of data; the load must report
    // failure.
    add("huge picture, few bytes", [](TPcx& p) {
        p.XMax = 65535;
        p.YMax = 65535;
        p.BytesPerLine = 65535;
    });
    const std::vector<uint8_t> whole = SmallPicture().Bytes();
    cases.push_back({"header only", std::vector<uint8_t>(whole.begin(), whole.begin() + 128)});
    cases.push_back({"short header", std::vector<uint8_t>(100, 10)});
    cases.push_back({"nothing", {}});
    // The bitmap starts as 1 by 1 with a known pixel, so a failed load can be seen to leave both
    // its size and its contents untouched.
    for (const auto& [what, bytes] : cases) {
        TgzBitmap b;
        b.SetSize(1, 1);
        b.SetPixel(0, 0, 0x12345678);
        EXPECT_FALSE(LoadPcx(b, bytes)) << what;
        EXPECT_EQ(b.Width(), 1) << what;
        EXPECT_EQ(b.GetPixel(0, 0), 0x12345678u) << what;
    }
}
