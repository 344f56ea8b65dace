// SPDX-License-Identifier: MIT
// Scattered shapes: a dissolve of random cells (plain, faded, or fading from left to right),
// streaks running down the columns, and a plasma pattern.
#include <array>
#include <numbers>
#include <vector>

#include "graphics/Gz_effect_procs.h"
#include "graphics/Gz_effect_random.h"

namespace GzFx {

namespace {

// The first Count cells of one fixed random order of the grid's cells (reseeded with the cell
// count, so every frame of a size repeats the order and the dissolve only grows). A partial
// shuffle: each pick is a cell not chosen before, in one draw.
template <class Visit>
void ForChosenCells(TGrid G, int p, Visit visit)
{
    const int N = G.W * G.H;
    const int count = std::clamp(RoundEven(static_cast<double>(N) * p / 100.0), 0, N);
    thread_local std::vector<uint32_t> order;
    order.resize(static_cast<size_t>(N));
    for (int i = 0; i < N; ++i) order[i] = static_cast<uint32_t>(i);
    TgzRandom random(static_cast<uint32_t>(N));
    for (int i = 0; i < count; ++i) {
        const int j = i + random.Random(N - i);
        std::swap(order[i], order[j]);
        visit(static_cast<int>(order[i] % G.W), static_cast<int>(order[i] / G.W));
    }
}

}  // namespace

void PixelShape(TGrid G, int p, TStyle Style)
{
    const uint8_t value = Style == TStyle::stSlide ? 255 : Clamp255(RoundEven(p / 100.0 * 255));
    ForChosenCells(G, p, [&](int x, int y) { G.At(x, y) = value; });
}

void PixelLineShape(TGrid G, int p, TStyle)
{
    // Shown only left of a front moving right, and more opaque toward the left.
    const int limit = std::min(G.W, RoundEven(p / 100.0 * (2 * G.W - 1)) + 1);
    ForChosenCells(G, p, [&](int x, int y) {
        if (x >= limit) return;
        const int ramp = std::max(0, RoundEven(2.0 * p - static_cast<double>(x) * G.W / (10.0 * p)));
        G.At(x, y) = Clamp255(RoundEven(ramp / 100.0 * 255));
    });
}

void StreamShape(TGrid G, int p, TStyle)
{
    const int W = G.W, H = G.H;
    TgzRandom random(static_cast<uint32_t>(W * H));
    thread_local std::vector<int> drop, floor;
    drop.assign(static_cast<size_t>(W), 0);
    floor.assign(static_cast<size_t>(W), H - 1);
    for (int x = 0; x < W; ++x) drop[x] = -random.Random(80);
    // Neighbouring columns start at similar times.
    for (int pass = 1; pass <= 8; ++pass)
        for (int x = pass; x <= W - 1 - pass; ++x) drop[x] = (drop[x - 1] + 2 * drop[x] + drop[x + 1]) / 4;
    const int steps = MulDiv(H + 79, p, 100) + 1;
    for (int step = 0; step < steps; ++step)
        for (int x = 0; x < W; ++x) {
            if (floor[x] < 0) continue;
            if (drop[x] >= 0) G.At(x, drop[x]) = 255;
            if (++drop[x] > floor[x]) {
                --floor[x];
                drop[x] = 0;
            }
        }
}

void PlasmaShape(TGrid G, int p, TStyle)
{
    // A fixed interference of sine waves, 0 .. 255; the threshold sweeps through it twice as
    // fast as the percentage, so every cell is opaque at 100.
    static const std::array<uint8_t, 512> wave = [] {
        std::array<uint8_t, 512> t{};
        for (int i = 0; i < 512; ++i)
            t[i] = static_cast<uint8_t>(RoundEven(127.5 + 127.5 * std::sin(2 * std::numbers::pi * i / 512)));
        return t;
    }();
    const int threshold = MulDiv(2 * p, 255, 100);
    for (int y = 0; y < G.H; ++y)
        for (int x = 0; x < G.W; ++x) {
            const int P = (wave[(x * 11) & 511] + wave[(y * 13 + 128) & 511] + wave[((x + y) * 7) & 511] +
                           wave[((x * 5 - y * 9) & 511)]) /
                          4;
            G.At(x, y) = Clamp255(threshold - P);
        }
}

}  // namespace GzFx
