// SPDX-License-Identifier: MIT
// Bitmap records from arbitrary bytes: each is loaded or refused with EReadError, never more.
#include <cstddef>
#include <cstdint>

#include "framework/Classes.h"
#include "framework/SysUtils.h"
#include "graphics/Gz_bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TMemoryStream stream;
    if (size) stream.WriteBuffer(data, static_cast<int64_t>(size));
    stream.SetPosition(0);
    TgzBitmap bitmap;
    // Records follow one another as in a skin source, until one is refused or the bytes end.
    for (int i = 0; i < 64 && stream.Position() < stream.Size(); ++i) {
        const int64_t before = stream.Position();
        try {
            bitmap.LoadFromStream(stream);
        } catch (const EReadError&) {
            if (stream.Position() != before) __builtin_trap();
            break;
        }
        bitmap.CheckingTransparent(gzFuchsia);
        bitmap.CheckingAlphaBlend();
    }
    return 0;
}
