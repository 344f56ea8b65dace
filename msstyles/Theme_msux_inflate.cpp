// SPDX-License-Identifier: MIT
#include "msstyles/Theme_msux_inflate.h"

#include <zlib.h>

#include "framework/Classes.h"

bool msuxInflateBody(TStream& Source, TMemoryStream& Out, int64_t Limit)
{
    // The zero-initialised stream begins with no input, which inflateInit accepts.
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    uint8_t in[16384], out[65536];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        // Input is read only once the previous read is used up.
        if (z.avail_in == 0) {
            const int64_t n = Source.Read(in, sizeof in);
            if (n <= 0) break;  // the source ended before the data did
            z.next_in = in;
            z.avail_in = static_cast<uInt>(n);
        }
        z.next_out = out;
        z.avail_out = sizeof out;
        status = inflate(&z, Z_NO_FLUSH);
        // Any other status ends the loop, and the result is then false.
        if (status != Z_OK && status != Z_STREAM_END) break;
        const int64_t produced = static_cast<int64_t>(sizeof out - z.avail_out);
        // The limit is checked before a chunk is written, so Out never grows past Limit.
        if (Out.Size() + produced > Limit) break;
        Out.WriteBuffer(out, produced);
    }
    inflateEnd(&z);
    // Success means zlib reached the end of its data.
    return status == Z_STREAM_END;
}
