// SPDX-License-Identifier: MIT
#include "tools/form_gen/form_text.h"

#include "framework/Classes.h"
#include "framework/SysUtils.h"

namespace FormText {

std::string ToBinary(std::string_view Text)
{
    TStringStream in(Text), out;
    ObjectTextToBinary(in, out);
    return out.DataString();
}

std::string ToText(std::string_view Binary)
{
    TStringStream in(Binary), out;
    ObjectBinaryToText(in, out);
    return out.DataString();
}

int FirstNonCanonicalLine(std::string_view Text)
{
    // Text that is no object stream throws here rather than yielding a line number.
    const std::string canonical = ToText(ToBinary(Text));
    if (canonical == Text) return 0;
    int line = 1;
    for (size_t i = 0; i < Text.size() && i < canonical.size() && Text[i] == canonical[i]; ++i) line += Text[i] == '\n';
    return line;
}

// A match is a line whose first non-space text begins with Property and " = {".
std::string WithBinaryValue(std::string_view Text, std::string_view Property, std::string_view Bytes)
{
    const std::string opening = std::string(Property) + " = {";
    size_t found = std::string_view::npos;
    int count = 0;
    for (size_t start = 0; start < Text.size();) {
        size_t end = Text.find('\n', start);
        if (end == std::string_view::npos) end = Text.size();
        const std::string_view line = Text.substr(start, end - start);
        const size_t indent = line.find_first_not_of(' ');
        if (indent != std::string_view::npos && line.substr(indent).starts_with(opening)) {
            found = start;
            ++count;
        }
        start = end + 1;
    }
    if (count != 1)
        throw EParserError(Format("%d binary properties named %s, one expected", {count, std::string(Property)}));

    // Hex lines sit two spaces deeper than the property line, 64 digits each. Example: at indent
    // 2, 70 bytes give lines of 64, 64 and 12 digits indented 4 spaces. Empty Bytes leave the
    // braces empty.
    const size_t indent = Text.find_first_not_of(' ', found) - found;
    const size_t valueStart = Text.find('{', found) + 1;
    const size_t valueEnd = Text.find('}', valueStart);
    if (valueEnd == std::string_view::npos)
        throw EParserError(Format("%s has no closing brace", {std::string(Property)}));

    static const char hex[] = "0123456789ABCDEF";
    std::string value;
    value.reserve(Bytes.size() * 2 + Bytes.size() / 32 * (indent + 3));
    for (size_t i = 0; i < Bytes.size(); ++i) {
        if (i % 32 == 0) {
            value += '\n';
            value.append(indent + 2, ' ');
        }
        const auto b = static_cast<unsigned char>(Bytes[i]);
        value += hex[b >> 4];
        value += hex[b & 15];
    }
    // Everything up to the opening brace, and from the first closing brace on, is kept unchanged.
    std::string out(Text.substr(0, valueStart));
    out += value;
    out += Text.substr(valueEnd);
    return out;
}

}  // namespace FormText
