// SPDX-License-Identifier: MIT
// Platform bitmap files and resources from arbitrary bytes (the first byte chooses which):
// decoded whole, or refused with the output untouched.
#include <cstddef>
#include <cstdint>

#include "platform/bitmap_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const std::span<const uint8_t> bytes(data + 1, size - 1);
    TDecodedBitmap bitmap;
    bitmap.Width = -7;
    const bool ok = data[0] & 1 ? DecodeBitmapResource(bytes, bitmap) : DecodeBitmapFile(bytes, bitmap);
    if (!ok) {
        if (bitmap.Width != -7 || !bitmap.Pixels.empty()) __builtin_trap();
        return 0;
    }
    if (bitmap.Width <= 0 || bitmap.Height <= 0 ||
        bitmap.Pixels.size() != static_cast<size_t>(bitmap.Width) * static_cast<size_t>(bitmap.Height))
        __builtin_trap();
    if (!bitmap.HasAlpha)
        for (uint32_t p : bitmap.Pixels)
            if (p >> 24 != 0xFF) __builtin_trap();
    return 0;
}
