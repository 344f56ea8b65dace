// SPDX-License-Identifier: MIT
#include "tools/aqua_gen/aqua_embed.h"

#include <cstdio>

namespace Aqua {

// Writes C++ source defining the array kStoredAqua, with each byte as an unsigned decimal and a
// line break after every 24th, plus StoredAquaTheme() returning a view over the whole array.
std::string EmbeddingSource(std::string_view Bytes)
{
    std::string s =
        "// Written by qx5-make-aqua at build time: the stored Aqua theme (kind-2 envelope).\n"
        "#include \"resources/Stored_aqua.h\"\n\n"
        "namespace {\nconst unsigned char kStoredAqua[] = {\n";
    char buf[8];
    for (size_t i = 0; i < Bytes.size(); ++i) {
        // The cast to unsigned char keeps bytes above 127 from printing as negative; eight chars
        // hold the longest entry "255," plus the terminator.
        std::snprintf(buf, sizeof buf, "%u,", static_cast<unsigned>(static_cast<unsigned char>(Bytes[i])));
        s += buf;
        if (i % 24 == 23) s += '\n';
    }
    s += "\n};\n}  // namespace\n\n"
         "std::string_view StoredAquaTheme()\n{\n"
         "    return {reinterpret_cast<const char*>(kStoredAqua), sizeof kStoredAqua};\n}\n";
    return s;
}

}  // namespace Aqua
