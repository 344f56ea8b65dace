// SPDX-License-Identifier: MIT
#include "platform/text_bidi.h"

#include <algorithm>

namespace {

enum class TDir { left, right, neutral };

// Classifies by code-point range, and the order of the tests matters. Hebrew and Arabic blocks are
// tested first, then ASCII letters and digits, then the rest of ASCII as neutral, then the listed
// punctuation and symbols as neutral. Everything else falls through to left, so 'é' (0xE9) is left
// and '-' is neutral.
TDir Direction(char32_t c)
{
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return TDir::right;
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return TDir::left;
    if (c < 0x80) return TDir::neutral;
    // General punctuation, symbols and CJK punctuation do not set a direction.
    if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) ||
        (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFF65) || c == 0x00A0 ||
        (c >= 0x00A1 && c <= 0x00BF) || c == 0x00D7 || c == 0x00F7)
        return TDir::neutral;
    return TDir::left;
}

// Linear search of the pairs in either direction; a character not in the table comes back
// unchanged. ReorderLine applies it only to level-1 (right-to-left) characters.
char32_t Mirror(char32_t c)
{
    static const char32_t pairs[][2] = {{'(', ')'},       {'[', ']'},       {'{', '}'},       {'<', '>'},
                                        {0x00AB, 0x00BB}, {0x2039, 0x203A}, {0x3008, 0x3009}, {0x300A, 0x300B},
                                        {0x300C, 0x300D}, {0x300E, 0x300F}, {0x3010, 0x3011}, {0x3014, 0x3015},
                                        {0xFF08, 0xFF09}, {0xFF3B, 0xFF3D}, {0xFF5B, 0xFF5D}};
    for (const auto& p : pairs) {
        if (c == p[0]) return p[1];
        if (c == p[1]) return p[0];
    }
    return c;
}

}  // namespace

void ReorderLine(std::vector<TLayoutChar>& chars, bool rightToLeft)
{
    const size_t n = chars.size();
    std::vector<TDir> dirs(n);
    bool anyRight = false;
    for (size_t i = 0; i < n; ++i) {
        dirs[i] = Direction(chars[i].Char);
        anyRight |= dirs[i] == TDir::right;
    }
    // A left-to-right paragraph without any right-to-left character keeps its logical order and
    // its brackets as they are.
    if (!rightToLeft && !anyRight) return;
    const TDir paragraph = rightToLeft ? TDir::right : TDir::left;
    // Neutrals take the direction of equal strong neighbours, else the paragraph's.
    for (size_t i = 0; i < n;) {
        if (dirs[i] != TDir::neutral) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && dirs[j] == TDir::neutral) ++j;
        // Neutrals at the line's start or end compare against the paragraph direction. In "abc ("
        // followed by Hebrew in a left-to-right paragraph, the space and '(' lie between left and
        // right, so they take left.
        TDir before = i > 0 ? dirs[i - 1] : paragraph;
        TDir after = j < n ? dirs[j] : paragraph;
        TDir d = before == after ? before : paragraph;
        std::fill(dirs.begin() + static_cast<ptrdiff_t>(i), dirs.begin() + static_cast<ptrdiff_t>(j), d);
        i = j;
    }
    // Levels: 0 left-to-right paragraph text, 1 right-to-left, 2 left-to-right inside a
    // right-to-left paragraph.
    std::vector<int> level(n);
    for (size_t i = 0; i < n; ++i) level[i] = dirs[i] == TDir::right ? 1 : (rightToLeft ? 2 : 0);
    for (size_t i = 0; i < n; ++i)
        if (level[i] % 2 == 1) chars[i].Char = Mirror(chars[i].Char);
    // Reverses the highest level first. In a right-to-left paragraph, "a b space C D" (C and D
    // Hebrew) has levels 2 2 1 1 1. Pass 2 gives "b a space C D", and pass 1 reverses all five to
    // "D C space a b", so Latin text still reads left to right.
    for (int l = 2; l >= 1; --l) {
        for (size_t i = 0; i < n;) {
            if (level[i] < l) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < n && level[j] >= l) ++j;
            std::reverse(chars.begin() + static_cast<ptrdiff_t>(i), chars.begin() + static_cast<ptrdiff_t>(j));
            // Levels are reversed along with the characters so that they keep describing the same
            // characters.
            std::reverse(level.begin() + static_cast<ptrdiff_t>(i), level.begin() + static_cast<ptrdiff_t>(j));
            i = j;
        }
    }
}
