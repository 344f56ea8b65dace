// SPDX-License-Identifier: MIT
#include "tests/support/theme_program.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <png.h>

#include "tests/support/temp_dir.h"

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file. Reading stops at
// the first fread that returns 0.
std::string ReadAll(const std::string& Path)
{
    std::string text;
    if (FILE* f = std::fopen(Path.c_str(), "rb")) {
        std::array<char, 4096> chunk;
        size_t got;
        while ((got = std::fread(chunk.data(), 1, chunk.size(), f)) > 0) text.append(chunk.data(), got);
        std::fclose(f);
    }
    return text;
}

}  // namespace

std::string ThemeProgram()
{
    // /proc/self/exe names the running test binary, so the tool is found at tools/theme/qx5-theme
    // below the binary's own directory, whatever the working directory is.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tools/theme/qx5-theme").string();
}

TRunResult RunTheme(const TTempDir& Dir, const std::string& Arguments)
{
    const std::string out = Dir.File("stdout"), err = Dir.File("stderr");
    // The shell first changes into Dir, so relative paths in Arguments resolve there.
    const int status = std::system(
        ("cd " + Dir.Path() + " && " + ThemeProgram() + " " + Arguments + " >" + out + " 2>" + err).c_str());
    // system answers a wait status. A run killed by a signal, or a shell that could not start,
    // gives Status -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
}

TPng ReadPng(const std::string& Path)
{
    TPng png;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, Path.c_str())) return png;
    // Asking for 8-bit RGB makes each pixel exactly three bytes, whatever the file stores.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows are packed with no padding, which the loop below relies on.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return png;
    png.Width = static_cast<int>(image.width);
    png.Height = static_cast<int>(image.height);
    // For example, bytes 0x12, 0x34, 0x56 become 0x123456.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) png.Pixels.push_back(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    return png;
}
