// SPDX-License-Identifier: MIT
#pragma once
// The tables a theme owns: named colours, stand-ins for the platform's system colours, named
// fonts, two options, and the frame-margin queries. Each table writes and reads itself in the
// library's little-endian stream form (strings as a 32-bit length and the bytes).
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Classes.h"
#include "framework/Colors.h"
#include "framework/Graphics.h"
#include "theme/Gz_theme_types.h"

class TgzTheme;

extern const std::array<std::string_view, kThemeColorCount> ThemeColorNames;
extern const std::array<std::string_view, kThemeFontCount> ThemeFontNames;
extern const std::array<std::string_view, kThemeOptionCount> ThemeOptionNames;

// The rows keying the system-colour slots: 26 slots, then clWindowText, which is no slot.
// Row 10 repeats clActiveCaption, so slot 10 is never found by key.
struct TgzSysColorRow {
    TColor Value;
    std::string_view Name;
};
extern const std::array<TgzSysColorRow, kThemeSysColorCount + 1> SysColors;

class TgzThemeColors : public TPersistent {
    QX5_CLASS(TgzThemeColors, TPersistent)
public:
    explicit TgzThemeColors(TgzTheme* Owner = nullptr) : FOwner(Owner) {}
    TColor GetColor(TgzThemeColor Index) const { return FColors[Index]; }
    void SetColor(TgzThemeColor Index, TColor Color) { FColors[Index] = Color; }
    TColor operator[](TgzThemeColor Index) const { return FColors[Index]; }
    void Assign(const TPersistent* Source) override;
    // Every slot shifted (nothing for 0); system colours are resolved on the way.
    void ChangeColorsHue(int Value);
    void ChangeColorsBrightness(int Value);
    // One byte N = count - 1, then per slot three strings: key name, ":", colour text. Reading
    // takes N + 1 entries and stores the first 22 by position; a bad colour text raises
    // EConvertError, a short stream EReadError.
    void SaveToStream(TStream& Stream) const;
    void LoadFromStream(TStream& Stream);

private:
    TgzTheme* FOwner;
    std::array<TColor, kThemeColorCount> FColors{};
};

class TgzThemeSysColors : public TPersistent {
    QX5_CLASS(TgzThemeSysColors, TPersistent)
public:
    // Every slot starts as the platform's present colour of its key.
    explicit TgzThemeSysColors(TgzTheme* Owner = nullptr);
    // The slot of the first row whose value is Key; clNone for any other key.
    TColor GetColor(TColor Key) const;
    void SetColor(TColor Key, TColor Color);
    TColor Slot(int Index) const { return FColors[static_cast<size_t>(Index)]; }
    void Assign(const TPersistent* Source) override;
    void ChangeColorsHue(int Value);
    void ChangeColorsBrightness(int Value);
    // Back to the colours last set, loaded or assigned, before any shift: a theme's reset
    // starts here, so repeated resets do not shift the colours further each time.
    void RestoreUnshifted() { FColors = FUnshifted; }
    // A 32-bit count, then per slot three strings: the row's name, ":", colour text.
    void SaveToStream(TStream& Stream) const;
    void LoadFromStream(TStream& Stream);

private:
    TgzTheme* FOwner;
    std::array<TColor, kThemeSysColorCount> FColors{};
    std::array<TColor, kThemeSysColorCount> FUnshifted{};
};

class TgzThemeFonts : public TPersistent {
    QX5_CLASS(TgzThemeFonts, TPersistent)
public:
    // 66 fonts with the framework's defaults and the face "Tahoma".
    explicit TgzThemeFonts(TgzTheme* Owner = nullptr);
    ~TgzThemeFonts() override;
    TFont* GetFont(TgzThemeFont Index) const { return &FFonts[Index]; }
    TFont* operator[](TgzThemeFont Index) const { return GetFont(Index); }
    void SetFont(TgzThemeFont Index, const TFont* Font);
    // The slot's font for "default" or without an owner theme; otherwise a scratch copy the
    // owner adjusted for that object (valid until the next call).
    TFont* GetFontForObject(TgzThemeFont Index, std::string_view ObjectName);
    void Assign(const TPersistent* Source) override;
    // Every font colour shifted; 0 only resolves system colours.
    void ChangeFontsHue(int Value);
    void ChangeFontsBrightness(int Value);
    // One byte N = count - 1, then per font three strings: key name, ":", font text
    // ("Name,Size,Charset,R,G,B[,bold][,italic][,underline][,strikeout]").
    void SaveToStream(TStream& Stream) const;
    void LoadFromStream(TStream& Stream);

private:
    TgzTheme* FOwner;
    // In place: a theme and each skin source make a table, several per load.
    mutable std::array<TFont, kThemeFontCount> FFonts;
    std::unique_ptr<TFont> FScratch;
};

class TgzThemeOptions : public TPersistent {
    QX5_CLASS(TgzThemeOptions, TPersistent)
public:
    explicit TgzThemeOptions(TgzTheme* Owner = nullptr) : FOwner(Owner) {}
    bool GetOptions(TgzThemeOption Option) const { return FOptions[Option]; }
    void SetOptions(TgzThemeOption Option, bool Value) { FOptions[Option] = Value; }
    void Assign(const TPersistent* Source) override;
    // One byte N = count - 1, then one byte per option (0 or 1).
    void SaveToStream(TStream& Stream) const;
    void LoadFromStream(TStream& Stream);

private:
    [[maybe_unused]] TgzTheme* FOwner;
    std::array<bool, kThemeOptionCount> FOptions{};
};

class TgzThemeMetrics : public TPersistent {
    QX5_CLASS(TgzThemeMetrics, TPersistent)
public:
    explicit TgzThemeMetrics(TgzTheme* Owner = nullptr) : FOwner(Owner) {}
    // The frame CurrentTheme puts around a window's client area of that kind; zero margins
    // when no theme defines a window.
    TktlMargin GetMargin(TktlMarginId MarginId) const;

private:
    [[maybe_unused]] TgzTheme* FOwner;
};

// Holds only its owner theme.
class TgzThemeDrawing {
public:
    explicit TgzThemeDrawing(TgzTheme* Owner) : FOwner(Owner) {}
    TgzTheme* Owner() const { return FOwner; }

private:
    TgzTheme* FOwner;
};

// Font attributes and the fields of a font's text form.
void SetFont(TFont& Font, const std::string& Name, int Size, TColor Color, TFontStyles Style);
std::string FontToString(const TFont& Font);
std::string StringToFontName(std::string_view S);
int StringToFontSize(std::string_view S);
int StringToFontCharset(std::string_view S);
TColor StringToFontColor(std::string_view S);
TFontStyles StringToFontStyle(std::string_view S);
