// SPDX-License-Identifier: MIT
#include "platform/region.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <new>
#include <utility>

namespace {

// The sweeps' per-thread scratch lists. A region may be computed after the thread's other
// thread_local objects are gone (a window destroyed by a static destructor at exit), so the
// lists themselves are never destroyed: the thread's end only gives their memory back, and a
// later use on that thread takes memory again, still reachable from the thread's storage.
enum class TScratch { Sweep, Banded, Count };

std::vector<TRect>& ScratchRects(TScratch Which)
{
    using TList = std::vector<TRect>;
    constexpr size_t count = static_cast<size_t>(TScratch::Count);
    struct TStore {
        alignas(TList) unsigned char Bytes[count][sizeof(TList)];
        bool Made = false;
        TList& List(size_t i) { return *std::launder(reinterpret_cast<TList*>(Bytes[i])); }
    };
    struct TRelease {
        TStore* Store;
        ~TRelease()
        {
            for (size_t i = 0; i < count; ++i) TList().swap(Store->List(i));
        }
    };
    thread_local TStore store;  // trivially destructible: outlives every thread_local destructor
    if (!store.Made) {
        for (size_t i = 0; i < count; ++i) new (store.Bytes[i]) TList();
        store.Made = true;
        thread_local TRelease release{&store};
    }
    return store.List(static_cast<size_t>(Which));
}

struct TSpan {
    int32_t Left;
    int32_t Right;
};

// One band of a region's rectangle list: rectangles [Begin, End) share Top and Bottom.
struct TBand {
    int32_t Top;
    int32_t Bottom;
    size_t Begin;
    size_t End;
};

std::vector<TBand> BandsOf(const std::vector<TRect>& rects)
{
    std::vector<TBand> bands;
    for (size_t i = 0; i < rects.size();) {
        size_t j = i + 1;
        while (j < rects.size() && rects[j].Top == rects[i].Top) ++j;
        bands.push_back({rects[i].Top, rects[i].Bottom, i, j});
        i = j;
    }
    return bands;
}

// Sorts spans and merges those that overlap or touch, dropping empty ones.
void NormaliseSpans(std::vector<TSpan>& spans)
{
    std::erase_if(spans, [](const TSpan& s) { return s.Right <= s.Left; });
    std::sort(spans.begin(), spans.end(), [](const TSpan& a, const TSpan& b) { return a.Left < b.Left; });
    size_t out = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        if (out > 0 && spans[i].Left <= spans[out - 1].Right)
            spans[out - 1].Right = std::max(spans[out - 1].Right, spans[i].Right);
        else spans[out++] = spans[i];
    }
    spans.resize(out);
}

bool Apply(int mode, bool inA, bool inB)
{
    switch (mode) {
    case RGN_AND: return inA && inB;
    case RGN_OR: return inA || inB;
    case RGN_XOR: return inA != inB;
    case RGN_DIFF: return inA && !inB;
    default: return inA;
    }
}

// Merges two sorted sequences into out without duplicates (linear: both inputs are sorted).
template <typename A, typename B>
void MergeSorted(size_t na, A a, size_t nb, B b, std::vector<int32_t>& out)
{
    out.clear();
    size_t i = 0, j = 0;
    while (i < na || j < nb) {
        int32_t v;
        if (j >= nb || (i < na && a(i) <= b(j))) v = a(i++);
        else v = b(j++);
        if (out.empty() || out.back() != v) out.push_back(v);
    }
}

// Combines two sorted, disjoint span lists x-interval by x-interval.
void CombineSpans(const TRect* a, size_t na, const TRect* b, size_t nb, int mode, std::vector<int32_t>& xs,
                  std::vector<TSpan>& out)
{
    out.clear();
    // A band's edges, left and right of each span in turn, are already in order.
    MergeSorted(
        2 * na, [a](size_t k) { return (k & 1) ? a[k >> 1].Right : a[k >> 1].Left; }, 2 * nb,
        [b](size_t k) { return (k & 1) ? b[k >> 1].Right : b[k >> 1].Left; }, xs);
    size_t pa = 0, pb = 0;
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
        const int32_t x = xs[k];
        while (pa < na && a[pa].Right <= x) ++pa;
        while (pb < nb && b[pb].Right <= x) ++pb;
        const bool inA = pa < na && a[pa].Left <= x;
        const bool inB = pb < nb && b[pb].Left <= x;
        if (!Apply(mode, inA, inB)) continue;
        if (!out.empty() && out.back().Right == x) out.back().Right = xs[k + 1];
        else out.push_back({x, xs[k + 1]});
    }
}

// Walks a region's bands from top to bottom.
struct TBandCursor {
    explicit TBandCursor(const std::vector<TRect>& Rects) : R(Rects.data()), N(Rects.size()) { FindEnd(); }
    bool Valid() const { return Begin < N; }
    int32_t Top() const { return R[Begin].Top; }
    int32_t Bottom() const { return R[Begin].Bottom; }
    const TRect* Rects() const { return R + Begin; }
    size_t Count() const { return End - Begin; }
    void Next()
    {
        Begin = End;
        FindEnd();
    }

private:
    void FindEnd()
    {
        End = Begin;
        while (End < N && R[End].Top == R[Begin].Top) ++End;
    }
    const TRect* R;
    size_t N;
    size_t Begin = 0;
    size_t End = 0;
};

}  // namespace

// Appends bands from top to bottom and merges a band into the one above when they touch and
// hold the same spans, which keeps every region in its one canonical form.
class __attribute__((visibility("hidden"))) TRegionBuilder {
    // Rectangles the scratch list of a sweep keeps between calls (1 MiB).
    static constexpr size_t kScratchKeep = 65536;

public:
    explicit TRegionBuilder(TRegion& out) : Out(out) { Out.FRects.clear(); }

    // spans must be sorted and disjoint (NormaliseSpans); bands must come in increasing y.
    void AddBand(int32_t top, int32_t bottom, const std::vector<TSpan>& spans)
    {
        if (bottom <= top || spans.empty()) return;
        auto& rects = Out.FRects;
        if (HavePrevious && rects[PrevStart].Bottom == top && rects.size() - PrevStart == spans.size()) {
            bool same = true;
            for (size_t i = 0; i < spans.size() && same; ++i)
                same = rects[PrevStart + i].Left == spans[i].Left && rects[PrevStart + i].Right == spans[i].Right;
            if (same) {
                for (size_t i = PrevStart; i < rects.size(); ++i) rects[i].Bottom = bottom;
                return;
            }
        }
        PrevStart = rects.size();
        HavePrevious = true;
        for (const TSpan& s : spans) rects.push_back({s.Left, top, s.Right, bottom});
    }

    void Finish()
    {
        const auto& rects = Out.FRects;
        if (rects.empty()) {
            Out.FBounds = {};
            return;
        }
        int32_t left = rects.front().Left, right = rects.front().Right;
        for (const TRect& r : rects) {
            left = std::min(left, r.Left);
            right = std::max(right, r.Right);
        }
        Out.FBounds = {left, rects.front().Top, right, rects.back().Bottom};
    }

    // The union (Unite) or the difference a - b, swept band by band, bounds included (no
    // Finish). The bands are written into a per-thread scratch list that keeps its room between
    // calls, then copied out at their exact count: growing the result instead cleared every
    // place and copied them all again on each doubling, over a quarter of a union's time, and
    // left the region holding up to twice the room it needs.
    void UnionOrDifference(const TRegion& a, const TRegion& b, bool Unite)
    {
        constexpr int32_t none = INT32_MAX;
        std::vector<TRect>& rects = ScratchRects(TScratch::Sweep);
        if (rects.size() < a.FRects.size() + b.FRects.size()) rects.resize(a.FRects.size() + b.FRects.size());
        size_t n = 0;
        int32_t left = INT32_MAX, right = INT32_MIN;
        TBandCursor ca(a.Rects()), cb(b.Rects());
        int32_t y = std::min(ca.Valid() ? ca.Top() : none, cb.Valid() ? cb.Top() : none);
        for (;;) {
            while (ca.Valid() && ca.Bottom() <= y) ca.Next();
            while (cb.Valid() && cb.Bottom() <= y) cb.Next();
            if (!ca.Valid() && (!Unite || !cb.Valid())) break;
            const int32_t topA = ca.Valid() ? ca.Top() : none, topB = cb.Valid() ? cb.Top() : none;
            y = std::max(y, std::min(topA, topB));
            const bool inA = topA <= y, inB = topB <= y;
            // Both bands hold unchanged until the nearest edge of either.
            const int32_t end = std::min(inA ? ca.Bottom() : topA, inB ? cb.Bottom() : topB);
            const TRect* ra = ca.Rects();
            const TRect* rb = cb.Rects();
            const size_t na = inA ? ca.Count() : 0, nb = inB ? cb.Count() : 0;
            if (na > 0 || (Unite && nb > 0)) {
                // Room for the most the band can hold, written through a pointer.
                if (rects.size() < n + na + nb) rects.resize(std::max(2 * rects.size(), n + na + nb));
                TRect* const first = rects.data() + n;
                TRect* w = first;
                if (nb == 0 || (Unite && na == 0)) {
                    // One region alone here: its spans stand as they are.
                    const TRect* src = nb == 0 ? ra : rb;
                    for (size_t k = 0, n = na + nb; k < n; ++k) *w++ = TRect{src[k].Left, y, src[k].Right, end};
                } else if (Unite) {
                    // Spans come in increasing Left; one that overlaps or touches the open span
                    // extends it, one beyond it closes it. The open span stays out of the list
                    // until it is closed.
                    const TRect *pa = ra, *pb = rb;
                    const TRect *const ea = ra + na, *const eb = rb + nb;
                    const TRect* head = pa->Left <= pb->Left ? pa++ : pb++;
                    int32_t openLeft = head->Left, openRight = head->Right;
                    auto take = [&](const TRect* s) {
                        if (s->Left > openRight) {
                            *w++ = TRect{openLeft, y, openRight, end};
                            openLeft = s->Left;
                        }
                        openRight = std::max(openRight, s->Right);
                    };
                    while (pa < ea && pb < eb) take(pa->Left <= pb->Left ? pa++ : pb++);
                    for (; pa < ea; ++pa) take(pa);
                    for (; pb < eb; ++pb) take(pb);
                    *w++ = TRect{openLeft, y, openRight, end};
                } else {
                    // The pieces of a span of a are kept apart by b's spans, and those of two
                    // spans by the gap between them, so no piece touches the one before. A span
                    // of a yields at most one piece more than the spans of b it meets, so na + nb
                    // places suffice.
                    size_t j = 0;
                    for (size_t i = 0; i < na; ++i) {
                        int32_t left = ra[i].Left;
                        const int32_t right = ra[i].Right;
                        while (j < nb && rb[j].Right <= left) ++j;
                        for (size_t k = j; k < nb && rb[k].Left < right; ++k) {
                            if (rb[k].Left > left) *w++ = TRect{left, y, rb[k].Left, end};
                            left = std::max(left, rb[k].Right);
                            if (left >= right) break;
                        }
                        if (left < right) *w++ = TRect{left, y, right, end};
                    }
                }
                const size_t count = static_cast<size_t>(w - first);
                if (count > 0 && !SameAsPrevious(rects.data(), n, count, y, end)) {
                    PrevStart = n;
                    HavePrevious = true;
                    n += count;
                    left = std::min(left, first->Left);
                    right = std::max(right, w[-1].Right);
                }
            }
            y = end;
        }
        Out.FRects.assign(rects.data(), rects.data() + n);
        Out.FBounds = n == 0 ? TRect{} : TRect{left, rects.front().Top, right, rects[n - 1].Bottom};
        // A rare huge region does not hold its room in every thread for good.
        if (rects.size() > kScratchKeep) std::vector<TRect>().swap(rects);
    }

    // The region of rects when they already come in band order, as the runs of a bitmap's rows
    // do: bands by increasing Top, every rectangle of a band with the band's Bottom and sorted
    // by Left, and no band reaching below the next one's Top. Spans of a band that overlap or
    // touch are merged, and so are bands that touch and hold the same spans, in one pass with
    // no sort. Answers false, leaving the region to the general sweep, at the first rectangle
    // out of that order. Empty rectangles are passed over, as the sweep does.
    bool FromBandedRects(const TRect* in, size_t count)
    {
        std::vector<TRect>& rects = ScratchRects(TScratch::Banded);
        if (rects.size() < count) rects.resize(count);
        TRect* const out = rects.data();
        size_t n = 0, bandStart = 0;
        int32_t left = INT32_MAX, right = INT32_MIN;
        bool open = false;  // a band is being written; its last span is rects[n - 1]
        int32_t top = 0, bottom = 0, lastLeft = 0;
        auto closeBand = [&] {
            if (SameAsPrevious(out, bandStart, n - bandStart, top, bottom)) n = bandStart;
            else {
                PrevStart = bandStart;
                HavePrevious = true;
                left = std::min(left, out[bandStart].Left);
                right = std::max(right, out[n - 1].Right);
            }
        };
        for (size_t i = 0; i < count; ++i) {
            const TRect& r = in[i];
            if (r.IsEmpty()) continue;
            if (open && r.Top == top) {
                if (r.Bottom != bottom || r.Left < lastLeft) return false;
                lastLeft = r.Left;
                if (r.Left <= out[n - 1].Right) out[n - 1].Right = std::max(out[n - 1].Right, r.Right);
                else out[n++] = r;
                continue;
            }
            if (open) {
                if (r.Top < bottom) return false;
                closeBand();
            }
            open = true;
            top = r.Top;
            bottom = r.Bottom;
            lastLeft = r.Left;
            bandStart = n;
            out[n++] = r;
        }
        if (open) closeBand();
        Out.FRects.assign(out, out + n);
        Out.FBounds = n == 0 ? TRect{} : TRect{left, out[0].Top, right, out[n - 1].Bottom};
        if (rects.size() > kScratchKeep) std::vector<TRect>().swap(rects);
        return true;
    }

private:
    // When the band of count rectangles just written at rects + n touches the previous band and
    // holds its spans, the previous band grows down to bottom and takes its place.
    bool SameAsPrevious(TRect* rects, size_t n, size_t count, int32_t top, int32_t bottom)
    {
        if (!HavePrevious || rects[PrevStart].Bottom != top || n - PrevStart != count) return false;
        for (size_t i = 0; i < count; ++i)
            if (rects[PrevStart + i].Left != rects[n + i].Left || rects[PrevStart + i].Right != rects[n + i].Right)
                return false;
        for (size_t i = PrevStart; i < n; ++i) rects[i].Bottom = bottom;
        return true;
    }

    TRegion& Out;
    size_t PrevStart = 0;
    bool HavePrevious = false;
};

TRegion::TRegion(const TRect& r) { SetRect(r); }

void TRegion::Clear()
{
    FRects.clear();
    FBounds = {};
}

void TRegion::SetRect(const TRect& r)
{
    FRects.clear();
    if (r.IsEmpty()) {
        FBounds = {};
        return;
    }
    FRects.push_back(r);
    FBounds = r;
}

TRegion TRegion::FromRects(const TRect* rects, size_t count)
{
    {
        TRegion result;
        if (TRegionBuilder(result).FromBandedRects(rects, count)) return result;
    }
    std::vector<TRect> sorted;
    sorted.reserve(count);
    for (size_t i = 0; i < count; ++i)
        if (!rects[i].IsEmpty()) sorted.push_back(rects[i]);
    std::sort(sorted.begin(), sorted.end(), [](const TRect& a, const TRect& b) { return a.Top < b.Top; });

    std::vector<int32_t> ys;
    ys.reserve(sorted.size() * 2);
    for (const TRect& r : sorted) {
        ys.push_back(r.Top);
        ys.push_back(r.Bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    TRegion result;
    TRegionBuilder builder(result);
    std::vector<const TRect*> active;
    std::vector<TSpan> spans;
    size_t next = 0;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        const int32_t y0 = ys[k];
        std::erase_if(active, [y0](const TRect* r) { return r->Bottom <= y0; });
        while (next < sorted.size() && sorted[next].Top <= y0) active.push_back(&sorted[next++]);
        spans.clear();
        for (const TRect* r : active) spans.push_back({r->Left, r->Right});
        NormaliseSpans(spans);
        builder.AddBand(y0, ys[k + 1], spans);
    }
    builder.Finish();
    return result;
}

TRegion TRegion::FromRoundRect(const TRect& r, int32_t ellipseWidth, int32_t ellipseHeight)
{
    TRegion result;
    if (r.IsEmpty()) return result;
    const int32_t w = std::min(std::abs(ellipseWidth), r.Width());
    const int32_t h = std::min(std::abs(ellipseHeight), r.Height());
    if (w < 2 || h < 2) {
        result.SetRect(r);
        return result;
    }
    const double a = w / 2.0;
    const double b = h / 2.0;
    // The rows of one corner zone; the bottom zone mirrors the top one.
    const int32_t zone = (h + 1) / 2;
    std::vector<int32_t> insets(static_cast<size_t>(zone));
    for (int32_t i = 0; i < zone; ++i) {
        const double dy = b - (i + 0.5);
        const double t = dy > 0 ? 1.0 - (dy * dy) / (b * b) : 1.0;
        const double dx = a * std::sqrt(std::max(0.0, t));
        insets[static_cast<size_t>(i)] = std::max(0, static_cast<int32_t>(std::ceil(a - dx - 0.5)));
    }
    TRegionBuilder builder(result);
    std::vector<TSpan> spans;
    auto row = [&](int32_t top, int32_t bottom, int32_t inset) {
        spans.clear();
        if (r.Left + inset < r.Right - inset) spans.push_back({r.Left + inset, r.Right - inset});
        builder.AddBand(top, bottom, spans);
    };
    const int32_t topZoneEnd = r.Top + zone;
    const int32_t bottomZoneStart = std::max(topZoneEnd, r.Bottom - zone);
    for (int32_t i = 0; i < zone && r.Top + i < r.Bottom; ++i)
        row(r.Top + i, r.Top + i + 1, insets[static_cast<size_t>(i)]);
    row(topZoneEnd, bottomZoneStart, 0);
    for (int32_t y = bottomZoneStart; y < r.Bottom; ++y) row(y, y + 1, insets[static_cast<size_t>(r.Bottom - 1 - y)]);
    builder.Finish();
    return result;
}

TRegion TRegion::FromPolygon(const TPoint* points, size_t count, int fillMode)
{
    TRegion result;
    if (count < 3) return result;
    int32_t minY = points[0].Y, maxY = points[0].Y;
    for (size_t i = 1; i < count; ++i) {
        minY = std::min(minY, points[i].Y);
        maxY = std::max(maxY, points[i].Y);
    }
    struct TCrossing {
        double X;
        int Direction;
    };
    std::vector<TCrossing> crossings;
    std::vector<TSpan> spans;
    TRegionBuilder builder(result);
    auto pixel = [](double x) { return static_cast<int32_t>(std::ceil(x - 0.5)); };
    for (int32_t y = minY; y < maxY; ++y) {
        const double yc = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < count; ++i) {
            const TPoint p0 = points[i];
            const TPoint p1 = points[(i + 1) % count];
            if (p0.Y == p1.Y) continue;
            const double lo = std::min(p0.Y, p1.Y), hi = std::max(p0.Y, p1.Y);
            if (yc < lo || yc >= hi) continue;
            const double x = p0.X + (yc - p0.Y) * (double(p1.X) - p0.X) / (double(p1.Y) - p0.Y);
            crossings.push_back({x, p1.Y > p0.Y ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(), [](const TCrossing& a, const TCrossing& b) { return a.X < b.X; });
        spans.clear();
        if (fillMode == WINDING) {
            int winding = 0;
            double start = 0;
            for (const TCrossing& c : crossings) {
                const int before = winding;
                winding += c.Direction;
                if (before == 0 && winding != 0) start = c.X;
                else if (before != 0 && winding == 0) spans.push_back({pixel(start), pixel(c.X)});
            }
        } else {
            for (size_t i = 0; i + 1 < crossings.size(); i += 2)
                spans.push_back({pixel(crossings[i].X), pixel(crossings[i + 1].X)});
        }
        NormaliseSpans(spans);
        builder.AddBand(y, y + 1, spans);
    }
    builder.Finish();
    return result;
}

int TRegion::Combine(const TRegion& a, const TRegion& b, int mode)
{
    if (mode < RGN_AND || mode > RGN_COPY) return RGN_ERROR;
    if (mode == RGN_COPY) {
        if (this != &a) *this = a;
        return Kind();
    }
    // Cases that need no sweep.
    if (mode == RGN_AND && (a.IsEmpty() || b.IsEmpty() || IntersectRect(a.FBounds, b.FBounds).IsEmpty())) {
        Clear();
        return Kind();
    }
    if ((mode == RGN_OR || mode == RGN_XOR) && (a.IsEmpty() || b.IsEmpty())) {
        TRegion copy = a.IsEmpty() ? b : a;
        *this = std::move(copy);
        return Kind();
    }
    if (mode == RGN_DIFF && (a.IsEmpty() || b.IsEmpty() || IntersectRect(a.FBounds, b.FBounds).IsEmpty())) {
        if (this != &a) *this = a;
        return Kind();
    }

    if (mode == RGN_OR || mode == RGN_DIFF) {
        // What windows and paint passes do most: swept directly, without the generic edge merge.
        TRegion result;
        TRegionBuilder builder(result);
        builder.UnionOrDifference(a, b, mode == RGN_OR);
        *this = std::move(result);
        return Kind();
    }

    const std::vector<TBand> bandsA = BandsOf(a.FRects);
    const std::vector<TBand> bandsB = BandsOf(b.FRects);
    // Band edges of one region are in order too (bands neither overlap nor go back).
    std::vector<int32_t> ys;
    MergeSorted(
        2 * bandsA.size(), [&](size_t k) { return (k & 1) ? bandsA[k >> 1].Bottom : bandsA[k >> 1].Top; },
        2 * bandsB.size(), [&](size_t k) { return (k & 1) ? bandsB[k >> 1].Bottom : bandsB[k >> 1].Top; }, ys);

    TRegion result;
    TRegionBuilder builder(result);
    result.FRects.reserve(a.FRects.size() + b.FRects.size());
    std::vector<int32_t> xs;
    std::vector<TSpan> spans;
    size_t ia = 0, ib = 0;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        const int32_t y0 = ys[k];
        while (ia < bandsA.size() && bandsA[ia].Bottom <= y0) ++ia;
        while (ib < bandsB.size() && bandsB[ib].Bottom <= y0) ++ib;
        const bool hasA = ia < bandsA.size() && bandsA[ia].Top <= y0;
        const bool hasB = ib < bandsB.size() && bandsB[ib].Top <= y0;
        const TRect* ra = hasA ? a.FRects.data() + bandsA[ia].Begin : nullptr;
        const size_t na = hasA ? bandsA[ia].End - bandsA[ia].Begin : 0;
        const TRect* rb = hasB ? b.FRects.data() + bandsB[ib].Begin : nullptr;
        const size_t nb = hasB ? bandsB[ib].End - bandsB[ib].Begin : 0;
        CombineSpans(ra, na, rb, nb, mode, xs, spans);
        builder.AddBand(y0, ys[k + 1], spans);
    }
    builder.Finish();
    *this = std::move(result);
    return Kind();
}

int TRegion::Offset(int32_t dx, int32_t dy)
{
    for (TRect& r : FRects) r = OffsetRect(r, dx, dy);
    if (!FRects.empty()) FBounds = OffsetRect(FBounds, dx, dy);
    return Kind();
}

int TRegion::Kind() const
{
    if (FRects.empty()) return NULLREGION;
    return FRects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool TRegion::ContainsPoint(TPoint p) const
{
    if (!FBounds.Contains(p)) return false;
    // Bottoms never decrease along the list, so the band holding p starts at the first
    // rectangle that ends below it.
    auto it = std::partition_point(FRects.begin(), FRects.end(), [&](const TRect& r) { return r.Bottom <= p.Y; });
    if (it == FRects.end() || it->Top > p.Y) return false;
    for (const int32_t top = it->Top; it != FRects.end() && it->Top == top; ++it)
        if (it->Contains(p)) return true;
    return false;
}

bool TRegion::IntersectsRect(const TRect& r) const
{
    if (r.IsEmpty() || IntersectRect(FBounds, r).IsEmpty()) return false;
    auto it = std::partition_point(FRects.begin(), FRects.end(), [&](const TRect& x) { return x.Bottom <= r.Top; });
    for (; it != FRects.end() && it->Top < r.Bottom; ++it)
        if (!IntersectRect(*it, r).IsEmpty()) return true;
    return false;
}

bool TRegion::ContainsRect(const TRect& r) const
{
    if (r.IsEmpty()) return true;
    TRegion rest;
    rest.Combine(TRegion(r), *this, RGN_DIFF);
    return rest.IsEmpty();
}

int CombineRgn(TRegion& dest, const TRegion& a, const TRegion& b, int mode) { return dest.Combine(a, b, mode); }

int OffsetRgn(TRegion& r, int32_t dx, int32_t dy) { return r.Offset(dx, dy); }

bool PtInRegion(const TRegion& r, int32_t x, int32_t y) { return r.ContainsPoint(x, y); }

bool RectInRegion(const TRegion& r, const TRect& rect) { return r.IntersectsRect(rect); }

bool EqualRgn(const TRegion& a, const TRegion& b) { return a == b; }

int GetRgnBox(const TRegion& r, TRect& box)
{
    box = r.Bounds();
    return r.Kind();
}

TRegion CreateRoundRectRgn(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t ellipseWidth,
                           int32_t ellipseHeight)
{
    return TRegion::FromRoundRect(Rect(left, top, right - 1, bottom - 1), ellipseWidth, ellipseHeight);
}

TRegion CreateEllipticRgn(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return TRegion::FromEllipse(Rect(left, top, right - 1, bottom - 1));
}
