// SPDX-License-Identifier: MIT
// The colour and font tables of a skin stored without them, taken from its objects. A missing
// object leaves its entries as they are.
#include "skin/Theme_fc3objects_source.h"

namespace {

// Pairs one font of the table with the object state whose font fills it.
struct TFontEntry {
    TgzThemeFont Font;
    TFcState State;
};

// The named child of the named top-level object, or null when either one is missing.
TFcSkinObject* Inside(const TFcSkinSource& S, std::string_view Top, std::string_view Child)
{
    TFcSkinObject* top = S.GetObjectByName(Top);
    return top ? top->FindObjectByName(Child) : nullptr;
}

// Each listed font is filled from the object's font for the paired state. A null object leaves
// every listed font as it is.
void FillFonts(TgzThemeFonts& Fonts, const TFcSkinObject* Object, std::initializer_list<TFontEntry> Entries)
{
    if (!Object) return;
    for (const TFontEntry& e : Entries) FillFont(*Fonts.GetFont(e.Font), *Object, e.State);
}

// Every listed entry takes the same colour, the object's own.
void FillColors(TgzThemeColors& Colors, const TFcSkinObject* Object, std::initializer_list<TgzThemeColor> Entries)
{
    if (!Object) return;
    for (TgzThemeColor c : Entries) Colors.SetColor(c, Object->Color());
}

}  // namespace

// GetObjectByName ignores case, so "form" also finds "Form". The caption colours and fonts both
// come from the form's title object. The border, selection and window-text entries are set
// whatever objects exist. The hint colour falls back to clInfoBk when no hint object is found.
void TFcSkinSource::FillColorsAndFonts()
{
    TgzThemeColors& colors = Colors();
    TFcSkinObject* form = GetObjectByName("form");
    TFcSkinObject* title = form ? form->FindObjectByKind(skTitle) : nullptr;
    FillColors(colors, form, {ktcWindow});
    FillColors(colors, title, {ktcCaptionNormal, ktcCaptionInactive});
    FillColors(colors, form ? form->FindObjectByKind(skLeft) : nullptr, {ktcWindowBorder});
    FillColors(colors, GetObjectByName("listbox"), {ktcList, ktcTree});
    FillColors(colors, GetObjectByName("grid"), {ktcGrid});
    colors.SetColor(ktcBorder, clBlack);
    FillColors(colors, GetObjectByName("container"), {ktcPanelNormal, ktcPanelDisabled});
    FillColors(colors, GetObjectByName("button"),
               {ktcButtonNormal, ktcButtonHot, ktcButtonPressed, ktcButtonFocused, ktcButtonDisabled});
    FillColors(colors, GetObjectByName("edit"), {ktcEditNormal, ktcEditHot, ktcEditFocused, ktcEditDisabled});
    colors.SetColor(ktcEditSelection, clHighlight);
    TFcSkinObject* hint = GetObjectByName("hint");
    colors.SetColor(ktcHint, hint ? hint->Color() : clInfoBk);

    TgzThemeFonts& fonts = Fonts();
    // The active caption takes the title's focused font and the inactive caption takes its normal
    // one.
    FillFonts(fonts, title, {{ktfCaptionTextNormal, ssFocused}, {ktfCaptionTextInactive, ssNormal}});
    FillFonts(fonts, Inside(*this, "button", "text"),
              {{ktfButtonTextNormal, ssNormal},
               {ktfButtonTextPressed, ssPressed},
               {ktfButtonTextHot, ssHot},
               {ktfButtonTextFocused, ssFocused},
               {ktfButtonTextDisabled, ssDisabled}});
    FillFonts(fonts, Inside(*this, "checkbox", "text"),
              {{ktfCheckBoxTextNormal, ssNormal},
               {ktfCheckBoxTextPressed, ssPressed},
               {ktfCheckBoxTextHot, ssHot},
               {ktfCheckBoxTextFocused, ssFocused},
               {ktfCheckBoxTextDisabled, ssDisabled}});
    FillFonts(fonts, Inside(*this, "radiobutton", "text"),
              {{ktfRadioButtonTextNormal, ssNormal},
               {ktfRadioButtonTextPressed, ssPressed},
               {ktfRadioButtonTextHot, ssHot},
               {ktfRadioButtonTextFocused, ssFocused},
               {ktfRadioButtonTextDisabled, ssDisabled}});
    FillFonts(fonts, Inside(*this, "groupbox", "caption"),
              {{ktfGroupBoxTextNormal, ssNormal}, {ktfGroupBoxTextDisabled, ssDisabled}});
    TFcSkinObject* editText = Inside(*this, "edit", "text");
    FillFonts(fonts, editText,
              {{ktfEditBoxTextNormal, ssNormal},
               {ktfEditBoxTextFocused, ssFocused},
               {ktfEditBoxTextHot, ssHot},
               {ktfEditBoxTextSelected, ssNormal},
               {ktfEditBoxTextDisabled, ssDisabled}});
    // Set after the fill, so selected edit text is white whatever the edit object's normal font
    // says. It only applies when that edit text object exists.
    if (editText) fonts.GetFont(ktfEditBoxTextSelected)->SetColor(clWhite);
    // Hot and focused list items take the normal state's font, and selected items take the focused
    // state's font.
    FillFonts(fonts, Inside(*this, "listbox", "item"),
              {{ktfListItemTextNormal, ssNormal},
               {ktfListItemTextHot, ssNormal},
               {ktfListItemTextSelected, ssFocused},
               {ktfListItemTextFocused, ssNormal},
               {ktfListItemTextDisabled, ssDisabled}});
    FillFonts(fonts, Inside(*this, "menubar", "item"),
              {{ktfMenuItemTextNormal, ssNormal},
               {ktfMenuItemTextHot, ssHot},
               {ktfMenuItemTextSelected, ssFocused},
               {ktfMenuItemTextDisabled, ssDisabled}});
    FillFonts(fonts, Inside(*this, "menubar", "toolbaritem"),
              {{ktfToolItemTextNormal, ssNormal},
               {ktfToolItemTextHot, ssHot},
               {ktfToolItemTextSelected, ssFocused},
               {ktfToolItemTextDisabled, ssDisabled}});
    TFcSkinObject* popupItem = Inside(*this, "popupmenu", "item");
    FillFonts(fonts, popupItem,
              {{ktfPopupMenuItemTextNormal, ssNormal},
               {ktfPopupMenuItemTextHot, ssHot},
               {ktfPopupMenuItemTextSelected, ssFocused},
               {ktfPopupMenuItemTextDisabled, ssDisabled}});
    // Overrides the colour the fill gave to disabled popup-menu items, only when that popup item
    // exists.
    if (popupItem) fonts.GetFont(ktfPopupMenuItemTextDisabled)->SetColor(0x808080);
    // Both window-text fonts are fixed values, never taken from the skin's objects.
    for (TgzThemeFont f : {ktfWindowTextNormal, ktfWindowTextDisabled}) {
        TFont* font = fonts.GetFont(f);
        font->SetName("Tahoma");
        font->SetSize(8);
        font->SetColor(0);
        font->SetStyle({});
    }
}
