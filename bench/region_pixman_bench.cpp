// SPDX-License-Identifier: MIT
// Region operations against pixman's regions on the same data: a window shape built from one
// rectangle per pixel run (as a colour-keyed bitmap yields it), union and difference of two
// grids of squares, and point tests. Ends with one ratio line per comparison.
#include "platform/region.h"

#include <benchmark/benchmark.h>

#include <pixman.h>
#include "bench/bench_main.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// A 400 x 300 window shape: rounded top corners, a notch on the right of row 23, and a
// two-run row every 10 rows.
std::vector<TRect> ShapeRuns()
{
    std::vector<TRect> runs;
    // Rows 0 to 3 are inset on both sides by cut[y], so row 0 spans 4..396, row 1 spans 2..398,
    // and rows 2 and 3 span 1..399.
    const int cut[4] = {4, 2, 1, 1};
    for (int y = 0; y < 300; ++y) {
        // Rows from 4 on span the full width, except that row 23 ends at 399. For example, y = 2
        // gives left 1 and right 399.
        const int left = y < 4 ? cut[y] : 0, right = y < 4 ? 400 - cut[y] : (y == 23 ? 399 : 400);
        // Rows 5, 15, …, 295 split into two runs with a gap from 180 to 190, so the 300 rows yield
        // 330 runs.
        if (y % 10 == 5) {
            runs.push_back(Rect(left, y, 180, y + 1));
            runs.push_back(Rect(190, y, right, y + 1));
        } else {
            runs.push_back(Rect(left, y, right, y + 1));
        }
    }
    return runs;
}

// Squares of 10 pixels every 14 pixels over 40 x 40 cells, shifted by (dx, dy).
std::vector<TRect> Grid(int dx, int dy)
{
    std::vector<TRect> squares;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) squares.push_back(Bounds(x * 14 + dx, y * 14 + dy, 10, 10));
    return squares;
}

std::vector<pixman_box32_t> Boxes(const std::vector<TRect>& rects)
{
    std::vector<pixman_box32_t> boxes;
    // The edges are copied in the same order, so pixman gets exactly the rectangles that our
    // region is given.
    for (const TRect& r : rects) boxes.push_back({r.Left, r.Top, r.Right, r.Bottom});
    return boxes;
}

void BM_OursFromRuns(benchmark::State& state)
{
    const std::vector<TRect> runs = ShapeRuns();
    for (auto _ : state) {
        // Only the build from the runs is timed, since the runs vector is made once before the
        // loop.
        TRegion r = TRegion::FromRects(runs);
        benchmark::DoNotOptimize(r.Rects().data());
    }
}
BENCHMARK(BM_OursFromRuns);

void BM_PixmanFromRuns(benchmark::State& state)
{
    std::vector<pixman_box32_t> boxes = Boxes(ShapeRuns());
    for (auto _ : state) {
        pixman_region32_t r;
        // pixman's build and its fini are both inside the loop, so each side pays for making and
        // releasing its region every iteration.
        pixman_region32_init_rects(&r, boxes.data(), static_cast<int>(boxes.size()));
        benchmark::DoNotOptimize(pixman_region32_n_rects(&r));
        pixman_region32_fini(&r);
    }
}
BENCHMARK(BM_PixmanFromRuns);

template <int Mode>
void BM_OursCombine(benchmark::State& state)
{
    // Both operands are built before the loop, so only Combine is measured. The (5, 7) shift makes
    // each square overlap its partner in a 5 x 3 corner.
    const TRegion a = TRegion::FromRects(Grid(0, 0)), b = TRegion::FromRects(Grid(5, 7));
    for (auto _ : state) {
        TRegion out;
        out.Combine(a, b, Mode);
        benchmark::DoNotOptimize(out.Rects().data());
    }
}
// These names are what the ratio lines in main look up.
BENCHMARK(BM_OursCombine<RGN_OR>)->Name("BM_OursUnion");
BENCHMARK(BM_OursCombine<RGN_DIFF>)->Name("BM_OursSubtract");

template <bool Union>
void BM_PixmanCombine(benchmark::State& state)
{
    std::vector<pixman_box32_t> ba = Boxes(Grid(0, 0)), bb = Boxes(Grid(5, 7));
    pixman_region32_t a, b;
    pixman_region32_init_rects(&a, ba.data(), static_cast<int>(ba.size()));
    pixman_region32_init_rects(&b, bb.data(), static_cast<int>(bb.size()));
    for (auto _ : state) {
        pixman_region32_t out;
        // The output starts empty on every iteration and is released before the next one.
        pixman_region32_init(&out);
        if (Union) pixman_region32_union(&out, &a, &b);
        else pixman_region32_subtract(&out, &a, &b);
        benchmark::DoNotOptimize(pixman_region32_n_rects(&out));
        pixman_region32_fini(&out);
    }
    pixman_region32_fini(&a);
    pixman_region32_fini(&b);
}
BENCHMARK(BM_PixmanCombine<true>)->Name("BM_PixmanUnion");
BENCHMARK(BM_PixmanCombine<false>)->Name("BM_PixmanSubtract");

void BM_OursContains(benchmark::State& state)
{
    const TRegion r = TRegion::FromRects(Grid(0, 0));
    int hits = 0;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) hits += r.ContainsPoint((i * 37) % 560, (i * 91) % 560);
    // The sum is passed to DoNotOptimize so the point tests cannot be dropped.
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_OursContains);

void BM_PixmanContains(benchmark::State& state)
{
    std::vector<pixman_box32_t> boxes = Boxes(Grid(0, 0));
    pixman_region32_t r;
    pixman_region32_init_rects(&r, boxes.data(), static_cast<int>(boxes.size()));
    int hits = 0;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            hits += pixman_region32_contains_point(&r, (i * 37) % 560, (i * 91) % 560, nullptr);
    benchmark::DoNotOptimize(hits);
    pixman_region32_fini(&r);
}
BENCHMARK(BM_PixmanContains);

}  // namespace

int main(int argc, char** argv)
{
    // Wall-clock times feed the ratios, and each ratio pairs the n-th interleaved run of ours with
    // the n-th run of pixman.
    return RunBenchmarks(argc, argv, TRatioReporter::tkReal, [&](const TRatioReporter& reporter) {
        reporter.PrintRatio("region_from_runs_vs_pixman", "BM_OursFromRuns", "BM_PixmanFromRuns");
        reporter.PrintRatio("region_union_vs_pixman", "BM_OursUnion", "BM_PixmanUnion");
        reporter.PrintRatio("region_subtract_vs_pixman", "BM_OursSubtract", "BM_PixmanSubtract");
        reporter.PrintRatio("region_contains_vs_pixman", "BM_OursContains", "BM_PixmanContains");
    });
}
