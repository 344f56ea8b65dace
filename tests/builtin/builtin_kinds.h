// SPDX-License-Identifier: MIT
#pragma once
// The kinds this layer's tests need, registered as the program registers them (base, flat,
// Office XP first; controls/Gz_theme_kinds.cpp adds the kinds of the layers above). Tests of
// this layer may not reach the controls layer's registration. Later calls do nothing.
#include "builtin/Theme_flat.h"
#include "builtin/Theme_officexp.h"
#include "theme/Gz_theme_manager.h"

inline void RegisterBuiltinThemeKinds()
{
    TgzThemeManager& manager = ThemeManager();
    if (manager.GetThemeClass(TgzTheme::StaticClassName)) return;
    manager.RegisterTheme(TgzThemeKindOf<TgzTheme>());
    manager.RegisterTheme(TgzThemeKindOf<TGzFlatTheme>());
    manager.RegisterTheme(TgzThemeKindOf<TGzOfficeXPTheme>());
}
