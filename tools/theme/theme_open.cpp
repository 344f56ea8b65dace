// SPDX-License-Identifier: MIT
// Opening the theme a command names.
#include "tools/theme/theme_open.h"

#include <cctype>
#include <exception>
#include <filesystem>
#include <string_view>

#include "controls/Gz_theme_kinds.h"
#include "framework/Classes.h"
#include "resources/Stored_aqua.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme_manager.h"
#include "tools/theme/theme_command.h"

namespace {

// The stored Aqua theme, read through the envelope a theme list item keeps it in.
std::unique_ptr<TgzTheme> StoredAqua()
{
    // The stored text is copied into a string stream and read the way a theme list item reads its
    // stream.
    const std::string_view stored = StoredAquaTheme();
    TStringStream envelope{std::string(stored)};
    TGzThemeStream item;
    item.ReadThemeStream(envelope);
    std::unique_ptr<TgzTheme> theme = item.GetTheme();
    // GetTheme answering null becomes a usage error.
    if (!theme) throw TUsageError("the stored Aqua theme cannot be read");
    return theme;
}

// An entry either names a class found through the theme manager (Make null) or builds a stored
// theme with Make (ClassName empty).
struct TBuiltIn {
    const char* Name;
    std::string_view ClassName;           // a kind that needs no file, or
    std::unique_ptr<TgzTheme> (*Make)();  // a stored theme
};

// The themes that need no file, by the names users type.
const TBuiltIn BuiltIns[] = {
    {"base", "TgzTheme", nullptr},
    {"flat", "TGzFlatTheme", nullptr},
    {"officexp", "TGzOfficeXPTheme", nullptr},
    {"aqua", {}, StoredAqua},
};

// Compares byte by byte with tolower; the cast to unsigned char keeps bytes above 127 in the range
// tolower accepts. Strings of different length never match.
bool SameIgnoringCase(std::string_view A, std::string_view B)
{
    if (A.size() != B.size()) return false;
    for (size_t i = 0; i < A.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(A[i])) != std::tolower(static_cast<unsigned char>(B[i])))
            return false;
    return true;
}

// The built-in names match exactly, with case; a registered kind's display name then matches
// without regard to case.
TgzThemeClass BuiltInKind(const std::string& Name)
{
    TgzThemeManager& manager = ThemeManager();
    for (const TBuiltIn& b : BuiltIns)
        if (Name == b.Name && !b.Make) return manager.GetThemeClass(b.ClassName);
    // A kind's display name ("Flat", "OfficeXP", "Default") when it needs no file.
    for (int i = 0; i < manager.GetThemeCount(); ++i) {
        TgzThemeClass kind = manager.GetTheme(i);
        const TgzThemeConfig config = kind->GetThemeConfig();
        // A kind is taken by its display name only if its config says IsBuilding or it is TgzTheme
        // itself; any other kind needs a file, and the name falls through to the file checks.
        if ((config.IsBuilding || kind->Class == TgzTheme::StaticClass()) &&
            SameIgnoringCase(Name, kind->GetThemeName()))
            return kind;
    }
    // Null tells OpenTheme to treat the name as a path.
    return nullptr;
}

}  // namespace

std::string BuiltInNames()
{
    std::string names;
    // With the table above this gives "base, flat, officexp, aqua".
    for (const TBuiltIn& b : BuiltIns) names += std::string(names.empty() ? "" : ", ") + b.Name;
    return names;
}

std::unique_ptr<TgzTheme> OpenTheme(const std::string& NameOrFile)
{
    // Kinds are registered first, as BuiltInKind and LoadFromFile both look them up in the
    // manager.
    RegisterThemeKinds();
    if (NameOrFile.empty()) throw TUsageError("no theme given (a theme file, or one of: " + BuiltInNames() + ")");
    // A stored theme is matched first, by its exact name.
    for (const TBuiltIn& b : BuiltIns)
        if (NameOrFile == b.Name && b.Make) return b.Make();
    if (TgzThemeClass kind = BuiltInKind(NameOrFile)) return kind->Create();

    // The error_code overloads do not throw: a failed check counts as false and ends in the
    // unknown-theme message.
    std::error_code error;
    // An existing path that is not a regular file, such as a directory, gets its own message.
    if (std::filesystem::exists(NameOrFile, error) && !std::filesystem::is_regular_file(NameOrFile, error))
        throw TUsageError("'" + NameOrFile + "' is not a theme file");
    if (!std::filesystem::is_regular_file(NameOrFile, error))
        throw TUsageError("unknown theme '" + NameOrFile + "' (no such file, and not one of: " + BuiltInNames() + ")");
    std::unique_ptr<TgzTheme> theme;
    try {
        theme = ThemeManager().LoadFromFile(NameOrFile);
    } catch (const std::exception& e) {
        throw TUsageError("'" + NameOrFile + "' is not a theme that can be read: " + e.what());
    }
    // Null means no registered kind read the file.
    if (!theme) throw TUsageError("'" + NameOrFile + "' is no theme file that a theme kind reads");
    return theme;
}

std::string ThemeShortName(const std::string& NameOrFile)
{
    // "dir/Blue.msstyles" gives "Blue" and a built-in name is its own stem; an empty stem gives
    // "theme".
    const std::string stem = std::filesystem::path(NameOrFile).stem().string();
    return stem.empty() ? "theme" : stem;
}
