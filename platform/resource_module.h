// SPDX-License-Identifier: MIT
#pragma once
// Resource-only modules (PE32 and PE32+) opened as data, as the platform's loader would give
// them: the resource directory's type, name and language levels, found by number or by name
// (names compared without regard to case), the data addressed through the section table.
// Nothing of the module is executed or relocated.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A resource type or name: a number, or a UTF-16 name.
struct TResourceId {
    bool IsName = false;
    uint16_t Number = 0;
    std::u16string Name;

    static TResourceId Of(uint16_t Number) { return {false, Number, {}}; }
    static TResourceId Of(std::u16string_view Name) { return {true, 0, std::u16string(Name)}; }
    // A byte-string name (ASCII, as resource names are).
    static TResourceId Of(std::string_view Name);
};

// The platform's numbered resource types the system uses.
constexpr uint16_t RT_BITMAP = 2;

class TResourceModule {
public:
    // Takes the module's bytes. Damaged headers answer null, with a reason in *Error when given;
    // a damaged part of the resource directory only hides the resources behind it.
    static std::unique_ptr<TResourceModule> FromBytes(std::vector<uint8_t> Bytes, std::string* Error = nullptr);
    static std::unique_ptr<TResourceModule> FromFile(const std::string& Path, std::string* Error = nullptr);

    // The data of resource Name of type Type in its first language; false when there is none.
    // The span lies inside the module and lives as long as it.
    bool Find(const TResourceId& Type, const TResourceId& Name, std::span<const uint8_t>& Data) const;
    bool Is64Bit() const { return F64Bit; }
    size_t ResourceCount() const { return FEntries.size(); }

private:
    struct TEntry {
        uint32_t Offset;  // in the file
        uint32_t Size;
    };
    struct TSection {
        uint32_t VirtualAddress, VirtualSize, RawOffset, RawSize;
    };
    TResourceModule() = default;
    // Indexes every resource of the directory tree at RootRva whose data can be read.
    void ReadResources(uint32_t RootRva);

    std::vector<uint8_t> FBytes;
    bool F64Bit = false;
    std::vector<TSection> FSections;
    std::vector<TEntry> FEntries;
    // "type key" NUL "name key" -> the first entry found for that pair.
    std::unordered_map<std::u16string, size_t> FIndex;
    // The file offset of Length bytes at Rva, when they lie inside one section's stored data.
    bool MapRva(uint32_t Rva, uint32_t Length, uint32_t& Offset) const;
};
