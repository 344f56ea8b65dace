#include "msstyles/Theme_msuxini.h"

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

void TmsuxIni::SetStrings(std::vector<std::string> Lines)
{
    FLines = std::move(Lines);
    FSections.clear();
    FIndex.clear();
    size_t current = SIZE_MAX;
    for (const std::string& raw : FLines) {
        const std::string_view line = TrimmedView(raw);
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

std::vector<std::string> IniLinesFromResource(std::span<const uint8_t> Data)
{
    size_t at = 0;
    bool bigEndian = false;
    if (Data.size() >= 2 && ((Data[0] == 0xFF && Data[1] == 0xFE) || (Data[0] == 0xFE && Data[1] == 0xFF))) {
        bigEndian = Data[0] == 0xFE;
        at = 2;
    }
    size_t count = (Data.size() - at) / 2;
    const uint8_t* units = Data.data() + at;
    const auto unit = [&](size_t i) -> char16_t {
        const uint8_t* u = units + 2 * i;
        return static_cast<char16_t>(bigEndian ? (u[0] << 8) | u[1] : u[0] | (u[1] << 8));
    };
    while (count > 0 && unit(count - 1) == u'\0') --count;

    // Line by line: the end found first, so that each line is written once into its exact room;
    // a line with other than ASCII goes through the UTF-16 path.
    std::vector<std::string> lines;
    std::u16string wide;
    size_t i = 0;
    while (i < count) {
        size_t end = i;
        bool ascii = true;
        for (; end < count; ++end) {
            const char16_t c = unit(end);
            if (c == u'\r' || c == u'\n') break;
            ascii = ascii && c < 0x80;
        }
        if (ascii) {
            std::string& line = lines.emplace_back(end - i, '\0');
            char* out = line.data();
            for (size_t k = i; k < end;) {
                const char16_t c = unit(k);
                if (c == u' ' && k + 2 < count && unit(k + 1) == u'=' && unit(k + 2) == u' ') {
                    *out++ = '=';
                    k += 3;
                } else {
                    *out++ = static_cast<char>(c);
                    ++k;
                }
            }
            line.resize(static_cast<size_t>(out - line.data()));
        } else {
            std::string& line = lines.emplace_back();
            for (size_t k = i; k < end;) {
                const char16_t c = unit(k);
                if (c == u' ' && k + 2 < count && unit(k + 1) == u'=' && unit(k + 2) == u' ') {
                    line += '=';
                    k += 3;
                } else if (c < 0x80) {
                    line += static_cast<char>(c);
                    ++k;
                } else {
                    wide.clear();
                    for (; k < end && unit(k) >= 0x80; ++k) wide += unit(k);
                    line += Utf16ToUtf8(wide);
                }
            }
        }
        if (end == count) break;  // the last line, without a break after it (a break at the very end ends none)
        i = end + (unit(end) == u'\r' && end + 1 < count && unit(end + 1) == u'\n' ? 2 : 1);
    }
    return lines;
}
