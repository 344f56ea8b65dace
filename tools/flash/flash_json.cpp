// SPDX-License-Identifier: MIT
#include "tools/flash/flash_json.h"

#include <cstdio>

namespace {

// The length of the well-formed UTF-8 sequence at Text[At], or 0.
size_t Utf8Length(const std::string& Text, size_t At)
{
    // Reads bytes as unsigned so leads at 0x80 and above compare as intended.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(Text[i]); };
    const unsigned char lead = byte(At);
    size_t length = 0;
    unsigned min = 0;
    if (lead < 0x80) return 1;
    // Leads 0xC0 and 0xC1 fall to the else branch, since they could only start overlong two-byte
    // forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of Text is invalid rather than read past the end.
    if (At + length > Text.size()) return 0;
    // Keeps the lead's payload bits: the mask is 0x1F for two bytes, 0x0F for three and 0x07 for
    // four. Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9, which is at least 0x80, so
    // the length is 2.
    unsigned code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(At + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(At + i) & 0x3F);
    }
    // Overlong forms, surrogates and numbers past U+10FFFF are not UTF-8.
    if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    return length;
}

}  // namespace

std::string JsonString(const std::string& Text)
{
    std::string out = "\"";
    for (size_t i = 0; i < Text.size();) {
        const unsigned char c = static_cast<unsigned char>(Text[i]);
        const size_t length = Utf8Length(Text, i);
        // Each invalid byte becomes one replacement character and scanning resumes at the next
        // byte, so ASCII after a bad lead is kept.
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        if (length > 1) {
            out.append(Text, i, length);
        } else if (c == '"') {
            out += "\\\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
        i += length;
    }
    return out + "\"";
}

TJsonObject& TJsonObject::Member(const char* Key, const std::string& Value)
{
    // Body starts as "{", so a size above one means a member is already there and needs a comma;
    // keys are not checked for duplicates.
    if (Body.size() > 1) Body += ",";
    Body += JsonString(Key) + ":" + Value;
    return *this;
}

TJsonObject& TJsonObject::Add(const char* Key, const std::string& Text) { return Member(Key, JsonString(Text)); }

TJsonObject& TJsonObject::Add(const char* Key, int64_t Number) { return Member(Key, std::to_string(Number)); }

TJsonObject& TJsonObject::Add(const char* Key, bool Value) { return Member(Key, Value ? "true" : "false"); }

TJsonObject& TJsonObject::AddNull(const char* Key) { return Member(Key, "null"); }
