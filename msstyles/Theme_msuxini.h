// SPDX-License-Identifier: MIT
#pragma once
// The in-memory INI of a visual-style theme: parsed sections and keys for lookups, and the raw
// lines as they were given, which is what the theme saves.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct TmsuxIniSection {
    std::string_view Name;
    // Trimmed key and value of each "key=value" line, in order; a line without "=" is a key
    // with an empty value. Both point into the INI's lines: the text is held once.
    std::vector<std::pair<std::string_view, std::string_view>> Keys;
};

// Lines held in one buffer, so that thousands of them cost no allocation each: line I is
// Text[Bounds[I].first, Bounds[I].second).
struct TmsuxIniLines {
    std::vector<char> Text;
    std::vector<std::pair<size_t, size_t>> Bounds;

    size_t Count() const { return Bounds.size(); }
    std::string_view Line(size_t I) const
    {
        return {Text.data() + Bounds[I].first, Bounds[I].second - Bounds[I].first};
    }
    std::vector<std::string> Strings() const;
    static TmsuxIniLines Of(const std::vector<std::string>& Lines);
};

class TmsuxIni {
public:
    TmsuxIni() = default;
    // The sections point into the lines, so a copy would point into the original.
    TmsuxIni(const TmsuxIni&) = delete;
    TmsuxIni& operator=(const TmsuxIni&) = delete;
    // Moving keeps every line where it is (the text moves with its buffer).
    TmsuxIni(TmsuxIni&&) = default;
    TmsuxIni& operator=(TmsuxIni&&) = default;

    // Replaces the whole text. Lines are trimmed for parsing; empty lines and lines starting
    // with ";" are skipped, as are keys before the first section. A section that appears again
    // continues the first one. Section names and keys match without regard to case.
    void SetStrings(const std::vector<std::string>& Lines) { SetLines(TmsuxIniLines::Of(Lines)); }
    void SetLines(TmsuxIniLines Lines);
    // The lines as they were given (a copy: what a save writes).
    std::vector<std::string> Lines() const { return FLines.Strings(); }
    size_t LineCount() const { return FLines.Count(); }
    std::string_view Line(size_t I) const { return FLines.Line(I); }
    void Clear() { SetLines({}); }

    // Null when the section is absent.
    const TmsuxIniSection* Section(std::string_view Name) const;
    bool SectionExists(std::string_view Name) const { return Section(Name) != nullptr; }
    // The first value of Key in Section, or Default.
    std::string ReadString(std::string_view Section, std::string_view Key, std::string_view Default) const;

private:
    TmsuxIniLines FLines;
    std::vector<TmsuxIniSection> FSections;
    std::unordered_map<std::string, size_t> FIndex;  // lower-case section name -> FSections
};

// The lines of a visual-style INI text resource: " = " becomes "=", the text becomes UTF-8 and
// is split at CR LF, LF or CR. Terminating NUL units are dropped; the last line is kept whole.
std::vector<std::string> IniLinesFromText(std::u16string_view Text);
// The same read straight from a text resource's bytes: UTF-16, little-endian unless a
// big-endian byte-order mark says otherwise, the mark removed and an odd last byte dropped.
TmsuxIniLines IniLinesFromResource(std::span<const uint8_t> Data);
