// Loading the stored Aqua theme as the main window does at start-up (the kind-2 envelope read,
// the skin inflated, 43 bitmaps, 23 object trees with their links bound, the three tables),
// against zlib's inflate of the same compressed bytes from memory to memory: the ratio says what
// the envelope, parsing, object creation and link binding add to the inflate every load needs.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "bench/ratio_reporter.h"
#include "framework/Classes.h"
#include "resources/Stored_aqua.h"
#include "skin/Theme_fc3objects_source.h"
#include "theme/Gz_engine.h"

namespace {

// The envelope (kind, name, length) and the skin's sign and magic come before the zlib stream.
constexpr size_t kEnvelopeBytes = 1 + 4 + 8;
constexpr size_t kSkinHeaderBytes = 5 + 4;

void BM_LoadStoredAqua(benchmark::State& state)
{
    RegisterSkinObjects();
    RegisterSkinFilters();
    const std::string_view stored = StoredAquaTheme();
    TStringStream value{std::string(stored)};
    for (auto _ : state) {
        value.SetPosition(0);
        TGzThemeStream item;
        item.ReadThemeStream(value);
        item.Data.SetPosition(0);
        auto source = Create<TFcSkinSource>();
        if (!source->LoadFromStream(item.Data) || source->GetCount() != 23) state.SkipWithError("load");
        benchmark::DoNotOptimize(source->Bitmaps().Count());
    }
}
BENCHMARK(BM_LoadStoredAqua);

void BM_InflateStoredAqua(benchmark::State& state)
{
    const std::string_view stored = StoredAquaTheme();
    const size_t skip = kEnvelopeBytes + 4 + kSkinHeaderBytes;  // + the name "Aqua"
    const auto* packed = reinterpret_cast<const Bytef*>(stored.data() + skip);
    const uInt packedSize = static_cast<uInt>(stored.size() - skip);
    std::vector<uint8_t> out(1 << 20);
    for (auto _ : state) {
        z_stream z{};
        inflateInit(&z);
        z.next_in = const_cast<Bytef*>(packed);
        z.avail_in = packedSize;
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        if (inflate(&z, Z_FINISH) != Z_STREAM_END) state.SkipWithError("inflate");
        inflateEnd(&z);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_InflateStoredAqua);

}  // namespace

int main(int argc, char** argv)
{
    TRatioReporter::Initialize(&argc, argv);
    TRatioReporter reporter(TRatioReporter::tkCpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("stored theme %zu bytes\n", StoredAquaTheme().size());
    reporter.PrintRatio("aqua_load", "BM_LoadStoredAqua", "BM_InflateStoredAqua");
    return 0;
}
