// SPDX-License-Identifier: MIT
#include "platform/resource_text.h"

std::vector<std::u16string> ReadResourceStringList(std::span<const uint8_t> Data)
{
    std::vector<std::u16string> list;
    std::u16string current;
    // Characters are little-endian pairs. For example, bytes 41 00 00 00 00 00 give "A" and then
    // an empty string, which ends the list.
    for (size_t i = 0; i + 1 < Data.size(); i += 2) {
        const char16_t c = static_cast<char16_t>(Data[i] | (Data[i + 1] << 8));
        if (c != 0) {
            current += c;
        } else if (current.empty()) {
            return list;
        } else {
            list.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) list.push_back(std::move(current));
    return list;
}

std::u16string ReadResourceText(std::span<const uint8_t> Data)
{
    size_t i = 0;
    bool bigEndian = false;
    if (Data.size() >= 2 && Data[0] == 0xFF && Data[1] == 0xFE) {
        i = 2;
    } else if (Data.size() >= 2 && Data[0] == 0xFE && Data[1] == 0xFF) {
        i = 2;
        bigEndian = true;
    }
    std::u16string text;
    // i is 0 or 2, and 2 only when at least two bytes exist, so the subtraction cannot wrap.
    text.reserve((Data.size() - i) / 2);
    for (; i + 1 < Data.size(); i += 2)
        text += static_cast<char16_t>(bigEndian ? (Data[i] << 8) | Data[i + 1] : Data[i] | (Data[i + 1] << 8));
    return text;
}
