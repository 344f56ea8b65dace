// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "framework/Classes.h"
#include "framework/SysUtils.h"
#include "graphics/Gz_bitmap.h"

namespace {

// Writes v low byte first, so 0x01020304 becomes the bytes 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A bitmap record put together by hand, so the tests do not depend on SaveToStream.
std::vector<uint8_t> Record(const std::string& name, int32_t w, int32_t h, const std::vector<uint32_t>& pixels)
{
    // The layout is a 4-byte name length, the name's bytes with no terminator, then width, height
    // and the pixels as given. For "Button", 3 x 2 that is 4 + 6 + 4 + 4 + 24 = 42 bytes.
    std::vector<uint8_t> out;
    PutU32(out, static_cast<uint32_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    PutU32(out, static_cast<uint32_t>(w));
    PutU32(out, static_cast<uint32_t>(h));
    for (uint32_t p : pixels) PutU32(out, p);
    return out;
}

// Rewinding after the write is needed: without SetPosition(0), LoadFromStream would start reading
// at the end.
void Load(TMemoryStream& s, const std::vector<uint8_t>& bytes)
{
    s.Clear();
    s.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    s.SetPosition(0);
}

std::vector<uint32_t> PixelsOf(const TgzBitmap& b)
{
    // Width is widened to size_t before the multiply, so the pixel count is formed in the wider
    // type.
    return std::vector<uint32_t>(b.Bits(), b.Bits() + static_cast<size_t>(b.Width()) * b.Height());
}

}  // namespace

TEST(GzBitmapStream, RecordsRoundTripTopRowFirst)
{
    TgzBitmap a;
    a.SetSize(3, 2);
    // Each multiple of 0x01020304 up to 6 gives a pixel with distinct bytes and no overflow, so a
    // swapped or reordered pixel shows.
    for (int i = 0; i < 6; ++i) a.Bits()[i] = 0x01020304u * (i + 1);
    a.Name = "Button";
    TMemoryStream s;
    a.SaveToStream(s);
    const std::vector<uint8_t> want = Record("Button", 3, 2, PixelsOf(a));
    // An ASSERT on the size stops before the byte comparison, which would otherwise report a long
    // mismatch.
    ASSERT_EQ(s.Size(), static_cast<int64_t>(want.size()));
    EXPECT_EQ(std::vector<uint8_t>(s.Memory(), s.Memory() + s.Size()), want);

    s.SetPosition(0);
    TgzBitmap b;
    // AlphaBlend is set before loading to show that loading leaves it alone.
    b.AlphaBlend = true;
    b.LoadFromStream(s);
    EXPECT_EQ(b.Name, "Button");
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Height(), 2);
    EXPECT_EQ(PixelsOf(b), PixelsOf(a));
    EXPECT_TRUE(b.AlphaBlend);  // the flags are the caller's business
    // A load consumes exactly one record and nothing after it.
    EXPECT_EQ(s.Position(), s.Size());
}

TEST(GzBitmapStream, ANonPositiveHeightMeansBottomRowFirst)
{
    TMemoryStream s;
    // A height of -2 means the two stored rows come bottom first, so the stored A row ends up at
    // the bottom.
    Load(s, Record("flip", 2, -2, {0xA, 0xA, 0xB, 0xB}));
    TgzBitmap b;
    b.LoadFromStream(s);
    EXPECT_EQ(PixelsOf(b), (std::vector<uint32_t>{0xB, 0xB, 0xA, 0xA}));
}

TEST(GzBitmapStream, EmptyRecordsCarryANameAndNoPixels)
{
    TgzBitmap empty;
    empty.Name = "none";
    TMemoryStream s;
    empty.SaveToStream(s);
    EXPECT_EQ(std::vector<uint8_t>(s.Memory(), s.Memory() + s.Size()), Record("none", 0, 0, {}));

    // Two records back to back: the empty one consumes no pixel bytes.
    std::vector<uint8_t> bytes = Record("zero", 0, 5, {});
    // This record sits right after the empty one, so a load that read pixel bytes for a zero width
    // would misread it.
    const std::vector<uint8_t> second = Record("one", 1, 1, {0xFF00FF00});
    bytes.insert(bytes.end(), second.begin(), second.end());
    Load(s, bytes);
    TgzBitmap b;
    b.SetSize(2, 2);
    b.LoadFromStream(s);
    EXPECT_EQ(b.Name, "zero");
    // The width is 0, so there is nothing to allocate and the old 2 x 2 pixels stay.
    EXPECT_EQ(b.Width(), 2);  // nothing to size: the pixels stay
    // The empty record is 4 + 4 ("zero") + 4 + 4 = 16 bytes, so the stream stops at the start of
    // the second record.
    EXPECT_EQ(s.Position(), 16);
    b.LoadFromStream(s);
    EXPECT_EQ(b.Name, "one");
    EXPECT_EQ(PixelsOf(b), std::vector<uint32_t>{0xFF00FF00});
}

TEST(GzBitmapStream, HostileRecordsAreRefusedWithoutTouchingAnything)
{
    // The length claims 1000 name bytes, but only one byte follows.
    std::vector<uint8_t> truncatedName;
    PutU32(truncatedName, 1000);
    truncatedName.push_back('x');
    // Name length 0 and width 1, but no height field at all.
    std::vector<uint8_t> shortHeader;
    PutU32(shortHeader, 0);
    PutU32(shortHeader, 1);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"negative width", Record("n", -2, 1, {1, 2})},
        {"width times height overflows", Record("o", INT32_MAX, INT32_MAX, {1, 2, 3})},
        {"huge but short", Record("h", 65536, 65536, {1})},
        {"smallest height", Record("m", 1, INT32_MIN, {1})},
        {"truncated pixels", Record("t", 2, 2, {1, 2, 3})},
        {"name past the end", truncatedName},
        {"header cut short", shortHeader},
        {"nothing at all", {}},
    };
    // Each case starts from a known 1 x 1 named bitmap, so any partial write by a refused load
    // would show.
    for (const auto& c : cases) {
        TgzBitmap b;
        b.SetSize(1, 1);
        b.SetPixel(0, 0, 0x12345678);
        b.Name = "kept";
        TMemoryStream s;
        Load(s, c.bytes);
        EXPECT_THROW(b.LoadFromStream(s), EReadError) << c.what;
        // A refused load also leaves the stream where it started.
        EXPECT_EQ(s.Position(), 0) << c.what;
        EXPECT_EQ(b.Name, "kept") << c.what;
        EXPECT_EQ(b.Width(), 1) << c.what;
        EXPECT_EQ(b.GetPixel(0, 0), 0x12345678u) << c.what;
    }
}
