// SPDX-License-Identifier: MIT
// Loading a skin of the main window theme's shape (43 bitmaps of about 290 KB of pixels, 23
// object trees) stored with the maximum compression, against zlib's inflate of the same
// compressed bytes from memory to memory: the ratio says what parsing, object creation and link
// binding add on top of the decompression every load needs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/zlib_peer.h"
#include "framework/Classes.h"
#include "graphics/Gz_bitmap.h"
#include "skin/Theme_fc3objects_source.h"

namespace {

std::unique_ptr<TFcSkinObject> Tree(int Index)
{
    auto root = Create<TFcSkinObject>();
    root->SetName("Object" + std::to_string(Index));
    root->SetBoundsRect({0, 0, 300, 200});
    for (int i = 0; i < 10; ++i) {
        auto* c = CreateOwned<TFcBitmapObject>(*root);
        c->SetName("Part" + std::to_string(i));
        c->SetAlign(i % 2 ? saTop : saLeft);
        c->Bitmap.Name = "bitmap" + std::to_string((Index + i) % 43) + ".bmp";
        c->Bitmap.SetRect({0, 0, 12, 12});
        c->MarginLeft = c->MarginTop = c->MarginRight = c->MarginBottom = 3;
        c->SetBoundsRect({0, 0, 12, 12});
    }
    return root;
}

const std::string& Stored()
{
    static const std::string bytes = [] {
        RegisterSkinObjects();
        RegisterSkinFilters();
        TFcSkinSource s;
        for (int i = 0; i < 43; ++i) {
            auto b = std::make_unique<TgzBitmap>();
            b->SetSize(44, 38);  // 43 x 44 x 38 x 4 bytes: about the theme's pixel data
            for (int y = 0; y < 38; ++y)
                for (int x = 0; x < 44; ++x)
                    b->SetPixel(x, y, x < 2 && y < 2 ? gzTransparentVar : gzColor(x * 5, y * 6, i * 5, 255));
            b->Name = "bitmap" + std::to_string(i) + ".bmp";
            b->Transparent = true;
            s.Bitmaps().Add(std::move(b));
        }
        for (int i = 0; i < 23; ++i) s.AddLoaded(Tree(i));
        TClass saved = DefaultFilter;
        DefaultFilter = TFcSkinFilterMaxCompression::StaticClass();
        TStringStream out;
        s.SaveToStream(out);
        DefaultFilter = saved;
        return out.DataString();
    }();
    return bytes;
}

void BM_LoadSkin(benchmark::State& state)
{
    TStringStream in(Stored());
    for (auto _ : state) {
        in.SetPosition(0);
        TFcSkinSource s;
        if (!s.LoadFromStream(in)) state.SkipWithError("load");
        benchmark::DoNotOptimize(s.GetCount());
    }
}
BENCHMARK(BM_LoadSkin);

void BM_ZlibInflate(benchmark::State& state)
{
    // The compressed data starts after the sign and the magic.
    InflateWithZlib(state, Stored().data() + 9, Stored().size() - 9, 4 << 20);
}
BENCHMARK(BM_ZlibInflate);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, TRatioReporter::tkCpu, [&](const TRatioReporter& reporter) {
        std::printf("stored skin %zu bytes\n", Stored().size());
        reporter.PrintRatio("skin_load_over_zlib_inflate", "BM_LoadSkin", "BM_ZlibInflate");
    });
}
