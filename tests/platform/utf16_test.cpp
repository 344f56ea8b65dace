// SPDX-License-Identifier: MIT
// The one UTF-16 decoder: pairs join, every other surrogate stands alone as U+FFFD and takes one
// unit, so that no unit is lost or read twice.
#include "platform/utf16.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf16, PairsJoinAndLoneSurrogatesBecomeReplacementCharacters)
{
    struct TCase {
        std::u16string Text;
        std::u32string Code;
        std::string Utf8;
    };
    const TCase cases[] = {
        {u"A\u00E9\u8EDF", U"A\u00E9\u8EDF", "A\xC3\xA9\xE8\xBB\x9F"},
        {{0xD83D, 0xDE00}, U"\U0001F600", "\xF0\x9F\x98\x80"},
        {{0xDBFF, 0xDFFF}, U"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {{u'a', 0xD800}, U"a\uFFFD", "a\xEF\xBF\xBD"},                    // high at the end
        {{0xD800, u'x'}, U"\uFFFDx", "\xEF\xBF\xBDx"},                    // high before no low
        {{0xDC00, 0xD800}, U"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // low before high
        {{0xD800, 0xD83D, 0xDE00}, U"\uFFFD\U0001F600", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {u"\uFFFD", U"\uFFFD", "\xEF\xBF\xBD"},
        {u"", U"", ""},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(DecodeUtf16(c.Text), c.Code);
        EXPECT_EQ(EncodeUtf8(c.Text), c.Utf8);
        size_t units = 0, decoded = 0;
        for (size_t i = 0; i < c.Text.size(); i += DecodeUtf16At(c.Text, i).Units) {
            ASSERT_LT(decoded, c.Code.size());
            EXPECT_EQ(DecodeUtf16At(c.Text, i).Code, c.Code[decoded]);
            units += DecodeUtf16At(c.Text, i).Units;
            ++decoded;
        }
        EXPECT_EQ(units, c.Text.size());
        EXPECT_EQ(decoded, c.Code.size());
    }
}

}  // namespace
