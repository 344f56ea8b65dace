// SPDX-License-Identifier: MIT
#pragma once
// TGzOfficeXPTheme: the flat look in other colours, with a 21-pixel glyph column in popup menus
// and no window frame of its own (forms keep their unthemed frame). Made by name ("OfficeXP");
// unlike the flat kind, its colours follow the hue and brightness shifts.
#include "builtin/Theme_flat.h"

class TGzOfficeXPTheme : public TGzFlatTheme {
    QX5_CLASS(TGzOfficeXPTheme, TGzFlatTheme)
public:
    TGzOfficeXPTheme() { MenuGlyphWidth = 21; }
    static std::string GetThemeName() { return "OfficeXP"; }

    void ResetThemeColors() override;
    void ResetThemeFonts() override;
    bool IsWindowDefined(TgzWindowSubclass Subclass, std::string_view ObjectName) override;
};
