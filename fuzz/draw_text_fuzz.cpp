// SPDX-License-Identifier: MIT
// DrawText over text that comes from stored themes and forms: any UTF-16 (lone surrogates,
// control characters, prefix runs), any flags and box, must lay out and draw inside the target
// without reading or writing outside it. Input: 4 bytes of flags, 2 of box width, 2 of box
// height (signed, little-endian), then the text as UTF-16LE.
#include "platform/dc.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8) return 0;
    const UINT flags = static_cast<UINT>(data[0] | (data[1] << 8) | (data[2] << 16) | (data[3] << 24));
    const int32_t width = static_cast<int16_t>(data[4] | (data[5] << 8));
    const int32_t height = static_cast<int16_t>(data[6] | (data[7] << 8));
    std::u16string text;
    for (size_t i = 8; i + 1 < size && text.size() < 2000; i += 2)
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));

    static std::vector<uint32_t> pixels(64 * 48);
    TDeviceContext dc(TPixelView{pixels.data(), 64, 48, 64});
    static const TFontRef font = [] {
        TLogFont lf;
        lf.FaceName = "Tahoma";
        lf.Height = -11;
        lf.Underline = true;
        return TRealisedFont::Create(lf);
    }();
    dc.SelectFont(font);
    dc.SetBkMode((flags & 1) ? OPAQUE : TRANSPARENT);
    TRect r{-5, -3, -5 + width, -3 + height};
    dc.DrawText(text, r, flags);
    TRect measured{0, 0, width, 0};
    dc.DrawText(text, measured, flags | DT_CALCRECT);
    dc.TextOut(width % 64, height % 48, text);
    return 0;
}
