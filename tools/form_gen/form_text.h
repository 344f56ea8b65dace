// SPDX-License-Identifier: MIT
#pragma once
// The text form of a form resource as the build turns it into the program's binary object
// stream. The text kept in the source tree is canonical (exactly what converting its binary
// back to text gives), so text and binary convert into each other byte for byte.
#include <string>
#include <string_view>

namespace FormText {

// The binary object stream of Text; EParserError for text that is no object stream.
std::string ToBinary(std::string_view Text);
// The text of a binary object stream; EReadError for a damaged one.
std::string ToText(std::string_view Binary);

// The line (1-based) where Text first differs from its canonical form, 0 when it is canonical.
int FirstNonCanonicalLine(std::string_view Text);

// Text with the value of the one binary property named Property replaced by Bytes, written as
// the canonical text writes binary values. Throws EParserError unless exactly one such
// property is found.
std::string WithBinaryValue(std::string_view Text, std::string_view Property, std::string_view Bytes);

}  // namespace FormText
