// SPDX-License-Identifier: MIT
#pragma once
// A working directory of a benchmark's own, holding an image that passes the updater window's
// start-up check, made current for the benchmark's life and removed after it.
#include "tools/image_gen/image_gen.h"
#include "updater/download_format.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

class TBenchImageDir {
public:
    // Name: a word for the folder's name, so that a left-over folder says whose it was.
    explicit TBenchImageDir(const std::string& Name)
    {
        std::string pattern = "/tmp/qx5-" + Name + "-bench-XXXXXX";
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
        Path = pattern;
        const auto image = ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 7);
        std::ofstream(Path / ImageFileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        Previous = std::filesystem::current_path();
        std::filesystem::current_path(Path);
    }
    ~TBenchImageDir()
    {
        std::error_code ignored;
        std::filesystem::current_path(Previous, ignored);
        std::filesystem::remove_all(Path, ignored);
    }
    TBenchImageDir(const TBenchImageDir&) = delete;
    TBenchImageDir& operator=(const TBenchImageDir&) = delete;

    const std::filesystem::path& Folder() const { return Path; }
    std::string ImagePath() const { return (Path / ImageFileName).string(); }

private:
    std::filesystem::path Path, Previous;
};
