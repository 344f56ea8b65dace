// SPDX-License-Identifier: MIT
// ".theme" streams from arbitrary bytes: loaded whole and saved again, or refused with the
// theme unchanged.
#include <cstddef>
#include <cstdint>

#include "msstyles/Theme_msux.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto theme = Create<TGzThemeMsStyles>();
    TMemoryStream stream;
    if (size) stream.WriteBuffer(data, static_cast<int64_t>(size));
    stream.SetPosition(0);
    if (theme->LoadFromStream(stream)) {
        TMemoryStream again;
        if (!theme->SaveToStream(again)) __builtin_trap();
    } else if (theme->Images.Count() != 0 || !theme->Ini.Lines().empty()) {
        __builtin_trap();
    }
    return 0;
}
