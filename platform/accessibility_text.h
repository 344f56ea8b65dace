// SPDX-License-Identifier: MIT
#pragma once
// The pieces of an accessible text a reader asks for (the character, word, line at an offset),
// computed apart from the bus so that they can be checked alone. Offsets count characters.
#include <cstdint>
#include <string>

#include "platform/accessible_node.h"

// The protocol's ways of cutting text at an offset (GetTextAtOffset's boundary types).
enum class TTextBoundary : uint32_t {
    tbChar = 0,
    tbWordStart = 1,
    tbWordEnd = 2,
    tbSentenceStart = 3,
    tbSentenceEnd = 4,
    tbLineStart = 5,
    tbLineEnd = 6,
};

// The newer call's granularities (GetStringAtOffset).
enum class TTextGranularity : uint32_t { tgChar = 0, tgWord = 1, tgSentence = 2, tgLine = 3, tgParagraph = 4 };

struct TTextPiece {
    int32_t Start = 0;
    int32_t End = 0;
};

// The piece of Text around Offset: a character; a word with the spaces after it (word start) or
// before it (word end); a line with its line end (line start) or with the line end before it
// (line end). Sentences are lines here. An offset outside the text gives an empty piece there.
TTextPiece TextAtOffset(const std::u32string& Text, int32_t Offset, TTextBoundary Boundary);
// The character, word or line (without its line end) at Offset.
TTextPiece StringAtOffset(const std::u32string& Text, int32_t Offset, TTextGranularity Granularity);

// Text from Start to End (End -1: to the end), clamped to the text.
std::u32string TextRange(const std::u32string& Text, int32_t Start, int32_t End);

std::string AccessibleUtf8(const std::u32string& Text);
// The state's name in events ("focused", "checked", ...); null for a state with no event.
const char* AccessibleStateName(TAccessibleState State);
