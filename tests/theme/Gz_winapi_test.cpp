// SPDX-License-Identifier: MIT
#include "theme/Gz_winapi.h"

#include <gtest/gtest.h>

#include "platform/headless_backend.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

// The window system on a headless backend with the given monitors, for one test.
class GzWinapi : public ::testing::Test {
protected:
    // Every test calls Start first. Windows made by Window belong to the window system that Start
    // begins.
    void Start(std::vector<TMonitorInfo> monitors)
    {
        auto backend = std::make_unique<THeadlessBackend>();
        backend->SetMonitors(std::move(monitors));
        StartWindowSystem(std::move(backend));
    }
    // Stopping after each test lets the next Start begin with new monitors.
    void TearDown() override { StopWindowSystem(); }

    // A WS_POPUP window at r. The optional proc lets a test answer messages sent to that window.
    HWND Window(TRect r, TWindowProc proc = {})
    {
        TCreateWindowParams p;
        p.ClassName = "Probe";
        p.Style = WS_POPUP;
        p.X = r.Left;
        p.Y = r.Top;
        p.Width = r.Width();
        p.Height = r.Height();
        p.Proc = std::move(proc);
        return CreateWindowEx(p);
    }
};

// kLeft is 1024 × 768 with a work area 28 pixels shorter at the bottom. kRight is 1920 × 1080 to
// its right, with a work area starting 30 pixels down.
const TMonitorInfo kLeft{Rect(0, 0, 1024, 768), Rect(0, 0, 1024, 740)};
const TMonitorInfo kRight{Rect(1024, 0, 2944, 1080), Rect(1024, 30, 2944, 1080)};

}  // namespace

TEST_F(GzWinapi, ThePlatformIsNtWithLayeredWindowsAndNoVisualStyles)
{
    Start({kLeft});
    EXPECT_TRUE(IsWinNT());
    EXPECT_FALSE(IsWinNT4());
    EXPECT_TRUE(IsWin2k());
    EXPECT_FALSE(IsWinXP());
    EXPECT_FALSE(IsMsImg());
    EXPECT_FALSE(UseThemesSlow());
    EXPECT_FALSE(UseThemes());

    // InitVisualStyleLibrary returns false yet still adds one reference.
    const int before = VisualStyleLibraryReferences();
    EXPECT_FALSE(InitVisualStyleLibrary());
    EXPECT_EQ(VisualStyleLibraryReferences(), before + 1);
    FreeVisualStyleLibrary();
    FreeVisualStyleLibrary();  // never below zero
    // Two frees after one init remove one more than was added. For example, before = 0 goes to 1,
    // then 0, and stays at 0.
    EXPECT_EQ(VisualStyleLibraryReferences(), std::max(before - 1, 0));
}

TEST_F(GzWinapi, OneMonitorAnswersItsWorkAreaOrWholeRectangleEverywhere)
{
    Start({kLeft});
    // The window lies far outside the only monitor.
    const HWND w = Window(Rect(5000, 5000, 5100, 5100));
    for (bool work : {true, false}) {
        const TRect want = work ? kLeft.WorkArea : kLeft.Bounds;
        EXPECT_EQ(GetRectOfPrimaryMonitor(work), want);
        // With one monitor, every query answers that monitor, even for rectangles and points
        // outside it.
        EXPECT_EQ(GetRectOfMonitorContainingRect(Rect(3000, 0, 3100, 10), work), want);
        EXPECT_EQ(GetRectOfMonitorContainingPoint(Point(-50, 9000), work), want);
        EXPECT_EQ(GetRectOfMonitorContainingWindow(w, work), want);
    }
}

TEST_F(GzWinapi, SeveralMonitorsAnswerTheNearestOne)
{
    // The first monitor given is the primary one.
    Start({kLeft, kRight});
    const HWND onRight = Window(Rect(2000, 100, 2300, 400));
    EXPECT_EQ(GetRectOfPrimaryMonitor(true), kLeft.WorkArea);
    EXPECT_EQ(GetRectOfMonitorContainingPoint(Point(1500, 50), true), kRight.WorkArea);
    // (5000, 50) lies beyond the right monitor, and the nearest monitor answers.
    EXPECT_EQ(GetRectOfMonitorContainingPoint(Point(5000, 50), false), kRight.Bounds);
    // Of 900..1300, 124 pixels lie on the left monitor and 276 on the right.
    EXPECT_EQ(GetRectOfMonitorContainingRect(Rect(900, 0, 1300, 100), false), kRight.Bounds);  // most of it
    EXPECT_EQ(GetRectOfMonitorContainingWindow(onRight, true), kRight.WorkArea);
    EXPECT_EQ(GetRectOfMonitorContainingWindow(HWND{}, true), kLeft.WorkArea);  // no window: primary
}

TEST_F(GzWinapi, ScrollBarStateComesFromTheWindowThatOwnsTheBar)
{
    Start({kLeft});
    // The proc answers SBM_GETSCROLLBARINFO only for the vertical bar. Every other message goes to
    // DefWindowProc.
    const HWND owner = Window(Rect(0, 0, 100, 100), [](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
        if (msg == SBM_GETSCROLLBARINFO && static_cast<int32_t>(wp) == OBJID_VSCROLL) {
            auto* info = reinterpret_cast<SCROLLBARINFO*>(lp);
            info->rcScrollBar = Rect(84, 0, 100, 100);
            info->dxyLineButton = 16;
            info->rgstate[0] = 0;
            return 1;
        }
        return DefWindowProc(h, msg, wp, lp);
    });
    SCROLLBARINFO info;
    ASSERT_TRUE(MyGetScrollBarInfo(owner, OBJID_VSCROLL, info));
    EXPECT_EQ(info.rcScrollBar, Rect(84, 0, 100, 100));
    EXPECT_EQ(info.rgstate[0], 0u);

    SCROLLBARINFO none;
    // The horizontal bar goes unanswered, so the call fails and rgstate[0] is set to
    // STATE_SYSTEM_INVISIBLE.
    EXPECT_FALSE(MyGetScrollBarInfo(owner, OBJID_HSCROLL, none));  // a bar it does not have
    EXPECT_EQ(none.rgstate[0], STATE_SYSTEM_INVISIBLE);
    const HWND plain = Window(Rect(0, 0, 10, 10));
    // A window without a proc, and a null window, both fail the same way.
    EXPECT_FALSE(MyGetScrollBarInfo(plain, OBJID_VSCROLL, none));
    EXPECT_FALSE(MyGetScrollBarInfo(HWND{}, OBJID_VSCROLL, none));
    EXPECT_EQ(none.rgstate[0], STATE_SYSTEM_INVISIBLE);
}
