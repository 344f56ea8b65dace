// SPDX-License-Identifier: MIT
#pragma once
// The 32-bit little-endian words of skin records and payloads. Reading past the end raises
// EReadError, as every damaged skin stream does.
#include <cstdint>

#include "framework/Classes.h"

namespace SkinBytes {

inline int64_t BytesLeft(TStream& Stream) { return Stream.Size() - Stream.Position(); }

// The word stored at P.
inline uint32_t LoadUInt32(const uint8_t* P)
{
    return P[0] | (P[1] << 8) | (P[2] << 16) | (static_cast<uint32_t>(P[3]) << 24);
}

inline uint32_t ReadUInt32(TStream& Stream)
{
    const int64_t at = Stream.Position();
    if (Stream.Size() - at < 4) throw EReadError("Stream read error");
    // Every skin object's record holds a few: bytes in memory are read where they lie.
    if (const uint8_t* bytes = Stream.ContiguousBytes()) {
        Stream.SetPosition(at + 4);
        return LoadUInt32(bytes + at);
    }
    uint8_t b[4];
    Stream.ReadBuffer(b, 4);
    return LoadUInt32(b);
}

inline void WriteUInt32(TStream& Stream, uint32_t V)
{
    uint8_t b[4] = {static_cast<uint8_t>(V), static_cast<uint8_t>(V >> 8), static_cast<uint8_t>(V >> 16),
                    static_cast<uint8_t>(V >> 24)};
    Stream.WriteBuffer(b, 4);
}

}  // namespace SkinBytes
