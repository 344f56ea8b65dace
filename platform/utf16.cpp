// SPDX-License-Identifier: MIT
#include "platform/utf16.h"

std::u32string DecodeUtf16(std::u16string_view text)
{
    std::u32string out;
    // The reserve is an upper bound: a surrogate pair yields one code point from two units, so the
    // output never has more elements than text has units.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // DecodeUtf16At answers Units 2 only for a well-formed pair and 1 otherwise, so i always
        // advances and the loop ends; a lone surrogate arrives here already as U+FFFD.
        const TUtf16Char c = DecodeUtf16At(text, i);
        out.push_back(c.Code);
        i += c.Units;
    }
    return out;
}

void AppendUtf8(std::string& Out, char32_t Code)
{
    // The replacement comes before the branches, so U+FFFD takes the three-byte path and the
    // output is always well-formed UTF-8.
    if (Code > 0x10FFFF || (Code >= 0xD800 && Code < 0xE000)) Code = 0xFFFD;
    if (Code < 0x80) {
        Out += static_cast<char>(Code);
    } else if (Code < 0x800) {
        // Example: U+00E9 gives 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80 | (0xE9 & 0x3F) = 0xA9, so
        // the bytes are C3 A9.
        Out += static_cast<char>(0xC0 | (Code >> 6));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
        Out += static_cast<char>(0xE0 | (Code >> 12));
        Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    } else {
        // Code is at most 0x10FFFF here, so Code >> 18 is at most 4 and the lead byte is at most
        // 0xF4.
        Out += static_cast<char>(0xF0 | (Code >> 18));
        Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (Code & 0x3F));
    }
}

std::string EncodeUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const TUtf16Char u = DecodeUtf16At(text, i);
        i += u.Units;
        AppendUtf8(out, u.Code);
    }
    return out;
}

// Decodes one code point at S[i], advancing i; malformed, overlong and surrogate encodings
// give U+FFFD and consume one byte.
char32_t DecodeUtf8At(std::string_view S, size_t& i)
{
    unsigned char b0 = static_cast<unsigned char>(S[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len;
    char32_t cp, min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A truncated sequence consumes only its lead byte, so the bytes after it are examined again
    // as possible starts.
    if (i + static_cast<size_t>(len) > S.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        unsigned char b = static_cast<unsigned char>(S[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Example: C0 80 decodes to 0, below min 0x80, and is refused as overlong; ED A0 80 decodes to
    // 0xD800, a surrogate; a lead byte F5 gives 5 << 18, past U+10FFFF.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<size_t>(len);
    return cp;
}

std::u16string DecodeUtf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = DecodeUtf8At(text, i);
        // Example: U+1F600 minus 0x10000 is 0xF600; 0xF600 >> 10 = 0x3D gives 0xD83D, and 0xF600 &
        // 0x3FF = 0x200 gives 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}
