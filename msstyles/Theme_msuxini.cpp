// SPDX-License-Identifier: MIT
#include "msstyles/Theme_msuxini.h"

#include <algorithm>
#include <cstring>

#include "framework/Encodings.h"
#include "framework/SysUtils.h"

namespace {

// S without the bytes <= ' ' at both ends, as Trim removes them, without a copy.
std::string_view TrimmedView(std::string_view S)
{
    while (!S.empty() && static_cast<unsigned char>(S.front()) <= ' ') S.remove_prefix(1);
    while (!S.empty() && static_cast<unsigned char>(S.back()) <= ' ') S.remove_suffix(1);
    return S;
}

}  // namespace

std::vector<std::string> TmsuxIniLines::Strings() const
{
    std::vector<std::string> lines;
    lines.reserve(Count());
    for (size_t i = 0; i < Count(); ++i) lines.emplace_back(Line(i));
    return lines;
}

TmsuxIniLines TmsuxIniLines::Of(const std::vector<std::string>& Lines)
{
    TmsuxIniLines out;
    for (const std::string& line : Lines) {
        const size_t start = out.Text.size();
        out.Text.insert(out.Text.end(), line.begin(), line.end());
        out.Bounds.emplace_back(start, out.Text.size());
    }
    return out;
}

void TmsuxIni::SetLines(TmsuxIniLines Lines)
{
    FLines = std::move(Lines);
    FSections.clear();
    FIndex.clear();
    size_t current = SIZE_MAX;
    for (size_t i = 0; i < FLines.Count(); ++i) {
        const std::string_view line = TrimmedView(FLines.Line(i));
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            const std::string_view name = TrimmedView(line.substr(1, line.size() - 2));
            const auto [it, added] = FIndex.emplace(LowerCase(name), FSections.size());
            if (added) FSections.push_back({name, {}});
            current = it->second;
            continue;
        }
        if (current == SIZE_MAX) continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) FSections[current].Keys.emplace_back(line, std::string_view{});
        else FSections[current].Keys.emplace_back(TrimmedView(line.substr(0, eq)), TrimmedView(line.substr(eq + 1)));
    }
}

const TmsuxIniSection* TmsuxIni::Section(std::string_view Name) const
{
    const auto found = FIndex.find(LowerCase(TrimmedView(Name)));
    return found == FIndex.end() ? nullptr : &FSections[found->second];
}

std::string TmsuxIni::ReadString(std::string_view SectionName, std::string_view Key, std::string_view Default) const
{
    if (const TmsuxIniSection* s = Section(SectionName))
        for (const auto& [k, v] : s->Keys)
            if (SameText(k, Key)) return std::string(v);
    return std::string(Default);
}

std::vector<std::string> IniLinesFromText(std::u16string_view Text)
{
    while (!Text.empty() && Text.back() == u'\0') Text.remove_suffix(1);
    std::vector<std::string> lines;
    std::string line;
    bool any = false;  // the text after the last line break is a line of its own
    // One pass: " = " joins, ASCII is copied as it is, other runs go through the converter.
    for (size_t i = 0; i < Text.size();) {
        const char16_t c = Text[i];
        if (c == u'\r' || c == u'\n') {
            lines.push_back(std::move(line));
            line.clear();
            any = false;
            i += c == u'\r' && i + 1 < Text.size() && Text[i + 1] == u'\n' ? 2 : 1;
            continue;
        }
        any = true;
        if (c == u' ' && i + 2 < Text.size() && Text[i + 1] == u'=' && Text[i + 2] == u' ') {
            line += '=';
            i += 3;
        } else if (c < 0x80) {
            line += static_cast<char>(c);
            ++i;
        } else {
            size_t end = i + 1;
            while (end < Text.size() && Text[end] >= 0x80) ++end;
            line += Utf16ToUtf8(Text.substr(i, end - i));
            i = end;
        }
    }
    if (any) lines.push_back(std::move(line));
    return lines;
}

namespace {

// A text resource's UTF-16 units as UTF-8: ASCII copied four units at a time while it lasts,
// other runs through the converter (a line break and " = " are ASCII, so neither can lie
// inside such a run).
template <bool BigEndian>
std::string Utf8OfUnits(const uint8_t* Units, size_t Count)
{
    const auto unit = [Units](size_t i) -> char16_t {
        const uint8_t* u = Units + 2 * i;
        return static_cast<char16_t>(BigEndian ? (u[0] << 8) | u[1] : u[0] | (u[1] << 8));
    };
    std::string text(Count, '\0');
    size_t n = 0;
    std::u16string run;
    for (size_t i = 0; i < Count;) {
        if constexpr (!BigEndian) {
            // Four little-endian ASCII units hold their characters in their even bytes.
            for (; i + 4 <= Count; i += 4, n += 4) {
                uint64_t w;
                std::memcpy(&w, Units + 2 * i, 8);
                if (w & 0xFF80FF80FF80FF80u) break;
                w = (w | (w >> 8)) & 0x0000FFFF0000FFFFu;
                w = (w | (w >> 16)) & 0x00000000FFFFFFFFu;
                const uint32_t four = static_cast<uint32_t>(w);
                std::memcpy(text.data() + n, &four, 4);
            }
            if (i == Count) break;
        }
        const char16_t c = unit(i);
        if (c < 0x80) {
            text[n++] = static_cast<char>(c);
            ++i;
            continue;
        }
        run.clear();
        for (; i < Count && unit(i) >= 0x80; ++i) run += unit(i);
        const std::string utf8 = Utf16ToUtf8(run);
        text.resize(n);
        text += utf8;
        n = text.size();
        text.resize(n + (Count - i));
    }
    text.resize(n);
    return text;
}

}  // namespace

TmsuxIniLines IniLinesFromResource(std::span<const uint8_t> Data)
{
    size_t at = 0;
    bool bigEndian = false;
    if (Data.size() >= 2 && ((Data[0] == 0xFF && Data[1] == 0xFE) || (Data[0] == 0xFE && Data[1] == 0xFF))) {
        bigEndian = Data[0] == 0xFE;
        at = 2;
    }
    size_t count = (Data.size() - at) / 2;
    const uint8_t* units = Data.data() + at;
    while (count > 0 && units[2 * count - 1] == 0 && units[2 * count - 2] == 0) --count;
    const std::string text = bigEndian ? Utf8OfUnits<true>(units, count) : Utf8OfUnits<false>(units, count);

    // Split at CR LF, LF or CR, " = " becoming "=" in each line, the lines written one after
    // another into one buffer. The next LF and the next CR are each searched for once, not
    // once a line.
    TmsuxIniLines lines;
    lines.Text.resize(text.size());
    char* const base = lines.Text.data();
    char* out = base;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const auto next = [end](const char* from, char c) {
        const void* found = std::memchr(from, c, static_cast<size_t>(end - from));
        return found ? static_cast<const char*>(found) : end;
    };
    const char* lf = next(begin, '\n');
    const char* cr = next(begin, '\r');
    for (const char* p = begin; p < end;) {
        if (lf < p) lf = next(p, '\n');
        if (cr < p) cr = next(p, '\r');
        const char* const stop = std::min(lf, cr);
        const size_t start = static_cast<size_t>(out - base);
        std::string_view rest(p, static_cast<size_t>(stop - p));
        for (size_t join = rest.find(" = "); join != std::string_view::npos; join = rest.find(" = ")) {
            out = std::copy_n(rest.data(), join, out);
            *out++ = '=';
            rest.remove_prefix(join + 3);
        }
        out = std::copy_n(rest.data(), rest.size(), out);
        lines.Bounds.emplace_back(start, static_cast<size_t>(out - base));
        if (stop == end) break;  // the last line, without a break after it (a break at the very end ends none)
        p = stop + (*stop == '\r' && stop + 1 < end && stop[1] == '\n' ? 2 : 1);
    }
    lines.Text.resize(static_cast<size_t>(out - base));
    return lines;
}
