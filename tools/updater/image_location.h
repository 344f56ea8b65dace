// SPDX-License-Identifier: MIT
#pragma once
// Where qx5-updater takes its image from. Started from a desktop menu it runs in the home folder,
// while users download the image into their download folder or open it from a file manager, so
// the image is looked for beyond the current directory, and a path on the command line ("Open
// with") names its folder. The folder chosen becomes the working directory, because the update
// run reads the image by its bare name there.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// The user's home folder: $HOME, else the password database's entry.
std::string HomeDirectory();

// The download folder as `xdg-user-dir DOWNLOAD` answers it: XDG_DOWNLOAD_DIR from
// user-dirs.dirs in $XDG_CONFIG_HOME (when absolute) or Home/.config, "$HOME" standing for Home;
// Home when the file does not name one.
std::string DownloadDirectory(const std::string& Home);

// The folders looked at, in order and each once: Current, the download folder, Home.
std::vector<std::string> ImageSearchPlaces(const std::string& Current, const std::string& Home);

// The first of Places that holds the image file Name, or none.
std::optional<std::string> FindImageDirectory(const std::vector<std::string>& Places, const std::string& Name);

// Makes the image's folder the working directory and says on Err where the image was taken
// from, or every place looked at when none holds it (the start-up check then shows its box).
// ImagePath, when given, is the image file itself: its folder is taken, and a file of another
// name than Name is refused. Answers the status to end with (2), or none to go on.
std::optional<int> SettleImageDirectory(const std::optional<std::string>& ImagePath, const std::string& Name,
                                        std::FILE* Err);
