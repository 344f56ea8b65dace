// SPDX-License-Identifier: MIT
// The glazier and the links choose a built-in theme by name through one lookup.
#include "theme/Gz_engine_kinds.h"

#include "framework/SysUtils.h"
#include "theme/Gz_theme_manager.h"

TgzThemeClass FindBuildingKind(const std::string& Name)
{
    TgzThemeManager& manager = ThemeManager();
    for (int i = 0; i < manager.GetThemeCount(); ++i) {
        TgzThemeClass kind = manager.GetTheme(i);
        if (kind && kind->GetThemeConfig().IsBuilding && SameText(kind->GetThemeName(), Name)) return kind;
    }
    return nullptr;
}
