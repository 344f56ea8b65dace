// SPDX-License-Identifier: MIT
#include "theme/Gz_inflate.h"
#include "theme/Gz_adler32.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// ---- decoding tables
//
// A symbol is found with one look-up of the next TableBits bits; a longer code's entry points
// to a subtable indexed by the bits after those. An entry is 32 bits:
//   bits 0-7    bits the entry consumes (its code)
//   bits 8-11   a length's or distance's extra bits, or a subtable's index bits
//   bits 12-15  flags
//   bits 16-31  the literal, the length or distance base, the subtable's first index, or for
//               kStop 0 = end of block and 1 = no such code
// (Entries holding two literals were tried: on the stored skin, building them for each block
// cost more than they saved.)
constexpr uint32_t kLiteral = 0x8000, kSubtable = 0x2000, kStop = 0x1000;

constexpr uint32_t MakeEntry(uint32_t Payload, uint32_t Flags, uint32_t Extra, uint32_t Bits)
{
    return Payload << 16 | Flags | Extra << 8 | Bits;
}
// No symbol: Bits is as many bits as tell it so.
constexpr uint32_t InvalidEntry(uint32_t Bits) { return MakeEntry(1, kStop, 0, Bits); }

constexpr unsigned kLitlenBits = 11, kDistBits = 8, kPrecodeBits = 7;
constexpr unsigned kMaxCodeBits = 15;
constexpr unsigned kLitlenSymbols = 288, kDistSymbols = 32, kPrecodeSymbols = 19;
// Each subtable holds at least one code, so there are no more subtables than symbols, and none
// is larger than the longest code leaves room for.
constexpr unsigned kLitlenTableSize = (1u << kLitlenBits) + kLitlenSymbols * (1u << (kMaxCodeBits - kLitlenBits));
constexpr unsigned kDistTableSize = (1u << kDistBits) + kDistSymbols * (1u << (kMaxCodeBits - kDistBits));

constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                    33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr uint8_t kPrecodeOrder[kPrecodeSymbols] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// The longest a symbol can make the output in the unchecked loop: a 258-byte match whose last
// word copy runs 15 bytes on.
constexpr size_t kFastRoom = 258 + 16;

enum class TAlphabet { aLitlen, aDist, aPrecode };

uint32_t SymbolEntry(TAlphabet Alphabet, unsigned Symbol, unsigned Bits)
{
    switch (Alphabet) {
    case TAlphabet::aLitlen:
        if (Symbol < 256) return MakeEntry(Symbol, kLiteral, 0, Bits);
        if (Symbol == 256) return MakeEntry(0, kStop, 0, Bits);
        if (Symbol < 286) return MakeEntry(kLengthBase[Symbol - 257], 0, kLengthExtra[Symbol - 257], Bits);
        return InvalidEntry(Bits);
    case TAlphabet::aDist:
        if (Symbol < 30) return MakeEntry(kDistBase[Symbol], 0, kDistExtra[Symbol], Bits);
        return InvalidEntry(Bits);
    case TAlphabet::aPrecode: return MakeEntry(Symbol, 0, 0, Bits);
    }
    return InvalidEntry(Bits);
}

// Codes are stored most significant bit first, and read from the low end of the bit buffer.
constexpr struct TByteReversal {
    uint8_t Of[256] = {};
    constexpr TByteReversal()
    {
        for (unsigned b = 0; b < 256; ++b)
            for (unsigned i = 0; i < 8; ++i) Of[b] |= static_cast<uint8_t>((b >> i & 1) << (7 - i));
    }
} kByteReversal;

unsigned Reversed(unsigned Code, unsigned Bits)
{
    const unsigned r = kByteReversal.Of[Code & 0xFF] << 8 | kByteReversal.Of[Code >> 8 & 0xFF];
    return r >> (16 - Bits);
}

// The table of the canonical code of Count symbols with the code lengths Lens (0: unused).
// False for lengths that give no usable code: more codes than the lengths allow, or fewer,
// except a lone one-bit code or none at all (a code that is then met is refused as bad).
bool BuildTable(uint32_t* Table, unsigned TableBits, const uint8_t* Lens, unsigned Count, TAlphabet Alphabet)
{
    unsigned count[kMaxCodeBits + 1] = {};
    for (unsigned s = 0; s < Count; ++s) ++count[Lens[s]];
    count[0] = 0;
    int left = 1;
    unsigned maxLen = 0;
    for (unsigned len = 1; len <= kMaxCodeBits; ++len) {
        left = left * 2 - static_cast<int>(count[len]);
        if (left < 0) return false;
        if (count[len]) maxLen = len;
    }
    const unsigned primary = 1u << TableBits;
    if (maxLen == 0 || left > 0) {
        if (maxLen != 0 && (Alphabet == TAlphabet::aPrecode || maxLen != 1)) return false;
        std::fill(Table, Table + primary, InvalidEntry(TableBits));
        if (maxLen == 0) return true;
    }
    // Symbols in code order: by length, then by value.
    unsigned offset[kMaxCodeBits + 2] = {};
    for (unsigned len = 1; len <= kMaxCodeBits; ++len) offset[len + 1] = offset[len] + count[len];
    uint16_t sorted[kLitlenSymbols];
    for (unsigned s = 0; s < Count; ++s)
        if (Lens[s]) sorted[offset[Lens[s]]++] = static_cast<uint16_t>(s);
    const unsigned total = offset[kMaxCodeBits + 1];

    unsigned code = 0, prevLen = Lens[sorted[0]];
    unsigned nextSub = primary, subStart = 0, subBits = 0, prefix = ~0u;
    for (unsigned k = 0; k < total; ++k) {
        const unsigned sym = sorted[k], len = Lens[sym];
        if (k > 0) code = (code + 1) << (len - prevLen);
        prevLen = len;
        const uint32_t entry = SymbolEntry(Alphabet, sym, len);
        if (len <= TableBits) {
            for (unsigned i = Reversed(code, len); i < primary; i += 1u << len) Table[i] = entry;
            continue;
        }
        const unsigned restBits = len - TableBits;
        if ((code >> restBits) != prefix) {
            // A new subtable, as deep as the longest code under this prefix: the last of them.
            prefix = code >> restBits;
            unsigned lastLen = len, c = code, l = len;
            for (unsigned j = k + 1; j < total; ++j) {
                const unsigned lj = Lens[sorted[j]];
                c = (c + 1) << (lj - l);
                l = lj;
                if ((c >> (lj - TableBits)) != prefix) break;
                lastLen = lj;
            }
            subBits = lastLen - TableBits;
            subStart = nextSub;
            nextSub += 1u << subBits;
            Table[Reversed(prefix, TableBits)] = MakeEntry(subStart, kSubtable, subBits, TableBits);
        }
        const unsigned rest = code & ((1u << restBits) - 1);
        for (unsigned i = Reversed(rest, restBits); i < (1u << subBits); i += 1u << restBits)
            Table[subStart + i] = entry;
    }
    return true;
}

struct TFixedTables {
    uint32_t Litlen[kLitlenTableSize];
    uint32_t Dist[kDistTableSize];
    TFixedTables()
    {
        uint8_t lens[kLitlenSymbols];
        std::fill(lens, lens + 144, 8);
        std::fill(lens + 144, lens + 256, 9);
        std::fill(lens + 256, lens + 280, 7);
        std::fill(lens + 280, lens + 288, 8);
        BuildTable(Litlen, kLitlenBits, lens, kLitlenSymbols, TAlphabet::aLitlen);
        std::fill(lens, lens + kDistSymbols, 5);
        BuildTable(Dist, kDistBits, lens, kDistSymbols, TAlphabet::aDist);
    }
};

const TFixedTables& FixedTables()
{
    static const TFixedTables tables;
    return tables;
}

inline uint64_t Load64(const uint8_t* P)
{
    uint64_t v;
    std::memcpy(&v, P, 8);
    return v;  // little-endian machines only, as the rest of the project
}

inline uint32_t Lookup(const uint32_t* Table, unsigned TableBits, uint64_t Bits)
{
    uint32_t e = Table[Bits & ((1u << TableBits) - 1)];
    if (e & kSubtable) e = Table[(e >> 16) + ((Bits >> TableBits) & ((1u << (e >> 8 & 15)) - 1))];
    return e;
}

// The match of Length bytes Distance back, copied by words where the distance allows; it may
// write up to 15 bytes past its end.
inline void CopyMatchFast(uint8_t* Out, size_t Distance, size_t Length)
{
    const uint8_t* src = Out - Distance;
    uint8_t* const end = Out + Length;
    if (Distance >= 16) {
        do {
            std::memcpy(Out, src, 16);
            Out += 16;
            src += 16;
        } while (Out < end);
    } else if (Distance >= 8) {
        do {
            std::memcpy(Out, src, 8);
            Out += 8;
            src += 8;
        } while (Out < end);
    } else if (Distance == 1 || Distance == 2 || Distance == 4) {
        // A pattern whose period divides eight fills whole words.
        uint64_t word;
        if (Distance == 1) {
            word = src[0] * 0x0101010101010101u;
        } else if (Distance == 2) {
            uint16_t pattern;
            std::memcpy(&pattern, src, 2);
            word = pattern * 0x0001000100010001u;
        } else {
            uint32_t pattern;
            std::memcpy(&pattern, src, 4);
            word = pattern * 0x0000000100000001u;
        }
        do {
            std::memcpy(Out, &word, 8);
            Out += 8;
        } while (Out < end);
    } else {
        while (Out < end) *Out++ = *src++;
    }
}

constexpr int kEndOfBlock = -1, kNeedCare = -2;

struct TFastState {
    const uint8_t* In;
    const uint8_t* const InEnd;
    uint64_t Bits;
    unsigned Count;
    uint8_t* Out;
    uint8_t* const OutEnd;
    uint8_t* const OutStart;
};

// The loop that decodes nearly all of the data. The next literal/length entry is looked up
// before a match is copied (a refill keeps the bits already in the buffer), so the look-up's
// wait overlaps the copy.
[[gnu::always_inline]] inline int FastSymbolsBody(TFastState& S, const uint32_t* Litlen, const uint32_t* Dist)
{
    const uint8_t* in = S.In;
    uint64_t bits = S.Bits;
    unsigned count = S.Count;
    uint8_t* out = S.Out;
    uint8_t* const outStart = S.OutStart;
    // The loop runs while in < inSafe and out < outSafe: eight bytes to load, room for a match.
    const uint8_t* const inSafe = S.InEnd - in >= 8 ? S.InEnd - 7 : in;
    uint8_t* const outSafe = static_cast<size_t>(S.OutEnd - out) >= kFastRoom ? S.OutEnd - kFastRoom + 1 : out;
    const auto refill = [&] {
        bits |= Load64(in) << count;
        in += (63 - count) >> 3;
        count |= 56;
    };
    const auto consume = [&](unsigned N) {
        bits >>= N;
        count -= N;
    };
    int result = kNeedCare;
    if (in < inSafe && out < outSafe) {
        refill();
        uint32_t e = Lookup(Litlen, kLitlenBits, bits);
        for (;;) {
            if (e & kLiteral) {
                // Two literals to a refill: at most fifteen bits go each time, so two more
                // entries are whole in the buffer.
                *out++ = static_cast<uint8_t>(e >> 16);
                consume(e & 0xFF);
                e = Lookup(Litlen, kLitlenBits, bits);
                if (e & kLiteral) {
                    *out++ = static_cast<uint8_t>(e >> 16);
                    consume(e & 0xFF);
                    e = Lookup(Litlen, kLitlenBits, bits);
                }
                if (!(in < inSafe && out < outSafe)) break;
                refill();
                continue;
            }
            if (e & kStop) {
                if (e >> 16) {
                    result = static_cast<int>(TInflateStatus::isBadCode);
                    break;
                }
                consume(e & 0xFF);
                result = kEndOfBlock;
                break;
            }
            unsigned codeBits = e & 0xFF, extra = e >> 8 & 15;
            const size_t length = (e >> 16) + ((bits >> codeBits) & ((1u << extra) - 1));
            consume(codeBits + extra);
            const uint32_t d = Lookup(Dist, kDistBits, bits);
            if (d & kStop) {
                result = static_cast<int>(TInflateStatus::isBadCode);
                break;
            }
            codeBits = d & 0xFF;
            extra = d >> 8 & 15;
            const size_t distance = (d >> 16) + ((bits >> codeBits) & ((1u << extra) - 1));
            consume(codeBits + extra);
            if (distance > static_cast<size_t>(out - outStart)) {
                result = static_cast<int>(TInflateStatus::isBadDistance);
                break;
            }
            const bool more = in < inSafe;
            if (more) {
                refill();
                e = Lookup(Litlen, kLitlenBits, bits);
            }
            CopyMatchFast(out, distance, length);
            out += length;
            if (!more || out >= outSafe) break;
        }
    }
    S.In = in;
    S.Bits = bits;
    S.Count = count;
    S.Out = out;
    return result;
}

int FastSymbolsPlain(TFastState& S, const uint32_t* Litlen, const uint32_t* Dist)
{
    return FastSymbolsBody(S, Litlen, Dist);
}

// The same with shifts and masks that take any register (BMI2), where the processor has them.
#if defined(__x86_64__)
__attribute__((target("bmi2"))) int FastSymbolsBmi2(TFastState& S, const uint32_t* Litlen, const uint32_t* Dist)
{
    return FastSymbolsBody(S, Litlen, Dist);
}
#else
int FastSymbolsBmi2(TFastState& S, const uint32_t* Litlen, const uint32_t* Dist)
{
    return FastSymbolsPlain(S, Litlen, Dist);
}
#endif

std::atomic<bool> GBmi2Allowed{true};

bool UseBmi2() { return GBmi2Allowed.load(std::memory_order_relaxed) && InflateDetail::Bmi2Usable(); }

class TInflater {
public:
    TInflater(const uint8_t* In, size_t InSize, size_t SizeGuess, size_t MaxSize)
        : FStart(In), FIn(In), FEnd(In + InSize), FMax(MaxSize)
    {
        FCap = std::min(SizeGuess ? SizeGuess : InSize * 4, MaxSize);
    }

    TInflateStatus Run()
    {
        if (!Allocate(FCap)) return TInflateStatus::isTooLarge;
        for (bool last = false; !last;) {
            Refill();
            last = Take(1);
            const unsigned type = Take(2);
            if (Overran()) return TInflateStatus::isTruncated;
            TInflateStatus s;
            switch (type) {
            case 0: s = StoredBlock(); break;
            case 1: s = HuffmanBlock(FixedTables().Litlen, FixedTables().Dist); break;
            case 2: s = DynamicBlock(); break;
            default: return TInflateStatus::isBadBlockType;
            }
            if (s != TInflateStatus::isOk) return s;
        }
        // The data ends at a byte boundary.
        FCount -= FCount & 7;
        if (BytePosition() > Consumable()) return TInflateStatus::isTruncated;
        return TInflateStatus::isOk;
    }

    // Input bytes the data took so far, after it was aligned to a byte.
    size_t BytePosition() const { return static_cast<size_t>(FIn - FStart) + FOverread - FCount / 8; }
    size_t Consumable() const { return static_cast<size_t>(FEnd - FStart); }
    size_t OutputSize() const { return static_cast<size_t>(FOut - FOutStart); }
    std::unique_ptr<uint8_t, TFreeDeleter> TakeOutput() { return std::move(FBuffer); }

private:
    // ---- input: a 64-bit buffer of the next bits, least significant first

    void Refill()
    {
        if (FEnd - FIn >= 8) {
            // Eight bytes at once; the bits past FCount are the next bytes' own, so loading
            // them again later changes nothing.
            FBits |= Load64(FIn) << FCount;
            FIn += (63 - FCount) >> 3;
            FCount |= 56;
            return;
        }
        // Near the end, a byte at a time, then zeros: Overran tells when those were used.
        while (FCount <= 56) {
            uint64_t byte = 0;
            if (FIn < FEnd) byte = *FIn++;
            else ++FOverread;
            FBits |= byte << FCount;
            FCount += 8;
        }
    }
    unsigned Take(unsigned N)
    {
        const auto v = static_cast<unsigned>(FBits & ((uint64_t{1} << N) - 1));
        FBits >>= N;
        FCount -= N;
        return v;
    }
    // Whether bits past the input's end were consumed, or would be by taking N more.
    bool Overran(unsigned N = 0) const { return FCount < 8 * FOverread + N; }

    // ---- output: one buffer, grown by doubling up to the limit

    bool Allocate(size_t Capacity)
    {
        const size_t used = OutputSize();
        auto* p = static_cast<uint8_t*>(std::realloc(FBuffer.get(), std::max<size_t>(Capacity, 1)));
        if (!p) return false;
        (void)FBuffer.release();
        FBuffer.reset(p);
        FOutStart = p;
        FOut = p + used;
        FOutEnd = p + Capacity;
        FCap = Capacity;
        return true;
    }
    // Room for Need more bytes; isTooLarge past the limit.
    TInflateStatus Reserve(size_t Need)
    {
        if (static_cast<size_t>(FOutEnd - FOut) >= Need) return TInflateStatus::isOk;
        const size_t used = OutputSize();
        if (Need > FMax - used) return TInflateStatus::isTooLarge;
        const size_t want = std::min(std::max({FCap * 2, used + Need + kFastRoom, size_t{4096}}), FMax);
        return Allocate(want) ? TInflateStatus::isOk : TInflateStatus::isTooLarge;
    }

    // ---- blocks

    TInflateStatus StoredBlock()
    {
        FCount -= FCount & 7;
        const size_t at = BytePosition();
        if (at > Consumable()) return TInflateStatus::isTruncated;
        FIn = FStart + at;
        FBits = 0;
        FCount = 0;
        FOverread = 0;
        if (FEnd - FIn < 4) return TInflateStatus::isTruncated;
        const unsigned len = FIn[0] | FIn[1] << 8, nlen = FIn[2] | FIn[3] << 8;
        if (len != (~nlen & 0xFFFF)) return TInflateStatus::isBadStoredLength;
        FIn += 4;
        if (static_cast<size_t>(FEnd - FIn) < len) return TInflateStatus::isTruncated;
        if (TInflateStatus s = Reserve(len); s != TInflateStatus::isOk) return s;
        if (len) std::memcpy(FOut, FIn, len);
        FOut += len;
        FIn += len;
        return TInflateStatus::isOk;
    }

    TInflateStatus DynamicBlock()
    {
        Refill();
        const unsigned litlens = Take(5) + 257, dists = Take(5) + 1, precodes = Take(4) + 4;
        if (litlens > 286 || dists > 30) return TInflateStatus::isBadCodeLengths;
        uint8_t precodeLens[kPrecodeSymbols] = {};
        for (unsigned i = 0; i < precodes; ++i) {
            Refill();
            precodeLens[kPrecodeOrder[i]] = static_cast<uint8_t>(Take(3));
        }
        if (Overran()) return TInflateStatus::isTruncated;
        uint32_t precode[1u << kPrecodeBits];
        if (!BuildTable(precode, kPrecodeBits, precodeLens, kPrecodeSymbols, TAlphabet::aPrecode))
            return TInflateStatus::isBadCodeLengths;
        // The two codes' lengths are one sequence: a repeat may run from one into the other.
        uint8_t lens[286 + 30];
        const unsigned total = litlens + dists;
        for (unsigned n = 0; n < total;) {
            Refill();
            const uint32_t e = precode[FBits & ((1u << kPrecodeBits) - 1)];
            if (e & kStop) return Overran(e & 0xFF) ? TInflateStatus::isTruncated : TInflateStatus::isBadCodeLengths;
            Take(e & 0xFF);
            const unsigned sym = e >> 16;
            if (sym < 16) {
                lens[n++] = static_cast<uint8_t>(sym);
                continue;
            }
            unsigned repeat;
            uint8_t value = 0;
            if (sym == 16) {
                if (n == 0) return Overran() ? TInflateStatus::isTruncated : TInflateStatus::isBadCodeLengths;
                value = lens[n - 1];
                repeat = 3 + Take(2);
            } else if (sym == 17) {
                repeat = 3 + Take(3);
            } else {
                repeat = 11 + Take(7);
            }
            if (repeat > total - n) return Overran() ? TInflateStatus::isTruncated : TInflateStatus::isBadCodeLengths;
            std::memset(lens + n, value, repeat);
            n += repeat;
        }
        if (Overran()) return TInflateStatus::isTruncated;
        if (lens[256] == 0) return TInflateStatus::isBadCodeLengths;
        if (!BuildTable(FLitlen, kLitlenBits, lens, litlens, TAlphabet::aLitlen) ||
            !BuildTable(FDist, kDistBits, lens + litlens, dists, TAlphabet::aDist))
            return TInflateStatus::isBadCodeLengths;
        return HuffmanBlock(FLitlen, FDist);
    }

    TInflateStatus HuffmanBlock(const uint32_t* Litlen, const uint32_t* Dist)
    {
        for (;;) {
            const int r = FastSymbols(Litlen, Dist);
            if (r == kEndOfBlock) return TInflateStatus::isOk;
            if (r != kNeedCare) return static_cast<TInflateStatus>(r);
            if (static_cast<size_t>(FOutEnd - FOut) < kFastRoom && FCap < FMax) {
                if (!Allocate(std::min(std::max({FCap * 2, OutputSize() + kFastRoom, size_t{4096}}), FMax)))
                    return TInflateStatus::isTooLarge;
                continue;
            }
            bool end = false;
            if (TInflateStatus s = CarefulSymbol(Litlen, Dist, end); s != TInflateStatus::isOk) return s;
            if (end) return TInflateStatus::isOk;
        }
    }

    // Symbols while eight input bytes and a whole match's room are left, with nothing checked
    // but the data itself: kEndOfBlock, kNeedCare, or the status of the damage met.
    int FastSymbols(const uint32_t* Litlen, const uint32_t* Dist)
    {
        TFastState state{FIn, FEnd, FBits, FCount, FOut, FOutEnd, FOutStart};
        const int result = UseBmi2() ? FastSymbolsBmi2(state, Litlen, Dist) : FastSymbolsPlain(state, Litlen, Dist);
        FIn = state.In;
        FBits = state.Bits;
        FCount = state.Count;
        FOut = state.Out;
        return result;
    }

    // One symbol near the input's end or the output's limit, every byte checked.
    TInflateStatus CarefulSymbol(const uint32_t* Litlen, const uint32_t* Dist, bool& End)
    {
        Refill();
        // A code that reads past the input's end was cut, not damaged.
        const auto bad = [&](uint32_t Entry) {
            return Overran(Entry & 0xFF) ? TInflateStatus::isTruncated : TInflateStatus::isBadCode;
        };
        const uint32_t e = Lookup(Litlen, kLitlenBits, FBits);
        if (e & kLiteral) {
            Take(e & 0xFF);
            if (Overran()) return TInflateStatus::isTruncated;
            if (TInflateStatus s = Reserve(1); s != TInflateStatus::isOk) return s;
            *FOut++ = static_cast<uint8_t>(e >> 16);
            return TInflateStatus::isOk;
        }
        if (e & kStop) {
            if (e >> 16) return bad(e);
            Take(e & 0xFF);
            End = true;
            return Overran() ? TInflateStatus::isTruncated : TInflateStatus::isOk;
        }
        Take(e & 0xFF);
        const size_t length = (e >> 16) + Take(e >> 8 & 15);
        const uint32_t d = Lookup(Dist, kDistBits, FBits);
        if (d & kStop) return bad(d);
        Take(d & 0xFF);
        const size_t distance = (d >> 16) + Take(d >> 8 & 15);
        if (Overran()) return TInflateStatus::isTruncated;
        if (distance > OutputSize()) return TInflateStatus::isBadDistance;
        if (TInflateStatus s = Reserve(length); s != TInflateStatus::isOk) return s;
        const uint8_t* src = FOut - distance;
        for (size_t i = 0; i < length; ++i) FOut[i] = src[i];
        FOut += length;
        return TInflateStatus::isOk;
    }

    const uint8_t* const FStart;
    const uint8_t* FIn;
    const uint8_t* const FEnd;
    uint64_t FBits = 0;
    unsigned FCount = 0;
    unsigned FOverread = 0;  // zero bytes put in the buffer past the input's end

    std::unique_ptr<uint8_t, TFreeDeleter> FBuffer;
    uint8_t* FOutStart = nullptr;
    uint8_t* FOut = nullptr;
    uint8_t* FOutEnd = nullptr;
    size_t FCap;
    const size_t FMax;

    uint32_t FLitlen[kLitlenTableSize];
    uint32_t FDist[kDistTableSize];
};

}  // namespace

bool InflateDetail::Bmi2Usable()
{
#if defined(__x86_64__)
    static const bool usable = __builtin_cpu_supports("bmi2");
    return usable;
#else
    return false;
#endif
}

void InflateDetail::AllowBmi2(bool Allow) { GBmi2Allowed = Allow; }

const char* InflateStatusText(TInflateStatus Status)
{
    switch (Status) {
    case TInflateStatus::isOk: return "no error";
    case TInflateStatus::isTruncated: return "the data ends early";
    case TInflateStatus::isBadHeader: return "invalid zlib header";
    case TInflateStatus::isNeedsDictionary: return "the data needs a preset dictionary";
    case TInflateStatus::isBadBlockType: return "invalid block type";
    case TInflateStatus::isBadStoredLength: return "invalid stored block length";
    case TInflateStatus::isBadCodeLengths: return "invalid code lengths";
    case TInflateStatus::isBadCode: return "invalid code";
    case TInflateStatus::isBadDistance: return "distance too far back";
    case TInflateStatus::isBadChecksum: return "check value mismatch";
    case TInflateStatus::isTooLarge: return "the data inflates past its limit";
    }
    return "unknown error";
}

namespace {

TInflateStatus InflateInto(const uint8_t* In, size_t InSize, size_t SizeGuess, size_t MaxSize, TInflated& Out,
                           bool Zlib)
{
    Out = TInflated{};
    size_t header = 0;
    if (Zlib) {
        if (InSize < 2) return TInflateStatus::isTruncated;
        const unsigned cmf = In[0], flg = In[1];
        if ((cmf << 8 | flg) % 31 != 0 || (cmf & 15) != 8 || (cmf >> 4) > 7) return TInflateStatus::isBadHeader;
        if (flg & 0x20) return TInflateStatus::isNeedsDictionary;
        header = 2;
    }
    auto inflater = std::make_unique<TInflater>(In + header, InSize - header, SizeGuess, MaxSize);
    if (TInflateStatus s = inflater->Run(); s != TInflateStatus::isOk) return s;
    size_t used = header + inflater->BytePosition();
    const size_t size = inflater->OutputSize();
    std::unique_ptr<uint8_t, TFreeDeleter> bytes = inflater->TakeOutput();
    if (Zlib) {
        if (InSize - used < 4) return TInflateStatus::isTruncated;
        used += 4;
        if (Adler32(1, bytes.get(), size) != ZlibTrailer(In + used)) return TInflateStatus::isBadChecksum;
    }
    Out.Bytes = std::move(bytes);
    Out.Size = size;
    Out.InputUsed = used;
    return TInflateStatus::isOk;
}

}  // namespace

TInflateStatus InflateRaw(const uint8_t* In, size_t InSize, size_t SizeGuess, size_t MaxSize, TInflated& Out)
{
    return InflateInto(In, InSize, SizeGuess, MaxSize, Out, false);
}

TInflateStatus InflateZlib(const uint8_t* In, size_t InSize, size_t SizeGuess, size_t MaxSize, TInflated& Out)
{
    return InflateInto(In, InSize, SizeGuess, MaxSize, Out, true);
}
