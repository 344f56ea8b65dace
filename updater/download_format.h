// SPDX-License-Identifier: MIT
#pragma once
// The image record: the firmware image the update run sends, loaded whole into a fixed buffer.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

// The one image file the updater ships with, looked up in the current directory.
inline constexpr const char* ImageFileName = "QX5-NOVU-TW-Z103-1-V4_12_0.bin";
// The record's capacity; a larger image is refused.
inline constexpr std::uint32_t DownloadCapacity = 16777216;

struct TZeroedBlockFree {
    void operator()(std::uint8_t* Block) const { std::free(Block); }
};

class download_format {
public:
    // The buffer comes from calloc: the kernel hands out zero pages lazily, so a program that
    // loads a 200 KB image touches 200 KB, not 16 MiB. Throws std::bad_alloc.
    download_format();

    std::string FileName;  // empty until the first load
    // DownloadCapacity bytes, zero at start; bytes past Length keep what an earlier load left.
    std::unique_ptr<std::uint8_t[], TZeroedBlockFree> Data;
    std::uint32_t Length = 0;

    std::span<std::uint8_t> Buffer() { return {Data.get(), DownloadCapacity}; }
    std::span<const std::uint8_t> Image() const { return {Data.get(), Length}; }
};
