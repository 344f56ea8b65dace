// SPDX-License-Identifier: MIT
// qx5-make-msstyles OUTPUT.msstyles: writes the sample visual-style module (two colour
// schemes, three size schemes, bitmaps of several depths).
// qx5-make-msstyles --fuzz-seeds DIR: writes the seed inputs of the fuzz targets for the
// platform's bitmap and module readers and the visual-style theme (fuzz/corpus).
#include <cstdio>
#include <cstring>
#include <fstream>

#include "tools/msstyles_gen/fuzz_seeds.h"
#include "tools/msstyles_gen/sample_style.h"

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--fuzz-seeds") == 0) {
        if (!WriteFuzzSeeds(argv[2])) {
            std::fprintf(stderr, "qx5-make-msstyles: cannot write the seeds under %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc == 2 && argv[1][0] != '-') {
        const std::vector<uint8_t> bytes = WriteSampleStyle();
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "qx5-make-msstyles: cannot write %s\n", argv[1]);
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "usage: qx5-make-msstyles OUTPUT.msstyles | --fuzz-seeds DIR\n");
    return 2;
}
