// SPDX-License-Identifier: MIT
// One tick of a mask effect (Fade at 50 per cent): the background copied into the work image,
// the mask stretched into the new picture's alpha, the picture blended over the work image and
// the work image copied onto the target. The peer is pixman doing the same composition on the
// same buffers: a copy, OVER with a nearest-scaled a8 mask, a copy. Ends with one ratio line per
// size (our time / pixman's, below 1 means we are faster).
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "graphics/Gz_effect.h"

#if QX5_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

struct Size {
    int W, H;
};
constexpr Size kSizes[] = {{400, 300}, {1920, 1080}};
constexpr int kPercent = 50;

std::string Tag(Size s) { return std::to_string(s.W) + "x" + std::to_string(s.H); }

void Pattern(TgzBitmap& b, int w, int h, uint32_t seed)
{
    b.SetSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, 0xFF000000u | ((seed * 2654435761u + x * 0x00010307u + y * 0x000B0503u) & 0x00FEFEFEu));
}

struct Buffers {
    TgzBitmap Background, Image, Target;
    std::unique_ptr<TgzAnimationRec> Rec;
    TgzEffectFrames Frames;
};

Buffers& BuffersFor(Size s)
{
    static std::map<int, std::unique_ptr<Buffers>> all;
    auto& b = all[s.W];
    if (!b) {
        b = std::make_unique<Buffers>();
        Pattern(b->Background, s.W, s.H, 1);
        Pattern(b->Image, s.W, s.H, 2);
        b->Target.SetSize(s.W, s.H);
        b->Rec = Create<TgzAnimationRec>();
        b->Rec->SetEffect("Fade");
        b->Frames.Prepare(b->Background, b->Image, *b->Rec);
    }
    return *b;
}

void OursTick(benchmark::State& st, Size s)
{
    Buffers& b = BuffersFor(s);
    for (auto _ : st) {
        b.Frames.Compose(kPercent);
        b.Frames.Work().Draw(b.Target, 0, 0);
        benchmark::ClobberMemory();
    }
}

#if QX5_HAVE_PIXMAN
pixman_image_t* Wrap(pixman_format_code_t format, void* bits, int w, int h, int strideBytes)
{
    return pixman_image_create_bits(format, w, h, static_cast<uint32_t*>(bits), strideBytes);
}

void PixmanTick(benchmark::State& st, Size s)
{
    Buffers& b = BuffersFor(s);
    const int cw = b.Frames.GridWidth(), ch = b.Frames.GridHeight(), stride = (cw + 3) & ~3;
    std::vector<uint8_t> cells(static_cast<size_t>(cw) * ch), mask(static_cast<size_t>(stride) * ch);
    std::vector<uint32_t> work(static_cast<size_t>(s.W) * s.H);
    const TgzProcItem* fade = ProcList().GetProcs("Fade");
    pixman_image_t* background = Wrap(PIXMAN_a8r8g8b8, b.Background.Bits(), s.W, s.H, s.W * 4);
    pixman_image_t* image = Wrap(PIXMAN_x8r8g8b8, b.Image.Bits(), s.W, s.H, s.W * 4);  // the mask is its alpha
    pixman_image_t* masked = Wrap(PIXMAN_a8, mask.data(), cw, ch, stride);
    pixman_image_t* workImage = Wrap(PIXMAN_a8r8g8b8, work.data(), s.W, s.H, s.W * 4);
    pixman_image_t* target = Wrap(PIXMAN_a8r8g8b8, b.Target.Bits(), s.W, s.H, s.W * 4);
    pixman_image_set_filter(masked, PIXMAN_FILTER_NEAREST, nullptr, 0);  // Resolution 1: one cell a pixel
    for (auto _ : st) {
        std::memset(cells.data(), 0, cells.size());
        fade->FadeProc(cells.data(), cw, ch, kPercent);
        for (int y = 0; y < ch; ++y)
            std::memcpy(mask.data() + static_cast<size_t>(y) * stride, cells.data() + static_cast<size_t>(y) * cw, cw);
        pixman_image_composite32(PIXMAN_OP_SRC, background, nullptr, workImage, 0, 0, 0, 0, 0, 0, s.W, s.H);
        pixman_image_composite32(PIXMAN_OP_OVER, image, masked, workImage, 0, 0, 0, 0, 0, 0, s.W, s.H);
        pixman_image_composite32(PIXMAN_OP_SRC, workImage, nullptr, target, 0, 0, 0, 0, 0, 0, s.W, s.H);
        benchmark::ClobberMemory();
    }
    for (pixman_image_t* i : {background, image, masked, workImage, target}) pixman_image_unref(i);
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    for (Size s : kSizes) {
        benchmark::RegisterBenchmark(("ours/effect_tick/" + Tag(s)).c_str(), OursTick, s)
            ->Unit(benchmark::kMicrosecond);
#if QX5_HAVE_PIXMAN
        benchmark::RegisterBenchmark(("pixman/effect_tick/" + Tag(s)).c_str(), PixmanTick, s)
            ->Unit(benchmark::kMicrosecond);
#endif
    }
    return RunBenchmarks(argc, argv, TRatioReporter::tkReal, [&](const TRatioReporter& reporter) {
        for (Size s : kSizes)
            reporter.PrintRatio(("effect_tick_" + Tag(s)).c_str(), ("ours/effect_tick/" + Tag(s)).c_str(),
                                ("pixman/effect_tick/" + Tag(s)).c_str());
    });
}
