// SPDX-License-Identifier: MIT
// The one place that sees every theme kind: their explicit registration at start.
#include "controls/Gz_theme_kinds.h"

#include "controls/Gz_accessible.h"

#include "builtin/Theme_flat.h"
#include "builtin/Theme_officexp.h"
#include "msstyles/Theme_msux.h"
#include "skin/Theme_fc3.h"
#include "theme/Gz_theme_manager.h"

void RegisterThemeKinds()
{
    TgzThemeManager& manager = ThemeManager();
    RegisterControlAccessibles();
    if (manager.GetThemeClass(TgzTheme::StaticClassName)) return;
    manager.RegisterTheme(TgzThemeKindOf<TgzTheme>());
    manager.RegisterTheme(TgzThemeKindOf<TGzFlatTheme>());
    manager.RegisterTheme(TgzThemeKindOf<TGzOfficeXPTheme>());
    manager.RegisterTheme(TgzThemeKindOf<TGzThemeMsStyles>());
    manager.RegisterTheme(TgzThemeKindOf<TGzSkinFile>());
}
