// SPDX-License-Identifier: MIT
// The firmware image file from arbitrary bytes, as the updater meets it in its directory: the
// start-up check passes it or ends with its box, and the load at the start of a run takes the
// whole file into the record or refuses it; nothing is read past the file or the buffer.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "updater/Unit1_image.h"

namespace {

class TQuietUi : public TUpdaterUi {
public:
    int Boxes = 0;
    void PrintToMemo(const std::string&) override {}
    void ClearMemo() override {}
    void ShowMessage(const std::string&) override { ++Boxes; }
    void ProcessMessages() override {}
    void ExitProcess(int Status) override { throw TUpdaterExit{Status}; }
};

// The image file, written afresh for each input; removed when the process ends.
struct TImageOnDisk {
    std::string Path;
    TImageOnDisk()
    {
        const char* base = std::getenv("TMPDIR");
        Path = std::string(base && *base ? base : "/tmp") + "/qx5-fuzz-image-" + std::to_string(::getpid()) + ".bin";
    }
    ~TImageOnDisk() { std::remove(Path.c_str()); }
};

const std::string& ImagePath()
{
    static const TImageOnDisk image;
    return image.Path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream out(ImagePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    static download_format record;  // 16 MiB, made once
    TQuietUi ui;
    TImageFile file(ui, record);
    bool passed = true;
    try {
        file.Checksum(ImagePath());
    } catch (const TUpdaterExit&) {
        passed = false;
    }
    TImageSums sums;
    sums.Add({data, size});
    if (passed != sums.Passes() || (passed && ui.Boxes != 0)) __builtin_trap();
    ui.Boxes = 0;
    const bool loaded = file.Parse_File(ImagePath());
    if (loaded != (ui.Boxes == 0) || (loaded && record.Length != size)) __builtin_trap();
    if (loaded && !std::equal(data, data + size, record.Data.get())) __builtin_trap();
    return 0;
}
