// SPDX-License-Identifier: MIT
#include "tools/updater/image_location.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A folder as it is compared and shown: lexically normal, without a trailing slash.
std::string Folder(const std::string& Path)
{
    // For example "/home/u/./Downloads/" becomes "/home/u/Downloads", so two spellings of one
    // folder compare equal; the size check keeps the root "/" whole.
    std::string normal = fs::path(Path).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

// The value of a shell assignment as the file is sourced: double quotes with backslash escapes,
// and $HOME (or ${HOME}) standing for the home folder, which is all the file's writer puts there.
std::string ShellValue(const std::string& Text, const std::string& Home)
{
    std::string value;
    bool quoted = false;
    for (size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && i + 1 < Text.size()) {
            // A backslash takes the next character literally, a quote included, so it neither
            // toggles quoting nor ends the value; a trailing lone backslash is kept as it is.
            value += Text[++i];
        } else if (c == '$' && Text.compare(i, 7, "${HOME}") == 0) {
            value += Home;
            // "${HOME}" is seven characters and the loop's own increment adds one, so six more are
            // skipped here.
            i += 6;
        } else if (c == '$' && Text.compare(i, 5, "$HOME") == 0 &&
                   (i + 5 == Text.size() ||
                    !(std::isalnum(static_cast<unsigned char>(Text[i + 5])) || Text[i + 5] == '_'))) {
            value += Home;
            i += 4;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '#' || c == ';')) {
            // Outside quotes a blank, a comment sign or a semicolon ends the value, so
            // "\"$HOME/x\" # note" gives only the folder.
            break;
        } else {
            value += c;
        }
    }
    return value;
}

}  // namespace

std::string HomeDirectory()
{
    // An empty HOME counts as unset; "/" is the last resort when the password database has no
    // entry either.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/";
}

std::string DownloadDirectory(const std::string& Home)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored and Home/.config is used instead.
    const std::string file = (config && config[0] == '/' ? std::string(config) : Home + "/.config") + "/user-dirs.dirs";
    // A missing or unreadable file leaves the stream failed, so the loop never runs and Home is
    // answered.
    std::ifstream in(file);
    std::string found;
    const std::string key = "XDG_DOWNLOAD_DIR=";
    for (std::string line; std::getline(in, line);) {
        const size_t start = line.find_first_not_of(" \t");
        // Leading blanks are skipped, and a commented-out "#XDG_DOWNLOAD_DIR=" line does not
        // match, because its first non-blank character is '#'.
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        // The last assignment wins, as when the file is sourced.
        found = ShellValue(line.substr(start + key.size()), Home);
    }
    // An empty assignment such as XDG_DOWNLOAD_DIR="" also falls back to Home.
    return found.empty() ? Home : found;
}

std::vector<std::string> ImageSearchPlaces(const std::string& Current, const std::string& Home)
{
    std::vector<std::string> places;
    for (const std::string& place : {Current, DownloadDirectory(Home), Home}) {
        const std::string folder = Folder(place);
        // The comparison is made after normalising, so when the download folder is Home the list
        // is [Current, Home] rather than three entries.
        if (std::find(places.begin(), places.end(), folder) == places.end()) places.push_back(folder);
    }
    return places;
}

std::optional<std::string> FindImageDirectory(const std::vector<std::string>& Places, const std::string& Name)
{
    for (const auto& place : Places) {
        std::error_code error;
        // The error_code form never throws, so a place that cannot be examined simply counts as
        // not holding the image.
        if (fs::is_regular_file(fs::path(place) / Name, error)) return place;
    }
    return std::nullopt;
}

std::optional<int> SettleImageDirectory(const std::optional<std::string>& ImagePath, const std::string& Name,
                                        std::FILE* Err)
{
    const char* program = program_invocation_short_name;
    if (ImagePath) {
        const fs::path path(*ImagePath);
        // A path ending in a slash has an empty file name and is refused here as well.
        if (path.filename() != Name) {
            std::fprintf(Err, "%s: %s: the image file must be named %s\n", program, ImagePath->c_str(), Name.c_str());
            return 2;
        }
        // A bare file name has no parent, so its folder is the current one.
        const std::string folder = path.has_parent_path() ? path.parent_path().string() : std::string(".");
        if (::chdir(folder.c_str()) != 0) {
            std::fprintf(Err, "%s: %s: %s\n", program, folder.c_str(), std::strerror(errno));
            return 2;
        }
        return std::nullopt;
    }
    std::error_code error;
    // When the working directory cannot be read, current is empty and "." is searched in its
    // place.
    const std::string current = fs::current_path(error).string();
    const auto places = ImageSearchPlaces(current.empty() ? "." : current, HomeDirectory());
    if (const auto found = FindImageDirectory(places, Name)) {
        // No chdir is needed when the image already sits in the working directory.
        if (*found == current || ::chdir(found->c_str()) == 0) {
            std::fprintf(Err, "%s: the image %s is taken from %s\n", program, Name.c_str(), found->c_str());
            return std::nullopt;
        }
        // A folder that holds the image but cannot be entered is reported, and the run still goes
        // on in the current directory.
        std::fprintf(Err, "%s: %s: %s\n", program, found->c_str(), std::strerror(errno));
        return std::nullopt;
    }
    std::string looked;
    // The places are joined with ", ", e.g. "/home/u/work, /home/u/Downloads, /home/u".
    for (const auto& place : places) looked += (looked.empty() ? "" : ", ") + place;
    std::fprintf(Err, "%s: the image %s is in none of the places looked at: %s\n", program, Name.c_str(),
                 looked.c_str());
    // Not finding the image does not end the program; it goes on without a status.
    return std::nullopt;
}
