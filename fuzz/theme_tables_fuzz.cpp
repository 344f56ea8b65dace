// SPDX-License-Identifier: MIT
// A theme's stored tables from arbitrary bytes, in the order a skin source keeps them: colours,
// system colours, fonts, options. Each table is read or refused with EReadError or
// EConvertError, never more.
#include <cstddef>
#include <cstdint>

#include "framework/Classes.h"
#include "framework/SysUtils.h"
#include "theme/Gz_theme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TMemoryStream stream;
    if (size) stream.WriteBuffer(data, static_cast<int64_t>(size));
    stream.SetPosition(0);
    TgzThemeColors colors;
    TgzThemeSysColors sysColors;
    TgzThemeFonts fonts;
    TgzThemeOptions options;
    try {
        colors.LoadFromStream(stream);
        sysColors.LoadFromStream(stream);
        fonts.LoadFromStream(stream);
        options.LoadFromStream(stream);
    } catch (const EReadError&) {
    } catch (const EConvertError&) {
    }
    // Whatever was read writes out again.
    TMemoryStream out;
    colors.SaveToStream(out);
    sysColors.SaveToStream(out);
    fonts.SaveToStream(out);
    options.SaveToStream(out);
    return 0;
}
