// SPDX-License-Identifier: MIT
#include "tests/support/temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

TTempDir::TTempDir()
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, so the pattern never starts with a bare "/".
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/qx5-test-XXXXXX";
    // mkdtemp fills in the XXXXXX in place, so it needs a writable, NUL-terminated buffer rather
    // than the string's own characters.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot create a directory from " + pattern);
    Dir = name.data();
}

TTempDir::~TTempDir()
{
    std::error_code ignored;
    // This overload reports errors instead of throwing, so the destructor never throws, even when
    // the directory is already gone.
    std::filesystem::remove_all(Dir, ignored);
}

std::string TTempDir::Write(const std::string& Name, std::span<const std::uint8_t> Bytes) const
{
    const std::string path = File(Name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    // Closing first flushes the stream, so a write that fails only at the flush is still caught by
    // the check below.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

// Previous is read in the initialiser list, before the directory changes.
TCurrentDirectory::TCurrentDirectory(const std::string& Dir) : Previous(std::filesystem::current_path().string())
{
    std::filesystem::current_path(Dir);
}

TCurrentDirectory::~TCurrentDirectory()
{
    std::error_code ignored;
    // This is the non-throwing overload: if Previous has vanished, the process simply stays where
    // it is.
    std::filesystem::current_path(Previous, ignored);
}
