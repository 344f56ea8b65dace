// SPDX-License-Identifier: MIT
// Runs a fuzz target over stored inputs without libFuzzer, so that ordinary and sanitizer builds
// keep every target compiling and its seed inputs passing. Arguments are files or directories.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
void RunOne(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}
}  // namespace

int main(int argc, char** argv)
{
    // The empty input and a single byte are always worth a pass.
    const uint8_t one = 0;
    LLVMFuzzerTestOneInput(&one, 0);
    LLVMFuzzerTestOneInput(&one, 1);
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path path(argv[i]);
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file()) {
                    RunOne(entry.path());
                    ++count;
                }
        } else if (std::filesystem::is_regular_file(path, ec)) {
            RunOne(path);
            ++count;
        }
    }
    std::printf("replayed %d stored inputs\n", count);
    return 0;
}
