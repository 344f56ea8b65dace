// SPDX-License-Identifier: MIT
// The notification area on the headless window system: icons added, changed and deleted by
// window and identifier, mouse input on an icon posted to its window as the callback message,
// icons going with their window, and tips cut without splitting a character.
#include "platform/tray.h"
#include "tests/support/headless_window_test.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kCallback = 0x0400 + 7;

class TrayTest : public THeadlessWindowTest {
protected:
    void SetUp() override
    {
        THeadlessWindowTest::SetUp();
        Window = MakeWindow(WS_POPUP, Rect(0, 0, 10, 10), {}, Recorder.Proc());
        Recorder.Watch = {kCallback};
        Recorder.Clear();
        Data.hWnd = Window;
        Data.uID = 42;
        Data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        Data.uCallbackMessage = kCallback;
        Data.Icon.assign(4, 0xFF00FF00u);
        Data.IconWidth = Data.IconHeight = 2;
        Data.szTip = "Updater";
    }
    TRecorder Recorder;
    HWND Window;
    NOTIFYICONDATA Data;
};

TEST_F(TrayTest, IconsAreAddedChangedAndDeletedByWindowAndIdentifier)
{
    ASSERT_TRUE(NotificationAreaAvailable());
    EXPECT_FALSE(Shell_NotifyIcon(NIM_MODIFY, Data)) << "not there yet";
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, Data));
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, Data)) << "already there";
    ASSERT_EQ(Backend->TrayIcons().size(), 1u);
    const uint64_t icon = Backend->TrayIcons()[0];
    EXPECT_EQ(Backend->TrayTip(icon), "Updater");
    EXPECT_EQ(Backend->TrayPicture(icon).At(1, 1), 0xFF00FF00u);

    Data.szTip = "Busy";
    EXPECT_TRUE(Shell_NotifyIcon(NIM_MODIFY, Data));
    EXPECT_EQ(Backend->TrayTip(icon), "Busy");
    NOTIFYICONDATA other = Data;
    other.uID = 43;
    EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, other));
    EXPECT_TRUE(Shell_NotifyIcon(NIM_DELETE, Data));
    EXPECT_TRUE(Backend->TrayIcons().empty());
    EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, Data));
}

TEST_F(TrayTest, ClicksComeBackAsTheCallbackMessage)
{
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, Data));
    const uint64_t icon = Backend->TrayIcons()[0];
    Backend->InjectTrayDoubleClick(icon);
    Backend->InjectTrayClick(icon, mbRight);
    Pump();
    std::vector<LPARAM> mouse;
    for (const TRecordedMessage& m : Recorder.Seen) {
        EXPECT_EQ(m.WParam, 42u);
        mouse.push_back(m.LParam);
    }
    EXPECT_EQ(mouse, (std::vector<LPARAM>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_RBUTTONDOWN,
                                          WM_RBUTTONUP}));
}

TEST_F(TrayTest, WithoutANotificationAreaOrAWindowNothingIsAdded)
{
    Backend->SetTrayAvailable(false);
    EXPECT_FALSE(NotificationAreaAvailable());
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, Data));
    Backend->SetTrayAvailable(true);
    NOTIFYICONDATA stale = Data;
    stale.hWnd = HWND{};
    EXPECT_FALSE(Shell_NotifyIcon(NIM_ADD, stale));
    EXPECT_TRUE(Backend->TrayIcons().empty());
}

// A second live window with an icon of the same identifier and callback message stays to
// receive what a surviving icon, or a lookup by identifier, would deliver.
TEST_F(TrayTest, AnIconGoesWithItsWindow)
{
    TRecorder otherRecorder;
    otherRecorder.Watch = {kCallback};
    NOTIFYICONDATA other = Data;
    other.hWnd = MakeWindow(WS_POPUP, Rect(20, 0, 30, 10), {}, otherRecorder.Proc());
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, Data));
    ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, other));
    ASSERT_EQ(Backend->TrayIcons().size(), 2u);
    const uint64_t gone = Backend->TrayIcons()[0], kept = Backend->TrayIcons()[1];
    otherRecorder.Clear();

    DestroyWindow(Window);
    EXPECT_EQ(Backend->TrayIcons(), std::vector<uint64_t>{kept}) << "off the display, the other one stays";
    EXPECT_FALSE(Shell_NotifyIcon(NIM_MODIFY, Data)) << "the window system keeps no record of it";
    EXPECT_FALSE(Shell_NotifyIcon(NIM_DELETE, Data));
    Backend->InjectTrayClick(gone);
    Backend->InjectTrayClick(kept, mbRight);
    Pump();
    std::vector<LPARAM> mouse;
    for (const TRecordedMessage& m : otherRecorder.Seen) {
        EXPECT_EQ(m.WParam, 42u);
        mouse.push_back(m.LParam);
    }
    EXPECT_EQ(mouse, (std::vector<LPARAM>{WM_RBUTTONDOWN, WM_RBUTTONUP})) << "only the kept icon's click";
}

TEST(TrayTip, IsCutOnACharacterBoundary)
{
    const std::string han = "更";                 // three bytes
    const std::string face = "\xF0\x9F\x98\x80";  // four bytes
    std::string hans21, hans22;
    for (int i = 0; i < 21; ++i) hans21 += han;
    hans22 = hans21 + han;
    struct TCase {
        std::string Text;
        std::string Tip;
    };
    const TCase cases[] = {
        {"short", "short"},
        {std::string(70, 'x'), std::string(63, 'x')},
        {hans21, hans21},                                     // exactly 63 bytes
        {hans22, hans21},                                     // the 22nd does not fit
        {"a" + hans21, "a" + hans21.substr(0, 60)},           // the 21st would end at byte 64
        {std::string(61, 'x') + face, std::string(61, 'x')},  // no half of a four-byte character
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(NotifyTipText(c.Text), c.Tip) << c.Text.size() << " bytes";
        EXPECT_LE(NotifyTipText(c.Text).size(), kNotifyTipBytes);
    }
}

}  // namespace
