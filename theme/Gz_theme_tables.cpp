// SPDX-License-Identifier: MIT
// The theme's tables and their stream forms.
#include "theme/Gz_theme_tables.h"

#include <array>
#include <cstdint>

#include "framework/SysUtils.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_color.h"
#include "graphics/Gz_utils.h"
#include "theme/Gz_theme.h"

TClass TgzThemeColors::StaticClass()
{
    // The class record is built once, on the first call, and its address stays the same for the
    // program's life; the StaticClass functions below follow the same pattern.
    static const TClassInfo Info = TClassBuilder<TgzThemeColors>().Build();
    return &Info;
}

TClass TgzThemeSysColors::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TgzThemeSysColors>().Build();
    return &Info;
}

TClass TgzThemeFonts::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TgzThemeFonts>().Build();
    return &Info;
}

TClass TgzThemeOptions::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TgzThemeOptions>().Build();
    return &Info;
}

TClass TgzThemeMetrics::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TgzThemeMetrics>().Build();
    return &Info;
}

// Name i labels slot i when saving. Loading skips the names and places values by position, so this
// order must follow the slot order.
const std::array<std::string_view, kThemeColorCount> ThemeColorNames{
    "CaptionNormal", "CaptionInactive", "WindowBorder", "Window",    "Border",
    "PanelNormal",   "PanelDisabled",   "ButtonNormal", "ButtonHot", "ButtonPressed",
    "ButtonFocused", "ButtonDisabled",  "EditNormal",   "EditHot",   "EditFocused",
    "EditDisabled",  "EditSelection",   "Hint",         "List",      "Tree",
    "Grid",          "BarDock",
};

// The same rule holds here: name i is the key written for font slot i, and reading goes by
// position alone.
const std::array<std::string_view, kThemeFontCount> ThemeFontNames{
    "CaptionTextNormal",
    "CaptionTextInactive",
    "SmCaptionTextNormal",
    "SmCaptionTextInactive",
    "StaticTextNormal",
    "StaticTextHot",
    "StaticTextFocused",
    "StaticTextDisabled",
    "PanelTextNormal",
    "PanelTextDisabled",
    "ButtonTextNormal",
    "ButtonTextPressed",
    "ButtonTextHot",
    "ButtonTextFocused",
    "ButtonTextDisabled",
    "CheckBoxTextNormal",
    "CheckBoxTextPressed",
    "CheckBoxTextHot",
    "CheckBoxTextFocused",
    "CheckBoxTextDisabled",
    "RadioButtonTextNormal",
    "RadioButtonTextPressed",
    "RadioButtonTextHot",
    "RadioButtonTextFocused",
    "RadioButtonTextDisabled",
    "GroupBoxTextNormal",
    "GroupBoxTextDisabled",
    "WindowTextNormal",
    "WindowTextDisabled",
    "EditBoxTextNormal",
    "EditBoxTextFocused",
    "EditBoxTextHot",
    "EditBoxTextDisabled",
    "EditBoxTextSelected",
    "MenuItemTextNormal",
    "MenuItemTextSelected",
    "MenuItemTextHot",
    "MenuItemTextDisabled",
    "ToolItemTextNormal",
    "ToolItemTextSelected",
    "ToolItemTextHot",
    "ToolItemTextDisabled",
    "HeaderSectionTextNormal",
    "HeaderSectionTextPressed",
    "HeaderSectionTextDraggedOut",
    "HeaderSectionTextDragging",
    "HeaderSectionTextHot",
    "HeaderSectionTextUnderDrag",
    "HeaderSectionTextDisabled",
    "StatusPanelTextNormal",
    "StatusPanelTextDisabled",
    "TabTextInactiveNormal",
    "TabTextInactiveHot",
    "TabTextInactiveDisabled",
    "TabTextActiveNormal",
    "TabTextActiveHot",
    "TabTextActiveDisabled",
    "ListItemTextNormal",
    "ListItemTextHot",
    "ListItemTextSelected",
    "ListItemTextFocused",
    "ListItemTextDisabled",
    "PopupMenuItemTextNormal",
    "PopupMenuItemTextSelected",
    "PopupMenuItemTextHot",
    "PopupMenuItemTextDisabled",
};

// The options' stream form writes no names; it holds only one byte per option.
const std::array<std::string_view, kThemeOptionCount> ThemeOptionNames{
    "One object for kescEditButtonLeft, kescEditButtonRight and kescEditButtonBoth",
    "One object for kescComboBoxLeft, kescComboBoxRight",
};

const std::array<TgzSysColorRow, kThemeSysColorCount + 1> SysColors{{
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clActiveCaption, "clActiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuText, "clMenuText"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
}};

namespace {

// A shift of 0 only resolves a system colour: the hue round trip is not exact, and would move
// the colour by a level (and a theme saved afterwards would keep the moved one).
TColor ShiftHue(TColor C, int Value)
{
    const TgzColor resolved = gzColor(C, 255);
    return gzColorToColor(Value == 0 ? resolved : ChangeHue(resolved, Value));
}
// Unlike ShiftHue there is no shortcut for 0, so a value of 0 still passes through
// ChangeBrightness.
TColor ShiftBrightness(TColor C, int Value) { return gzColorToColor(ChangeBrightness(gzColor(C, 255), Value)); }

uint8_t ReadByte(TStream& Stream)
{
    uint8_t b = 0;
    // ReadBuffer reads exactly one byte; a stream at its end makes it raise rather than return 0.
    Stream.ReadBuffer(&b, 1);
    return b;
}

void WriteEntry(TStream& Stream, std::string_view Key, std::string_view Value)
{
    // Each entry is three strings, so a reader must take exactly three per entry to stay in step.
    WriteString(Stream, Key);
    WriteString(Stream, ":");
    WriteString(Stream, Value);
}

// Reads past a stored string that is not kept: when the stream's bytes lie in memory, by its
// length; otherwise (or when the length is damaged) as ReadString reads it.
void SkipString(TStream& Stream)
{
    // The fast path needs the bytes in memory and four of them left for the length.
    if (Stream.ContiguousBytes() && Stream.Size() - Stream.Position() >= 4) {
        uint8_t count[4];
        Stream.ReadBuffer(count, 4);
        // The length is little-endian. Example: bytes 05 00 00 00 give 5, and the seek skips five
        // bytes.
        const int64_t n =
            static_cast<int64_t>(static_cast<uint32_t>(count[0]) | (static_cast<uint32_t>(count[1]) << 8) |
                                 (static_cast<uint32_t>(count[2]) << 16) | (static_cast<uint32_t>(count[3]) << 24));
        if (n <= INT32_MAX && n <= Stream.Size() - Stream.Position()) {
            Stream.Seek(n, soCurrent);
            return;
        }
        // A length larger than what remains is rewound, so ReadString reads the whole string and
        // raises as it would for any damaged one.
        Stream.Seek(-4, soCurrent);
    }
    ReadString(Stream);
}

// The value of one stored entry; the key and the ":" are read and ignored.
std::string ReadEntry(TStream& Stream)
{
    // Key and ":" are skipped unchecked, so a stream with renamed keys still loads by position.
    SkipString(Stream);
    SkipString(Stream);
    return ReadString(Stream);
}

}  // namespace

// ---- Colours --------------------------------------------------------------------------------

void TgzThemeColors::Assign(const TPersistent* Source)
{
    if (auto* other = dynamic_cast<const TgzThemeColors*>(Source)) {
        // Only the colours are copied; the owner stays as it was.
        FColors = other->FColors;
        return;
    }
    inherited::Assign(Source);
}

void TgzThemeColors::ChangeColorsHue(int Value)
{
    // Returning early for 0 leaves system colours unresolved here, whereas the font tables resolve
    // them on a 0 shift.
    if (Value == 0) return;
    for (TColor& c : FColors) c = ShiftHue(c, Value);
}

void TgzThemeColors::ChangeColorsBrightness(int Value)
{
    if (Value == 0) return;
    for (TColor& c : FColors) c = ShiftBrightness(c, Value);
}

void TgzThemeColors::SaveToStream(TStream& Stream) const
{
    // The count is written as count - 1 in one byte. For the 22 slots that byte is 21; a table can
    // hold from 1 to 256 entries.
    const uint8_t n = kThemeColorCount - 1;
    Stream.WriteBuffer(&n, 1);
    for (size_t i = 0; i < FColors.size(); ++i) WriteEntry(Stream, ThemeColorNames[i], ColorToString(FColors[i]));
}

void TgzThemeColors::LoadFromStream(TStream& Stream)
{
    // Example: a byte of 19 reads 20 entries, and slots 20 and 21 keep their current colours. A
    // byte of 255 reads 256 entries, and everything past slot 21 is discarded.
    const int count = ReadByte(Stream) + 1;
    for (int i = 0; i < count; ++i) {
        const std::string text = ReadEntry(Stream);
        // Entries beyond the table are read (and checked) so that what follows stays in step.
        const TColor c = StringToColor(text);
        if (i < kThemeColorCount) FColors[static_cast<size_t>(i)] = c;
    }
}

// ---- System colours -------------------------------------------------------------------------

namespace {

// The slot of the first row whose value is Key, or -1.
int SysColorSlot(TColor Key)
{
    for (int i = 0; i < kThemeSysColorCount; ++i)
        if (SysColors[static_cast<size_t>(i)].Value == Key) return i;
    return -1;
}

}  // namespace

TgzThemeSysColors::TgzThemeSysColors(TgzTheme* Owner) : FOwner(Owner)
{
    // ColorToRGB turns each key into its present RGB value. Copying into FUnshifted makes these
    // the colours RestoreUnshifted returns to until a set, load or assign.
    for (size_t i = 0; i < FColors.size(); ++i) FColors[i] = static_cast<TColor>(ColorToRGB(SysColors[i].Value));
    FUnshifted = FColors;
}

TColor TgzThemeSysColors::GetColor(TColor Key) const
{
    const int slot = SysColorSlot(Key);
    return slot < 0 ? clNone : FColors[static_cast<size_t>(slot)];
}

void TgzThemeSysColors::SetColor(TColor Key, TColor Color)
{
    const int slot = SysColorSlot(Key);
    if (slot < 0) return;
    FColors[static_cast<size_t>(slot)] = Color;
    // Both arrays are set, so a later RestoreUnshifted keeps this colour. An unknown key changes
    // nothing.
    FUnshifted[static_cast<size_t>(slot)] = Color;
}

void TgzThemeSysColors::Assign(const TPersistent* Source)
{
    if (auto* other = dynamic_cast<const TgzThemeSysColors*>(Source)) {
        FColors = other->FColors;
        // Copying FUnshifted too means a restore on this object returns to the source's base, not
        // its own.
        FUnshifted = other->FUnshifted;
        return;
    }
    inherited::Assign(Source);
}

void TgzThemeSysColors::ChangeColorsHue(int Value)
{
    if (Value == 0) return;
    // Shifts touch FColors only; FUnshifted stays the base for RestoreUnshifted.
    for (TColor& c : FColors) c = ShiftHue(c, Value);
}

void TgzThemeSysColors::ChangeColorsBrightness(int Value)
{
    if (Value == 0) return;
    for (TColor& c : FColors) c = ShiftBrightness(c, Value);
}

void TgzThemeSysColors::SaveToStream(TStream& Stream) const
{
    const int32_t n = kThemeSysColorCount;
    // Unlike the other tables, the count is the full count written as a 32-bit value, so zero
    // entries can be stated.
    Stream.WriteBuffer(&n, 4);
    for (size_t i = 0; i < FColors.size(); ++i) WriteEntry(Stream, SysColors[i].Name, ColorToString(FColors[i]));
}

void TgzThemeSysColors::LoadFromStream(TStream& Stream)
{
    int32_t count = 0;
    Stream.ReadBuffer(&count, 4);
    // Each entry takes at least its three length fields: a count the stream cannot hold is
    // refused before reading on.
    if (count < 0 || static_cast<int64_t>(count) * 12 > Stream.Size() - Stream.Position())
        throw EReadError("Stream read error");
    for (int32_t i = 0; i < count; ++i) {
        const TColor c = StringToColor(ReadEntry(Stream));
        if (i < kThemeSysColorCount) FColors[static_cast<size_t>(i)] = c;
    }
    // Slots a short stream did not reach keep their previous colours and become part of the new
    // base too.
    FUnshifted = FColors;
}

// ---- Fonts ----------------------------------------------------------------------------------

TgzThemeFonts::TgzThemeFonts(TgzTheme* Owner) : FOwner(Owner), FScratch(std::make_unique<TFont>())
{
    // Only the face is set; every other attribute keeps the framework's defaults.
    const std::string face = "Tahoma";
    for (TFont& f : FFonts) f.SetName(face);
}

TgzThemeFonts::~TgzThemeFonts() = default;

void TgzThemeFonts::SetFont(TgzThemeFont Index, const TFont* Font) { FFonts[Index].Assign(Font); }

TFont* TgzThemeFonts::GetFontForObject(TgzThemeFont Index, std::string_view ObjectName)
{
    // For "default", the slot itself is returned, so changes made through it alter the table. Any
    // other name gets FScratch, which the next such call overwrites.
    if (!FOwner || ObjectName == "default") return &FFonts[Index];
    FScratch->Assign(&FFonts[Index]);
    FOwner->SetFontForObject(*FScratch, Index, ObjectName);
    return FScratch.get();
}

void TgzThemeFonts::Assign(const TPersistent* Source)
{
    if (auto* other = dynamic_cast<const TgzThemeFonts*>(Source)) {
        // Copies font by font; FScratch and the owner are not copied.
        for (size_t i = 0; i < FFonts.size(); ++i) FFonts[i].Assign(&other->FFonts[i]);
        return;
    }
    inherited::Assign(Source);
}

void TgzThemeFonts::ChangeFontsHue(int Value)
{
    // No shortcut for 0: ShiftHue still resolves system colours in the font colours.
    for (TFont& f : FFonts) f.SetColor(ShiftHue(f.Color(), Value));
}

void TgzThemeFonts::ChangeFontsBrightness(int Value)
{
    for (TFont& f : FFonts) f.SetColor(ShiftBrightness(f.Color(), Value));
}

void TgzThemeFonts::SaveToStream(TStream& Stream) const
{
    // For the 66 fonts the byte is 65.
    const uint8_t n = kThemeFontCount - 1;
    Stream.WriteBuffer(&n, 1);
    for (size_t i = 0; i < FFonts.size(); ++i) WriteEntry(Stream, ThemeFontNames[i], FontToString(FFonts[i]));
}

namespace {

constexpr int kMaxFontSize = 2048;

// The fields of a font's text form as Trim leaves them, in place, without a list: a skin's table
// holds 66. The six leading fields are kept; the style words after them are taken as they come.
class TFontFields {
public:
    // Splits on ',' or ';' and trims bytes at or below space from each field. The kept fields are
    // views into S, so S must outlive the object. Example: "Tahoma, 8 ,0,255,0,0,bold" gives
    // fields Tahoma, 8, 0, 255, 0, 0, a size of 7 and the style bold.
    explicit TFontFields(std::string_view S)
    {
        size_t start = 0;
        for (size_t i = 0; i < S.size(); ++i)
            if (S[i] == ',' || S[i] == ';') {
                Take(Trimmed(S.substr(start, i - start)));
                start = i + 1;
            }
        // The text after the last separator is always taken, so size() is at least 1 and an empty
        // string gives one empty field.
        Take(Trimmed(S.substr(start)));
    }
    size_t size() const { return FCount; }
    // An index at or past size() but below 6 gives an empty view.
    std::string_view operator[](size_t Index) const { return FLeading[Index]; }  // below 6
    // The style words after the six fields.
    TFontStyles Style() const { return FStyle; }

private:
    static std::string_view Trimmed(std::string_view T)
    {
        while (!T.empty() && static_cast<unsigned char>(T.front()) <= ' ') T.remove_prefix(1);
        while (!T.empty() && static_cast<unsigned char>(T.back()) <= ' ') T.remove_suffix(1);
        return T;
    }
    void Take(std::string_view Token)
    {
        if (FCount < FLeading.size()) FLeading[FCount] = Token;
        else if (Token == "bold") FStyle.Include(fsBold);
        else if (Token == "italic") FStyle.Include(fsItalic);
        else if (Token == "underline") FStyle.Include(fsUnderline);
        else if (Token == "strikeout") FStyle.Include(fsStrikeOut);
        // Every token is counted, including style words this does not know, so size() > 6 whenever
        // anything follows the colour.
        ++FCount;
    }

    std::array<std::string_view, 6> FLeading{};
    size_t FCount = 0;
    TFontStyles FStyle;
};

// Reads a font's text form into Font; fields that are absent keep the font's values.
void ApplyFontText(TFont& Font, std::string_view S)
{
    const TFontFields t(S);
    // An empty face field keeps the font's current name.
    if (!t[0].empty()) Font.SetName(std::string(t[0]));
    if (t.size() > 1) {
        // No face is drawn that large: such a size is damage, not a choice.
        const int size = StrToInt(t[1]);
        if (size < -kMaxFontSize || size > kMaxFontSize)
            throw EConvertError(Format("'%s' is not a valid font size", {std::string(t[1])}));
        Font.SetSize(size);
    }
    if (t.size() > 5) {
        // Each field is cut to its low eight bits by the cast, so 300 becomes 44. The charset
        // field is not read here.
        const int r = StrToInt(t[3]), g = StrToInt(t[4]), b = StrToInt(t[5]);
        Font.SetColor(
            static_cast<TColor>(RGB(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b))));
    }
    // More than six fields set the listed styles; exactly six clear them; fewer keep them.
    // Example: "Arial,10" changes only the name and size.
    if (t.size() > 6) Font.SetStyle(t.Style());
    else if (t.size() == 6) Font.SetStyle({});
}

}  // namespace

void TgzThemeFonts::LoadFromStream(TStream& Stream)
{
    const int count = ReadByte(Stream) + 1;
    // Entries past the 66 slots are parsed into `surplus`, so a bad size in them still raises and
    // the stream stays in step.
    TFont surplus;
    for (int i = 0; i < count; ++i) {
        const std::string text = ReadEntry(Stream);
        ApplyFontText(i < kThemeFontCount ? FFonts[static_cast<size_t>(i)] : surplus, text);
    }
}

// ---- Options --------------------------------------------------------------------------------

void TgzThemeOptions::Assign(const TPersistent* Source)
{
    if (auto* other = dynamic_cast<const TgzThemeOptions*>(Source)) {
        FOptions = other->FOptions;
        return;
    }
    inherited::Assign(Source);
}

void TgzThemeOptions::SaveToStream(TStream& Stream) const
{
    const uint8_t n = kThemeOptionCount - 1;
    // With two options this byte is 1.
    Stream.WriteBuffer(&n, 1);
    for (bool o : FOptions) {
        const uint8_t b = o ? 1 : 0;
        Stream.WriteBuffer(&b, 1);
    }
}

void TgzThemeOptions::LoadFromStream(TStream& Stream)
{
    const int count = ReadByte(Stream) + 1;
    for (int i = 0; i < count; ++i) {
        const uint8_t b = ReadByte(Stream);
        // Any nonzero byte reads as true; options a short table did not reach keep their values.
        if (i < kThemeOptionCount) FOptions[static_cast<size_t>(i)] = b != 0;
    }
}

// ---- Metrics --------------------------------------------------------------------------------

TktlMargin TgzThemeMetrics::GetMargin(TktlMarginId MarginId) const
{
    static constexpr TgzWindowSubclass kSubclass[] = {kwscStandard, kwscDialog,     kwscBorder,   kwscMessage,
                                                      kwscTextured, kwscToolWindow, kwscStandard, kwscStandard};
    // Rows 6 and 7 both map to the standard window.
    TgzWindowSubclass subclass = kSubclass[MarginId];
    if (!IsObjectDefined(subclass, "default", nullptr)) {
        subclass = kwscStandard;
        if (!IsObjectDefined(subclass, "default", nullptr)) return Margin(0, 0, 0, 0);
    }
    // The frame is measured from a 400 by 400 window. Example: a client rect of {4, 23, 396, 396}
    // gives margins of 4, 23, 4 and 4.
    const TRect c = CurrentTheme->WindowGetClientRect(subclass, TRect{0, 0, 400, 400}, "default");
    return Margin(c.Left, c.Top, 400 - c.Right, 400 - c.Bottom);
}

// ---- Font text forms ------------------------------------------------------------------------

void SetFont(TFont& Font, const std::string& Name, int Size, TColor Color, TFontStyles Style)
{
    Font.SetName(Name);
    Font.SetSize(Size);
    Font.SetStyle(Style);
    Font.SetColor(Color);
}

std::string FontToString(const TFont& Font)
{
    // A system colour is written as the colour it stands for now: the form has room for RGB only.
    const COLORREF c = ColorToRGB(Font.Color());
    // Example: an 8-point Tahoma in black with charset 1, bold, gives "Tahoma,8,1,0,0,0,bold".
    std::string s = Font.Name() + "," + std::to_string(Font.Size()) + "," + std::to_string(Font.Charset()) + "," +
                    std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
                    std::to_string(GetBValue(c));
    const TFontStyles style = Font.Style();
    if (style.Contains(fsBold)) s += ",bold";
    if (style.Contains(fsItalic)) s += ",italic";
    if (style.Contains(fsUnderline)) s += ",underline";
    if (style.Contains(fsStrikeOut)) s += ",strikeout";
    return s;
}

// The name is copied out before the temporary field list and its views are gone.
std::string StringToFontName(std::string_view S) { return std::string(TFontFields(S)[0]); }

int StringToFontSize(std::string_view S)
{
    const TFontFields t(S);
    return t.size() > 1 ? StrToInt(t[1]) : 0;
}

int StringToFontCharset(std::string_view S)
{
    const TFontFields t(S);
    // ApplyFontText ignores the charset field, so this is where the charset is read from a font's
    // text form.
    return t.size() > 2 ? StrToInt(t[2]) : DEFAULT_CHARSET;
}

TColor StringToFontColor(std::string_view S)
{
    const TFontFields t(S);
    // A colour needs all six fields; with fewer, the result is clBlack.
    if (t.size() < 6) return clBlack;
    return static_cast<TColor>(RGB(static_cast<uint8_t>(StrToInt(t[3])), static_cast<uint8_t>(StrToInt(t[4])),
                                   static_cast<uint8_t>(StrToInt(t[5]))));
}

// Style words count only after the six fields. Example: "Arial,bold" gives no styles, because
// "bold" is taken as the size field.
TFontStyles StringToFontStyle(std::string_view S) { return TFontFields(S).Style(); }
