// SPDX-License-Identifier: MIT
// Painting a 400 x 300 window frame from a skin: the frame tree laid out and drawn (keyed
// corners, a blended title bar, opaque borders) and the three caption buttons placed and drawn
// (blended), against pixman compositing the same pieces to the same places. Ends with
// `ratio skin_frame <ours/pixman>`.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/bench_main.h"
#include "framework/Graphics.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_color.h"
#include "skin/Theme_fc3.h"
#include "skin/Theme_fc3objects.h"
#include "skin/Theme_fc3objects_source.h"

#if QX5_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

// Both benchmarks paint into a target of this size, and Info() passes it as the window rectangle,
// so the stored tree is laid out to it on every paint.
constexpr int kWidth = 400, kHeight = 300;
// Same order as the names and actions in FrameTheme, so Pixman can map each class to its button's
// action.
constexpr TgzWindowButtonClass kButtons[] = {kwbClose, kwbMax, kwbMin};

// Puts alpha first and passes the channels on in gzColor's red, green, blue, alpha order.
TgzColor Argb(int A, int R, int G, int B) { return gzColor(R, G, B, A); }

// Keyed pieces: corners rounded with key pixels, and the bottom corners.
std::unique_ptr<TgzBitmap> EdgesBitmap()
{
    auto b = std::make_unique<TgzBitmap>();
    // Columns 0 to 5 hold the top-left piece, 6 to 11 the top-right, 12 to 15 the bottom-left and
    // 16 to 19 the bottom-right, as FrameTheme's source rectangles use them.
    b->SetSize(20, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 20; ++x) b->SetPixel(x, y, Argb(255, 40 + 4 * y, 90 + 3 * y, 200));
    // Row i clears 4 - i pixels, so each top corner loses a 4 + 3 + 2 + 1 = 10 pixel triangle.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4 - i; ++j) {
            b->SetPixel(j, i, gzTransparentVar);       // top-left corner
            // Column 11 is the rightmost column of the top-right piece (columns 6 to 11), so this
            // mirrors the top-left triangle.
            b->SetPixel(11 - j, i, gzTransparentVar);  // top-right corner
        }
    // (12, 3) and (19, 3) are the outer bottom pixels of the 4 x 4 bottom pieces at columns 12 and
    // 16.
    b->SetPixel(12, 3, gzTransparentVar);  // bottom-left corner
    b->SetPixel(19, 3, gzTransparentVar);  // bottom-right corner
    b->Name = "edges.bmp";
    b->Transparent = true;
    return b;
}

// Blended pieces: the title bar's gloss and three round buttons.
std::unique_ptr<TgzBitmap> GlossBitmap()
{
    auto b = std::make_unique<TgzBitmap>();
    // 83 columns: the 32-wide gloss, then three 17-wide button cells starting at 32, 49 and 66.
    b->SetSize(32 + 3 * 17, 24);
    for (int y = 0; y < 24; ++y) {
        // Alpha falls with each row, from 255 at row 0 to 163 at row 23.
        for (int x = 0; x < 32; ++x) b->SetPixel(x, y, Argb(255 - 4 * y, 60 + 6 * y, 120 + 4 * y, 230));
        for (int k = 0; k < 3; ++k)
            for (int x = 0; x < 17; ++x) {
                // A disc centred on (8, 12) in each cell: a squared distance up to 49 (radius 7)
                // is opaque and up to 64 is half alpha. For example x = 0, y = 12 gives 64 and
                // alpha 128, while x = 8, y = 3 gives 81 and alpha 0.
                const int dx = x - 8, dy = y - 12, d = dx * dx + dy * dy;
                const int a = d <= 49 ? 255 : d <= 64 ? 128 : 0;
                // Each cell gets its own tint: k = 0 is red 200, green 80, and k = 2 is red 120,
                // green 160. Outside the disc the pixel is 0, alpha included.
                b->SetPixel(32 + 17 * k + x, y, a ? Argb(a, 200 - 40 * k, 80 + 40 * k, 60) : 0);
            }
    }
    b->Name = "gloss.png";
    // SourceFor reads this flag to take each pixel's own alpha and to composite with OVER.
    b->AlphaBlend = true;
    return b;
}

std::unique_ptr<TgzBitmap> BorderBitmap()
{
    auto b = std::make_unique<TgzBitmap>();
    b->SetSize(4, 4);
    // Fully opaque and with neither flag set, so SourceFor gives it alpha 255 and PIXMAN_OP_SRC
    // unless the piece is keyed.
    b->Clear(Argb(255, 30, 70, 160));
    b->Name = "border.bmp";
    return b;
}

// Bounds are in the form's stored 300 x 200 coordinates. Source is a rectangle of the bitmap whose
// Name matches the given name. The pointer is returned so callers can chain SetKind or Action.
template <class T>
T* Piece(TFcSkinObject& Parent, const char* Name, TFcAlign Align, const TRect& Bounds, const char* Bitmap,
         const TRect& Source, TscTileStyle Style = tsTile)
{
    T* o = CreateOwned<T>(Parent);
    o->SetName(Name);
    o->SetAlign(Align);
    o->SetBoundsRect(Bounds);
    o->Bitmap.Name = Bitmap;
    o->Bitmap.SetRect(Source);
    o->TileStyle = Style;
    return o;
}

// Makes a container without a bitmap. Collect descends into such objects instead of taking them as
// pieces.
TFcSkinObject* Band(TFcSkinObject& Parent, const char* Name, TFcAlign Align, const TRect& Bounds)
{
    auto* o = CreateOwned<TFcSkinObject>(Parent);
    o->SetName(Name);
    o->SetAlign(Align);
    o->SetBoundsRect(Bounds);
    o->SetColor(clNone);
    return o;
}

// The frame stored 300 x 200, as skins are made; it is painted at 400 x 300.
std::unique_ptr<TGzSkinFile> FrameTheme()
{
    // Both registrations come before CreateObject and the load below, which build objects from
    // class information.
    RegisterSkinObjects();
    RegisterSkinFilters();
    auto source = Create<TFcSkinSource>();
    source->Bitmaps().Add(EdgesBitmap());
    source->Bitmaps().Add(GlossBitmap());
    source->Bitmaps().Add(BorderBitmap());
    auto form = Create<TFcSkinObject>();
    form->SetName("Form");
    form->SetBoundsRect({0, 0, 300, 200});
    // The top band is 24 high, matching the bitmap height, and holds the keyed corners, the
    // stretched gloss and the buttons.
    TFcSkinObject* top = Band(*form, "Top", saTop, {0, 0, 300, 24});
    Piece<TFcBitmapSkinObject>(*top, "TopLeft", saLeft, {0, 0, 6, 24}, "edges.bmp", {0, 0, 6, 24});
    Piece<TFcBitmapSkinObject>(*top, "TopRight", saRight, {294, 0, 300, 24}, "edges.bmp", {6, 0, 12, 24});
    Piece<TFcBitmapSkinObject>(*top, "TopCenter", saClient, {6, 0, 294, 24}, "gloss.png", {0, 0, 32, 24}, tsStretch)
        ->SetKind(skCaption);
    const TFcAction actions[] = {sbaClose, sbaMaximize, sbaMinimize};
    const char* names[] = {"Close", "Max", "Min"};
    // Buttons sit 19 apart and are 17 wide: Close at 272 to 289, Max at 253 to 270, Min at 234 to
    // 251. Each takes its matching 17-column cell of the gloss bitmap.
    for (int k = 0; k < 3; ++k)
        Piece<TFcSysButtonSkinObject>(*top, names[k], saTopRight, {272 - 19 * k, 0, 289 - 19 * k, 24}, "gloss.png",
                                      {32 + 17 * k, 0, 49 + 17 * k, 24})
            ->Action = actions[k];
    TFcSkinObject* bottom = Band(*form, "Bottom", saBottom, {0, 196, 300, 200});
    Piece<TFcBitmapSkinObject>(*bottom, "BottomLeft", saLeft, {0, 196, 4, 200}, "edges.bmp", {12, 0, 16, 4});
    Piece<TFcBitmapSkinObject>(*bottom, "BottomRight", saRight, {296, 196, 300, 200}, "edges.bmp", {16, 0, 20, 4});
    // The 4 x 4 border is tiled with the default tsTile over every edge piece.
    Piece<TFcBitmapSkinObject>(*bottom, "BottomCenter", saClient, {4, 196, 296, 200}, "border.bmp", {0, 0, 4, 4});
    Piece<TFcBitmapSkinObject>(*form, "Left", saLeft, {0, 24, 4, 196}, "border.bmp", {0, 0, 4, 4});
    Piece<TFcBitmapSkinObject>(*form, "Right", saRight, {296, 24, 300, 196}, "border.bmp", {0, 0, 4, 4});
    auto* client = Band(*form, "Client", saClient, {4, 24, 296, 196});
    client->SetKind(skClient);
    source->AddLoaded(std::move(form));

    // The tree is written through the uncompressed filter and read back, so the theme being
    // painted is the one parsed from the stream. A failed load is only reported, and the theme is
    // returned anyway.
    TStringStream saved;
    std::unique_ptr<TObject> filter = CreateObject(TFcSkinFilterUncompressed::StaticClass());
    static_cast<TFcSkinFilter*>(filter.get())->SetSkinSource(source.get());
    static_cast<TFcSkinFilter*>(filter.get())->WriteSkin(saved);
    saved.SetPosition(0);
    auto theme = Create<TGzSkinFile>();
    if (!theme->LoadFromStream(saved)) std::fprintf(stderr, "the frame skin did not load\n");
    return theme;
}

const TgzWindowInfo& Info()
{
    // Built once: an active 400 x 300 window with all three buttons and an empty caption.
    static const TgzWindowInfo info = WindowInfo({0, 0, kWidth, kHeight}, TgzWindowDrawStates{kwdsActive}, NullRect,
                                                 TgzWindowButtons{kwbClose, kwbMax, kwbMin}, u"", false);
    return info;
}

// Everything a frame paint does: the tree laid out and drawn, each button placed and drawn.
void PaintFrame(TGzSkinFile& Theme, TCanvas& Canvas)
{
    // Layout runs on every call, so it is part of each timed iteration.
    Theme.Object(TFcSkinSlot::fsForm)->AligningAll();
    Theme.WindowDraw(kwscStandard, Canvas, Info(), "default");
    // Each button's rectangle is asked of the theme for this window, then the button is drawn in
    // its normal state.
    for (TgzWindowButtonClass b : kButtons)
        Theme.WindowDrawButton(
            kwscStandard, Canvas,
            WindowButtonInfo(Theme.WindowGetButtonRect(kwscStandard, Info(), b, "default"), b, kwbdsNormal, nullptr),
            "default");
}

void Ours(benchmark::State& State)
{
    std::unique_ptr<TGzSkinFile> theme = FrameTheme();
    TgzBitmap target;
    target.SetSize(kWidth, kHeight);
    target.Clear(0xFFFFFFFF);
    TCanvas canvas;
    // The canvas draws into the target's DC. It is detached after the loop so it no longer refers
    // to that DC.
    canvas.SetHandle(target.DC());
    for (auto _ : State) {
        PaintFrame(*theme, canvas);
        // Keeps the painted pixels from being treated as unused.
        benchmark::ClobberMemory();
    }
    canvas.SetHandle(nullptr);
}

#if QX5_HAVE_PIXMAN

// One piece as the frame drew it: a bitmap rectangle tiled or stretched over a place.
struct TPiece {
    const TgzBitmap* Bitmap;
    TRect Source, Place;
    bool Stretch, Keyed;
};

// Walks depth-first in child order, which becomes the compositing order, and skips invisible
// subtrees. Bitmap objects are leaves, taken only when their bitmap is assigned. Places are the
// laid-out bounds.
void Collect(TFcSkinObject& O, std::vector<TPiece>& Pieces)
{
    if (!O.Visible) return;
    if (auto* b = dynamic_cast<TFcBitmapSkinObject*>(&O)) {
        if (b->Bitmap.GetAssigned())
            Pieces.push_back({b->Bitmap.Bitmap(), b->Bitmap.Rect(), b->GetBoundsRect(), b->TileStyle == tsStretch,
                              b->Bitmap.Masked});
        return;
    }
    for (int i = 0; i < O.GetCount(); ++i) Collect(*O.GetObject(i), Pieces);
}

// pixman's input form of a bitmap, made before the timing: premultiplied, key pixels clear.
struct TPixmanSource {
    // Holds the whole bitmap. The pixman images point into this buffer, so it must outlive them.
    std::vector<uint32_t> Pixels;
    int Width = 0, Height = 0;
    pixman_op_t Op = PIXMAN_OP_SRC;
};

TPixmanSource SourceFor(const TgzBitmap& B, bool Keyed)
{
    TPixmanSource s;
    s.Width = B.Width();
    s.Height = B.Height();
    // Blended or keyed bitmaps need OVER so that clear pixels leave the target as it was. Opaque
    // ones are copied with SRC.
    s.Op = B.AlphaBlend || Keyed ? PIXMAN_OP_OVER : PIXMAN_OP_SRC;
    for (int y = 0; y < B.Height(); ++y)
        for (int x = 0; x < B.Width(); ++x) {
            const TgzColor p = B.GetPixel(x, y);
            // The key test compares only the low 24 colour bits and ignores the stored alpha byte.
            const uint32_t a = B.AlphaBlend                                                 ? p >> 24
                               : (Keyed && (p & 0xFFFFFF) == (gzTransparentVar & 0xFFFFFF)) ? 0
                                                                                            : 255;
            // Premultiplies with rounding. For c = 200 and a = 128: (25600 + 127) / 255 = 100.
            // With a = 255 the value is unchanged.
            auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
            s.Pixels.push_back((a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF));
        }
    return s;
}

void Pixman(benchmark::State& State)
{
    std::unique_ptr<TGzSkinFile> theme = FrameTheme();
    TgzBitmap scratch;
    scratch.SetSize(kWidth, kHeight);
    TCanvas canvas;
    canvas.SetHandle(scratch.DC());
    PaintFrame(*theme, canvas);  // lays out both trees, so the pieces sit where the frame drew them
    canvas.SetHandle(nullptr);
    std::vector<TPiece> pieces;
    Collect(*theme->Object(TFcSkinSlot::fsForm), pieces);
    // Button pieces come from the button-drawing tree, found by the action FrameTheme gave each
    // button.
    for (TgzWindowButtonClass b : kButtons) {
        const TFcAction action = b == kwbClose ? sbaClose : b == kwbMax ? sbaMaximize : sbaMinimize;
        Collect(*theme->Object(TFcSkinSlot::fsFormButtonDraw)->FindObjectByAction(action), pieces);
    }

    struct TPrepared {
        TPixmanSource Source;
        pixman_image_t* Image;
        TRect Place;
    };
    std::vector<TPrepared> prepared;
    prepared.reserve(pieces.size());
    for (const TPiece& p : pieces) {
        TPrepared& q = prepared.emplace_back();
        q.Source = SourceFor(*p.Bitmap, p.Keyed);
        q.Place = p.Place;
        const TRect& s = p.Source;
        // The image is a view of the source rectangle inside the full bitmap, with the row stride
        // of the whole width. For Close, {32, 0, 49, 24}: origin is Pixels + 32, width 17, stride
        // 83 × 4 = 332 bytes.
        uint32_t* origin = q.Source.Pixels.data() + static_cast<size_t>(s.Top) * q.Source.Width + s.Left;
        q.Image = pixman_image_create_bits(PIXMAN_a8r8g8b8, s.Width(), s.Height(), origin, q.Source.Width * 4);
        // Pixman's transform maps destination to source, so the scale is source over place. A
        // 32-wide source over a 288-wide place gives about 0.111.
        if (p.Stretch) {
            pixman_transform_t t;
            pixman_transform_init_scale(&t, pixman_double_to_fixed(double(s.Width()) / p.Place.Width()),
                                        pixman_double_to_fixed(double(s.Height()) / p.Place.Height()));
            pixman_image_set_transform(q.Image, &t);
            pixman_image_set_filter(q.Image, PIXMAN_FILTER_NEAREST, nullptr, 0);
        } else {
            // Wraps the source so a small tile, such as the 4 x 4 border, fills the whole place.
            pixman_image_set_repeat(q.Image, PIXMAN_REPEAT_NORMAL);
        }
    }
    // Starts white, like Ours' target.
    std::vector<uint32_t> target(static_cast<size_t>(kWidth) * kHeight, 0xFFFFFFFF);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, target.data(), kWidth * 4);
    for (auto _ : State) {
        for (const TPrepared& q : prepared)
            pixman_image_composite32(q.Source.Op, q.Image, nullptr, dst, 0, 0, 0, 0, q.Place.Left, q.Place.Top,
                                     q.Place.Width(), q.Place.Height());
        benchmark::ClobberMemory();
    }
    State.counters["pieces"] = static_cast<double>(prepared.size());
    // Unreferenced before the function ends, while the pixel buffers the images point into still
    // exist.
    pixman_image_unref(dst);
    for (TPrepared& q : prepared) pixman_image_unref(q.Image);
}

#endif

}  // namespace

BENCHMARK(Ours);
#if QX5_HAVE_PIXMAN
BENCHMARK(Pixman);
#endif

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, TRatioReporter::tkReal,
                         [&](const TRatioReporter& reporter) { reporter.PrintRatio("skin_frame", "Ours", "Pixman"); });
}
