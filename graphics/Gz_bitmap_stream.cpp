// SPDX-License-Identifier: MIT
// The bitmap record: name, width, height and the pixels, as skin sources store their bitmaps.
#include <bit>
#include <cstdlib>

#include "framework/Classes.h"
#include "framework/SysUtils.h"
#include "graphics/Gz_bitmap.h"

static_assert(std::endian::native == std::endian::little, "pixels are stored as they lie in memory");

namespace {

uint32_t ReadU32(TStream& s)
{
    uint8_t b[4];
    s.ReadBuffer(b, 4);
    return b[0] | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
}

void WriteU32(TStream& s, uint32_t v)
{
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 24)};
    s.WriteBuffer(b, 4);
}

// Puts the stream back where the record began and refuses it.
[[noreturn]] void Refuse(TStream& s, int64_t start, const char* why)
{
    s.SetPosition(start);
    throw EReadError(std::string("Invalid bitmap record: ") + why);
}

}  // namespace

void TgzBitmap::LoadFromStream(TStream& Stream)
{
    const int64_t start = Stream.Position();
    const int64_t size = Stream.Size();
    auto remaining = [&] { return size - Stream.Position(); };
    try {
        const uint32_t nameLength = ReadU32(Stream);
        if (nameLength > remaining()) Refuse(Stream, start, "the name runs past the end");
        std::string name(nameLength, '\0');
        if (nameLength) Stream.ReadBuffer(name.data(), nameLength);
        const auto w = static_cast<int32_t>(ReadU32(Stream));
        const auto h = static_cast<int32_t>(ReadU32(Stream));
        // A negative width has no meaning, and the smallest height has no absolute value.
        if (w < 0 || h == INT32_MIN) Refuse(Stream, start, "impossible size");
        const int64_t rows = std::llabs(static_cast<int64_t>(h));
        // Checked against what the stream holds before anything is allocated.
        if (int64_t{w} * rows > remaining() / 4) Refuse(Stream, start, "the pixels run past the end");
        if (w == 0 || rows == 0) {  // nothing to size, no pixel bytes
            Name = std::move(name);
            return;
        }
        // Read aside, so that a stream that ends early after all leaves this bitmap as it was.
        TgzBitmap loaded;
        loaded.Resize(w, static_cast<int>(rows), false);  // every pixel is read next
        Stream.ReadBuffer(loaded.Bits(), int64_t{w} * rows * 4);
        if (h < 0) loaded.FlipHorz();
        TakePixelsFrom(loaded);
        Name = std::move(name);
    } catch (const EReadError&) {
        Stream.SetPosition(start);
        throw;
    }
}

void TgzBitmap::SaveToStream(TStream& Stream) const
{
    WriteU32(Stream, static_cast<uint32_t>(Name.size()));
    if (!Name.empty()) Stream.WriteBuffer(Name.data(), static_cast<int64_t>(Name.size()));
    WriteU32(Stream, static_cast<uint32_t>(FWidth));
    WriteU32(Stream, static_cast<uint32_t>(FHeight));
    if (Pixels) Stream.WriteBuffer(Pixels.get(), int64_t{FWidth} * FHeight * 4);
}
