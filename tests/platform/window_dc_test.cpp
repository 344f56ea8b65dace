// SPDX-License-Identifier: MIT
#include "platform/window_dc.h"
#include "tests/support/headless_window_test.h"

#include <functional>

using WindowDcTest = THeadlessWindowTest;

// A window DC's clip is the window's visible area, kept between calls. Every change of a window
// that shapes it (its own and its parent's place and size, a sibling above it moving, showing,
// hiding, taking a region or going, its own children, the stacking) must be seen at the next
// GetDC; a stale clip would draw over the window that covers it.
TEST_F(WindowDcTest, TheClipFollowsEveryWindowThatShapesTheVisibleArea)
{
    const HWND top = MakeWindow(WS_VISIBLE, Bounds(0, 0, 200, 150));
    const HWND a = MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 100, 80), top);
    const HWND b =
        MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(60, 20, 40, 40), top);  // above a, over a's (50..90, 10..50)
    const HWND c = MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(5, 50, 20, 20), a);
    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Pump();
    // Points of a's client area: under b, where b goes next, under c, free.
    const TPoint underB{60, 20}, nextB{15, 15}, underC{10, 55}, free{95, 75};
    struct TStep {
        const char* What;
        std::function<void()> Change;
        bool UnderB, NextB, UnderC, Free;
    };
    const TStep steps[] = {
        {"as made", [] {}, false, true, false, true},
        {"asked again", [] {}, false, true, false, true},
        {"b moves", [&] { MoveWindow(b, 20, 20, 40, 40, true); }, true, false, false, true},
        {"b hides", [&] { ShowWindow(b, SW_HIDE); }, true, true, false, true},
        {"b shows", [&] { ShowWindow(b, SW_SHOW); }, true, false, false, true},
        {"b takes a region without that corner",
         [&] {
             TRegion r(TRect{10, 10, 40, 40});
             SetWindowRgn(b, &r, true);
         },
         true, true, false, true},
        {"b takes another region, that corner only",
         [&] {
             TRegion r(TRect{0, 0, 20, 20});
             SetWindowRgn(b, &r, true);
         },
         true, false, false, true},
        {"b takes its whole rectangle again", [&] { SetWindowRgn(b, nullptr, true); }, true, false, false, true},
        {"a goes to the top", [&] { SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }, true, true,
         false, true},
        {"b goes to the top", [&] { SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }, true, false,
         false, true},
        {"c moves away", [&] { MoveWindow(c, 70, 0, 10, 10, true); }, true, false, true, true},
        {"the parent shrinks", [&] { MoveWindow(top, 0, 0, 100, 150, true); }, true, false, true, false},
        {"b goes", [&] { DestroyWindow(b); }, true, true, true, false},
    };
    for (const TStep& s : steps) {
        s.Change();
        TDeviceContext* dc = GetDC(a);
        ASSERT_NE(dc, nullptr) << s.What;
        EXPECT_EQ(dc->PtVisible(underB), s.UnderB) << s.What;
        EXPECT_EQ(dc->PtVisible(nextB), s.NextB) << s.What;
        EXPECT_EQ(dc->PtVisible(underC), s.UnderC) << s.What;
        EXPECT_EQ(dc->PtVisible(free), s.Free) << s.What;
        ReleaseDC(a, dc);
    }
}

// The whole-window DC of a top-level window leaves its children out, and follows them.
TEST_F(WindowDcTest, TheWindowDCLeavesOutChildrenWhereTheyAreNow)
{
    const HWND top = MakeWindow(WS_VISIBLE, Bounds(0, 0, 120, 100));
    const HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 30, 30), top);
    Pump();
    for (const TPoint at : {TPoint{10, 10}, TPoint{60, 50}}) {
        MoveWindow(child, at.X, at.Y, 30, 30, true);
        TDeviceContext* dc = GetWindowDC(top);
        ASSERT_NE(dc, nullptr);
        EXPECT_FALSE(dc->PtVisible({at.X + 1, at.Y + 1}));
        EXPECT_TRUE(dc->PtVisible({at.X == 10 ? 61 : 11, at.Y == 10 ? 51 : 11}));
        ReleaseDC(top, dc);
    }
}

// A client DC stops at the frame; the window DC takes the frame in.
TEST_F(WindowDcTest, AClientDCStopsAtTheFrameAWindowDCTakesItIn)
{
    const HWND top = MakeWindow(WS_VISIBLE | WS_CAPTION | WS_THICKFRAME, Bounds(0, 0, 200, 150));
    Pump();
    const TRect c = GetClientRect(top);
    TDeviceContext* client = GetDC(top);
    ASSERT_NE(client, nullptr);
    EXPECT_TRUE(client->PtVisible({0, 0}));
    EXPECT_TRUE(client->PtVisible({c.Right - 1, c.Bottom - 1}));
    EXPECT_FALSE(client->PtVisible({-1, -1}));
    EXPECT_FALSE(client->PtVisible({c.Right, c.Bottom}));
    ReleaseDC(top, client);
    TDeviceContext* whole = GetWindowDC(top);
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(whole->PtVisible({0, 0}));
    EXPECT_TRUE(whole->PtVisible({199, 149}));
    ReleaseDC(top, whole);
}

// A window's region cuts its descendants wherever they reach its cut-out parts, however deep
// they lie, and only there.
TEST_F(WindowDcTest, AShapedWindowCutsItsDescendantsWhereTheyReachItsShape)
{
    const HWND top = MakeWindow(WS_VISIBLE, Bounds(0, 0, 200, 150));
    const HWND across = MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 60, 60), top);    // over the cut corner
    const HWND inside = MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(100, 60, 40, 40), top);   // far from it
    const HWND deeper = MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(0, 20, 20, 20), across);  // top's (10, 30)
    TRegion cornerCut(Rect(0, 0, 200, 150));
    cornerCut.Subtract(Rect(0, 0, 40, 40));
    SetWindowRgn(top, &cornerCut, true);
    Pump();
    const auto visible = [](HWND Window, TPoint At) {
        TDeviceContext* dc = GetDC(Window);
        const bool shown = dc && dc->PtVisible(At);
        ReleaseDC(Window, dc);
        return shown;
    };
    const struct {
        const char* What;
        HWND Window;
        TPoint At;
        bool Cut, Whole;  // visible with the corner cut, with the whole rectangle
    } cases[] = {
        {"a child's point beside the cut", across, {45, 5}, true, true},  // top's (55, 15)
        {"a child's point inside the cut", across, {5, 5}, false, true},
        {"a child's point past the cut", across, {45, 45}, true, true},
        {"a grandchild's point inside the cut", deeper, {2, 2}, false, true},
        {"a grandchild's point past it", deeper, {15, 15}, true, true},
        {"a child far from the cut", inside, {0, 0}, true, true},
    };
    for (const auto& c : cases) EXPECT_EQ(visible(c.Window, c.At), c.Cut) << c.What;
    SetWindowRgn(top, nullptr, true);
    Pump();
    for (const auto& c : cases) EXPECT_EQ(visible(c.Window, c.At), c.Whole) << c.What << ", the whole rectangle";
}
