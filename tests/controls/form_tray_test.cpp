// SPDX-License-Identifier: MIT
// The skinned form in the notification area and with the application's minimize and restore
// on the headless window system: the tray round trip back to the state it left, no tray
// meaning a minimized window, and the application's events once per change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "controls/Gz_form.h"
#include "controls/Gz_form_tray.h"
#include "controls/Gz_popupmenu.h"
#include "framework/Forms.h"
#include "framework/Icons.h"
#include "tests/support/skinned_form_test.h"
#include "theme/Gz_theme.h"

namespace {

class FormTrayTest : public TSkinnedFormTest {
protected:
    void SetUp() override
    {
        TSkinnedFormTest::SetUp();
        UseFrameTheme();
        // Chained before the form chains its own, as a program's handlers would be.
        Application->OnMinimize = TNotifyEvent([this](TObject*) { ++AppMinimized; });
        Application->OnRestore = TNotifyEvent([this](TObject*) { ++AppRestored; });
        // The application's main form.
        Application->CreateForm(Form);
        Form->SetCaption("Skinned caption");
        Skin = SkinForm(*Form, {100, 80, 400, 280}, [](TGzForm& Skin) { Skin.Gravitation()->SetEnabled(false); });
    }
    uint64_t TheIcon() const
    {
        const std::vector<uint64_t> icons = Backend->TrayIcons();
        EXPECT_EQ(icons.size(), 1u);
        return icons.empty() ? 0 : icons.front();
    }

    int AppMinimized = 0, AppRestored = 0;
};

TEST_F(FormTrayTest, AClickOnTheIconBringsBackTheStateItLeft)
{
    Skin->MinimizeApplication = false;
    struct TCase {
        TGzWindowState From;
        TRect Bounds;
    };
    const TCase cases[] = {{kwsNormal, {100, 80, 400, 280}}, {kwsMaximized, {0, 0, 1024, 738}}};
    for (const TCase& c : cases) {
        Skin->SetWindowState(c.From);
        Skin->MinToTray();
        EXPECT_EQ(Skin->WindowState(), kwsTray);
        EXPECT_FALSE(IsWindowVisible(Handle()));
        const uint64_t icon = TheIcon();
        EXPECT_EQ(Backend->TrayTip(icon), "Skinned caption");
        EXPECT_FALSE(Backend->TrayPicture(icon).IsEmpty()) << "a stand-in picture for a form without an icon";
        Backend->InjectTrayClick(icon);
        Pump();
        EXPECT_EQ(Skin->WindowState(), c.From);
        EXPECT_TRUE(IsWindowVisible(Handle()));
        EXPECT_EQ(WindowRect(), c.Bounds);
        EXPECT_TRUE(Backend->TrayIcons().empty());
        Skin->Restore();
        // The normal bounds survived the way through the tray.
        EXPECT_EQ(WindowRect(), (TRect{100, 80, 400, 280}));
    }
    // The double click the platform's tray sends restores once as well.
    Skin->MinToTray();
    Backend->InjectTrayDoubleClick(TheIcon());
    Pump();
    EXPECT_EQ(Skin->WindowState(), kwsNormal);
    EXPECT_TRUE(IsWindowVisible(Handle()));
}

TEST_F(FormTrayTest, WithoutANotificationAreaTheWindowIsMinimizedNotHidden)
{
    Backend->SetTrayAvailable(false);
    Skin->MinToTray();
    EXPECT_EQ(Skin->WindowState(), kwsMinimized);
    EXPECT_TRUE(IsIconic(Handle()));
    EXPECT_TRUE(IsWindowVisible(Handle())) << "within reach on the task bar";
    Skin->Restore();
    EXPECT_EQ(Skin->WindowState(), kwsNormal);
    EXPECT_EQ(WindowRect(), (TRect{100, 80, 400, 280}));
}

TEST_F(FormTrayTest, AVetoOrTheWindowsAnswerKeepsItOut)
{
    Skin->OnMinToTray = [](TObject*, bool& Allow) { Allow = false; };
    Skin->MinToTray();
    EXPECT_EQ(Skin->WindowState(), kwsNormal);
    Skin->OnMinToTray = {};
    const TWindowProc inner = GetWindowProc(Handle());
    SetWindowProc(Handle(), TWindowProc([inner](HWND H, UINT M, WPARAM W, LPARAM L) -> LRESULT {
                      if (M == WM_GZMINTOTRAYQUERY) return 1;
                      return CallWindowProc(inner, H, M, W, L);
                  }));
    Skin->MinToTray();
    EXPECT_EQ(Skin->WindowState(), kwsNormal);
    EXPECT_TRUE(IsWindowVisible(Handle()));
    EXPECT_TRUE(Backend->TrayIcons().empty());
}

TEST_F(FormTrayTest, TheWholeApplicationGoesToTheTrayUnderItsTitle)
{
    ASSERT_TRUE(Skin->MinimizeApplication);
    Skin->MinToTray();
    EXPECT_EQ(Backend->TrayTip(TheIcon()), "QX5 test");
    EXPECT_TRUE(Application->Minimized());
    EXPECT_EQ(Skin->WindowState(), kwsTray) << "the application's minimize leaves the form in the tray";
    Backend->InjectTrayClick(TheIcon());
    Pump();
    EXPECT_FALSE(Application->Minimized());
    EXPECT_EQ(Skin->WindowState(), kwsNormal);
    EXPECT_TRUE(IsWindowVisible(Handle()));
    EXPECT_EQ(AppMinimized, 1);
    EXPECT_EQ(AppRestored, 1);
}

TEST_F(FormTrayTest, TheApplicationsEventsComeOncePerChangeAndTheFormFollows)
{
    Application->Minimize();
    Application->Minimize();
    EXPECT_EQ(Skin->WindowState(), kwsMinimized);
    EXPECT_TRUE(IsIconic(Handle()));
    Application->Restore();
    Application->Restore();
    EXPECT_EQ(Skin->WindowState(), kwsNormal);
    EXPECT_FALSE(IsIconic(Handle()));
    EXPECT_EQ(AppMinimized, 1);
    EXPECT_EQ(AppRestored, 1);

    // The frame's own minimize and restore are the application's too.
    Skin->Minimize();
    Skin->Minimize();
    Pump();
    EXPECT_TRUE(Application->Minimized());
    Skin->Restore();
    Pump();
    EXPECT_FALSE(Application->Minimized());
    EXPECT_EQ(AppMinimized, 2);
    EXPECT_EQ(AppRestored, 2);
    EXPECT_EQ(WindowRect(), (TRect{100, 80, 400, 280}));

    // A form that goes away gives the application its handlers back.
    delete Skin;
    Skin = nullptr;
    Application->Minimize();
    EXPECT_EQ(AppMinimized, 3);
}

TEST_F(FormTrayTest, ARightClickOnTheIconOpensTheTrayMenu)
{
    Skin->MinimizeApplication = false;
    Skin->MinToTray();
    bool trayMenu = false;
    Backend->InjectTrayClick(TheIcon(), mbRight);
    bool clicked = false;
    Backend->OnIdle = [&] {
        TGzPopupMenu* menu = Skin->BuiltInSysMenu();
        if (clicked || !menu || !menu->IsOpen()) return false;
        clicked = true;
        trayMenu = menu->IsTrayMenu;
        const TRect restore = menu->ItemRect(menu->Items()->Items(0));
        Backend->InjectClick({restore.Left + 5, restore.Top + 5});
        return true;
    };
    Pump();
    EXPECT_TRUE(trayMenu);
    EXPECT_EQ(Skin->WindowState(), kwsNormal);
    EXPECT_TRUE(IsWindowVisible(Handle()));
}

TEST_F(FormTrayTest, TheTrayMenuOfAHiddenWindowTakesTheKeyboard)
{
    Skin->MinimizeApplication = false;
    const auto key = [&](uint32_t Key) {
        Backend->InjectKeyDown(Key);
        Backend->InjectKeyUp(Key);
    };
    // Escape closes the menu and leaves the window in the tray.
    Skin->MinToTray();
    Backend->InjectTrayClick(TheIcon(), mbRight);
    int step = 0;
    Backend->OnIdle = [&] {
        TGzPopupMenu* menu = Skin->BuiltInSysMenu();
        if (step++ > 0 || !menu || !menu->IsOpen()) return false;
        key(VK_ESCAPE);
        return true;
    };
    Pump();
    EXPECT_FALSE(Skin->BuiltInSysMenu()->IsOpen());
    EXPECT_EQ(Skin->WindowState(), kwsTray);

    // Down to the first item (Restore) and Enter chooses it.
    Backend->InjectTrayClick(TheIcon(), mbRight);
    step = 0;
    Backend->OnIdle = [&] {
        TGzPopupMenu* menu = Skin->BuiltInSysMenu();
        if (step++ > 0 || !menu || !menu->IsOpen()) return false;
        key(VK_DOWN);
        key(VK_RETURN);
        return true;
    };
    Pump();
    EXPECT_EQ(Skin->WindowState(), kwsNormal);
    EXPECT_TRUE(IsWindowVisible(Handle()));
}

}  // namespace

namespace {

// The desktop at a scale, as QX5_SCALE sets it before the program starts.
class FormTrayAtScaleTest : public FormTrayTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        setenv("QX5_SCALE", GetParam(), 1);
        FormTrayTest::SetUp();
    }
    void TearDown() override
    {
        FormTrayTest::TearDown();
        unsetenv("QX5_SCALE");
    }
};

// The tray shows the form's picture nearest its 16-pixel size at the scale, the nearest larger
// one when the icon lacks that size, rather than the 16-pixel one the tray would enlarge.
TEST_P(FormTrayAtScaleTest, TheTrayTakesThePictureForItsScaledSize)
{
    std::vector<std::vector<uint32_t>> pixels;
    std::vector<TIconEntrySource> entries;
    for (const int32_t size : {16, 32, 48}) {
        pixels.emplace_back(static_cast<size_t>(size) * size, 0xFF000000u | static_cast<uint32_t>(size));
        entries.push_back({TPixelView{pixels.back().data(), size, size, size}, 32, false});
    }
    std::string file;
    ASSERT_TRUE(EncodeIconFile(entries, file));
    Form->Icon()->SetData(std::move(file));
    Skin->MinToTray();
    const TPixelView picture = Backend->TrayPicture(TheIcon());
    const int32_t expected = std::strtod(GetParam(), nullptr) == 1.0 ? 16 : 32;
    EXPECT_EQ(picture.Width, expected);
    EXPECT_EQ(picture.Height, expected);
    Skin->Restore();
}

INSTANTIATE_TEST_SUITE_P(Scales, FormTrayAtScaleTest, ::testing::Values("1", "1.5", "2"),
                         [](const ::testing::TestParamInfo<const char*>& Info) {
                             std::string name = Info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return "x" + name;
                         });

}  // namespace
