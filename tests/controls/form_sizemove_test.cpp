// SPDX-License-Identifier: MIT
// Moving, sizing and the window states of the skinned form on the headless window system: drags
// through the frame's own pointer grab, the caption double-click, vetoes and the state round
// trips.
#include <gtest/gtest.h>

#include <cstdlib>

#include "controls/Gz_form.h"
#include "framework/Forms.h"
#include "framework/SizeConstraints.h"
#include "platform/display_scale.h"
#include "platform/system_metrics.h"
#include "tests/support/skinned_form_test.h"
#include "theme/Gz_theme.h"

namespace {

class FormSizeMoveTest : public TSkinnedFormTest {
protected:
    void SetUp() override
    {
        TSkinnedFormTest::SetUp();
        UseFrameTheme();
        MakeSkinned("Skinned", {100, 80, 400, 280}, [](TGzForm& Skin) { Skin.Gravitation()->SetEnabled(false); });
    }
};

TEST_F(FormSizeMoveTest, DraggingTheCaptionMovesAndTheEdgesSize)
{
    Drag(100, 10, 40, 25);
    EXPECT_EQ(WindowRect(), (TRect{140, 105, 440, 305}));
    EXPECT_FALSE(Skin->MovingSizing());
    EXPECT_EQ(GetCapture(), HWND{});
    Drag(299, 100, 30, 0);  // the right border
    EXPECT_EQ(WindowRect(), (TRect{140, 105, 470, 305}));
    Drag(100, 199, 0, -20);  // the bottom border
    EXPECT_EQ(WindowRect(), (TRect{140, 105, 470, 285}));
}

TEST_F(FormSizeMoveTest, DraggingTheLeftEdgeStopsAtTheMinimum)
{
    Skin->Constraints()->SetMinWidth(200);
    Drag(0, 100, 250, 0);
    // The right edge stays; the left one stops 200 pixels before it.
    EXPECT_EQ(WindowRect(), (TRect{200, 80, 400, 280}));
    Skin->Constraints()->SetMaxWidth(320);
    Drag(0, 100, -300, 0);
    EXPECT_EQ(WindowRect(), (TRect{80, 80, 400, 280}));
}

TEST_F(FormSizeMoveTest, SettingsAndStatesForbidTheDrag)
{
    Skin->Dragging()->SetMoveable(false);
    Drag(100, 10, 40, 25);
    EXPECT_EQ(WindowRect(), (TRect{100, 80, 400, 280}));
    Skin->Dragging()->SetMoveable(true);
    Skin->Maximize();
    const TRect maximized = WindowRect();
    Drag(100, 10, 40, 25);
    Drag(0, 100, 50, 0);
    EXPECT_EQ(WindowRect(), maximized);
}

TEST_F(FormSizeMoveTest, TheCaptionSnapsToTheWorkArea)
{
    Skin->Gravitation()->SetEnabled(true);
    Skin->Gravitation()->SetSize(20);
    Drag(100, 10, -81, 0);  // 19 from the left edge
    EXPECT_EQ(WindowRect().Left, 0);
    Drag(100, 10, 20, 0);  // 20 from it
    EXPECT_EQ(WindowRect().Left, 20);
}

TEST_F(FormSizeMoveTest, DoubleClickOnTheCaptionMaximizesAndRestores)
{
    DoubleClick(100, 10);
    EXPECT_EQ(Skin->WindowState(), kwsMaximized);
    EXPECT_EQ(WindowRect(), (TRect{0, 0, 1024, 738}));
    DoubleClick(100, 10);
    EXPECT_EQ(Skin->WindowState(), kwsNormal);
    EXPECT_EQ(WindowRect(), (TRect{100, 80, 400, 280}));
    // Without the maximize icon the double click does nothing.
    Skin->SetBorderIcons({kbiClose, kbiMinimize});
    DoubleClick(100, 10);
    EXPECT_EQ(Skin->WindowState(), kwsNormal);
}

TEST_F(FormSizeMoveTest, AVetoedChangeChangesNothing)
{
    Skin->OnMaximize = [](TObject*, bool& Allow) { Allow = false; };
    Skin->OnMinimize = [](TObject*, bool& Allow) { Allow = false; };
    Skin->OnRollup = [](TObject*, bool& Allow) { Allow = false; };
    Skin->Maximize();
    Skin->SetWindowState(kwsRollup);
    SendMessage(Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    SendMessage(Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    Pump();
    EXPECT_EQ(Skin->WindowState(), kwsNormal);
    EXPECT_EQ(WindowRect(), (TRect{100, 80, 400, 280}));
    EXPECT_FALSE(IsIconic(Handle()));
    EXPECT_TRUE(Skin->NormalBounds().IsEmpty());
}

TEST_F(FormSizeMoveTest, MinimizeActsOnceAndRestoreComesBack)
{
    int asked = 0;
    Skin->OnMinimize = [&](TObject*, bool&) { ++asked; };
    const struct {
        TGzWindowState From;
        TRect Bounds;
    } cases[] = {{kwsNormal, {100, 80, 400, 280}}, {kwsMaximized, {0, 0, 1024, 738}}};
    for (const auto& c : cases) {
        Skin->SetWindowState(c.From);
        asked = 0;
        SendMessage(Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        EXPECT_EQ(Skin->WindowState(), kwsMinimized);
        EXPECT_TRUE(IsIconic(Handle()));
        const TRect minimized = WindowRect();
        // Asking again does nothing, not even ask the event: the window manager echoes its own
        // iconify as a second minimise, which must neither restore the window nor make the
        // minimised state the one a restore goes back to.
        SendMessage(Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        EXPECT_EQ(Skin->WindowState(), kwsMinimized);
        EXPECT_TRUE(IsIconic(Handle()));
        EXPECT_EQ(WindowRect(), minimized);
        EXPECT_EQ(asked, 1);
        SendMessage(Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
        EXPECT_EQ(Skin->WindowState(), c.From);
        EXPECT_FALSE(IsIconic(Handle()));
        EXPECT_EQ(WindowRect(), c.Bounds);
        Skin->SetWindowState(kwsNormal);
    }
}

TEST_F(FormSizeMoveTest, StatesComeBackToWhereTheyCameFrom)
{
    Skin->Maximize();
    Skin->Minimize();
    Skin->Restore();  // back to maximized
    EXPECT_EQ(Skin->WindowState(), kwsMaximized);
    EXPECT_EQ(WindowRect(), (TRect{0, 0, 1024, 738}));
    Skin->Restore();
    EXPECT_EQ(WindowRect(), (TRect{100, 80, 400, 280}));

    // Roll-up keeps the position and the width and leaves the frame without its client; its
    // round trip gives the size back.
    const int frameAlone = 200 - Skin->GetClientBounds().Height();
    Skin->Rollup();
    EXPECT_EQ(Skin->WindowState(), kwsRollup);
    EXPECT_EQ(WindowRect(), (TRect{100, 80, 400, 80 + frameAlone}));
    Drag(100, 10, 30, 30);  // a rolled-up window still moves
    Skin->Rollup();
    EXPECT_EQ(Skin->WindowState(), kwsNormal);
    EXPECT_EQ(WindowRect(), (TRect{130, 110, 430, 310}));
}

TEST_F(FormSizeMoveTest, ThePlatformsOwnStateChangesAreFollowed)
{
    // Maximized by the platform (not through the frame): the frame's maximized place and the
    // restore button; the frame's restore gives the platform's normal place back.
    ShowWindow(Handle(), SW_SHOWMAXIMIZED);
    Pump();
    EXPECT_EQ(Skin->WindowState(), kwsMaximized);
    EXPECT_EQ(WindowRect(), (TRect{0, 0, 1024, 738}));
    EXPECT_TRUE(WindowButtons(*Skin).Contains(kwbMaxRestore));
    Skin->Restore();
    EXPECT_EQ(Skin->WindowState(), kwsNormal);
    EXPECT_FALSE(IsZoomed(Handle()));
    EXPECT_EQ(WindowRect(), (TRect{100, 80, 400, 280}));

    // Maximized by the frame, minimized and restored by the platform (the application, the
    // task bar): back to maximized, where it was.
    Skin->Maximize();
    ShowWindow(Handle(), SW_MINIMIZE);
    Pump();
    EXPECT_EQ(Skin->WindowState(), kwsMinimized);
    ShowWindow(Handle(), SW_RESTORE);
    Pump();
    EXPECT_EQ(Skin->WindowState(), kwsMaximized);
    EXPECT_EQ(WindowRect(), (TRect{0, 0, 1024, 738}));
    EXPECT_TRUE(WindowButtons(*Skin).Contains(kwbMaxRestore));
    Skin->Restore();
    EXPECT_EQ(WindowRect(), (TRect{100, 80, 400, 280}));
}

TEST_F(FormSizeMoveTest, RestoreWithoutSavedBoundsLeavesTheWindow)
{
    Skin->Restore();
    EXPECT_EQ(WindowRect(), (TRect{100, 80, 400, 280}));
    EXPECT_EQ(Skin->WindowState(), kwsNormal);
}

}  // namespace

// A theme change puts a maximized window back on its maximized rectangle (here it was moved off
// it meanwhile) and leaves a normal window where it is.
TEST_F(FormSizeMoveTest, AThemeChangeKeepsAMaximizedWindowOnItsPlace)
{
    auto changeTheme = [this] {
        auto theme = std::make_unique<TFrameTheme>();
        theme->AfterConstruction();
        ChangeTheme(std::move(theme));
        Pump();
    };
    Skin->Maximize();
    SetWindowPos(Handle(), {}, 40, 30, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    ASSERT_EQ(Skin->WindowState(), kwsMaximized);
    changeTheme();
    EXPECT_EQ(WindowRect(), (TRect{0, 0, 1024, 738}));

    Skin->Restore();
    SetWindowPos(Handle(), {}, 40, 30, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    changeTheme();
    EXPECT_EQ(Skin->WindowState(), kwsNormal);
    EXPECT_EQ(WindowRect(), (TRect{40, 30, 540, 430}));
}

// The frame's geometry on the headless screen (1024 x 768, work area 1024 x 738): the tracking
// limits, the maximised rectangle of a themed, an always-on-top and a classic frame, and the
// minimised rectangle.
TEST_F(FormSizeMoveTest, GeometryFollowsTheMonitorAndTheFrame)
{
    const int frameAlone = 200 - Skin->GetClientBounds().Height();
    TForm* classicHost = new TForm(Application);
    auto* classic = new TGzDefaultForm(classicHost);
    classic->Loaded();
    classicHost->SetBounds(50, 50, 300, 200);
    classicHost->Show();
    Pump();
    const int border = classic->GetClientBounds().Left;
    ASSERT_GT(border, 0);

    struct TCase {
        const char* What;
        TRect Got;
        TRect Want;
    };
    const TCase cases[] = {
        {"themed maximised", Skin->GetMaximizedRect(), {0, 0, 1024, 738}},
        {"classic maximised grows by its border",
         classic->GetMaximizedRect(),
         {-border, -border, 1024 + border, 738 + border}},
        {"minimised: the frame alone at the bottom left", Skin->GetMinimizedRect(),
         Bounds(0, 768 - frameAlone, GetSystemMetrics(SM_CXMINIMIZED), frameAlone)},
        {"maximum tracking size", TRect{0, 0, Skin->GetMaxTrackSize().X, Skin->GetMaxTrackSize().Y}, {0, 0, 1024, 738}},
        {"minimum tracking size",
         TRect{0, 0, Skin->GetMinTrackSize().X, Skin->GetMinTrackSize().Y},
         {0, 0, 140, frameAlone}},
    };
    for (const TCase& c : cases) EXPECT_EQ(c.Got, c.Want) << c.What;
    Skin->SetStayOnTop(true);
    EXPECT_EQ(Skin->GetMaximizedRect(), (TRect{0, 0, 1024, 768})) << "on top: the whole monitor";
    EXPECT_EQ(Skin->GetMaxTrackSize(), (TPoint{1024, 768}));
    Skin->SetStayOnTop(false);

    // Dragging stops at the limits: the left edge past the right one, the right edge off the screen.
    Drag(0, 100, 250, 0);
    EXPECT_EQ(WindowRect(), (TRect{260, 80, 400, 280}));
    Drag(139, 100, 1500, 0);
    EXPECT_EQ(WindowRect(), (TRect{260, 80, 260 + 1024, 280}));
}

// The corners of Restore: maximised from rolled up rolls up again; a rolled-up window as wide as
// the maximised one comes back maximised.
TEST_F(FormSizeMoveTest, RestoreGoesBackThroughTheStateItCameFrom)
{
    const int frameAlone = 200 - Skin->GetClientBounds().Height();
    Skin->Rollup();
    Skin->Maximize();
    ASSERT_EQ(Skin->WindowState(), kwsMaximized);
    Skin->Restore();
    EXPECT_EQ(Skin->WindowState(), kwsRollup);
    EXPECT_EQ(WindowRect(), (TRect{100, 80, 400, 80 + frameAlone}));
    Skin->Restore();
    EXPECT_EQ(Skin->WindowState(), kwsNormal);
    EXPECT_EQ(WindowRect(), (TRect{100, 80, 400, 280}));

    Form->SetBounds(0, 80, 1024, 200);
    Pump();
    Skin->Rollup();
    Skin->Restore();
    EXPECT_EQ(Skin->WindowState(), kwsMaximized);
    EXPECT_EQ(WindowRect(), (TRect{0, 0, 1024, 738}));
}

// A drag of the frame is announced like the platform's own: WM_ENTERSIZEMOVE before the first
// move, WM_EXITSIZEMOVE after the last.
TEST_F(FormSizeMoveTest, TheDragPostsTheSizeMoveMessagesInOrder)
{
    std::string order;
    TWndMethod previous;
    const TWndMethod hook([&](TMessage& Message) {
        if (Message.Msg == WM_ENTERSIZEMOVE) order += 'E';
        if (Message.Msg == WM_WINDOWPOSCHANGED && (order.empty() || order.back() != 'P')) order += 'P';
        if (Message.Msg == WM_EXITSIZEMOVE) order += 'X';
        previous(Message);
    });
    previous = Form->HookWindowProc(hook);
    Drag(100, 10, 40, 25);
    Pump();
    EXPECT_EQ(order, "EPX");
    order.clear();
    Drag(299, 100, 30, 0);
    Pump();
    EXPECT_EQ(order, "EPX");
    Form->UnhookWindowProc(hook);
}

namespace {

// The desktop at scale 2, as QX5_SCALE sets it before the program starts.
class FormSizeMoveAtScaleTest : public FormSizeMoveTest {
protected:
    void SetUp() override
    {
        setenv("QX5_SCALE", "2", 1);
        FormSizeMoveTest::SetUp();
    }
    void TearDown() override
    {
        FormSizeMoveTest::TearDown();
        unsetenv("QX5_SCALE");
    }
};

}  // namespace

// The snapping distance is a 96-dpi length: a size of 20 snaps the caption's drag to the work
// area's edge from 39 pixels away at 2, and no longer from 40.
TEST_F(FormSizeMoveAtScaleTest, TheCaptionSnapsFromTwiceTheDistance)
{
    Skin->Gravitation()->SetEnabled(true);
    Skin->Gravitation()->SetSize(20);
    const struct {
        int Left;  // where the drag would leave the window
        int Snapped;
    } cases[] = {{39, 0}, {40, 40}, {21, 0}, {60, 60}};
    for (const auto& c : cases) {
        // Between the system menu and the tray button of the scaled caption.
        Drag(60, ScaleLength(10), c.Left - WindowRect().Left, 0);
        EXPECT_EQ(WindowRect().Left, c.Snapped) << c.Left;
    }
}
