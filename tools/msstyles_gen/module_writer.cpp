// SPDX-License-Identifier: MIT
#include "tools/msstyles_gen/module_writer.h"

#include <algorithm>
#include <map>

namespace {

// The headers fill the first 0x200 bytes, so the resource section starts at file offset 0x200, and
// its raw size is padded to this unit.
constexpr uint32_t kFileAlignment = 0x200;
// The section's address when loaded. Data entries hold addresses, so section offsets get this
// added.
constexpr uint32_t kSectionRva = 0x1000;

// Overwrites bytes in place, so the vector must already reach at + 2.
void Put16At(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void Put32At(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    Put16At(out, at, v & 0xFFFF);
    Put16At(out, at + 2, v >> 16);
}

// Only ASCII a-z are raised, so two names differing only in ASCII case compare equal and share one
// map key.
std::u16string Upper(const std::u16string& s)
{
    std::u16string u = s;
    for (char16_t& c : u)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    return u;
}

// Named entries first, by name, then numbered ones in ascending order, as the platform sorts them.
struct TIdOrder {
    // Named ids sort before numbered ones, because when exactly one has a name the result is
    // whether a is that one.
    bool operator()(const TModuleId& a, const TModuleId& b) const
    {
        const bool an = !a.Name.empty(), bn = !b.Name.empty();
        if (an != bn) return an;
        if (an) return Upper(a.Name) < Upper(b.Name);
        return a.Number < b.Number;
    }
};

}  // namespace

std::vector<uint8_t> WriteModule(const std::vector<TModuleResource>& Resources, bool Pe64, TModuleLayout* Layout)
{
    using TLanguages = std::map<uint16_t, const TModuleResource*>;
    using TNames = std::map<TModuleId, TLanguages, TIdOrder>;
    // A type, name and language given twice keeps the last resource.
    std::map<TModuleId, TNames, TIdOrder> tree;
    for (const TModuleResource& r : Resources) tree[r.Type][r.Name][r.Language] = &r;

    // The resource section: directories, data entries, name strings, then the data.
    size_t nameDirs = 0, dataEntries = 0;
    for (const auto& [type, names] : tree) {
        nameDirs += names.size();
        for (const auto& [name, languages] : names) dataEntries += languages.size();
    }
    TModuleLayout layout;
    std::vector<uint8_t> rsrc;
    // Appends a zeroed directory, a 16-byte header plus 8 bytes per entry, and returns its section
    // offset.
    const auto directory = [&](size_t entries) {
        const size_t at = rsrc.size();
        rsrc.resize(at + 16 + 8 * entries);
        return at;
    };
    // The header's named-entry count sits at offset 12 and the numbered count at 14.
    const auto countEntries = [&](size_t at, size_t named, size_t numbered) {
        Put16At(rsrc, at + 12, static_cast<uint32_t>(named));
        Put16At(rsrc, at + 14, static_cast<uint32_t>(numbered));
    };
    std::vector<std::pair<size_t, const std::u16string*>> namePatches;   // entry id fields naming a string
    std::vector<std::pair<size_t, const TModuleResource*>> dataPatches;  // data entries to fill
    // Numbers go in now. Name strings are placed after all directories and data entries, so their
    // offsets are patched later.
    const auto setId = [&](size_t entryAt, const TModuleId& id) {
        if (id.Name.empty()) Put32At(rsrc, entryAt, id.Number);
        else namePatches.push_back({entryAt, &id.Name});
    };
    // Breadth-first layout: the root, every type directory, every name directory, then the 16-byte
    // data entries, the strings, and the data.
    const size_t root = directory(tree.size());
    size_t named = 0;
    for (const auto& [type, names] : tree) named += !type.Name.empty();
    countEntries(root, named, tree.size() - named);
    size_t typeIndex = 0;
    std::vector<std::pair<size_t, const TNames*>> typeDirs;
    for (const auto& [type, names] : tree) {
        const size_t entry = root + 16 + 8 * typeIndex++;
        setId(entry, type);
        const size_t dir = directory(names.size());
        // The high bit marks an entry that points to a subdirectory, at an offset from the section
        // start.
        Put32At(rsrc, entry + 4, 0x80000000u | static_cast<uint32_t>(dir));
        size_t namedNames = 0;
        for (const auto& [name, languages] : names) namedNames += !name.Name.empty();
        countEntries(dir, namedNames, names.size() - namedNames);
        typeDirs.push_back({dir, &names});
    }
    std::vector<std::pair<size_t, const TLanguages*>> nameDirList;
    for (const auto& [dir, names] : typeDirs) {
        size_t i = 0;
        for (const auto& [name, languages] : *names) {
            const size_t entry = dir + 16 + 8 * i++;
            setId(entry, name);
            const size_t sub = directory(languages.size());
            Put32At(rsrc, entry + 4, 0x80000000u | static_cast<uint32_t>(sub));
            // Language entries are always numbered.
            countEntries(sub, 0, languages.size());
            nameDirList.push_back({sub, &languages});
        }
    }
    layout.DirectoriesAt.push_back(root);
    for (const auto& t : typeDirs) layout.DirectoriesAt.push_back(t.first);
    for (const auto& n : nameDirList) layout.DirectoriesAt.push_back(n.first);
    for (const auto& [dir, languages] : nameDirList) {
        size_t i = 0;
        for (const auto& [language, resource] : *languages) {
            const size_t entry = dir + 16 + 8 * i++;
            // The language entry points at a data entry without the high bit, which marks it as a
            // leaf.
            Put32At(rsrc, entry, language);
            const size_t data = rsrc.size();
            rsrc.resize(data + 16);
            Put32At(rsrc, entry + 4, static_cast<uint32_t>(data));
            dataPatches.push_back({data, resource});
            layout.DataEntriesAt.push_back(data);
        }
    }
    // Each string is a 16-bit length and its UTF-16 units, with no terminator. The id field gets
    // the high bit and the string's offset.
    for (const auto& [entryAt, name] : namePatches) {
        const size_t at = rsrc.size();
        rsrc.resize(at + 2 + 2 * name->size());
        Put16At(rsrc, at, static_cast<uint32_t>(name->size()));
        for (size_t i = 0; i < name->size(); ++i) Put16At(rsrc, at + 2 + 2 * i, (*name)[i]);
        Put32At(rsrc, entryAt, 0x80000000u | static_cast<uint32_t>(at));
        layout.NamesAt.push_back(at);
    }
    // Data is aligned to 8 bytes. The data entry takes the address, not the offset, e.g. section
    // offset 0x1A8 becomes 0x11A8, followed by the size.
    for (const auto& [entryAt, resource] : dataPatches) {
        while (rsrc.size() % 8) rsrc.push_back(0);
        const size_t at = rsrc.size();
        rsrc.insert(rsrc.end(), resource->Data.begin(), resource->Data.end());
        Put32At(rsrc, entryAt, kSectionRva + static_cast<uint32_t>(at));
        Put32At(rsrc, entryAt + 4, static_cast<uint32_t>(resource->Data.size()));
    }
    // The unpadded size, used for the virtual size and the resource directory size. Only the raw
    // size is padded.
    const uint32_t virtualSize = static_cast<uint32_t>(rsrc.size());
    while (rsrc.size() % kFileAlignment) rsrc.push_back(0);

    // Headers: a DOS stub header pointing at the module header, one section.
    const uint32_t optionalSize = Pe64 ? 240 : 224;
    // The module header follows the 64-byte DOS header, and the DOS header's offset field at 0x3C
    // points to it.
    const size_t pe = 0x40;
    std::vector<uint8_t> out(kFileAlignment, 0);
    out[0] = 'M', out[1] = 'Z';
    Put32At(out, 0x3C, pe);
    out[pe] = 'P', out[pe + 1] = 'E';
    // x64 or x86 machine, then a section count of one.
    Put16At(out, pe + 4, Pe64 ? 0x8664 : 0x014C);
    Put16At(out, pe + 6, 1);
    Put16At(out, pe + 20, optionalSize);
    Put16At(out, pe + 22, Pe64 ? 0x2022 : 0x2102);  // a DLL image
    const size_t optional = pe + 24;
    // The optional header magic for PE32+ or PE32.
    Put16At(out, optional, Pe64 ? 0x20B : 0x10B);
    Put32At(out, optional + 32, 0x1000);  // section alignment
    Put32At(out, optional + 36, kFileAlignment);
    // The image size rounds up to 0x1000, e.g. virtualSize 0x234 gives 0x1000 + 0x1000 = 0x2000.
    Put32At(out, optional + 56, kSectionRva + ((virtualSize + 0xFFF) & ~0xFFFu));  // image size
    Put32At(out, optional + 60, kFileAlignment);                                   // header size
    // The data directory count comes 16 bytes later in the 64-bit form because its fields are
    // wider.
    const size_t countAt = optional + (Pe64 ? 108 : 92);
    Put32At(out, countAt, 16);
    // Data directory 2 is the resource directory, pointing at the section's address with the
    // unpadded size.
    Put32At(out, countAt + 4 + 8 * 2, kSectionRva);
    Put32At(out, countAt + 4 + 8 * 2 + 4, virtualSize);
    // The single section header follows the optional header, inside the first 0x200 bytes.
    const size_t section = optional + optionalSize;
    const char name[8] = {'.', 'r', 's', 'r', 'c', 0, 0, 0};
    std::copy(name, name + 8, out.begin() + static_cast<std::ptrdiff_t>(section));
    Put32At(out, section + 8, virtualSize);
    Put32At(out, section + 12, kSectionRva);
    // The raw size is padded to 0x200, and the raw data starts at file offset 0x200.
    Put32At(out, section + 16, static_cast<uint32_t>(rsrc.size()));
    Put32At(out, section + 20, kFileAlignment);
    Put32At(out, section + 36, 0x40000040);  // initialised data, readable
    out.insert(out.end(), rsrc.begin(), rsrc.end());

    // Layout is optional. Its offsets are shifted from the section start to the file start by
    // adding 0x200.
    if (Layout) {
        layout.SectionTableAt = section;
        layout.ResourcesAt = kFileAlignment;
        layout.ResourcesRva = kSectionRva;
        for (size_t& at : layout.DirectoriesAt) at += kFileAlignment;
        for (size_t& at : layout.DataEntriesAt) at += kFileAlignment;
        for (size_t& at : layout.NamesAt) at += kFileAlignment;
        *Layout = std::move(layout);
    }
    return out;
}

std::u16string Widen(const std::string& Text)
{
    std::u16string wide;
    wide.reserve(Text.size());
    // Each byte becomes one code unit from 0 to 255. UTF-8 sequences are not decoded.
    for (char c : Text) wide += static_cast<char16_t>(static_cast<uint8_t>(c));
    return wide;
}

std::vector<uint8_t> Utf16Bytes(const std::u16string& Text, bool ByteOrderMark)
{
    std::vector<uint8_t> out;
    out.reserve(2 * Text.size() + 2);
    // The FF FE mark is little-endian, like the units that follow.
    if (ByteOrderMark) out = {0xFF, 0xFE};
    for (char16_t c : Text) {
        out.push_back(static_cast<uint8_t>(c));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
    return out;
}

// Each string ends with a null, and one more null ends the list, e.g. {"A","B"} becomes A\0B\0\0
// in UTF-16.
std::vector<uint8_t> StringListBytes(const std::vector<std::string>& Strings)
{
    std::u16string all;
    for (const std::string& s : Strings) {
        all += Widen(s);
        all += u'\0';
    }
    all += u'\0';
    return Utf16Bytes(all);
}
