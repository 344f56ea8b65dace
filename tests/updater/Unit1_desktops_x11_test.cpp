// SPDX-License-Identifier: MIT
// The main window under the window managers users have, one of each family: openbox, xfwm4 with
// its compositor on, GNOME's mutter in its X11 mode and icewm with its task bar and tray. The
// same cases run under each, driven as a user drives them: the window manager's own keys, the
// window's own buttons clicked, the keyboard through the X server.
#include "controls/Gz_form.h"
#include "framework/Controls.h"
#include "framework/Dialogs.h"
#include "platform/x11_backend.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x11_window_system.h"
#include "tools/image_gen/image_gen.h"
#include "tools/updater/updater_window.h"
#include "updater/Unit1.h"
#include "updater/Unit1_texts.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// Last: the X headers' macros must not reach the headers above.
#include "tests/support/x11_updater_under_wm.h"

namespace {

// How long a window manager may take to carry out an action: a loaded machine (the tests run
// while another build compiles) slows some of them to seconds.
constexpr uint32_t kTransitionMs = 15000;

class Form1OnDesktops : public ::testing::TestWithParam<TWindowManagerKind>, protected TUpdaterUnderWindowManager {
protected:
    void SetUp() override
    {
        StartUnder(GetParam());
        if (HasFatalFailure()) return;
        Activate(W);
        Pump(*X, 300);
        Normal = XGeometry();
    }
    void TearDown() override { StopAll(); }

    // Where the X server has the window (its root coordinates and size).
    TRect XGeometry()
    {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(D, W, &a)) return {};
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(D, W, DefaultRootWindow(D), 0, 0, &x, &y, &child);
        return Bounds(x, y, a.width, a.height);
    }
    bool MaximisedForTheWindowManager()
    {
        return HasAtom(D, W, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT") &&
               HasAtom(D, W, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_HORZ");
    }
    // As a task bar activates a window; waits until it has the keyboard.
    void Activate(Window Target)
    {
        AskWindowManager(D, Target, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
        PumpUntil(*X, [&] {
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(D, &focus, &revert);
            return focus == Target;
        });
    }
    // The window manager's own maximise or restore: its keys, or a pager's request where it has
    // no keys by default.
    void FromOutside(bool Maximise)
    {
        const char* keys = Maximise ? Wm->Info().MaximiseKeys : Wm->Info().RestoreKeys;
        Activate(W);
        if (*keys) {
            ASSERT_TRUE(RunXdotool({"key", keys})) << "xdotool (scripts/install-deps installs it)";
        } else {
            const long vert = static_cast<long>(XInternAtom(D, "_NET_WM_STATE_MAXIMIZED_VERT", False));
            const long horz = static_cast<long>(XInternAtom(D, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
            AskWindowManager(D, W, "_NET_WM_STATE", Maximise ? 1 : 0, vert, horz);
        }
    }
    // A click on the window's own maximise (or restore) caption button, where it is drawn.
    void ClickOwnMaximiseButton()
    {
        const TRect button = Frame->GetCaptionButtonRect(kbiMaximize);
        ASSERT_FALSE(button.IsEmpty());
        const TRect window = XGeometry();
        const int x = window.Left + (button.Left + button.Right) / 2;
        const int y = window.Top + (button.Top + button.Bottom) / 2;
        ASSERT_TRUE(RunXdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}));
    }

    TRect Normal;
};

// Maximised and restored in every pairing of the window manager's own action and the window's
// own button, the window comes back to where and as large as it was, and both sides agree on
// its state.
TEST_P(Form1OnDesktops, MaximiseAndRestoreFromEitherSideComeBackToTheNormalPlace)
{
    struct TOrder {
        bool OutsideMaximises, OutsideRestores;
    };
    for (const TOrder order : {TOrder{true, true}, TOrder{false, true}, TOrder{true, false}, TOrder{false, false}}) {
        SCOPED_TRACE(std::string(order.OutsideMaximises ? "window manager" : "own button") + " maximises, " +
                     (order.OutsideRestores ? "window manager" : "own button") + " restores");
        if (order.OutsideMaximises) FromOutside(true);
        else ClickOwnMaximiseButton();
        ASSERT_TRUE(PumpUntil(
            *X,
            [&] {
                return Frame->WindowState() == kwsMaximized && MaximisedForTheWindowManager() &&
                       XGeometry().Width() > Normal.Width();
            },
            kTransitionMs))
            << "state " << int(Frame->WindowState()) << ", X geometry " << XGeometry().Width() << "x"
            << XGeometry().Height()
            << (HasAtom(D, W, "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN") ? ", full screen" : "");
        Pump(*X, 200);
        if (order.OutsideRestores) FromOutside(false);
        else ClickOwnMaximiseButton();
        ASSERT_TRUE(PumpUntil(
            *X,
            [&] {
                return Frame->WindowState() == kwsNormal && !MaximisedForTheWindowManager() && XGeometry() == Normal;
            },
            kTransitionMs))
            << "state " << int(Frame->WindowState()) << ", X geometry " << XGeometry().Left << "," << XGeometry().Top
            << " " << XGeometry().Width() << "x" << XGeometry().Height() << ", normal " << Normal.Left << ","
            << Normal.Top << " " << Normal.Width() << "x" << Normal.Height();
        EXPECT_EQ(GetWindowRect(Form->WindowHandle()), Normal);
        EXPECT_FALSE(HasAtom(D, W, "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN"));
        Pump(*X, 200);
    }
}

// A click on the main window while its result box is open (a task bar's activation does the
// same) gives the keyboard back to the box: Return answers it.
TEST_P(Form1OnDesktops, ResultBoxAnswersReturnAfterItsOwnerIsActivated)
{
    bool boxHadFocus = false, answered = false;
    const TMessageBoxHook previous = SetMessageBoxHook([&](const TMessageBoxInfo& Box) {
        const Window box = static_cast<Window>(X->XWindowOf(GetNativeWindow(Box.Window)));
        auto* form = dynamic_cast<TCustomForm*>(TWinControl::FindControl(Box.Window));
        auto boxHasKeyboard = [&] {
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(D, &focus, &revert);
            return focus == box;
        };
        boxHadFocus = PumpUntil(*X, boxHasKeyboard);
        const TRect main = XGeometry();
        RunXdotool({"mousemove", std::to_string(main.Left + 40), std::to_string(main.Bottom - 40), "click", "1"});
        Pump(*X, 300);
        PumpUntil(*X, boxHasKeyboard, 2000);
        RunXdotool({"key", "Return"});
        answered = form && PumpUntil(
                               *X, [&] { return form->ModalResult() != mrNone; }, 3000);
        if (!answered) CloseMessageBox(Box.Window);
    });
    ShowMessageBox("box", Unit1Texts::FormCaption);
    SetMessageBoxHook(previous);
    EXPECT_TRUE(boxHadFocus) << "the box did not have the keyboard when it opened";
    EXPECT_TRUE(answered) << "Return did not reach the box after a click on its owner";
}

// Sent to the notification area, the window leaves an icon there that a click in its middle
// brings back; where the desktop has no notification area, the window is minimised instead.
TEST_P(Form1OnDesktops, ToTheTrayAndBackByAClickOnTheIcon)
{
    Frame->MinToTray();
    if (!Wm->Info().HasTray) {
        EXPECT_TRUE(
            PumpUntil(*X, [&] { return Frame->WindowState() == kwsMinimized && IsIconic(Form->WindowHandle()); }));
        return;
    }
    Window icon = 0;
    ASSERT_TRUE(PumpUntil(*X,
                          [&] {
                              for (uint64_t id = 1; id < 8 && !icon; ++id)
                                  icon = static_cast<Window>(X->TrayIconWindow(id));
                              XWindowAttributes a{};
                              return icon && XGetWindowAttributes(D, icon, &a) && a.map_state == IsViewable;
                          }))
        << "the icon did not appear in " << Wm->Info().Name << "'s notification area";
    EXPECT_FALSE(IsWindowVisible(Form->WindowHandle()));
    XWindowAttributes a{};
    XGetWindowAttributes(D, icon, &a);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(D, icon, DefaultRootWindow(D), a.width / 2, a.height / 2, &x, &y, &child);
    Pump(*X, 200);
    ASSERT_TRUE(RunXdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}));
    EXPECT_TRUE(
        PumpUntil(*X, [&] { return Frame->WindowState() == kwsNormal && IsWindowVisible(Form->WindowHandle()); }))
        << "state " << int(Frame->WindowState());
}

// The top-level window of the process Pid, as a task bar finds it (its _NET_WM_PID), or 0.
Window WindowOfProcess(Display* D, pid_t Pid)
{
    Window root = DefaultRootWindow(D), parent = 0, *children = nullptr, found = 0;
    unsigned count = 0;
    std::vector<Window> pending{root};
    while (!pending.empty() && !found) {
        const Window at = pending.back();
        pending.pop_back();
        if (!XQueryTree(D, at, &root, &parent, &children, &count)) continue;
        for (unsigned i = 0; i < count && !found; ++i) {
            if (Property(D, children[i], "_NET_WM_PID", XA_CARDINAL) == std::vector<long>{Pid}) found = children[i];
            else pending.push_back(children[i]);
        }
        if (children) XFree(children);
    }
    return found;
}

// Two programs of the project are told apart by the desktop (task bars, window rules): each
// window's class names its own program.
TEST_P(Form1OnDesktops, EachProgramNamesItsOwnWindowClass)
{
    const std::filesystem::path tools = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tools";
    struct TCase {
        std::vector<std::string> Command;
        const char *Instance, *Class;
    };
    const TCase cases[] = {
        {{(tools / "theme/qx5-theme").string(), "view", "flat"}, "qx5-theme", "Qx5-theme"},
        {{(tools / "demo/qx5-demo").string(), "--handset", "silent"}, "qx5-demo", "Qx5-demo"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Command[0]);
        const pid_t pid = fork();
        if (pid == 0) {
            if (FILE* null = freopen("/dev/null", "w", stdout)) (void)null;
            std::vector<char*> argv;
            for (const std::string& a : c.Command) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        Window found = 0;
        PumpUntil(
            *X, [&] { return (found = WindowOfProcess(D, pid)) != 0; }, 10000);
        XClassHint hint{};
        const bool has = found && XGetClassHint(D, found, &hint);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        ASSERT_TRUE(has) << "no window of the program appeared";
        EXPECT_STREQ(hint.res_name, c.Instance);
        EXPECT_STREQ(hint.res_class, c.Class);
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
}

// Readers of the ICCCM names (older task bars, xprop, window rules) get the caption as text.
TEST_P(Form1OnDesktops, WindowNameReadsBackAsText)
{
    EXPECT_EQ(WmNameAsText(D, W), Unit1Texts::FormCaption);
    XTextProperty icon{};
    ASSERT_TRUE(XGetWMIconName(D, W, &icon));
    EXPECT_NE(icon.encoding, XA_STRING) << "a Chinese caption is no Latin-1 STRING";
    if (icon.value) XFree(icon.value);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, Form1OnDesktops,
                         ::testing::Values(TWindowManagerKind::wmOpenbox, TWindowManagerKind::wmXfwm4,
                                           TWindowManagerKind::wmMutter, TWindowManagerKind::wmIcewm),
                         [](const ::testing::TestParamInfo<TWindowManagerKind>& Info) {
                             return std::string(WindowManagerInfo(Info.param).Name);
                         });

}  // namespace
