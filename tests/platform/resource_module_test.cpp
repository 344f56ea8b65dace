// SPDX-License-Identifier: MIT
#include "platform/resource_module.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/resource_text.h"
#include "tests/support/temp_dir.h"
#include "tools/msstyles_gen/module_writer.h"

namespace {

// Turns a brace list into a vector so expected bytes can be compared and printed by EXPECT_EQ.
std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> b) { return b; }

// Two named types, one numbered type with named entries, a numbered name, two languages.
std::vector<TModuleResource> SampleResources()
{
    // Each entry gives a type id, a name id, a language and the data. BLUE_CHECK_BMP is listed
    // twice, with 0x0407 first and 0x0409 second, so the lookup test can tell which language a
    // find returns.
    return {
        {{0, u"COLORNAMES"}, {1, {}}, 0x0409, StringListBytes({"NormalColor", "Metallic"})},
        {{0, u"TEXTFILE"}, {0, u"NORMALBLUE_INI"}, 0x0409, Utf16Bytes(u"[a]\r\nb=c\r\n", true)},
        {{RT_BITMAP, {}}, {0, u"BLUE_BUTTON_BMP"}, 0x0409, Bytes({1, 2, 3})},
        {{RT_BITMAP, {}}, {0, u"BLUE_CHECK_BMP"}, 0x0407, Bytes({4, 5})},
        {{RT_BITMAP, {}}, {0, u"BLUE_CHECK_BMP"}, 0x0409, Bytes({6})},
        {{RT_BITMAP, {}}, {7, {}}, 0x0409, Bytes({7, 7, 7})},
    };
}

// Copies the found span into a vector so EXPECT_EQ can compare it and print it. A miss returns a
// value that differs from every expected result, so the failure shows up as a mismatch.
std::vector<uint8_t> Found(const TResourceModule& m, const TResourceId& type, const TResourceId& name)
{
    std::span<const uint8_t> data;
    if (!m.Find(type, name, data)) return {9, 9, 9, 9};  // not a value any resource holds
    return {data.begin(), data.end()};
}

TEST(ResourceModule, FindsResourcesByNumberAndNameInBothModuleForms)
{
    // The same checks run on the 32-bit and the 64-bit module layout that WriteModule produces.
    for (bool pe64 : {false, true}) {
        SCOPED_TRACE(pe64 ? "PE32+" : "PE32");
        auto m = TResourceModule::FromBytes(WriteModule(SampleResources(), pe64));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->Is64Bit(), pe64);
        EXPECT_EQ(m->ResourceCount(), 5u);  // the second language of BLUE_CHECK_BMP is not indexed
        // Names match without regard to case: the lower-case query finds BLUE_BUTTON_BMP.
        EXPECT_EQ(Found(*m, TResourceId::Of(RT_BITMAP), TResourceId::Of("blue_button_bmp")), Bytes({1, 2, 3}));
        EXPECT_EQ(Found(*m, TResourceId::Of(RT_BITMAP), TResourceId::Of("Blue_Check_Bmp")), Bytes({4, 5}))
            << "the first language";
        EXPECT_EQ(Found(*m, TResourceId::Of(RT_BITMAP), TResourceId::Of(7)), Bytes({7, 7, 7}));
        // A named type is found in lower case, and its numbered name 1 is found too.
        EXPECT_EQ(Found(*m, TResourceId::Of("colornames"), TResourceId::Of(1)),
                  StringListBytes({"NormalColor", "Metallic"}));
        std::span<const uint8_t> data;
        // BLUE_BUTTON is only a prefix of a stored name, so a prefix is not enough to match.
        EXPECT_FALSE(m->Find(TResourceId::Of(RT_BITMAP), TResourceId::Of("BLUE_BUTTON"), data));
        // TEXTFILE's only entry is named, so the number 1 finds nothing: a name and a number are
        // different kinds of id.
        EXPECT_FALSE(m->Find(TResourceId::Of("TEXTFILE"), TResourceId::Of(1), data));
        // Type 3 does not occur in the module at all.
        EXPECT_FALSE(m->Find(TResourceId::Of(3), TResourceId::Of(7), data));
    }
}

TEST(ResourceModule, ReadsModuleFilesAndRefusesMissingOnes)
{
    TTempDir dir;
    const std::vector<uint8_t> bytes = WriteModule(SampleResources(), false);
    std::string error;
    // FromFile writes the reason for a failure into the error string, which the assertion prints.
    auto m = TResourceModule::FromFile(dir.Write("style.msstyles", bytes), &error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(Found(*m, TResourceId::Of(RT_BITMAP), TResourceId::Of(7)), Bytes({7, 7, 7}));
    // A file that does not exist yields no module and leaves a non-empty error.
    EXPECT_FALSE(TResourceModule::FromFile(dir.File("missing.msstyles"), &error));
    EXPECT_FALSE(error.empty());
}

TEST(ResourceModule, DamagedModulesAnswerNotFoundCleanly)
{
    TModuleLayout layout;
    // WriteModule records the file offsets of its headers, directories, names and data entries in
    // layout, so each case below can damage one precise field of a good PE32 module.
    const std::vector<uint8_t> good = WriteModule(SampleResources(), false, &layout);
    // Writes little-endian, low byte first. For example, put16 with 0x107 stores 0x07 and then
    // 0x01.
    const auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    const auto put16 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
        b[at] = static_cast<uint8_t>(v), b[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    struct Case {
        const char* Name;
        std::function<void(std::vector<uint8_t>&)> Damage;
    };
    // Offsets follow the PE format, with the PE header at 0x40. 0x3C holds the header offset,
    // 0x40+6 the section count, 0x40+20 the optional-header size and 0x40+24 its magic; 0x107 is
    // neither the 32-bit nor the 64-bit magic. 0x40+24+96+16 is the resource directory address in
    // a PE32 optional header. Within the section table, +20 is the raw data pointer.
    const Case cases[] = {
        {"truncated in the module header", [](auto& b) { b.resize(0x50); }},
        {"truncated in the section table", [&](auto& b) { b.resize(layout.SectionTableAt + 20); }},
        {"truncated in the root directory", [&](auto& b) { b.resize(layout.ResourcesAt + 20); }},
        {"truncated before the data", [&](auto& b) { b.resize(layout.DataEntriesAt.back() + 16); }},
        {"module header offset past the end", [&](auto& b) { put32(b, 0x3C, 0xFFFFFFF0); }},
        {"module header offset at the very end", [&](auto& b) { put32(b, 0x3C, static_cast<uint32_t>(b.size() - 4)); }},
        {"unknown optional header", [&](auto& b) { put16(b, 0x40 + 24, 0x107); }},
        {"optional header past the end", [&](auto& b) { put16(b, 0x40 + 20, 0xFFFF); }},
        {"section count past the end", [&](auto& b) { put16(b, 0x40 + 6, 0xFFFF); }},
        {"section data past the end", [&](auto& b) { put32(b, layout.SectionTableAt + 20, 0x7FFFFFF0); }},
        {"resource directory outside every section", [&](auto& b) { put32(b, 0x40 + 24 + 96 + 16, 0x90000); }},
        {"data outside every section",
         [&](auto& b) {
             // The first field of a data entry is the data's address. Setting it to 0xFFFFFF00
             // places the data outside every section.
             for (size_t at : layout.DataEntriesAt) put32(b, at, 0xFFFFFF00);
         }},
        {"data size past the section",
         [&](auto& b) {
             // The field at +4 is the data size.
             for (size_t at : layout.DataEntriesAt) put32(b, at + 4, 0x7FFFFFFF);
         }},
        {"huge entry counts",
         [&](auto& b) {
             // The directory header holds the named-entry count at +12 and the numbered-entry
             // count at +14. Both become 0xFFFF, so 131070 entries are claimed.
             for (size_t at : layout.DirectoriesAt) put16(b, at + 12, 0xFFFF), put16(b, at + 14, 0xFFFF);
         }},
        {"directories looping back to the root",
         [&](auto& b) {
             // Every subdirectory reference points at the root, at every level.
             for (size_t at : layout.DirectoriesAt) {
                 // Entries start at +16 and take 8 bytes each, with the target at +4. The high bit
                 // marks a subdirectory, and offset 0 is the root. Only the low byte of each count
                 // is read, which is enough for these small tables.
                 const uint32_t count = b[at + 12] + b[at + 14];
                 for (uint32_t i = 0; i < count; ++i) put32(b, at + 16 + 8 * i + 4, 0x80000000u);
             }
         }},
        {"data entries pointing at directories",
         [&](auto& b) {
             for (size_t at : layout.DirectoriesAt) {
                 const uint32_t count = b[at + 12] + b[at + 14];
                 // Without the high bit, offset 0 is read as a data entry that sits on the root
                 // directory.
                 for (uint32_t i = 0; i < count; ++i) put32(b, at + 16 + 8 * i + 4, 0);
             }
         }},
        {"odd and huge name lengths",
         [&](auto& b) {
             uint32_t length = 0xFFFF;
             // The name lengths alternate across names: 0xFFFF, then 3, then 0xFFFF, and so on.
             for (size_t at : layout.NamesAt) put16(b, at, length), length = length == 0xFFFF ? 3 : 0xFFFF;
         }},
        {"name offsets past the section",
         [&](auto& b) {
             for (size_t at : layout.DirectoriesAt) {
                 const uint32_t named = b[at + 12];
                 // Named entries come first in a directory, so the first `named` entries are the
                 // ones whose name field at +0 is overwritten.
                 for (uint32_t i = 0; i < named; ++i) put32(b, at + 16 + 8 * i, 0xFFFFFFF0);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case damages a fresh copy, so the cases never add up.
        std::vector<uint8_t> bytes = good;
        c.Damage(bytes);
        auto m = TResourceModule::FromBytes(bytes);
        if (!m) continue;  // refused whole: as good as not found
        std::span<const uint8_t> data;
        // The check passes as long as at least one lookup misses. Damage must never leave all
        // three resources findable, and it must not crash the parser.
        EXPECT_FALSE(m->Find(TResourceId::Of(RT_BITMAP), TResourceId::Of("BLUE_BUTTON_BMP"), data) &&
                     m->Find(TResourceId::Of(RT_BITMAP), TResourceId::Of(7), data) &&
                     m->Find(TResourceId::Of("TEXTFILE"), TResourceId::Of("NORMALBLUE_INI"), data));
    }
}

TEST(ResourceModule, EveryTruncationIsHandledCleanly)
{
    const std::vector<uint8_t> good = WriteModule(SampleResources(), true);
    // Cuts the 64-bit module at every seventh length, starting with empty input. Any prefix that
    // still parses may either miss resource 7 or return exactly its three bytes, never partial
    // data.
    for (size_t n = 0; n < good.size(); n += 7) {
        auto m = TResourceModule::FromBytes({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)});
        std::span<const uint8_t> data;
        if (m && m->Find(TResourceId::Of(RT_BITMAP), TResourceId::Of(7), data)) {
            EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.end()), Bytes({7, 7, 7}));
        }
    }
}

TEST(ResourceText, StringListsAndTexts)
{
    using L = std::vector<std::u16string>;
    // The data holds UTF-16 strings, each ending in a null, and the list ends at an empty string.
    EXPECT_EQ(ReadResourceStringList(StringListBytes({"NormalColor", "Metallic"})), (L{u"NormalColor", u"Metallic"}));
    // An empty list and an empty input both read as no strings.
    EXPECT_EQ(ReadResourceStringList(StringListBytes({})), L{});
    EXPECT_EQ(ReadResourceStringList({}), L{});
    // Strings after the ending empty one are not part of the list; a cut-off last string is kept.
    EXPECT_EQ(ReadResourceStringList(Utf16Bytes(std::u16string(u"a\0\0b\0", 5))), L{u"a"});
    // The bytes 'a', 0 make one code unit. The lone 'b' is half a unit and is dropped, while "a",
    // which has no terminator, is kept.
    EXPECT_EQ(ReadResourceStringList(Bytes({'a', 0, 'b'})), L{u"a"});

    // Utf16Bytes is called here with true and with false as its second argument, and the text
    // reads the same either way.
    EXPECT_EQ(ReadResourceText(Utf16Bytes(u"[x]\r\nk=v", true)), u"[x]\r\nk=v");
    EXPECT_EQ(ReadResourceText(Utf16Bytes(u"[x]\r\nk=v", false)), u"[x]\r\nk=v");
    // FE FF is the big-endian byte order mark. The units 00 6B and 4E 2D then read as 'k' and
    // U+4E2D.
    EXPECT_EQ(ReadResourceText(Bytes({0xFE, 0xFF, 0, 'k', 0x4E, 0x2D})), u"k\u4E2D");
    // The trailing odd byte 'v' is dropped; only whole units are read.
    EXPECT_EQ(ReadResourceText(Bytes({'k', 0, 'v'})), u"k");
    EXPECT_EQ(ReadResourceText({}), u"");
}

}  // namespace
