// SPDX-License-Identifier: MIT
// The 58 built-in effects, in the order the effect list shows them.
#include <memory>

#include "graphics/Gz_effect_procs.h"

namespace GzFx {

namespace {

// Every built-in effect shows the background alone at 0 per cent.
template <TShape Shape, TStyle Style>
void Out(uint8_t* Mask, int W, int H, int p)
{
    // Rejects p <= 0 and an empty grid before the shape runs, so the mask keeps the zeros
    // PaintMask filled it with. Values above 100 are clamped, so a late tick still paints the
    // final shape.
    if (p <= 0 || W <= 0 || H <= 0) return;
    Shape({Mask, W, H}, std::min(p, 100), Style);
}

// The "In" form of a centred shape: the "Out" shape at 100 - p, inverted.
template <TShape Shape, TStyle Style>
void In(uint8_t* Mask, int W, int H, int p)
{
    // Same guard as Out. The inversion below relies on the mask arriving zero-filled, as PaintMask
    // leaves it, because at p = 100 no shape is painted at all.
    if (p <= 0 || W <= 0 || H <= 0) return;
    p = std::min(p, 100);
    const TGrid g{Mask, W, H};
    // The shape is drawn at the remaining percentage. The fade style is painted as slide here, so
    // covered cells are plainly non-zero; the fade level is applied by the inversion instead.
    if (p < 100) Shape(g, 100 - p, Style == TStyle::stSmooth ? TStyle::stSmooth : TStyle::stSlide);
    // The value given to cells the shape left uncovered. For fade at p = 40 it is MulDiv(40, 255,
    // 100) = 102; for slide it is always 255.
    const uint8_t others = Style == TStyle::stFade ? Clamp255(MulDiv(p, 255, 100)) : 255;
    // Smooth masks are mirrored (255 - v). For the other styles, covered cells become 0 and
    // uncovered cells become others. At p = 100 the untouched zero mask turns fully 255 in every
    // style.
    for (size_t i = 0, n = static_cast<size_t>(W) * H; i < n; ++i)
        Mask[i] = Style == TStyle::stSmooth ? static_cast<uint8_t>(255 - Mask[i]) : (Mask[i] ? 0 : others);
}

// Wraps a slide table procedure with the same guard and clamp as Out. The table is filled by the
// caller's cleared FSlide array.
template <TgzSlideProc Table>
void Moved(TgzSlideEntry* T, int W, int H, int p)
{
    if (p <= 0 || W <= 0 || H <= 0) return;
    Table(T, W, H, std::min(p, 100));
}

// Only the percentage is guarded here; the bitmaps' sizes are left to the frame procedure.
template <TgzManualProc Frame>
void Manual(TgzBitmap& Work, const TgzBitmap& Image, const TgzAnimationRec& Rec, int p)
{
    if (p <= 0) return;
    Frame(Work, Image, Rec, std::min(p, 100));
}

// One row of the fade table: the plain name under which the procedure is registered. Add later
// prefixes it to form the display name.
struct TFadeEntry {
    const char* Name;
    TgzFadeProc Proc;
};

}  // namespace

// Appends the 54 fade entries in table order, then the Interlace and Corner slide tables, then the
// Slide and Push drawing procedures. That list order is the order GetEffectList shows and the
// range a random choice is drawn from.
void RegisterBuiltinEffects(TgzProcList& List)
{
    // Static, so the table is built once. Some "In" forms use In<...Out shape> (inverting the Out
    // shape at 100 - p) while others use a separate In shape through Out.
    static const TFadeEntry fades[] = {
        {"SmoothDiagonal", Out<DiagonalShape, TStyle::stSmooth>},
        {"SmoothDiagonalIn", Out<DiagonalInShape, TStyle::stSmooth>},
        {"SmoothDiagonalOut", Out<DiagonalOutShape, TStyle::stSmooth>},
        {"SmoothDown", Out<DownShape, TStyle::stSmooth>},
        {"SmoothIn", Out<InShape, TStyle::stSmooth>},
        {"SmoothOut", Out<OutShape, TStyle::stSmooth>},
        {"SmoothCrossOut", Out<CrossOutShape, TStyle::stSmooth>},
        {"SmoothCrossIn", In<CrossOutShape, TStyle::stSmooth>},
        {"SmoothRectIn", In<RectOutShape, TStyle::stSmooth>},
        {"SmoothRectOut", Out<RectOutShape, TStyle::stSmooth>},
        {"SlideDiagonal", Out<DiagonalShape, TStyle::stSlide>},
        {"SlideDiagonalIn", Out<DiagonalInShape, TStyle::stSlide>},
        {"SlideDiagonalOut", Out<DiagonalOutShape, TStyle::stSlide>},
        {"SlideDown", Out<DownShape, TStyle::stSlide>},
        {"SlideIn", Out<InShape, TStyle::stSlide>},
        {"SlideOut", Out<OutShape, TStyle::stSlide>},
        {"SlideCrossOut", Out<CrossOutShape, TStyle::stSlide>},
        {"SlideCrossIn", In<CrossOutShape, TStyle::stSlide>},
        {"SlideRectOut", Out<RectOutShape, TStyle::stSlide>},
        {"SlideRectIn", In<RectOutShape, TStyle::stSlide>},
        {"Fade", Out<FadeShape, TStyle::stFade>},
        {"FadeDiagonal", Out<DiagonalShape, TStyle::stFade>},
        {"FadeDiagonalIn", Out<DiagonalInShape, TStyle::stFade>},
        {"FadeDiagonalOut", Out<DiagonalOutShape, TStyle::stFade>},
        {"FadeDown", Out<DownShape, TStyle::stFade>},
        {"FadeIn", Out<InShape, TStyle::stFade>},
        {"FadeOut", Out<OutShape, TStyle::stFade>},
        {"FadeCrossOut", Out<CrossOutShape, TStyle::stFade>},
        {"FadeCrossIn", In<CrossOutShape, TStyle::stFade>},
        {"FadeRectOut", Out<RectOutShape, TStyle::stFade>},
        {"FadeRectIn", In<RectOutShape, TStyle::stFade>},
        {"Pixel", Out<PixelShape, TStyle::stSlide>},
        {"Pixel fade", Out<PixelShape, TStyle::stFade>},
        {"Pixel line", Out<PixelLineShape, TStyle::stFade>},
        {"CircleSlideOut", Out<CircleOutShape, TStyle::stSlide>},
        {"CircleFadeOut", Out<CircleOutShape, TStyle::stFade>},
        {"CircleSmoothOut", Out<CircleOutShape, TStyle::stSmooth>},
        {"CircleSlideIn", Out<CircleInShape, TStyle::stSlide>},
        {"CircleFadeIn", Out<CircleInShape, TStyle::stFade>},
        {"CircleSmoothIn", In<CircleOutShape, TStyle::stSmooth>},
        {"CircleSlide", Out<CircleCornerShape, TStyle::stSlide>},
        {"CircleFade", Out<CircleCornerShape, TStyle::stFade>},
        {"CircleSmooth", Out<CircleCornerShape, TStyle::stSmooth>},
        {"DiamondSlideIn", In<DiamondOutShape, TStyle::stSlide>},
        {"DiamondFadeIn", In<DiamondOutShape, TStyle::stFade>},
        {"DiamondSmoothIn", In<DiamondOutShape, TStyle::stSmooth>},
        {"DiamondSlideOut", Out<DiamondOutShape, TStyle::stSlide>},
        {"DiamondFadeOut", Out<DiamondOutShape, TStyle::stFade>},
        {"DiamondSmoothOut", Out<DiamondOutShape, TStyle::stSmooth>},
        {"RotateSlide", Out<RotateShape, TStyle::stSlide>},
        {"RotateFade", Out<RotateShape, TStyle::stFade>},
        {"RotateSmooth", Out<RotateShape, TStyle::stSmooth>},
        {"Stream", Out<StreamShape, TStyle::stSlide>},
        {"Plasma", Out<PlasmaShape, TStyle::stSlide>},
    };
    // The member to fill is chosen at compile time from the static type of proc; any type that is
    // neither a fade nor a slide procedure goes to ManualProc. Unlike RegisterProc, it makes no
    // null or duplicate check.
    auto add = [&](const char* name, TgzProcKind kind, auto proc) {
        auto item = std::make_unique<TgzProcItem>();
        item->Kind = kind;
        item->Name = name;
        if constexpr (std::is_same_v<decltype(proc), TgzFadeProc>) item->FadeProc = proc;
        else if constexpr (std::is_same_v<decltype(proc), TgzSlideProc>) item->SlideProc = proc;
        else item->ManualProc = proc;
        List.Add(std::move(item));
    };
    // Every fade entry goes in as pkFade, which Compose routes to PaintMask and ComposeMask.
    for (const TFadeEntry& e : fades) add(e.Name, pkFade, e.Proc);
    // The explicit casts give proc the exact procedure type the if constexpr branches compare
    // against.
    add("Interlace", pkSlide, TgzSlideProc(Moved<InterlaceTable>));
    add("Corner", pkSlide, TgzSlideProc(Moved<CornerTable>));
    // Manual effects draw the whole frame themselves; Compose only lays the background under them
    // first.
    add("Slide", pkManual, TgzManualProc(Manual<SlideFrame>));
    add("Push", pkManual, TgzManualProc(Manual<PushFrame>));
}

}  // namespace GzFx
