// SPDX-License-Identifier: MIT
// TgzBitmap drawing against pixman and memcpy on the same buffers: alpha blending, opaque copy,
// nearest-neighbour 2x scaling and 16x16 tiling at two sizes. Ends with one ratio line per
// comparison (our time / peer time, below 1 means we are faster).
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "graphics/Gz_bitmap.h"

#if QX5_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

// The width alone keys the buffer cache in BuffersFor, so every entry of kSizes must have a
// different W.
struct Size {
    int W, H;
};
constexpr Size kSizes[] = {{370, 370}, {1920, 1080}};

// Gives the name suffix, e.g. {1920, 1080} becomes "1920x1080".
std::string Tag(Size s) { return std::to_string(s.W) + "x" + std::to_string(s.H); }

// Straight-alpha pixels with every alpha value mixed at random: the hard case for both sides.
void FillRandom(TgzBitmap& b, int w, int h, uint32_t seed)
{
    b.SetSize(w, h);
    // A fixed seed fills the same pixels on every run, and each rng() value is stored whole, so
    // the alpha byte is as random as the colour bytes.
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, rng());
}

// The benchmark's inputs, made once per size.
struct Buffers {
    TgzBitmap Src, Dst, Half, Tile16;
    std::vector<uint32_t> Premultiplied;  // pixman's input form of Src, made outside the timing
};

Buffers& BuffersFor(Size s)
{
    // Each size's buffers are built on the first call and shared by every benchmark at that size,
    // so Dst carries whatever the previous benchmark drew; try_emplace reports fresh only on that
    // first call.
    static std::map<int, Buffers> all;
    auto [it, fresh] = all.try_emplace(s.W);
    Buffers& b = it->second;
    if (fresh) {
        FillRandom(b.Src, s.W, s.H, 1);
        FillRandom(b.Dst, s.W, s.H, 2);
        // Half is the 2x scaling source, each side rounded down, e.g. 370 gives 185.
        FillRandom(b.Half, s.W / 2, s.H / 2, 3);
        FillRandom(b.Tile16, 16, 16, 4);
        b.Premultiplied.resize(static_cast<size_t>(s.W) * s.H);
        for (size_t i = 0; i < b.Premultiplied.size(); ++i) {
            const uint32_t p = b.Src.Bits()[i], a = p >> 24;
            // Rounds each channel times alpha over 255 to the nearest, e.g. a = 128 and c = 255
            // give (32640 + 127) / 255 = 128.
            auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
            b.Premultiplied[i] =
                (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
        }
    }
    return b;
}

void OursBlend(benchmark::State& st, Size s)
{
    Buffers& b = BuffersFor(s);
    // Src is shared with OursCopy, which clears this flag, so each blend run sets it again before
    // timing.
    b.Src.AlphaBlend = true;
    for (auto _ : st) {
        b.Src.Draw(b.Dst, 0, 0);
        benchmark::ClobberMemory();
    }
}

// The same draw through each pixel-operation variant this processor runs.
template <TgzPixelOpsKind Kind>
void OursBlendVariant(benchmark::State& st, Size s)
{
    // The previous variant is restored afterwards so that later benchmarks run with the default
    // one.
    const TgzPixelOpsKind before = gzCurrentPixelOps();
    gzUsePixelOps(Kind);
    OursBlend(st, s);
    gzUsePixelOps(before);
}

void OursCopy(benchmark::State& st, Size s)
{
    Buffers& b = BuffersFor(s);
    b.Src.AlphaBlend = false;
    for (auto _ : st) {
        b.Src.Draw(b.Dst, 0, 0);
        benchmark::ClobberMemory();
    }
}

void OursScale(benchmark::State& st, Size s)
{
    Buffers& b = BuffersFor(s);
    for (auto _ : st) {
        // The destination is twice Half's size, which for an odd side drops the last row or
        // column, e.g. 185 * 2 = 370.
        b.Half.Draw(b.Dst, Rect(0, 0, (s.W / 2) * 2, (s.H / 2) * 2));
        benchmark::ClobberMemory();
    }
}

void OursTile(benchmark::State& st, Size s)
{
    Buffers& b = BuffersFor(s);
    for (auto _ : st) {
        // Repeats the tile's whole 16 x 16 source over the full destination.
        b.Tile16.Tile(b.Dst, Rect(0, 0, s.W, s.H), Rect(0, 0, 16, 16));
        benchmark::ClobberMemory();
    }
}

void Memcpy(benchmark::State& st, Size s)
{
    Buffers& b = BuffersFor(s);
    // W * H pixels of 4 bytes each: the plain copy that the other operations are measured against.
    const size_t bytes = static_cast<size_t>(s.W) * s.H * sizeof(TgzColor);
    for (auto _ : st) {
        std::memcpy(b.Dst.Bits(), b.Src.Bits(), bytes);
        benchmark::ClobberMemory();
    }
}

#if QX5_HAVE_PIXMAN
pixman_image_t* Wrap(uint32_t* bits, int w, int h)
{
    // The row stride is w * 4 bytes, and the image draws on the given buffer in place.
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, bits, w * 4);
}

void PixmanBlend(benchmark::State& st, Size s)
{
    Buffers& b = BuffersFor(s);
    // Blends from the premultiplied copy, the form OVER expects for a8r8g8b8, so pixman does no
    // conversion inside the timing.
    pixman_image_t* src = Wrap(b.Premultiplied.data(), s.W, s.H);
    pixman_image_t* dst = Wrap(b.Dst.Bits(), s.W, s.H);
    for (auto _ : st) {
        pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 0, 0, s.W, s.H);
        benchmark::ClobberMemory();
    }
    // Unreferencing frees the pixman images; the pixel buffers still belong to Buffers.
    pixman_image_unref(src);
    pixman_image_unref(dst);
}

void PixmanCopy(benchmark::State& st, Size s)
{
    Buffers& b = BuffersFor(s);
    // SRC copies the pixels unchanged, so the straight-alpha Src serves as it is.
    pixman_image_t* src = Wrap(b.Src.Bits(), s.W, s.H);
    pixman_image_t* dst = Wrap(b.Dst.Bits(), s.W, s.H);
    for (auto _ : st) {
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, s.W, s.H);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
}

void PixmanScale(benchmark::State& st, Size s)
{
    Buffers& b = BuffersFor(s);
    pixman_image_t* src = Wrap(b.Half.Bits(), s.W / 2, s.H / 2);
    pixman_image_t* dst = Wrap(b.Dst.Bits(), s.W, s.H);
    pixman_transform_t t;
    // The transform maps destination to source coordinates, so 0.5 makes each source pixel cover 2
    // x 2 destination pixels.
    pixman_transform_init_scale(&t, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(src, &t);
    // Nearest filtering, the same sampling as our 2x scale.
    pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
    for (auto _ : st) {
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, (s.W / 2) * 2, (s.H / 2) * 2);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
}

void PixmanTile(benchmark::State& st, Size s)
{
    Buffers& b = BuffersFor(s);
    pixman_image_t* src = Wrap(b.Tile16.Bits(), 16, 16);
    pixman_image_t* dst = Wrap(b.Dst.Bits(), s.W, s.H);
    // Normal repeat wraps the source coordinates, so the 16 x 16 tile covers the whole
    // destination.
    pixman_image_set_repeat(src, PIXMAN_REPEAT_NORMAL);
    for (auto _ : st) {
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, s.W, s.H);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
}
#endif

void Register(const std::string& name, void (*fn)(benchmark::State&, Size), Size s)
{
    benchmark::RegisterBenchmark(name.c_str(), fn, s)->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv)
{
    // Every benchmark is registered before RunBenchmarks reads the flags, so the filter flag can
    // select any of them.
    for (Size s : kSizes) {
        const std::string t = Tag(s);
        Register("ours/blend/" + t, OursBlend, s);
        Register("ours/copy/" + t, OursCopy, s);
        Register("ours/scale2x/" + t, OursScale, s);
        Register("ours/tile16/" + t, OursTile, s);
        Register("memcpy/" + t, Memcpy, s);
        Register("ours_scalar/blend/" + t, OursBlendVariant<TgzPixelOpsKind::pokScalar>, s);
        // Only the variants that gzPixelOpsOf returns for this processor are registered.
        if (gzPixelOpsOf(TgzPixelOpsKind::pokSSE2))
            Register("ours_sse2/blend/" + t, OursBlendVariant<TgzPixelOpsKind::pokSSE2>, s);
        if (gzPixelOpsOf(TgzPixelOpsKind::pokAVX2))
            Register("ours_avx2/blend/" + t, OursBlendVariant<TgzPixelOpsKind::pokAVX2>, s);
#if QX5_HAVE_PIXMAN
        Register("pixman/blend/" + t, PixmanBlend, s);
        Register("pixman/copy/" + t, PixmanCopy, s);
        Register("pixman/scale2x/" + t, PixmanScale, s);
        Register("pixman/tile16/" + t, PixmanTile, s);
#endif
    }
    return RunBenchmarks(argc, argv, TRatioReporter::tkReal, [&](const TRatioReporter& reporter) {
        auto ratio = [&](const std::string& name, const std::string& ours, const std::string& peer) {
            reporter.PrintRatio(name, ours, peer);
        };
        // Names the variant that the plain ours/ benchmarks ran with.
        std::printf("pixel operations: %s\n", gzPixelOpsOf(gzCurrentPixelOps())->Name);
        for (Size s : kSizes) {
            const std::string t = Tag(s);
            for (const char* op : {"blend", "copy", "scale2x", "tile16"}) {
                ratio(std::string(op) + "_" + t + "_vs_pixman", std::string("ours/") + op + "/" + t,
                      std::string("pixman/") + op + "/" + t);
                ratio(std::string(op) + "_" + t + "_vs_memcpy", std::string("ours/") + op + "/" + t, "memcpy/" + t);
            }
            // Compares each blend variant against pixman's blend at the same size.
            for (const char* variant : {"scalar", "sse2", "avx2"})
                ratio(std::string("blend_") + variant + "_" + t + "_vs_pixman",
                      std::string("ours_") + variant + "/blend/" + t, "pixman/blend/" + t);
        }
    });
}
