// The 58 built-in effects, in the order the effect list shows them.
#include <memory>

#include "graphics/Gz_effect_procs.h"

namespace GzFx {

namespace {

// Every built-in effect shows the background alone at 0 per cent.
template <TShape Shape, TStyle Style>
void Out(uint8_t* Mask, int W, int H, int p)
{
    if (p <= 0 || W <= 0 || H <= 0) return;
    Shape({Mask, W, H}, std::min(p, 100), Style);
}

// The "In" form of a centred shape: the "Out" shape at 100 - p, inverted.
template <TShape Shape, TStyle Style>
void In(uint8_t* Mask, int W, int H, int p)
{
    if (p <= 0 || W <= 0 || H <= 0) return;
    p = std::min(p, 100);
    const TGrid g{Mask, W, H};
    if (p < 100) Shape(g, 100 - p, Style == stSmooth ? stSmooth : stSlide);
    const uint8_t others = Style == stFade ? Clamp255(MulDiv(p, 255, 100)) : 255;
    for (size_t i = 0, n = static_cast<size_t>(W) * H; i < n; ++i)
        Mask[i] = Style == stSmooth ? static_cast<uint8_t>(255 - Mask[i]) : (Mask[i] ? 0 : others);
}

template <TgzSlideProc Table>
void Moved(TgzSlideEntry* T, int W, int H, int p)
{
    if (p <= 0 || W <= 0 || H <= 0) return;
    Table(T, W, H, std::min(p, 100));
}

template <TgzManualProc Frame>
void Manual(TgzBitmap& Work, const TgzBitmap& Image, const TgzAnimationRec& Rec, int p)
{
    if (p <= 0) return;
    Frame(Work, Image, Rec, std::min(p, 100));
}

struct TFadeEntry {
    const char* Name;
    TgzFadeProc Proc;
};

}  // namespace

void RegisterBuiltinEffects(TgzProcList& List)
{
    static const TFadeEntry fades[] = {
        {"SmoothDiagonal", Out<DiagonalShape, stSmooth>},
        {"SmoothDiagonalIn", Out<DiagonalInShape, stSmooth>},
        {"SmoothDiagonalOut", Out<DiagonalOutShape, stSmooth>},
        {"SmoothDown", Out<DownShape, stSmooth>},
        {"SmoothIn", Out<InShape, stSmooth>},
        {"SmoothOut", Out<OutShape, stSmooth>},
        {"SmoothCrossOut", Out<CrossOutShape, stSmooth>},
        {"SmoothCrossIn", In<CrossOutShape, stSmooth>},
        {"SmoothRectIn", In<RectOutShape, stSmooth>},
        {"SmoothRectOut", Out<RectOutShape, stSmooth>},
        {"SlideDiagonal", Out<DiagonalShape, stSlide>},
        {"SlideDiagonalIn", Out<DiagonalInShape, stSlide>},
        {"SlideDiagonalOut", Out<DiagonalOutShape, stSlide>},
        {"SlideDown", Out<DownShape, stSlide>},
        {"SlideIn", Out<InShape, stSlide>},
        {"SlideOut", Out<OutShape, stSlide>},
        {"SlideCrossOut", Out<CrossOutShape, stSlide>},
        {"SlideCrossIn", In<CrossOutShape, stSlide>},
        {"SlideRectOut", Out<RectOutShape, stSlide>},
        {"SlideRectIn", In<RectOutShape, stSlide>},
        {"Fade", Out<FadeShape, stFade>},
        {"FadeDiagonal", Out<DiagonalShape, stFade>},
        {"FadeDiagonalIn", Out<DiagonalInShape, stFade>},
        {"FadeDiagonalOut", Out<DiagonalOutShape, stFade>},
        {"FadeDown", Out<DownShape, stFade>},
        {"FadeIn", Out<InShape, stFade>},
        {"FadeOut", Out<OutShape, stFade>},
        {"FadeCrossOut", Out<CrossOutShape, stFade>},
        {"FadeCrossIn", In<CrossOutShape, stFade>},
        {"FadeRectOut", Out<RectOutShape, stFade>},
        {"FadeRectIn", In<RectOutShape, stFade>},
        {"Pixel", Out<PixelShape, stSlide>},
        {"Pixel fade", Out<PixelShape, stFade>},
        {"Pixel line", Out<PixelLineShape, stFade>},
        {"CircleSlideOut", Out<CircleOutShape, stSlide>},
        {"CircleFadeOut", Out<CircleOutShape, stFade>},
        {"CircleSmoothOut", Out<CircleOutShape, stSmooth>},
        {"CircleSlideIn", Out<CircleInShape, stSlide>},
        {"CircleFadeIn", Out<CircleInShape, stFade>},
        {"CircleSmoothIn", In<CircleOutShape, stSmooth>},
        {"CircleSlide", Out<CircleCornerShape, stSlide>},
        {"CircleFade", Out<CircleCornerShape, stFade>},
        {"CircleSmooth", Out<CircleCornerShape, stSmooth>},
        {"DiamondSlideIn", In<DiamondOutShape, stSlide>},
        {"DiamondFadeIn", In<DiamondOutShape, stFade>},
        {"DiamondSmoothIn", In<DiamondOutShape, stSmooth>},
        {"DiamondSlideOut", Out<DiamondOutShape, stSlide>},
        {"DiamondFadeOut", Out<DiamondOutShape, stFade>},
        {"DiamondSmoothOut", Out<DiamondOutShape, stSmooth>},
        {"RotateSlide", Out<RotateShape, stSlide>},
        {"RotateFade", Out<RotateShape, stFade>},
        {"RotateSmooth", Out<RotateShape, stSmooth>},
        {"Stream", Out<StreamShape, stSlide>},
        {"Plasma", Out<PlasmaShape, stSlide>},
    };
    auto add = [&](const char* name, TgzProcKind kind, auto proc) {
        auto item = std::make_unique<TgzProcItem>();
        item->Kind = kind;
        item->Name = name;
        if constexpr (std::is_same_v<decltype(proc), TgzFadeProc>) item->FadeProc = proc;
        else if constexpr (std::is_same_v<decltype(proc), TgzSlideProc>) item->SlideProc = proc;
        else item->ManualProc = proc;
        List.Add(std::move(item));
    };
    for (const TFadeEntry& e : fades) add(e.Name, pkFade, e.Proc);
    add("Interlace", pkSlide, TgzSlideProc(Moved<InterlaceTable>));
    add("Corner", pkSlide, TgzSlideProc(Moved<CornerTable>));
    add("Slide", pkManual, TgzManualProc(Manual<SlideFrame>));
    add("Push", pkManual, TgzManualProc(Manual<PushFrame>));
}

}  // namespace GzFx
