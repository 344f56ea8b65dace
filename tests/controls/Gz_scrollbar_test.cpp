// SPDX-License-Identifier: MIT
// Themed scroll bars: the mapping between positions and the slider's place (ordinary, without
// a page, too short for a slider, huge ranges and long bars), the mouse with its repeat timing,
// and the built-in bars of a themed control.
#include "controls/Gz_scrollbar.h"
#include "framework/Forms.h"
#include "platform/system_metrics.h"
#include "tests/support/framework_window_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Tests the themed scroll bar inside a shown form on the headless backend. MakeBar builds a
// vertical bar whose OnScroll records every scroll code in Codes, and Run advances the backend
// clock one millisecond at a time so timer-driven repeats fire when they fall due. Each test makes
// its bars, checks positions, slider geometry and the codes reported, then deletes them. The last
// test drives the bars a themed control builds for itself, through a control that catches
// WM_VSCROLL and WM_HSCROLL and picks the position on its own.
constexpr int32_t IntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t IntMax = std::numeric_limits<int32_t>::max();

// Each test starts with a 300x320 form that is shown and pumped, so bars parented to it have
// screen coordinates for injected mouse events.
class GzScrollBarTest : public TFrameworkWindowTest {
protected:
    void SetUp() override
    {
        TFrameworkWindowTest::SetUp();
        Form = CreateOwned<TForm>(*Application);
        Form->SetBounds(20, 20, 300, 320);
        Form->Show();
        Pump();
    }
    // A vertical bar of the given length (buttons 16 pixels each at both ends).
    TGzScrollBar* MakeBar(int32_t Length, int32_t Min, int32_t Max, int32_t Page, int32_t Position = 0)
    {
        auto* bar = CreateOwned<TGzScrollBar>(*Form);
        bar->SetOrientation(ksoVertical);
        bar->SetParent(Form);
        // The bar is 16 wide and Length tall, so with a 16-pixel button at each end the background
        // spans Length - 32 pixels, e.g. 200 gives 168.
        bar->SetBounds(20, 10, 16, Length);
        // The order keeps each setter from seeing a bound past the other one, since SetMin clamps
        // to Max: for -300..-100 Min goes first so it stays below the old Max, for 0..9 Max goes
        // first.
        if (Min < bar->Min()) {
            bar->SetMin(Min);
            bar->SetMax(Max);
        } else {
            bar->SetMax(Max);
            bar->SetMin(Min);
        }
        // Page after the range, because the page is capped at the range; Position last, so it is
        // judged against the final range and page.
        bar->SetPageSize(Page);
        bar->SetPosition(Position);
        // Only records the code; the proposed position is left as it is, so the bar's own choice
        // stands.
        bar->OnScroll = TGzScrollEvent([this](TObject*, TGzScrollCode Code, int32_t&) { Codes.push_back(Code); });
        return bar;
    }
    // A point of the bar at offset Y along it, in screen coordinates.
    TPoint At(const TGzScrollBar& Bar, int32_t Y) const { return Bar.ClientToScreen({8, Y}); }
    // One millisecond per pump, so a timer due at any millisecond fires then rather than in one
    // batch at the end.
    void Run(uint32_t Ms)
    {
        for (uint32_t t = 0; t < Ms; ++t) {
            Backend->AdvanceClock(1);
            Pump();
        }
    }

    TForm* Form = nullptr;
    // Cleared by tests that reuse the fixture for several bars.
    std::vector<TGzScrollCode> Codes;
};

TEST_F(GzScrollBarTest, PositionsMapToTheSliderAndBack)
{
    struct TCase {
        const char* Name;
        int32_t Length, Min, Max, Page, Position;
        int32_t Slider;      // length of the slider
        int32_t Coordinate;  // its start, from the background's start (16)
        int32_t AtEnd;       // the position of a slider dragged to the far end
    };
    // Other rows traced: no page gives the 16-pixel thumb over 152 pixels, so 50 of 0..100 lands
    // at 76; 95 is past the last position 91 and stands at 168 - 17 = 151; a page of 10 on the ten
    // values 0..9 leaves nothing to scroll; 168 * 1 / 100001 rounds to 0 and is raised to 10; the
    // quarter page gives 168 / 4 = 42 and its last position sits at 126; the 70032 bar has 70000
    // pixels and the end at 70000 - 16 = 69984; -200 is midway in -300..-100 and lands at 76.
    const TCase cases[] = {
        // 168 pixels between the buttons: slider nearest(168 * 10 / 101) = 17, and position 45
        // of 91 steps over 151 pixels at nearest(74.67) = 75.
        {"page of ten", 200, 0, 100, 10, 45, 17, 75, 91},
        {"no page: the thumb metric, every position to Max", 200, 0, 100, 0, 50, 16, 76, 100},
        {"position past the last one stands at the end", 200, 0, 100, 10, 95, 17, 151, 91},
        {"a page as long as the range leaves no slider", 200, 0, 9, 10, 0, 0, 0, 0},
        {"short page raised to the minimum slider", 200, 0, 100000, 1, 0, 10, 0, 100000},
        {"the whole 32-bit range", 200, IntMin, IntMax, 0, 0, 16, 76, IntMax},
        {"the whole range with a quarter page", 200, IntMin, IntMax, 1 << 30, IntMax - (1 << 30) + 1, 42, 126,
         IntMax - (1 << 30) + 1},
        {"a bar longer than 16 bits of pixels", 70032, 0, 1000, 0, 1000, 16, 69984, 1000},
        {"negative range", 200, -300, -100, 0, -200, 16, 76, -100},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGzScrollBar* bar = MakeBar(c.Length, c.Min, c.Max, c.Page, c.Position);
        // The background begins right after the 16-pixel top button.
        const int32_t first = bar->GetBackgroundRect().Top;
        EXPECT_EQ(first, 16);
        EXPECT_EQ(bar->GetSliderSize(), c.Slider);
        EXPECT_EQ(bar->PositionCoordinate() - first, c.Coordinate);
        // The background's last pixel maps to the last reachable position, which is Max only when
        // there is no page.
        EXPECT_EQ(bar->CoordinatePosition(bar->GetBackgroundRect().Bottom), c.AtEnd);
        // A coordinate far before the track clamps to Min.
        EXPECT_EQ(bar->CoordinatePosition(first - 1000), c.Min);
        // Skips the row without a slider, position 95 past the last position 91, and the
        // 70032-pixel bar.
        if (c.Slider > 0 && c.Position <= c.AtEnd && c.Length < 1000) {
            EXPECT_EQ(bar->CoordinatePosition(bar->PositionCoordinate()), c.Position) << "round trip";
        }
        // Each case gets its own bar, so no case sees another's settings.
        delete bar;
    }
}

// Below 32 pixels each button gets Length / 2 and the lower one takes the rest, e.g. 31 gives
// 0..15 and 15..31; the background is at most a pixel and has no slider.
TEST_F(GzScrollBarTest, ABarShorterThanItsTwoButtonsSplitsItsLength)
{
    for (const int32_t length : {31, 20, 3}) {
        SCOPED_TRACE(length);
        TGzScrollBar* bar = MakeBar(length, 0, 100, 0);
        EXPECT_EQ(bar->GetBtnSize(), length / 2);
        EXPECT_EQ(bar->GetLeftTopBtnRect(), (TRect{0, 0, 16, length / 2}));
        EXPECT_EQ(bar->GetRightBottomBtnRect(), (TRect{0, length - length / 2, 16, length}));
        EXPECT_LE(bar->GetBackgroundRect().Height(), 1);
        EXPECT_FALSE(bar->SliderVisible());
        delete bar;
    }
}

TEST_F(GzScrollBarTest, SettersKeepTheModelInItsRange)
{
    TGzScrollBar* bar = MakeBar(200, 0, 100, 10, 50);
    int changes = 0;
    bar->OnChange = TNotifyEvent([&](TObject*) { ++changes; });
    // The position 50 drops to the new Max 40.
    bar->SetMax(40);  // lowers the position
    EXPECT_EQ(bar->Position(), 40);
    bar->SetPageSize(500);  // at most the range
    // 41 is Max - Min + 1 for the range 0..40.
    EXPECT_EQ(bar->PageSize(), 41);
    bar->SetPageSize(-3);  // ignored
    EXPECT_EQ(bar->PageSize(), 41);
    bar->SetMin(60);  // lowered to Max; raises the position
    EXPECT_EQ(bar->Min(), 40);
    bar->SetPosition(1000);  // already at the end: no change
    EXPECT_EQ(bar->Position(), 40);
    // The position moved only once in all these steps, from 50 to 40, and one OnChange came.
    EXPECT_EQ(changes, 1);
}

TEST_F(GzScrollBarTest, KeysStepByLinePageAndEnds)
{
    struct TCase {
        uint16_t Key;
        int32_t Expected;
        TGzScrollCode Code;
    };
    // From 50 a line is 1 and a page is the page size 10; End goes to Max 100, not to 91 where a
    // dragged slider stops; Home goes to Min. Each key reports exactly one code.
    const TCase cases[] = {
        {VK_DOWN, 51, kscLineDown}, {VK_RIGHT, 51, kscLineDown}, {VK_UP, 49, kscLineUp},   {VK_LEFT, 49, kscLineUp},
        {VK_NEXT, 60, kscPageDown}, {VK_PRIOR, 40, kscPageUp},   {VK_END, 100, kscBottom}, {VK_HOME, 0, kscTop},
    };
    for (const TCase& c : cases) {
        TGzScrollBar* bar = MakeBar(200, 0, 100, 10, 50);
        Codes.clear();
        bar->ImitateKeyDown(c.Key);
        EXPECT_EQ(bar->Position(), c.Expected) << c.Key;
        EXPECT_EQ(Codes, std::vector<TGzScrollCode>{c.Code}) << c.Key;
        delete bar;
    }
    // Without a page, a page is LargeChange; the handler may change where the bar goes.
    TGzScrollBar* bar = MakeBar(200, 0, 100, 0, 50);
    // With page 0 the page step is LargeChange: 50 + 7 = 57.
    bar->SetLargeChange(7);
    bar->ImitateKeyDown(VK_NEXT);
    EXPECT_EQ(bar->Position(), 57);
    // The handler's value replaces the proposed 64, so the bar goes to 3.
    bar->OnScroll = TGzScrollEvent([](TObject*, TGzScrollCode, int32_t& Pos) { Pos = 3; });
    bar->ImitateKeyDown(VK_NEXT);
    EXPECT_EQ(bar->Position(), 3);
}

TEST_F(GzScrollBarTest, AHeldButtonRepeatsAfterTheKeyboardDelayAtTheKeyboardSpeed)
{
    TGzScrollBar* bar = MakeBar(200, 0, 100, 10, 0);
    // Delay and repeat rate come from the platform's input settings, so the timing follows
    // whatever the backend reports.
    const uint32_t delay = static_cast<uint32_t>(GetInputSettings().KeyboardDelayMs);
    const uint32_t speed = static_cast<uint32_t>(GetInputSettings().KeyboardRepeatMs);
    // Offset 190 lies in the lower button, which covers 184..200.
    Backend->InjectMouseDown(At(*bar, 190));  // the lower button
    Pump();
    EXPECT_EQ(bar->Position(), 1);  // one step at once
    Run(delay - 1);
    EXPECT_EQ(bar->Position(), 1);
    // The first repeat comes exactly at the delay, then one step per repeat interval: 2 plus 3
    // more gives 5.
    Run(1);
    EXPECT_EQ(bar->Position(), 2);
    Run(speed * 3);
    EXPECT_EQ(bar->Position(), 5);
    Backend->InjectMouseUp(At(*bar, 190));
    Pump();
    // After release no timer steps the bar any further, and the last code reported is
    // kscEndScroll.
    Run(speed * 3);
    EXPECT_EQ(bar->Position(), 5);
    EXPECT_FALSE(bar->Repeating());
    EXPECT_EQ(Codes.back(), kscEndScroll);
}

TEST_F(GzScrollBarTest, PagingOnTheTrackStopsWhenTheSliderReachesThePointer)
{
    TGzScrollBar* bar = MakeBar(200, 0, 100, 10, 0);
    // 120 pixels into the background, which begins at 16.
    const int32_t pointer = 16 + 120;
    Backend->InjectMouseDown(At(*bar, pointer));
    Pump();
    Run(3000);
    // Pages of ten: position 70 puts the slider at 16 + 116 .. 16 + 133, under the pointer.
    EXPECT_EQ(bar->Position(), 70);
    EXPECT_TRUE(bar->GetSliderRect().Contains({8, pointer}));
    Backend->InjectMouseUp(At(*bar, pointer));
    Pump();
    // Seven pages of ten, from 0 to 70; at 60 the slider covers 116..133 from the bar's top, still
    // above the pointer at 136, so one more page follows.
    EXPECT_EQ(std::count(Codes.begin(), Codes.end(), kscPageDown), 7);
}

TEST_F(GzScrollBarTest, TheSliderFollowsThePointerFromWhereItWasGrabbed)
{
    for (const int32_t page : {0, 10}) {
        SCOPED_TRACE(page);
        TGzScrollBar* bar = MakeBar(200, 0, 100, page, 0);
        Codes.clear();
        const int32_t grab = bar->GetSliderRect().Top;  // its very first pixel
        // Grabbed at the slider's first pixel, so the pointer and the slider's top move together.
        Backend->InjectMouseDown(At(*bar, grab));
        Pump();
        EXPECT_TRUE(bar->Tracking());
        Backend->InjectMouseMove(At(*bar, grab + 40));
        Pump();
        // Pixel to position and back again rounds, so the top may be a pixel off.
        EXPECT_NEAR(bar->GetSliderRect().Top, grab + 40, 1);
        EXPECT_EQ(bar->Position(), bar->CoordinatePosition(grab + 40));
        Backend->InjectMouseMove(At(*bar, 400));  // far past the end
        Pump();
        // With a page of 10 the last position is 91, as in the mapping table; without a page it is
        // Max.
        EXPECT_EQ(bar->Position(), page ? 91 : 100);
        Backend->InjectMouseUp(At(*bar, 400));
        Pump();
        EXPECT_FALSE(bar->Tracking());
        EXPECT_EQ(Codes.front(), kscTrack);
        // kscPosition comes just before the kscEndScroll sent on release.
        EXPECT_EQ(Codes[Codes.size() - 2], kscPosition);
        EXPECT_EQ(Codes.back(), kscEndScroll);
        delete bar;
    }
}

// A themed control that records the scroll messages its built-in bars send it.
class TScrolledControl : public TGzControl {
public:
    using TGzControl::TGzControl;
    std::vector<std::pair<UINT, LPARAM>> Scrolls;
    // Scroll messages are recorded and answered here without reaching the base class: the control
    // sets half the proposed position, carried in LParam, as its scroll position.
    void Dispatch(TMessage& Message) override
    {
        if (Message.Msg == WM_VSCROLL || Message.Msg == WM_HSCROLL) {
            Scrolls.emplace_back(Message.Msg, Message.LParam);
            SetScrollPos(Message.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ, static_cast<int32_t>(Message.LParam) / 2,
                         false);
            return;
        }
        TGzControl::Dispatch(Message);
    }
};

TEST_F(GzScrollBarTest, BuiltInBarsScrollTheirControl)
{
    auto* control = CreateOwned<TScrolledControl>(*Form);
    control->SetParent(Form);
    control->SetBounds(10, 10, 200, 150);
    control->SetScrollBars(ssVertical);
    Pump();
    SCROLLINFO info;
    info.nPos = 77;
    // With no horizontal bar the call fails and leaves the structure as it was.
    EXPECT_FALSE(control->GetScrollInfo(SB_HORZ, info));
    EXPECT_EQ(info.nPos, 77);                 // untouched
    // Setting a position on a missing bar has no effect; reading it gives 0.
    control->SetScrollPos(SB_HORZ, 5, true);  // ignored
    EXPECT_EQ(control->GetScrollPos(SB_HORZ), 0);

    SCROLLINFO set;
    // SIF_ALL makes the call take range, page and position together.
    set.fMask = SIF_ALL;
    set.nMin = 10;
    set.nMax = 1000;
    set.nPage = 100;
    set.nPos = 500;
    control->SetScrollInfo(SB_VERT, set, true);
    ASSERT_TRUE(control->GetScrollInfo(SB_VERT, info));
    EXPECT_EQ(info.nMin, 10);
    EXPECT_EQ(info.nMax, 1000);
    EXPECT_EQ(info.nPage, 100u);
    EXPECT_EQ(info.nPos, 500);

    // The bar proposes, the control decides (here: half of what was proposed).
    auto* bar = static_cast<TGzScrollBar*>(control->VertScrollBar());
    // Page down proposes 500 + 100 = 600; the control keeps half, 300.
    bar->ImitateKeyDown(VK_NEXT);
    ASSERT_EQ(control->Scrolls.size(), 1u);
    EXPECT_EQ(control->Scrolls[0], (std::pair<UINT, LPARAM>{WM_VSCROLL, 600}));
    EXPECT_EQ(control->GetScrollPos(SB_VERT), 300);
    // With scroll lock on the key sends no scroll message, so the count stays at one.
    control->SetScrollLock(true);
    bar->ImitateKeyDown(VK_NEXT);
    EXPECT_EQ(control->Scrolls.size(), 1u);
}

}  // namespace
