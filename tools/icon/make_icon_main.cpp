// SPDX-License-Identifier: MIT
// qx5-make-icon DIR: writes the updater's icon as DIR/<n>x<n>/apps/qx5-updater.png for every size
// the desktop entry offers, laid out as the hicolor icon theme wants them.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/png.h"
#include "tools/icon/icon_art.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qx5-make-icon DIR\n");
        return 2;
    }
    for (const int size : UpdaterIconSizes) {
        const std::string side = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
        std::error_code error;
        std::filesystem::create_directories(dir, error);
        auto pixels = DrawUpdaterIcon(size);
        const TPixelView view{pixels.data(), size, size, size};
        std::string reason;
        if (error || !WritePng((dir / "qx5-updater.png").string(), view, true, &reason)) {
            std::fprintf(stderr, "qx5-make-icon: cannot write %s: %s\n", dir.c_str(),
                         error ? error.message().c_str() : reason.c_str());
            return 1;
        }
    }
    return 0;
}
