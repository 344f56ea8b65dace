// SPDX-License-Identifier: MIT
#include "graphics/Gz_utils.h"

#include <algorithm>

#include "framework/Classes.h"
#include "framework/Encodings.h"
#include "platform/window.h"

std::string GetWndText(HWND Window)
{
    std::string text = Utf16ToUtf8(GetWindowText(Window));
    if (text.size() > 999) {
        // Cut at a character boundary: never leave half a UTF-8 sequence.
        size_t end = 999;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text.resize(end);
    }
    return text;
}

std::u16string StringToWideString(unsigned CodePage, std::string_view S)
{
    if (S.empty()) return {};
    if (CodePage == CP_BIG5) return Utf8ToUtf16(Cp950ToUtf8(S));
    // Code page 0 is this platform's code page, UTF-8; so is the fallback for any other.
    return Utf8ToUtf16(S);
}

void WriteString(TStream& Stream, std::string_view S)
{
    if (S.size() > static_cast<size_t>(INT32_MAX)) throw EWriteError("Stream write error");
    const uint32_t n = static_cast<uint32_t>(S.size());
    const uint8_t count[4] = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16),
                              static_cast<uint8_t>(n >> 24)};
    Stream.WriteBuffer(count, 4);
    Stream.WriteBuffer(S.data(), static_cast<int64_t>(S.size()));
}

// The count comes from the stream and is not trusted: the string grows only as bytes really
// arrive, so a damaged count costs at most one chunk beyond what the stream holds. Streams that
// cannot tell their size (decompression streams) are read the same way.
std::string ReadString(TStream& Stream)
{
    uint8_t count[4];
    Stream.ReadBuffer(count, 4);
    const int32_t n =
        static_cast<int32_t>(static_cast<uint32_t>(count[0]) | (static_cast<uint32_t>(count[1]) << 8) |
                             (static_cast<uint32_t>(count[2]) << 16) | (static_cast<uint32_t>(count[3]) << 24));
    if (n < 0) throw EReadError("Stream read error");
    constexpr size_t kChunk = 64 * 1024;
    std::string s;
    size_t left = static_cast<size_t>(n);
    while (left > 0) {
        const size_t take = std::min(left, kChunk);
        const size_t at = s.size();
        s.resize(at + take);
        Stream.ReadBuffer(s.data() + at, static_cast<int64_t>(take));
        left -= take;
    }
    return s;
}
