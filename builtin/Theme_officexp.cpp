// SPDX-License-Identifier: MIT
// The Office XP kind's tables and its undefined window frame.
#include "builtin/Theme_officexp.h"

#include "framework/Graphics.h"
#include "framework/TypInfo.h"

TClass TGzOfficeXPTheme::StaticClass()
{
    // Built once, on the first call, and shared by every later caller.
    static const TClassInfo Info = TClassBuilder<TGzOfficeXPTheme>().Build();
    return &Info;
}

void TGzOfficeXPTheme::ResetThemeColors()
{
    // Hint and BarDock are not this kind's to set.
    static constexpr std::pair<TgzThemeColor, TColor> kReset[] = {
        {ktcCaptionNormal, clBlue},
        {ktcCaptionInactive, clBtnFace},
        {ktcWindowBorder, clGray},
        {ktcWindow, clBtnFace},
        {ktcBorder, clHighlight},
        {ktcPanelNormal, clBtnFace},
        {ktcPanelDisabled, clBtnFace},
        {ktcButtonNormal, clBtnFace},
        {ktcButtonHot, TColor(0x00D2BDB6)},
        {ktcButtonPressed, TColor(0x00B59285)},
        {ktcButtonFocused, TColor(0x00B59285)},
        {ktcButtonDisabled, clBtnFace},
        {ktcEditNormal, clWhite},
        {ktcEditHot, clWhite},
        {ktcEditFocused, clWhite},
        {ktcEditDisabled, clWhite},
        {ktcEditSelection, TColor(0x00B59285)},
        {ktcList, clWhite},
        {ktcTree, clWhite},
        {ktcGrid, clWhite},
    };
    // Every listed entry is set first and the hue and brightness shifts run afterwards, so the
    // shifts act on the values just reset; colours not listed keep what they had.
    for (const auto& [index, colour] : kReset) Colors().SetColor(index, colour);
    Colors().ChangeColorsHue(Hue());
    Colors().ChangeColorsBrightness(Brightness());
}

void TGzOfficeXPTheme::ResetThemeFonts() { ResetCodeDrawnFonts(clWhite, clSilver, false); }

// False for every subclass and object name, so this kind never draws a window frame.
bool TGzOfficeXPTheme::IsWindowDefined(TgzWindowSubclass, std::string_view) { return false; }
