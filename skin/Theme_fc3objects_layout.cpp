// Layout of a skin object's children in passes over their alignments. Sums of coordinates are
// taken in 64 bits and clamped, so stored extremes cannot wrap around.
#include "platform/dc.h"
#include "skin/Theme_fc3objects.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace {

int32_t Clamp32(int64_t V)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(V, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

TRect MakeRect(int64_t L, int64_t T, int64_t R, int64_t B) { return {Clamp32(L), Clamp32(T), Clamp32(R), Clamp32(B)}; }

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

    pass([&](TFcSkinObject* c) { vertical(c, saMostTop, saMostBottom); });
    pass([&](TFcSkinObject* c) { horizontal(c, saMostLeft, saMostRight); });
    pass([&](TFcSkinObject* c) { vertical(c, saTop, saBottom); });
    pass([&](TFcSkinObject* c) { horizontal(c, saLeft, saRight); });
    reversePass([&](TFcSkinObject* c) {
        if (c->FAlign != saText) return;
        const int64_t w = int64_t{TextWidthOf(*c)} + c->TextMarginLeft + c->TextMarginRight;
        c->SetBoundsRect(MakeRect(c->FLeft, c->FTop, c->FLeft + w, int64_t{c->FTop} + c->FHeight));
    });
    reversePass([&](TFcSkinObject* c) {
        if (c->FAlign != saCenter) return;
        const int64_t l = left + (right - left - c->FWidth) / 2;
        const int64_t t = top + (bottom - top - c->FHeight) / 2;
        c->SetBoundsRect(MakeRect(l, t, l + c->FWidth, t + c->FHeight));
    });
    pass([&](TFcSkinObject* c) {
        if (c->FAlign == saClient) c->SetBoundsRect(MakeRect(left, top, right, bottom));
    });
    pass([&](TFcSkinObject* c) {
        if (c->FAlign == saAll) c->SetBoundsRect(TRect{0, 0, FWidth, FHeight});
    });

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
