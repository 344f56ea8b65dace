// SPDX-License-Identifier: MIT
#pragma once
// Text encodings in one place. Byte strings (std::string) hold UTF-8, wide text (std::u16string)
// UTF-16. Malformed input never fails a conversion: each bad sequence becomes U+FFFD.
#include <string>
#include <string_view>

constexpr unsigned CP_UTF8 = 65001;
constexpr unsigned CP_BIG5 = 950;  // Traditional Chinese, the code page of the system's texts

std::u16string Utf8ToUtf16(std::string_view S);
std::string Utf16ToUtf8(std::u16string_view S);
bool IsValidUtf8(std::string_view S);

// Code page 950 through iconv. Bytes that are not CP950 become U+FFFD; characters that CP950
// cannot express become '?'.
std::string Cp950ToUtf8(std::string_view S);
std::string Utf8ToCp950(std::string_view S);

// Byte text of the given code page (CP_UTF8 or CP_BIG5) as UTF-8; other code pages raise
// EConvertError.
std::string CodePageToUtf8(std::string_view S, unsigned CodePage);
