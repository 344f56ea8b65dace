// SPDX-License-Identifier: MIT
#include "platform/resource_module.h"

#include <fstream>

namespace {

constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
// Index of the resource table among the optional header's data directories; each directory is 8
// bytes with its address first.
constexpr uint32_t kResourceDirectoryIndex = 2;
// Fixed record sizes of a section header, a resource directory header, a directory entry and a
// data entry.
constexpr uint32_t kSectionHeaderSize = 40;
constexpr uint32_t kDirectoryHeaderSize = 16;
constexpr uint32_t kDirectoryEntrySize = 8;
constexpr uint32_t kDataEntrySize = 16;
// In a directory entry the top bit of the identifier marks a name offset, and the top bit of the
// offset field marks a subdirectory; the other 31 bits are an offset from the resource root.
constexpr uint32_t kHighBit = 0x80000000u;
// Directories may point at each other; the tree has three levels, so no walk can loop, but
// shared directories could multiply the entries. Past this many the rest stays hidden.
constexpr size_t kMaxVisitedEntries = 1 << 20;

// Little-endian reads; callers check beforehand that the bytes lie inside the buffer.
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

std::unique_ptr<TResourceModule> Fail(std::string* error, const char* reason)
{
    if (error) *error = reason;
    return nullptr;
}

// Resource names are matched as the platform does: without regard to case (ASCII and Latin-1).
char16_t FoldCase(char16_t c)
{
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
    // Latin-1 lower-case letters 0xE0 to 0xFE move 32 down, except 0xF7; for example, 0xE9 becomes
    // 0xC9.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
    return c;
}

// A name becomes '$' plus its folded characters, and a number becomes '#' plus one char16_t
// holding it. So the name "2" (u"$2") and the number 2 (u"#\x0002") never collide.
void AppendKey(std::u16string& key, bool isName, uint16_t number, std::u16string_view name)
{
    if (isName) {
        key += u'$';
        for (char16_t c : name) key += FoldCase(c);
    } else {
        key += u'#';
        key += static_cast<char16_t>(number);
    }
}

}  // namespace

TResourceId TResourceId::Of(std::string_view Name)
{
    TResourceId id;
    id.IsName = true;
    // Each byte is widened through uint8_t, so bytes above 0x7F become Latin-1 code points rather
    // than sign-extended values.
    for (char c : Name) id.Name += static_cast<char16_t>(static_cast<uint8_t>(c));
    return id;
}

std::unique_ptr<TResourceModule> TResourceModule::FromFile(const std::string& Path, std::string* Error)
{
    // Opened at the end so that tellg gives the file size; the read then starts again from offset
    // 0.
    std::ifstream in(Path, std::ios::binary | std::ios::ate);
    if (!in) return Fail(Error, "cannot open the module file");
    const std::streamoff size = in.tellg();
    if (size < 0) return Fail(Error, "cannot read the module file");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return Fail(Error, "cannot read the module file");
    return FromBytes(std::move(bytes), Error);
}

std::unique_ptr<TResourceModule> TResourceModule::FromBytes(std::vector<uint8_t> Bytes, std::string* Error)
{
    const uint64_t size = Bytes.size();
    const uint8_t* b = Bytes.data();
    // 64 bytes cover the field at 0x3C, which holds the file offset of the PE signature.
    if (size < 64 || b[0] != 'M' || b[1] != 'Z') return Fail(Error, "not a module");
    const uint64_t pe = Get32(b + 0x3C);
    // The 24 bytes from that offset hold the 4-byte signature and the 20-byte COFF header, which
    // gives the section count and the optional header size.
    if (pe + 24 > size || b[pe] != 'P' || b[pe + 1] != 'E' || b[pe + 2] || b[pe + 3])
        return Fail(Error, "no module header");
    const uint8_t* coff = b + pe + 4;
    const uint32_t sectionCount = Get16(coff + 2);
    const uint32_t optionalSize = Get16(coff + 16);
    const uint64_t optionalAt = pe + 24;
    // The optional header must at least hold its 2-byte magic.
    if (optionalAt + optionalSize > size || optionalSize < 2) return Fail(Error, "truncated module header");
    const uint8_t* optional = b + optionalAt;
    const uint16_t magic = Get16(optional);
    if (magic != kPe32Magic && magic != kPe32PlusMagic) return Fail(Error, "unknown module header");
    const bool is64 = magic == kPe32PlusMagic;
    // In PE32+ the data directory count sits 16 bytes further in, because earlier fields are
    // wider; the directories follow the count.
    const uint32_t countAt = is64 ? 108 : 92;
    const uint32_t directoriesAt = countAt + 4;
    uint32_t resourceRva = 0;
    // A header too short for directory entry 2, or one declaring two or fewer directories, leaves
    // resourceRva at 0, and the module loads with no resources.
    if (optionalSize >= directoriesAt + 8 * (kResourceDirectoryIndex + 1) &&
        Get32(optional + countAt) > kResourceDirectoryIndex)
        resourceRva = Get32(optional + directoriesAt + 8 * kResourceDirectoryIndex);

    const uint64_t sectionsAt = optionalAt + optionalSize;
    if (sectionsAt + uint64_t{sectionCount} * kSectionHeaderSize > size) return Fail(Error, "truncated section table");

    std::unique_ptr<TResourceModule> module(new TResourceModule);
    module->F64Bit = is64;
    for (uint32_t i = 0; i < sectionCount; ++i) {
        const uint8_t* s = b + sectionsAt + uint64_t{i} * kSectionHeaderSize;
        // Fields are read in TSection order: virtual address at +12, virtual size at +8, raw
        // offset at +20 and raw size at +16.
        TSection section{Get32(s + 12), Get32(s + 8), Get32(s + 20), Get32(s + 16)};
        // A section cut off by the file's end means a truncated file: its resources would be
        // missing one by one, and a theme read from it would load with pieces gone.
        if (section.RawSize != 0 && (section.RawOffset >= size || section.RawSize > size - section.RawOffset))
            return Fail(Error, "truncated section");
        module->FSections.push_back(section);
    }
    module->FBytes = std::move(Bytes);
    if (resourceRva != 0) module->ReadResources(resourceRva);
    return module;
}

// The first section whose stored bytes hold the whole range wins; bytes past RawSize cannot be
// mapped. Example: VirtualAddress 0x1000, RawOffset 0x400, RawSize 0x200, Rva 0x1010 and Length 16
// give into 0x10 and Offset 0x410.
bool TResourceModule::MapRva(uint32_t Rva, uint32_t Length, uint32_t& Offset) const
{
    for (const TSection& s : FSections) {
        if (Rva < s.VirtualAddress) continue;
        const uint64_t into = uint64_t{Rva} - s.VirtualAddress;
        if (into + Length > s.RawSize) continue;
        Offset = static_cast<uint32_t>(s.RawOffset + into);
        return true;
    }
    return false;
}

void TResourceModule::ReadResources(uint32_t RootRva)
{
    // One counter is shared by every level, so kMaxVisitedEntries caps the entries across the
    // whole tree.
    size_t visited = 0;
    // The file offset of Length bytes at Offset from the root, when they can be read.
    const auto at = [&](uint32_t offset, uint32_t length, uint32_t& fileOffset) {
        // Directory offsets are relative to the root, and a sum past 32 bits cannot be an address.
        const uint64_t rva = uint64_t{RootRva} + offset;
        return rva <= UINT32_MAX && MapRva(static_cast<uint32_t>(rva), length, fileOffset);
    };
    // Calls Visit(id field, offset field) for each entry of the directory at Offset.
    const auto forEachEntry = [&](uint32_t offset, auto&& visit) {
        uint32_t header = 0;
        if (!at(offset, kDirectoryHeaderSize, header)) return;
        // The header ends with the counts of named and numbered entries; both kinds sit in one
        // array after the header.
        const uint32_t count = uint32_t{Get16(&FBytes[header + 12])} + Get16(&FBytes[header + 14]);
        uint32_t entries = 0;
        // The whole entry array must lie in one section, or this directory is skipped.
        if (!at(offset + kDirectoryHeaderSize, count * kDirectoryEntrySize, entries)) return;
        for (uint32_t i = 0; i < count && visited < kMaxVisitedEntries; ++i, ++visited) {
            const uint8_t* e = &FBytes[entries + i * kDirectoryEntrySize];
            visit(Get32(e), Get32(e + 4));
        }
    };
    // Appends the key of an entry's identifier; false when its name cannot be read.
    const auto appendKey = [&](std::u16string& key, uint32_t id) {
        if (!(id & kHighBit)) {
            AppendKey(key, false, static_cast<uint16_t>(id), {});
            return true;
        }
        uint32_t lengthAt = 0, charsAt = 0;
        // A name is a 16-bit character count followed by that many little-endian UTF-16
        // characters, with no terminator.
        const uint32_t nameOffset = id & ~kHighBit;
        if (!at(nameOffset, 2, lengthAt)) return false;
        const uint32_t length = Get16(&FBytes[lengthAt]);
        if (!at(nameOffset + 2, length * 2, charsAt)) return false;
        std::u16string name(length, u'\0');
        for (uint32_t i = 0; i < length; ++i) name[i] = static_cast<char16_t>(Get16(&FBytes[charsAt + 2 * i]));
        AppendKey(key, true, 0, name);
        return true;
    };

    // The levels are type, name and language. The offset field's top bit must be set at the first
    // two levels (subdirectory) and clear at the third (data entry).
    forEachEntry(0, [&](uint32_t typeId, uint32_t typeOffset) {
        std::u16string typeKey;
        if (!(typeOffset & kHighBit) || !appendKey(typeKey, typeId)) return;
        // This is the same NUL separator that Find puts between the type key and the name key.
        typeKey += u'\0';
        forEachEntry(typeOffset & ~kHighBit, [&](uint32_t nameId, uint32_t nameOffset) {
            std::u16string key = typeKey;
            if (!(nameOffset & kHighBit) || !appendKey(key, nameId)) return;
            // The language identifier is ignored, so every language maps to the same key.
            forEachEntry(nameOffset & ~kHighBit, [&](uint32_t, uint32_t dataOffset) {
                uint32_t entry = 0, data = 0;
                // A data entry holds the data's RVA at +0 and its size at +4; unlike directory
                // offsets, that RVA is not relative to the root.
                if ((dataOffset & kHighBit) || !at(dataOffset, kDataEntrySize, entry)) return;
                const uint32_t size = Get32(&FBytes[entry + 4]);
                if (!MapRva(Get32(&FBytes[entry]), size, data)) return;
                // emplace keeps the first entry for a key, so the first readable language wins and
                // later ones are dropped. The stored index is the new entry's position in
                // FEntries.
                if (FIndex.emplace(key, FEntries.size()).second) FEntries.push_back({data, size});
            });
        });
    });
}

bool TResourceModule::Find(const TResourceId& Type, const TResourceId& Name, std::span<const uint8_t>& Data) const
{
    std::u16string key;
    // The key is built exactly as ReadResources builds it, so numbers and case-folded names match.
    AppendKey(key, Type.IsName, Type.Number, Type.Name);
    key += u'\0';
    AppendKey(key, Name.IsName, Name.Number, Name.Name);
    const auto found = FIndex.find(key);
    if (found == FIndex.end()) return false;
    const TEntry& e = FEntries[found->second];
    // Offset and Size were checked against a section's stored bytes when indexed, so the span lies
    // in FBytes.
    Data = std::span<const uint8_t>(FBytes.data() + e.Offset, e.Size);
    return true;
}
