// SPDX-License-Identifier: MIT
// Watching theme files with inotify.
#include "tools/theme/theme_view_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

constexpr uint32_t kFinished = IN_CLOSE_WRITE | IN_MOVED_TO;

}  // namespace

// The descriptor is non-blocking so Changed can drain it without waiting; when inotify_init1 fails
// FFd stays negative, after which every Add reports an error and Changed answers an empty list.
TThemeFileWatch::TThemeFileWatch() : FFd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

TThemeFileWatch::~TThemeFileWatch()
{
    if (FFd >= 0) ::close(FFd);
}

bool TThemeFileWatch::Add(const std::string& Path, std::string& Error)
{
    if (FFd < 0) {
        Error.assign("cannot watch files: ").append(std::strerror(errno));
        return false;
    }
    const std::filesystem::path path(Path);
    const std::string directory = path.has_parent_path() ? path.parent_path().string() : std::string(".");
    // The directory is watched rather than the file, and two files in one directory share one
    // watch descriptor, since inotify answers the existing descriptor for an inode already
    // watched, so this map entry is only assigned again.
    const int wd = inotify_add_watch(FFd, directory.c_str(), kFinished);
    if (wd < 0) {
        Error.assign("cannot watch ").append(directory).append(": ").append(std::strerror(errno));
        return false;
    }
    FDirectories[wd] = directory;
    FFiles.emplace_back(directory, path.filename().string());
    FPaths.push_back(Path);
    return true;
}

std::vector<std::string> TThemeFileWatch::Changed()
{
    std::set<size_t> changed;
    if (FFd >= 0) {
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(FFd, buffer, sizeof buffer);
            if (n <= 0) break;  // EAGAIN: nothing more waits
            // Each record is a fixed header followed by len name bytes, so the next record starts
            // at sizeof(inotify_event) + len.
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                // A record running past the bytes read is skipped, as is one without a name (an
                // event on the directory itself) or one of another kind.
                if (at > n || event->len == 0 || !(event->mask & kFinished)) continue;
                const auto directory = FDirectories.find(event->wd);
                if (directory == FDirectories.end()) continue;
                // The name is padded with NULs up to len, so strnlen trims it to the real file
                // name.
                const std::string name(event->name, strnlen(event->name, event->len));
                for (size_t i = 0; i < FFiles.size(); ++i)
                    if (FFiles[i].first == directory->second && FFiles[i].second == name) changed.insert(i);
            }
        }
    }
    // The set holds indices, so a file saved twice before the call is reported once, in the order
    // it was added.
    std::vector<std::string> paths;
    for (size_t i : changed) paths.push_back(FPaths[i]);
    return paths;
}
