// SPDX-License-Identifier: MIT
// PCX pictures from arbitrary bytes: loaded or refused with the bitmap untouched.
#include <cstddef>
#include <cstdint>

#include "framework/Classes.h"
#include "graphics/Gz_bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TMemoryStream stream;
    if (size) stream.WriteBuffer(data, static_cast<int64_t>(size));
    stream.SetPosition(0);
    TgzBitmap bitmap;
    bitmap.SetSize(1, 1);
    bitmap.SetPixel(0, 0, 0x12345678);
    if (!bitmap.LoadFromPcxStream(stream) && bitmap.GetPixel(0, 0) != 0x12345678u) __builtin_trap();
    return 0;
}
