// SPDX-License-Identifier: MIT
// The glazier: chooses the application theme and follows the registry's changes of it.
#include <algorithm>

#include "framework/SysUtils.h"
#include "framework/TypInfo.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_engine_kinds.h"
#include "theme/Gz_theme_manager.h"

// Publishes the glazier's properties for form streaming. Version always reads "6.0" and ignores
// what is written to it.
TClass TGzGlazier::StaticClass()
{
    static const TClassInfo Info =
        TClassBuilder<TGzGlazier>()
            .Integer("DeltaHue", &TGzGlazier::FDeltaHue, &TGzGlazier::SetDeltaHue, 0)
            .Integer("DeltaBrightness", &TGzGlazier::FDeltaBrightness, &TGzGlazier::SetDeltaBrightness, 0)
            .String("ThemeFile", &TGzGlazier::FThemeFile, &TGzGlazier::SetThemeFile)
            .Component("ThemeList", &TGzGlazier::ThemeList, &TGzGlazier::SetThemeList)
            .Integer("ThemeIndex", &TGzGlazier::FThemeIndex, &TGzGlazier::SetThemeIndex, -1)
            .String("ThemeBuilding", &TGzGlazier::FThemeBuilding, &TGzGlazier::SetThemeBuilding)
            .String(
                "Version", [](const TGzGlazier*) { return std::string("6.0"); }, [](TGzGlazier*, const std::string&) {})
            .Event("OnThemeChanged", &TGzGlazier::OnThemeChanged, &TGzGlazier::OnThemeChanged)
            .Build();
    return &Info;
}

// Registers this glazier for the registry's theme notifications. The destructor undoes this before
// the list link is dropped.
TGzGlazier::TGzGlazier(TComponent* AOwner) : TComponent(AOwner) { AddThemeNotification(this); }

TGzGlazier::~TGzGlazier()
{
    RemoveThemeNotification(this);
    FThemeList.Set(nullptr);
}

// Shifts the theme just installed by ChangeTheme. A zero shift is skipped rather than applied.
void TGzGlazier::ApplyDeltas()
{
    if (FDeltaHue != 0) ChangeThemeHue(FDeltaHue);
    if (FDeltaBrightness != 0) ChangeThemeBrightness(FDeltaBrightness);
}

// Value is stored even when there is no list yet, so Loaded can choose it again once the list
// reference is resolved. An index past the end is clamped: with 3 items, 7 becomes 2. When the
// item yields no theme, the index is kept but the current theme and the other choices stay as they
// were. A negative index, or no list or an empty one, releases the application theme only when no
// file is chosen either.
void TGzGlazier::SetThemeIndex(int32_t Value)
{
    FThemeIndex = Value;
    if (Value >= 0 && FThemeList && FThemeList->Themes()->Count() > 0) {
        FThemeIndex = std::min(Value, FThemeList->Themes()->Count() - 1);
        std::unique_ptr<TgzTheme> theme = FThemeList->Themes()->Items(FThemeIndex)->GetTheme();
        if (theme) {
            ChangeTheme(std::move(theme));
            ApplyDeltas();
            FThemeFile.clear();
            FThemeBuilding = GzNoThemeText;
        }
    } else if (FThemeFile.empty()) {
        ::ReleaseTheme();
    }
}

void TGzGlazier::SetThemeFile(const std::string& Name)
{
    if (Name.empty()) {
        // No file: the choice of a file is cleared, and with no list item either no theme is left.
        FThemeFile.clear();
        if (FThemeIndex == -1) ::ReleaseTheme();
        return;
    }
    std::unique_ptr<TgzTheme> theme = LoadThemeFromFile(Name);
    // A refused file changes nothing, as a refused load nowhere does: the application keeps the
    // theme it has, and the glazier goes on naming the choice that theme came from.
    if (!theme) return;
    // The file is recorded only after it has loaded. Choosing it drops the list item and the kind
    // chosen by name.
    FThemeFile = Name;
    ChangeTheme(std::move(theme));
    ApplyDeltas();
    FThemeIndex = -1;
    FThemeBuilding = GzNoThemeText;
}

void TGzGlazier::SetThemeBuilding(const std::string& Name)
{
    // Name is stored before the lookup. An unknown name falls back to GzNoThemeText.
    FThemeBuilding = Name;
    if (Name == GzNoThemeText) return;
    TgzThemeClass kind = FindBuildingKind(Name);
    if (!kind) {
        FThemeBuilding = GzNoThemeText;
        return;
    }
    if (std::unique_ptr<TgzTheme> theme = kind->Create()) {
        ChangeTheme(std::move(theme));
        ApplyDeltas();
        FThemeFile.clear();
        FThemeIndex = -1;
    }
    // FindBuildingKind ignores case, so this stores the kind's own spelling: "office" becomes the
    // registered name. This runs even when Create yields no theme and nothing else changed.
    FThemeBuilding = kind->GetThemeName();
}

void TGzGlazier::SetDeltaHue(int32_t Value)
{
    // Setting the same value returns early, so the theme is not shifted twice. With brightness 10,
    // setting hue 20 calls ChangeThemeHueAndBrightness(20, 10), so both shifts travel in one call.
    if (Value == FDeltaHue) return;
    FDeltaHue = Value;
    if (FDeltaBrightness != 0) ChangeThemeHueAndBrightness(Value, FDeltaBrightness);
    else ChangeThemeHue(Value);
}

void TGzGlazier::SetDeltaBrightness(int32_t Value)
{
    if (Value == FDeltaBrightness) return;
    FDeltaBrightness = Value;
    if (FDeltaHue != 0) ChangeThemeHueAndBrightness(FDeltaHue, Value);
    else ChangeThemeBrightness(Value);
}

void TGzGlazier::SetThemeList(TGzThemeList* Value)
{
    FThemeList.Set(Value);
    // Dropping the list forgets the index but leaves the current theme installed.
    if (!Value) FThemeIndex = -1;
}

void TGzGlazier::ResetThemeColors()
{
    // The fields are zeroed directly instead of through the setters. The current theme is reset,
    // and then every themed control is told to repaint; with no current theme only the repaint is
    // sent.
    FDeltaHue = 0;
    FDeltaBrightness = 0;
    if (CurrentTheme) CurrentTheme->ChangeThemeHueAndBrightness(0, 0);
    ThemeManager().Broadcast(SNM_THEMEMESSAGE, SMP_REPAINT, 1);
}

void TGzGlazier::ResetThemeHue()
{
    FDeltaHue = 0;
    if (CurrentTheme) CurrentTheme->ChangeThemeHue(0);
    ThemeManager().Broadcast(SNM_THEMEMESSAGE, SMP_REPAINT, 1);
}

void TGzGlazier::ResetThemeBrightness()
{
    FDeltaBrightness = 0;
    if (CurrentTheme) CurrentTheme->ChangeThemeBrightness(0);
    ThemeManager().Broadcast(SNM_THEMEMESSAGE, SMP_REPAINT, 1);
}

std::string TGzGlazier::State() const
{
    // The choices are checked in order: file, then list item, then kind. For example, index 2 with
    // hue 15 and brightness -5 gives "2,2,15,-5". An index without a list counts as no choice.
    const std::string shifts = "," + IntToStr(FDeltaHue) + "," + IntToStr(FDeltaBrightness);
    if (!FThemeFile.empty()) return "1," + FThemeFile + shifts;
    if (FThemeIndex >= 0 && FThemeList) return "2," + IntToStr(FThemeIndex) + shifts;
    if (FThemeBuilding != GzNoThemeText) return "3," + FThemeBuilding + shifts;
    return "0";
}

void TGzGlazier::Loaded()
{
    TComponent::Loaded();
    // The list reference is resolved only now: choose the stored theme again.
    if (FThemeList && FThemeIndex >= 0) SetThemeIndex(FThemeIndex);
}

void TGzGlazier::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent == FThemeList && FThemeList) {
        // The list is going: forget it before anything could look into it.
        FThemeList.Set(nullptr);
        ::ReleaseTheme();
        // Also sets the index to -1. With no file chosen, this releases the theme again.
        SetThemeIndex(-1);
    }
    TComponent::Notification(AComponent, Operation);
}

void TGzGlazier::Dispatch(TMessage& Message)
{
    if (Message.Msg == SNM_THEMEMESSAGE) ThemeMessage(Message.WParam);
    else TComponent::Dispatch(Message);
}

void TGzGlazier::ThemeMessage(WPARAM Code)
{
    // The recorded choice follows the registry only at run time, outside loading and reading, so
    // streamed property values are not overwritten.
    const TComponentState state = ComponentState();
    const bool follow = !state.Contains(csDesigning) && !state.Contains(csLoading) && !state.Contains(csReading);
    if (Code == SMP_CHANGETHEME || Code == SMP_APPLYTHEME) {
        if (follow && CurrentTheme) {
            TgzThemeClass kind = CurrentTheme->ThemeClass();
            if (kind && kind->GetThemeConfig().IsBuilding) {
                FThemeBuilding = kind->GetThemeName();
                FThemeIndex = -1;
                FThemeFile.clear();
            } else {
                FThemeBuilding = GzNoThemeText;
                // A theme not built by a kind is credited to its file when the glazier names no
                // file. Otherwise it goes to the first list item whose stored name matches
                // exactly. When no item matches, the index stays as it was.
                if (FThemeFile.empty() && !CurrentTheme->FileName.empty()) {
                    FThemeFile = CurrentTheme->FileName;
                    FThemeIndex = -1;
                } else if (FThemeList) {
                    TGzThemeCollection* themes = FThemeList->Themes();
                    for (int i = 0; i < themes->Count(); ++i) {
                        if (themes->Items(i)->ThemeStore == CurrentTheme->Name) {
                            FThemeIndex = i;
                            FThemeFile.clear();
                            break;
                        }
                    }
                }
            }
        }
        // Fires even when the choice did not follow the registry.
        OnThemeChanged(this);
    } else if (Code == SMP_REMOVETHEME) {
        if (follow) {
            FThemeFile.clear();
            FThemeBuilding = GzNoThemeText;
            FThemeIndex = -1;
        }
        OnThemeChanged(this);
    }
}
