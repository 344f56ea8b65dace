// SPDX-License-Identifier: MIT
#include "msstyles/Theme_msuxtypes.h"

#include <vector>

#include "framework/SysUtils.h"
#include "graphics/Gz_utils.h"

namespace Theme_msuxtypes {

namespace {

// The first token of S only, so "dpi, other" gives "dpi" and whatever follows is dropped.
std::string FirstToken(std::string_view S)
{
    std::string rest(S);
    return GetToken(rest);
}

// The fields of S between commas, trimmed.
std::vector<std::string> CommaFields(std::string_view S)
{
    std::vector<std::string> fields;
    // Each GetToken call removes the field it returns from rest, so the loop ends once every field
    // has been taken; an empty S gives no fields.
    std::string rest(S);
    while (!rest.empty()) fields.push_back(GetToken(rest, ","));
    return fields;
}

}  // namespace

bool StringToBool(std::string_view S)
{
    const std::string t = Trim(S);
    // Any other text, "false", "0" and the empty string among them, is false.
    return SameText(t, "true") || t == "1" || SameText(t, "yes");
}

TmsuxImageSelectType StringToImageSelectType(std::string_view S)
{
    const std::string t = FirstToken(S);
    if (SameText(t, "dpi")) return msisDpi;
    if (SameText(t, "size")) return msisSize;
    return msisNone;
}

TmsuxAlignment StringToAligment(std::string_view S)
{
    const std::string t = Trim(S);
    if (SameText(t, "center")) return msaCenter;
    if (SameText(t, "right")) return msaRight;
    // Unknown or empty text aligns left.
    return msaLeft;
}

TPoint StringToPoint(std::string_view S)
{
    std::string rest(S);
    // Kept as two statements so that x takes the first token and y the second, since each GetToken
    // consumes from rest.
    const int32_t x = StrToInt(GetToken(rest));
    const int32_t y = StrToInt(GetToken(rest));
    return {x, y};
}

TRect StringToRect(std::string_view S)
{
    std::string rest = Trim(S);
    // Only one leading parenthesis is removed; everything else goes to the drawing utilities'
    // parser as it stands.
    if (!rest.empty() && rest[0] == '(') rest.erase(0, 1);
    return ::StringToRect(rest);
}

TRect StringToMargin(std::string_view S)
{
    // Stored left, right, top, bottom: the second and third integers trade places.
    const TRect v = ::StringToRect(S);
    // For "1, 2, 3, 4" the parser gives Left 1, Top 2, Right 3, Bottom 4, and the margin comes
    // back as Left 1, Top 3, Right 2, Bottom 4.
    return {v.Left, v.Right, v.Top, v.Bottom};
}

TmsuxBgType StringToBgType(std::string_view S)
{
    const std::string t = Trim(S);
    if (SameText(t, "borderfill")) return msbtBorderFill;
    if (SameText(t, "imagefile")) return msbtImage;
    if (SameText(t, "none")) return msbtNone;
    // Unknown or empty text is a plain fill.
    return msbtFill;
}

TmsuxGlyphType StringToGlyphType(std::string_view S) { return SameText(Trim(S), "imageglyph") ? msgtImage : msgtNone; }

TmsuxImageLayout StringToImageLayout(std::string_view S)
{
    // Any text but "horizontal", the empty string included, lays frames out vertically.
    return SameText(Trim(S), "horizontal") ? msilHorizontal : msilVertical;
}

std::string StringToImage(std::string_view S)
{
    std::string name(S);
    for (size_t i = 0; i < name.size(); ++i) {
        // A backslash always becomes "_"; a dot does so only when a "b" or "B" follows and at
        // least one more character comes after that, so in "Blue\Button.bmp" the dot at index 11
        // has index 13 still inside the 15 characters, while a dot before any other extension is
        // kept.
        if (name[i] == '\\') name[i] = '_';
        else if (name[i] == '.' && i + 2 < name.size() && (name[i + 1] == 'b' || name[i + 1] == 'B')) name[i] = '_';
    }
    return Trim(name);
}

TColor StringToColor(std::string_view S)
{
    std::string rest(S);
    int32_t c[3];
    for (int32_t& v : c) {
        const std::string token = GetToken(rest);
        // A missing token counts as 0, so "255 128" is red 255, green 128, blue 0.
        v = token.empty() ? 0 : StrToInt(token);
    }
    // Each component is cut to its low byte, so 256 gives 0 and -1 gives 255; red fills the lowest
    // byte, and "255 128 0" gives 0x0080FF.
    return static_cast<TColor>(static_cast<uint8_t>(c[0]) | (static_cast<uint8_t>(c[1]) << 8) |
                               (static_cast<uint8_t>(c[2]) << 16));
}

TmsuxTileStyle StringToTileStyle(std::string_view S)
{
    const std::string t = Trim(S);
    struct TWord {
        const char* Text;
        TmsuxTileStyle Style;
    };
    static constexpr TWord words[] = {{"tile", uxtlsTileAll},
                                      {"stretch", uxtlsStretchAll},
                                      {"truesize", uxtlsTrueSize},
                                      {"tilevertical", uxtlsTileVertical},
                                      {"tilehorizontal", uxtlsTileHorizontal},
                                      {"bordertileclientstretch", uxtlsBorderTileClientStretch},
                                      {"borderstretchclienttile", uxtlsBorderStretchClientTile}};
    // The whole trimmed text must match a word, so "tile" never matches "tilevertical" and the
    // order of the table does not matter; an unknown word tiles everything.
    for (const TWord& w : words)
        if (SameText(t, w.Text)) return w.Style;
    return uxtlsTileAll;
}

TmsuxTextShadow StringToTextShadow(std::string_view S)
{
    const std::string t = Trim(S);
    if (SameText(t, "single")) return uxtsSingle;
    if (SameText(t, "continuous")) return uxtsContinuous;
    return uxtsNone;
}

std::string StringToFontName(std::string_view S)
{
    const std::vector<std::string> fields = CommaFields(S);
    // An empty S gives an empty face name.
    return fields.empty() ? std::string() : fields[0];
}

int32_t StringToFontSize(std::string_view S)
{
    const std::vector<std::string> fields = CommaFields(S);
    // Fewer than two fields, or a size that is no number, gives 0.
    return fields.size() < 2 ? 0 : StrToIntDef(fields[1], 0);
}

TFontStyles StringToFontStyle(std::string_view S)
{
    const std::vector<std::string> fields = CommaFields(S);
    static constexpr TFontStyle byField[] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
    TFontStyles styles;
    for (size_t i = 0; i < 4; ++i)
        if (i + 2 < fields.size() && !fields[i + 2].empty()) styles.Include(byField[i]);
    return styles;
}

}  // namespace Theme_msuxtypes
