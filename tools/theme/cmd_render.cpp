// SPDX-License-Identifier: MIT
// qx5-theme render THEME ELEMENT [--state STATE] [--size WxH] [-o FILE.png]: one element of a
// theme drawn through the theme's operations on opaque white.
#include <cstdio>

#include "graphics/Gz_bitmap.h"
#include "platform/display_scale.h"
#include "theme/Gz_theme.h"
#include "tools/theme/theme_command.h"
#include "tools/theme/theme_elements.h"
#include "tools/theme/theme_open.h"
#include "tools/theme/theme_png.h"

namespace {

// Joins the element's states with ", " for the message that lists them.
std::string StateNames(const TThemeElement& Element)
{
    std::string names;
    for (const std::string& s : Element.States) names += (names.empty() ? "" : ", ") + s;
    return names;
}

int RunRender(const TToolArgs& Args)
{
    const std::string& themeName = Args.Positional[0];
    const std::string& elementName = Args.Positional[1];
    const TThemeElement* element = FindThemeElement(elementName);
    if (!element) throw TUsageError("unknown element '" + elementName + "' (one of: " + ThemeElementNames() + ")");
    // Without --state the first listed state is drawn, so States must not be empty here.
    const std::string state = Args.Has("--state") ? Args.Required("--state") : element->States.front();
    if (!HasState(*element, state))
        throw TUsageError("element " + elementName + " has no state '" + state + "' (one of: " + StateNames(*element) +
                          ")");
    // The scale is fixed before the size is read and the theme is opened. Without --scale it is 1
    // rather than the desktop's, so the output repeats on any desktop.
    Args.ApplyScale(false);
    // Sizes are 96-dpi lengths like every other: the element is drawn at the scale.
    const TToolSize size = Args.Size("--size", {element->Width, element->Height});
    std::unique_ptr<TgzTheme> theme = OpenTheme(themeName, Args);

    // Both a given --size and the default, the element's own size, are 96-dpi lengths. ScaleLength
    // turns them into pixels at the chosen scale.
    const std::unique_ptr<TgzBitmap> picture =
        RenderThemeElement(*theme, *element, state, ScaleLength(size.Width), ScaleLength(size.Height));
    // The default name is the theme's short name, the element and the state joined by dashes, with
    // ".png" appended.
    const std::string output =
        Args.Has("-o") ? Args.Required("-o") : ThemeShortName(themeName) + "-" + elementName + "-" + state + ".png";
    std::string error;
    if (!WritePicturePng(*picture, output, error)) {
        std::fprintf(stderr, "qx5-theme: %s\n", error.c_str());
        return 1;
    }
    // The path is echoed only when this code chose it, since the user did not name it.
    if (!Args.Has("-o")) std::printf("wrote %s\n", output.c_str());
    return 0;
}

}  // namespace

const TCommand RenderCommand{
    "render",
    "THEME ELEMENT [--state STATE] [--size WxH] [--scheme COLOR[,SIZE]] [--scale F] [-o FILE.png]",
    "one element of a theme file or of a built-in theme",
    {{"--state", "STATE"}, {"--size", "WxH"}, SchemeOption, ScaleOption, {"-o", "FILE.png"}},
    2,
    2,
    RunRender,
    [] { return "one element (" + ThemeElementNames() + ") of a theme file or of " + BuiltInNames(); },
};
