// The Office XP kind: its own tables reached through the registry, its shifted colours, its
// missing window frame and its wider menu column.
#include "builtin/Theme_officexp.h"

#include <gtest/gtest.h>

#include "tests/builtin/builtin_kinds.h"
#include "tests/builtin/builtin_test_canvas.h"
#include "theme/Gz_theme_manager.h"

TEST(OfficeXPTheme, MadeThroughTheRegistryWithItsOwnTables)
{
    RegisterBuiltinThemeKinds();
    TgzThemeManager& manager = ThemeManager();
    ASSERT_GE(manager.GetThemeCount(), 3);
    TgzThemeClass kind = manager.GetTheme(2);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->Class, TGzOfficeXPTheme::StaticClass());
    EXPECT_EQ(kind->GetThemeName(), "OfficeXP");
    EXPECT_TRUE(kind->GetThemeConfig().IsBuilding);

    std::unique_ptr<TgzTheme> theme = kind->Create();
    EXPECT_EQ(theme->Colors()[ktcBorder], clHighlight);
    EXPECT_EQ(theme->Colors()[ktcButtonHot], TColor(0x00D2BDB6));
    EXPECT_EQ(theme->Fonts()[ktfCaptionTextNormal]->Color(), clWhite);
    EXPECT_EQ(static_cast<TGzOfficeXPTheme&>(*theme).MenuGlyphWidth, 21);
}

TEST(OfficeXPTheme, DefinesNoWindowButTheFlatFamilies)
{
    RegisterBuiltinThemeKinds();
    ChangeTheme(std::string_view("OfficeXP"));
    ASSERT_NE(CurrentTheme, nullptr);
    EXPECT_EQ(CurrentTheme->ClassName(), "TGzOfficeXPTheme");
    for (int s = kwscStandard; s <= kwscToolWindow; ++s)
        EXPECT_FALSE(IsObjectDefined(static_cast<TgzWindowSubclass>(s), "default", nullptr)) << s;
    EXPECT_TRUE(IsObjectDefined(kmscPopupMenu, "default", nullptr));
    EXPECT_TRUE(IsObjectDefined(kbscButton, "default", nullptr));
    ReleaseTheme();
}

TEST(OfficeXPTheme, HueShiftsColoursAndFontsAndZeroRestoresThem)
{
    auto theme = Create<TGzOfficeXPTheme>();
    const TColor hot = theme->Colors()[ktcButtonHot];
    const TColor caption = theme->Colors()[ktcCaptionNormal];
    theme->Fonts()[ktfButtonTextNormal]->SetColor(TColor(0x000000C0));
    theme->ChangeThemeHue(90);
    EXPECT_NE(theme->Colors()[ktcButtonHot], hot);
    EXPECT_NE(theme->Colors()[ktcCaptionNormal], caption);
    theme->ChangeThemeHue(0);
    EXPECT_EQ(theme->Colors()[ktcButtonHot], hot);
    EXPECT_EQ(theme->Colors()[ktcCaptionNormal], caption);
    EXPECT_EQ(theme->Fonts()[ktfButtonTextNormal]->Color(), clBlack);
}

TEST(OfficeXPTheme, PopupItemsStandBesideA21PixelColumn)
{
    auto theme = Create<TGzOfficeXPTheme>();
    const TColor face = gzColorToRGB(clBtnFace) & 0x00FFFFFF;
    TTestCanvas item(80, 20);
    theme->MenuDrawItem(kmscPopupMenu, item.Canvas(), MenuItemInfo(TRect{0, 0, 80, 20}, kmicNormal, kmidsNormal),
                        "default");
    EXPECT_EQ(item.At(20, 10), face);
    EXPECT_EQ(item.At(21, 10), TColor(0x00FFFFFF));
    EXPECT_EQ(item.At(79, 19), TColor(0x00FFFFFF));

    TTestCanvas menu(80, 40);
    theme->MenuDraw(kmscPopupMenu, menu.Canvas(), MenuInfo(TRect{0, 0, 80, 40}), "default");
    EXPECT_EQ(menu.At(22, 20), face);
    EXPECT_EQ(menu.At(23, 20), TColor(0x00FFFFFF));
    EXPECT_EQ(menu.At(0, 0), gzColorToRGB(clGray) & 0x00FFFFFF);

    TTestCanvas separator(80, 9);
    theme->MenuDrawItem(kmscPopupMenu, separator.Canvas(), MenuItemInfo(TRect{0, 0, 80, 9}, kmicSeparator, kmidsNormal),
                        "default");
    EXPECT_EQ(separator.At(27, 4), TColor(0x00FFFFFF));
    EXPECT_EQ(separator.At(28, 4), gzColorToRGB(clGray) & 0x00FFFFFF);
}
