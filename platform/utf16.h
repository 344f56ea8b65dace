// SPDX-License-Identifier: MIT
#pragma once
// Decoding UTF-16 and UTF-8 text; a lone surrogate or a malformed byte becomes U+FFFD. The one
// decoder of the project: the framework's conversions use it too.
#include <cstddef>
#include <string>
#include <string_view>

struct TUtf16Char {
    char32_t Code = 0;
    size_t Units = 1;  // 2 for a surrogate pair
};

// The code point that starts at text[at] (at < text.size()).
inline TUtf16Char DecodeUtf16At(std::u16string_view text, size_t at)
{
    const char32_t c = text[at];
    if (c >= 0xD800 && c <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF)
        return {0x10000 + ((c - 0xD800) << 10) + (text[at + 1] - 0xDC00), 2};
    if (c >= 0xD800 && c <= 0xDFFF) return {0xFFFD, 1};
    return {c, 1};
}

std::u32string DecodeUtf16(std::u16string_view text);

// One code point appended to Out as UTF-8; one past U+10FFFF or a surrogate as U+FFFD.
void AppendUtf8(std::string& Out, char32_t Code);
// UTF-16 to UTF-8 (the framework's Utf16ToUtf8), each lone surrogate as U+FFFD.
std::string EncodeUtf8(std::u16string_view text);

// One code point of UTF-8 at text[i], advancing i; malformed, overlong and surrogate encodings
// give U+FFFD and consume one byte.
char32_t DecodeUtf8At(std::string_view text, size_t& i);
// UTF-8 to UTF-16 (the framework's Utf8ToUtf16).
std::u16string DecodeUtf8(std::string_view text);
