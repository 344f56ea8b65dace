// SPDX-License-Identifier: MIT
// Our one-shot inflate against zlib on the same bytes: each input is accepted by both, with the
// same output from the same input bytes, or refused by both; never a read or write outside the
// buffers (the sanitizers watch). Input: one byte choosing the format (bit 0: zlib, else raw),
// the first guess of the output's size (bits 1-3) and the plain decoding loop where the
// processor has another (bit 4), then the data.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "theme/Gz_inflate.h"

namespace {

// Output is capped: a tiny input may stand for a great deal of data.
constexpr size_t kLimit = 1 << 20;

// zlib's output (in a buffer kept between inputs: filling a fresh one would cost more than the
// inflates) and the input it took, or false when it refuses the data (or needs more room).
bool ZlibInflate(const uint8_t* In, size_t Size, bool Zlib, const uint8_t*& Out, size_t& OutSize, size_t& Used)
{
    static std::vector<uint8_t> buffer(kLimit);
    z_stream z{};
    if (inflateInit2(&z, Zlib ? 15 : -15) != Z_OK) __builtin_trap();
    z.next_in = const_cast<Bytef*>(In);
    z.avail_in = static_cast<uInt>(Size);
    z.next_out = buffer.data();
    z.avail_out = static_cast<uInt>(buffer.size());
    const bool ended = inflate(&z, Z_FINISH) == Z_STREAM_END;
    Out = buffer.data();
    OutSize = z.total_out;
    Used = z.total_in;
    inflateEnd(&z);
    return ended;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const bool zlib = data[0] & 1;
    static const size_t guesses[] = {0, 1, 100, 4096, 65536, kLimit, kLimit + 1, 3};
    const size_t guess = guesses[data[0] >> 1 & 7];
    InflateDetail::AllowBmi2(!(data[0] & 0x10));
    const uint8_t* in = data + 1;
    const size_t inSize = size - 1;

    TInflated ours;
    const TInflateStatus status =
        zlib ? InflateZlib(in, inSize, guess, kLimit, ours) : InflateRaw(in, inSize, guess, kLimit, ours);
    const uint8_t* theirs = nullptr;
    size_t theirSize = 0, used = 0;
    const bool zlibTook = ZlibInflate(in, inSize, zlib, theirs, theirSize, used);
    if ((status == TInflateStatus::isOk) != zlibTook) __builtin_trap();
    if (zlibTook) {
        if (ours.Size != theirSize || ours.InputUsed != used) __builtin_trap();
        if (ours.Size && std::memcmp(ours.Bytes.get(), theirs, ours.Size) != 0) __builtin_trap();
    }
    return 0;
}
