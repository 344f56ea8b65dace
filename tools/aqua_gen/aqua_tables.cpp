// SPDX-License-Identifier: MIT
// Colours and fonts that match the gel pieces: white and pearl surfaces, aqua selections, black
// text, white bold captions.
#include "tools/aqua_gen/aqua_tables.h"

#include "skin/Theme_fc3objects_source.h"
#include "tools/aqua_gen/aqua_tree_build.h"

namespace Aqua {

// Fills the theme-colour table, the system-colour table and the font table. Bgr takes red, green
// and blue, in that order, and packs red into the low byte; for example, the aqua value Bgr(52,
// 140, 232) becomes 0xE88C34.
void FillTables(TFcSkinSource& Source)
{
    // These values are shared by all three tables, so that, for example, the button face, the
    // panel and the window background stay the same colour.
    const TColor aqua = Bgr(52, 140, 232), pearl = Bgr(232, 238, 246), face = Bgr(0xEE, 0xF2, 0xF7);
    const TColor gray = Bgr(0x8C, 0x94, 0xA0);
    struct TColorEntry {
        TgzThemeColor Slot;
        TColor Value;
    };
    const TColorEntry colors[] = {
        {ktcCaptionNormal, clWhite},
        {ktcCaptionInactive, Bgr(0xE4, 0xEA, 0xF2)},
        {ktcWindowBorder, Bgr(30, 81, 135)},
        {ktcWindow, face},
        {ktcBorder, Bgr(30, 81, 135)},
        {ktcPanelNormal, face},
        {ktcPanelDisabled, pearl},
        {ktcButtonNormal, aqua},
        {ktcButtonHot, Bgr(86, 170, 250)},
        {ktcButtonPressed, Bgr(28, 100, 196)},
        {ktcButtonFocused, aqua},
        {ktcButtonDisabled, Bgr(168, 178, 190)},
        {ktcEditNormal, clWhite},
        {ktcEditHot, clWhite},
        {ktcEditFocused, clWhite},
        {ktcEditDisabled, pearl},
        {ktcEditSelection, aqua},
        {ktcHint, Bgr(0xFF, 0xFB, 0xE0)},
        {ktcList, clWhite},
        {ktcTree, clWhite},
        {ktcGrid, clWhite},
        {ktcBarDock, pearl},
    };
    // Only the slots listed above are set; any other slot keeps whatever the source already holds.
    for (const TColorEntry& e : colors) Source.Colors().SetColor(e.Slot, e.Value);

    // Each system-colour constant is mapped to the colour it takes under this theme. The highlight
    // and the active caption use the same aqua as the theme's selections.
    const struct {
        TColor Key;
        TColor Value;
    } sys[] = {
        {clActiveBorder, Bgr(0xD4, 0xD0, 0xC8)},
        {clActiveCaption, aqua},
        {clAppWorkSpace, Bgr(0xC8, 0xD0, 0xDC)},
        {clBackground, Bgr(0x3A, 0x6E, 0xA5)},
        {clBtnFace, face},
        {clBtnHighlight, clWhite},
        {clBtnShadow, Bgr(0xA0, 0xAC, 0xBC)},
        {clBtnText, clBlack},
        {clCaptionText, clWhite},
        {clGrayText, gray},
        {clHighlight, aqua},
        {clHighlightText, clWhite},
        {clInactiveBorder, Bgr(0xD4, 0xD0, 0xC8)},
        {clInactiveCaption, Bgr(168, 178, 190)},
        {clInactiveCaptionText, Bgr(0xE4, 0xEA, 0xF2)},
        {clInfoBk, Bgr(0xFF, 0xFB, 0xE0)},
        {clInfoText, clBlack},
        {clMenu, Bgr(250, 251, 253)},
        {clMenuText, clBlack},
        {clScrollBar, Bgr(222, 228, 236)},
        {cl3DDkShadow, Bgr(0x50, 0x5A, 0x6A)},
        {cl3DLight, pearl},
        {clWindow, clWhite},
        {clWindowFrame, Bgr(30, 81, 135)},
    };
    for (const auto& e : sys) Source.SysColors().SetColor(e.Key, e.Value);

    TgzThemeFonts& fonts = Source.Fonts();
    // First every font slot gets black 8-point Tahoma with the default charset, so no slot is left
    // without a font. This loop must run before the special entries, because those overwrite it.
    for (int i = 0; i < kThemeFontCount; ++i) {
        TFont f;
        SetFontLook(f, clBlack);
        f.SetCharset(DEFAULT_CHARSET);
        fonts.SetFont(static_cast<TgzThemeFont>(i), &f);
    }
    // The overrides: captions, selected, hot and pressed item text are white; disabled text is
    // grey; captions, group boxes and active tabs are bold.
    const struct {
        TgzThemeFont Slot;
        TColor Color;
        bool Bold;
    } special[] = {
        {ktfCaptionTextNormal, clWhite, true},          {ktfCaptionTextInactive, Bgr(0xE4, 0xEA, 0xF2), true},
        {ktfSmCaptionTextNormal, clWhite, true},        {ktfSmCaptionTextInactive, Bgr(0xE4, 0xEA, 0xF2), true},
        {ktfStaticTextDisabled, gray, false},           {ktfPanelTextDisabled, gray, false},
        {ktfButtonTextDisabled, gray, false},           {ktfCheckBoxTextDisabled, gray, false},
        {ktfRadioButtonTextDisabled, gray, false},      {ktfGroupBoxTextNormal, clBlack, true},
        {ktfGroupBoxTextDisabled, gray, true},          {ktfWindowTextDisabled, gray, false},
        {ktfEditBoxTextDisabled, gray, false},          {ktfEditBoxTextSelected, clWhite, false},
        {ktfMenuItemTextSelected, clWhite, false},      {ktfMenuItemTextHot, clWhite, false},
        {ktfMenuItemTextDisabled, gray, false},         {ktfToolItemTextDisabled, gray, false},
        {ktfHeaderSectionTextPressed, clWhite, false},  {ktfHeaderSectionTextDisabled, gray, false},
        {ktfStatusPanelTextDisabled, gray, false},      {ktfTabTextInactiveDisabled, gray, false},
        {ktfTabTextActiveNormal, clWhite, true},        {ktfTabTextActiveHot, clWhite, true},
        {ktfTabTextActiveDisabled, gray, true},         {ktfListItemTextSelected, clWhite, false},
        {ktfListItemTextFocused, clWhite, false},       {ktfListItemTextDisabled, gray, false},
        {ktfPopupMenuItemTextSelected, clWhite, false}, {ktfPopupMenuItemTextHot, clWhite, false},
        {ktfPopupMenuItemTextDisabled, gray, false},
    };
    // Each entry replaces the default set above with its own colour and weight, still in Tahoma
    // with the default charset.
    for (const auto& s : special) {
        TFont f;
        SetFontLook(f, s.Color, s.Bold);
        f.SetCharset(DEFAULT_CHARSET);
        fonts.SetFont(s.Slot, &f);
    }
}

}  // namespace Aqua
