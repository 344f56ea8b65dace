// qx5-make-msstyles --fuzz-seeds DIR: writes the seed inputs of the fuzz targets for the
// platform's bitmap and module readers and the visual-style theme (fuzz/corpus).
#include <cstdio>
#include <cstring>

#include "tools/msstyles_gen/fuzz_seeds.h"

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--fuzz-seeds") == 0) {
        if (!WriteFuzzSeeds(argv[2])) {
            std::fprintf(stderr, "qx5-make-msstyles: cannot write the seeds under %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "usage: qx5-make-msstyles --fuzz-seeds DIR\n");
    return 2;
}
