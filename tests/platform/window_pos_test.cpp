// SPDX-License-Identifier: MIT
#include "platform/system_metrics.h"
#include "tests/support/headless_window_test.h"

using WindowPosTest = THeadlessWindowTest;

namespace {

// A sizable captioned frame, so size changes also bring WM_GETMINMAXINFO and WM_NCCALCSIZE.
constexpr UINT SizingFrameStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

}  // namespace

TEST_F(WindowPosTest, SetWindowPosSendsItsMessagesInOrder)
{
    TRecorder rec;
    rec.Watch = {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE};
    const HWND h = MakeWindow(SizingFrameStyle, Bounds(10, 10, 200, 150), {}, rec.Proc());
    struct Case {
        const char* Name;
        int32_t X, Y, Cx, Cy;
        UINT Flags;
        std::vector<UINT> Expected;
    };
    // The cases run in order on one window. By "nothing changes", the earlier cases have already
    // set (40,50,250,180), so no WM_NCCALCSIZE, WM_MOVE or WM_SIZE follows. A move alone skips the
    // min-max and frame queries, and SWP_FRAMECHANGED asks for WM_NCCALCSIZE without the min-max
    // query.
    const Case cases[] = {
        {"move and size",
         20,
         30,
         300,
         200,
         0,
         {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}},
        {"move only", 40, 50, 0, 0, SWP_NOSIZE, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}},
        {"size only",
         0,
         0,
         250,
         180,
         SWP_NOMOVE,
         {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}},
        {"nothing changes", 40, 50, 250, 180, 0, {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_WINDOWPOSCHANGED}},
        {"frame changed",
         0,
         0,
         0,
         0,
         SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED,
         {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        rec.Clear();
        // Every case adds SWP_NOZORDER | SWP_NOACTIVATE, so no stacking or activation messages mix
        // into the sequence.
        ASSERT_TRUE(SetWindowPos(h, {}, c.X, c.Y, c.Cx, c.Cy, c.Flags | SWP_NOZORDER | SWP_NOACTIVATE));
        EXPECT_EQ(rec.Messages(), c.Expected);
    }
    EXPECT_EQ(GetWindowRect(h), Bounds(40, 50, 250, 180));
}

// Any message of the sequence may destroy the window: the sequence ends there, sends it nothing
// more, and answers whether the window had taken its new place.
TEST_F(WindowPosTest, AWindowDestroyedDuringTheSequenceEndsItThere)
{
    struct Case {
        UINT DestroyedBy;
        bool Answer;
        std::vector<UINT> Seen;
    };
    // Destroyed before WM_WINDOWPOSCHANGED, the window never took its place, so the answer is
    // false; from that message on it had, so the answer is true. In the WM_MOVE case, WM_SIZE
    // never arrives.
    const Case cases[] = {
        {WM_WINDOWPOSCHANGING, false, {WM_WINDOWPOSCHANGING}},
        {WM_GETMINMAXINFO, false, {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO}},
        {WM_NCCALCSIZE, false, {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE}},
        {WM_WINDOWPOSCHANGED, true, {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED}},
        {WM_MOVE, true, {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.DestroyedBy);
        TRecorder rec;
        rec.Watch = {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE};
        const HWND h = MakeWindow(SizingFrameStyle, Bounds(10, 10, 200, 150), {}, rec.Proc());
        // The handler is set only after creation, so the messages sent while the window is made
        // cannot destroy it early.
        rec.Clear();
        rec.Handler = [&](HWND w, UINT m, WPARAM, LPARAM, LRESULT&) {
            if (m == c.DestroyedBy) DestroyWindow(w);
            return false;
        };
        EXPECT_EQ(SetWindowPos(h, {}, 20, 30, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE), c.Answer);
        EXPECT_FALSE(IsWindow(h));
        EXPECT_EQ(rec.Messages(), c.Seen);
    }
}

TEST_F(WindowPosTest, ChangesMadeWhileChangingAreHonoured)
{
    WINDOWPOS changed{};
    TRecorder rec;
    // Asked for (5,6,300,400), the handler sets the width to 123 and y to 77 while the position is
    // changing. The tracking size of 1000 by 140 caps the height, and x stays 5, so both the
    // window and the reported WINDOWPOS end at (5,77,123,140).
    rec.Handler = [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT& result) {
        if (m == WM_WINDOWPOSCHANGING) {
            auto* wp = reinterpret_cast<WINDOWPOS*>(l);
            wp->cx = 123;  // a minimum width of its own
            wp->y = 77;
        } else if (m == WM_WINDOWPOSCHANGED) {
            changed = *reinterpret_cast<WINDOWPOS*>(l);
        } else if (m == WM_GETMINMAXINFO) {
            reinterpret_cast<MINMAXINFO*>(l)->ptMaxTrackSize = {1000, 140};
            result = 0;
            return true;
        }
        return false;
    };
    const HWND h = MakeWindow(SizingFrameStyle, Bounds(10, 10, 200, 100), {}, rec.Proc());
    ASSERT_TRUE(SetWindowPos(h, {}, 5, 6, 300, 400, SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_EQ(GetWindowRect(h), Bounds(5, 77, 123, 140)) << "height is clamped by the tracking size";
    EXPECT_EQ(changed.x, 5);
    EXPECT_EQ(changed.y, 77);
    EXPECT_EQ(changed.cx, 123);
    EXPECT_EQ(changed.cy, 140);
}

TEST_F(WindowPosTest, TheClientRectangleFollowsNcCalcSize)
{
    // The margins are left 5, top 20, right 7 and bottom 9. The handler reads inset by reference,
    // so changing it later changes the frame.
    TRect inset = Rect(5, 20, 7, 9);  // left, top, right, bottom margins
    TRecorder rec;
    rec.Handler = [&](HWND, UINT m, WPARAM w, LPARAM l, LRESULT& result) {
        if (m != WM_NCCALCSIZE) return false;
        // A nonzero wParam passes NCCALCSIZE_PARAMS, whose first rectangle is adjusted; zero
        // passes a single rectangle.
        TRect& r = w ? reinterpret_cast<NCCALCSIZE_PARAMS*>(l)->rgrc[0] : *reinterpret_cast<TRect*>(l);
        r = Rect(r.Left + inset.Left, r.Top + inset.Top, r.Right - inset.Right, r.Bottom - inset.Bottom);
        result = 0;
        return true;
    };
    rec.Watch = {WM_SIZE};
    const HWND h = MakeWindow(WS_POPUP, Bounds(100, 100, 200, 150), {}, rec.Proc());
    // The client is 200 - 5 - 7 = 188 wide and 150 - 20 - 9 = 121 high, with its origin at (100+5,
    // 100+20).
    EXPECT_EQ(GetClientRect(h), Rect(0, 0, 188, 121));
    TPoint origin{0, 0};
    ClientToScreen(h, origin);
    EXPECT_EQ(origin, Point(105, 120));

    // The frame changes: the window keeps its rectangle, the client area follows.
    inset = Rect(0, 0, 0, 0);
    rec.Clear();
    // SWP_FRAMECHANGED asks for WM_NCCALCSIZE again, now with zero margins. The client grows to
    // the whole window, so exactly one WM_SIZE arrives, carrying 200 by 150.
    SetWindowPos(h, {}, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_EQ(GetClientRect(h), Rect(0, 0, 200, 150));
    EXPECT_EQ(GetWindowRect(h), Bounds(100, 100, 200, 150));
    ASSERT_EQ(rec.Seen.size(), 1u);
    EXPECT_EQ(rec.Seen[0].LParam, MAKELPARAM(200, 150));
}

TEST_F(WindowPosTest, TheDefaultFrameComesFromTheSystemMetrics)
{
    const int32_t frame = GetSystemMetrics(SM_CXFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
    struct Case {
        UINT Style;
        TRect Client;
    };
    // With the window at the origin, screen coordinates equal window coordinates. A plain popup
    // has no inset, WS_BORDER one pixel, and WS_CAPTION three pixels plus the caption at the top.
    // The sizing frame takes SM_CXFRAME on every side, so a caption of 20 gives WS_CAPTION
    // (3,23,197,97).
    const Case cases[] = {
        {WS_POPUP, Rect(0, 0, 200, 100)},
        {WS_POPUP | WS_BORDER, Rect(1, 1, 199, 99)},
        {WS_CAPTION, Rect(3, 3 + caption, 197, 97)},
        {SizingFrameStyle, Rect(frame, frame + caption, 200 - frame, 100 - frame)},
    };
    for (const Case& c : cases) {
        const HWND h = MakeWindow(c.Style, Bounds(0, 0, 200, 100));
        TPoint origin{0, 0};
        ClientToScreen(h, origin);
        const TRect client = GetClientRect(h);
        // std::hex prints the failing style in hex.
        EXPECT_EQ(OffsetRect(client, origin.X, origin.Y), c.Client) << std::hex << c.Style;
        DestroyWindow(h);
    }
}

TEST_F(WindowPosTest, ChildrenLiveInTheirParentsClientCoordinates)
{
    const HWND parent = MakeWindow(SizingFrameStyle | WS_VISIBLE, Bounds(100, 50, 300, 200));
    // The child's one-pixel border puts its client origin one pixel further in, at (11,21) from
    // the parent's client origin.
    const HWND child = MakeWindow(WS_CHILD | WS_VISIBLE | WS_BORDER, Bounds(10, 20, 50, 40), parent);
    TPoint parentClient{0, 0};
    ClientToScreen(parent, parentClient);
    EXPECT_EQ(GetWindowRect(child), Bounds(parentClient.X + 10, parentClient.Y + 20, 50, 40));
    TPoint p{0, 0};
    ClientToScreen(child, p);
    EXPECT_EQ(p, Point(parentClient.X + 11, parentClient.Y + 21));
    ScreenToClient(child, p);
    EXPECT_EQ(p, Point(0, 0));
    // Moving the parent carries the child along.
    SetWindowPos(parent, {}, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(GetWindowRect(child).TopLeft(), Point(parentClient.X - 100 + 10, parentClient.Y - 50 + 20));
    EXPECT_EQ(GetParent(child), parent);
    EXPECT_TRUE(IsChild(parent, child));
    EXPECT_EQ(WindowFromPoint(GetWindowRect(child).TopLeft()), child);
}

TEST_F(WindowPosTest, ZOrderOfSiblings)
{
    const HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 100, 100));
    const HWND a = MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 50, 50), parent);
    const HWND b = MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 50, 50), parent);
    // b, made last, comes first in the child list and wins the hit test where the two overlap.
    EXPECT_EQ(GetWindow(parent, GW_CHILD), b) << "the newest child is on top";
    EXPECT_EQ(WindowFromPoint(Point(10, 10)), b);
    // Sending b to the bottom puts a first and b next; hiding a then lets the hit test fall
    // through to b.
    SetWindowPos(b, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(WindowFromPoint(Point(10, 10)), a);
    ShowWindow(a, SW_HIDE);
    EXPECT_EQ(WindowFromPoint(Point(10, 10)), b);
}

TEST_F(WindowPosTest, MaximizeAndRestoreUseTheWorkArea)
{
    // One monitor of 800 by 600 whose work area ends at 570.
    Backend->SetMonitors({{Rect(0, 0, 800, 600), Rect(0, 0, 800, 570)}});
    TRecorder rec;
    rec.Watch = {WM_SIZE};
    const HWND h = MakeWindow(SizingFrameStyle | WS_MAXIMIZEBOX | WS_VISIBLE, Bounds(50, 60, 300, 200), {}, rec.Proc());
    const int32_t frame = GetSystemMetrics(SM_CXFRAME);
    rec.Clear();
    ShowWindow(h, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(IsZoomed(h));
    // Maximizing fills the work area with the frame pushed past it on every side; with a frame of
    // 4 that is (-4,-4,804,574).
    EXPECT_EQ(GetWindowRect(h), Rect(-frame, -frame, 800 + frame, 570 + frame));
    ASSERT_FALSE(rec.Seen.empty());
    // The last WM_SIZE names the new state. Restoring brings back the bounds from before the
    // maximize.
    EXPECT_EQ(rec.Seen.back().WParam, SIZE_MAXIMIZED);
    ShowWindow(h, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(h));
    EXPECT_EQ(GetWindowRect(h), Bounds(50, 60, 300, 200));
    EXPECT_EQ(rec.Seen.back().WParam, SIZE_RESTORED);

    ShowWindow(h, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(h));
    // Minimizing also iconifies the backend's native window.
    EXPECT_TRUE(Backend->IsNativeIconified(GetNativeWindow(h)));
    EXPECT_EQ(rec.Seen.back().WParam, SIZE_MINIMIZED);
    ShowWindow(h, SW_RESTORE);
    EXPECT_FALSE(IsIconic(h));
    EXPECT_EQ(rec.Seen.back().WParam, SIZE_RESTORED);
}

TEST_F(WindowPosTest, SetParentMovesAWindowBetweenParentsAndToTheTop)
{
    const HWND a = MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 200, 200));
    const HWND b = MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(300, 100, 200, 200));
    const HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(10, 20, 30, 40), a);
    // SetParent answers the old parent. The Bounds (10,20) now count from b at (300,100), giving
    // (310,120).
    EXPECT_EQ(SetParent(child, b), a);
    EXPECT_EQ(GetParent(child), b);
    EXPECT_EQ(GetWindowRect(child), Bounds(310, 120, 30, 40)) << "the numbers now count in the new parent";
    EXPECT_FALSE(GetWindow(a, GW_CHILD));
    // Putting b under its own child is refused with a null answer.
    EXPECT_FALSE(SetParent(b, child)) << "a window cannot go under its own child";

    // With no parent the window becomes top-level: it has a native window, its (10,20) now counts
    // as a screen position, and it stays visible.
    EXPECT_EQ(SetParent(child, {}), b);
    EXPECT_FALSE(GetParent(child));
    EXPECT_NE(GetNativeWindow(child), TNativeWindow(0));
    EXPECT_EQ(GetWindowRect(child), Bounds(10, 20, 30, 40));
    EXPECT_TRUE(IsWindowVisible(child));
}
