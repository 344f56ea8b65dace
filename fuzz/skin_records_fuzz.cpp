// SPDX-License-Identifier: MIT
// Skin-object records from arbitrary bytes: binary records one after another (the first byte
// chooses the text form instead), each loaded, skipped or refused with a filer error.
#include <cstddef>
#include <cstdint>

#include "framework/Classes.h"
#include "skin/Theme_fc3objects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        RegisterSkinObjects();
        return true;
    }();
    (void)registered;
    if (size == 0) return 0;
    const bool text = data[0] & 1;
    TMemoryStream stream;
    if (size > 1) stream.WriteBuffer(data + 1, static_cast<int64_t>(size - 1));
    stream.SetPosition(0);
    auto owner = Create<TFcSkinObject>();
    for (int i = 0; i < 16 && stream.Position() < stream.Size(); ++i) {
        try {
            if (text) LoadSkinObject(stream, *owner);
            else LoadSkinObjectBinary(stream, *owner);
        } catch (const EFilerError&) {
            break;
        } catch (const EConvertError&) {
            break;
        }
    }
    owner->SetBoundsRect({0, 0, 100, 80});
    owner->AligningAll();
    return 0;
}
