// SPDX-License-Identifier: MIT
// Loading a visual-style module of 400 bitmaps with an INI of 3,000 lines and drawing one
// button, against only reading the same file's bytes: the load must stay a small multiple of
// the read. The read moves with the page cache, so the load is also set against copying the
// pixels of the bitmaps the theme holds, the least their decoding could cost, which only the
// processor bounds. A load followed by a draw of every element of the gallery decodes every
// image the theme draws: putting decoding off to first use must not make that grow.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "bench/bench_main.h"
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "msstyles/Theme_msux.h"
#include "platform/resource_module.h"
#include "tools/msstyles_gen/sample_style.h"
#include "tools/theme/theme_elements.h"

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

// The bitmap resources of every image the theme holds, found in the file's bytes once.
struct TPixelSources {
    std::unique_ptr<TResourceModule> Module;
    std::vector<std::span<const uint8_t>> Bitmaps;
};

const TPixelSources& PixelSources()
{
    static const TPixelSources sources = [] {
        TPixelSources s;
        s.Module = TResourceModule::FromFile(SampleFile());
        auto theme = Create<TGzThemeMsStyles>();
        if (!s.Module || !theme->LoadFromFile(SampleFile()))
            throw std::runtime_error("the sample module does not load");
        for (int i = 0; i < theme->Images.Count(); ++i) {
            std::u16string name;
            for (const char c : theme->Images.GetImage(i)->Name) name += static_cast<char16_t>(c);
            std::span<const uint8_t> data;
            if (s.Module->Find(TResourceId::Of(RT_BITMAP), TResourceId::Of(name), data)) s.Bitmaps.push_back(data);
        }
        return s;
    }();
    return sources;
}

// A plain copy of every image's pixels into memory of its own, as a decode of 32-bit pixels
// at its cheapest would make it.
void BM_CopyPixels(benchmark::State& state)
{
    const TPixelSources& sources = PixelSources();
    for (auto _ : state) {
        for (const std::span<const uint8_t> data : sources.Bitmaps) {
            const size_t pixels = data.size() / 4;
            std::unique_ptr<uint32_t[]> copy(new uint32_t[pixels]);
            std::memcpy(copy.get(), data.data(), pixels * 4);
            benchmark::DoNotOptimize(copy.get());
        }
    }
}
BENCHMARK(BM_CopyPixels);

// Loading, then drawing every element of the gallery in each of its states.
void LoadAndDrawGallery(TgzBitmap& Target)
{
    auto theme = Create<TGzThemeMsStyles>();
    if (!theme->LoadFromFile(SampleFile())) throw std::runtime_error("the sample module does not load");
    for (const TThemeElement& e : ThemeElements())
        for (const std::string& s : e.States)
            DrawThemeElement(*theme, e, s, *Target.GetCanvas(), TRect{0, 0, e.Width, e.Height});
}

void BM_LoadGallery(benchmark::State& state)
{
    TgzBitmap target;
    target.SetSize(400, 300);
    for (auto _ : state) {
        LoadAndDrawGallery(target);
        benchmark::DoNotOptimize(target.Bits());
    }
}
BENCHMARK(BM_LoadGallery);

}  // namespace

int main(int argc, char** argv)
{
    SampleFile();  // written before anything is measured
    return RunBenchmarks(argc, argv, TRatioReporter::tkReal, [&](const TRatioReporter& reporter) {
        TgzBitmap target;
        target.SetSize(75, 23);
        // Each alone, for instruction counts (valgrind --toggle-collect).
        LoadAndDrawButton(target);
        TgzBitmap sheet;
        sheet.SetSize(400, 300);
        LoadAndDrawGallery(sheet);
        auto theme = Create<TGzThemeMsStyles>();
        theme->LoadFromFile(SampleFile());
        std::printf("module %ju bytes, %d images loaded, %zu INI lines\n",
                    static_cast<uintmax_t>(std::filesystem::file_size(SampleFile())), theme->Images.Count(),
                    theme->Ini.Lines().size());
        reporter.PrintRatio("msstyles_load", "BM_LoadTheme", "BM_ReadFile");
        reporter.PrintRatio("msstyles_load_over_pixel_copy", "BM_LoadTheme", "BM_CopyPixels");
        reporter.PrintRatio("msstyles_load_gallery", "BM_LoadGallery", "BM_ReadFile");
        reporter.PrintRatio("msstyles_load_gallery_over_pixel_copy", "BM_LoadGallery", "BM_CopyPixels");
        std::error_code ec;
        std::filesystem::remove(SampleFile(), ec);
    });
}
