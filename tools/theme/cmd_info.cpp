// SPDX-License-Identifier: MIT
// qx5-theme info THEME: what a theme is and holds, one "key value" line each.
#include <cstdio>
#include <string>

#include "builtin/Theme_flat.h"
#include "framework/Colors.h"
#include "msstyles/Theme_msux.h"
#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3objects.h"
#include "skin/Theme_fc3objects_source.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_tables.h"
#include "tools/theme/theme_command.h"
#include "tools/theme/theme_open.h"

namespace {

void Line(const std::string& Key, const std::string& Value)
{
    // Every line has exactly two fields. An empty value prints as "-" so the line still splits
    // cleanly.
    std::printf("%s %s\n", Key.c_str(), Value.empty() ? "-" : Value.c_str());
}
std::string YesNo(bool Value) { return Value ? "yes" : "no"; }
// Joins with commas and no spaces, as "a,b,c". An empty list gives an empty string, which Line
// prints as "-".
std::string JoinedNames(const TStringList& Names)
{
    std::string joined;
    for (int i = 0; i < Names.Count(); ++i) joined += (i ? "," : "") + Names.Get(i);
    return joined;
}

// What only some kinds hold; a kind with more to say adds its lines here.
void KindLines(const TgzTheme& Theme)
{
    // Each dynamic_cast tests for one concrete kind. A theme matching none of them adds no lines
    // here.
    if (const auto* flat = dynamic_cast<const TGzFlatTheme*>(&Theme))
        Line("menu-glyph-width", std::to_string(flat->MenuGlyphWidth));
    if (const auto* skin = dynamic_cast<const TGzSkinFile*>(&Theme)) {
        const TFcSkinSource& source = skin->StoredSource();
        Line("bitmaps", std::to_string(source.Bitmaps().Count()));
        Line("objects", std::to_string(source.GetCount()));
        // These three counts are the fixed table sizes, not counts read from the skin's source, so
        // they are the same for every skin.
        Line("colors", std::to_string(kThemeColorCount));
        Line("syscolors", std::to_string(kThemeSysColorCount));
        Line("fonts", std::to_string(kThemeFontCount));
        // One "object" line per stored object, so this key repeats.
        for (int i = 0; i < source.GetCount(); ++i) Line("object", source.GetObject(i)->Name());
    }
    // The schemes a visual-style file offers, as --scheme takes them.
    if (const auto* style = dynamic_cast<const TGzThemeMsStyles*>(&Theme); style && style->ColorNames.Count() > 0) {
        // Printed only when the style offers at least one colour scheme. The size names then print
        // even when there are none, as "-".
        Line("color-schemes", JoinedNames(style->ColorNames));
        Line("size-schemes", JoinedNames(style->SizeNames));
    }
}

// Prints fixed lines first, then the kind's extra lines from KindLines. Then it prints every
// colour, system colour, font and option from the theme's tables, in table order.
int RunInfo(const TToolArgs& Args)
{
    std::unique_ptr<TgzTheme> theme = OpenTheme(Args.Positional[0], Args);
    const TgzThemeKind* kind = theme->ThemeClass();
    Line("kind", std::string(theme->ClassName()));
    Line("name", theme->Name);
    Line("file", theme->FileName);
    // A theme without a kind skips the kind-name and config lines entirely rather than printing
    // them as "-".
    if (kind) {
        const TgzThemeConfig config = kind->GetThemeConfig();
        Line("kind-name", kind->GetThemeName());
        Line("building", YesNo(config.IsBuilding));
        Line("can-load", YesNo(config.CanLoad));
        Line("can-save", YesNo(config.CanSave));
        Line("extension", config.Extension);
    }
    Line("hue", std::to_string(theme->Hue()));
    Line("brightness", std::to_string(theme->Brightness()));
    KindLines(*theme);
    for (int i = 0; i < kThemeColorCount; ++i)
        Line("color." + std::string(ThemeColorNames[i]), ColorToString(theme->Colors()[static_cast<TgzThemeColor>(i)]));
    for (int i = 0; i < kThemeSysColorCount; ++i)
        Line("syscolor." + std::string(SysColors[i].Name), ColorToString(theme->SysColors().Slot(i)));
    for (int i = 0; i < kThemeFontCount; ++i)
        Line("font." + std::string(ThemeFontNames[i]), FontToString(*theme->Fonts()[static_cast<TgzThemeFont>(i)]));
    // The key is picked by comparing with ktoptOneEdit. Every other index is labelled
    // option.OneComboBox.
    for (int i = 0; i < kThemeOptionCount; ++i)
        Line(i == ktoptOneEdit ? "option.OneEdit" : "option.OneComboBox",
             YesNo(theme->Options().GetOptions(static_cast<TgzThemeOption>(i))));
    return 0;
}

}  // namespace

const TCommand InfoCommand{
    "info",
    "THEME [--scheme COLOR[,SIZE]]",
    "what a theme (a file, or base, flat, officexp, aqua) is and holds, one 'key value' line each",
    {SchemeOption},
    1,
    1,
    RunInfo,
};
