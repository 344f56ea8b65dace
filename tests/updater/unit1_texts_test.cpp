// SPDX-License-Identifier: MIT
#include "updater/Unit1_texts.h"

#include "framework/Encodings.h"
#include "platform/font.h"
#include "platform/utf16.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {
// mon is zero-based as in std::tm and is passed straight through. wday is supplied explicitly, so
// the formatter never has to work it out: MakeTm(2007, 2, 5, 1, …) is Monday 5 March 2007.
std::tm MakeTm(int year, int mon, int mday, int wday, int h, int m, int s)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = mon;
    t.tm_mday = mday;
    t.tm_wday = wday;
    t.tm_hour = h;
    t.tm_min = m;
    t.tm_sec = s;
    return t;
}
}  // namespace

TEST(Unit1Texts, TimeStampsAreEnglishZeroPaddedAndEndWithALineFeed)
{
    // A locale with other day names must not leak into the log.
    std::setlocale(LC_ALL, "C.UTF-8");
    struct Case {
        std::tm t;
        const char* text;
    };
    // The cases cover single-digit day, hour, minute and second, which must be zero-padded, as
    // well as the last second of a year and midnight.
    const Case cases[] = {
        {MakeTm(2007, 2, 5, 1, 9, 4, 7), "Mon Mar 05 09:04:07 2007\n"},
        {MakeTm(2026, 11, 31, 4, 23, 59, 59), "Thu Dec 31 23:59:59 2026\n"},
        {MakeTm(2000, 0, 1, 6, 0, 0, 0), "Sat Jan 01 00:00:00 2000\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Unit1Texts::FormatTimeStamp(c.t), c.text);
    // TimeStampedLine joins the label, ": ", and the stamp with its own line feed, then appends
    // "." after that line feed.
    EXPECT_EQ(Unit1Texts::TimeStampedLine(Unit1Texts::EraseStart, cases[0].t),
              "清除FLASH開始: Mon Mar 05 09:04:07 2007\n.");
}

TEST(Unit1Texts, TheInstructionsHaveFortyTwoLinesWithTheFactoryCodeInLineThirty)
{
    // Indexes are zero-based, so the factory-code line, line thirty, is lines[29]. The first and
    // last lines are identical.
    const auto& lines = Unit1Texts::InitialMemoLines();
    ASSERT_EQ(lines.size(), 42u);
    EXPECT_EQ(lines[0], lines[41]);
    EXPECT_EQ(lines[29], "   按鍵)->設定->回復原廠設定值，輸入密碼:0000後，(或");
    EXPECT_EQ(lines[8], "QX5-NOVU-TW-Z103-1-V4.12.0");
    // A blank line is a single space, not an empty string.
    for (int blank : {6, 9, 12, 26, 34, 40}) EXPECT_EQ(lines[blank], " ") << blank;
}

// Every face the window names can draw every character of its texts (through the CJK fallback).
TEST(Unit1Texts, EveryTextHasEveryGlyphInTheWindowsFaces)
{
    std::vector<std::string> texts = Unit1Texts::InitialMemoLines();
    for (const char* s : {Unit1Texts::FormCaption, Unit1Texts::Label1Caption, Unit1Texts::Label4Caption,
                          Unit1Texts::DownloadCaption, Unit1Texts::ExitCaption, Unit1Texts::Searching,
                          Unit1Texts::PleaseWait, Unit1Texts::EraseFailed, Unit1Texts::UpdateDone})
        texts.push_back(s);
    // Every face is realised at height -12 and asked about each code point. Decoding through
    // UTF-16 yields whole code points, so a character outside the BMP is checked as one character,
    // not as two halves.
    for (const char* face : {"MS Sans Serif", "華康細圓體", "華康粗圓體", "Tahoma"}) {
        TLogFont lf;
        lf.FaceName = face;
        lf.Height = -12;
        auto font = TRealisedFont::Create(lf);
        for (const std::string& line : texts)
            for (char32_t c : DecodeUtf16(Utf8ToUtf16(line)))
                EXPECT_TRUE(font->HasGlyph(c)) << face << " lacks U+" << std::hex << static_cast<uint32_t>(c);
    }
}
