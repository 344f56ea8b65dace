// SPDX-License-Identifier: MIT
#pragma once
// qx5-updater's command line: the window takes no options of its own; --help and --version are
// the conventions every installed program keeps, and an argument that is no option names the
// image file.
//     qx5-updater [IMAGE]
//     qx5-updater --help | --version
#include <optional>
#include <string>
#include <vector>

struct TUpdaterOptions {
    bool Help = false;
    bool Version = false;
    std::optional<std::string> ImagePath;  // the image named on the command line, if one is
};

// Parses the arguments after the program's name; nullopt with a reason in Error when they are
// not understood (exit status 2).
std::optional<TUpdaterOptions> ParseUpdaterOptions(const std::vector<std::string>& Args, std::string& Error);

const char* UpdaterUsage();
