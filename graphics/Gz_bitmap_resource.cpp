// SPDX-License-Identifier: MIT
// Bitmap resources built into the program: a table of bitmap records under a module name and
// a resource name, filled by the generated resource code at start-up.
#include <vector>

#include "framework/Classes.h"
#include "framework/SysUtils.h"
#include "graphics/Gz_bitmap.h"
#include "platform/bitmap_file.h"

namespace {

struct TResource {
    std::string Module;
    std::string Name;
    std::span<const uint8_t> Record;
};

std::vector<TResource>& Resources()
{
    static auto* table = new std::vector<TResource>;  // outlives every static user
    return *table;
}

const TResource* FindResource(std::string_view module, std::string_view name)
{
    for (const TResource& r : Resources())
        if (SameText(r.Module, module) && SameText(r.Name, name)) return &r;
    return nullptr;
}

}  // namespace

void gzRegisterBitmapResource(std::string_view Module, std::string_view Name, std::span<const uint8_t> Record)
{
    for (TResource& r : Resources())
        if (SameText(r.Module, Module) && SameText(r.Name, Name)) {
            r.Record = Record;
            return;
        }
    Resources().push_back({std::string(Module), std::string(Name), Record});
}

bool TgzBitmap::LoadFromResource(std::string_view Module, std::string_view Name)
{
    const TResource* r = FindResource(Module, Name);
    if (!r) return false;
    TMemoryStream stream;
    stream.WriteBuffer(r->Record.data(), static_cast<int64_t>(r->Record.size()));
    stream.SetPosition(0);
    TgzBitmap loaded;
    try {
        loaded.LoadFromStream(stream);
    } catch (const EReadError&) {
        return false;
    }
    if (loaded.Empty()) return false;
    // As a 32-bit picture assigned to the bitmap: pixels as they are, the name kept, the
    // blending flag checked.
    TakePixelsFrom(loaded);
    CheckingAlphaBlend();
    return true;
}

bool TgzBitmap::LoadFromBitmapResource(std::span<const uint8_t> Bytes, bool* HasAlpha)
{
    // Decoded aside, so that damaged data leaves this bitmap as it was.
    TgzBitmap loaded;
    TDecodedBitmap info;
    const TBitmapTarget target = [&](int32_t W, int32_t H) -> uint32_t* {
        try {
            loaded.Resize(W, H, false);  // every pixel is written next
        } catch (const EgzBitmapError&) {
            return nullptr;
        }
        return loaded.Bits();
    };
    if (!DecodeBitmapResource(Bytes, target, info)) return false;
    TakePixelsFrom(loaded);
    if (HasAlpha) *HasAlpha = info.HasAlpha;
    return true;
}
