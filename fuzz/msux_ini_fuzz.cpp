// SPDX-License-Identifier: MIT
// Visual-style INI text resources from arbitrary bytes: split into lines (the one-pass reading
// of the resource agreeing with decoding then splitting), parsed into sections, and every
// section read by a section object; malformed numbers raise only EConvertError.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/SysUtils.h"
#include "graphics/Gz_bitmaplink.h"
#include "msstyles/Theme_msuxini.h"
#include "msstyles/Theme_msuxobjects.h"
#include "platform/resource_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    std::vector<std::string> lines = IniLinesFromText(ReadResourceText(bytes));
    // The one-pass reading of the resource must split and convert exactly as the two steps do.
    if (IniLinesFromResource(bytes).Strings() != lines) __builtin_trap();
    TmsuxIni ini;
    ini.SetStrings(lines);
    TgzBitmapList images;
    for (const std::string& line : ini.Lines()) {
        if (line.size() < 2 || line.front() != '[') continue;
        try {
            TmsuxThemeObject object(ini, nullptr, &images, line.substr(1, line.size() - 2));
            (void)object.PropCount();
        } catch (const EConvertError&) {
        }
    }
    return 0;
}
