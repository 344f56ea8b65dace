// SPDX-License-Identifier: MIT
// Theme links: a private theme for the controls bound to a link.
#include <algorithm>

#include "framework/SysUtils.h"
#include "framework/TypInfo.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_engine_kinds.h"
#include "theme/Gz_theme_manager.h"

namespace {

// A null link yields no theme.
TgzTheme* LinkTheme(const TgzCustomThemeLink* Link) { return Link ? Link->GetTheme() : nullptr; }

}  // namespace

TClass TgzCustomThemeLink::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TgzCustomThemeLink>().Build();
    return &Info;
}

// Each new link installs the same hook.
TgzCustomThemeLink::TgzCustomThemeLink(TComponent* AOwner) : TComponent(AOwner)
{
    // The theme unit knows no link class: it asks through this hook.
    SetLinkThemeFunc(&LinkTheme);
}

// ---------------------------------------------------------------------------------------------

TClass TGzThemeLink::StaticClass()
{
    static const TClassInfo Info =
        TClassBuilder<TGzThemeLink>()
            .Integer("DeltaHue", &TGzThemeLink::FDeltaHue, &TGzThemeLink::SetDeltaHue, 0)
            .Integer("DeltaBrightness", &TGzThemeLink::FDeltaBrightness, &TGzThemeLink::SetDeltaBrightness, 0)
            .String("ThemeFile", &TGzThemeLink::FThemeFile, &TGzThemeLink::SetThemeFile)
            .String("ThemeBuilding", &TGzThemeLink::FThemeBuilding, &TGzThemeLink::SetThemeBuilding)
            .Component("ThemeList", &TGzThemeLink::ThemeList, &TGzThemeLink::SetThemeList)
            .Integer("ThemeIndex", &TGzThemeLink::FThemeIndex, &TGzThemeLink::SetThemeIndex, -1)
            .Build();
    return &Info;
}

TGzThemeLink::TGzThemeLink(TComponent* AOwner) : TgzCustomThemeLink(AOwner) {}

TGzThemeLink::~TGzThemeLink() { FThemeList.Set(nullptr); }

// Theme must not be null, because the shifts dereference it; every caller checks before calling.
// The link's current shifts go onto the new theme, and then the bound controls are told.
void TGzThemeLink::ReplaceTheme(std::unique_ptr<TgzTheme> Theme)
{
    FTheme = std::move(Theme);
    if (FDeltaHue != 0) FTheme->ChangeThemeHue(FDeltaHue);
    if (FDeltaBrightness != 0) FTheme->ChangeThemeBrightness(FDeltaBrightness);
    UpdateLinkedControls(this);
}

void TGzThemeLink::SetThemeIndex(int32_t Value)
{
    FThemeIndex = Value;
    // The index is clamped as in the glazier: 7 with 3 items becomes 2. An item that yields no
    // theme changes nothing else.
    if (Value >= 0 && FThemeList && FThemeList->Themes()->Count() > 0) {
        FThemeIndex = std::min(Value, FThemeList->Themes()->Count() - 1);
        if (std::unique_ptr<TgzTheme> theme = FThemeList->Themes()->Items(FThemeIndex)->GetTheme()) {
            FThemeFile.clear();
            FThemeBuilding = GzNoThemeText;
            ReplaceTheme(std::move(theme));
        }
    } else if (FThemeFile.empty()) {
        // While reading, the list may simply not be resolved yet: Loaded chooses again.
        const TComponentState state = ComponentState();
        // Outside loading, an empty or missing list releases the link's theme when no file is
        // chosen.
        if (!state.Contains(csLoading) && !state.Contains(csReading)) ReleaseTheme();
    }
}

void TGzThemeLink::SetThemeFile(const std::string& Name)
{
    // The name is stored before loading. A refused file therefore leaves ThemeFile naming it while
    // the link keeps its previous theme.
    FThemeFile = Name;
    std::unique_ptr<TgzTheme> theme = LoadThemeFromFile(Name);
    if (!theme) return;  // the link keeps what it has
    FThemeBuilding = GzNoThemeText;
    FThemeIndex = -1;
    ReplaceTheme(std::move(theme));
}

void TGzThemeLink::SetThemeBuilding(const std::string& Name)
{
    FThemeBuilding = Name;
    if (Name == GzNoThemeText) return;
    TgzThemeClass kind = FindBuildingKind(Name);
    if (!kind) {
        FThemeBuilding = GzNoThemeText;
        return;
    }
    if (std::unique_ptr<TgzTheme> theme = kind->Create()) {
        FThemeFile.clear();
        FThemeIndex = -1;
        ReplaceTheme(std::move(theme));
    }
    FThemeBuilding = kind->GetThemeName();
}

void TGzThemeLink::SetDeltaHue(int32_t Value)
{
    // There is no same-value check: every call shifts the theme again and updates the controls,
    // even when the link has no theme.
    FDeltaHue = Value;
    if (FTheme) FTheme->ChangeThemeHue(Value);
    UpdateLinkedControls(this);
}

void TGzThemeLink::SetDeltaBrightness(int32_t Value)
{
    FDeltaBrightness = Value;
    if (FTheme) FTheme->ChangeThemeBrightness(Value);
    UpdateLinkedControls(this);
}

void TGzThemeLink::SetThemeList(TGzThemeList* Value)
{
    FThemeList.Set(Value);
    if (!Value) FThemeIndex = -1;
}

void TGzThemeLink::ReleaseTheme()
{
    // Without a theme there is nothing to tell the bound controls.
    if (!FTheme) return;
    FTheme.reset();
    UpdateLinkedControls(this);
}

void TGzThemeLink::Loaded()
{
    inherited::Loaded();
    // Chooses the stored item again now that the list reference is resolved.
    if (FThemeList && FThemeIndex >= 0) SetThemeIndex(FThemeIndex);
}
