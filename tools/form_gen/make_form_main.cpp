// SPDX-License-Identifier: MIT
// qx5-make-form: turns the text form of a form resource into what the program embeds.
//   --form TEXT        the text form kept in the source tree (must be canonical)
//   --theme FILE       bytes that become the value of its ThemeStream property
//   --text FILE        the complete text form written out (for people to read)
//   --binary FILE      the binary object stream
//   --source FILE.cpp  a C++ source embedding the binary stream behind --function, declared in
//                      --header
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "tools/form_gen/form_embed.h"
#include "tools/form_gen/form_text.h"

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: qx5-make-form --form TEXT [--theme FILE] [--text FILE] [--binary FILE]\n"
                 "                     [--source FILE.cpp --function NAME --header PATH]\n");
    return 2;
}

bool ReadFile(const std::string& Path, std::string& Bytes)
{
    std::ifstream f(Path, std::ios::binary);
    if (f) Bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    if (!f.is_open() || f.bad()) {
        std::fprintf(stderr, "qx5-make-form: cannot read %s\n", Path.c_str());
        return false;
    }
    return true;
}

bool WriteFile(const std::string& Path, std::string_view Bytes)
{
    std::ofstream f(Path, std::ios::binary | std::ios::trunc);
    f.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    f.close();
    if (!f) std::fprintf(stderr, "qx5-make-form: cannot write %s\n", Path.c_str());
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string form, theme, text, binary, source, function, header;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        if (a == "--form") form = value;
        else if (a == "--theme") theme = value;
        else if (a == "--text") text = value;
        else if (a == "--binary") binary = value;
        else if (a == "--source") source = value;
        else if (a == "--function") function = value;
        else if (a == "--header") header = value;
        else return Usage();
    }
    if (form.empty() || (!source.empty() && (function.empty() || header.empty()))) return Usage();

    try {
        std::string formText;
        if (!ReadFile(form, formText)) return 1;
        // A hand edit that is not canonical would break the byte-for-byte round trip.
        if (const int line = FormText::FirstNonCanonicalLine(formText)) {
            std::fprintf(stderr, "qx5-make-form: %s:%d: not in the canonical text form (%s)\n", form.c_str(), line,
                         "indentation, value spelling or line breaks differ from what the binary converts back to");
            return 1;
        }
        if (!theme.empty()) {
            std::string themeBytes;
            if (!ReadFile(theme, themeBytes)) return 1;
            formText = FormText::WithBinaryValue(formText, "ThemeStream", themeBytes);
        }
        const std::string bytes = FormText::ToBinary(formText);
        if (!text.empty() && !WriteFile(text, formText)) return 1;
        if (!binary.empty() && !WriteFile(binary, bytes)) return 1;
        if (!source.empty() && !WriteFile(source, FormText::EmbeddingSource(bytes, header, function))) return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qx5-make-form: %s: %s\n", form.c_str(), e.what());
        return 1;
    }
    return 0;
}
