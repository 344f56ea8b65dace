// qx5-theme convert THEME OUTPUT: the theme saved in the format its kind writes (a visual-style
// file becomes a ".theme" stream).
#include <cstdio>
#include <string>

#include "theme/Gz_theme.h"
#include "tools/theme/theme_command.h"
#include "tools/theme/theme_open.h"

namespace {

int Run(const TToolArgs& Args)
{
    std::unique_ptr<TgzTheme> theme = OpenTheme(Args.Positional[0]);
    const std::string& output = Args.Positional[1];
    if (!theme->SaveToFile(output)) {
        std::fprintf(stderr, "qx5-theme: %s cannot be written as a %s theme\n", output.c_str(), std::string(theme->ClassName()).c_str());
        return 1;
    }
    return 0;
}

}  // namespace

const TCommand ConvertCommand{
    "convert", "THEME OUTPUT", "saves a theme file in its kind's own format (a .msstyles file as a .theme stream)", {}, 2, 2, Run,
};
