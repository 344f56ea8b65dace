// SPDX-License-Identifier: MIT
// The Office XP kind: its own tables reached through the registry, its shifted colours, its
// missing window frame and its wider menu column.
#include "builtin/Theme_officexp.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/display_scale.h"
#include "tests/builtin/builtin_kinds.h"
#include "tests/builtin/builtin_test_canvas.h"
#include "theme/Gz_theme_manager.h"

// The registry holds Office XP at index 2, after the base and flat kinds. Creating it through the
// kind gives its own tables.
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
    // The border is the system highlight colour itself, not an RGB value.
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
    // The loop runs over every window subclass from the standard window through the tool window.
    // This kind defines a frame for none of them.
    for (int s = kwscStandard; s <= kwscToolWindow; ++s)
        EXPECT_FALSE(IsObjectDefined(static_cast<TgzWindowSubclass>(s), "default", nullptr)) << s;
    EXPECT_TRUE(IsObjectDefined(kmscPopupMenu, "default", nullptr));
    EXPECT_TRUE(IsObjectDefined(kbscButton, "default", nullptr));
    // Clears CurrentTheme so later tests start without one.
    ReleaseTheme();
}

// Unlike the flat kind, a hue change here moves the colour table as well. A hue of 0 brings back
// the table values.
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
    // The fonts are reset from the table as well, so the red set above is black again.
    EXPECT_EQ(theme->Fonts()[ktfButtonTextNormal]->Color(), clBlack);
}

TEST(OfficeXPTheme, PopupItemsStandBesideA21PixelColumn)
{
    auto theme = Create<TGzOfficeXPTheme>();
    const TColor face = gzColorToRGB(clBtnFace) & 0x00FFFFFF;
    TTestCanvas item(80, 20);
    theme->MenuDrawItem(kmscPopupMenu, item.Canvas(), MenuItemInfo(TRect{0, 0, 80, 20}, kmicNormal, kmidsNormal),
                        "default");
    // In an item, columns 0..20 are the button-face glyph column and x = 21 is already the white
    // text area, all the way to the bottom-right corner.
    EXPECT_EQ(item.At(20, 10), face);
    EXPECT_EQ(item.At(21, 10), TColor(0x00FFFFFF));
    EXPECT_EQ(item.At(79, 19), TColor(0x00FFFFFF));

    TTestCanvas menu(80, 40);
    theme->MenuDraw(kmscPopupMenu, menu.Canvas(), MenuInfo(TRect{0, 0, 80, 40}), "default");
    // In the whole menu the face column reaches 23 pixels, two more than behind an item. The
    // menu's frame corner is grey.
    EXPECT_EQ(menu.At(22, 20), face);
    EXPECT_EQ(menu.At(23, 20), TColor(0x00FFFFFF));
    EXPECT_EQ(menu.At(0, 0), gzColorToRGB(clGray) & 0x00FFFFFF);

    TTestCanvas separator(80, 9);
    theme->MenuDrawItem(kmscPopupMenu, separator.Canvas(), MenuItemInfo(TRect{0, 0, 80, 9}, kmicSeparator, kmidsNormal),
                        "default");
    // In a 9-pixel separator, the grey line starts at x = 28 on the middle row, 4.
    EXPECT_EQ(separator.At(27, 4), TColor(0x00FFFFFF));
    EXPECT_EQ(separator.At(28, 4), gzColorToRGB(clGray) & 0x00FFFFFF);
}

// At the desktop's scale the popup's glyph columns (21 behind an item, 23 in the menu's frame),
// the separator's start and thickness and the check mark in its 16-pixel box grow with it.
TEST(OfficeXPTheme, PopupColumnsSeparatorAndCheckMarkFollowTheScale)
{
    auto theme = Create<TGzOfficeXPTheme>();
    const TColor face = gzColorToRGB(clBtnFace) & 0x00FFFFFF, white = TColor(0x00FFFFFF);
    const TColor grey = gzColorToRGB(clGray) & 0x00FFFFFF;
    struct Case {
        double Scale;
        int ItemColumn, MenuColumn, SeparatorStart, Line, Mark;  // Mark: the tick's least extent
    };
    // At 1.5, for example, the item column is 32 and the menu column 35. The separator starts at x
    // = 43 and is 2 pixels thick.
    const Case cases[] = {
        {1.0, 21, 23, 28, 1, 7},
        {1.5, 32, 35, 43, 2, 10},
        {2.0, 42, 46, 56, 2, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Scale);
        SetDisplayScale(c.Scale);
        // The item's height, 20 at 96 dpi, is scaled, so row h / 2 is the item's middle.
        const int h = ScaleLength(20);
        TTestCanvas item(200, h);
        theme->MenuDrawItem(kmscPopupMenu, item.Canvas(), MenuItemInfo(TRect{0, 0, 200, h}, kmicNormal, kmidsNormal),
                            "default");
        EXPECT_EQ(item.At(c.ItemColumn - 1, h / 2), face);
        EXPECT_EQ(item.At(c.ItemColumn, h / 2), white);

        TTestCanvas menu(200, 2 * h);
        theme->MenuDraw(kmscPopupMenu, menu.Canvas(), MenuInfo(TRect{0, 0, 200, 2 * h}), "default");
        EXPECT_EQ(menu.At(c.MenuColumn - 1, h), face);
        EXPECT_EQ(menu.At(c.MenuColumn, h), white);

        const int sh = ScaleLength(9);
        TTestCanvas separator(200, sh);
        theme->MenuDrawItem(kmscPopupMenu, separator.Canvas(),
                            MenuItemInfo(TRect{0, 0, 200, sh}, kmicSeparator, kmidsNormal), "default");
        EXPECT_EQ(separator.At(c.SeparatorStart - 1, sh / 2), white);
        EXPECT_EQ(separator.At(c.SeparatorStart, sh / 2), grey);
        // Column 100 crosses the separator, so its grey count is the line's thickness.
        EXPECT_EQ(separator.Count(TRect{100, 0, 101, sh}, clGray), c.Line);

        // The tick's ink in the item's glyph column.
        TTestCanvas glyph(c.ItemColumn, h);
        theme->MenuDrawItemGlyph(kmscPopupMenu, glyph.Canvas(),
                                 MenuItemInfo(TRect{0, 0, 200, h}, kmicNormal, kmidsNormal),
                                 MenuGlyphInfo(TRect{0, 0, c.ItemColumn, h}, kmgCheckGlyph), "default");
        // Starts as an inverted empty box, so the first tick pixel found sets every edge.
        TRect ink{c.ItemColumn, h, 0, 0};
        // The tick is drawn in the canvas font's colour, and that colour is what the loop looks
        // for.
        const TColor tick = gzColorToRGB(glyph.Canvas().Font()->Color()) & 0x00FFFFFF;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < c.ItemColumn; ++x)
                if (glyph.At(x, y) == tick)
                    ink = {std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                           std::max(ink.Bottom, y + 1)};
        ASSERT_FALSE(ink.IsEmpty());
        // The tick's box must be at least Mark pixels on its shorter side and must fit in the
        // scaled 16-pixel box.
        EXPECT_GE(std::min(ink.Width(), ink.Height()), c.Mark);
        EXPECT_LE(std::max(ink.Width(), ink.Height()), ScaleLength(16));
    }
    // Sets the scale back to 1 for the tests that follow.
    SetDisplayScale(1.0);
}
