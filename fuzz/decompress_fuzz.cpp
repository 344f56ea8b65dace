// SPDX-License-Identifier: MIT
// Compressed theme data from untrusted bytes: the decompression stream and DecompressBuf must
// deliver data or raise their zlib errors, never crash, spin or allocate without bound. Input:
// one byte choosing the read size, then the zlib data.
#include "framework/Classes.h"
#include "theme/Gz_compress.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    static const int64_t readSizes[] = {1, 7, 4096, 8191, 8192, 8193, 65536, 1 << 20};
    const int64_t readSize = readSizes[data[0] % 8];
    const std::string_view packed(reinterpret_cast<const char*>(data + 1), size - 1);

    // Output is capped: a tiny input may stand for a great deal of data.
    constexpr int64_t kLimit = 16 << 20;
    std::vector<char> out(static_cast<size_t>(readSize));
    try {
        TStringStream in{packed};
        TDecompressionStream z(in);
        int64_t total = 0;
        for (int64_t n; total < kLimit && (n = z.Read(out.data(), readSize)) > 0;) total += n;
        if (data[0] & 0x80) {
            z.Seek(0, soBeginning);
            z.Seek(1000, soCurrent);
        }
    } catch (const EZlibError&) {
    }
    if (packed.size() < 4096) {
        try {
            const std::vector<uint8_t> all = DecompressBuf(packed.data(), packed.size(), data[0]);
            (void)all;
        } catch (const EDecompressionError&) {
        }
    }
    return 0;
}
