// SPDX-License-Identifier: MIT
#include "platform/dc.h"
#include "tests/support/pixel_image.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

constexpr uint32_t kBack = 0xFF000000u | 0xEEEEEE;
constexpr uint32_t kInk = 0xFF000000u;  // black
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kKey = 0x007F007Fu;

const std::map<uint32_t, char> kLegend = {{kBack, '.'}, {kInk, '#'}, {kRed, 'r'}, {0xFFFFFFFFu, 'w'}};

std::string Table(TTestImage& img) { return PixelTable(img.View(), kLegend); }

TEST(DcClip, ExclusionsIntersectionsAndSaveRestore)
{
    TTestImage img(8, 6, kBack);
    TDeviceContext dc(img.View());
    dc.IntersectClipRect({1, 1, 7, 5});
    dc.ExcludeClipRect({3, 2, 5, 4});
    const int saved = dc.SaveDC();
    dc.IntersectClipRect({0, 0, 3, 6});
    dc.FillRect({0, 0, 8, 6}, CreateSolidBrush(RGB(255, 0, 0)));
    ASSERT_TRUE(dc.RestoreDC(saved));
    dc.FillRect({4, 0, 8, 6}, CreateSolidBrush(0));
    EXPECT_EQ(Table(img),
              "........\n"
              ".rr.###.\n"
              ".rr..##.\n"
              ".rr..##.\n"
              ".rr.###.\n"
              "........\n");
    EXPECT_FALSE(dc.RestoreDC(saved));  // that level is gone
}

TEST(DcClip, RestoreByRelativeLevelAndClipBox)
{
    TTestImage img(10, 10, kBack);
    TDeviceContext dc(img.View());
    dc.SaveDC();
    dc.IntersectClipRect({2, 2, 8, 8});
    dc.SaveDC();
    dc.ExcludeClipRect({2, 2, 8, 5});
    TRect box;
    EXPECT_EQ(dc.GetClipBox(box), SIMPLEREGION);
    EXPECT_EQ(box, (TRect{2, 5, 8, 8}));
    EXPECT_TRUE(dc.RestoreDC(-1));
    dc.GetClipBox(box);
    EXPECT_EQ(box, (TRect{2, 2, 8, 8}));
    EXPECT_TRUE(dc.RestoreDC(-1));
    dc.GetClipBox(box);
    EXPECT_EQ(box, (TRect{0, 0, 10, 10}));
    EXPECT_FALSE(dc.RestoreDC(-1));
}

TEST(DcClip, OriginsMapLogicalToDeviceAndSystemClipStays)
{
    TTestImage img(8, 5, kBack);
    // The DC's device (0, 0) lies at (2, 1) of the view, as a child window's DC would.
    TDeviceContext dc(img.View(), {2, 1});
    dc.SetSystemClip(TRegion(TRect{0, 0, 5, 3}));
    TPoint previous;
    SetWindowOrgEx(dc, 1, 0, &previous);
    EXPECT_EQ(previous, (TPoint{0, 0}));
    // Logical (1, 0) is device (0, 0), view (2, 1).
    dc.IntersectClipRect({2, 0, 10, 10});  // device x >= 1
    dc.FillRect({-10, -10, 20, 20}, CreateSolidBrush(0));
    SelectClipRgn(dc, nullptr);  // the system clip still holds
    dc.SetPixel(1, 0, RGB(255, 0, 0));
    dc.SetPixel(7, 0, RGB(255, 0, 0));  // device x 6: outside the system clip
    EXPECT_EQ(Table(img),
              "........\n"
              "..r####.\n"
              "...####.\n"
              "...####.\n"
              "........\n");
    EXPECT_EQ(dc.GetPixel(7, 0), CLR_INVALID);
    EXPECT_EQ(dc.GetPixel(1, 0), RGB(255, 0, 0));
}

TEST(DcClip, ClipRegionIsInDeviceCoordinates)
{
    TTestImage img(6, 3, kBack);
    TDeviceContext dc(img.View());
    dc.SetViewportOrg({2, 0});
    TRegion rgn(TRect{0, 0, 2, 3});
    rgn.Union(TRect{4, 0, 5, 3});
    EXPECT_EQ(dc.SelectClipRgn(&rgn), COMPLEXREGION);
    dc.FillRect({-2, 0, 4, 3}, CreateSolidBrush(0));  // device 0..6
    EXPECT_EQ(Table(img),
              "##..#.\n"
              "##..#.\n"
              "##..#.\n");
}

TEST(DcLines, TheEndPointIsNotDrawn)
{
    struct TCase {
        TPoint From, To;
    } cases[] = {{{1, 1}, {6, 1}}, {{6, 1}, {1, 1}}, {{2, 0}, {2, 5}}, {{2, 5}, {2, 0}}, {{0, 0}, {5, 5}},
                 {{5, 5}, {0, 0}}, {{0, 4}, {7, 1}}, {{7, 1}, {0, 4}}, {{3, 3}, {3, 3}}};
    for (const TCase& c : cases) {
        TTestImage img(8, 6, kBack);
        TDeviceContext dc(img.View());
        dc.MoveTo(c.From.X, c.From.Y);
        dc.LineTo(c.To.X, c.To.Y);
        EXPECT_EQ(dc.CurrentPosition(), c.To);
        int drawn = 0;
        for (uint32_t p : img.Pixels) drawn += p == kInk;
        const int steps = std::max(std::abs(c.To.X - c.From.X), std::abs(c.To.Y - c.From.Y));
        SCOPED_TRACE(Table(img));
        EXPECT_EQ(drawn, steps);
        EXPECT_EQ(img.At(c.To.X, c.To.Y), kBack);
        if (steps > 0) {
            EXPECT_EQ(img.At(c.From.X, c.From.Y), kInk);
        }
    }
}

TEST(DcLines, PolylineJoinsSegmentsAndNullPenDrawsNothing)
{
    TTestImage img(5, 4, kBack);
    TDeviceContext dc(img.View());
    const TPoint pts[] = {{0, 0}, {4, 0}, {4, 3}};
    dc.Polyline(pts, 3);
    EXPECT_EQ(Table(img),
              "#####\n"
              "....#\n"
              "....#\n"
              ".....\n");
    dc.SelectPen(CreatePen(PS_NULL, 1, 0));
    dc.MoveTo(0, 2);
    dc.LineTo(4, 2);
    EXPECT_EQ(img.At(0, 2), kBack);
}

TEST(DcLines, DottedPenLeavesGapsOrFillsThemWhenOpaque)
{
    TTestImage img(12, 2, kBack);
    TDeviceContext dc(img.View());
    dc.SelectPen(CreatePen(PS_DOT, 1, 0));
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(0, 0);
    dc.LineTo(12, 0);
    dc.SetBkMode(OPAQUE);
    dc.SetBkColor(RGB(255, 255, 255));
    dc.MoveTo(0, 1);
    dc.LineTo(12, 1);
    EXPECT_EQ(Table(img),
              "###...###...\n"
              "###www###www\n");
}

TEST(DcShapes, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    TTestImage img(6, 5, kBack);
    TDeviceContext dc(img.View());
    dc.SelectBrush(CreateSolidBrush(RGB(255, 0, 0)));
    Rectangle(dc, 0, 0, 5, 4);
    EXPECT_EQ(Table(img),
              "#####.\n"
              "#rrr#.\n"
              "#rrr#.\n"
              "#####.\n"
              "......\n");
    // Without a pen the filled area is one pixel smaller at the right and bottom.
    TTestImage img2(6, 5, kBack);
    TDeviceContext dc2(img2.View());
    dc2.SelectPen(CreatePen(PS_NULL, 0, 0));
    dc2.SelectBrush(CreateSolidBrush(RGB(255, 0, 0)));
    Rectangle(dc2, 0, 0, 5, 4);
    EXPECT_EQ(Table(img2),
              "rrrr..\n"
              "rrrr..\n"
              "rrrr..\n"
              "......\n"
              "......\n");
}

TEST(DcShapes, EllipseAndRoundRectStayInsideTheirBoxAndAreSymmetric)
{
    for (bool round : {false, true}) {
        TTestImage img(14, 12, kBack);
        TDeviceContext dc(img.View());
        dc.SelectBrush(CreateSolidBrush(RGB(255, 0, 0)));
        if (round) dc.RoundRect(1, 1, 13, 11, 6, 6);
        else dc.Ellipse(1, 1, 13, 11);
        SCOPED_TRACE(Table(img));
        for (int32_t y = 0; y < 12; ++y)
            for (int32_t x = 0; x < 14; ++x) {
                const bool inside = x >= 1 && x < 13 && y >= 1 && y < 11;
                if (!inside) {
                    EXPECT_EQ(img.At(x, y), kBack) << x << "," << y;
                }
                if (inside) {
                    EXPECT_EQ(img.At(x, y), img.At(13 - x, y)) << x << "," << y;
                    EXPECT_EQ(img.At(x, y), img.At(x, 11 - y)) << x << "," << y;
                }
            }
        EXPECT_EQ(img.At(7, 6), kRed);  // filled middle
        EXPECT_EQ(img.At(7, 1), kInk);  // outline touches the box
        EXPECT_EQ(img.At(1, 6), kInk);
        EXPECT_EQ(img.At(1, 1), kBack);  // corners are cut
    }
}

TEST(DcShapes, PolygonFillRules)
{
    // A square traced twice in the same direction around an inner square: winding 2 inside the
    // inner square, which alternate leaves empty and winding fills.
    const TPoint pts[] = {{0, 0}, {9, 0}, {9, 9}, {0, 9}, {0, 0}, {3, 3}, {6, 3}, {6, 6}, {3, 6}, {3, 3}};
    struct TCase {
        int Mode;
        uint32_t Centre;
    } cases[] = {{ALTERNATE, kBack}, {WINDING, kRed}};
    for (const TCase& c : cases) {
        TTestImage img(10, 10, kBack);
        TDeviceContext dc(img.View());
        dc.SelectPen(CreatePen(PS_NULL, 0, 0));
        dc.SelectBrush(CreateSolidBrush(RGB(255, 0, 0)));
        EXPECT_EQ(dc.SetPolyFillMode(c.Mode), ALTERNATE);
        dc.Polygon(pts, std::size(pts));
        SCOPED_TRACE(Table(img));
        EXPECT_EQ(img.At(4, 4), c.Centre);
        EXPECT_EQ(img.At(1, 1), kRed);
        EXPECT_EQ(img.At(8, 8), kRed);
    }
}

TEST(DcShapes, PolygonOutlineIsClosed)
{
    TTestImage img(5, 5, kBack);
    TDeviceContext dc(img.View());
    dc.SelectBrush(CreateHollowBrush());
    const TPoint pts[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    dc.Polygon(pts, 4);
    EXPECT_EQ(Table(img),
              "#####\n"
              "#...#\n"
              "#...#\n"
              "#...#\n"
              "#####\n");
}

TEST(DcBrush, PatternIsAlignedToTheDeviceOrigin)
{
    TTestImage pattern(2, 2);
    pattern.Pixels = {kInk, 0xFFFFFFFFu, 0xFFFFFFFFu, kInk};  // checker
    const TLogBrush checker = CreatePatternBrush(pattern.View());

    TTestImage whole(10, 6, kBack), pieces(10, 6, kBack);
    TDeviceContext a(whole.View());
    a.FillRect({0, 0, 10, 6}, checker);
    TDeviceContext b(pieces.View());
    b.FillRect({0, 0, 3, 6}, checker);
    b.FillRect({3, 0, 10, 1}, checker);
    b.SetWindowOrg({-3, -1});  // moving the logical origin does not move the pattern
    b.FillRect({0, 0, 7, 5}, checker);
    EXPECT_EQ(Table(whole), Table(pieces));
    EXPECT_EQ(whole.At(0, 0), kInk);
    EXPECT_EQ(whole.At(1, 0), 0xFFFFFFFFu);

    // A DC whose device origin sits at (1, 0) of the view starts the pattern there.
    TTestImage shifted(4, 1, kBack);
    TDeviceContext c(shifted.View(), {1, 0});
    c.FillRect({-1, 0, 3, 1}, checker);
    EXPECT_EQ(Table(shifted), "w#w#\n");
    // The brush origin moves it back.
    c.SetBrushOrg({1, 0});
    c.FillRect({-1, 0, 3, 1}, checker);
    EXPECT_EQ(Table(shifted), "#w#w\n");
}

TEST(DcEdge, RaisedAndSunkenEdgesAndAdjust)
{
    TTestImage img(6, 6, kBack);
    TDeviceContext dc(img.View());
    TRect r{0, 0, 6, 6};
    dc.DrawEdge(r, EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE);
    EXPECT_EQ(r, (TRect{2, 2, 4, 4}));
    const uint32_t light = ColorToPixel(RGB(212, 208, 200)), dark = ColorToPixel(RGB(64, 64, 64));
    const uint32_t white = 0xFFFFFFFFu, shadow = ColorToPixel(RGB(128, 128, 128));
    EXPECT_EQ(img.At(0, 0), light);
    EXPECT_EQ(img.At(5, 0), dark);  // top-right corner belongs to the dark side
    EXPECT_EQ(img.At(0, 5), dark);  // so does bottom-left
    EXPECT_EQ(img.At(1, 1), white);
    EXPECT_EQ(img.At(4, 4), shadow);
    EXPECT_EQ(img.At(2, 2), ColorToPixel(RGB(212, 208, 200)));  // the middle

    TTestImage sunken(4, 4, kBack);
    TDeviceContext ds(sunken.View());
    TRect s{0, 0, 4, 4};
    ds.DrawEdge(s, EDGE_SUNKEN, BF_LEFT | BF_TOP);
    EXPECT_EQ(sunken.At(0, 0), shadow);
    EXPECT_EQ(sunken.At(1, 1), dark);
    EXPECT_EQ(sunken.At(3, 3), kBack);
    EXPECT_EQ(s, (TRect{0, 0, 4, 4}));  // no BF_ADJUST
}

TEST(DcFocus, DottedXorRectangleUndoesItself)
{
    TTestImage img(6, 4, kBack);
    TDeviceContext dc(img.View());
    dc.DrawFocusRect({0, 0, 6, 4});
    const uint32_t inv = kBack ^ 0x00FFFFFFu;
    EXPECT_EQ(PixelTable(img.View(), {{kBack, '.'}, {inv, 'x'}}),
              "x.x.x.\n"
              ".....x\n"
              "x.....\n"
              ".x.x.x\n");
    dc.DrawFocusRect({0, 0, 6, 4});
    for (uint32_t p : img.Pixels) EXPECT_EQ(p, kBack);
}

TEST(DcBlit, CopiesClipAndOverlap)
{
    TTestImage src(4, 3);
    for (int i = 0; i < 12; ++i) src.Pixels[i] = 0x80000000u | static_cast<uint32_t>(i + 1);
    TDeviceContext s(src.View());
    TTestImage dst(5, 4, 0);
    TDeviceContext d(dst.View());
    d.IntersectClipRect({0, 0, 5, 3});
    // Source pixels beyond the source are not drawn; copies keep alpha.
    EXPECT_TRUE(d.BitBlt(0, 0, 5, 4, s, 1, 1, SRCCOPY));
    EXPECT_EQ(dst.At(0, 0), 0x80000006u);
    EXPECT_EQ(dst.At(2, 1), 0x8000000Cu);
    EXPECT_EQ(dst.At(3, 0), 0u);  // beyond the source's right edge
    EXPECT_EQ(dst.At(0, 2), 0u);  // beyond its bottom

    // Scrolling a buffer onto itself, down and right by one.
    TTestImage buf(3, 3);
    for (int i = 0; i < 9; ++i) buf.Pixels[i] = static_cast<uint32_t>(i);
    TDeviceContext b(buf.View());
    b.BitBlt(1, 1, 2, 2, b, 0, 0, SRCCOPY);
    EXPECT_EQ(buf.Pixels, (std::vector<uint32_t>{0, 1, 2, 3, 0, 1, 6, 3, 4}));
    b.BitBlt(0, 0, 2, 2, b, 1, 1, SRCCOPY);
    EXPECT_EQ(buf.Pixels, (std::vector<uint32_t>{0, 1, 2, 3, 4, 1, 6, 3, 4}));
}

TEST(DcBlit, ACopyOfEveryWidthMovesEachPixelOnce)
{
    // Narrow copies (a frame's side bands) take their own path: each width, within one buffer in
    // every direction and between two buffers, against the pixels worked out one at a time.
    const struct {
        int Dx, Dy;
        bool SameBuffer;
    } moves[] = {{0, 0, false}, {3, 2, false}, {1, 1, true}, {-1, -1, true},
                 {2, -1, true}, {-2, 1, true}, {0, 3, true}};
    for (const auto& m : moves)
        for (int w = 1; w <= 9; ++w) {
            SCOPED_TRACE(testing::Message() << "width " << w << " moved " << m.Dx << "," << m.Dy
                                            << (m.SameBuffer ? " in one buffer" : ""));
            TTestImage a(16, 12), b(16, 12, 0);
            for (size_t i = 0; i < a.Pixels.size(); ++i)
                a.Pixels[i] = 0x01000000u * (i % 251) + static_cast<uint32_t>(i);
            TTestImage& target = m.SameBuffer ? a : b;
            std::vector<uint32_t> expected = target.Pixels;
            const std::vector<uint32_t> before = a.Pixels;
            const int sx = 4, sy = 3, h = 5;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    expected[static_cast<size_t>(sy + m.Dy + y) * 16 + sx + m.Dx + x] =
                        before[static_cast<size_t>(sy + y) * 16 + sx + x];
            TDeviceContext from(a.View()), to(target.View());
            EXPECT_TRUE(to.BitBlt(sx + m.Dx, sy + m.Dy, w, h, from, sx, sy, SRCCOPY));
            EXPECT_EQ(target.Pixels, expected);
        }
}

TEST(DcBlit, StretchIsNearestNeighbourAndMirrors)
{
    TTestImage src(2, 1);
    src.Pixels = {0xFF000001u, 0xFF000002u};
    TDeviceContext s(src.View());
    TTestImage dst(4, 2, 0);
    TDeviceContext d(dst.View());
    d.StretchBlt(0, 0, 4, 2, s, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dst.Pixels, (std::vector<uint32_t>{1 | 0xFF000000u, 0xFF000001u, 0xFF000002u, 0xFF000002u, 0xFF000001u,
                                                 0xFF000001u, 0xFF000002u, 0xFF000002u}));
    d.StretchBlt(4, 0, -4, 1, s, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(dst.At(0, 0), 0xFF000002u);
    EXPECT_EQ(dst.At(3, 0), 0xFF000001u);
    // Shrinking samples the source under each destination pixel's centre.
    TTestImage wide(6, 1);
    for (int i = 0; i < 6; ++i) wide.Pixels[i] = static_cast<uint32_t>(i);
    TDeviceContext w(wide.View());
    TTestImage out(3, 1, 99);
    TDeviceContext o(out.View());
    o.StretchBlt(0, 0, 3, 1, w, 0, 0, 6, 1, SRCCOPY);
    EXPECT_EQ(out.Pixels, (std::vector<uint32_t>{1, 3, 5}));
}

// What every operation writes into the alpha byte, on a keyed "untouched" image and on an
// opaque one.
TEST(DcAlpha, EachOperationWritesAlphaByTheRule)
{
    struct TCase {
        const char* Name;
        void (*Draw)(TDeviceContext&, TDeviceContext& source);
        uint32_t OnKey;  // the pixel at (1, 1) afterwards, starting from the key
    } cases[] = {
        {"FillRect",
         [](TDeviceContext& dc, TDeviceContext&) {
             dc.FillRect({0, 0, 3, 3}, CreateSolidBrush(RGB(1, 2, 3)));
         },
         0xFF010203u},
        {"Rectangle", [](TDeviceContext& dc, TDeviceContext&) { dc.Rectangle(1, 1, 3, 3); }, 0xFF000000u},
        {"LineTo",
         [](TDeviceContext& dc, TDeviceContext&) {
             dc.MoveTo(0, 1);
             dc.LineTo(3, 1);
         },
         0xFF000000u},
        {"PatBlt WHITENESS", [](TDeviceContext& dc, TDeviceContext&) { dc.PatBlt(0, 0, 3, 3, WHITENESS); },
         0xFFFFFFFFu},
        {"InvertRect",
         [](TDeviceContext& dc, TDeviceContext&) {
             dc.InvertRect({0, 0, 3, 3});
         },
         0x0080FF80u},
        {"FocusRect",
         [](TDeviceContext& dc, TDeviceContext&) {
             dc.DrawFocusRect({1, 1, 3, 3});
         },
         0x0080FF80u},
        {"SRCCOPY", [](TDeviceContext& dc, TDeviceContext& s) { dc.BitBlt(0, 0, 3, 3, s, 0, 0, SRCCOPY); },
         0x40102030u},
        {"StretchBlt", [](TDeviceContext& dc, TDeviceContext& s) { dc.StretchBlt(0, 0, 3, 3, s, 0, 0, 1, 1, SRCCOPY); },
         0x40102030u},
        {"NOTSRCCOPY", [](TDeviceContext& dc, TDeviceContext& s) { dc.BitBlt(0, 0, 3, 3, s, 0, 0, NOTSRCCOPY); },
         0x40EFDFCFu},
        {"SRCPAINT", [](TDeviceContext& dc, TDeviceContext& s) { dc.BitBlt(0, 0, 3, 3, s, 0, 0, SRCPAINT); },
         0x007F207Fu},
    };
    TTestImage src(3, 3, 0x40102030u);
    TDeviceContext s(src.View());
    for (const TCase& c : cases) {
        TTestImage img(3, 3, kKey);
        TDeviceContext dc(img.View());
        c.Draw(dc, s);
        EXPECT_EQ(img.At(1, 1), c.OnKey) << c.Name << " gave " << std::hex << img.At(1, 1);
    }
}

}  // namespace

namespace {

// Lines and copies whose coordinates run far beyond the target draw only their visible part,
// quickly, and exactly the pixels the whole line would have put there.
TEST(DcLines, FarEndPointsDrawTheVisiblePartOfTheSameLine)
{
    struct TCase {
        TPoint From, To;
        int Style;
    } cases[] = {{{-100000, -3}, {100000, 17}, PS_SOLID},
                 {{1000, 1010}, {-1003, -990}, PS_SOLID},
                 {{-500, 520}, {700, -680}, PS_DOT},
                 {{13, -2000000000}, {3, 2000000000}, PS_SOLID},
                 {{-1500, 8}, {1500, 9}, PS_DASH}};
    for (const TCase& c : cases) {
        // The reference draws on a view big enough for the whole line (when that is possible)
        // and is compared within the 20 x 20 window both show.
        const bool referable = std::abs(c.From.Y) < 5000;
        TTestImage small(20, 20, kBack);
        TDeviceContext s(small.View());
        s.SelectPen(CreatePen(c.Style, 1, 0));
        s.SetBkMode(TRANSPARENT);
        s.MoveTo(c.From.X, c.From.Y);
        s.LineTo(c.To.X, c.To.Y);
        int drawn = 0;
        for (uint32_t px : small.Pixels) drawn += px == kInk;
        EXPECT_GT(drawn, 0);
        if (!referable) continue;
        TTestImage big(3040, 3040, kBack);
        TDeviceContext b(big.View(), {1510, 1510});
        b.SelectPen(CreatePen(c.Style, 1, 0));
        b.SetBkMode(TRANSPARENT);
        // Dash phase counts from the start, which lies outside both views for the long case.
        b.MoveTo(c.From.X, c.From.Y);
        b.LineTo(c.To.X, c.To.Y);
        if (std::abs(c.From.X) > 1500) continue;
        for (int32_t y = 0; y < 20; ++y)
            for (int32_t x = 0; x < 20; ++x) EXPECT_EQ(small.At(x, y), big.At(x + 1510, y + 1510)) << x << "," << y;
    }
}

TEST(DcBlit, HugeDestinationsAreMappedOnlyWhereVisible)
{
    TTestImage src(2, 2);
    src.Pixels = {1, 2, 3, 4};
    TDeviceContext s(src.View());
    TTestImage dst(8, 8, 0);
    TDeviceContext d(dst.View());
    EXPECT_TRUE(d.StretchBlt(-400000000, -400000000, 800000000, 800000000, s, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(dst.At(0, 0), 4u);  // the view lies in the source's bottom-right quarter
    EXPECT_FALSE(d.StretchBlt(2000000000, 0, 2000000000, 8, s, 0, 0, 2, 2, SRCCOPY));
    TTestImage same(4, 1);
    same.Pixels = {1, 2, 3, 4};
    TDeviceContext sd(same.View());
    sd.StretchBlt(0, 0, 4, 1, sd, 0, 0, 2, 1, SRCCOPY);  // reads a copy, not its own output
    EXPECT_EQ(same.Pixels, (std::vector<uint32_t>{1, 1, 2, 2}));
}

}  // namespace

// Restoring a state gives back the clip rectangles it had without working them out again. They
// must be those a context given the same clip afresh works out, also when the target or the
// system clip changed in between, which makes the kept rectangles stale.
TEST(DcClip, RestoredClipEqualsTheClipWorkedOutAfresh)
{
    TTestImage img(12, 10, kBack), other(7, 6, kBack);
    // s save, x exclude, i intersect, o offset the clip, n no clip, r back one level, 1 back to
    // the first level, y a new system clip, t a new target. Every step asks for the rectangles,
    // so each state is saved with them.
    const char* const orders[] = {"sxr", "xsisxrr", "ssix1", "sxyr", "ixstr", "sinr", "xsoxr", "syxsxrr", "sxsy1"};
    for (const char* order : orders) {
        TDeviceContext dc(img.View());
        int step = 0;
        for (const char* p = order; *p; ++p, ++step) {
            switch (*p) {
            case 's': dc.SaveDC(); break;
            case 'x': dc.ExcludeClipRect({step, 1, step + 3, 8}); break;
            case 'i': dc.IntersectClipRect({1, step, 11, step + 6}); break;
            case 'o': dc.OffsetClipRgn(1, 2); break;
            case 'n': dc.SelectClipRgn(nullptr); break;
            case 'r': ASSERT_TRUE(dc.RestoreDC(-1)) << order; break;
            case '1': ASSERT_TRUE(dc.RestoreDC(1)) << order; break;
            case 'y': dc.SetSystemClip(TRegion(TRect{0, 0, 6 + step, 5})); break;
            case 't': dc.SetTarget(other.View(), {1, 1}); break;
            }
            TDeviceContext fresh(dc.Target(), dc.DeviceOrigin());
            fresh.SetSystemClip(dc.SystemClip());
            fresh.SelectClipRgn(dc.ClipRegion() ? &*dc.ClipRegion() : nullptr);
            ASSERT_EQ(dc.ViewClipRects(), fresh.ViewClipRects()) << order << " after step " << step;
        }
    }
}

TEST(DcClip, AContextLikeAnEarlierOneStillClipsByItsOwnRegions)
{
    // A window's frame is painted through a new context each time with the same visible region
    // and the same client cut out. Each case paints once as before, then with one thing
    // changed; the second paint must follow the change.
    struct TPaint {
        TRegion Visible;  // the system clip, in device coordinates
        TRect Client;     // excluded
        TPoint Origin;
    };
    const TRegion shaped = TRegion::FromRects({{1, 0, 9, 1}, {0, 1, 10, 7}, {1, 7, 9, 8}});
    const TPaint before{shaped, {2, 2, 8, 6}, {0, 0}};
    const struct {
        const char* What;
        TPaint After;
    } cases[] = {
        {"nothing", before},
        {"a larger window", {TRegion::FromRects({{1, 0, 11, 1}, {0, 1, 12, 7}, {1, 7, 11, 8}}), {2, 2, 10, 6}, {0, 0}}},
        {"another shape", {TRegion::FromRects({{0, 0, 10, 8}}), {2, 2, 8, 6}, {0, 0}}},
        {"another client", {shaped, {3, 1, 7, 7}, {0, 0}}},
        {"another place in the buffer", {shaped, {2, 2, 8, 6}, {1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        for (const TPaint* paint : {&before, &c.After}) {
            TTestImage img(12, 9, kBack);
            TDeviceContext dc(img.View(), paint->Origin);
            dc.SetSystemClip(paint->Visible);
            dc.ExcludeClipRect(paint->Client);
            dc.FillRect({-2, -2, 14, 11}, CreateSolidBrush(0));
            for (int y = 0; y < 9; ++y)
                for (int x = 0; x < 12; ++x) {
                    const int dx = x - paint->Origin.X, dy = y - paint->Origin.Y;
                    const bool inside = paint->Visible.ContainsPoint(dx, dy) && !paint->Client.Contains({dx, dy});
                    ASSERT_EQ(img.View().At(x, y), inside ? kInk : kBack) << "at " << x << "," << y;
                }
        }
    }
}
