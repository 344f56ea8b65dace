#pragma once
// Laying out DrawText text: prefix characters, line breaks, word breaking, tab expansion, end
// ellipsis and right-to-left reading, measured in one font. The device context draws exactly the
// lines this produces, so what is measured is what is drawn.
#include "platform/font.h"
#include "platform/types.h"

#include <string>
#include <string_view>
#include <vector>

// DrawText format flags.
constexpr UINT DT_TOP = 0x0;
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_WORDBREAK = 0x10;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_EXPANDTABS = 0x40;
constexpr UINT DT_TABSTOP = 0x80;
constexpr UINT DT_NOCLIP = 0x100;
constexpr UINT DT_EXTERNALLEADING = 0x200;
constexpr UINT DT_CALCRECT = 0x400;
constexpr UINT DT_NOPREFIX = 0x800;
constexpr UINT DT_INTERNAL = 0x1000;
constexpr UINT DT_EDITCONTROL = 0x2000;
constexpr UINT DT_PATH_ELLIPSIS = 0x4000;
constexpr UINT DT_END_ELLIPSIS = 0x8000;
constexpr UINT DT_MODIFYSTRING = 0x10000;
constexpr UINT DT_RTLREADING = 0x20000;
constexpr UINT DT_WORD_ELLIPSIS = 0x40000;
constexpr UINT DT_NOFULLWIDTHCHARBREAK = 0x80000;
constexpr UINT DT_HIDEPREFIX = 0x100000;
constexpr UINT DT_PREFIXONLY = 0x200000;

struct TLayoutChar {
    char32_t Char = 0;
    int32_t X = 0;          // pen position from the line's left edge
    int32_t Advance = 0;
    bool Underlined = false;  // marked by a prefix "&"
};

struct TLayoutLine {
    std::vector<TLayoutChar> Chars;  // in visual order, left to right
    int32_t Width = 0;
};

struct TTextLayout {
    std::vector<TLayoutLine> Lines;
    int32_t Width = 0;       // the widest line
    int32_t LineHeight = 0;
    int32_t Height() const { return LineHeight * static_cast<int32_t>(Lines.size()); }
};

// Lays out text for a box `maxWidth` pixels wide (used by word breaking and ellipsis).
TTextLayout LayoutText(const TFont& font, std::u16string_view text, int32_t maxWidth, UINT format);

// The width of a run of characters drawn on one line without any processing.
int32_t MeasureLine(const TFont& font, std::u32string_view chars);
