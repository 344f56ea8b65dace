// SPDX-License-Identifier: MIT
// Visual-style module files from arbitrary bytes, read as a user's file: the theme loads whole
// (its scheme names, INI text, bitmaps and section objects) and draws, or refuses the file and
// keeps what it held.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "graphics/Gz_bitmap.h"
#include "msstyles/Theme_msux.h"

namespace {

// One file per fuzzing process, rewritten for every input.
const std::string& ModulePath()
{
    static const std::string path = "/tmp/qx5-fuzz-module-" + std::to_string(::getpid()) + ".msstyles";
    return path;
}

void Draw(TgzTheme& Theme)
{
    TgzBitmap target;
    target.SetSize(80, 60);
    const TgzWindowInfo window = WindowInfo(TRect{0, 0, 80, 40}, {kwdsActive}, TRect{}, {kwbClose, kwbMax}, u"", false);
    Theme.WindowDraw(kwscStandard, *target.GetCanvas(), window, "default");
    Theme.ButtonDraw(kbscButton, *target.GetCanvas(), ButtonInfo(TRect{2, 42, 60, 58}, kbdsDefaultHot), "default");
    Theme.CheckDraw(kcscCheckBox, *target.GetCanvas(), CheckInfo(TRect{62, 42, 75, 55}, kcdsCheckedHot), "default");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::FILE* file = std::fopen(ModulePath().c_str(), "wb");
    if (!file) return 0;
    const bool written = std::fwrite(data, 1, size, file) == size;
    std::fclose(file);
    if (!written) return 0;
    auto theme = Create<TGzThemeMsStyles>();
    if (theme->LoadFromFile(ModulePath())) {
        Draw(*theme);
    } else if (theme->Images.Count() != 0 || !theme->Ini.Lines().empty()) {
        __builtin_trap();
    }
    std::remove(ModulePath().c_str());
    return 0;
}
