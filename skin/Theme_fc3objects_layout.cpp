// SPDX-License-Identifier: MIT
// Layout of a skin object's children in passes over their alignments. Sums of coordinates are
// taken in 64 bits and clamped, so stored extremes cannot wrap around.
#include "platform/dc.h"
#include "skin/Theme_fc3objects.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <limits>
#include <vector>

namespace {

int32_t Clamp32(int64_t V)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(V, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

TRect MakeRect(int64_t L, int64_t T, int64_t R, int64_t B) { return {Clamp32(L), Clamp32(T), Clamp32(R), Clamp32(B)}; }

// An alignment as one bit of a set; none for a value beyond the known ones, which no pass takes.
constexpr uint32_t AlignBit(TFcAlign Align) { return Align < 32 ? uint32_t{1} << Align : 0; }

int32_t TextWidthOf(const TFcSkinObject& Object)
{
    if (Object.Text.empty()) return 0;
    TDeviceContext dc;
    dc.SelectFont(Object.GetFont()->Handle());
    return dc.GetTextExtent(Object.Text).cx;
}

}  // namespace

void TFcSkinObject::Aligning()
{
    // Reading an object sets its bounds four times before it has children.
    if (GetCount() == 0) return;
    // The frame lays its trees out on every paint: the children are gathered once, on the stack
    // unless there are very many.
    constexpr int kOnStack = 32;
    std::array<TFcSkinObject*, kOnStack> onStack;
    std::vector<TFcSkinObject*> onHeap;
    TFcSkinObject** children = onStack.data();
    if (GetCount() > kOnStack) {
        onHeap.resize(static_cast<size_t>(GetCount()));
        children = onHeap.data();
    }
    int count = 0;
    for (int i = 0; i < GetCount(); ++i)
        if (TFcSkinObject* c = GetObject(i)) children[count++] = c;
    if (count == 0) return;
    auto all = [&](auto&& Place) {
        for (int i = 0; i < count; ++i) Place(children[i]);
    };

    int64_t left = FLeft, top = FTop;
    int64_t right = int64_t{FLeft} + FWidth, bottom = int64_t{FTop} + FHeight;
    auto pass = [&](auto&& Place) {
        all([&](TFcSkinObject* c) {
            if (c->Visible) Place(c);
        });
    };
    auto reversePass = [&](auto&& Place) {
        for (int i = count - 1; i >= 0; --i)
            if (children[i]->Visible) Place(children[i]);
    };
    auto vertical = [&](TFcSkinObject* c, TFcAlign TopAlign, TFcAlign BottomAlign) {
        if (c->FAlign == TopAlign) {
            c->SetBoundsRect(MakeRect(left, top, right, top + c->FHeight));
            top += c->FHeight;
        } else if (c->FAlign == BottomAlign) {
            c->SetBoundsRect(MakeRect(left, bottom - c->FHeight, right, bottom));
            bottom -= c->FHeight;
        }
    };
    auto horizontal = [&](TFcSkinObject* c, TFcAlign LeftAlign, TFcAlign RightAlign) {
        if (c->FAlign == LeftAlign) {
            c->SetBoundsRect(MakeRect(left, top, left + c->FWidth, bottom));
            left += c->FWidth;
        } else if (c->FAlign == RightAlign) {
            c->SetBoundsRect(MakeRect(right - c->FWidth, top, right, bottom));
            right -= c->FWidth;
        }
    };

    // A pass no child takes part in is skipped: a placement changes the placed child's own
    // children only, never a sibling's alignment or visibility.
    uint32_t shown = 0, any = 0;
    all([&](TFcSkinObject* c) {
        const uint32_t bit = AlignBit(c->FAlign);
        any |= bit;
        if (c->Visible) shown |= bit;
    });
    const auto takes = [&shown](std::initializer_list<TFcAlign> Aligns) {
        for (TFcAlign a : Aligns)
            if (shown & AlignBit(a)) return true;
        return false;
    };

    if (takes({saMostTop, saMostBottom})) pass([&](TFcSkinObject* c) { vertical(c, saMostTop, saMostBottom); });
    if (takes({saMostLeft, saMostRight})) pass([&](TFcSkinObject* c) { horizontal(c, saMostLeft, saMostRight); });
    if (takes({saTop, saBottom})) pass([&](TFcSkinObject* c) { vertical(c, saTop, saBottom); });
    if (takes({saLeft, saRight})) pass([&](TFcSkinObject* c) { horizontal(c, saLeft, saRight); });
    if (takes({saText}))
        reversePass([&](TFcSkinObject* c) {
            if (c->FAlign != saText) return;
            const int64_t w = int64_t{TextWidthOf(*c)} + c->TextMarginLeft + c->TextMarginRight;
            c->SetBoundsRect(MakeRect(c->FLeft, c->FTop, c->FLeft + w, int64_t{c->FTop} + c->FHeight));
        });
    if (takes({saCenter}))
        reversePass([&](TFcSkinObject* c) {
            if (c->FAlign != saCenter) return;
            const int64_t l = left + (right - left - c->FWidth) / 2;
            const int64_t t = top + (bottom - top - c->FHeight) / 2;
            c->SetBoundsRect(MakeRect(l, t, l + c->FWidth, t + c->FHeight));
        });
    if (takes({saClient}))
        pass([&](TFcSkinObject* c) {
            if (c->FAlign == saClient) c->SetBoundsRect(MakeRect(left, top, right, bottom));
        });
    if (takes({saAll}))
        pass([&](TFcSkinObject* c) {
            if (c->FAlign == saAll) c->SetBoundsRect(TRect{0, 0, FWidth, FHeight});
        });
    constexpr uint32_t anchored = AlignBit(saTopRightAngle) | AlignBit(saTopLeft) | AlignBit(saTopRight) |
                                  AlignBit(saBottomLeft) | AlignBit(saBottomRight);
    if (!(any & anchored)) return;

    const TRect prev = FPrevBounds;
    const int64_t prevWidth = prev.Right - int64_t{prev.Left};
    const int64_t prevHeight = prev.Bottom - int64_t{prev.Top};
    const int64_t dx = int64_t{FLeft} - prev.Left, dy = int64_t{FTop} - prev.Top;
    const int64_t dw = int64_t{FWidth} - prevWidth, dh = int64_t{FHeight} - prevHeight;
    all([&](TFcSkinObject* c) {
        const TRect b = c->GetBoundsRect();
        switch (c->FAlign) {
        case saTopRightAngle: c->SetBoundsRect(MakeRect(int64_t{FWidth} - c->FWidth, 0, FWidth, c->FHeight)); break;
        case saTopLeft:
            if (prevWidth > 0) c->SetBoundsRect(MakeRect(b.Left + dx, b.Top + dy, b.Right + dx, b.Bottom + dy));
            break;
        case saTopRight:
            if (prevWidth > 0)
                c->SetBoundsRect(MakeRect(b.Left + dx + dw, b.Top + dy, b.Right + dx + dw, b.Bottom + dy));
            break;
        // Anchored to the bottom edge (and the right one): they keep their distances to them.
        case saBottomLeft:
            if (prevWidth > 0)
                c->SetBoundsRect(MakeRect(b.Left + dx, b.Top + dy + dh, b.Right + dx, b.Bottom + dy + dh));
            break;
        case saBottomRight:
            if (prevWidth > 0)
                c->SetBoundsRect(MakeRect(b.Left + dx + dw, b.Top + dy + dh, b.Right + dx + dw, b.Bottom + dy + dh));
            break;
        default: break;
        }
    });
}

void TFcSkinObject::AligningAll()
{
    Aligning();
    for (int i = 0; i < GetCount(); ++i)
        if (TFcSkinObject* c = GetObject(i)) c->AligningAll();
}
