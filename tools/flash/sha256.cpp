// SPDX-License-Identifier: MIT
#include "tools/flash/sha256.h"

#include <cstring>

namespace {

// One constant per round, added into t1 at round i of Block's 64-round loop.
constexpr std::uint32_t RoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// Right rotation of a 32-bit word. Bits must lie in 1 to 31, because a shift by 32 is undefined;
// every call here uses 2 to 25.
constexpr std::uint32_t Rotate(std::uint32_t Value, int Bits) { return (Value >> Bits) | (Value << (32 - Bits)); }

}  // namespace

// Each Block updates these eight words in place, and Finish writes them out big-endian as the
// digest.
TSha256::TSha256()
    : State{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19}
{
}

// Mixes exactly one 64-byte block into State. Add calls it only with full blocks.
void TSha256::Block(const std::uint8_t* Data)
{
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t(Data[4 * i]) << 24 | std::uint32_t(Data[4 * i + 1]) << 16 |
               std::uint32_t(Data[4 * i + 2]) << 8 | std::uint32_t(Data[4 * i + 3]);
    // Each later schedule word mixes four earlier ones, so w must be filled in order.
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = State[0], b = State[1], c = State[2], d = State[3];
    std::uint32_t e = State[4], f = State[5], g = State[6], h = State[7];
    // Each round shifts the working words down by one, feeding t1 into e and t1 + t2 into a. All
    // sums wrap modulo 2^32.
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t t1 =
            h + (Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25)) + ((e & f) ^ (~e & g)) + RoundConstants[i] + w[i];
        const std::uint32_t t2 = (Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // Adding onto the previous State chains this block to every earlier one.
    State[0] += a;
    State[1] += b;
    State[2] += c;
    State[3] += d;
    State[4] += e;
    State[5] += f;
    State[6] += g;
    State[7] += h;
}

// Example: with 10 bytes pending and 100 added, the first 54 complete the pending block. No full
// block fits in the remaining 46, so those 46 become the new pending bytes.
void TSha256::Add(std::span<const std::uint8_t> Bytes)
{
    TotalBytes += Bytes.size();
    std::size_t at = 0;
    if (PendingBytes > 0) {
        const std::size_t take = std::min(Bytes.size(), Pending.size() - PendingBytes);
        std::memcpy(Pending.data() + PendingBytes, Bytes.data(), take);
        PendingBytes += take;
        at = take;
        if (PendingBytes < Pending.size()) return;
        Block(Pending.data());
        PendingBytes = 0;
    }
    for (; at + 64 <= Bytes.size(); at += 64) Block(Bytes.data() + at);
    std::memcpy(Pending.data(), Bytes.data() + at, Bytes.size() - at);
    PendingBytes = Bytes.size() - at;
}

std::array<std::uint8_t, 32> TSha256::Finish()
{
    // Taken before the padding is added, because Add counts the padding into TotalBytes too.
    const std::uint64_t bits = TotalBytes * 8;
    std::uint8_t tail[72] = {0x80};
    // The padding ends the message on a length that leaves 8 bytes of a block for its bit count.
    const std::size_t zeros = (PendingBytes < 56 ? 56 : 120) - PendingBytes;
    // zeros counts the 0x80 byte and the zero bytes after it. Example: 10 pending bytes give zeros
    // = 46, and 10 + 46 + 8 = 64. 60 pending give zeros = 60, and 60 + 68 = 128, two blocks. 56
    // pending, the largest case, uses all 72 bytes of tail.
    for (int i = 0; i < 8; ++i) tail[zeros + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    Add({tail, zeros + 8});
    std::array<std::uint8_t, 32> digest{};
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 4; ++k) digest[4 * i + k] = static_cast<std::uint8_t>(State[i] >> (24 - 8 * k));
    return digest;
}

// Hashes Bytes in one Add and writes each digest byte as two digits, high nibble first.
std::string Sha256Hex(std::span<const std::uint8_t> Bytes)
{
    TSha256 sha;
    sha.Add(Bytes);
    static const char Digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : sha.Finish()) {
        text += Digits[byte >> 4];
        text += Digits[byte & 15];
    }
    return text;
}
