// SPDX-License-Identifier: MIT
#pragma once
// Laying out DrawText text: prefix characters, line breaks, word breaking, tab expansion, end
// ellipsis and right-to-left reading, measured in one font. The device context draws exactly the
// lines this produces, so what is measured is what is drawn.
#include "platform/font.h"
#include "platform/text_flags.h"
#include "platform/types.h"

#include <string>
#include <string_view>
#include <vector>

struct TLayoutChar {
    char32_t Char = 0;
    int32_t X = 0;  // pen position from the line's left edge
    int32_t Advance = 0;
    bool Underlined = false;  // marked by a prefix "&"
};

struct TLayoutLine {
    std::vector<TLayoutChar> Chars;  // in visual order, left to right
    int32_t Width = 0;
};

struct TTextLayout {
    std::vector<TLayoutLine> Lines;
    int32_t Width = 0;  // the widest line
    int32_t LineHeight = 0;
    int32_t Height() const { return LineHeight * static_cast<int32_t>(Lines.size()); }
};

// Lays out text for a box `maxWidth` pixels wide (used by word breaking and ellipsis).
TTextLayout LayoutText(const TRealisedFont& font, std::u16string_view text, int32_t maxWidth, UINT format);

// The same layout from a small cache of the latest ones: a caption is laid out for its shadow
// and its face, and again on every paint. The reference stays valid until the next call.
const TTextLayout& CachedLayoutText(const TFontRef& font, std::u16string_view text, int32_t maxWidth, UINT format);

// The width of a text drawn on one line without any processing, from a small cache of the
// latest ones: a caption is measured to see whether it fits on every paint.
int32_t CachedTextWidth(const TFontRef& font, std::u16string_view text);

// The width of a run of characters drawn on one line without any processing.
int32_t MeasureLine(const TRealisedFont& font, std::u32string_view chars);
