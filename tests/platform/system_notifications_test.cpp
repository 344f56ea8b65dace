// SPDX-License-Identifier: MIT
// System changes (monitors, system colours, the look) reach every top-level window, and only
// those: a child hears of them when its top-level window passes them on.
#include "platform/system_metrics.h"
#include "tests/support/headless_window_test.h"

#include <functional>

using SystemNotificationsTest = THeadlessWindowTest;

// Four recorders watch the same three messages: first is a visible captioned window and second a
// hidden popup, both top-level; child is a child of a, and owned is a popup owned by b. Each
// trigger must reach first, second and owned exactly once and child not at all, so a popup with an
// owner still counts as top-level.
TEST_F(SystemNotificationsTest, EveryTopLevelWindowIsToldAndChildrenAreNot)
{
    TRecorder first, second, child, owned;
    for (TRecorder* r : {&first, &second, &child, &owned})
        r->Watch = {WM_DISPLAYCHANGE, WM_SYSCOLORCHANGE, WM_THEMECHANGED};
    const HWND a = MakeWindow(WS_CAPTION | WS_VISIBLE, Bounds(10, 10, 200, 100), {}, first.Proc());
    const HWND b = MakeWindow(WS_POPUP, Bounds(50, 50, 100, 100), {}, second.Proc());  // hidden ones too
    MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(5, 5, 50, 20), a, child.Proc());
    MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(300, 300, 50, 50), b, owned.Proc());

    // The button face colour is shared by every later test, so it is saved here and put back at
    // the end.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    struct Case {
        const char* Name;
        UINT Message;
        std::function<void()> Trigger;
    };
    const Case cases[] = {
        {"monitors", WM_DISPLAYCHANGE,
         [&] {
             // Each monitor is given as bounds then work area; the first has a work area 30 pixels
             // shorter (994 against 1024), the second none.
             Backend->SetMonitors({{Rect(0, 0, 1280, 1024), Rect(0, 0, 1280, 994)},
                                   {Rect(1280, 0, 2304, 768), Rect(1280, 0, 2304, 768)}});
         }},
        {"colours", WM_SYSCOLORCHANGE,
         [&] {
             const int index = COLOR_BTNFACE;
             const COLORREF colour = RGB(1, 2, 3);
             ASSERT_TRUE(SetSysColors(1, &index, &colour));
         }},
        {"look", WM_THEMECHANGED, [&] { Backend->ChangeTheme(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Cleared before each trigger, so messages from window creation or the previous case don't
        // count toward the single expected message.
        for (TRecorder* r : {&first, &second, &child, &owned}) r->Clear();
        c.Trigger();
        EXPECT_EQ(first.Messages(), std::vector<UINT>{c.Message});
        EXPECT_EQ(second.Messages(), std::vector<UINT>{c.Message});
        EXPECT_EQ(owned.Messages(), std::vector<UINT>{c.Message});
        EXPECT_TRUE(child.Messages().empty());
    }
    // The colour case's change is still in force after the loop, as is the two-monitor layout
    // checked next.
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(1, 2, 3));
    // The display message carries the primary monitor's size; the new layout is in place.
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    // Restores the saved face colour so other tests see the usual value.
    const int index = COLOR_BTNFACE;
    SetSysColors(1, &index, &face);
}

TEST_F(SystemNotificationsTest, TheDisplayMessageCarriesThePrimarySizeAndColoursRepaint)
{
    TRecorder r;
    r.Watch = {WM_DISPLAYCHANGE, WM_PAINT};
    const HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 40, 40), {}, r.Proc());
    // Pumping and clearing first drops the paint that follows creating a visible window, so only
    // paints caused by what follows are counted.
    Pump();
    r.Clear();
    Backend->SetMonitors({{Rect(0, 0, 800, 600), Rect(0, 0, 800, 570)}});
    ASSERT_EQ(r.Count(WM_DISPLAYCHANGE), 1u);
    EXPECT_EQ(r.Seen[0].WParam, 32u);
    // MAKELPARAM puts 800 in the low word and 600 in the high word: the primary monitor's full
    // bounds, not its 570-high work area.
    EXPECT_EQ(r.Seen[0].LParam, MAKELPARAM(800, 600));
    Pump();
    EXPECT_EQ(r.Count(WM_PAINT), 0u) << "a new monitor layout repaints nothing by itself";

    const int index = COLOR_WINDOW;
    const COLORREF old = GetSysColor(index), colour = RGB(9, 9, 9);
    SetSysColors(1, &index, &colour);
    Pump();
    EXPECT_EQ(r.Count(WM_PAINT), 1u) << "new colours repaint every window";
    // Restores the window colour; other tests rely on it.
    SetSysColors(1, &index, &old);
    (void)h;
}

// The second index is unknown, so the whole call fails and even the valid first entry is not
// applied; a negative count is refused as well. Neither failed call sends WM_SYSCOLORCHANGE to the
// hidden top-level window.
TEST_F(SystemNotificationsTest, UnknownColourIndicesChangeNothing)
{
    const int indices[] = {COLOR_BTNFACE, 99};
    const COLORREF colours[] = {RGB(5, 5, 5), RGB(6, 6, 6)};
    const COLORREF before = GetSysColor(COLOR_BTNFACE);
    TRecorder r;
    r.Watch = {WM_SYSCOLORCHANGE};
    MakeWindow(WS_POPUP, Bounds(0, 0, 10, 10), {}, r.Proc());
    EXPECT_FALSE(SetSysColors(2, indices, colours));
    EXPECT_FALSE(SetSysColors(-1, indices, colours));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), before);
    EXPECT_EQ(r.Count(WM_SYSCOLORCHANGE), 0u);
}
