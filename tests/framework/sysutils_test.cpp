// SPDX-License-Identifier: MIT
// Conversions, formatting and text encodings.
#include "framework/SysUtils.h"
#include "framework/Colors.h"
#include "framework/Encodings.h"

#include <gtest/gtest.h>

namespace {

TEST(SysUtils, StrToIntAcceptsDecimalAndHexadecimalWithin32Bits)
{
    // A leading blank and a sign are accepted. '$' and "0x" mark hexadecimal. Both int32 limits
    // are accepted exactly.
    const std::pair<const char*, int32_t> good[] = {
        {"0", 0},
        {"-17", -17},
        {"+5", 5},
        {" 42", 42},
        {"$FF", 255},
        {"0x7fffffff", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
    };
    for (const auto& [text, value] : good) EXPECT_EQ(StrToInt(text), value) << text;
    // Each of these is refused: trailing text or a trailing blank, a bare sign or prefix, a
    // non-hex digit, and one past either int32 limit. The message quotes the input as given.
    for (const char* bad : {"", "-", "12a", "2147483648", "-2147483649", "0x", "1 ", "$G"}) {
        try {
            StrToInt(bad);
            ADD_FAILURE() << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), std::string("'") + bad + "' is not a valid integer value");
        }
    }
    // The 64-bit version follows the same rule: its minimum is accepted and its maximum plus one
    // is refused.
    EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    // The Def variant returns the given default instead of raising.
    EXPECT_EQ(StrToIntDef("x", 9), 9);
}

TEST(SysUtils, FormatAndHelpers)
{
    // %x prints uppercase hex without a prefix, and %% prints one percent sign.
    EXPECT_EQ(Format("%s=%d (%x) 100%%", {"a", 42, 255}), "a=42 (FF) 100%");
    // A wrongly typed argument or too few arguments raise EConvertError rather than printing
    // something.
    EXPECT_THROW(Format("%d", {"text"}), EConvertError);
    EXPECT_THROW(Format("%s %s", {"one"}), EConvertError);
    // The result is padded with zeros to the 8 requested digits.
    EXPECT_EQ(IntToHex(0xE8E8E8, 8), "00E8E8E8");
    EXPECT_TRUE(SameText("clBtnFace", "CLBTNFACE"));
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
    EXPECT_TRUE(IsValidIdent("_Form1"));
    EXPECT_FALSE(IsValidIdent("Form-1"));
    EXPECT_THROW(AbstractError(), EAbstractError);
}

TEST(SysUtils, ColoursByNameAndNumber)
{
    EXPECT_EQ(ColorToString(clBtnFace), "clBtnFace");
    // A colour with no name falls back to "0x" followed by 8 hex digits.
    EXPECT_EQ(ColorToString(0x00E8E8E8), "0x00E8E8E8");
    EXPECT_EQ(StringToColor("clwhite"), clWhite);
    // Names are accepted in any case, as are "0x" hex and plain decimal. 255 equals clRed.
    EXPECT_EQ(StringToColor("0x80000010"), clBtnShadow);
    EXPECT_EQ(StringToColor("255"), clRed);
    EXPECT_THROW(StringToColor("clPlaid"), EConvertError);
    int cs;
    // IdentToCharset reports success and writes the value through its out parameter.
    EXPECT_TRUE(IdentToCharset("CHINESEBIG5_CHARSET", cs));
    EXPECT_EQ(cs, 136);
}

TEST(Encodings, Utf8AndUtf16RoundTrip)
{
    const std::string text = "A\xC3\xA9\xE8\xBB\x9F\xF0\x9F\x98\x80";  // A é 軟 😀
    std::u16string wide = Utf8ToUtf16(text);
    // The last character takes a surrogate pair, and every other character takes one unit.
    EXPECT_EQ(wide, (std::u16string{u'A', 0xE9, 0x8EDF, 0xD83D, 0xDE00}));
    EXPECT_EQ(Utf16ToUtf8(wide), text);
    EXPECT_TRUE(IsValidUtf8(text));
}

TEST(Encodings, MalformedInputBecomesReplacementCharacters)
{
    // Per the expected outputs, each byte of a malformed sequence becomes its own U+FFFD. That is
    // why the two-byte cases give two replacements and the three-byte case gives three.
    const std::pair<std::string, std::u16string> cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
        {"\xE8\xBB", u"\uFFFD\uFFFD"},            // cut short
    };
    for (const auto& [bytes, wide] : cases) {
        EXPECT_EQ(Utf8ToUtf16(bytes), wide);
        EXPECT_FALSE(IsValidUtf8(bytes));
    }
    // The unpaired surrogate is replaced, and the following x comes through unchanged.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");  // lone surrogate
}

TEST(Encodings, CodePage950)
{
    // "更新完成." as the system's texts store it.
    const std::string big5 = "\xA7\xF3\xB7\x73\xA7\xB9\xA6\xA8.";
    const std::string utf8 = "\xE6\x9B\xB4\xE6\x96\xB0\xE5\xAE\x8C\xE6\x88\x90.";
    // The conversion works both ways, and the general CodePageToUtf8 with CP_BIG5 agrees with the
    // dedicated function.
    EXPECT_EQ(Cp950ToUtf8(big5), utf8);
    EXPECT_EQ(Utf8ToCp950(utf8), big5);
    EXPECT_EQ(CodePageToUtf8(big5, CP_BIG5), utf8);
    // A lead byte without its trail byte does not stop the conversion.
    EXPECT_EQ(Cp950ToUtf8("ab\xA7"), "ab\xEF\xBF\xBD");
    // A code page the converter does not handle raises rather than passing the bytes through.
    EXPECT_THROW(CodePageToUtf8("x", 1252), EConvertError);
}

}  // namespace
