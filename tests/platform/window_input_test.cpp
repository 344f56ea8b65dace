// SPDX-License-Identifier: MIT
#include "platform/system_metrics.h"
#include "tests/support/headless_window_test.h"

using WindowInputTest = THeadlessWindowTest;

namespace {

// A caption, system menu, sizing frame and both boxes, so hit tests can find every frame part and
// caption button the tests probe.
constexpr UINT FrameStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE;

// Keeps the recorded messages whose code is in the list, in the order they were seen; a code
// listed twice copies each match twice.
std::vector<TRecordedMessage> Only(const TRecorder& rec, std::initializer_list<UINT> messages)
{
    std::vector<TRecordedMessage> out;
    for (const auto& r : rec.Seen)
        for (UINT m : messages)
            if (r.Message == m) out.push_back(r);
    return out;
}

}  // namespace

TEST_F(WindowInputTest, AClickOnTheFrameArrivesAsNonClientMessageWithItsHitCode)
{
    TRecorder rec;
    rec.Watch = {WM_NCLBUTTONDOWN, WM_LBUTTONDOWN};
    // Watching only the two button-downs leaves one entry per click. The handler answers with 0
    // and claims WM_SYSCOMMAND, so the default handling of that message never runs.
    rec.Handler = [](HWND, UINT m, WPARAM, LPARAM, LRESULT& result) {
        result = 0;
        return m == WM_SYSCOMMAND;  // no moving, sizing or maximizing here
    };
    const HWND h = MakeWindow(FrameStyle, Bounds(100, 100, 300, 200), {}, rec.Proc());
    const int32_t frame = GetSystemMetrics(SM_CXFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
    struct Case {
        const char* Name;
        TPoint Screen;
        LRESULT Hit;
    };
    // The window covers screen x 100..399 and y 100..299, so edges are probed one pixel inside,
    // e.g. x = 101 and x = 398. The maximize point lies frame + 28 pixels left of x = 400 at the
    // caption's middle height; with a frame of 4 that is x = 368.
    const Case cases[] = {
        {"caption", Point(150, 100 + frame + 5), HTCAPTION},
        {"left edge", Point(101, 200), HTLEFT},
        {"right edge", Point(398, 200), HTRIGHT},
        {"bottom edge", Point(250, 298), HTBOTTOM},
        {"bottom-right corner", Point(398, 298), HTBOTTOMRIGHT},
        {"top-left corner", Point(101, 101), HTTOPLEFT},
        {"maximize button", Point(400 - frame - 2 - 16 - 2 - 8, 100 + frame + caption / 2), HTMAXBUTTON},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        rec.Clear();
        Backend->InjectMouseDown(c.Screen);
        Backend->InjectMouseUp(c.Screen);
        Pump();
        // One entry: the up is not watched, and a frame click must not also arrive as
        // WM_LBUTTONDOWN.
        ASSERT_EQ(rec.Seen.size(), 1u);
        EXPECT_EQ(rec.Seen[0].Message, UINT(WM_NCLBUTTONDOWN));
        EXPECT_EQ(static_cast<LRESULT>(rec.Seen[0].WParam), c.Hit);
        EXPECT_EQ(LParamToPoint(rec.Seen[0].LParam), c.Screen) << "non-client messages carry screen coordinates";
        Backend->AdvanceClock(1000);  // no double clicks between cases
    }
    EXPECT_EQ(GetWindowRect(h), Bounds(100, 100, 300, 200)) << "clicks without a drag move nothing";
}

// A drag from (200,110) to (240,150) moves the pointer by (40,40), so the window goes from
// (100,100) to (140,140) and keeps its 300 by 200 size.
TEST_F(WindowInputTest, DraggingTheCaptionMovesAndTheCloseButtonCloses)
{
    const HWND h = MakeWindow(FrameStyle, Bounds(100, 100, 300, 200));
    const TPoint caption{200, 110};
    Backend->InjectMouseMove(caption);
    Backend->InjectMouseDown(caption);
    Backend->InjectMouseMove(Point(230, 130));
    Backend->InjectMouseMove(Point(240, 150));
    Backend->InjectMouseUp(Point(240, 150));
    Pump();
    EXPECT_EQ(GetWindowRect(h), Bounds(140, 140, 300, 200));
    EXPECT_FALSE(GetCapture()) << "the move loop gives the capture back";

    const int32_t frame = GetSystemMetrics(SM_CXFRAME), caption_h = GetSystemMetrics(SM_CYCAPTION);
    // Computed from the moved window: its right edge is now 440, so the point lies frame + 10
    // pixels left of it at the caption's middle height. It only hits the button if the drag landed
    // where expected.
    const TPoint close{140 + 300 - frame - 2 - 8, 140 + frame + caption_h / 2};
    Backend->AdvanceClock(1000);
    Backend->InjectClick(close);
    Pump();
    EXPECT_FALSE(IsWindow(h)) << "SC_CLOSE sends WM_CLOSE, which destroys by default";
}

TEST_F(WindowInputTest, AClickInAChildArrivesAtTheChildInItsClientCoordinates)
{
    TRecorder parentRec, childRec;
    parentRec.Watch = childRec.Watch = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_NCLBUTTONDOWN};
    const HWND parent = MakeWindow(FrameStyle, Bounds(100, 100, 300, 200), {}, parentRec.Proc());
    // The child's Bounds count in the parent's client coordinates, and WS_BORDER puts its client
    // area one pixel inside its window rectangle.
    const HWND child = MakeWindow(WS_CHILD | WS_VISIBLE | WS_BORDER, Bounds(20, 30, 80, 40), parent, childRec.Proc());
    TPoint at{5, 6};
    ClientToScreen(child, at);
    Backend->InjectClick(at);
    Pump();
    EXPECT_TRUE(parentRec.Seen.empty());
    ASSERT_EQ(childRec.Messages(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(LParamToPoint(childRec.Seen[0].LParam), Point(5, 6));
    // MK_LBUTTON is set in the down's key state and clear in the up's, because the button is
    // released by then.
    EXPECT_EQ(childRec.Seen[0].WParam & MK_LBUTTON, WPARAM(MK_LBUTTON));
    EXPECT_EQ(childRec.Seen[1].WParam & MK_LBUTTON, WPARAM(0));

    // On the child's own border the child answers the hit test.
    TRect r = GetWindowRect(child);
    childRec.Clear();
    Backend->AdvanceClock(1000);
    // The child's outer top-left corner lies on its border, so the child answers the hit test with
    // HTBORDER and the click arrives as a non-client message to the child, not to the parent.
    Backend->InjectClick(r.TopLeft());
    Pump();
    ASSERT_EQ(childRec.Messages(), (std::vector<UINT>{WM_NCLBUTTONDOWN}));
    EXPECT_EQ(static_cast<LRESULT>(childRec.Seen[0].WParam), HTBORDER);
}

TEST_F(WindowInputTest, TransparentHitTestsLetTheWindowBelowAnswer)
{
    TRecorder parentRec;
    parentRec.Watch = {WM_LBUTTONDOWN};
    const HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 200, 200), {}, parentRec.Proc());
    TRecorder glass;
    // Every hit test on the glass child answers HTTRANSPARENT, so the search moves on to the
    // window below, here the parent.
    glass.Handler = [](HWND, UINT m, WPARAM, LPARAM, LRESULT& result) {
        if (m != WM_NCHITTEST) return false;
        result = HTTRANSPARENT;
        return true;
    };
    MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 100, 100), parent, glass.Proc());
    Backend->InjectClick(Point(50, 50));
    Pump();
    ASSERT_EQ(parentRec.Seen.size(), 1u);
    EXPECT_EQ(LParamToPoint(parentRec.Seen[0].LParam), Point(50, 50));
}

TEST_F(WindowInputTest, CaptureRedirectsInput)
{
    TRecorder rec, other;
    rec.Watch = other.Watch = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_CAPTURECHANGED, WM_NCMOUSEMOVE};
    const HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(100, 100, 50, 50), {}, rec.Proc());
    MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(300, 300, 50, 50), {}, other.Proc());
    // SetCapture answers the previous capture, none here, and the backend also grabs the native
    // window.
    EXPECT_FALSE(SetCapture(h));
    EXPECT_EQ(GetCapture(), h);
    EXPECT_EQ(Backend->GrabbedWindow(), GetNativeWindow(h));
    Backend->InjectClick(Point(310, 320));  // over the other window
    Backend->InjectMouseMove(Point(0, 0));  // over nothing
    Pump();
    EXPECT_TRUE(other.Seen.empty());
    // The click yields a move, a down and an up, and the move to (0,0) yields the fourth entry.
    // All of them go to h, though neither point is over it.
    ASSERT_EQ(rec.Messages(), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE}));
    // Coordinates count from h's client origin at (100,100): screen (310,320) becomes (210,220),
    // and (0,0) becomes (-100,-100).
    EXPECT_EQ(LParamToPoint(rec.Seen[1].LParam), Point(210, 220));
    EXPECT_EQ(LParamToPoint(rec.Seen[3].LParam), Point(-100, -100)) << "outside the window the coordinates go negative";

    rec.Clear();
    // Releasing answers true, clears the backend grab and sends h WM_CAPTURECHANGED with an lParam
    // of 0.
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_FALSE(GetCapture());
    EXPECT_EQ(Backend->GrabbedWindow(), TNativeWindow(0));
    ASSERT_EQ(rec.Messages(), (std::vector<UINT>{WM_CAPTURECHANGED}));
    EXPECT_EQ(rec.Seen[0].LParam, 0);
    rec.Clear();
    Backend->InjectMouseMove(Point(320, 320));
    Pump();
    EXPECT_TRUE(rec.Seen.empty());
    EXPECT_EQ(other.Count(WM_MOUSEMOVE), 1u);
}

TEST_F(WindowInputTest, DoubleClicksNeedTimeDistanceAndTheClassStyle)
{
    // A second click pairs if it comes within 500 ms, inclusive, and within half the 4-pixel
    // width. So 2 pixels pair and 3 do not, and 501 ms is too slow.
    TInputSettings settings;
    settings.DoubleClickTimeMs = 500;
    settings.DoubleClickWidth = 4;
    settings.DoubleClickHeight = 4;
    Backend->SetInputSettings(settings);
    struct Case {
        const char* Name;
        uint64_t Gap;
        int32_t Distance;
        UINT ClassStyle;
        UINT Second;
    };
    const Case cases[] = {
        {"quick and still", 100, 0, CS_DBLCLKS, WM_LBUTTONDBLCLK},
        {"at the time limit", 500, 0, CS_DBLCLKS, WM_LBUTTONDBLCLK},
        {"too slow", 501, 0, CS_DBLCLKS, WM_LBUTTONDOWN},
        {"within half the width", 100, 2, CS_DBLCLKS, WM_LBUTTONDBLCLK},
        {"too far", 100, 3, CS_DBLCLKS, WM_LBUTTONDOWN},
        {"class without double clicks", 100, 0, 0, WM_LBUTTONDOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecorder rec;
        rec.Watch = {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK};
        // Each case makes its own window so the class style can vary. Without CS_DBLCLKS the
        // second click stays a plain WM_LBUTTONDOWN whatever the timing.
        TCreateWindowParams p;
        p.Style = WS_POPUP | WS_VISIBLE;
        p.Width = p.Height = 100;
        p.ClassStyle = c.ClassStyle;
        p.Proc = rec.Proc();
        const HWND h = CreateWindowEx(p);
        Backend->InjectClick(Point(50, 50));
        Pump();
        Backend->AdvanceClock(c.Gap);
        // The second click comes Gap ms after the first, shifted Distance pixels right; the third
        // follows 100 ms later at the same place.
        Backend->InjectClick(Point(50 + c.Distance, 50));
        Pump();
        Backend->AdvanceClock(100);
        Backend->InjectClick(Point(50 + c.Distance, 50));
        Pump();
        ASSERT_EQ(rec.Seen.size(), 3u);
        EXPECT_EQ(rec.Seen[0].Message, UINT(WM_LBUTTONDOWN));
        EXPECT_EQ(rec.Seen[1].Message, c.Second);
        if (c.Second == WM_LBUTTONDBLCLK) {
            EXPECT_EQ(rec.Seen[2].Message, UINT(WM_LBUTTONDOWN)) << "a third click starts again";
        }
        // The window loses the recorder's procedure before it is destroyed, so the destruction
        // sends it nothing.
        SetWindowProc(h, {});
        DestroyWindow(h);
        Backend->AdvanceClock(1000);
    }
}

TEST_F(WindowInputTest, FocusActivationAndKeyboard)
{
    TRecorder a, b, child;
    a.Watch = b.Watch = child.Watch = {WM_ACTIVATE, WM_NCACTIVATE, WM_SETFOCUS, WM_KILLFOCUS,
                                       WM_KEYDOWN,  WM_CHAR,       WM_KEYUP,    WM_SYSKEYDOWN};
    const HWND ha = MakeWindow(FrameStyle, Bounds(0, 0, 200, 200), {}, a.Proc());
    const HWND hb = MakeWindow(FrameStyle, Bounds(300, 0, 200, 200), {}, b.Proc());
    const HWND hc = MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 20), hb, child.Proc());
    SetActiveWindow(ha);
    EXPECT_EQ(GetFocus(), ha) << "an activated window takes the focus by default";
    a.Clear();
    b.Clear();

    // Focusing a child of the inactive window first activates its top-level window. ha deactivates
    // and loses the focus, hb activates without taking the focus itself, and hc gets it.
    SetFocus(hc);
    EXPECT_EQ(GetActiveWindow(), hb);
    EXPECT_EQ(GetFocus(), hc);
    EXPECT_EQ(a.Messages(), (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS}));
    EXPECT_EQ(a.Seen[1].WParam, WPARAM(WA_INACTIVE));
    EXPECT_EQ(b.Messages(), (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE}));
    EXPECT_EQ(LOWORD(b.Seen[1].WParam), WA_ACTIVE);
    EXPECT_EQ(child.Messages(), (std::vector<UINT>{WM_SETFOCUS}));
    // The child's WM_SETFOCUS names in wParam the window that lost the focus.
    EXPECT_EQ(HwndFromParam(child.Seen[0].WParam), ha);

    child.Clear();
    // The key-down also carries a character, which reaches the focused child as WM_CHAR between
    // WM_KEYDOWN and WM_KEYUP.
    Backend->InjectKeyDown('A', u'a');
    Backend->InjectKeyUp('A');
    Pump();
    EXPECT_EQ(child.Messages(), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    EXPECT_EQ(child.Seen[1].WParam, WPARAM(u'a'));
    EXPECT_EQ(GetKeyState('A'), 0);

    // Clicking the other window activates it with WA_CLICKACTIVE.
    a.Clear();
    // (100,100) lies inside ha, the inactive window. The click activates it and raises it to the
    // top of the z-order.
    Backend->InjectClick(Point(100, 100));
    Pump();
    EXPECT_EQ(GetActiveWindow(), ha);
    ASSERT_EQ(Only(a, {WM_ACTIVATE}).size(), 1u);
    EXPECT_EQ(LOWORD(Only(a, {WM_ACTIVATE})[0].WParam), WA_CLICKACTIVE);
    EXPECT_EQ(GetTopWindow({}), ha);
}

TEST_F(WindowInputTest, LeavingATrackedWindowPostsMouseLeave)
{
    TRecorder child;
    child.Watch = {WM_MOUSELEAVE, WM_NCMOUSELEAVE, WM_MOUSEMOVE};
    // Re-arms leave tracking on every move; returning false lets the default handling go on.
    child.Handler = [](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
        if (m == WM_MOUSEMOVE) {
            TRACKMOUSEEVENT t;
            t.dwFlags = TME_LEAVE;
            t.hwndTrack = h;
            TrackMouseEvent(t);
        }
        return false;
    };
    const HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 200, 200));
    MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(50, 50, 50, 50), parent, child.Proc());
    // Both moves fall inside the child at (50..99, 50..99), so no leave is posted. The move to
    // (10,10) is over the parent only and ends the tracking.
    Backend->InjectMouseMove(Point(60, 60));
    Backend->InjectMouseMove(Point(70, 70));
    Pump();
    EXPECT_EQ(child.Count(WM_MOUSELEAVE), 0u);
    Backend->InjectMouseMove(Point(10, 10));
    Pump();
    EXPECT_EQ(child.Messages(), (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSEMOVE, WM_MOUSELEAVE}));
    (void)parent;
}

TEST_F(WindowInputTest, ADisabledWindowGetsNoInputAndKeysWithoutFocusAreSystemKeys)
{
    TRecorder owner, box;
    owner.Watch = box.Watch = {WM_LBUTTONDOWN, WM_ENABLE, WM_SYSKEYDOWN, WM_KEYDOWN, WM_CLOSE};
    const HWND main = MakeWindow(FrameStyle, Bounds(0, 0, 300, 300), {}, owner.Proc());
    const HWND modal = MakeWindow(FrameStyle, Bounds(400, 0, 200, 100), main, box.Proc());
    // A modal box disables its owner.
    EXPECT_FALSE(EnableWindow(main, false));
    // EnableWindow answered false because main was enabled before. The owner hears of the change
    // as WM_ENABLE with wParam 0.
    EXPECT_FALSE(IsWindowEnabled(main));
    ASSERT_EQ(owner.Messages(), (std::vector<UINT>{WM_ENABLE}));
    EXPECT_EQ(owner.Seen[0].WParam, WPARAM(0));
    owner.Clear();
    Backend->InjectClick(Point(150, 150));
    Pump();
    EXPECT_TRUE(owner.Seen.empty());
    EXPECT_EQ(GetActiveWindow(), modal);

    // Alt+F4 reaches the active window as a system key and closes it.
    SetFocus({});
    // With the focus cleared, the key goes to the active window, the box, as WM_SYSKEYDOWN. Its
    // default handling then sends WM_CLOSE, which destroys it.
    Backend->InjectKeyDown(VK_F4, 0, true);
    Pump();
    EXPECT_EQ(box.Messages(), (std::vector<UINT>{WM_SYSKEYDOWN, WM_CLOSE}));
    EXPECT_FALSE(IsWindow(modal));
    // True, since main was disabled; once enabled again, the same click reaches it.
    EXPECT_TRUE(EnableWindow(main, true));
    Backend->InjectClick(Point(150, 150));
    Pump();
    EXPECT_EQ(owner.Count(WM_LBUTTONDOWN), 1u);
}

TEST_F(WindowInputTest, TheWheelGoesToTheFocusAndUpToItsParentWhenUnhandled)
{
    TRecorder parent;
    parent.Watch = {WM_MOUSEWHEEL};
    const HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 200, 200), {}, parent.Proc());
    const HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 50), top);
    SetFocus(child);
    // The child leaves the wheel unhandled, so it goes up to its parent.
    Backend->InjectWheel(Point(20, 20), -WHEEL_DELTA);
    Pump();
    ASSERT_EQ(parent.Seen.size(), 1u);
    // The high word of wParam holds the signed delta, read back as int16_t to keep the minus sign.
    EXPECT_EQ(static_cast<int16_t>(HIWORD(parent.Seen[0].WParam)), -WHEEL_DELTA);
    // The point is not turned into the child's client coordinates, which would give (10,10).
    EXPECT_EQ(LParamToPoint(parent.Seen[0].LParam), Point(20, 20));
}
