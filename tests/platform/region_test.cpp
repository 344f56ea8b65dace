// SPDX-License-Identifier: MIT
#include "platform/region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using TRects = std::vector<TRect>;

// Every region must be in the one canonical banded form: spans sorted and apart within a band,
// bands in order, and no two touching bands with the same spans.
void ExpectCanonical(const TRegion& r)
{
    const TRects& rects = r.Rects();
    TRect box{};
    for (size_t i = 0; i < rects.size(); ++i) {
        ASSERT_FALSE(rects[i].IsEmpty());
        box = UnionRect(box, rects[i]);
        if (i == 0) continue;
        const TRect& p = rects[i - 1];
        if (p.Top == rects[i].Top) {
            EXPECT_EQ(p.Bottom, rects[i].Bottom);
            EXPECT_LT(p.Right, rects[i].Left) << "spans of a band overlap or touch";
        } else {
            EXPECT_LE(p.Bottom, rects[i].Top) << "bands out of order";
        }
    }
    EXPECT_EQ(r.Bounds(), box);
    // Touching bands with equal spans must have been merged.
    size_t start = 0;
    size_t prevStart = 0, prevEnd = 0;
    bool havePrev = false;
    while (start < rects.size()) {
        size_t end = start + 1;
        while (end < rects.size() && rects[end].Top == rects[start].Top) ++end;
        if (havePrev && rects[prevStart].Bottom == rects[start].Top && prevEnd - prevStart == end - start) {
            bool same = true;
            for (size_t k = 0; k < end - start; ++k)
                same = same && rects[prevStart + k].Left == rects[start + k].Left &&
                       rects[prevStart + k].Right == rects[start + k].Right;
            EXPECT_FALSE(same) << "touching bands with equal spans were not merged";
        }
        prevStart = start;
        prevEnd = end;
        havePrev = true;
        start = end;
    }
}

TRegion Of(TRects rects) { return TRegion::FromRects(rects); }

}  // namespace

TEST(Region, CombineCases)
{
    struct Case {
        const char* Name;
        TRegion A;
        TRegion B;
        int Mode;
        TRects Expected;
        int Kind;
    };
    const TRect square = Rect(0, 0, 10, 10);
    const Case cases[] = {
        {"or of overlapping squares makes three bands",
         TRegion(square),
         TRegion(Rect(5, 5, 15, 15)),
         RGN_OR,
         {Rect(0, 0, 10, 5), Rect(0, 5, 15, 10), Rect(5, 10, 15, 15)},
         COMPLEXREGION},
        {"or of side-by-side squares coalesces",
         TRegion(square),
         TRegion(Rect(10, 0, 20, 10)),
         RGN_OR,
         {Rect(0, 0, 20, 10)},
         SIMPLEREGION},
        {"or of stacked squares coalesces",
         TRegion(square),
         TRegion(Rect(0, 10, 10, 20)),
         RGN_OR,
         {Rect(0, 0, 10, 20)},
         SIMPLEREGION},
        {"or of apart squares keeps both",
         TRegion(square),
         TRegion(Rect(20, 0, 30, 10)),
         RGN_OR,
         {Rect(0, 0, 10, 10), Rect(20, 0, 30, 10)},
         COMPLEXREGION},
        {"and of overlapping squares",
         TRegion(square),
         TRegion(Rect(5, 5, 15, 15)),
         RGN_AND,
         {Rect(5, 5, 10, 10)},
         SIMPLEREGION},
        {"and of touching squares is empty", TRegion(square), TRegion(Rect(10, 0, 20, 10)), RGN_AND, {}, NULLREGION},
        {"diff punches a hole",
         TRegion(square),
         TRegion(Rect(3, 3, 7, 7)),
         RGN_DIFF,
         {Rect(0, 0, 10, 3), Rect(0, 3, 3, 7), Rect(7, 3, 10, 7), Rect(0, 7, 10, 10)},
         COMPLEXREGION},
        {"diff by a covering region is empty", TRegion(Rect(2, 2, 4, 4)), TRegion(square), RGN_DIFF, {}, NULLREGION},
        {"diff by nothing keeps the region", TRegion(square), TRegion(), RGN_DIFF, {square}, SIMPLEREGION},
        {"xor of overlapping squares",
         TRegion(square),
         TRegion(Rect(5, 0, 15, 10)),
         RGN_XOR,
         {Rect(0, 0, 5, 10), Rect(10, 0, 15, 10)},
         COMPLEXREGION},
        {"xor with an empty region", TRegion(), TRegion(square), RGN_XOR, {square}, SIMPLEREGION},
        {"copy takes the first", TRegion(square), TRegion(Rect(50, 50, 60, 60)), RGN_COPY, {square}, SIMPLEREGION},
        {"or across bands of complex regions",
         Of({Rect(0, 0, 4, 4), Rect(8, 0, 12, 4)}),
         Of({Rect(4, 0, 8, 2)}),
         RGN_OR,
         {Rect(0, 0, 12, 2), Rect(0, 2, 4, 4), Rect(8, 2, 12, 4)},
         COMPLEXREGION},
        {"diff that restores a rectangle merges bands",
         Of({Rect(0, 0, 10, 5), Rect(0, 5, 20, 10)}),
         TRegion(Rect(10, 5, 20, 10)),
         RGN_DIFF,
         {Rect(0, 0, 10, 10)},
         SIMPLEREGION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TRegion out;
        EXPECT_EQ(out.Combine(c.A, c.B, c.Mode), c.Kind);
        EXPECT_EQ(out.Rects(), c.Expected);
        EXPECT_EQ(out.Kind(), c.Kind);
        ExpectCanonical(out);
    }
}

TEST(Region, CombineIntoAnOperandAndBadMode)
{
    TRegion r(Rect(0, 0, 10, 10));
    EXPECT_EQ(r.Combine(r, r, RGN_XOR), NULLREGION);
    EXPECT_TRUE(r.IsEmpty());

    TRegion a(Rect(0, 0, 10, 10));
    const TRegion b(Rect(5, 0, 20, 10));
    a.Combine(a, b, RGN_OR);
    EXPECT_EQ(a.Rects(), TRects{Rect(0, 0, 20, 10)});
    EXPECT_EQ(a.Combine(a, b, 99), RGN_ERROR);
    EXPECT_EQ(a.Rects(), TRects{Rect(0, 0, 20, 10)}) << "a refused combine leaves the region alone";
}

TEST(Region, RectangleListsAreCanonicalWhateverTheirOrder)
{
    const TRects scattered{Rect(5, 5, 15, 15), Rect(0, 0, 10, 10), Rect(0, 0, 0, 5), Rect(20, 0, 30, 3),
                           Rect(2, 2, 8, 8)};
    TRegion united;
    for (const TRect& r : scattered) united.Union(r);
    TRects reversed(scattered.rbegin(), scattered.rend());
    const TRegion fromList = TRegion::FromRects(scattered);
    EXPECT_EQ(fromList, united);
    EXPECT_EQ(TRegion::FromRects(reversed), united);
    ExpectCanonical(fromList);
    EXPECT_EQ(fromList.Bounds(), Rect(0, 0, 30, 15));

    // One rectangle per pixel run, as a colour-keyed bitmap yields them, collapses row by row.
    TRects runs;
    for (int32_t y = 0; y < 50; ++y) runs.push_back(Rect(y < 3 ? 3 - y : 0, y, 40, y + 1));
    const TRegion shape = TRegion::FromRects(runs);
    EXPECT_EQ(shape.Rects().size(), 4u);
    EXPECT_EQ(shape.Rects().back(), Rect(0, 3, 40, 50));
}

// Rectangles that already come band by band (a bitmap's runs, a grid's rows) are taken in one
// pass; any rectangle out of that order must leave the list to the general sweep. Each list,
// in band order or broken in one place, must give the region of its rectangles united one by
// one, in canonical form and with no spare room.
TEST(Region, RectangleListsInBandOrderGiveTheSameRegionAsAnyOther)
{
    struct TCase {
        const char* Name;
        bool InBandOrder;  // taken in one pass, which keeps no spare room
        TRects Rects;
    };
    const TCase cases[] = {
        {"spans that nest, touch and overlap in a band",
         true,
         {Rect(0, 0, 5, 2), Rect(2, 0, 3, 2), Rect(5, 0, 8, 2), Rect(7, 0, 12, 2)}},
        {"a band made equal to the one above by a merge",
         true,
         {Rect(0, 0, 10, 1), Rect(0, 1, 4, 2), Rect(4, 1, 10, 2)}},
        {"equal bands with a gap between", true, {Rect(0, 0, 10, 1), Rect(0, 2, 10, 3)}},
        {"empty rectangles among the runs",
         true,
         {Rect(0, 0, 10, 1), Rect(3, 1, 3, 2), Rect(0, 1, 10, 2), Rect(0, 5, 9, 5)}},
        {"only empty rectangles", true, {Rect(0, 0, 0, 4), Rect(3, 3, 9, 3)}},
        {"a band's left edges going back", false, {Rect(6, 0, 10, 1), Rect(0, 0, 4, 1)}},
        {"a band's rectangles of two heights", false, {Rect(0, 0, 4, 1), Rect(6, 0, 10, 3)}},
        {"a band reaching into the next", false, {Rect(0, 0, 10, 3), Rect(2, 1, 12, 2)}},
        {"a band above the one before", false, {Rect(0, 5, 10, 6), Rect(0, 0, 10, 1)}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRegion united;
        for (const TRect& r : c.Rects) united.Union(r);
        const TRegion fromList = TRegion::FromRects(c.Rects);
        EXPECT_EQ(fromList, united);
        EXPECT_EQ(fromList.Bounds(), united.Bounds());
        if (c.InBandOrder) {
            EXPECT_EQ(fromList.Rects().capacity(), fromList.Rects().size());
        }
        ExpectCanonical(fromList);
    }

    // Random runs row by row over a small grid, sometimes with one pair swapped, against the
    // pixels of the rectangles themselves.
    constexpr int Side = 16;
    uint32_t seed = 777;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    for (int round = 0; round < 300; ++round) {
        TRects runs;
        for (int y = next(3); y < Side; y += 1 + next(3)) {
            const int height = 1 + next(2);
            // Lefts increase; a span may be empty, or overlap, touch or miss the next.
            for (int x = next(4); x < Side; x += 1 + next(6)) runs.push_back(Rect(x, y, x + next(5), y + height));
            y += height - 1;
        }
        auto any = [&] { return static_cast<size_t>(next(static_cast<int>(runs.size()))); };
        if (round % 3 == 0 && runs.size() > 1) std::swap(runs[any()], runs[any()]);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        const TRegion r = TRegion::FromRects(runs);
        ExpectCanonical(r);
        for (int y = 0; y < Side + 2; ++y)
            for (int x = 0; x < Side + 4; ++x) {
                const bool want = std::any_of(runs.begin(), runs.end(), [&](const TRect& run) {
                    return run.Contains(TPoint{x, y});
                });
                ASSERT_EQ(r.ContainsPoint(x, y), want) << x << "," << y;
            }
    }
}

TEST(Region, EmptyInputsGiveEmptyRegions)
{
    EXPECT_TRUE(TRegion(Rect(5, 5, 5, 10)).IsEmpty());
    EXPECT_TRUE(TRegion(Rect(5, 5, 0, 0)).IsEmpty());
    EXPECT_EQ(TRegion().Kind(), NULLREGION);
    EXPECT_EQ(TRegion().Bounds(), TRect{});
    EXPECT_TRUE(TRegion::FromRects(nullptr, 0).IsEmpty());
    const TPoint line[] = {{0, 0}, {10, 10}};
    EXPECT_TRUE(TRegion::FromPolygon(line, 2, ALTERNATE).IsEmpty());
    EXPECT_TRUE(TRegion::FromRoundRect(Rect(0, 0, 0, 10), 4, 4).IsEmpty());
}

TEST(Region, PolygonsSamplePixelCentres)
{
    const TPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_EQ(TRegion::FromPolygon(square, 4, ALTERNATE).Rects(), TRects{Rect(0, 0, 10, 10)});
    EXPECT_EQ(TRegion::FromPolygon(square, 4, WINDING).Rects(), TRects{Rect(0, 0, 10, 10)});

    // A right triangle: row y holds the pixels whose centres lie left of the hypotenuse; a
    // centre on a right edge is outside, so the diagonal itself is not filled.
    const TPoint triangle[] = {{0, 0}, {8, 8}, {0, 8}};
    const TRegion t = TRegion::FromPolygon(triangle, 3, ALTERNATE);
    ExpectCanonical(t);
    EXPECT_EQ(t.Bounds(), Rect(0, 1, 7, 8));
    for (int32_t y = 1; y < 8; ++y) {
        EXPECT_TRUE(t.ContainsPoint(y - 1, y)) << y;
        EXPECT_FALSE(t.ContainsPoint(y, y)) << y;
    }

    // A five-pointed star: the pentagon in the middle is wound twice, so only the winding rule
    // fills it.
    const TPoint star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    const TRegion alternate = TRegion::FromPolygon(star, 5, ALTERNATE);
    const TRegion winding = TRegion::FromPolygon(star, 5, WINDING);
    ExpectCanonical(alternate);
    ExpectCanonical(winding);
    EXPECT_FALSE(alternate.ContainsPoint(50, 50));
    EXPECT_TRUE(winding.ContainsPoint(50, 50));
    for (TPoint p : {Point(50, 10), Point(10, 37), Point(88, 37), Point(25, 85)}) {
        EXPECT_TRUE(alternate.ContainsPoint(p)) << p.X << "," << p.Y;
        EXPECT_TRUE(winding.ContainsPoint(p)) << p.X << "," << p.Y;
    }
    TRegion extra;
    extra.Combine(winding, alternate, RGN_DIFF);
    EXPECT_TRUE(extra.ContainsPoint(50, 50));
    EXPECT_FALSE(extra.ContainsPoint(50, 10));
}

TEST(Region, RoundRectanglesCutSymmetricCorners)
{
    const TRect box = Rect(10, 20, 40, 40);
    const TRegion r = TRegion::FromRoundRect(box, 10, 8);
    ExpectCanonical(r);
    EXPECT_EQ(r.Bounds(), box);
    for (TPoint corner : {Point(10, 20), Point(39, 20), Point(10, 39), Point(39, 39)})
        EXPECT_FALSE(r.ContainsPoint(corner)) << corner.X << "," << corner.Y;
    for (TPoint edge : {Point(25, 20), Point(25, 39), Point(10, 30), Point(39, 30)})
        EXPECT_TRUE(r.ContainsPoint(edge)) << edge.X << "," << edge.Y;
    // Mirror symmetry: pixel (x, y) and its mirror images agree.
    for (int32_t y = box.Top; y < box.Bottom; ++y)
        for (int32_t x = box.Left; x < box.Right; ++x) {
            const int32_t mx = box.Left + box.Right - 1 - x, my = box.Top + box.Bottom - 1 - y;
            EXPECT_EQ(r.ContainsPoint(x, y), r.ContainsPoint(mx, y));
            EXPECT_EQ(r.ContainsPoint(x, y), r.ContainsPoint(x, my));
        }
    // No rounding is a plain rectangle; oversized corners are clamped to an ellipse.
    EXPECT_EQ(TRegion::FromRoundRect(box, 0, 0).Rects(), TRects{box});
    EXPECT_EQ(TRegion::FromRoundRect(box, 1000, 1000), TRegion::FromEllipse(box));
    // The platform-style call leaves out the last column and row.
    EXPECT_EQ(CreateRoundRectRgn(0, 0, 31, 21, 10, 8).Bounds(), Rect(0, 0, 30, 20));
    EXPECT_EQ(CreateEllipticRgn(0, 0, 11, 11).Bounds(), Rect(0, 0, 10, 10));
}

TEST(Region, TestsOffsetAndEquality)
{
    TRegion r;
    r.Combine(TRegion(Rect(0, 0, 10, 10)), TRegion(Rect(3, 3, 7, 7)), RGN_DIFF);
    EXPECT_TRUE(r.ContainsPoint(0, 0));
    EXPECT_TRUE(r.ContainsPoint(9, 9));
    EXPECT_FALSE(r.ContainsPoint(10, 9));
    EXPECT_FALSE(r.ContainsPoint(5, 5));
    EXPECT_TRUE(r.IntersectsRect(Rect(2, 2, 4, 4)));
    EXPECT_FALSE(r.IntersectsRect(Rect(3, 3, 7, 7)));
    EXPECT_FALSE(r.IntersectsRect(Rect(10, 0, 20, 10)));
    EXPECT_TRUE(r.ContainsRect(Rect(0, 0, 10, 3)));
    EXPECT_FALSE(r.ContainsRect(Rect(0, 0, 10, 4)));
    EXPECT_TRUE(r.ContainsRect(TRect{}));

    TRegion moved = r;
    EXPECT_EQ(moved.Offset(-5, 100), COMPLEXREGION);
    EXPECT_EQ(moved.Bounds(), Rect(-5, 100, 5, 110));
    EXPECT_TRUE(moved.ContainsPoint(-5, 100));
    EXPECT_FALSE(moved.ContainsPoint(0, 105));
    EXPECT_FALSE(moved == r);
    moved.Offset(5, -100);
    EXPECT_TRUE(EqualRgn(moved, r));

    TRect box;
    EXPECT_EQ(GetRgnBox(r, box), COMPLEXREGION);
    EXPECT_EQ(box, Rect(0, 0, 10, 10));
    EXPECT_TRUE(PtInRegion(r, 1, 1));
    EXPECT_TRUE(RectInRegion(r, Rect(8, 8, 12, 12)));
}

// Every mode against a pixel-by-pixel answer, on random rectangle sets of a small grid where
// spans touch, overlap and nest in every way.
TEST(Region, CombineAgreesWithThePixelsInEveryMode)
{
    constexpr int Side = 20;
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    auto randomRects = [&] {
        TRects rects;
        for (int i = next(6); i >= 0; --i) {
            const int l = next(Side), t = next(Side);
            rects.push_back(Rect(l, t, l + 1 + next(Side - l), t + 1 + next(Side - t)));
        }
        return rects;
    };
    for (int round = 0; round < 300; ++round) {
        const TRegion a = Of(randomRects()), b = Of(randomRects());
        for (int mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF}) {
            SCOPED_TRACE(::testing::Message() << "round " << round << " mode " << mode);
            TRegion out;
            out.Combine(a, b, mode);
            ExpectCanonical(out);
            for (int y = 0; y < Side; ++y)
                for (int x = 0; x < Side; ++x) {
                    const bool inA = a.ContainsPoint(x, y), inB = b.ContainsPoint(x, y);
                    const bool want = mode == RGN_AND   ? inA && inB
                                      : mode == RGN_OR  ? inA || inB
                                      : mode == RGN_XOR ? inA != inB
                                                        : inA && !inB;
                    ASSERT_EQ(out.ContainsPoint(x, y), want) << x << "," << y;
                }
        }
    }
}

// Union and difference sweep through a per-thread scratch list. A fresh thread's list must grow
// in the middle of a sweep (two offset grids split every band into more bands), a list grown past
// what a thread keeps is given back, and what follows must still be right. The result keeps no
// spare room.
TEST(Region, SweepsGrowTheirScratchAndKeepNoSpareRoom)
{
    auto grid = [](int cells, int size, int pitch, int dx, int dy) {
        TRects squares;
        for (int y = 0; y < cells; ++y)
            for (int x = 0; x < cells; ++x)
                squares.push_back(Rect(x * pitch + dx, y * pitch + dy, x * pitch + dx + size, y * pitch + dy + size));
        return TRegion::FromRects(squares);
    };
    struct TCase {
        int Cells, Size, Pitch, Dx, Dy;
    };
    // Squares of 10 every 14 pixels; then single pixels every 2, whose union with itself moved
    // one pixel down and right holds some 135,000 rectangles.
    const TCase cases[] = {{12, 10, 14, 5, 7}, {260, 1, 2, 1, 1}, {12, 10, 14, 3, 9}};
    std::thread([&] {
        for (const TCase& c : cases) {
            const TRegion a = grid(c.Cells, c.Size, c.Pitch, 0, 0), b = grid(c.Cells, c.Size, c.Pitch, c.Dx, c.Dy);
            const int side = c.Cells * c.Pitch + std::max(c.Dx, c.Dy);
            for (int mode : {RGN_OR, RGN_DIFF}) {
                SCOPED_TRACE(::testing::Message() << "cells " << c.Cells << " mode " << mode);
                TRegion out;
                out.Combine(a, b, mode);
                ExpectCanonical(out);
                EXPECT_EQ(out.Rects().capacity(), out.Rects().size());
                // The pixel grid's rows and columns, every seventh of the large one (seven is odd,
                // so both the even and the odd ones are seen).
                const int step = c.Cells > 100 ? 7 : 1;
                for (int y = 0; y < side; y += step)
                    for (int x = 0; x < side; x += step) {
                        const bool inA = a.ContainsPoint(x, y), inB = b.ContainsPoint(x, y);
                        ASSERT_EQ(out.ContainsPoint(x, y), mode == RGN_OR ? inA || inB : inA && !inB) << x << "," << y;
                    }
            }
        }
    }).join();
}

// A program may destroy a window in a static destructor, after its thread's thread_local objects
// are gone: the sweeps' scratch must still be there (the sanitizer build sees any use of freed
// memory; here the answers are checked too).
size_t RectsOfBothSweeps()
{
    TRegion u = TRegion::FromRects(TRects{{0, 0, 10, 10}, {5, 5, 20, 20}});
    u.Subtract(TRect{0, 0, 3, 3});
    const TRect banded[] = {{0, 0, 4, 2}, {6, 0, 9, 2}, {0, 2, 9, 4}};
    return u.Rects().size() + TRegion::FromRects(banded, 3).Rects().size();
}

size_t RectsBeforeExit = 0;

TEST(Region, SweepsWorkInWhatRunsAtExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            RectsBeforeExit = RectsOfBothSweeps();
            std::atexit([] { std::fprintf(stderr, "at exit %zu of %zu\n", RectsOfBothSweeps(), RectsBeforeExit); });
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "at exit 7 of 7");
}
