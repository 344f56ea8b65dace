// SPDX-License-Identifier: MIT
#include "skin/Theme_fc3objects_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

#include "graphics/Gz_bitmap_scale.h"
#include "platform/display_scale.h"

namespace {

// The pixels all links' copies may take together (128 MB): a skin that names more, as a
// damaged or hostile one might, has its other links read from the whole bitmap scaled.
constexpr int64_t kCopyPixelBudget = int64_t{32} << 20;

// The three spans one axis of a link is cut into: before the first margin, between, after
// the second; margins wider than the link leave the middle empty.
struct TSpans {
    int Edge[4];
};

TSpans Spans(int Size, int First, int Second)
{
    const int a = std::clamp(First, 0, Size);
    const int b = std::clamp(Size - Second, a, Size);
    return {{0, a, b, Size}};
}

// The scaled copy of Source's rectangle From, cut by Margins, drawn into Target's Area.
void DrawCut(const TgzBitmap& Source, TScaleReading Reading, const TRect& From, const TRect& Margins, TgzBitmap& Target,
             const TRect& Area)
{
    // The whole rectangle first, for pieces that rounding leaves without source pixels.
    ScalePiece(Source, From, Reading, Target, Area);
    // The drawing cuts the copy by the scaled margins, so its pieces are made at those sizes.
    const TSpans fromX = Spans(From.Width(), Margins.Left, Margins.Right);
    const TSpans fromY = Spans(From.Height(), Margins.Top, Margins.Bottom);
    const TSpans toX = Spans(Area.Width(), ScaleLength(Margins.Left), ScaleLength(Margins.Right));
    const TSpans toY = Spans(Area.Height(), ScaleLength(Margins.Top), ScaleLength(Margins.Bottom));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const TRect from{From.Left + fromX.Edge[col], From.Top + fromY.Edge[row], From.Left + fromX.Edge[col + 1],
                             From.Top + fromY.Edge[row + 1]};
            const TRect to{Area.Left + toX.Edge[col], Area.Top + toY.Edge[row], Area.Left + toX.Edge[col + 1],
                           Area.Top + toY.Edge[row + 1]};
            ScalePiece(Source, from, Reading, Target, to);
        }
}

}  // namespace

TFcSkinScaler::TFcSkinScaler(const TgzBitmapList& Bitmaps, double Scale) : FScale(Scale)
{
    for (int i = 0; i < Bitmaps.Count(); ++i)
        if (const TgzBitmap* b = Bitmaps.GetImage(i)) FIndex.emplace(b, i);
}

bool TFcSkinScaler::Fractional() const { return std::fabs(FScale - std::round(FScale)) > 1e-9; }

void TFcSkinScaler::Collect(TFcSkinObject& Tree)
{
    if (!Fractional()) return;
    const TRect margins = Tree.NinePartMargins();
    Tree.ForEachLink([&](TgzBitmapLink& Link, const TRect&) {
        const auto found = FIndex.find(Link.Bitmap());
        if (found == FIndex.end() || Link.Bitmap()->Empty()) return;
        const TgzBitmap& b = *Link.Bitmap();
        const TRect r = Link.Rect();
        // A rectangle reaching past its bitmap keeps the whole bitmap's scaled pixels.
        if (r.IsEmpty() || IntersectRect(r, TRect{0, 0, b.Width(), b.Height()}) != r) return;
        FCuts.push_back({&Link, found->second, r, margins});
    });
    for (int i = 0; i < Tree.GetCount(); ++i)
        if (TFcSkinObject* c = Tree.GetObject(i)) Collect(*c);
}

void TFcSkinScaler::Replace(TgzBitmapList& Bitmaps)
{
    // Each bitmap is replaced, never changed in place: the stored source may share it.
    std::vector<std::unique_ptr<TgzBitmap>> scaled;
    for (int i = 0; i < Bitmaps.Count(); ++i) {
        const TgzBitmap* b = Bitmaps.GetImage(i);
        scaled.push_back(b ? ScaledBitmap(*b, FScale) : nullptr);
    }
    // One copy per bitmap, rectangle and margins, stacked below the whole bitmap's pixels.
    using TKey = std::tuple<int, int, int, int, int, int, int, int, int>;
    std::map<TKey, TRect> areas;
    std::vector<int> width(scaled.size()), height(scaled.size());
    for (size_t i = 0; i < scaled.size(); ++i) {
        width[i] = scaled[i] ? scaled[i]->Width() : 0;
        height[i] = scaled[i] ? scaled[i]->Height() : 0;
    }
    std::vector<std::pair<const TCut*, TRect>> placed;
    int64_t budget = kCopyPixelBudget;
    for (const TCut& c : FCuts) {
        const TKey key{c.Bitmap,       c.Rect.Left,   c.Rect.Top,      c.Rect.Right,    c.Rect.Bottom,
                       c.Margins.Left, c.Margins.Top, c.Margins.Right, c.Margins.Bottom};
        const auto known = areas.find(key);
        if (known != areas.end()) {
            c.Link->SetRect(known->second);
            continue;
        }
        const size_t i = size_t(c.Bitmap);
        const int w = std::max(1, ScaleLength(c.Rect.Width())), h = std::max(1, ScaleLength(c.Rect.Height()));
        // The copy widens its bitmap too when it is the widest: that counts against the budget.
        const int64_t grown = int64_t{std::max(width[i], w)} * (int64_t{height[i]} + h) - int64_t{width[i]} * height[i];
        if (grown > budget) continue;  // keeps the rectangle its lengths were scaled to
        budget -= grown;
        const TRect area{0, height[i], w, height[i] + h};
        areas.emplace(key, area);
        width[i] = std::max(width[i], w);
        height[i] += h;
        placed.emplace_back(&c, area);
        c.Link->SetRect(area);
    }
    for (size_t i = 0; i < scaled.size(); ++i) {
        if (!scaled[i] || (width[i] == scaled[i]->Width() && height[i] == scaled[i]->Height())) continue;
        // The whole bitmap's pixels stay at the top; the copies go below them.
        auto atlas = std::make_unique<TgzBitmap>();
        atlas->Name = scaled[i]->Name;
        atlas->AlphaBlend = scaled[i]->AlphaBlend;
        atlas->Transparent = scaled[i]->Transparent;
        atlas->SetSize(width[i], height[i]);
        atlas->Clear(scaled[i]->AlphaBlend ? 0 : gzTransparentVar);
        for (int y = 0; y < scaled[i]->Height(); ++y)
            std::copy_n(scaled[i]->GetScanLine(y), scaled[i]->Width(), atlas->GetScanLine(y));
        scaled[i] = std::move(atlas);
    }
    // Read alike for every piece of one bitmap, as the whole bitmap was.
    std::map<int, TScaleReading> readings;
    for (const auto& [cut, area] : placed) {
        const TgzBitmap& source = *Bitmaps.GetImage(cut->Bitmap);
        auto [reading, added] = readings.try_emplace(cut->Bitmap);
        if (added) reading->second = ScaleReadingOf(source);
        DrawCut(source, reading->second, cut->Rect, cut->Margins, *scaled[size_t(cut->Bitmap)], area);
    }
    for (size_t i = 0; i < scaled.size(); ++i)
        if (scaled[i]) Bitmaps.Replace(int(i), std::move(scaled[i]));
}
