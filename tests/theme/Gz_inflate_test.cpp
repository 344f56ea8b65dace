// SPDX-License-Identifier: MIT
// The one-shot inflate against zlib: what zlib makes of our inputs at every level and strategy
// comes back byte for byte, and what zlib refuses we refuse.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "theme/Gz_adler32.h"
#include "theme/Gz_inflate.h"

namespace {

using TBytes = std::vector<uint8_t>;

TBytes Deflate(const TBytes& Plain, int Level, int Strategy, int WindowBits = 15)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, Level, Z_DEFLATED, WindowBits, 8, Strategy), Z_OK);
    TBytes out(deflateBound(&z, Plain.size()) + 16);
    z.next_in = const_cast<Bytef*>(Plain.data());
    z.avail_in = static_cast<uInt>(Plain.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// zlib's verdict on zlib-format data: the output, or nothing when refused (or past Limit).
bool ZlibInflate(const TBytes& Packed, size_t Limit, TBytes& Out)
{
    Out.assign(Limit, 0);
    uLongf size = Limit;
    if (uncompress(Out.data(), &size, Packed.data(), Packed.size()) != Z_OK) return false;
    Out.resize(size);
    return true;
}

TInflateStatus Ours(const TBytes& Packed, TBytes& Out, size_t Guess = 0, size_t Limit = 64 << 20)
{
    TInflated inflated;
    const TInflateStatus s = InflateZlib(Packed.data(), Packed.size(), Guess, Limit, inflated);
    Out.assign(inflated.Bytes.get(), inflated.Bytes.get() + inflated.Size);
    if (s == TInflateStatus::isOk) {
        EXPECT_EQ(inflated.InputUsed, Packed.size());
    }
    return s;
}

TBytes Random(size_t Size, uint32_t Seed)
{
    std::mt19937 rng(Seed);
    TBytes b(Size);
    for (uint8_t& v : b) v = static_cast<uint8_t>(rng());
    return b;
}

// Inputs that make every kind of block and match: text, incompressible bytes (stored blocks),
// long runs of one byte (distance 1, length 258), 32-bit pixels in runs (distance 4), short
// periods (3, 5, 6, 7), and a block repeated exactly 32 KiB later (the window's far end).
struct TCorpus {
    const char* Name;
    TBytes Plain;
};

std::vector<TCorpus> Corpora()
{
    std::vector<TCorpus> all;
    all.push_back({"empty", {}});
    all.push_back({"one byte", {0x41}});
    {
        std::string text;
        std::mt19937 rng(3);
        static const char* const words[] = {"Form", "Caption", "Border", "Bitmap", "Tile", "Hot", "Pressed", "Aqua"};
        while (text.size() < 100000) text += std::string(words[rng() % 8]) + (rng() % 3 ? " = " : "\n");
        all.push_back({"text", TBytes(text.begin(), text.end())});
    }
    all.push_back({"random", Random(70000, 5)});
    all.push_back({"zeros", TBytes(300000, 0)});
    {
        TBytes pixels;
        std::mt19937 rng(9);
        while (pixels.size() < 200000) {
            const uint32_t colour = rng() % 8 * 0x10203040u;
            for (unsigned n = 1 + rng() % 40; n > 0; --n)
                for (int i = 0; i < 4; ++i) pixels.push_back(static_cast<uint8_t>(colour >> (8 * i)));
        }
        all.push_back({"pixels", pixels});
    }
    {
        TBytes periods;
        std::mt19937 rng(11);
        for (unsigned period : {2u, 3u, 5u, 6u, 7u, 9u, 15u, 17u})
            for (int run = 0; run < 20; ++run) {
                const TBytes unit = Random(period, rng());
                for (unsigned n = 0; n < 3 + rng() % 300; ++n) periods.insert(periods.end(), unit.begin(), unit.end());
            }
        all.push_back({"short periods", periods});
    }
    {
        TBytes far = Random(32768, 13);
        const TBytes copy = far;
        far.insert(far.end(), copy.begin(), copy.end());
        far.insert(far.end(), copy.begin(), copy.begin() + 1000);
        all.push_back({"32 KiB back", far});
    }
    return all;
}

// Runs Check with the decoding loop this processor uses, and with the plain one where that is
// another.
template <class TCheck>
void WithEachLoop(TCheck Check)
{
    Check();
    if (!InflateDetail::Bmi2Usable()) return;
    InflateDetail::AllowBmi2(false);
    Check();
    InflateDetail::AllowBmi2(true);
}

void MatchesZlibAtEveryLevelAndStrategy();
TEST(Inflate, MatchesZlibAtEveryLevelAndStrategy) { WithEachLoop(MatchesZlibAtEveryLevelAndStrategy); }

void MatchesZlibAtEveryLevelAndStrategy()
{
    const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
    for (const TCorpus& corpus : Corpora()) {
        for (int strategy : strategies) {
            for (int level = 0; level <= 9; ++level) {
                const TBytes packed = Deflate(corpus.Plain, level, strategy);
                TBytes out;
                ASSERT_EQ(Ours(packed, out), TInflateStatus::isOk)
                    << corpus.Name << " level " << level << " strategy " << strategy;
                ASSERT_EQ(out, corpus.Plain) << corpus.Name << " level " << level << " strategy " << strategy;
            }
        }
        // Smaller windows make more, nearer matches; the data is the same.
        for (int bits : {9, 12}) {
            TBytes out;
            ASSERT_EQ(Ours(Deflate(corpus.Plain, 9, Z_DEFAULT_STRATEGY, bits), out), TInflateStatus::isOk);
            ASSERT_EQ(out, corpus.Plain) << corpus.Name << " window " << bits;
        }
    }
}

// The output buffer starts at the guess and grows; the limit holds to the byte.
TEST(Inflate, GrowsFromAnyGuessUpToTheLimit)
{
    const std::vector<TCorpus> corpora = Corpora();
    for (const TCorpus& corpus : corpora) {
        const size_t size = corpus.Plain.size();
        for (int strategy : {Z_DEFAULT_STRATEGY, Z_HUFFMAN_ONLY}) {
            const TBytes packed = Deflate(corpus.Plain, 6, strategy);
            for (size_t guess : {size_t{1}, size / 3 + 1, size, size + 1, size * 4 + 1000}) {
                TBytes out;
                ASSERT_EQ(Ours(packed, out, guess), TInflateStatus::isOk) << corpus.Name << " guess " << guess;
                ASSERT_EQ(out, corpus.Plain) << corpus.Name << " guess " << guess;
                ASSERT_EQ(Ours(packed, out, guess, size), TInflateStatus::isOk) << corpus.Name << " limit " << size;
                ASSERT_EQ(out, corpus.Plain) << corpus.Name;
                if (size > 0) {
                    EXPECT_EQ(Ours(packed, out, guess, size - 1), TInflateStatus::isTooLarge) << corpus.Name;
                }
            }
        }
    }
}

TEST(Inflate, TakesNothingAfterTheCheckValue)
{
    const TBytes plain = Corpora()[2].Plain;
    TBytes packed = Deflate(plain, 6, Z_DEFAULT_STRATEGY);
    const size_t size = packed.size();
    packed.insert(packed.end(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    TInflated out;
    ASSERT_EQ(InflateZlib(packed.data(), packed.size(), 0, 1 << 20, out), TInflateStatus::isOk);
    EXPECT_EQ(out.InputUsed, size);
    EXPECT_EQ(TBytes(out.Bytes.get(), out.Bytes.get() + out.Size), plain);
}

// Every cut of a stream, of each kind of block, anywhere before its last byte, is truncated.
TEST(Inflate, RefusesEveryCutAsTruncated)
{
    TBytes plain = Corpora()[2].Plain;
    plain.resize(3000);
    const TBytes random = Random(700, 17);
    plain.insert(plain.end(), random.begin(), random.end());
    for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED}) {
        for (int level : {0, 1, 9}) {
            const TBytes packed = Deflate(plain, level, strategy);
            for (size_t cut = 0; cut < packed.size(); ++cut) {
                TBytes out;
                ASSERT_EQ(Ours(TBytes(packed.begin(), packed.begin() + cut), out), TInflateStatus::isTruncated)
                    << "level " << level << " cut at " << cut << " of " << packed.size();
            }
        }
    }
}

// A writer of bit streams, least significant bit first, for hand-made damage.
struct TBitWriter {
    TBytes Bytes{0x78, 0x9C};
    uint64_t Acc = 0;
    unsigned Count = 0;
    void Bits(uint32_t Value, unsigned N)
    {
        Acc |= uint64_t{Value} << Count;
        Count += N;
        while (Count >= 8) {
            Bytes.push_back(static_cast<uint8_t>(Acc));
            Acc >>= 8;
            Count -= 8;
        }
    }
    // A Huffman code: most significant bit first.
    void Code(uint32_t Code, unsigned N)
    {
        for (unsigned i = N; i-- > 0;) Bits(Code >> i & 1, 1);
    }
    // Fixed-code literal/length symbols.
    void Fixed(unsigned Symbol)
    {
        if (Symbol < 144) Code(0x30 + Symbol, 8);
        else if (Symbol < 256) Code(0x190 + Symbol - 144, 9);
        else if (Symbol < 280) Code(Symbol - 256, 7);
        else Code(0xC0 + Symbol - 280, 8);
    }
    TBytes Finish(uint32_t Adler)
    {
        if (Count) Bits(0, 8 - Count);
        for (int i = 3; i >= 0; --i) Bytes.push_back(static_cast<uint8_t>(Adler >> (8 * i)));
        return Bytes;
    }
};

TBytes WithHeader(uint8_t Cmf, uint8_t Flg) { return {Cmf, Flg, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}; }

TEST(Inflate, RefusesEachKindOfDamageWithItsReason)
{
    const uint32_t adlerAB = Adler32(1, "AB", 2);
    struct TCase {
        const char* Name;
        TBytes Packed;
        TInflateStatus Expected;
    };
    std::vector<TCase> cases;
    cases.push_back({"empty", {}, TInflateStatus::isTruncated});
    cases.push_back({"header only", {0x78, 0x9C}, TInflateStatus::isTruncated});
    cases.push_back({"check bits", WithHeader(0x78, 0x9D), TInflateStatus::isBadHeader});
    cases.push_back({"method 7", WithHeader(0x77, 0x09), TInflateStatus::isBadHeader});
    cases.push_back({"window 64 KiB", WithHeader(0x88, 0x1C), TInflateStatus::isBadHeader});
    cases.push_back({"dictionary", WithHeader(0x78, 0xBB), TInflateStatus::isNeedsDictionary});
    cases.push_back({"the empty data is well", WithHeader(0x78, 0x9C), TInflateStatus::isOk});
    {
        TBitWriter w;
        w.Bits(1, 1);
        w.Bits(3, 2);
        cases.push_back({"block type 3", w.Finish(1), TInflateStatus::isBadBlockType});
    }
    {
        TBitWriter w;
        w.Bits(1, 1);
        w.Bits(0, 2);
        w.Bits(0, 5);
        w.Bits(0x0002, 16);
        w.Bits(0xFFFC, 16);  // should be 0xFFFD
        w.Bits('A', 8);
        w.Bits('B', 8);
        cases.push_back({"stored length", w.Finish(adlerAB), TInflateStatus::isBadStoredLength});
    }
    {
        TBitWriter w;
        w.Bits(1, 1);
        w.Bits(0, 2);
        w.Bits(0, 5);
        w.Bits(0x0002, 16);
        w.Bits(0xFFFD, 16);
        w.Bits('A', 8);
        w.Bits('B', 8);
        cases.push_back({"a good stored block", w.Finish(adlerAB), TInflateStatus::isOk});
        TBytes bad = cases.back().Packed;
        bad.back() ^= 1;
        cases.push_back({"check value", bad, TInflateStatus::isBadChecksum});
    }
    const auto fixed = [](std::initializer_list<unsigned> Symbols, std::initializer_list<uint32_t> Extra = {}) {
        TBitWriter w;
        w.Bits(1, 1);
        w.Bits(1, 2);
        for (unsigned s : Symbols) w.Fixed(s);
        for (uint32_t e : Extra) w.Code(e >> 8, e & 0xFF);  // a distance code: value << 8 | bits
        return w;
    };
    {
        TBitWriter w = fixed({'A', 257});  // length 3 ...
        w.Code(1, 5);                      // ... at distance 2, before the first byte
        w.Fixed(256);
        cases.push_back({"distance too far back", w.Finish(1), TInflateStatus::isBadDistance});
    }
    {
        TBitWriter w = fixed({'A', 'B', 257});
        w.Code(1, 5);  // distance 2
        w.Fixed(256);
        cases.push_back({"a match in reach", w.Finish(Adler32(1, "ABABA", 5)), TInflateStatus::isOk});
    }
    {
        TBitWriter w = fixed({'A', 286});
        cases.push_back({"length symbol 286", w.Finish(1), TInflateStatus::isBadCode});
    }
    {
        TBitWriter w = fixed({'A', 257});
        w.Code(30, 5);
        cases.push_back({"distance symbol 30", w.Finish(1), TInflateStatus::isBadCode});
    }
    {
        // A dynamic block with 287 literal/length codes.
        TBitWriter w;
        w.Bits(1, 1);
        w.Bits(2, 2);
        w.Bits(30, 5);
        w.Bits(0, 5);
        w.Bits(0, 4);
        cases.push_back({"287 length codes", w.Finish(1), TInflateStatus::isBadCodeLengths});
    }
    {
        // The code-length code: one symbol of one bit is incomplete, which it may never be.
        TBitWriter w;
        w.Bits(1, 1);
        w.Bits(2, 2);
        w.Bits(0, 5);
        w.Bits(0, 5);
        w.Bits(0, 4);
        for (int i = 0; i < 4; ++i) w.Bits(i == 3 ? 1 : 0, 3);  // symbol 0 of length 1
        w.Bits(0, 32);
        cases.push_back({"incomplete code-length code", w.Finish(1), TInflateStatus::isBadCodeLengths});
    }
    {
        // Repeat the previous length first thing.
        TBitWriter w;
        w.Bits(1, 1);
        w.Bits(2, 2);
        w.Bits(0, 5);
        w.Bits(0, 5);
        w.Bits(0, 4);
        // Symbols 16, 17 (2 bits each), 18 (2 bits), 0 (2 bits): a complete code.
        for (int i = 0; i < 4; ++i) w.Bits(2, 3);
        w.Code(1, 2);  // in code order 0, 16, 17, 18: symbol 16
        w.Bits(0, 2);
        w.Bits(0, 32);
        cases.push_back({"repeat with nothing before", w.Finish(1), TInflateStatus::isBadCodeLengths});
    }

    for (const TCase& c : cases) {
        TBytes out;
        EXPECT_EQ(Ours(c.Packed, out), c.Expected) << c.Name;
        // zlib agrees on which are refused.
        TBytes expected;
        EXPECT_EQ(ZlibInflate(c.Packed, 1 << 16, expected), c.Expected == TInflateStatus::isOk) << c.Name;
        if (c.Expected == TInflateStatus::isOk) {
            EXPECT_EQ(out, expected) << c.Name;
        }
        EXPECT_STRNE(InflateStatusText(c.Expected), "unknown error");
    }
}

// zlib's verdict on raw DEFLATE data: the output and the input it took, or false when refused
// (or past Limit).
bool ZlibInflateRaw(const TBytes& Packed, size_t Limit, TBytes& Out, size_t& Used)
{
    z_stream z{};
    EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
    Out.assign(Limit, 0);
    z.next_in = const_cast<Bytef*>(Packed.data());
    z.avail_in = static_cast<uInt>(Packed.size());
    z.next_out = Out.data();
    z.avail_out = static_cast<uInt>(Out.size());
    const bool ended = inflate(&z, Z_FINISH) == Z_STREAM_END;
    Out.resize(z.total_out);
    Used = z.total_in;
    inflateEnd(&z);
    return ended;
}

// Every bit of a small stream of each block kind flipped, and random bytes: refused exactly when
// zlib refuses, and the same bytes from the same input when both accept. Raw data, so that no
// check value hides a difference in the rules.
void AgreesWithZlibOnDamagedData();
TEST(Inflate, AgreesWithZlibOnDamagedData) { WithEachLoop(AgreesWithZlibOnDamagedData); }

void AgreesWithZlibOnDamagedData()
{
    TBytes plain = Corpora()[2].Plain;
    plain.resize(1500);
    const TBytes random = Random(300, 19);
    plain.insert(plain.end(), random.begin(), random.end());
    std::vector<TBytes> streams;
    for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED, Z_RLE}) streams.push_back(Deflate(plain, 9, strategy, -15));
    streams.push_back(Deflate(plain, 0, Z_DEFAULT_STRATEGY, -15));
    std::mt19937 rng(23);
    for (int i = 0; i < 5000; ++i) streams.push_back(Random(1 + rng() % 200, rng()));
    size_t refused = 0, compared = 0;
    const auto compare = [&](const TBytes& Packed) {
        TBytes theirs;
        size_t used = 0;
        const bool zlibTook = ZlibInflateRaw(Packed, 1 << 16, theirs, used);
        TInflated ours;
        const TInflateStatus s = InflateRaw(Packed.data(), Packed.size(), 0, 1 << 16, ours);
        ASSERT_EQ(s == TInflateStatus::isOk, zlibTook) << InflateStatusText(s) << " at " << compared;
        if (zlibTook) {
            ASSERT_EQ(TBytes(ours.Bytes.get(), ours.Bytes.get() + ours.Size), theirs);
            ASSERT_EQ(ours.InputUsed, used);
        }
        refused += !zlibTook;
        ++compared;
    };
    for (size_t k = 0; k < 4; ++k) {
        for (size_t bit = 0; bit < streams[k].size() * 8; ++bit) {
            TBytes damaged = streams[k];
            damaged[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
            compare(damaged);
        }
    }
    for (size_t k = 4; k < streams.size(); ++k) compare(streams[k]);
    // Both verdicts were met often, or this compared little.
    EXPECT_GT(refused, compared / 10);
    EXPECT_GT(compared - refused, compared / 20);
}

TEST(Inflate, RawDataHasNoHeaderOrCheckValue)
{
    const TBytes plain = Corpora()[5].Plain;
    const TBytes packed = Deflate(plain, 6, Z_DEFAULT_STRATEGY, -15);
    TInflated out;
    ASSERT_EQ(InflateRaw(packed.data(), packed.size(), 0, 1 << 20, out), TInflateStatus::isOk);
    EXPECT_EQ(out.InputUsed, packed.size());
    EXPECT_EQ(TBytes(out.Bytes.get(), out.Bytes.get() + out.Size), plain);
}

}  // namespace
