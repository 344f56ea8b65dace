// Loading a visual-style module of 400 bitmaps with an INI of 3,000 lines, against only reading
// the same file's bytes: the load must stay a small multiple of the read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench/ratio_reporter.h"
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
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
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

void BM_LoadTheme(benchmark::State& state)
{
    for (auto _ : state) {
        auto theme = Create<TGzThemeMsStyles>();
        if (!theme->LoadFromFile(SampleFile())) state.SkipWithError("load");
        benchmark::DoNotOptimize(theme.get());
    }
}
BENCHMARK(BM_LoadTheme);

}  // namespace

int main(int argc, char** argv)
{
    TRatioReporter::Initialize(&argc, argv);
    TRatioReporter reporter(TRatioReporter::tkReal);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto theme = Create<TGzThemeMsStyles>();
    theme->LoadFromFile(SampleFile());
    std::printf("module %ju bytes, %d images loaded, %zu INI lines\n",
                static_cast<uintmax_t>(std::filesystem::file_size(SampleFile())), theme->Images.Count(),
                theme->Ini.Lines().size());
    reporter.PrintRatio("msstyles_load", "BM_LoadTheme", "BM_ReadFile");
    std::error_code ec;
    std::filesystem::remove(SampleFile(), ec);
    return 0;
}
