// SPDX-License-Identifier: MIT
#include "tools/form_gen/form_embed.h"

#include <cstdio>

namespace FormText {

// Writes each byte as an unsigned decimal and a comma, 24 per line. The cast through unsigned char
// keeps bytes above 127 from printing negative, and buf holds the longest entry, "255,", with its
// terminator.
std::string EmbeddingSource(std::string_view Bytes, std::string_view Header, std::string_view Function)
{
    std::string s = "// Written by qx5-make-form at build time.\n#include \"";
    s += Header;
    s += "\"\n\nnamespace {\nconst unsigned char kBytes[] = {\n";
    char buf[8];
    for (size_t i = 0; i < Bytes.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%u,", static_cast<unsigned>(static_cast<unsigned char>(Bytes[i])));
        s += buf;
        if (i % 24 == 23) s += '\n';
    }
    s += "\n};\n}  // namespace\n\nstd::string_view ";
    s += Function;
    s += "()\n{\n    return {reinterpret_cast<const char*>(kBytes), sizeof kBytes};\n}\n";
    return s;
}

}  // namespace FormText
