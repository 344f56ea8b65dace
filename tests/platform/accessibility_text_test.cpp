// SPDX-License-Identifier: MIT
// The pieces of text a screen reader asks for by offset: what it reads as the character, word
// and line under the caret.
#include "platform/accessibility_text.h"

#include <gtest/gtest.h>

namespace {

// Two lines of Chinese and Latin text; offsets count characters, not bytes.
const std::u32string Log = U"找到COM33 ok\n開始傳送 檔案\n";

TEST(AccessibilityText, PiecesAtAnOffset)
{
    struct TCase {
        int32_t Offset;
        TTextBoundary Boundary;
        TTextPiece Expected;
    };
    const TCase cases[] = {
        {0, TTextBoundary::tbChar, {0, 1}},
        {10, TTextBoundary::tbChar, {10, 11}},     // the line end is a character
        {19, TTextBoundary::tbChar, {19, 19}},     // the end of the text: nothing
        {3, TTextBoundary::tbWordStart, {0, 8}},   // 找到COM33 and the space after it
        {8, TTextBoundary::tbWordStart, {8, 11}},  // ok and its line end
        {9, TTextBoundary::tbWordEnd, {7, 10}},    // ok with the space before it
        {0, TTextBoundary::tbLineStart, {0, 11}},  // the first line with its line end
        {10, TTextBoundary::tbLineStart, {0, 11}},
        {11, TTextBoundary::tbLineStart, {11, 19}},
        {13, TTextBoundary::tbLineEnd, {10, 18}},  // the line end before it, not after
        {3, TTextBoundary::tbLineEnd, {0, 10}},
        {19, TTextBoundary::tbLineStart, {19, 19}},  // the empty last line
        {-1, TTextBoundary::tbLineStart, {0, 0}},    // outside: empty, clamped
        {99, TTextBoundary::tbChar, {19, 19}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.Offset << " boundary " << static_cast<int>(c.Boundary));
        const TTextPiece piece = TextAtOffset(Log, c.Offset, c.Boundary);
        EXPECT_EQ(piece.Start, c.Expected.Start);
        EXPECT_EQ(piece.End, c.Expected.End);
    }
}

TEST(AccessibilityText, StringsAtAnOffsetLeaveSpacesAndLineEndsOut)
{
    struct TCase {
        int32_t Offset;
        TTextGranularity Granularity;
        const char32_t* Expected;
    };
    const TCase cases[] = {
        {2, TTextGranularity::tgChar, U"C"},
        {3, TTextGranularity::tgWord, U"找到COM33"},
        {7, TTextGranularity::tgWord, U"ok"},  // on the space: the word after it
        {5, TTextGranularity::tgLine, U"找到COM33 ok"},
        {12, TTextGranularity::tgParagraph, U"開始傳送 檔案"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.Offset);
        const TTextPiece piece = StringAtOffset(Log, c.Offset, c.Granularity);
        EXPECT_EQ(Log.substr(static_cast<size_t>(piece.Start), static_cast<size_t>(piece.End - piece.Start)),
                  c.Expected);
    }
}

TEST(AccessibilityText, RangesAreClampedAndEncodedAsUtf8)
{
    EXPECT_EQ(AccessibleUtf8(TextRange(Log, 0, 7)), "找到COM33");
    EXPECT_EQ(AccessibleUtf8(TextRange(Log, 11, -1)), "開始傳送 檔案\n");  // -1: to the end
    EXPECT_EQ(AccessibleUtf8(TextRange(Log, 15, 12)), "");                 // end before start
    EXPECT_EQ(AccessibleUtf8(TextRange(Log, -5, 2)), "找到");
    EXPECT_EQ(AccessibleUtf8(U"\U0001F600\xD800"), "\xF0\x9F\x98\x80\xEF\xBF\xBD");  // a lone surrogate: U+FFFD
}

}  // namespace
