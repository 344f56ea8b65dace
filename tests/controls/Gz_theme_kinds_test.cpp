// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "controls/Gz_theme_kinds.h"
#include "theme/Gz_theme_manager.h"

// Registering the theme kinds twice on a reset manager leaves the base TgzTheme kind at index 0
// and exactly once in the list; the manager is reset before and after.
TEST(GzThemeKinds, TheBaseKindComesFirstAndOnce)
{
    FinalizeThemeManager();
    RegisterThemeKinds();
    RegisterThemeKinds();
    ASSERT_GE(ThemeManager().GetThemeCount(), 1);
    EXPECT_EQ(ThemeManager().GetTheme(0), TgzThemeKindOf<TgzTheme>());
    int base = 0;
    for (int i = 0; i < ThemeManager().GetThemeCount(); ++i)
        base += ThemeManager().GetTheme(i) == TgzThemeKindOf<TgzTheme>();
    EXPECT_EQ(base, 1);
    FinalizeThemeManager();
}
