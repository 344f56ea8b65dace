// SPDX-License-Identifier: MIT
#include "platform/text_layout.h"

#include <gtest/gtest.h>

namespace {

// Each call realises a new font: Tahoma at a height of -11, the negative value meaning character
// height in the LOGFONT convention.
TFontRef LatinFont()
{
    TLogFont lf;
    lf.FaceName = "Tahoma";
    lf.Height = -11;
    return TRealisedFont::Create(lf);
}

// A CJK face at height -12, used wherever the text is Han characters.
TFontRef ChineseFont()
{
    TLogFont lf;
    lf.FaceName = "華康細圓體";
    lf.Height = -12;
    return TRealisedFont::Create(lf);
}

// Joins a line's characters in laid-out order, which after bidi reordering is visual order, not
// the order of the source text.
std::u32string LineText(const TLayoutLine& line)
{
    std::u32string s;
    for (const TLayoutChar& c : line.Chars) s += c.Char;
    return s;
}

std::vector<std::u32string> Lines(const TTextLayout& layout)
{
    std::vector<std::u32string> out;
    for (const auto& l : layout.Lines) out.push_back(LineText(l));
    return out;
}

// Underlined indexes the shown text, after the prefix sign is removed: in "Save &As" the 'A' is at
// 5, and in "更新(&U)" the 'U' is at 3. "&&" shows one '&' with nothing underlined, and a trailing
// '&' is dropped. DT_NOPREFIX keeps the sign, and DT_HIDEPREFIX drops it without underlining.
TEST(TextLayout, PrefixesUnderlineTheNextCharacter)
{
    struct TCase {
        std::u16string Text;
        UINT Format;
        std::u32string Shown;
        int Underlined;  // index of the underlined character, -1 for none
    } cases[] = {
        {u"&File", 0, U"File", 0},       {u"Save &As", 0, U"Save As", 5},       {u"a&&b", 0, U"a&b", -1},
        {u"end&", 0, U"end", -1},        {u"&File", DT_NOPREFIX, U"&File", -1}, {u"&File", DT_HIDEPREFIX, U"File", -1},
        {u"更新(&U)", 0, U"更新(U)", 3},
    };
    auto font = LatinFont();
    for (const TCase& c : cases) {
        // DT_SINGLELINE and a 1000 width keep every case on one line, so one line's flags cover
        // the whole text; -1 matches no index, so every flag must be false.
        TTextLayout layout = LayoutText(*font, c.Text, 1000, c.Format | DT_SINGLELINE);
        ASSERT_EQ(layout.Lines.size(), 1u);
        EXPECT_EQ(LineText(layout.Lines[0]), c.Shown);
        for (size_t i = 0; i < layout.Lines[0].Chars.size(); ++i)
            EXPECT_EQ(layout.Lines[0].Chars[i].Underlined, static_cast<int>(i) == c.Underlined) << i;
    }
}

TEST(TextLayout, LineEndsSplitLinesUnlessSingleLine)
{
    auto font = LatinFont();
    // LF, CRLF and CR each end a line, and CRLF counts as one break, so there are four lines, not
    // five. The layout's width is that of its widest line, "ccc".
    TTextLayout multi = LayoutText(*font, u"a\nbb\r\nccc\rd", 1000, 0);
    EXPECT_EQ(Lines(multi), (std::vector<std::u32string>{U"a", U"bb", U"ccc", U"d"}));
    EXPECT_EQ(multi.Height(), 4 * font->Metrics().Height);
    EXPECT_EQ(multi.Width, MeasureLine(*font, U"ccc"));
    // Under DT_SINGLELINE the newline is dropped, not shown, and the two lines' text runs
    // together.
    TTextLayout single = LayoutText(*font, u"a\nbb", 1000, DT_SINGLELINE);
    EXPECT_EQ(Lines(single), (std::vector<std::u32string>{U"abb"}));
}

TEST(TextLayout, WordBreakKeepsLinesInsideTheWidth)
{
    auto font = LatinFont();
    const int32_t width = MeasureLine(*font, U"quick brown") + 2;
    TTextLayout layout = LayoutText(*font, u"The quick brown fox jumps over the lazy dog", width, DT_WORDBREAK);
    ASSERT_GT(layout.Lines.size(), 2u);
    std::u32string joined;
    for (const auto& line : layout.Lines) {
        // Every line fits the width, and no line starts or ends with a blank. Joining them with
        // one blank each gives the sentence back, so the blanks at breaks were the only ones
        // removed and no word was split.
        EXPECT_LE(line.Width, width) << std::string(LineText(line).begin(), LineText(line).end());
        EXPECT_NE(LineText(line).front(), U' ');
        EXPECT_NE(LineText(line).back(), U' ');
        joined += LineText(line) + U" ";
    }
    EXPECT_EQ(joined, U"The quick brown fox jumps over the lazy dog ");

    // A word wider than the box stays whole on its own line.
    TTextLayout longWord = LayoutText(*font, u"a verylongword b", MeasureLine(*font, U"very"), DT_WORDBREAK);
    EXPECT_EQ(Lines(longWord), (std::vector<std::u32string>{U"a", U"verylongword", U"b"}));
}

TEST(TextLayout, ChineseBreaksBetweenCharactersButNotBeforeClosingPunctuation)
{
    auto font = ChineseFont();
    const std::u16string text = u"歡迎使用NOVU QX5軟體更新程式，您可利用此更新程式";
    // Seven ideographs wide, so the text must wrap in several places, including inside runs of Han
    // characters with no blanks.
    const int32_t width = 7 * font->CharWidth(U'歡');
    TTextLayout layout = LayoutText(*font, text, width, DT_WORDBREAK);
    ASSERT_GT(layout.Lines.size(), 2u);
    std::u32string joined;
    for (const auto& line : layout.Lines) {
        EXPECT_LE(line.Width, width);
        // The fullwidth comma is closing punctuation and must never begin a line.
        EXPECT_NE(LineText(line).front(), U'，');
        joined += LineText(line);
    }
    // The blank at a break hangs off its line.
    EXPECT_EQ(joined, U"歡迎使用NOVUQX5軟體更新程式，您可利用此更新程式");
}

TEST(TextLayout, EndEllipsisShortensWhatDoesNotFit)
{
    auto font = LatinFont();
    // The box is exactly as wide as "Firmware...", so the cut keeps "Firmware" and adds the
    // ellipsis in the room of the rest.
    const int32_t width = MeasureLine(*font, U"Firmware...");
    TTextLayout cut = LayoutText(*font, u"Firmware update program", width, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(Lines(cut), (std::vector<std::u32string>{U"Firmware..."}));
    EXPECT_LE(cut.Width, width);
    TTextLayout fits = LayoutText(*font, u"Firm", width, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(Lines(fits), (std::vector<std::u32string>{U"Firm"}));
    // With width 1 nothing fits, and the result is the bare ellipsis even though that is wider
    // than the box.
    TTextLayout nothing = LayoutText(*font, u"Firmware", 1, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(Lines(nothing), (std::vector<std::u32string>{U"..."}));
    // Measuring never shortens.
    TTextLayout measured =
        LayoutText(*font, u"Firmware update program", width, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_EQ(Lines(measured), (std::vector<std::u32string>{U"Firmware update program"}));
}

// With DT_RTLREADING a trailing neutral such as "!" or "." moves to the visual left, while a
// bracket pair around left-to-right text stays in place. A Hebrew run is reversed inside a
// left-to-right paragraph, and in a right-to-left paragraph the Hebrew run comes last in visual
// order, after the Latin word.
TEST(TextLayout, RightToLeftReadingReordersNeutralsAndRightToLeftRuns)
{
    struct TCase {
        std::u16string Text;
        UINT Format;
        std::u32string Visual;
    } cases[] = {
        {u"Hello!", DT_RTLREADING, U"!Hello"},
        {u"Hello!", 0, U"Hello!"},
        {u"(abc)", DT_RTLREADING, U"(abc)"},
        {u"更新 OK.", DT_RTLREADING, U".更新 OK"},
        {u"ab \u05D0\u05D1\u05D2 cd", 0, U"ab \u05D2\u05D1\u05D0 cd"},
        {u"\u05D0\u05D1 x", DT_RTLREADING, U"x \u05D1\u05D0"},
    };
    auto font = LatinFont();
    for (const TCase& c : cases) {
        TTextLayout layout = LayoutText(*font, c.Text, 1000, c.Format | DT_SINGLELINE);
        EXPECT_EQ(LineText(layout.Lines[0]), c.Visual);
    }
}

TEST(TextLayout, TabsExpandOnlyWhenAsked)
{
    auto font = LatinFont();
    const int32_t tab = 8 * font->Metrics().AveCharWidth;
    TTextLayout expanded = LayoutText(*font, u"a\tb", 1000, DT_SINGLELINE | DT_EXPANDTABS);
    // With tab expansion, 'b' (index 2) starts at the first tab stop, eight average character
    // widths from the left.
    EXPECT_EQ(expanded.Lines[0].Chars[2].X, tab);
    TTextLayout plain = LayoutText(*font, u"a\tb", 1000, DT_SINGLELINE);
    // Without expansion the tab takes no width: 'b' starts right where 'a' ends.
    EXPECT_EQ(plain.Lines[0].Chars[2].X, font->CharWidth('a'));
}

}  // namespace

namespace {

// Every position, advance, mark and line of a layout, to compare two of them whole.
std::string Describe(const TTextLayout& layout)
{
    // Any difference in width, line height, line width, character, position, advance or underline
    // gives a different string, so one string comparison checks a whole layout.
    std::string s = std::to_string(layout.Width) + "/" + std::to_string(layout.LineHeight);
    for (const TLayoutLine& line : layout.Lines) {
        s += "|" + std::to_string(line.Width) + ":";
        for (const TLayoutChar& c : line.Chars)
            s += std::to_string(static_cast<uint32_t>(c.Char)) + "@" + std::to_string(c.X) + "+" +
                 std::to_string(c.Advance) + (c.Underlined ? "_ " : " ");
    }
    return s;
}

}  // namespace

// Calls that differ in one thing only (font, width, format, text), more of them than the cache
// holds, and a text too long to keep: each answer is the layout of its own call.
TEST(TextLayout, CachedLayoutIsAlwaysTheLayoutOfTheCall)
{
    const TFontRef latin = LatinFont(), chinese = ChineseFont();
    const std::u16string caption = u"QX5 軟體更新程式 &Update", longText(300, u'x');
    struct TCall {
        const TFontRef* Font;
        const std::u16string* Text;
        int32_t Width;
        UINT Format;
    } calls[] = {
        {&latin, &caption, 200, DT_SINGLELINE},
        {&chinese, &caption, 200, DT_SINGLELINE},
        {&chinese, &caption, 60, DT_SINGLELINE | DT_END_ELLIPSIS},
        {&chinese, &caption, 200, DT_SINGLELINE | DT_END_ELLIPSIS},
        {&chinese, &caption, 60, DT_WORDBREAK},
        {&chinese, &caption, 60, DT_WORDBREAK | DT_NOPREFIX},
        {&latin, &longText, 90, DT_WORDBREAK},
        {&latin, &caption, 200, DT_SINGLELINE},
        {&chinese, &caption, 60, DT_SINGLELINE | DT_END_ELLIPSIS},
        {&latin, &longText, 91, DT_WORDBREAK},
    };
    // Two passes: the second asks again for what the first stored. A key that left out font, width
    // or format would then return another call's layout; widths 90 and 91 differ by one pixel
    // only.
    for (int pass = 0; pass < 2; ++pass)
        for (const TCall& c : calls) {
            // The uncached LayoutText of the same arguments is the reference for each call.
            const std::string want = Describe(LayoutText(**c.Font, *c.Text, c.Width, c.Format));
            EXPECT_EQ(Describe(CachedLayoutText(*c.Font, *c.Text, c.Width, c.Format)), want)
                << (*c.Font)->LogFont().FaceName << ' ' << c.Width << ' ' << c.Format;
        }
}

// Measured widths come from a cache keyed by font and text: more texts than it holds, the same
// text in two fonts, texts one character apart and one too long to keep, each measured twice,
// must each give the width of its own characters.
TEST(TextLayout, CachedWidthIsAlwaysTheWidthOfTheCall)
{
    const TFontRef latin = LatinFont(), chinese = ChineseFont();
    // One text lacks the last character, one has an ellipsis added, one is empty and one is 300
    // characters; ten captions then differ only in how many 'm's they end with.
    std::vector<std::u16string> texts = {u"QX5 軟體更新程式", u"QX5 軟體更新程", u"QX5 軟體更新程式…", u"",
                                         std::u16string(300, u'W')};
    for (int i = 0; i < 10; ++i) texts.push_back(u"caption " + std::u16string(static_cast<size_t>(i), u'm'));
    for (int pass = 0; pass < 2; ++pass)
        for (const std::u16string& t : texts)
            for (const TFontRef* f : {&latin, &chinese}) {
                // Widening each UTF-16 unit to a char32_t is enough here, since every text lies in
                // the Basic Multilingual Plane and has no surrogate pairs.
                std::u32string chars(t.begin(), t.end());
                EXPECT_EQ(CachedTextWidth(*f, t), MeasureLine(**f, chars))
                    << (*f)->LogFont().FaceName << " pass " << pass;
            }
    // The same text in the two fonts has different widths, so a cache keyed by text alone would
    // give a wrong width somewhere above.
    EXPECT_NE(CachedTextWidth(latin, texts[0]), CachedTextWidth(chinese, texts[0]));
}
