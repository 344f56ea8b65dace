// SPDX-License-Identifier: MIT
#include "platform/font_match.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__ under AddressSanitizer and Clang reports it through
// __has_feature; either one turns on the leak-check pause around FcInit.
#define QX5_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QX5_LSAN 1
#endif
#endif
#ifdef QX5_LSAN
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace {

// Families tried in order for the names this system's forms and themes use. The first that is
// installed wins; the last entry of each list ships with the build's font packages.
const char* const kSansLookAlikes[] = {"DejaVu Sans"};
// Arial and Helvetica are tried as these families, in this order, after the name itself.
const char* const kArialLookAlikes[] = {"Liberation Sans", "Arimo", "DejaVu Sans"};
const char* const kCjkLookAlikes[] = {"WenQuanYi Micro Hei", "Noto Sans CJK TC", "Noto Sans TC", "AR PL UMing TW",
                                      "DejaVu Sans"};

// Which look-alike list a known name adds: sans adds kSansLookAlikes, arial adds kArialLookAlikes.
struct TAlias {
    const char* Name;
    enum { sans, arial, cjk } Kind;
};

// Compared case-insensitively; a name found here gets its look-alikes in place of the default
// fallbacks.
const TAlias kAliases[] = {
    {"Tahoma", TAlias::sans},       {"MS Sans Serif", TAlias::sans},  {"Microsoft Sans Serif", TAlias::sans},
    {"MS Shell Dlg", TAlias::sans}, {"MS Shell Dlg 2", TAlias::sans}, {"Verdana", TAlias::sans},
    {"Segoe UI", TAlias::sans},     {"Arial", TAlias::arial},         {"Helvetica", TAlias::arial},
};

std::string Lower(std::string s)
{
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool HasNonAscii(const std::string& s)
{
    // Any byte at or above 0x80 belongs to a UTF-8 multi-byte sequence, so the name is not pure
    // ASCII.
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::once_flag gFcInit;
// Each public function holds it for its whole lookup, FreeType probing in FromPattern included.
std::mutex gMutex;  // fontconfig calls and the caches below

FcConfig* Config()
{
    // call_once runs FcInit a single time, even when several threads call first at once.
    std::call_once(gFcInit, [] {
#ifdef QX5_LSAN
        // fontconfig loses a block while parsing its own configuration files; it is neither ours
        // to free nor a leak of ours to report.
        __lsan_disable();
#endif
        FcInit();
#ifdef QX5_LSAN
        __lsan_enable();
#endif
    });
    // Config takes no lock, so functions already holding gMutex can call it.
    return FcConfigGetCurrent();
}

// Whether fontconfig knows a family of exactly this name (fontconfig itself always answers
// something, so a plain match cannot tell "installed" from "substituted").
bool FamilyInstalled(const std::string& family)
{
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
    // FcFontList applies no substitution, so a set with at least one font means a family of
    // exactly that name is installed.
    FcFontSet* set = FcFontList(Config(), pat, os);
    bool found = set && set->nfont > 0;
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    return found;
}

TFontFile FromPattern(FcPattern* match, bool bold, bool italic)
{
    TFontFile f;
    FcChar8* file = nullptr;
    // A match without a file yields an empty TFontFile, which every caller treats as no match.
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return f;
    f.Path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) f.Index = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
        f.Family = reinterpret_cast<const char*>(family);
    // fontconfig reports the requested style on a match it would synthesise, so the face's own
    // style comes from the file.
    long styleFlags = 0;
    FT_Library lib = nullptr;
    // A FreeType library of its own for each call, opened and closed here, apart from the one in
    // font.cpp.
    if (FT_Init_FreeType(&lib) == 0) {
        FT_Face face = nullptr;
        if (FT_New_Face(lib, f.Path.c_str(), f.Index, &face) == 0) {
            styleFlags = face->style_flags;
            FT_Done_Face(face);
        }
        FT_Done_FreeType(lib);
    }
    // Example: bold asked for and the file is regular, so NeedsBold is true and the renderer
    // emboldens; a bold file gives false.
    f.NeedsBold = bold && !(styleFlags & FT_STYLE_FLAG_BOLD);
    f.NeedsItalic = italic && !(styleFlags & FT_STYLE_FLAG_ITALIC);
    return f;
}

TFontFile MatchFamily(const std::string& family, bool bold, bool italic)
{
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Weight and slant only steer fontconfig toward a styled file; whether the file has that style
    // is checked in FromPattern.
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    // Configuration substitution and then default substitution must be applied to the pattern
    // before FcFontMatch.
    FcConfigSubstitute(Config(), pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(Config(), pat, &result);
    TFontFile f;
    if (match) {
        f = FromPattern(match, bold, italic);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return f;
}

std::vector<std::string> Candidates(const std::string& faceName)
{
    std::vector<std::string> out;
    // Example: "Arial" gives Arial, Liberation Sans, Arimo, DejaVu Sans; an empty name gives
    // DejaVu Sans alone.
    if (!faceName.empty()) out.push_back(faceName);
    const std::string lower = Lower(faceName);
    for (const TAlias& a : kAliases) {
        if (Lower(a.Name) != lower) continue;
        if (a.Kind == TAlias::arial) out.insert(out.end(), std::begin(kArialLookAlikes), std::end(kArialLookAlikes));
        else out.insert(out.end(), std::begin(kSansLookAlikes), std::end(kSansLookAlikes));
        // Only the first alias with that name counts.
        return out;
    }
    // Names outside the table: a non-Latin name is a Chinese face on this system's locale.
    if (HasNonAscii(faceName)) out.insert(out.end(), std::begin(kCjkLookAlikes), std::end(kCjkLookAlikes));
    else out.insert(out.end(), std::begin(kSansLookAlikes), std::end(kSansLookAlikes));
    return out;
}

}  // namespace

TFontFile MatchFontFace(const std::string& faceName, bool bold, bool italic)
{
    std::lock_guard lock(gMutex);
    // Every answer, a fallback or an empty one included, is kept for the process under name, bold
    // and italic.
    static std::map<std::tuple<std::string, bool, bool>, TFontFile> cache;
    auto key = std::make_tuple(faceName, bold, italic);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    TFontFile chosen;
    for (const std::string& family : Candidates(faceName)) {
        // Families that fontconfig would only substitute are skipped, so the order of the
        // candidates decides.
        if (!FamilyInstalled(family)) continue;
        chosen = MatchFamily(family, bold, italic);
        if (!chosen.Path.empty()) break;
    }
    // The generic sans-serif name is matched without the installed check; its answer may still
    // have an empty Path and is cached either way.
    if (chosen.Path.empty()) chosen = MatchFamily("sans-serif", bold, italic);
    cache.emplace(key, chosen);
    return chosen;
}

TFontFile CjkFallbackFace()
{
    std::lock_guard lock(gMutex);
    // Chosen once on first call, in regular style; it is empty when none is installed, and
    // TFontFaces::Load treats an empty path as no face.
    static const TFontFile face = [] {
        for (const char* family : kCjkLookAlikes)
            if (FamilyInstalled(family)) return MatchFamily(family, false, false);
        return TFontFile{};
    }();
    return face;
}

TFontFile FaceForCharacter(char32_t c)
{
    std::lock_guard lock(gMutex);
    static std::map<char32_t, TFontFile> cache;
    if (auto it = cache.find(c); it != cache.end()) return it->second;
    FcPattern* pat = FcPatternCreate();
    FcCharSet* cs = FcCharSetCreate();
    FcCharSetAddChar(cs, c);
    FcPatternAddCharSet(pat, FC_CHARSET, cs);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(Config(), pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(Config(), pat, &result);
    TFontFile f;
    if (match) {
        FcCharSet* has = nullptr;
        // FcFontMatch returns its best font even when that font lacks the character, so the
        // charset is checked; an empty result is cached too, so the character is not searched for
        // again.
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, c))
            f = FromPattern(match, false, false);
        FcPatternDestroy(match);
    }
    FcCharSetDestroy(cs);
    FcPatternDestroy(pat);
    cache.emplace(c, f);
    return f;
}

// A byte substring search in the UTF-8 name; true makes TRealisedFont embolden every face it
// loads.
bool FaceNameImpliesHeavy(const std::string& faceName) { return faceName.find("粗") != std::string::npos; }
