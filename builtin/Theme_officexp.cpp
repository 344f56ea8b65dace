// The Office XP kind's tables and its undefined window frame.
#include "builtin/Theme_officexp.h"

#include "framework/Graphics.h"
#include "framework/TypInfo.h"

TClass TGzOfficeXPTheme::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzOfficeXPTheme>().Build();
    return &Info;
}

void TGzOfficeXPTheme::ResetThemeColors()
{
    // Hint and BarDock are not this kind's to set.
    static constexpr std::pair<TgzThemeColor, TColor> kReset[] = {
        {ktcCaptionNormal, clBlue},             {ktcCaptionInactive, clBtnFace},       {ktcWindowBorder, clGray},
        {ktcWindow, clBtnFace},                 {ktcBorder, clHighlight},              {ktcPanelNormal, clBtnFace},
        {ktcPanelDisabled, clBtnFace},          {ktcButtonNormal, clBtnFace},          {ktcButtonHot, TColor(0x00D2BDB6)},
        {ktcButtonPressed, TColor(0x00B59285)}, {ktcButtonFocused, TColor(0x00B59285)}, {ktcButtonDisabled, clBtnFace},
        {ktcEditNormal, clWhite},               {ktcEditHot, clWhite},                 {ktcEditFocused, clWhite},
        {ktcEditDisabled, clWhite},             {ktcEditSelection, TColor(0x00B59285)}, {ktcList, clWhite},
        {ktcTree, clWhite},                     {ktcGrid, clWhite},
    };
    for (const auto& [index, colour] : kReset) Colors().SetColor(index, colour);
    Colors().ChangeColorsHue(Hue());
    Colors().ChangeColorsBrightness(Brightness());
}

void TGzOfficeXPTheme::ResetThemeFonts()
{
    TgzThemeFonts& f = Fonts();
    const TFontStyles bold{fsBold};
    ::SetFont(*f[ktfCaptionTextNormal], "Tahoma", 10, clWhite, bold);
    ::SetFont(*f[ktfCaptionTextInactive], "Tahoma", 10, clSilver, bold);
    ::SetFont(*f[ktfSmCaptionTextNormal], "Tahoma", 8, clWhite, bold);
    ::SetFont(*f[ktfSmCaptionTextInactive], "Tahoma", 8, clSilver, bold);
    auto plain = [&](TgzThemeFont From, TgzThemeFont To, TColor Colour) {
        for (int i = From; i <= To; ++i) ::SetFont(*f[static_cast<TgzThemeFont>(i)], "Tahoma", 8, Colour, {});
    };
    plain(ktfButtonTextNormal, ktfButtonTextFocused, clBlack);
    plain(ktfCheckBoxTextNormal, ktfEditBoxTextHot, clBlack);
    plain(ktfHeaderSectionTextNormal, ktfHeaderSectionTextDisabled, clBlack);
    for (TgzThemeFont i : {ktfButtonTextDisabled, ktfEditBoxTextDisabled, ktfMenuItemTextDisabled, ktfToolItemTextDisabled,
                           ktfPopupMenuItemTextDisabled})
        plain(i, i, clGray);
    plain(ktfEditBoxTextSelected, ktfEditBoxTextSelected, clWhite);
    f.ChangeFontsHue(Hue());
    f.ChangeFontsBrightness(Brightness());
}

bool TGzOfficeXPTheme::IsWindowDefined(TgzWindowSubclass, std::string_view) { return false; }
