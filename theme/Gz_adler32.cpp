// SPDX-License-Identifier: MIT
// Picks the checksum's variant once, from what the processor reports.
#include "theme/Gz_adler32.h"

#include <zlib.h>

namespace Adler32Detail {

bool Avx2Usable()
{
#if defined(__x86_64__) || defined(__i386__)
    static const bool usable = __builtin_cpu_supports("avx2");
    return usable;
#else
    return false;
#endif
}

}  // namespace Adler32Detail

uint32_t Adler32(uint32_t Adler, const void* Data, size_t Size)
{
    const auto* bytes = static_cast<const uint8_t*>(Data);
    if (Adler32Detail::Avx2Usable()) return Adler32Detail::Avx2(Adler, bytes, Size);
    return static_cast<uint32_t>(adler32_z(Adler, bytes, Size));
}
