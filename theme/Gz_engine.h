// SPDX-License-Identifier: MIT
#pragma once
// The components through which an application chooses its look: a theme list keeping complete
// themes inside the form resource, the glazier choosing the application theme (from a list
// item, a file or a kind by name, with hue and brightness shifts), and theme links holding a
// private theme for the controls bound to them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/Classes.h"
#include "framework/ComponentLink.h"
#include "framework/Events.h"
#include "theme/Gz_theme.h"

// The text of "no kind chosen by name".
inline constexpr const char* GzNoThemeText = "No theme";

// The link type a themed control holds in its ThemeLink property (the theme unit reaches a
// link's theme through it).
class TgzCustomThemeLink : public TComponent {
    QX5_CLASS(TgzCustomThemeLink, TComponent)
public:
    explicit TgzCustomThemeLink(TComponent* AOwner = nullptr);
    virtual TgzTheme* GetTheme() const = 0;
};

// One stored theme of a theme list: the theme's saved bytes and its name.
class TGzThemeStream : public TCollectionItem {
    QX5_CLASS(TGzThemeStream, TCollectionItem)
public:
    TGzThemeStream();
    ~TGzThemeStream() override;

    // A new theme decoded from Data (the caller owns it); null when Data is empty or no kind
    // accepts it.
    std::unique_ptr<TgzTheme> GetTheme();
    // Saves Theme into Data and takes its name; nothing for null.
    void SetTheme(TgzTheme* Theme);

    // The envelope of the ThemeStream property (kind byte; kind 2: name and payload). Reading
    // raises EReadError when a length runs past the value's bytes.
    void ReadThemeStream(TStream& Stream);
    void WriteThemeStream(TStream& Stream) const;

    std::string DisplayName() const override { return ThemeStore; }
    void DefineProperties(TFiler& Filer) override;

    // Decoded from an old-form entry; the list frees it at the end of loading.
    std::unique_ptr<TgzTheme> Theme;
    TMemoryStream Data;
    std::string ThemeStore = "(empty)";
    int32_t Tag = 0;
    std::function<void(TGzThemeStream*)> OnChange;

private:
    void Clear();
};

class TGzThemeCollection : public TOwnedCollection {
    QX5_CLASS(TGzThemeCollection, TOwnedCollection)
public:
    explicit TGzThemeCollection(TPersistent* Owner);
    TGzThemeStream* Add() { return static_cast<TGzThemeStream*>(TCollection::Add()); }
    TGzThemeStream* Items(int Index) const { return static_cast<TGzThemeStream*>(TCollection::Items(Index)); }
};

class TGzThemeList : public TComponent {
    QX5_CLASS(TGzThemeList, TComponent)
public:
    explicit TGzThemeList(TComponent* AOwner = nullptr);
    ~TGzThemeList() override;
    TGzThemeCollection* Themes() const { return FThemes.get(); }
    void Loaded() override;

private:
    std::unique_ptr<TGzThemeCollection> FThemes;
};

// The application theme's chooser. It does not own the theme: the registry does.
class TGzGlazier : public TComponent {
    QX5_CLASS(TGzGlazier, TComponent)
public:
    explicit TGzGlazier(TComponent* AOwner = nullptr);
    ~TGzGlazier() override;

    void SetThemeIndex(int32_t Value);
    void SetThemeFile(const std::string& Name);
    void SetThemeBuilding(const std::string& Name);
    void SetDeltaHue(int32_t Value);
    void SetDeltaBrightness(int32_t Value);
    void SetThemeList(TGzThemeList* Value);
    void ResetThemeColors();
    void ResetThemeHue();
    void ResetThemeBrightness();
    // "1,file,h,b", "2,index,h,b", "3,kind,h,b" or "0".
    std::string State() const;

    int32_t DeltaHue() const { return FDeltaHue; }
    int32_t DeltaBrightness() const { return FDeltaBrightness; }
    const std::string& ThemeFile() const { return FThemeFile; }
    TGzThemeList* ThemeList() const { return FThemeList; }
    int32_t ThemeIndex() const { return FThemeIndex; }
    const std::string& ThemeBuilding() const { return FThemeBuilding; }

    TNotifyEvent OnThemeChanged;

    void Loaded() override;
    void Dispatch(TMessage& Message) override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void ApplyDeltas();
    void ThemeMessage(WPARAM Code);

    int32_t FDeltaHue = 0;
    int32_t FDeltaBrightness = 0;
    std::string FThemeFile;
    TComponentLink<TGzThemeList> FThemeList{*this};
    int32_t FThemeIndex = -1;
    std::string FThemeBuilding = GzNoThemeText;
};

// A private theme for the controls bound to this link.
class TGzThemeLink : public TgzCustomThemeLink {
    QX5_CLASS(TGzThemeLink, TgzCustomThemeLink)
public:
    explicit TGzThemeLink(TComponent* AOwner = nullptr);
    ~TGzThemeLink() override;

    TgzTheme* GetTheme() const override { return FTheme.get(); }

    void SetThemeIndex(int32_t Value);
    void SetThemeFile(const std::string& Name);
    void SetThemeBuilding(const std::string& Name);
    void SetDeltaHue(int32_t Value);
    void SetDeltaBrightness(int32_t Value);
    void SetThemeList(TGzThemeList* Value);
    void ReleaseTheme();

    int32_t DeltaHue() const { return FDeltaHue; }
    int32_t DeltaBrightness() const { return FDeltaBrightness; }
    const std::string& ThemeFile() const { return FThemeFile; }
    TGzThemeList* ThemeList() const { return FThemeList; }
    int32_t ThemeIndex() const { return FThemeIndex; }
    const std::string& ThemeBuilding() const { return FThemeBuilding; }

    void Loaded() override;

private:
    // Takes Theme as the link's own, applies the non-zero shifts and tells the bound controls.
    void ReplaceTheme(std::unique_ptr<TgzTheme> Theme);

    std::unique_ptr<TgzTheme> FTheme;
    std::string FThemeFile;
    std::string FThemeBuilding = GzNoThemeText;
    int32_t FThemeIndex = -1;
    TComponentLink<TGzThemeList> FThemeList{*this};
    int32_t FDeltaHue = 0;
    int32_t FDeltaBrightness = 0;
};

// Makes the components readable from form resources.
void RegisterGzEngineClasses();
