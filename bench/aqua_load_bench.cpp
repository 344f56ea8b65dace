// SPDX-License-Identifier: MIT
// Loading the stored Aqua theme as the main window does at start-up (the kind-2 envelope read,
// the skin-file kind found, the skin inflated, 43 bitmaps, 23 object trees with their links
// bound, the three tables, the kind's reset) against zlib's inflate of the same compressed bytes
// from memory to memory: the ratio says what all that adds to the inflate every load needs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "bench/bench_main.h"
#include "bench/zlib_peer.h"
#include "controls/Gz_theme_kinds.h"
#include "framework/Classes.h"
#include "resources/Stored_aqua.h"
#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3objects_source.h"
#include "theme/Gz_engine.h"

namespace {

// The envelope (kind, name, length) and the skin's sign and magic come before the zlib stream.
constexpr size_t kEnvelopeBytes = 1 + 4 + 8;
constexpr size_t kSkinHeaderBytes = 5 + 4;

void BM_LoadStoredAqua(benchmark::State& state)
{
    RegisterThemeKinds();
    const std::string_view stored = StoredAquaTheme();
    TStringStream value{std::string(stored)};
    for (auto _ : state) {
        // As the theme list's item reads its property and hands the theme out: the kinds are
        // probed, the skin-file kind loads the skin and resets (its working copy, its objects).
        value.SetPosition(0);
        TGzThemeStream item;
        item.ReadThemeStream(value);
        std::unique_ptr<TgzTheme> theme = item.GetTheme();
        auto* skin = dynamic_cast<TGzSkinFile*>(theme.get());
        if (!skin || skin->StoredSource().GetCount() != 23) state.SkipWithError("load");
        benchmark::DoNotOptimize(theme.get());
    }
}
BENCHMARK(BM_LoadStoredAqua);

void BM_InflateStoredAqua(benchmark::State& state)
{
    const std::string_view stored = StoredAquaTheme();
    const size_t skip = kEnvelopeBytes + 4 + kSkinHeaderBytes;  // + the name "Aqua"
    InflateWithZlib(state, stored.data() + skip, stored.size() - skip, 1 << 20);
}
BENCHMARK(BM_InflateStoredAqua);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, TRatioReporter::tkCpu, [&](const TRatioReporter& reporter) {
        std::printf("stored theme %zu bytes\n", StoredAquaTheme().size());
        reporter.PrintRatio("aqua_load", "BM_LoadStoredAqua", "BM_InflateStoredAqua");
    });
}
