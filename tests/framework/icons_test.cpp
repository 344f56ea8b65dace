// SPDX-License-Identifier: MIT
// Icon files: every depth the format carries and PNG entries decoded to the pixels written,
// a file made byte by byte read as the format says, damaged files refused whole, and TIcon
// choosing and drawing the picture that fits.
#include "framework/Icons.h"
#include "platform/png.h"
#include "tests/support/pixel_image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr uint32_t kClear = 0x00000000u;
constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;

std::span<const uint8_t> AsBytes(const std::string& s)
{
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// 5 x 3 (an odd width pads every row): two colours, white, black and a transparent corner.
std::vector<uint32_t> SmallPicture()
{
    return {kClear, kRed,   kRed,   kBlue,  kWhite,  //
            kBlack, kWhite, kBlue,  kRed,   kBlack,  //
            kRed,   kRed,   kBlack, kWhite, kClear};
}

std::string IconOf(std::vector<TIconEntrySource> entries)
{
    std::string out, error;
    EXPECT_TRUE(EncodeIconFile(entries, out, &error)) << error;
    return out;
}

TEST(IconFile, EveryDepthAndPngGiveBackThePixelsWritten)
{
    struct Case {
        uint16_t Bits;
        bool Png;
        std::vector<uint32_t> Pixels;
    };
    std::vector<uint32_t> twoColours = SmallPicture();
    for (uint32_t& p : twoColours)
        if (p != kClear) p = p == kRed || p == kBlack ? kBlack : kWhite;
    std::vector<uint32_t> withAlpha = SmallPicture();
    withAlpha[7] = 0x80102030u;  // half-transparent: only 32-bit and PNG entries keep it
    const Case cases[] = {{1, false, twoColours},      {4, false, SmallPicture()}, {8, false, SmallPicture()},
                          {24, false, SmallPicture()}, {32, false, withAlpha},     {32, true, withAlpha}};
    for (const Case& c : cases) {
        std::vector<uint32_t> pixels = c.Pixels;
        const std::string file = IconOf({{TPixelView{pixels.data(), 5, 3, 5}, c.Bits, c.Png}});
        std::vector<TIconImage> images;
        std::string error;
        ASSERT_TRUE(DecodeIconFile(AsBytes(file), images, &error)) << c.Bits << (c.Png ? " png: " : ": ") << error;
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(images[0].Width, 5);
        EXPECT_EQ(images[0].Height, 3);
        EXPECT_EQ(images[0].BitsPerPixel, c.Bits);
        EXPECT_EQ(images[0].Png, c.Png);
        EXPECT_EQ(images[0].Pixels, c.Pixels) << c.Bits << (c.Png ? " png" : "");
    }
}

TEST(IconFile, TooManyColoursForTheDepthAreRefusedByTheWriter)
{
    std::vector<uint32_t> pixels = SmallPicture();  // four colours
    std::string out, error;
    EXPECT_FALSE(EncodeIconFile({{TPixelView{pixels.data(), 5, 3, 5}, 1, false}}, out, &error));
    EXPECT_NE(error.find("colours"), std::string::npos) << error;
}

// A 2 x 2 icon at 1 bit written by hand, to check the reader against the format rather than
// against our own writer: rows bottom first, padded to 4 bytes, palette entries B, G, R, 0.
std::string HandMadeIcon()
{
    // One line per field of the format.
    // clang-format off
    const uint8_t bytes[] = {
        0, 0, 1, 0, 1, 0,                                 // icon file, one picture
        2, 2, 2, 0, 1, 0, 1, 0, 64, 0, 0, 0, 22, 0, 0, 0,  // 2 x 2, 2 colours, 64 bytes at 22
        40, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 1, 0,  // header: 2 wide, 4 high (with the mask), 1 bit
        0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0x00, 0x00, 0xFF, 0,  // palette 0: red
        0xFF, 0x00, 0x00, 0,  // palette 1: blue
        0x40, 0, 0, 0,        // bottom row: red, blue
        0x80, 0, 0, 0,        // top row: blue, red
        0x00, 0, 0, 0,        // mask, bottom row: both shown
        0x40, 0, 0, 0,        // mask, top row: the right one transparent
    };
    // clang-format on
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST(IconFile, AHandMadeFileReadsAsTheFormatSays)
{
    std::vector<TIconImage> images;
    std::string error;
    ASSERT_TRUE(DecodeIconFile(AsBytes(HandMadeIcon()), images, &error)) << error;
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].Pixels, (std::vector<uint32_t>{kBlue, kClear, kRed, kBlue}));
}

TEST(IconFile, DamagedFilesAreRefusedWhole)
{
    const std::string good = HandMadeIcon();
    auto patched = [&](size_t at, std::initializer_list<uint8_t> bytes) {
        std::string s = good;
        for (uint8_t b : bytes) s[at++] = static_cast<char>(b);
        return s;
    };
    std::string pngEntry = [] {
        std::vector<uint32_t> p = SmallPicture();
        return IconOf({{TPixelView{p.data(), 5, 3, 5}, 32, true}});
    }();
    struct Case {
        const char* What;
        std::string Bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"reserved word set", patched(0, {1})},
        {"a cursor", patched(2, {2})},
        {"no pictures", patched(4, {0})},
        {"more pictures than entries", patched(4, {2})},
        {"entry beyond the end", patched(18, {0xF0, 0})},
        {"entry length wraps", patched(14, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"header size too large", patched(22, {0xFF, 0})},
        {"two planes", patched(34, {2})},
        {"three bits per pixel", patched(36, {3})},
        {"compressed", patched(38, {1})},
        {"odd height", patched(30, {5})},
        {"huge width", patched(26, {0, 0, 0, 0x10})},
        {"negative height", patched(30, {0xFC, 0xFF, 0xFF, 0xFF})},
        {"palette larger than the depth", patched(54, {3})},
        {"mask cut off",
         [&] {
             std::string s = patched(14, {60});
             s.resize(s.size() - 4);
             return s;
         }()},
        {"png cut off", pngEntry.substr(0, pngEntry.size() - 20)},
        {"png damaged",
         [&] {
             std::string s = pngEntry;
             s[22 + 40] ^= 0x55;
             return s;
         }()},
    };
    for (const Case& c : cases) {
        std::vector<TIconImage> images(1);
        std::string error;
        EXPECT_FALSE(DecodeIconFile(AsBytes(c.Bytes), images, &error)) << c.What;
        EXPECT_FALSE(error.empty()) << c.What;
        EXPECT_EQ(images.size(), 1u) << c.What << ": the output is left alone";
    }
    // Every shorter prefix is damaged too, and every flipped byte decodes or is refused.
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<TIconImage> images;
        EXPECT_FALSE(DecodeIconFile(AsBytes(good.substr(0, n)), images)) << n;
    }
    for (const std::string& file : {good, pngEntry})
        for (size_t i = 0; i < file.size(); ++i) {
            std::string s = file;
            s[i] = static_cast<char>(~s[i]);
            std::vector<TIconImage> images;
            DecodeIconFile(AsBytes(s), images);
        }
}

TEST(IconFile, PicturesThatShareTheirBytesCannotMultiplyMemory)
{
    // 40000 entries all pointing at one 256 x 256 picture.
    std::vector<uint32_t> pixels(256 * 256, kBlack);
    const std::string one = IconOf({{TPixelView{pixels.data(), 256, 256, 256}, 1, false}});
    const uint16_t count = 40000;
    std::string file;
    file += std::string("\0\0\1\0", 4);
    file.push_back(static_cast<char>(count & 0xFF));
    file.push_back(static_cast<char>(count >> 8));
    const std::string entry = one.substr(6, 12);
    const uint32_t offset = 6 + 16u * count;
    for (int i = 0; i < count; ++i) {
        file += entry;
        for (int b = 0; b < 4; ++b) file.push_back(static_cast<char>((offset >> (8 * b)) & 0xFF));
    }
    file += one.substr(22);
    std::vector<TIconImage> images;
    std::string error;
    EXPECT_FALSE(DecodeIconFile(AsBytes(file), images, &error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

// ---------------------------------------------------------------------------------------------

// 16 x 16 at 8 bits (red), 32 x 32 at 4 and at 32 bits (blue, and green with alpha), 48 x 48 PNG.
std::string ThreeSizes()
{
    std::vector<uint32_t> small(16 * 16, kRed), mid4(32 * 32, kWhite), mid32(32 * 32, 0xFF00FF00u),
        large(48 * 48, kBlue);
    small[0] = kClear;
    return IconOf({{TPixelView{small.data(), 16, 16, 16}, 8, false},
                   {TPixelView{mid4.data(), 32, 32, 32}, 4, false},
                   {TPixelView{mid32.data(), 32, 32, 32}, 32, false},
                   {TPixelView{large.data(), 48, 48, 48}, 0, true}});
}

TEST(Icon, ChoosesTheExactSizeAndTheDeepestOfEqualSizes)
{
    TIcon icon;
    icon.SetData(ThreeSizes());
    ASSERT_EQ(icon.Images().size(), 4u);
    EXPECT_EQ(icon.Width(), 32);
    EXPECT_EQ(icon.Height(), 32);
    EXPECT_EQ(icon.ImageForSize(32, 32)->BitsPerPixel, 32);
    EXPECT_EQ(icon.ImageForSize(16, 16)->Width, 16);
    EXPECT_EQ(icon.ImageForSize(20, 20)->Width, 32) << "the nearest larger picture shrinks best";
    EXPECT_EQ(icon.ImageForSize(64, 64)->Width, 48) << "else the largest";
    EXPECT_TRUE(icon.ImageForSize(48, 48)->Png);
}

TEST(Icon, DrawsThePictureThatFitsBlendedByItsMask)
{
    TIcon icon;
    icon.SetData(ThreeSizes());
    TTestImage image(20, 20, 0xFF808080u);
    TDeviceContext dc(image.View());
    TCanvas canvas;
    canvas.SetHandle(&dc);
    icon.Draw(canvas, Bounds(2, 2, 16, 16));
    EXPECT_EQ(image.At(2, 2), 0xFF808080u) << "the masked corner shows the background";
    EXPECT_EQ(image.At(3, 2), kRed);
    EXPECT_EQ(image.At(17, 17), kRed);
    EXPECT_EQ(image.At(18, 18), 0xFF808080u);
    icon.Draw(canvas, Bounds(0, 0, 8, 8));  // shrunk from the 16 x 16 picture
    EXPECT_EQ(image.At(7, 7), kRed);
}

TEST(Icon, ADamagedIconIsRefusedAndTheOldOneKept)
{
    TIcon icon;
    icon.SetData(HandMadeIcon());
    std::string damaged = HandMadeIcon();
    damaged.resize(30);
    TStringStream stream(damaged);
    EXPECT_THROW(icon.LoadFromStream(stream), EInvalidGraphic);
    EXPECT_EQ(icon.Data(), HandMadeIcon());
    EXPECT_EQ(icon.Images().size(), 1u);
    TStringStream empty("");
    EXPECT_THROW(icon.LoadFromStream(empty), EInvalidGraphic);
}

TEST(Icon, KeepsTheFileItReadAndMakesOneFromABitmap)
{
    TIcon icon;
    TStringStream in(HandMadeIcon());
    icon.LoadFromStream(in);
    TStringStream out;
    icon.SaveToStream(out);
    EXPECT_EQ(out.DataString(), HandMadeIcon());

    TBitmap bitmap(3, 2);
    bitmap.Canvas()->Brush()->SetColor(clRed);
    bitmap.Canvas()->FillRect(Rect(0, 0, 3, 2));
    bitmap.Canvas()->SetPixel(0, 1, clLime);
    bitmap.SetTransparent(true);  // the bottom-left colour
    icon.Assign(&bitmap);
    ASSERT_EQ(icon.Images().size(), 1u);
    EXPECT_EQ(icon.Images()[0].Pixels, (std::vector<uint32_t>{kRed, kRed, kRed, kClear, kRed, kRed}));
}

// Corpus upkeep, not a check of the writer (the writer is compared with itself): the icon fuzz
// target's seeds in fuzz/corpus/ico are this writer's icons, and this fails when the writer
// changed and they were not written again (set QX5_WRITE_SEEDS to write them).
TEST(IconFuzzCorpusUpkeep, SeedsAreTheWritersCurrentIcons)
{
    std::vector<uint32_t> p = SmallPicture();
    const TPixelView view{p.data(), 5, 3, 5};
    const std::pair<const char*, std::string> seeds[] = {
        {"depths", IconOf({{view, 4, false}, {view, 8, false}, {view, 24, false}, {view, 32, false}})},
        {"png", IconOf({{view, 32, true}})},
        {"sizes", ThreeSizes()},
        {"hand_made", HandMadeIcon()},
    };
    const std::filesystem::path dir = std::filesystem::path(QX5_SOURCE_DIR) / "fuzz/corpus/ico";
    const bool write = std::getenv("QX5_WRITE_SEEDS") != nullptr;
    for (const auto& [name, bytes] : seeds) {
        if (write) std::ofstream(dir / name, std::ios::binary) << bytes;
        std::ifstream in(dir / name, std::ios::binary);
        const std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(stored, bytes) << name;
    }
}

}  // namespace
