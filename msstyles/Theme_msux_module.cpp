// SPDX-License-Identifier: MIT
#include "msstyles/Theme_msux_module.h"

#include <algorithm>

#include "framework/Encodings.h"
#include "graphics/Gz_bitmap.h"
#include "msstyles/Theme_msuxini.h"
#include "platform/bitmap_file.h"
#include "platform/resource_module.h"
#include "platform/resource_text.h"

namespace {

bool ReadNames(const TResourceModule& module, const char* type, std::vector<std::string>& out)
{
    std::span<const uint8_t> data;
    if (!module.Find(TResourceId::Of(type), TResourceId::Of(1), data)) return false;
    out.clear();
    for (const std::u16string& name : ReadResourceStringList(data)) out.push_back(Utf16ToUtf8(name));
    return !out.empty();
}

// Whether 32-bit pixels are meant to be drawn with their alpha. Visual-style files hold images
// whose alpha is only 0 and 255 (clear and opaque pixels, no colour key): drawn opaque, their
// clear pixels would turn into black blocks. An alpha that is all 0 was written without alpha
// and stays opaque; one that is all 255 draws the same either way, and faster opaque.
bool AlphaIsMeant(std::span<const uint32_t> Pixels)
{
    bool clear = false, opaque = false;
    for (const uint32_t p : Pixels) {
        const uint32_t a = p >> 24;
        if (a != 0 && a != 255) return true;
        (a == 0 ? clear : opaque) = true;
        if (clear && opaque) return true;
    }
    return false;
}

}  // namespace

bool msuxReadStyleModule(const TResourceModule& Module, int ColorIndex, int SizeIndex, TmsuxStyleModule& Out)
{
    TmsuxStyleModule style;
    if (!ReadNames(Module, "COLORNAMES", style.ColorNames) || !ReadNames(Module, "SIZENAMES", style.SizeNames) ||
        !ReadNames(Module, "FILERESNAMES", style.FileResNames))
        return false;
    // A size index past the size schemes would pick another colour scheme's text.
    if (ColorIndex < 0 || SizeIndex < 0 || static_cast<size_t>(SizeIndex) >= style.SizeNames.size()) return false;
    const size_t index = style.SizeNames.size() * static_cast<size_t>(ColorIndex) + static_cast<size_t>(SizeIndex);
    if (index >= style.FileResNames.size()) return false;
    std::span<const uint8_t> text;
    if (!Module.Find(TResourceId::Of("TEXTFILE"), TResourceId::Of(Utf8ToUtf16(style.FileResNames[index])), text))
        return false;
    style.IniLines = IniLinesFromResource(text);
    Out = std::move(style);
    return true;
}

bool msuxLoadModuleBitmap(const TResourceModule& Module, const std::string& Name, TgzBitmap& Out)
{
    std::span<const uint8_t> data;
    if (!Module.Find(TResourceId::Of(RT_BITMAP), TResourceId::Of(Utf8ToUtf16(Name)), data)) return false;
    bool hasAlpha = false;
    if (!Out.LoadFromBitmapResource(data, &hasAlpha)) return false;
    Out.AlphaBlend =
        hasAlpha && AlphaIsMeant({Out.Bits(), static_cast<size_t>(Out.Width()) * static_cast<size_t>(Out.Height())});
    return true;
}
