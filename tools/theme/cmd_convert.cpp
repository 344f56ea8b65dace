// SPDX-License-Identifier: MIT
// qx5-theme convert THEME OUTPUT: the theme saved in the format OUTPUT's extension names among
// those its kind writes (a visual-style file becomes a ".theme" stream; a skin goes to any of
// the skin filters' extensions).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>

#include "theme/Gz_theme.h"
#include "tools/theme/theme_command.h"
#include "tools/theme/theme_open.h"

namespace {

std::string Lower(std::string S)
{
    std::transform(S.begin(), S.end(), S.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return S;
}

// Whether the kind's file filter ("Name (*.a)|*.a|...") lists the output's extension: a kind
// asked for another extension would otherwise write its own format under a foreign name.
bool KindNamesExtension(const TgzTheme& Theme, const std::string& Output)
{
    const TgzThemeKind* kind = Theme.ThemeClass();
    const std::string ext = Lower(std::filesystem::path(Output).extension().string());
    if (!kind || ext.size() < 2) return false;
    const std::string filter = Lower(kind->GetThemeConfig().Filter);
    const std::string pattern = "*" + ext;
    for (size_t at = filter.find(pattern); at != std::string::npos; at = filter.find(pattern, at + 1)) {
        const size_t end = at + pattern.size();
        if (end == filter.size() || filter[end] == '|' || filter[end] == ';' || filter[end] == ')') return true;
    }
    return false;
}

int RunConvert(const TToolArgs& Args)
{
    std::unique_ptr<TgzTheme> theme = OpenTheme(Args.Positional[0], Args);
    const std::string& output = Args.Positional[1];
    if (!KindNamesExtension(*theme, output) || !theme->SaveToFile(output)) {
        std::fprintf(stderr, "qx5-theme: %s cannot be written as a %s theme\n", output.c_str(),
                     std::string(theme->ClassName()).c_str());
        return 1;
    }
    return 0;
}

}  // namespace

const TCommand ConvertCommand{
    "convert",
    "THEME OUTPUT [--scheme COLOR[,SIZE]]",
    "saves a theme in the format OUTPUT's extension names (a .msstyles file as a .theme stream; a skin as "
    ".uskn, .cskn, .xskn or .mskn)",
    {SchemeOption},
    2,
    2,
    RunConvert,
};
