// SPDX-License-Identifier: MIT
#pragma once
// The theme files qx5-theme view watches: inotify on each file's directory, so that a file an
// editor saves by writing a new one and renaming it over the old is seen as well as one
// rewritten in place. Only finished writes count (closed after writing, or moved in), so a
// file is never read half-written.
#include <map>
#include <set>
#include <string>
#include <vector>

class TThemeFileWatch {
public:
    TThemeFileWatch();
    ~TThemeFileWatch();
    TThemeFileWatch(const TThemeFileWatch&) = delete;
    TThemeFileWatch& operator=(const TThemeFileWatch&) = delete;

    // Watches Path (as given); false with the reason in Error when it cannot be watched.
    bool Add(const std::string& Path, std::string& Error);
    // The watched paths finished since the last call, each once, in the order added; never
    // waits.
    std::vector<std::string> Changed();

private:
    int FFd = -1;
    std::map<int, std::string> FDirectories;                  // watch descriptor -> directory
    std::vector<std::pair<std::string, std::string>> FFiles;  // (directory, name) per path
    std::vector<std::string> FPaths;
};
