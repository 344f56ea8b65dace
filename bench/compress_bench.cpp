// SPDX-License-Identifier: MIT
// Decompressing a stored theme's worth of data (379,946 bytes, the size of the main window's
// theme) through TDecompressionStream over a memory stream, against zlib's inflate of the same
// bytes from memory to memory; and the check value that ends such data, ours against zlib's, over
// the same bytes. Ends with the ratios of the processor times: the machines these run on are
// shared, and wall time there measures the neighbours.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/zlib_peer.h"
#include "framework/Classes.h"
#include "theme/Gz_adler32.h"
#include "theme/Gz_compress.h"

namespace {

constexpr size_t kPayload = 379946;

const std::string& Plain()
{
    static const std::string data = [] {
        static const char* const words[] = {"Form",    "Caption", "Border", "Left",    "Top",    "Right",
                                            "Bottom",  "Bitmap",  "Tile",   "Stretch", "Margin", "Hot",
                                            "Pressed", "Normal",  "Glyph",  "Aqua"};
        std::mt19937 rng(1);
        std::string s;
        while (s.size() < kPayload) {
            s += words[rng() % 16];
            s += (rng() % 3) ? " = " : std::to_string(rng() % 1000) + "\n";
            // Pixel rows: runs of a few colours, as the theme's bitmaps are.
            if (rng() % 4 == 0) s.append(8 + rng() % 40, static_cast<char>(rng() % 4));
        }
        s.resize(kPayload);
        return s;
    }();
    return data;
}

const std::vector<uint8_t>& Packed()
{
    static const std::vector<uint8_t> packed = [] {
        TMemoryStream out;
        {
            TCompressionStream z(TCompressionLevel::clDefault, out);
            z.Write(Plain().data(), static_cast<int64_t>(Plain().size()));
            z.Finish();
        }
        return std::vector<uint8_t>(out.Memory(), out.Memory() + out.Size());
    }();
    return packed;
}

void BM_InflateStream(benchmark::State& state)
{
    TMemoryStream source;
    source.Write(Packed().data(), static_cast<int64_t>(Packed().size()));
    std::vector<char> out(kPayload);
    const auto readSize = static_cast<int64_t>(state.range(0));
    for (auto _ : state) {
        source.SetPosition(0);
        TDecompressionStream z(source);
        int64_t total = 0;
        for (int64_t n; (n = z.Read(out.data() + total, std::min<int64_t>(readSize, kPayload - total))) > 0;)
            total += n;
        if (total != static_cast<int64_t>(kPayload)) state.SkipWithError("short");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kPayload));
}
BENCHMARK(BM_InflateStream)->Arg(kPayload)->Arg(4096);

void BM_ZlibInflate(benchmark::State& state)
{
    InflateWithZlib(state, Packed().data(), Packed().size(), kPayload);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kPayload));
}
BENCHMARK(BM_ZlibInflate);

void BM_Adler32(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Adler32(1, Plain().data(), Plain().size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kPayload));
}
BENCHMARK(BM_Adler32);

void BM_ZlibAdler32(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(adler32_z(1, reinterpret_cast<const Bytef*>(Plain().data()), Plain().size()));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kPayload));
}
BENCHMARK(BM_ZlibAdler32);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, TRatioReporter::tkCpu, [&](const TRatioReporter& reporter) {
        std::printf("payload %zu bytes, compressed %zu bytes\n", kPayload, Packed().size());
        reporter.PrintRatio("inflate_stream_4k_reads_over_zlib", "BM_InflateStream/4096", "BM_ZlibInflate");
        reporter.PrintRatio("inflate_stream_over_zlib", "BM_InflateStream/379946", "BM_ZlibInflate");
        reporter.PrintRatio("adler32_over_zlib", "BM_Adler32", "BM_ZlibAdler32");
    });
}
