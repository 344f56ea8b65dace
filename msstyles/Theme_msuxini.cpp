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
