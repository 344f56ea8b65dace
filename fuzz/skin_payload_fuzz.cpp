// SPDX-License-Identifier: MIT
// Skin sources from arbitrary bytes through each filter: the first byte picks the filter (or the
// sign probe), the rest is the container. Every input is loaded or refused; a refused one leaves
// the source empty.
#include <cstddef>
#include <cstdint>

#include "framework/Classes.h"
#include "skin/Theme_fc3objects_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        RegisterSkinObjects();
        RegisterSkinFilters();
        return true;
    }();
    (void)registered;
    if (size == 0) return 0;
    TMemoryStream stream;
    if (size > 1) stream.WriteBuffer(data + 1, static_cast<int64_t>(size - 1));
    stream.SetPosition(0);
    const std::vector<TClass>& filters = SkinFilters();
    TClass saved = DefaultFilter;
    DefaultFilter = filters[data[0] % filters.size()];
    TFcSkinSource source;
    const bool loaded = source.LoadFromStream(stream);
    DefaultFilter = saved;
    if (!loaded && (source.GetCount() != 0 || source.Bitmaps().Count() != 0)) __builtin_trap();
    if (loaded) {
        // What was read can be laid out, drawn into nothing and written again.
        for (int i = 0; i < source.GetCount(); ++i) source.GetObject(i)->SetBoundsRect({0, 0, 64, 48});
        TMemoryStream out;
        source.SaveToStream(out);
    }
    return 0;
}
