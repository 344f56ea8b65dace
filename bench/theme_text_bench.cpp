// SPDX-License-Identifier: MIT
// The theme's common text renderer against the platform's DrawText: a 20-character caption
// centred in a caption band, drawn on the same surface with the same font. Ends with
// `ratio theme_text <ours/platform>`.
#include <benchmark/benchmark.h>

#include "bench/bench_main.h"
#include "framework/Classes.h"
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "platform/dc.h"
#include "platform/text_flags.h"
#include "theme/Gz_theme.h"

namespace {

const std::u16string kCaption = u"QX5 Firmware Updater";  // 20 characters
// A 392 x 19 band inside the 400 x 30 surface.
const TRect kBand{4, 3, 396, 22};
// Both sides get the same flags: one line, centred horizontally and vertically.
constexpr UINT kCaptionFlags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// Both benchmarks draw on a surface built the same way: white bold Tahoma 10 over navy.
struct TSurface {
    TgzBitmap Bitmap;
    TSurface()
    {
        Bitmap.SetSize(400, 30);
        Bitmap.Clear(gzNavy);
        TCanvas& c = *Bitmap.GetCanvas();
        c.Font()->SetName("Tahoma");
        c.Font()->SetSize(10);
        c.Font()->SetStyle({fsBold});
        c.Font()->SetColor(clWhite);
    }
};

void BM_PlatformDrawText(benchmark::State& state)
{
    TSurface s;
    TCanvas& canvas = *s.Bitmap.GetCanvas();
    // The platform side draws straight through the font handle's device context. TRANSPARENT keeps
    // it to glyphs over the navy.
    TDeviceContext& dc = *canvas.FontHandle();
    dc.SetBkMode(TRANSPARENT);
    for (auto _ : state) {
        // Copied each pass so every call starts from the same rectangle.
        TRect r = kBand;
        benchmark::DoNotOptimize(dc.DrawText(kCaption, r, kCaptionFlags));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlatformDrawText);

void BM_DrawThemeText(benchmark::State& state)
{
    TSurface s;
    TCanvas& canvas = *s.Bitmap.GetCanvas();
    auto theme = Create<TgzTheme>();
    // Built once outside the loop, so only DrawThemeText is timed.
    const TgzTextInfo info = TextInfo(kBand, kCaption, kCaptionFlags);
    for (auto _ : state) {
        theme->DrawThemeText(canvas, info);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawThemeText);

}  // namespace

int main(int argc, char** argv)
{
    // Real time, with the theme renderer as the numerator and the platform's DrawText as the
    // denominator.
    return RunBenchmarks(argc, argv, TRatioReporter::tkReal, [&](const TRatioReporter& reporter) {
        reporter.PrintRatio("theme_text", "BM_DrawThemeText", "BM_PlatformDrawText");
    });
}
