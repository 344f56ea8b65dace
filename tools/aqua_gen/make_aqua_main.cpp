// SPDX-License-Identifier: MIT
// qx5-make-aqua: writes the project's own stored "Aqua" theme.
//   --theme FILE    the stored form (kind-2 envelope around the skin file)
//   --skin FILE     the skin file alone ("_MCT", "OVLZ", compressed payload)
//   --source FILE   a C++ source that embeds the stored form (StoredAquaTheme)
//   --preview DIR   the bitmaps, a contact sheet and a window drawn from the trees, as PNGs
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "skin/Theme_fc3objects_source.h"
#include "tools/aqua_gen/aqua_embed.h"
#include "tools/aqua_gen/aqua_preview.h"
#include "tools/aqua_gen/aqua_theme.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: qx5-make-aqua [--theme FILE] [--skin FILE] [--source FILE.cpp] [--preview DIR]\n");
    return 2;
}

bool WriteFile(const std::string& Path, std::string_view Bytes)
{
    std::ofstream f(Path, std::ios::binary | std::ios::trunc);
    f.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    f.close();
    if (!f) std::fprintf(stderr, "qx5-make-aqua: cannot write %s\n", Path.c_str());
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string theme, skin, source, preview;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (i + 1 >= argc) return Usage();
        if (a == "--theme") theme = argv[++i];
        else if (a == "--skin") skin = argv[++i];
        else if (a == "--source") source = argv[++i];
        else if (a == "--preview") preview = argv[++i];
        else return Usage();
    }
    if (theme.empty() && skin.empty() && source.empty() && preview.empty()) return Usage();

    auto aqua = Aqua::BuildAquaSource();
    const std::string skinBytes = Aqua::WriteAquaSkin(*aqua);
    const std::string stored = Aqua::WrapEnvelope("Aqua", skinBytes);
    if (!skin.empty() && !WriteFile(skin, skinBytes)) return 1;
    if (!theme.empty() && !WriteFile(theme, stored)) return 1;
    if (!source.empty() && !WriteFile(source, Aqua::EmbeddingSource(stored))) return 1;
    if (!preview.empty()) {
        std::string error;
        if (!Aqua::WritePreview(*aqua, preview, error)) {
            std::fprintf(stderr, "qx5-make-aqua: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
