// SPDX-License-Identifier: MIT
// A whole repaint of the skinned frame of the main window's size (client 370 x 370) with the
// stored Aqua theme, as the main window paints it (straight to the window, the caption band
// composed off-screen), against pixman compositing the same frame pieces into a window-sized
// buffer: the corners, the caption bar stretched from its 169-pixel source, the side and bottom
// strips stretched from short sources, the two caption buttons blended over the bar, and the
// caption's text, shadow and face, blended through the text's anti-aliased coverage over its box
// (a pixman painter would keep its glyphs as such masks).
// Ends with `ratio form_frame <ours/pixman>`, and the same for the form's persistent buffer.
#include <benchmark/benchmark.h>

#include "bench/bench_main.h"
#include "bench/window_pump.h"
#include "controls/Gz_form.h"
#include "controls/Gz_theme_kinds.h"
#include "framework/Classes.h"
#include "framework/Forms.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "platform/headless_backend.h"
#include "platform/window.h"
#include "resources/Stored_aqua.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme_manager.h"

#include <pixman.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kClient = 370;

struct TFixture {
    TForm* Form = nullptr;
    TGzForm* Skin = nullptr;
    bool Ready = false;

    TFixture()
    {
        StartWindowSystem(std::make_unique<THeadlessBackend>());
        RegisterThemeKinds();
        TStringStream envelope{std::string(StoredAquaTheme())};
        TGzThemeStream item;
        item.ReadThemeStream(envelope);
        std::unique_ptr<TgzTheme> aqua = item.GetTheme();
        if (!aqua || !aqua->IsWindowDefined(kwscStandard, "default")) return;
        ChangeTheme(std::move(aqua));
        Application->Initialize();
        Form = new TForm(Application);
        Form->SetCaption("QX5 軟體更新程式");
        Skin = new TGzForm(Form);
        Skin->SetBorderIcons({kbiClose, kbiMinimize});
        Skin->Loaded();
        Form->SetClientSize(kClient, kClient);
        Form->Show();
        Pump();
        Ready = Skin->GetClientBounds().Top > 0;
    }
};

TFixture& Fixture()
{
    static TFixture f;
    return f;
}

void BM_OursFrameRepaint(benchmark::State& state)
{
    TFixture& f = Fixture();
    if (!f.Ready) {
        state.SkipWithError("the Aqua theme did not load");
        return;
    }
    for (auto _ : state) f.Skin->UpdateNonClientArea();
}
BENCHMARK(BM_OursFrameRepaint);

// The same repaint composed in the form's own window-sized bitmap and copied in four bands.
void BM_OursFrameRepaintPersistent(benchmark::State& state)
{
    TFixture& f = Fixture();
    if (!f.Ready) {
        state.SkipWithError("the Aqua theme did not load");
        return;
    }
    f.Skin->SetPerformance(ovfpPersistentBuffer);
    for (auto _ : state) f.Skin->UpdateNonClientArea();
    f.Skin->SetPerformance(ovfpNoBuffer);
}
BENCHMARK(BM_OursFrameRepaintPersistent);

// One piece: a source rectangle of the frame's own pixels drawn (scaled when the sizes differ)
// at a destination rectangle.
struct TPiece {
    TRect Src, Dst;
    pixman_op_t Op;
};

void BM_PixmanFramePieces(benchmark::State& state)
{
    TFixture& f = Fixture();
    if (!f.Ready) {
        state.SkipWithError("the Aqua theme did not load");
        return;
    }
    const int w = f.Skin->WindowWidth(), h = f.Skin->WindowHeight();
    const TRect c = f.Skin->GetClientBounds();
    // The frame's pixels, drawn once, serve as the pieces' source.
    TgzBitmap frame;
    frame.SetSize(w, h);
    f.Skin->PaintNonClientArea(*frame.Canvas());
    const TRect close = f.Skin->GetCaptionButtonRect(kbiClose), min = f.Skin->GetCaptionButtonRect(kbiMinimize);
    const std::vector<TPiece> pieces = {
        {{0, 0, 5, c.Top}, {0, 0, 5, c.Top}, PIXMAN_OP_SRC},
        {{5, 0, 174, c.Top}, {5, 0, w - 6, c.Top}, PIXMAN_OP_SRC},
        {{w - 6, 0, w, c.Top}, {w - 6, 0, w, c.Top}, PIXMAN_OP_SRC},
        {{0, c.Top, c.Left, c.Top + 20}, {0, c.Top, c.Left, c.Bottom}, PIXMAN_OP_SRC},
        {{c.Right, c.Top, w, c.Top + 20}, {c.Right, c.Top, w, c.Bottom}, PIXMAN_OP_SRC},
        {{0, c.Bottom, 50, h}, {0, c.Bottom, w, h}, PIXMAN_OP_SRC},
        {close, close, PIXMAN_OP_OVER},
        {min, min, PIXMAN_OP_OVER},
    };
    // The caption's coverage: the title drawn as the frame draws it (font, place, shadow and
    // face) in white over black, so each pixel's brightest channel is how much ink covers it,
    // anti-aliased edges included. Its box is blended twice, as the shadowed title is drawn.
    TgzTheme* theme = f.Skin->FrameTheme();
    const TgzWindowSubclass sub = f.Skin->Subclass();
    TgzWindowInfo info = f.Skin->FrameWindowInfo();
    const TRect title = theme->WindowGetTitleRect(sub, info, f.Skin->ThemeObject());
    TgzBitmap ink;
    ink.SetSize(w, h);
    ink.Clear(0xFF000000);
    ink.Canvas()->SetFont(theme->Fonts().GetFontForObject(ktfCaptionTextNormal, f.Skin->ThemeObject()));
    info.Caption = FormatStr(*ink.Canvas(), info.Caption, title.Width());
    theme->WindowDrawText(sub, *ink.Canvas(), info, title, f.Skin->ThemeObject());
    auto coverageAt = [&](int x, int y) {
        const TgzColor p = ink.GetPixel(x, y);
        return static_cast<uint8_t>(std::max({p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF}));
    };
    TRect text;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (coverageAt(x, y) != 0) text = UnionRect(text, TRect{x, y, x + 1, y + 1});
    const int maskStride = (std::max(1, text.Width()) + 3) / 4 * 4;  // pixman rows are whole words
    std::vector<uint8_t> coverage(static_cast<size_t>(maskStride) * std::max(1, text.Height()));
    for (int y = text.Top; y < text.Bottom; ++y)
        for (int x = text.Left; x < text.Right; ++x)
            coverage[static_cast<size_t>(y - text.Top) * maskStride + (x - text.Left)] = coverageAt(x, y);
    int partial = 0;
    for (uint8_t c : coverage) partial += c != 0 && c != 255;
    static bool told = false;
    if (!std::exchange(told, true))
        std::fprintf(stderr, "caption coverage: %dx%d box, %d partly covered pixels\n", text.Width(), text.Height(),
                     partial);
    pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, std::max(1, text.Width()), std::max(1, text.Height()),
                                                    reinterpret_cast<uint32_t*>(coverage.data()), maskStride);
    const pixman_color_t grey{0x8080, 0x8080, 0x8080, 0xFFFF}, white{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    pixman_image_t* shadowInk = pixman_image_create_solid_fill(&grey);
    pixman_image_t* faceInk = pixman_image_create_solid_fill(&white);

    pixman_image_t* src =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, reinterpret_cast<uint32_t*>(frame.Bits()), w * 4);
    std::vector<uint32_t> window(static_cast<size_t>(w) * h);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, window.data(), w * 4);
    for (auto _ : state) {
        for (const TPiece& p : pieces) {
            if (p.Src.IsEmpty() || p.Dst.IsEmpty()) continue;
            pixman_transform_t t;
            pixman_transform_init_scale(&t, pixman_double_to_fixed(double(p.Src.Width()) / p.Dst.Width()),
                                        pixman_double_to_fixed(double(p.Src.Height()) / p.Dst.Height()));
            pixman_image_set_transform(src, &t);
            pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
            // In the scaled source space the piece starts at Src scaled back to destination units.
            const int sx = p.Src.Left * p.Dst.Width() / p.Src.Width();
            const int sy = p.Src.Top * p.Dst.Height() / p.Src.Height();
            pixman_image_composite32(p.Op, src, nullptr, dst, sx, sy, 0, 0, p.Dst.Left, p.Dst.Top, p.Dst.Width(),
                                     p.Dst.Height());
        }
        if (!text.IsEmpty()) {
            pixman_image_composite32(PIXMAN_OP_OVER, shadowInk, mask, dst, 0, 0, 0, 0, text.Left, text.Top,
                                     text.Width(), text.Height());
            pixman_image_composite32(PIXMAN_OP_OVER, faceInk, mask, dst, 0, 0, 0, 0, text.Left, text.Top, text.Width(),
                                     text.Height());
        }
        benchmark::DoNotOptimize(window.data());
    }
    pixman_image_unref(faceInk);
    pixman_image_unref(shadowInk);
    pixman_image_unref(mask);
    pixman_image_unref(dst);
    pixman_image_unref(src);
}
BENCHMARK(BM_PixmanFramePieces);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, TRatioReporter::tkReal, [&](const TRatioReporter& reporter) {
        reporter.PrintRatio("form_frame", "BM_OursFrameRepaint", "BM_PixmanFramePieces");
        reporter.PrintRatio("form_frame_persistent_buffer", "BM_OursFrameRepaintPersistent", "BM_PixmanFramePieces");
    });
}
