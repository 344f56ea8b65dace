// SPDX-License-Identifier: MIT
// Our one-shot inflate against zlib's inflate of the same bytes from memory to memory, both
// checking the Adler-32: on the stored Aqua theme's skin (the bytes every start-up inflates) and
// on a larger mixed corpus (text, 32-bit pixel runs, incompressible bytes, long runs of one
// byte). Ours allocates its output inside the timed loop; the peer's buffer is made once.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_main.h"
#include "bench/zlib_peer.h"
#include "resources/Stored_aqua.h"
#include "theme/Gz_inflate.h"

namespace {

// The envelope (kind, name length, "Aqua", length), the skin's sign and magic come before the
// zlib stream.
constexpr size_t kSkinDataOffset = 1 + 4 + 4 + 8 + 5 + 4;

std::string_view AquaPacked()
{
    const std::string_view stored = StoredAquaTheme();
    return stored.substr(kSkinDataOffset);
}

std::vector<uint8_t> MixedPlain()
{
    std::vector<uint8_t> plain;
    std::mt19937 rng(1);
    static const char* const words[] = {"Form", "Caption", "Border", "Left", "Top",   "Bitmap",
                                        "Tile", "Stretch", "Margin", "Hot",  "Glyph", "Aqua"};
    while (plain.size() < (4u << 20)) {
        switch (rng() % 4) {
        case 0:
            for (int i = 0; i < 2000; ++i) {
                const std::string w = std::string(words[rng() % 12]) + (rng() % 3 ? " = " : "\n");
                plain.insert(plain.end(), w.begin(), w.end());
            }
            break;
        case 1:
            for (int run = 0; run < 1000; ++run) {
                const uint32_t colour = rng() % 16 * 0x01030507u | 0xFF000000u;
                for (unsigned n = 1 + rng() % 24; n > 0; --n)
                    for (int b = 0; b < 4; ++b) plain.push_back(static_cast<uint8_t>(colour >> (8 * b)));
            }
            break;
        case 2:
            for (int i = 0; i < 8000; ++i) plain.push_back(static_cast<uint8_t>(rng()));
            break;
        default: plain.insert(plain.end(), 1000 + rng() % 20000, static_cast<uint8_t>(rng() % 3)); break;
        }
    }
    return plain;
}

const std::vector<uint8_t>& MixedPacked()
{
    static const std::vector<uint8_t> packed = [] {
        const std::vector<uint8_t> plain = MixedPlain();
        uLongf size = compressBound(plain.size());
        std::vector<uint8_t> out(size);
        compress2(out.data(), &size, plain.data(), plain.size(), 6);
        out.resize(size);
        return out;
    }();
    return packed;
}

void InflateOurs(benchmark::State& state, const void* Packed, size_t Size, size_t Guess)
{
    const auto* in = static_cast<const uint8_t*>(Packed);
    for (auto _ : state) {
        TInflated out;
        if (InflateZlib(in, Size, Guess, size_t{64} << 20, out) != TInflateStatus::isOk) state.SkipWithError("inflate");
        benchmark::DoNotOptimize(out.Bytes.get());
    }
}

// The skin's reader guesses twelve times the packed size, as here.
void BM_OursAqua(benchmark::State& state)
{
    InflateOurs(state, AquaPacked().data(), AquaPacked().size(), AquaPacked().size() * 12);
}
BENCHMARK(BM_OursAqua);

void BM_ZlibAqua(benchmark::State& state) { InflateWithZlib(state, AquaPacked().data(), AquaPacked().size(), 1 << 20); }
BENCHMARK(BM_ZlibAqua);

void BM_OursMixed(benchmark::State& state) { InflateOurs(state, MixedPacked().data(), MixedPacked().size(), 0); }
BENCHMARK(BM_OursMixed);

void BM_ZlibMixed(benchmark::State& state)
{
    InflateWithZlib(state, MixedPacked().data(), MixedPacked().size(), 8 << 20);
}
BENCHMARK(BM_ZlibMixed);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, TRatioReporter::tkCpu, [&](const TRatioReporter& reporter) {
        std::printf("stored skin %zu packed bytes, mixed corpus %zu packed bytes\n", AquaPacked().size(),
                    MixedPacked().size());
        reporter.PrintRatio("inflate_ours_over_zlib", "BM_OursAqua", "BM_ZlibAqua");
        reporter.PrintRatio("inflate_ours_over_zlib_mixed", "BM_OursMixed", "BM_ZlibMixed");
    });
}
