// SPDX-License-Identifier: MIT
// A theme file of unknown kind from arbitrary bytes, as the registry meets it: every registered
// kind's probe looks at it in turn, the first that accepts it loads it, and what loads draws.
// Nothing may come back half made.
#include <cstddef>
#include <cstdint>

#include "controls/Gz_theme_kinds.h"
#include "framework/Classes.h"
#include "graphics/Gz_bitmap.h"
#include "theme/Gz_theme_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = [] {
        RegisterThemeKinds();
        return true;
    }();
    (void)registered;
    TMemoryStream stream;
    if (size) stream.WriteBuffer(data, static_cast<int64_t>(size));
    stream.SetPosition(0);
    std::unique_ptr<TgzTheme> theme = LoadThemeFromStream(stream);
    if (!theme) return 0;
    TgzBitmap target;
    target.SetSize(80, 60);
    const TgzWindowInfo window = WindowInfo(TRect{0, 0, 80, 40}, {kwdsActive}, TRect{}, {kwbClose, kwbMin}, u"", false);
    theme->WindowDraw(kwscStandard, *target.GetCanvas(), window, "default");
    theme->ButtonDraw(kbscButton, *target.GetCanvas(), ButtonInfo(TRect{2, 42, 60, 58}, kbdsDefaultHot), "default");
    TMemoryStream again;
    SaveThemeToStream(theme.get(), again);
    return 0;
}
