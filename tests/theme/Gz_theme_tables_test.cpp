// SPDX-License-Identifier: MIT
// The theme's tables: resets, shifts and stream forms.
#include <gtest/gtest.h>

#include "framework/Classes.h"
#include "framework/Graphics.h"
#include "framework/SysUtils.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_color.h"
#include "graphics/Gz_utils.h"
#include "theme/Gz_theme.h"

namespace {

// The table's stored form as a string, for byte comparisons.
std::string Bytes(const TgzThemeColors& C)
{
    TStringStream s;
    C.SaveToStream(s);
    return s.DataString();
}

// One entry as three string records (key, ":" and value), the layout the golden test builds by
// hand.
void PutEntry(TStream& S, std::string_view Key, std::string_view Value)
{
    WriteString(S, Key);
    WriteString(S, ":");
    WriteString(S, Value);
}

}  // namespace

TEST(GzThemeTables, ColourTableGoldenBytes)
{
    TgzThemeColors colors;
    colors.SetColor(ktcCaptionNormal, clWhite);
    colors.SetColor(ktcWindow, static_cast<TColor>(0x00E8E8E8));
    const std::string bytes = Bytes(colors);
    // The leading byte is the entry count minus one, so 21 stands for 22 entries.
    ASSERT_EQ(bytes[0], 21);
    std::string expected(1, '\x15');
    // Each part is written as a four-byte length in host byte order followed by its bytes. Named
    // colours are written by name, such as "clWhite", and others as eight hex digits with 0x.
    auto entry = [&](std::string_view k, std::string_view v) {
        for (std::string_view part : {k, std::string_view(":"), v}) {
            const uint32_t n = static_cast<uint32_t>(part.size());
            expected.append(reinterpret_cast<const char*>(&n), 4);
            expected.append(part);
        }
    };
    for (int i = 0; i < kThemeColorCount; ++i)
        entry(ThemeColorNames[i], i == 0 ? "clWhite" : i == 3 ? "0x00E8E8E8" : "clBlack");
    EXPECT_EQ(bytes, expected);

    TStringStream in(bytes);
    TgzThemeColors back;
    back.LoadFromStream(in);
    EXPECT_EQ(back.GetColor(ktcCaptionNormal), clWhite);
    EXPECT_EQ(back.GetColor(ktcWindow), 0x00E8E8E8);
    EXPECT_EQ(in.Position(), in.Size());
}

TEST(GzThemeTables, SurplusEntriesAreConsumedButNotStored)
{
    TStringStream s;
    // The stored count is one less than the number of entries, so kThemeColorCount + 1 here
    // announces kThemeColorCount + 2 entries.
    const uint8_t n = kThemeColorCount + 2 - 1;  // two entries too many
    s.WriteBuffer(&n, 1);
    // Every key is "Extra", yet ktcBarDock ends up red, so entries are applied by position; the
    // two surplus entries are read and dropped.
    for (int i = 0; i < kThemeColorCount + 2; ++i) PutEntry(s, "Extra", "clRed");
    // Count byte 3 announces four entries; the table keeps the first two values (1, then 0), and
    // the rest are read so that the stream ends at its end.
    const uint8_t options[] = {3, 1, 0, 1, 1};  // four options announced, two held
    s.WriteBuffer(options, sizeof options);
    s.SetPosition(0);
    TgzThemeColors colors;
    colors.LoadFromStream(s);
    TgzThemeOptions opts;
    opts.LoadFromStream(s);
    EXPECT_EQ(colors.GetColor(ktcBarDock), clRed);
    EXPECT_TRUE(opts.GetOptions(ktoptOneEdit));
    EXPECT_FALSE(opts.GetOptions(ktoptOneComboBox));
    EXPECT_EQ(s.Position(), s.Size());
}

TEST(GzThemeTables, BadNumbersAndShortStreamsRaise)
{
    TStringStream bad;
    const uint8_t n = 0;
    bad.WriteBuffer(&n, 1);
    PutEntry(bad, "CaptionNormal", "clNoSuchColour");
    bad.SetPosition(0);
    TgzThemeColors colors;
    // An unknown colour name raises a conversion error, not a read error.
    EXPECT_THROW(colors.LoadFromStream(bad), EConvertError);

    TStringStream fonts;
    fonts.WriteBuffer(&n, 1);
    PutEntry(fonts, "CaptionTextNormal", "Arial,big,1,0,0,0");
    fonts.SetPosition(0);
    TgzThemeFonts f;
    // A size that is not a number raises a conversion error.
    EXPECT_THROW(f.LoadFromStream(fonts), EConvertError);

    TStringStream sys;
    const int32_t huge = 0x7FFFFFFF;
    // The system colour table uses a four-byte count; a count this large with no data behind it
    // raises a read error.
    sys.WriteBuffer(&huge, 4);
    sys.SetPosition(0);
    TgzThemeSysColors sc;
    EXPECT_THROW(sc.LoadFromStream(sys), EReadError);

    // The first 40 bytes of a default colour table end part-way through the entries.
    TStringStream truncated(Bytes(TgzThemeColors()).substr(0, 40));
    EXPECT_THROW(colors.LoadFromStream(truncated), EReadError);
}

TEST(GzThemeTables, FontTextForms)
{
    TFont font;
    ::SetFont(font, "Arial", 8, static_cast<TColor>(RGB(0, 0, 128)), {fsBold});
    font.SetCharset(1);
    // The six fields are name, size, charset and the red, green and blue parts of the colour,
    // followed by style words in the order bold, italic, underline, strikeout.
    EXPECT_EQ(FontToString(font), "Arial,8,1,0,0,128,bold");
    font.SetStyle({fsItalic});
    EXPECT_EQ(FontToString(font), "Arial,8,1,0,0,128,italic");
    font.SetStyle({});
    EXPECT_EQ(FontToString(font), "Arial,8,1,0,0,128");
    font.SetStyle({fsBold, fsItalic, fsUnderline, fsStrikeOut});
    EXPECT_EQ(FontToString(font), "Arial,8,1,0,0,128,bold,italic,underline,strikeout");
    // A system colour is written as the colour it stands for.
    font.SetColor(clBtnFace);
    const COLORREF face = ColorToRGB(clBtnFace);
    EXPECT_EQ(StringToFontColor(FontToString(font)), static_cast<TColor>(face));

    // A semicolon also separates fields.
    EXPECT_EQ(StringToFontName("Tahoma;10"), "Tahoma");
    EXPECT_EQ(StringToFontSize("Tahoma,10,0"), 10);
    // Unknown style words are ignored.
    EXPECT_EQ(StringToFontStyle("A,1,0,0,0,0,underline,bogus"), TFontStyles{fsUnderline});
    // Style words count only after the six fields, however many follow.
    EXPECT_EQ(StringToFontStyle("bold,italic,0,0,0,underline"), TFontStyles{});
    EXPECT_EQ(StringToFontStyle("A,1,0,0,0,0,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,strikeout"), TFontStyles{fsStrikeOut});
}

TEST(GzThemeTables, FontTableRoundTripKeepsStylesAndDefaults)
{
    TgzThemeFonts fonts;
    ::SetFont(*fonts[ktfCaptionTextNormal], "Arial", 12, clRed, {fsItalic});
    ::SetFont(*fonts[ktfStaticTextNormal], "Tahoma", 9, clBlue, {});
    TStringStream s;
    fonts.SaveToStream(s);
    ASSERT_EQ(s.DataString()[0], 'A');  // 65 = count - 1
    s.SetPosition(0);
    TgzThemeFonts back;
    back.LoadFromStream(s);
    EXPECT_EQ(back[ktfCaptionTextNormal]->Style(), TFontStyles{fsItalic});
    EXPECT_EQ(back[ktfCaptionTextNormal]->Size(), 12);
    EXPECT_EQ(back[ktfCaptionTextNormal]->Color(), clRed);
    EXPECT_EQ(back[ktfStaticTextNormal]->Style(), TFontStyles{});
    EXPECT_EQ(back[ktfStaticTextNormal]->Name(), "Tahoma");

    // An entry with only a name and a size keeps the colour and style it had.
    TStringStream shortEntry;
    const uint8_t n = 0;
    shortEntry.WriteBuffer(&n, 1);
    PutEntry(shortEntry, "CaptionTextNormal", "Courier,14");
    shortEntry.SetPosition(0);
    back.LoadFromStream(shortEntry);
    EXPECT_EQ(back[ktfCaptionTextNormal]->Name(), "Courier");
    EXPECT_EQ(back[ktfCaptionTextNormal]->Size(), 14);
    EXPECT_EQ(back[ktfCaptionTextNormal]->Color(), clRed);
    EXPECT_EQ(back[ktfCaptionTextNormal]->Style(), TFontStyles{fsItalic});
}

// Only certain system colours have a slot; clWindowText has none and reads back as clNone.
TEST(GzThemeTables, SystemColoursAreFoundByTheirFirstRow)
{
    TgzThemeSysColors sc;
    EXPECT_EQ(sc.GetColor(clWindowText), clNone);
    sc.SetColor(clActiveCaption, clRed);
    EXPECT_EQ(sc.GetColor(clActiveCaption), clRed);
    // clActiveCaption is held in slot 1, and setting it leaves slot 10 as it was.
    EXPECT_EQ(sc.Slot(1), clRed);
    EXPECT_NE(sc.Slot(10), clRed);
    sc.SetColor(clWindowText, clRed);  // not a slot: ignored
    TStringStream s;
    sc.SaveToStream(s);
    s.SetPosition(0);
    TgzThemeSysColors back;
    back.LoadFromStream(s);
    // Each slot survives saving and loading.
    for (int i = 0; i < kThemeSysColorCount; ++i) EXPECT_EQ(back.Slot(i), sc.Slot(i)) << i;
}

TEST(GzThemeTables, ResetValuesAndShifts)
{
    auto theme = Create<TgzTheme>();
    EXPECT_EQ(theme->Name, "Default theme");
    EXPECT_EQ(theme->Colors()[ktcCaptionNormal], clBlue);
    EXPECT_EQ(theme->Colors()[ktcEditSelection], clHighlight);
    EXPECT_EQ(theme->Fonts()[ktfCaptionTextNormal]->Size(), 10);
    EXPECT_EQ(theme->Fonts()[ktfCaptionTextNormal]->Style(), TFontStyles{fsBold});
    EXPECT_EQ(theme->Fonts()[ktfEditBoxTextSelected]->Color(), clWhite);

    const TColor caption = theme->Colors()[ktcCaptionNormal];
    const TColor sys = theme->SysColors().Slot(4);
    theme->ChangeThemeHue(60);
    const TColor shifted = theme->Colors()[ktcCaptionNormal];
    EXPECT_NE(shifted, caption);
    theme->Colors().SetColor(ktcCaptionNormal, clLime);
    // Repeating the current hue does not reset the table, so the manually set lime stays.
    theme->ChangeThemeHue(60);  // the same value: no reset
    EXPECT_EQ(theme->Colors()[ktcCaptionNormal], clLime);
    theme->ChangeThemeHue(0);
    // Hue 0 recomputes from the unshifted values and restores the original caption colour.
    EXPECT_EQ(theme->Colors()[ktcCaptionNormal], caption);
    // Resets start from the unshifted system colours: no drift, and 0 restores them.
    theme->ChangeThemeBrightness(40);
    const TColor once = theme->SysColors().Slot(4);
    theme->ResetTheme();
    // Two resets in a row give the same result as one, so the brightness shift does not compound.
    theme->ResetTheme();
    EXPECT_EQ(theme->SysColors().Slot(4), once);
    theme->ChangeThemeBrightness(0);
    EXPECT_EQ(theme->SysColors().Slot(4), sys);
}

// No shift keeps an RGB font colour as it is (the hue round trip would move it by a level);
// system colours are resolved all the same.
TEST(GzThemeTables, FontColoursStayUnderNoShift)
{
    TgzThemeFonts fonts;
    fonts[ktfCaptionTextNormal]->SetColor(RGB(0, 5, 60));
    fonts[ktfEditBoxTextSelected]->SetColor(clWindowText);
    fonts.ChangeFontsHue(0);
    fonts.ChangeFontsBrightness(0);
    EXPECT_EQ(fonts[ktfCaptionTextNormal]->Color(), RGB(0, 5, 60));
    // A system colour is resolved to RGB through a gzColor with alpha 255 even when there is no
    // shift.
    EXPECT_EQ(fonts[ktfEditBoxTextSelected]->Color(), gzColorToColor(gzColor(clWindowText, 255)));
    fonts.ChangeFontsHue(60);
    EXPECT_NE(fonts[ktfCaptionTextNormal]->Color(), RGB(0, 5, 60));
}

TEST(GzThemeTables, FontForAnObjectIsAScratchCopy)
{
    auto theme = Create<TgzTheme>();
    TgzThemeFonts& fonts = theme->Fonts();
    // The default object name returns the table's own font.
    EXPECT_EQ(fonts.GetFontForObject(ktfButtonTextNormal, "default"), fonts[ktfButtonTextNormal]);
    TFont* scratch = fonts.GetFontForObject(ktfButtonTextNormal, "OkButton");
    // Any other name gets a separate copy that starts with the same settings.
    EXPECT_NE(scratch, fonts[ktfButtonTextNormal]);
    EXPECT_EQ(scratch->Size(), fonts[ktfButtonTextNormal]->Size());
}

// Every byte of a stored set of tables flipped once: each load reads or refuses the data with
// the reading errors, never more.
TEST(GzThemeTables, EveryByteFlippedIsReadOrRefused)
{
    auto theme = Create<TgzTheme>();
    TStringStream stored;
    theme->Colors().SaveToStream(stored);
    theme->SysColors().SaveToStream(stored);
    theme->Fonts().SaveToStream(stored);
    theme->Options().SaveToStream(stored);
    const std::string bytes = stored.DataString();
    int refused = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::string damaged = bytes;
        // XOR with 0xFF flips every bit of one byte, and each round uses fresh tables and a fresh
        // stream.
        damaged[i] = static_cast<char>(damaged[i] ^ 0xFF);
        TStringStream in(damaged);
        TgzThemeColors colors;
        TgzThemeSysColors sysColors;
        TgzThemeFonts fonts;
        TgzThemeOptions options;
        try {
            colors.LoadFromStream(in);
            sysColors.LoadFromStream(in);
            fonts.LoadFromStream(in);
            options.LoadFromStream(in);
        } catch (const EReadError&) {
            ++refused;
        } catch (const EConvertError&) {
            ++refused;
        }
    }
    // At least one flipped byte must be detected.
    EXPECT_GT(refused, 0);
}

namespace {

// A kind with its own colour reset: made through the factory, its reset is the one that runs.
class TRedWindowTheme : public TgzTheme {
    QX5_CLASS(TRedWindowTheme, TgzTheme)
public:
    void ResetThemeColors() override
    {
        // The base reset runs first and then the window colour is overridden, so only ktcWindow
        // differs.
        TgzTheme::ResetThemeColors();
        Colors().SetColor(ktcWindow, clRed);
    }
};

}  // namespace

TClass TRedWindowTheme::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TRedWindowTheme>().Build();
    return &Info;
}

TEST(GzThemeTables, TheFactorysResetReachesTheMostDerivedKind)
{
    // Both the template factory and the registered kind's Create must run this override.
    EXPECT_EQ(Create<TRedWindowTheme>()->Colors()[ktcWindow], clRed);
    EXPECT_EQ(TgzThemeKindOf<TRedWindowTheme>()->Create()->Colors()[ktcWindow], clRed);
    // With no GetThemeName of its own, the kind reports the name it inherits.
    EXPECT_EQ(TgzThemeKindOf<TRedWindowTheme>()->GetThemeName(), "Default");
}
