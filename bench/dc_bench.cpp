// SPDX-License-Identifier: MIT
// Device-context throughput: filling and copying the main window's 370 x 370 client area
// against memcpy of the same bytes, and drawing the memo's 42-line block of Chinese text with a
// warm glyph cache, in nanoseconds per glyph. Ends with one ratio line per comparison.
#include "platform/dc.h"
#include "platform/utf16.h"
#include "updater/Unit1_texts.h"

#include <benchmark/benchmark.h>

#include "bench/bench_main.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int32_t kSide = 370;
// Only the left 370 pixels of the first 370 rows are touched; each row begins kStride pixels after
// the one before.
constexpr int32_t kStride = 400;  // a wider buffer, as a window's back buffer would be

struct TBuffer {
    // Every pixel starts as opaque grey, so no copy reads an unset buffer.
    std::vector<uint32_t> Pixels = std::vector<uint32_t>(static_cast<size_t>(kStride) * kStride, 0xFF808080u);
    TPixelView View() { return TPixelView{Pixels.data(), kStride, kStride, kStride}; }
};

void BM_Memcpy(benchmark::State& state)
{
    TBuffer a, b;
    for (auto _ : state) {
        // Copies row by row, the same 370 pixels of each row that FillRect and BitBlt touch.
        for (int32_t y = 0; y < kSide; ++y)
            std::memcpy(b.Pixels.data() + static_cast<size_t>(y) * kStride,
                        a.Pixels.data() + static_cast<size_t>(y) * kStride, kSide * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
    // 370 * 370 * 4 = 547,600 bytes each iteration.
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}
BENCHMARK(BM_Memcpy);

void BM_FillRect(benchmark::State& state)
{
    TBuffer a;
    TDeviceContext dc(a.View());
    // The brush is made once, outside the timing, so only the fill is measured.
    const TLogBrush brush = CreateSolidBrush(RGB(10, 20, 30));
    for (auto _ : state) {
        dc.FillRect({0, 0, kSide, kSide}, brush);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}
BENCHMARK(BM_FillRect);

void BM_BitBlt(benchmark::State& state)
{
    TBuffer a, b;
    TDeviceContext src(a.View()), dst(b.View());
    for (auto _ : state) {
        dst.BitBlt(0, 0, kSide, kSide, src, 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}
BENCHMARK(BM_BitBlt);

std::vector<std::u16string> MemoLines()
{
    std::vector<std::u16string> lines;
    for (const std::string& s : Unit1Texts::InitialMemoLines()) {
        // UTF-8 to UTF-16; the memo's texts are all in the basic plane.
        std::u16string w;
        for (size_t i = 0; i < s.size();) {
            const auto b = static_cast<unsigned char>(s[i]);
            // The lead byte gives the sequence's length: below 0x80 one byte, below 0xE0 two,
            // below 0xF0 three, otherwise four.
            const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            // Keeps the lead byte's payload bits, e.g. for three bytes 0x7F >> 3 = 0x0F; E4 B8 AD
            // then builds 0x4, 0x138 and finally 0x4E2D.
            char32_t c = len == 1 ? b : b & (0x7F >> len);
            for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            // The cast keeps only 16 bits, so the texts must stay in the basic plane.
            w += static_cast<char16_t>(c);
            i += static_cast<size_t>(len);
        }
        lines.push_back(w);
    }
    return lines;
}

void BM_ChineseText(benchmark::State& state)
{
    const bool mono = state.range(0) != 0;
    // 700 rows hold 42 lines at 16 pixels each (672 rows).
    std::vector<uint32_t> pixels(static_cast<size_t>(kSide) * 700, 0xFFFFFFFFu);
    TDeviceContext dc(TPixelView{pixels.data(), kSide, 700, kSide});
    TLogFont lf;
    lf.FaceName = "華康細圓體";
    lf.Height = -12;
    dc.SelectFont(TRealisedFont::Create(lf));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextMonochrome(mono);
    const auto lines = MemoLines();
    int64_t glyphs = 0;
    // Counts code points, so the rate is per glyph drawn rather than per UTF-16 unit.
    for (const auto& l : lines) glyphs += static_cast<int64_t>(DecodeUtf16(l).size());
    auto drawAll = [&] {
        int32_t y = 0;
        for (const auto& l : lines) {
            dc.TextOut(0, y, l);
            y += 16;
        }
    };
    // An untimed pass first, so the timed passes measure drawing from cached glyphs only.
    drawAll();  // warms the glyph cache
    for (auto _ : state) {
        drawAll();
        benchmark::ClobberMemory();
    }
    // kIsRate divides by the elapsed time and kInvert turns that into time per glyph.
    state.counters["ns_per_glyph"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(glyphs),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChineseText)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv)
{
    // The text benchmark has no ratio line; its per-glyph counter is its figure.
    return RunBenchmarks(argc, argv, TRatioReporter::tkReal, [&](const TRatioReporter& reporter) {
        reporter.PrintRatio("fill_370_vs_memcpy", "BM_FillRect", "BM_Memcpy");
        reporter.PrintRatio("copy_370_vs_memcpy", "BM_BitBlt", "BM_Memcpy");
    });
}
