// SPDX-License-Identifier: MIT
// File names and the program's own directory. Paths are UTF-8 with '/' between their parts.
#include "framework/SysUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace {
// This is the index just after the last '/', or 0 when there is none.
size_t NameStart(std::string_view FileName)
{
    const size_t slash = FileName.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}
// Where the extension starts ("." included), or npos. A leading dot names a hidden file, not
// an extension.
size_t ExtensionStart(std::string_view FileName)
{
    const size_t start = NameStart(FileName);
    const size_t dot = FileName.rfind('.');
    // A dot at or before the name's start is not an extension. For example, "dir.d/file" and
    // ".bashrc" both give npos.
    return dot == std::string_view::npos || dot <= start ? std::string_view::npos : dot;
}
}  // namespace

bool FileExists(std::string_view FileName)
{
    struct stat st {};
    // An empty name fails without a system call. stat follows symbolic links, so a link to a
    // regular file counts as a file.
    return !FileName.empty() && ::stat(std::string(FileName).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::string_view Name)
{
    struct stat st {};
    return !Name.empty() && ::stat(std::string(Name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ExtractFilePath(std::string_view FileName) { return std::string(FileName.substr(0, NameStart(FileName))); }

std::string ExtractFileName(std::string_view FileName) { return std::string(FileName.substr(NameStart(FileName))); }

std::string ExtractFileExt(std::string_view FileName)
{
    const size_t dot = ExtensionStart(FileName);
    return dot == std::string_view::npos ? std::string() : std::string(FileName.substr(dot));
}

// Extension is appended as given, so it should carry its own dot. For example, ("a/b.txt", ".bak")
// and ("a/b", ".bak") both give "a/b.bak".
std::string ChangeFileExt(std::string_view FileName, std::string_view Extension)
{
    const size_t dot = ExtensionStart(FileName);
    return std::string(FileName.substr(0, dot == std::string_view::npos ? FileName.size() : dot)) +
           std::string(Extension);
}

std::string IncludeTrailingPathDelimiter(std::string_view Path)
{
    std::string s(Path);
    // An empty path becomes "/".
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

std::string ProgramFileName()
{
    char buffer[PATH_MAX];
    // readlink writes no terminating null, so the result is built from the returned length. A
    // failure gives "", which makes ProgramDirectory "" too.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

std::string ProgramDirectory() { return ExtractFilePath(ProgramFileName()); }
