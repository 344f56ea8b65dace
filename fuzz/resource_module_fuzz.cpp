// SPDX-License-Identifier: MIT
// Resource-only modules from arbitrary bytes: refused, or every lookup answers data inside the
// module or "not found"; the name lists and texts found are read whole.
#include <cstddef>
#include <cstdint>

#include "platform/resource_module.h"
#include "platform/resource_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto module = TResourceModule::FromBytes(std::vector<uint8_t>(data, data + size));
    if (!module) return 0;
    std::span<const uint8_t> found;
    for (const char* type : {"COLORNAMES", "SIZENAMES", "FILERESNAMES"})
        if (module->Find(TResourceId::Of(type), TResourceId::Of(1), found))
            for (const std::u16string& name : ReadResourceStringList(found))
                if (module->Find(TResourceId::Of("TEXTFILE"), TResourceId::Of(name), found))
                    (void)ReadResourceText(found);
    for (const char* name : {"BLUE_BUTTON_BMP", "BLUE_CHECK_BMP"})
        (void)module->Find(TResourceId::Of(RT_BITMAP), TResourceId::Of(name), found);
    (void)module->Find(TResourceId::Of(RT_BITMAP), TResourceId::Of(7), found);
    return 0;
}
