// SPDX-License-Identifier: MIT
#pragma once
// Writes resource-only modules (PE32 or PE32+) holding the resources given, laid out as the
// platform's resource compiler and linker lay them out, for tests, benchmarks and fuzz seeds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TModuleId {
    uint16_t Number = 0;
    std::u16string Name;  // a name when not empty
};

struct TModuleResource {
    TModuleId Type;
    TModuleId Name;
    uint16_t Language = 0x0409;
    std::vector<uint8_t> Data;
};

// Where the parts of a written module are, so tests can damage them.
struct TModuleLayout {
    size_t SectionTableAt = 0;  // the one section header
    size_t ResourcesAt = 0;     // the resource directory's root (file offset)
    uint32_t ResourcesRva = 0;
    std::vector<size_t> DirectoriesAt;  // root first, then types, then names
    std::vector<size_t> DataEntriesAt;  // in the order of the directory walk
    std::vector<size_t> NamesAt;        // the length word of each name string
};

std::vector<uint8_t> WriteModule(const std::vector<TModuleResource>& Resources, bool Pe64,
                                 TModuleLayout* Layout = nullptr);

// UTF-16 helpers for resource contents: the text as little-endian units (ASCII only), a
// string list (each string zero-terminated, then an empty string).
std::u16string Widen(const std::string& Text);
std::vector<uint8_t> Utf16Bytes(const std::u16string& Text, bool ByteOrderMark = false);
std::vector<uint8_t> StringListBytes(const std::vector<std::string>& Strings);
