// SPDX-License-Identifier: MIT
// --scheme: a visual-style file opened with another colour or size scheme than its first.
#include <charconv>

#include "framework/SysUtils.h"
#include "msstyles/Theme_msux.h"
#include "tools/theme/theme_open.h"

namespace {

// The names joined with ", ", in list order.
std::string Listed(const TStringList& Names)
{
    std::string listed;
    for (int i = 0; i < Names.Count(); ++i) listed += (i ? ", " : "") + Names.Get(i);
    return listed;
}

// The scheme Text names among Names: a name (without regard to case), else a number from 0.
int SchemeIndex(const TStringList& Names, const std::string& Text, const char* Kind, const std::string& File)
{
    // A name match comes first, so for a scheme named "1" the text "1" picks that scheme, not
    // index 1.
    for (int i = 0; i < Names.Count(); ++i)
        if (SameText(Names.Get(i), Text)) return i;
    int index = -1;
    const char* end = Text.data() + Text.size();
    // The whole text must be a number: "2x" stops early and is refused, as are empty text and an
    // index outside 0 to Count - 1.
    const auto [stop, error] = std::from_chars(Text.data(), end, index);
    if (!Text.empty() && error == std::errc() && stop == end && index >= 0 && index < Names.Count()) return index;
    // The message lists the names and the numbers: with three schemes, "0 to 2".
    throw TUsageError("'" + File + "' has no " + Kind + " scheme '" + Text + "' (one of: " + Listed(Names) +
                      ", or 0 to " + std::to_string(Names.Count() - 1) + ")");
}

}  // namespace

std::unique_ptr<TgzTheme> OpenTheme(const std::string& NameOrFile, const TToolArgs& Args)
{
    std::unique_ptr<TgzTheme> theme = OpenTheme(NameOrFile);
    // Without --scheme the theme is returned as first opened.
    if (!Args.Has("--scheme")) return theme;
    auto* style = dynamic_cast<TGzThemeMsStyles*>(theme.get());
    // Only a visual-style theme with both colour and size names takes --scheme.
    if (!style || style->ColorNames.Count() == 0 || style->SizeNames.Count() == 0)
        throw TUsageError("'" + NameOrFile + "' has no schemes (--scheme is for visual-style files)");
    const std::string& text = Args.Required("--scheme");
    // Text before the first comma names the colour scheme, the rest the size: "Blue" keeps size 0,
    // "Blue,1" picks size 1.
    const size_t comma = text.find(',');
    const int colour = SchemeIndex(style->ColorNames, text.substr(0, comma), "color", NameOrFile);
    const int size =
        comma == std::string::npos ? 0 : SchemeIndex(style->SizeNames, text.substr(comma + 1), "size", NameOrFile);
    // The indexes are set before the file is read again, since LoadFromFile reads it with them.
    style->SetColorSchemeIndex(colour);
    style->SetFontSchemeIndex(size);
    if (!style->LoadFromFile(NameOrFile))
        throw TUsageError("'" + NameOrFile + "' cannot be read with the schemes " + style->ColorNames.Get(colour) +
                          "," + style->SizeNames.Get(size));
    return theme;
}
