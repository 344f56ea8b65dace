// Loading a visual-style module of 400 bitmaps with an INI of 3,000 lines and drawing one
// button, against only reading the same file's bytes: the load must stay a small multiple of
// the read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "bench/bench_main.h"
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "msstyles/Theme_msux.h"
#include "tools/msstyles_gen/sample_style.h"

namespace {

const std::string& SampleFile()
{
    static const std::string path = [] {
        TSampleStyleOptions o;
        o.ImagesPerSection = 4;  // 100 sections x 4 images of one colour scheme
        o.ImageSize = 32;
        o.IniLines = 3000;
        const std::string p = (std::filesystem::temp_directory_path() / "qx5_msstyles_bench.msstyles").string();
        const std::vector<uint8_t> bytes = WriteSampleStyle(o);
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p;
    }();
    return path;
}

void BM_ReadFile(benchmark::State& state)
{
    for (auto _ : state) {
        std::ifstream in(SampleFile(), std::ios::binary | std::ios::ate);
        std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_ReadFile);

// Loading and drawing one button, so that nothing the load put off is left out of the measure.
void LoadAndDrawButton(TgzBitmap& Target)
{
    auto theme = Create<TGzThemeMsStyles>();
    if (!theme->LoadFromFile(SampleFile())) throw std::runtime_error("the sample module does not load");
    theme->ButtonDraw(kbscButton, *Target.GetCanvas(), ButtonInfo(TRect{0, 0, 75, 23}, kbdsHot), "default");
}

void BM_LoadTheme(benchmark::State& state)
{
    TgzBitmap target;
    target.SetSize(75, 23);
    for (auto _ : state) {
        LoadAndDrawButton(target);
        benchmark::DoNotOptimize(target.Bits());
    }
}
BENCHMARK(BM_LoadTheme);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, TRatioReporter::tkReal, [&](const TRatioReporter& reporter) {
        TgzBitmap target;
        target.SetSize(75, 23);
        LoadAndDrawButton(target);  // alone, for instruction counts (valgrind --toggle-collect)
        auto theme = Create<TGzThemeMsStyles>();
        theme->LoadFromFile(SampleFile());
        std::printf("module %ju bytes, %d images loaded, %zu INI lines\n",
                    static_cast<uintmax_t>(std::filesystem::file_size(SampleFile())), theme->Images.Count(),
                    theme->Ini.Lines().size());
        reporter.PrintRatio("msstyles_load", "BM_LoadTheme", "BM_ReadFile");
        std::error_code ec;
        std::filesystem::remove(SampleFile(), ec);
    });
}
