#pragma once
// Decoding UTF-16 text into code points; a lone surrogate becomes U+FFFD.
#include <string>
#include <string_view>

std::u32string DecodeUtf16(std::u16string_view text);
