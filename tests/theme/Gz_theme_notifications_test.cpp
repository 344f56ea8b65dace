// SPDX-License-Identifier: MIT
// The registry hears the platform's look, colour and display changes through its own hidden
// window and tells its targets to repaint; without a window system it starts none.
#include <gtest/gtest.h>

#include <vector>

#include "platform/system_metrics.h"
#include "tests/support/headless_window_test.h"
#include "theme/Gz_theme_manager.h"

namespace {

class TRepaintTarget : public TObject {
public:
    void Dispatch(TMessage& Message) override
    {
        // Only the WParam codes of theme messages are recorded.
        if (Message.Msg == SNM_THEMEMESSAGE) Codes.push_back(Message.WParam);
    }
    std::vector<WPARAM> Codes;
};

class GzThemeNotifications : public THeadlessWindowTest {
protected:
    void TearDown() override
    {
        // The theme manager is finalized while the headless window system is still running.
        FinalizeThemeManager();
        THeadlessWindowTest::TearDown();
    }
};

TEST_F(GzThemeNotifications, PlatformChangesReachTargetsAsRepaints)
{
    TRepaintTarget target;
    AddThemeNotification(&target);

    // A platform look change reaches the target as a single repaint.
    Backend->ChangeTheme();
    ASSERT_EQ(target.Codes, std::vector<WPARAM>{SMP_REPAINT});

    // A change of the monitor layout is treated the same way and adds a second repaint.
    Backend->SetMonitors({TMonitorInfo{{0, 0, 800, 600}, {0, 0, 800, 570}}});
    EXPECT_EQ(target.Codes, (std::vector<WPARAM>{SMP_REPAINT, SMP_REPAINT}));
    RemoveThemeNotification(&target);
}

TEST_F(GzThemeNotifications, HiddenWindowIsMadeAgainAfterTheWindowSystemRestarts)
{
    TRepaintTarget target;
    AddThemeNotification(&target);
    RemoveThemeNotification(&target);
    // The window system is torn down and restarted mid-test; the next registration must create the
    // hidden window again for the change below to arrive.
    THeadlessWindowTest::TearDown();
    THeadlessWindowTest::SetUp();

    AddThemeNotification(&target);
    Backend->ChangeTheme();
    EXPECT_EQ(target.Codes, std::vector<WPARAM>{SMP_REPAINT});
    RemoveThemeNotification(&target);
}

TEST(GzThemeNotificationsWithoutWindows, JoiningStartsNoWindowSystem)
{
    ASSERT_FALSE(WindowSystemRunning());
    TRepaintTarget target;
    AddThemeNotification(&target);
    EXPECT_FALSE(WindowSystemRunning());
    RemoveThemeNotification(&target);
    // There is no fixture teardown here, so the registry is finalized explicitly.
    FinalizeThemeManager();
}

}  // namespace
