// SPDX-License-Identifier: MIT
// Icon files from arbitrary bytes: decoded within their limits or refused, and an icon that
// refuses them keeps the picture it had.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/Classes.h"
#include "framework/Icons.h"

namespace {
const std::string& KnownIcon()
{
    static const std::string bytes = [] {
        uint32_t pixel = 0xFF123456u;
        std::string out;
        EncodeIconFile({{TPixelView{&pixel, 1, 1, 1}, 32, false}}, out);
        return out;
    }();
    return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<TIconImage> images;
    if (DecodeIconFile({data, size}, images)) {
        for (const TIconImage& i : images)
            if (i.Width <= 0 || i.Height <= 0 || i.Pixels.size() != size_t(i.Width) * size_t(i.Height))
                __builtin_trap();
    }
    TIcon icon;
    icon.SetData(KnownIcon());
    TMemoryStream stream;
    if (size) stream.WriteBuffer(data, static_cast<int64_t>(size));
    stream.SetPosition(0);
    try {
        icon.LoadFromStream(stream);
    } catch (const EInvalidGraphic&) {
        if (icon.Data() != KnownIcon() || icon.Images().size() != 1) __builtin_trap();
    }
    return 0;
}
