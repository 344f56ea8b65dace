// SPDX-License-Identifier: MIT
// The build's conversion of the text form: a binary value put in place of another, and the
// canonical check that keeps the source text and the embedded stream convertible byte for byte.
#include "tools/form_gen/form_text.h"

#include <gtest/gtest.h>

#include "framework/SysUtils.h"

namespace {

// A minimal form with one ThemeStream property whose binary value is a single zero byte, written
// as "{", a line feed, ten spaces of indent and "00}".
const std::string Form =
    "object Form1: TForm\n"
    "  Caption = 'A'\n"
    "  object List1: TThemes\n"
    "    Themes = <\n"
    "      item\n"
    "        ThemeStream = {\n"
    "          00}\n"
    "      end>\n"
    "  end\n"
    "end\n";

// The value replaced runs from the brace to the closing brace: 1 + 1 + 10 + 3 = 15 characters.
std::string FormWithValue(const std::string& Value)
{
    std::string s = Form;
    s.replace(s.find("{\n          00}"), 15, Value);
    return s;
}

std::string Repeat(const std::string& Piece, int Times)
{
    std::string s;
    for (int i = 0; i < Times; ++i) s += Piece;
    return s;
}

}  // namespace

TEST(FormText, ABinaryValueIsWrittenAsTheCanonicalTextWritesIt)
{
    struct Case {
        const char* What;
        std::string Bytes;
        std::string Value;
    };
    // An empty value is written "{}" on one line; otherwise each line holds at most 32 bytes as 64
    // upper-case hex digits at ten spaces of indent and the brace closes the last line, so 33
    // bytes take a line of 32 and a line of 1.
    const Case cases[] = {
        {"nothing", "", "{}"},
        {"two bytes", std::string("\x01\xAB", 2), "{\n          01AB}"},
        {"a line and one more byte", std::string(33, '\x7F'), "{\n          " + Repeat("7F", 32) + "\n          7F}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string text = FormText::WithBinaryValue(Form, "ThemeStream", c.Bytes);
        EXPECT_EQ(text, FormWithValue(c.Value));
        // 0 means no line of the text differs from its canonical form.
        EXPECT_EQ(FormText::FirstNonCanonicalLine(text), 0);
        const std::string binary = FormText::ToBinary(text);
        // The bytes must show up unchanged in the binary stream, and converting the stream back
        // must give the text byte for byte.
        EXPECT_NE(binary.find(c.Bytes), std::string::npos);
        EXPECT_EQ(FormText::ToText(binary), text);
    }
}

TEST(FormText, OnlyOnePropertyOfTheNameCanTakeTheValue)
{
    // The same property is put a second time into the one item.
    std::string twice = Form;
    twice.insert(twice.find("      end>"), "        ThemeStream = {\n          00}\n");
    // A form with no property of the name and a form with two must both throw, so only a property
    // that is unique can be given the value.
    for (const std::string& text : {std::string("object Form1: TForm\nend\n"), twice})
        EXPECT_THROW(FormText::WithBinaryValue(text, "ThemeStream", "x"), EParserError);
}

TEST(FormText, NonCanonicalTextIsFoundAtItsFirstDifferingLine)
{
    struct Case {
        const char* What;
        std::string From, To;
        int Line;
    };
    // Lines count from 1 in the form: the Caption is its second line and the "00}" of the value
    // its seventh; an extra indent space, a $ hex number, a #65 character code and lower-case hex
    // digits each differ from the canonical form.
    const Case cases[] = {
        {"canonical", "", "", 0},
        {"indented by three", "  Caption", "   Caption", 2},
        {"a hexadecimal number", "  Caption = 'A'", "  Caption = 'A'\n  Tag = $10", 3},
        {"a character code for a plain letter", "'A'", "#65", 2},
        {"hex digits in lower case", "00}", "0a}", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::string text = Form;
        if (!c.From.empty()) text.replace(text.find(c.From), c.From.size(), c.To);
        EXPECT_EQ(FormText::FirstNonCanonicalLine(text), c.Line);
    }
    // A property with no value cannot be read at all, so it throws rather than returning a line.
    EXPECT_THROW(FormText::FirstNonCanonicalLine("object Form1: TForm\n  Caption = \n"), EParserError);
}
