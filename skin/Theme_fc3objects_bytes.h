#pragma once
// The 32-bit little-endian words of skin records and payloads. Reading past the end raises
// EReadError, as every damaged skin stream does.
#include <cstdint>

#include "framework/Classes.h"

namespace SkinBytes {

inline int64_t BytesLeft(TStream& Stream) { return Stream.Size() - Stream.Position(); }

inline uint32_t ReadUInt32(TStream& Stream)
{
    if (BytesLeft(Stream) < 4) throw EReadError("Stream read error");
    uint8_t b[4];
    Stream.ReadBuffer(b, 4);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

inline void WriteUInt32(TStream& Stream, uint32_t V)
{
    uint8_t b[4] = {static_cast<uint8_t>(V), static_cast<uint8_t>(V >> 8), static_cast<uint8_t>(V >> 16),
                    static_cast<uint8_t>(V >> 24)};
    Stream.WriteBuffer(b, 4);
}

}  // namespace SkinBytes
