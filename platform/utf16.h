#pragma once
// Decoding UTF-16 text into code points; a lone surrogate becomes U+FFFD.
#include <string>
#include <string_view>

std::u32string DecodeUtf16(std::u16string_view text);

// UTF-16 to UTF-8 (for the few places the platform hands text to a UTF-8 system interface).
std::string EncodeUtf8(std::u16string_view text);
