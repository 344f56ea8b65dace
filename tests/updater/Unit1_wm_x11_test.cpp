// SPDX-License-Identifier: MIT
// The main window under a real window manager (openbox on Xvfb, started here beside the
// server): what the window manager and a pager do to the window reaches the form, what the form
// does reaches the window manager, the keyboard works without a click, and the window carries
// the desktop's conventions (class, process, icon, kinds of windows).
#include "controls/Gz_form.h"
#include "controls/Gz_popupmenu.h"
#include "framework/Dialogs.h"
#include "framework/Icons.h"
#include "platform/x11_backend.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x11_window_system.h"
#include "tools/icon/icon_art.h"
#include "tools/image_gen/image_gen.h"
#include "tools/updater/updater_window.h"
#include "updater/Unit1.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <functional>

// Last: the X headers' macros must not reach the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "tests/support/x11_updater_under_wm.h"

namespace {

void PressKey(Display* D, Window W, KeySym Sym)
{
    for (int type : {KeyPress, KeyRelease}) {
        XEvent e{};
        e.xkey.type = type;
        e.xkey.window = W;
        e.xkey.root = DefaultRootWindow(D);
        e.xkey.keycode = XKeysymToKeycode(D, Sym);
        e.xkey.same_screen = True;
        XSendEvent(D, W, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
    }
    XFlush(D);
}

class Form1WindowManager : public ::testing::Test, protected TUpdaterUnderWindowManager {
protected:
    void SetUp() override
    {
        StartUnder(TWindowManagerKind::wmOpenbox);
        if (HasFatalFailure()) return;
        Pump(*X, 200);
    }
    void TearDown() override { StopAll(); }
    bool Iconic() { return Property(D, W, "WM_STATE", XInternAtom(D, "WM_STATE", False)).at(0) == IconicState; }
};

TEST_F(Form1WindowManager, TabAndReturnStartTheUpdateWithNoClick)
{
    PressKey(D, InputFocus, XK_Tab);  // to whichever window has the X input focus
    ASSERT_TRUE(PumpUntil(*X, [&] { return Form->Button_Download->Focused(); }))
        << "Tab from the memo did not reach the update button";
    PressKey(D, InputFocus, XK_Return);
    EXPECT_TRUE(PumpUntil(*X, [&] { return Updates == 1; }));
}

TEST_F(Form1WindowManager, IconifyAndDeiconifyFromOutsideReachTheForm)
{
    // A task bar iconifies the window...
    AskWindowManager(D, W, "WM_CHANGE_STATE", IconicState);
    ASSERT_TRUE(PumpUntil(*X, [&] { return Frame->WindowState() == kwsMinimized; }));
    EXPECT_TRUE(IsIconic(Form->WindowHandle()));
    // ... and a click on its entry brings it back.
    AskWindowManager(D, W, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
    ASSERT_TRUE(PumpUntil(*X, [&] { return Frame->WindowState() == kwsNormal && !Iconic(); }));
    EXPECT_FALSE(IsIconic(Form->WindowHandle()));
    // The caption buttons are those of a normal window, and the caption drags it again.
    EXPECT_FALSE(Frame->GetCaptionButtonRect(kbiMinimize).IsEmpty());
    const TRect before = GetWindowRect(Form->WindowHandle());
    const TPoint grab{before.Left + before.Width() / 2, before.Top + 8};
    DragCaption(D, W, grab, {grab.X + 40, grab.Y + 30});
    ASSERT_TRUE(PumpUntil(*X, [&] { return GetWindowRect(Form->WindowHandle()).Left != before.Left; }));
    const TRect after = GetWindowRect(Form->WindowHandle());
    EXPECT_EQ(after.Left - before.Left, 40);
    EXPECT_EQ(after.Top - before.Top, 30);

    // The form's own minimize button goes the other way: the window manager iconifies it.
    Frame->Minimize();
    EXPECT_TRUE(PumpUntil(*X, [&] { return Iconic(); }));
    Frame->Restore();
    EXPECT_TRUE(PumpUntil(*X, [&] { return !Iconic(); }));
    EXPECT_EQ(Frame->WindowState(), kwsNormal);
}

TEST_F(Form1WindowManager, MaximisedStateIsSharedBothWays)
{
    Frame->Maximize();
    ASSERT_TRUE(PumpUntil(*X, [&] {
        return HasAtom(D, W, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT") &&
               HasAtom(D, W, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_HORZ");
    }));
    Pump(*X, 100);
    // The form's maximised rectangle stays the form's.
    EXPECT_EQ(GetWindowRect(Form->WindowHandle()), MonitorFromRect(GetWindowRect(Form->WindowHandle())).WorkArea);
    Frame->Restore();
    ASSERT_TRUE(PumpUntil(*X, [&] { return !HasAtom(D, W, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT"); }));
    Pump(*X, 100);
    EXPECT_EQ(Frame->WindowState(), kwsNormal);

    // A pager maximises the window, then takes it back.
    const Atom vert = XInternAtom(D, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom horz = XInternAtom(D, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    AskWindowManager(D, W, "_NET_WM_STATE", 1, static_cast<long>(vert), static_cast<long>(horz));
    ASSERT_TRUE(PumpUntil(*X, [&] { return Frame->WindowState() == kwsMaximized; }));
    AskWindowManager(D, W, "_NET_WM_STATE", 0, static_cast<long>(vert), static_cast<long>(horz));
    ASSERT_TRUE(PumpUntil(*X, [&] { return Frame->WindowState() == kwsNormal; }));
}

// The real system menu, opened by a right-click on the caption, is a popup menu that belongs
// to the main window for the desktop.
TEST_F(Form1WindowManager, TheSystemMenuIsAPopupMenuOfTheMainWindow)
{
    std::vector<long> type, owner;
    TCreateWindowParams params;
    params.ClassName = "TMenuWatch";
    params.Style = WS_POPUP;
    params.Proc = [&](HWND Hwnd, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
        TGzPopupMenu* menu = Frame->BuiltInSysMenu();
        if (Msg != WM_TIMER || !menu || menu->OpenWindows().empty()) return DefWindowProc(Hwnd, Msg, WParam, LParam);
        const Window level = static_cast<Window>(X->XWindowOf(GetNativeWindow(menu->OpenWindows().front())));
        type = Property(D, level, "_NET_WM_WINDOW_TYPE", XA_ATOM);
        owner = Property(D, level, "WM_TRANSIENT_FOR", XA_WINDOW);
        menu->CloseMenu();
        return 0;
    };
    const HWND watch = CreateWindowEx(params);
    SetTimer(watch, 1, 20);
    const TRect r = GetWindowRect(Form->WindowHandle());
    ASSERT_TRUE(
        RunXdotool({"mousemove", std::to_string(r.Left + r.Width() / 2), std::to_string(r.Top + 8), "click", "3"}));
    EXPECT_TRUE(PumpUntil(*X, [&] { return !type.empty(); })) << "the system menu did not open";
    DestroyWindow(watch);
    EXPECT_EQ(type, std::vector<long>{static_cast<long>(XInternAtom(D, "_NET_WM_WINDOW_TYPE_POPUP_MENU", False))});
    EXPECT_EQ(owner, std::vector<long>{static_cast<long>(W)});
}

TEST_F(Form1WindowManager, CloseRequestRunsTheFormsCloseWithItsVeto)
{
    int asked = 0;
    Frame->OnClose = TGzFormActionEvent([&](TObject*, bool& Allow) {
        ++asked;
        Allow = false;
    });
    AskWindowManager(D, W, "_NET_CLOSE_WINDOW", CurrentTime);
    ASSERT_TRUE(PumpUntil(*X, [&] { return asked == 1; }));
    Pump(*X, 100);
    EXPECT_TRUE(IsWindowVisible(Form->WindowHandle()));
}

TEST_F(Form1WindowManager, ShownFromTheTrayByATaskListTheFormLeavesTheTray)
{
    // The test owns the notification area's selection, so the window can go there.
    const Window tray = XCreateSimpleWindow(D, DefaultRootWindow(D), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(D, XInternAtom(D, "_NET_SYSTEM_TRAY_S0", False), tray, CurrentTime);
    XSync(D, False);
    Frame->MinToTray();
    ASSERT_EQ(Frame->WindowState(), kwsTray);
    ASSERT_TRUE(PumpUntil(*X, [&] { return MapState() == IsUnmapped; }));
    Pump(*X, 100);
    // A task list brings the window back (it maps it): the form is no longer in the tray.
    XMapWindow(D, W);
    XFlush(D);
    EXPECT_TRUE(PumpUntil(*X, [&] { return Frame->WindowState() == kwsNormal; }));
    EXPECT_TRUE(IsWindowVisible(Form->WindowHandle()));
    EXPECT_EQ(MapState(), IsViewable);
    XDestroyWindow(D, tray);
}

TEST_F(Form1WindowManager, WindowCarriesTheDesktopsConventions)
{
    // The class is the program's own name (here the test program's); the programs' own are
    // checked in the desktops' test.
    XClassHint hint{};
    ASSERT_TRUE(XGetClassHint(D, W, &hint));
    EXPECT_STREQ(hint.res_name, "test_updater_Unit1_wm_x11");
    EXPECT_STREQ(hint.res_class, "Test_updater_Unit1_wm_x11");
    XFree(hint.res_name);
    XFree(hint.res_class);
    EXPECT_EQ(Property(D, W, "_NET_WM_PID", XA_CARDINAL), std::vector<long>{static_cast<long>(getpid())});
    XTextProperty machine{};
    EXPECT_TRUE(XGetWMClientMachine(D, W, &machine));
    if (machine.value) XFree(machine.value);
    EXPECT_TRUE(HasAtom(D, W, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL"));
    EXPECT_TRUE(HasAtom(D, W, "WM_PROTOCOLS", "_NET_WM_PING"));
    EXPECT_TRUE(HasAtom(D, W, "WM_PROTOCOLS", "WM_TAKE_FOCUS"));

    // The window started as the program starts it carries the program's icon, the picture of
    // the desktop entry, in the sizes task bars pick from.
    const std::vector<long> icon = Property(D, W, "_NET_WM_ICON", XA_CARDINAL);
    std::vector<long> sizes;
    for (size_t at = 0; at + 2 <= icon.size(); at += 2 + static_cast<size_t>(icon[at] * icon[at + 1]))
        sizes.push_back(icon[at]);
    EXPECT_EQ(sizes, (std::vector<long>{16, 32, 48}));
    const std::vector<uint32_t> art = DrawUpdaterIcon(16);
    ASSERT_GE(icon.size(), 2u + 16 * 16);
    EXPECT_EQ(static_cast<uint32_t>(icon[2 + 8 * 16 + 8]), art[8 * 16 + 8]);

    // A message box is a dialog that serves the main window.
    std::vector<long> boxType, boxOwner;
    const TMessageBoxHook previous = SetMessageBoxHook([&](const TMessageBoxInfo& Box) {
        const Window box = static_cast<Window>(X->XWindowOf(GetNativeWindow(Box.Window)));
        boxType = Property(D, box, "_NET_WM_WINDOW_TYPE", XA_ATOM);
        boxOwner = Property(D, box, "WM_TRANSIENT_FOR", XA_WINDOW);
        CloseMessageBox(Box.Window);
    });
    ShowMessageBox("box", "caption");
    SetMessageBoxHook(previous);
    EXPECT_EQ(boxType, std::vector<long>{static_cast<long>(XInternAtom(D, "_NET_WM_WINDOW_TYPE_DIALOG", False))});
    EXPECT_EQ(boxOwner, std::vector<long>{static_cast<long>(W)});
}

}  // namespace
