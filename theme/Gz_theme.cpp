// SPDX-License-Identifier: MIT
// TgzTheme's life, tables, shifts and copies, and the free functions that reach a theme.
#include "theme/Gz_theme.h"

#include "framework/Graphics.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_color.h"
#include "platform/prepared_text.h"
#include "theme/Gz_theme_manager.h"

// The record is built on the first call and kept in a function-local static, so every call returns
// the same pointer.
TClass TgzTheme::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TgzTheme>().Build();
    return &Info;
}

// Null until it is set elsewhere; GetThemeLink falls back to it, and IsObjectDefined answers false
// while it is null.
TgzTheme* CurrentTheme = nullptr;

// Each table is made with this theme's pointer, but none is reset here; the reset values arrive in
// AfterConstruction, once the most derived kind is complete.
TgzTheme::TgzTheme()
    : FColors(std::make_unique<TgzThemeColors>(this)),
      FFonts(std::make_unique<TgzThemeFonts>(this)),
      FSysColors(std::make_unique<TgzThemeSysColors>(this)),
      FDrawing(std::make_unique<TgzThemeDrawing>(this)),
      FMetrics(std::make_unique<TgzThemeMetrics>(this)),
      FOptions(std::make_unique<TgzThemeOptions>(this)),
      FTextRuns(std::make_unique<TRecentPreparedTexts>())
{
}

TgzTheme::~TgzTheme()
{
    // The tables are freed in this fixed order while the theme is still whole, before member
    // destruction begins; FTextRuns is left to member destruction.
    FOptions.reset();
    FMetrics.reset();
    FDrawing.reset();
    FFonts.reset();
    FSysColors.reset();
    FColors.reset();
}

void TgzTheme::AfterConstruction()
{
    // The base runs first, then the reset; by now the object is fully built, so the virtual reset
    // calls reach the most derived kind's overrides.
    inherited::AfterConstruction();
    ResetTheme();
}

bool TgzTheme::CheckStream(TStream& Stream)
{
    (void)Stream;
    // The base kind recognises no stream and leaves it unread.
    return false;
}

// The lookup goes by the object's own class name, so the answer depends on how that exact class
// was registered.
TgzThemeClass TgzTheme::ThemeClass() const { return GetThemeClass(ClassName()); }

void TgzTheme::Assign(const TPersistent* Source)
{
    // Any TgzTheme kind is accepted as a source. Only the name and the colour, system colour, font
    // and option tables are copied; hue, brightness, FileName and the drawing and metrics tables
    // keep the target's own values.
    if (auto* other = dynamic_cast<const TgzTheme*>(Source)) {
        Name = other->Name;
        FColors->Assign(other->FColors.get());
        FSysColors->Assign(other->FSysColors.get());
        FFonts->Assign(other->FFonts.get());
        FOptions->Assign(other->FOptions.get());
        return;
    }
    inherited::Assign(Source);
}

void TgzTheme::ResetThemeColors()
{
    // These are the reset values of the colour table; an index not listed keeps whatever it held
    // before.
    static constexpr std::pair<TgzThemeColor, TColor> kReset[] = {
        {ktcCaptionNormal, clBlue},
        {ktcCaptionInactive, clSilver},
        {ktcWindowBorder, clGray},
        {ktcWindow, clSilver},
        {ktcPanelNormal, clBtnFace},
        {ktcPanelDisabled, clBtnFace},
        {ktcButtonNormal, clBtnFace},
        {ktcButtonHot, clBtnFace},
        {ktcButtonPressed, clBtnFace},
        {ktcButtonFocused, clBtnFace},
        {ktcButtonDisabled, clBtnFace},
        {ktcEditNormal, clWindow},
        {ktcEditHot, clWindow},
        {ktcEditFocused, clWindow},
        {ktcEditDisabled, clBtnFace},
        {ktcEditSelection, clHighlight},
        {ktcHint, clInfoBk},
        {ktcList, clWindow},
        {ktcTree, clWindow},
        {ktcGrid, clWindow},
        {ktcBarDock, clBtnFace},
    };
    for (const auto& [index, colour] : kReset) FColors->SetColor(index, colour);
    // The shifts are applied to freshly reset values, so the same FHue and FBrightness always give
    // the same colours instead of piling shift on shift.
    FColors->ChangeColorsHue(FHue);
    FColors->ChangeColorsBrightness(FBrightness);
}

void TgzTheme::ResetThemeSysColors()
{
    // System colours go back to their unshifted values first, for the same reason.
    FSysColors->RestoreUnshifted();
    FSysColors->ChangeColorsHue(FHue);
    FSysColors->ChangeColorsBrightness(FBrightness);
}

void TgzTheme::ResetThemeFonts()
{
    TgzThemeFonts& f = *FFonts;
    const TFontStyles bold{fsBold};
    ::SetFont(*f[ktfCaptionTextNormal], "Tahoma", 10, clWhite, bold);
    ::SetFont(*f[ktfCaptionTextInactive], "Tahoma", 10, clSilver, bold);
    ::SetFont(*f[ktfSmCaptionTextNormal], "Tahoma", 8, clWhite, bold);
    ::SetFont(*f[ktfSmCaptionTextInactive], "Tahoma", 8, clSilver, bold);
    // Sets every font whose index lies in From..To inclusive, so it depends on the enum order:
    // plain(ktfStaticTextNormal, ktfStaticTextDisabled, clBlack) covers each font numbered between
    // those two.
    auto plain = [&](int From, int To, TColor Colour) {
        for (int i = From; i <= To; ++i) ::SetFont(*f[static_cast<TgzThemeFont>(i)], "Tahoma", 8, Colour, {});
    };
    plain(ktfStaticTextNormal, ktfStaticTextDisabled, clBlack);
    plain(ktfButtonTextNormal, ktfButtonTextFocused, clBlack);
    plain(ktfCheckBoxTextNormal, ktfGroupBoxTextNormal, clBlack);
    plain(ktfWindowTextNormal, ktfWindowTextNormal, clBlack);
    plain(ktfEditBoxTextNormal, ktfEditBoxTextHot, clBlack);
    plain(ktfHeaderSectionTextHot, ktfHeaderSectionTextHot, clBlack);
    // This runs after the ranges, so a disabled font that one of them covered still ends in
    // clBtnShadow.
    for (TgzThemeFont i :
         {ktfButtonTextDisabled, ktfGroupBoxTextDisabled, ktfWindowTextDisabled, ktfEditBoxTextDisabled,
          ktfMenuItemTextDisabled, ktfToolItemTextDisabled, ktfPopupMenuItemTextDisabled})
        plain(i, i, clBtnShadow);
    // Selected edit text is set last, so it stays white whatever came before.
    plain(ktfEditBoxTextSelected, ktfEditBoxTextSelected, clWhite);
    f.ChangeFontsHue(FHue);
    f.ChangeFontsBrightness(FBrightness);
}

void TgzTheme::SetFontForObject(TFont& Font, TgzThemeFont FontIndex, std::string_view ObjectName)
{
    (void)ObjectName;
    // In the base, ObjectName plays no part: every object gets the table's font for FontIndex.
    Font.Assign(FFonts->GetFont(FontIndex));
}

bool TgzTheme::LoadFromStream(TStream& Stream)
{
    (void)Stream;
    return false;
}

bool TgzTheme::SaveToStream(TStream& Stream)
{
    (void)Stream;
    return false;
}

bool TgzTheme::LoadFromFile(const std::string& FileName)
{
    (void)FileName;
    return false;
}

bool TgzTheme::SaveToFile(const std::string& FileName)
{
    (void)FileName;
    return false;
}

void TgzTheme::ResetTheme()
{
    // Colours, then system colours, then fonts; each step applies the current FHue and FBrightness
    // itself.
    ResetThemeColors();
    ResetThemeSysColors();
    ResetThemeFonts();
}

void TgzTheme::ChangeThemeHue(int Value)
{
    // The same value means no reset, so repeated calls with one value cost nothing.
    if (Value == FHue) return;
    FHue = Value;
    ResetTheme();
}

void TgzTheme::ChangeThemeBrightness(int Value)
{
    if (Value == FBrightness) return;
    FBrightness = Value;
    ResetTheme();
}

void TgzTheme::ChangeThemeHueAndBrightness(int HueValue, int BrightnessValue)
{
    if (HueValue == FHue && BrightnessValue == FBrightness) return;
    FHue = HueValue;
    FBrightness = BrightnessValue;
    ResetTheme();
}

std::unique_ptr<TgzTheme> TgzTheme::CreateCopy() const
{
    TgzThemeClass kind = ThemeClass();
    // An unregistered kind has no factory to build the copy with.
    if (!kind) return nullptr;
    std::unique_ptr<TgzTheme> copy = kind->Create();
    // Create gives an instance already in its reset state; Assign then overwrites what it copies,
    // and the rest stays at reset values.
    copy->Assign(this);
    return copy;
}

TColor TgzTheme::ThemeColor(TgzThemeColor Index) const { return FColors->GetColor(Index); }

// ---- Reaching a theme -----------------------------------------------------------------------

namespace {
// Null until SetLinkThemeFunc sets it; while it is null, links are never asked for a theme.
TgzLinkThemeFunc GLinkTheme = nullptr;
}

void SetLinkThemeFunc(TgzLinkThemeFunc Func) { GLinkTheme = Func; }

TgzTheme* GetThemeLink(const TgzCustomThemeLink* Link)
{
    // The link's theme wins only when the hook is set and answers non-null; a null answer falls
    // back to CurrentTheme.
    if (Link && GLinkTheme)
        if (TgzTheme* theme = GLinkTheme(Link)) return theme;
    return CurrentTheme;
}

namespace {

template <class TSubclass>
bool ObjectDefined(TSubclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link,
                   bool (TgzTheme::*IsDefined)(TSubclass, std::string_view))
{
    // The link's theme answers alone: it is asked only for ObjectName, with no retry under
    // "default".
    if (Link && GLinkTheme)
        if (TgzTheme* theme = GLinkTheme(Link)) return (theme->*IsDefined)(Subclass, ObjectName);
    if (!CurrentTheme) return false;
    // Example: if CurrentTheme knows no "flat" object but does know "default", a query for "flat"
    // gives true.
    return (CurrentTheme->*IsDefined)(Subclass, ObjectName) || (CurrentTheme->*IsDefined)(Subclass, "default");
}

}  // namespace

// Makes one IsObjectDefined overload per family by pasting the family name:
// QX5_OBJECT_DEFINED(Window) gives IsObjectDefined(TgzWindowSubclass, ...), which asks through
// &TgzTheme::IsWindowDefined.
#define QX5_OBJECT_DEFINED(Family)                                                                                    \
    bool IsObjectDefined(Tgz##Family##Subclass Subclass, std::string_view ObjectName, const TgzCustomThemeLink* Link) \
    {                                                                                                                 \
        return ObjectDefined(Subclass, ObjectName, Link, &TgzTheme::Is##Family##Defined);                             \
    }
QX5_OBJECT_DEFINED(Window)
QX5_OBJECT_DEFINED(Hint)
QX5_OBJECT_DEFINED(Label)
QX5_OBJECT_DEFINED(Panel)
QX5_OBJECT_DEFINED(Button)
QX5_OBJECT_DEFINED(Check)
QX5_OBJECT_DEFINED(Splitter)
QX5_OBJECT_DEFINED(Scroll)
QX5_OBJECT_DEFINED(Progress)
QX5_OBJECT_DEFINED(Track)
QX5_OBJECT_DEFINED(Header)
QX5_OBJECT_DEFINED(Status)
QX5_OBJECT_DEFINED(Edit)
QX5_OBJECT_DEFINED(Group)
QX5_OBJECT_DEFINED(Memo)
QX5_OBJECT_DEFINED(Menu)
QX5_OBJECT_DEFINED(Tool)
QX5_OBJECT_DEFINED(Bar)
QX5_OBJECT_DEFINED(Tab)
QX5_OBJECT_DEFINED(List)
QX5_OBJECT_DEFINED(Tree)
QX5_OBJECT_DEFINED(Grid)
QX5_OBJECT_DEFINED(Dock)
QX5_OBJECT_DEFINED(BarDock)
#undef QX5_OBJECT_DEFINED
