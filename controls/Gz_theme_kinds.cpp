// The one place that sees every theme kind: their explicit registration at start.
#include "controls/Gz_theme_kinds.h"

#include "theme/Gz_theme_manager.h"

void RegisterThemeKinds()
{
    TgzThemeManager& manager = ThemeManager();
    if (manager.GetThemeClass(TgzTheme::StaticClassName)) return;
    manager.RegisterTheme(TgzThemeKindOf<TgzTheme>());
    // Then, as they are built: flat, Office XP, visual style, skin file.
}
