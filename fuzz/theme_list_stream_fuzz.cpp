// SPDX-License-Identifier: MIT
// A theme list item's ThemeStream value from arbitrary bytes: refused with EReadError and the
// item left empty, or read, written again and read back to the same item.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "framework/SysUtils.h"
#include "theme/Gz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TGzThemeList list;
    TGzThemeStream* item = list.Themes()->Add();
    TMemoryStream value;
    if (size) value.WriteBuffer(data, static_cast<int64_t>(size));
    value.SetPosition(0);
    try {
        item->ReadThemeStream(value);
    } catch (const EReadError&) {
        if (item->Data.Size() != 0 || item->ThemeStore != "(empty)") __builtin_trap();
        return 0;
    }
    TMemoryStream written;
    item->WriteThemeStream(written);
    written.SetPosition(0);
    TGzThemeStream* again = list.Themes()->Add();
    again->ReadThemeStream(written);
    if (again->ThemeStore != item->ThemeStore || again->Data.Size() != item->Data.Size()) __builtin_trap();
    if (item->Data.Size() &&
        std::memcmp(again->Data.Memory(), item->Data.Memory(), static_cast<size_t>(item->Data.Size())) != 0)
        __builtin_trap();
    (void)item->GetTheme();
    return 0;
}
