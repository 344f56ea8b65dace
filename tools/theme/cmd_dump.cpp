// SPDX-License-Identifier: MIT
// qx5-theme dump THEME: the top-level skin objects of a skin theme in the text object form, each
// child written inside its parent (not as the binary "Objects" value the stored records carry).
#include <cstdio>
#include <string>
#include <vector>

#include "framework/Classes.h"
#include "graphics/Gz_utils.h"
#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3objects.h"
#include "skin/Theme_fc3objects_source.h"
#include "theme/Gz_theme.h"
#include "tools/theme/theme_command.h"
#include "tools/theme/theme_open.h"

namespace {

std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < Text.size()) {
        size_t end = Text.find('\n', start);
        if (end == std::string::npos) end = Text.size();
        std::string line = Text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string Trimmed(const std::string& S)
{
    const size_t first = S.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : S.substr(first);
}

// Object's text form with its children nested, every line indented by Indent.
void Dump(TFcSkinObject& Object, const std::string& Indent, std::string& Out)
{
    TStringStream record;
    SaveSkinObject(record, Object);
    record.SetPosition(0);
    (void)ReadString(record);  // the class name; the text form names it again
    const std::vector<std::string> lines = Lines(ReadString(record));
    bool inChildren = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string t = Trimmed(lines[i]);
        // The value's hex lines end with the closing brace.
        if (inChildren) {
            inChildren = t.empty() || t.back() != '}';
            continue;
        }
        if (t.rfind("Objects = {", 0) == 0) {
            inChildren = t.back() != '}';
            continue;
        }
        if (i + 1 == lines.size() && t == "end")
            for (int c = 0; c < Object.GetCount(); ++c)
                if (TFcSkinObject* child = Object.GetObject(c)) Dump(*child, Indent + "  ", Out);
        Out += Indent + lines[i] + "\n";
    }
}

int RunDump(const TToolArgs& Args)
{
    std::unique_ptr<TgzTheme> theme = OpenTheme(Args.Positional[0]);
    const auto* skin = dynamic_cast<const TGzSkinFile*>(theme.get());
    if (!skin)
        throw TUsageError("'" + Args.Positional[0] + "' is a " + std::string(theme->ClassName()) +
                          " theme, which holds no skin objects");
    const TFcSkinSource& source = skin->StoredSource();
    std::string out;
    for (int i = 0; i < source.GetCount(); ++i) Dump(*source.GetObject(i), "", out);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace

const TCommand DumpCommand{
    "dump", "THEME", "the top-level skin objects of a skin theme (a skin file, or aqua) in the text object form", {}, 1,
    1,      RunDump,
};
