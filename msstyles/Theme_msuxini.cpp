#include "msstyles/Theme_msuxini.h"

#include "framework/Encodings.h"
#include "framework/SysUtils.h"

void TmsuxIni::SetStrings(std::vector<std::string> Lines)
{
    FLines = std::move(Lines);
    FSections.clear();
    FIndex.clear();
    TmsuxIniSection* current = nullptr;
    for (const std::string& raw : FLines) {
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            const std::string name = Trim(std::string_view(line).substr(1, line.size() - 2));
            const auto [it, added] = FIndex.emplace(LowerCase(name), FSections.size());
            if (added) FSections.push_back({name, {}});
            current = &FSections[it->second];
            continue;
        }
        if (!current) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) current->Keys.push_back({line, {}});
        else current->Keys.push_back({Trim(std::string_view(line).substr(0, eq)), Trim(std::string_view(line).substr(eq + 1))});
    }
}

const TmsuxIniSection* TmsuxIni::Section(std::string_view Name) const
{
    const auto found = FIndex.find(LowerCase(Trim(Name)));
    return found == FIndex.end() ? nullptr : &FSections[found->second];
}

std::string TmsuxIni::ReadString(std::string_view SectionName, std::string_view Key, std::string_view Default) const
{
    if (const TmsuxIniSection* s = Section(SectionName))
        for (const auto& [k, v] : s->Keys)
            if (SameText(k, Key)) return v;
    return std::string(Default);
}

std::vector<std::string> IniLinesFromText(std::u16string_view Text)
{
    while (!Text.empty() && Text.back() == u'\0') Text.remove_suffix(1);
    std::u16string joined;
    joined.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == u' ' && i + 2 < Text.size() && Text[i + 1] == u'=' && Text[i + 2] == u' ') {
            joined += u'=';
            i += 2;
        } else {
            joined += Text[i];
        }
    }
    const std::string text = Utf16ToUtf8(joined);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}
