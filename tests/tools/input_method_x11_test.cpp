// SPDX-License-Identifier: MIT
// Chinese typed through a real input method: ibus and fcitx5 from Debian, each with its Cangjie
// table, started by the fixture on its own session bus beside Xvfb, serving X programs through
// XIM. Keys go in through XTEST (xdotool); the committed characters must arrive in the theme
// viewer's edit.
#include "controls/Gz_checkbox.h"
#include "controls/Gz_edit.h"
#include "framework/Forms.h"
#include "platform/x11_backend.h"
#include "tests/support/elapsed.h"
#include "tests/support/settle.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x11_window_system.h"
#include "theme/Gz_theme_manager.h"
#include "tools/theme/theme_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Last: the X headers' macros must not reach the headers above.
#include "tests/support/x11_window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// A command's lines of standard output; none when it fails.
std::vector<std::string> Output(const std::string& Command)
{
    std::vector<std::string> lines;
    if (FILE* p = popen(Command.c_str(), "r")) {
        char line[512];
        while (fgets(line, sizeof line, p)) {
            std::string l = line;
            while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
            lines.push_back(l);
        }
        if (pclose(p) != 0) return {};
    }
    return lines;
}

// Whether the root window names the XIM server Name ("ibus", "fcitx") and it runs (a server
// that ended may leave its name behind).
bool XimServerRuns(const std::string& Name)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char* data = nullptr;
    XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "XIM_SERVERS", False), 0, 64, False, XA_ATOM, &type,
                       &format, &count, &after, &data);
    const Atom wanted = XInternAtom(d, ("@server=" + Name).c_str(), False);
    bool runs = false;
    for (unsigned long i = 0; data && format == 32 && i < count; ++i)
        runs = runs || reinterpret_cast<Atom*>(data)[i] == wanted;
    runs = runs && XGetSelectionOwner(d, wanted) != None;
    if (data) XFree(data);
    XCloseDisplay(d);
    return runs;
}

// Whether a connection to the XIM server Name is answered within two seconds. fcitx5 leaves
// unanswered now and then a connection that comes just as it names its server, and XOpenIM
// then waits forever; so a child process connects first, and is given up on if it waits.
bool XimAnswers(const std::string& Name)
{
    const pid_t child = fork();
    if (child == 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
        Display* d = XOpenDisplay(nullptr);
        if (!d || !XSupportsLocale() || !XSetLocaleModifiers(("@im=" + Name).c_str())) _exit(1);
        _exit(XOpenIM(d, nullptr, nullptr, nullptr) ? 0 : 1);
    }
    if (child < 0) return false;
    for (int waited = 0; waited < 2000; waited += 20) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        usleep(20000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return false;
}

// What our side of XIM told ibus, as ibus's own bus carries it to the input context: the
// caret's place on the screen, and the context's focus.
class TIbusWatch {
public:
    TIbusWatch()
    {
        const std::vector<std::string> address = Output("ibus address");
        if (address.size() != 1) return;
        int out[2];
        if (pipe(out) != 0) return;
        FPid = fork();
        if (FPid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            execlp("dbus-monitor", "dbus-monitor", "--address", address[0].c_str(),
                   "interface='org.freedesktop.IBus.InputContext'", nullptr);
            _exit(127);
        }
        close(out[1]);
        FOut = out[0];
        fcntl(FOut, F_SETFL, O_NONBLOCK);
    }
    ~TIbusWatch()
    {
        if (FPid > 0) {
            kill(FPid, SIGTERM);
            waitpid(FPid, nullptr, 0);
        }
        if (FOut >= 0) close(FOut);
    }
    bool Running() const { return FOut >= 0; }

    // The calls of Member (SetCursorLocation, FocusIn, FocusOut, ProcessKeyEvent) since the last
    // Take, each with its numbers.
    std::vector<std::vector<int>> Take(const std::string& Member)
    {
        Read();
        std::vector<std::vector<int>> calls;
        std::vector<TCall> rest;
        for (TCall& c : FCalls) {
            if (c.Member == Member) calls.push_back(std::move(c.Numbers));
            else rest.push_back(std::move(c));
        }
        FCalls = std::move(rest);
        return calls;
    }

private:
    struct TCall {
        std::string Member;
        std::vector<int> Numbers;
    };
    void Read()
    {
        char chunk[4096];
        for (ssize_t n; (n = read(FOut, chunk, sizeof chunk)) > 0;) FText.append(chunk, static_cast<size_t>(n));
        for (size_t end; (end = FText.find('\n')) != std::string::npos; FText.erase(0, end + 1)) {
            const std::string line = FText.substr(0, end);
            const size_t member = line.find("member=");
            if (line.rfind("method call", 0) == 0 && member != std::string::npos &&
                line.find("interface=org.freedesktop.IBus.InputContext;") != std::string::npos)
                FCalls.push_back({line.substr(member + 7), {}});
            else if (const size_t at = line.find("int32 "); at != std::string::npos && !FCalls.empty())
                FCalls.back().Numbers.push_back(std::atoi(line.c_str() + at + 6));
        }
    }
    pid_t FPid = -1;
    int FOut = -1;
    std::string FText;
    std::vector<TCall> FCalls;
};

// A session bus of our own for the input method, and the window system the viewer runs on.
class TInputMethodTest : public ::testing::Test {
protected:
    void StartBus()
    {
        const std::vector<std::string> bus = Output("dbus-daemon --session --fork --print-address=1 --print-pid=1");
        ASSERT_EQ(bus.size(), 2u) << "dbus-daemon (scripts/install-deps installs dbus)";
        setenv("DBUS_SESSION_BUS_ADDRESS", bus[0].c_str(), 1);
        FBus = std::atoi(bus[1].c_str());
        // The methods' X parts are GTK programs: without this they would start an accessibility bus.
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("LC_ALL", "C", 1);
    }
    // Starts the method's program (Argv) and waits until its XIM server Name runs.
    void StartMethod(
        const std::vector<const char*>& Argv, const std::string& Name,
        const std::function<bool()>& Ready = [] { return true; })
    {
        setenv("XMODIFIERS", ("@im=" + Name).c_str(), 1);
        FMethod = fork();
        if (FMethod == 0) {
            std::vector<char*> argv;
            for (const char* a : Argv) argv.push_back(const_cast<char*>(a));
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        bool ready = false;
        for (const auto start = std::chrono::steady_clock::now(); !ready && MsSince(start) < 20000;) {
            ready = XimServerRuns(Name) && XimAnswers(Name) && Ready();
            if (!ready) usleep(100000);
        }
        ASSERT_TRUE(ready) << Argv[0] << " with XIM and its Cangjie table (scripts/install-deps installs them)";
        X = StartX11WindowSystem();
        ASSERT_NE(X, nullptr) << "needs an X server (xvfb-run)";
        Application->Initialize();
    }
    void TearDown() override
    {
        if (X) {
            Application->DestroyComponents();
            StopWindowSystem();
            FinalizeThemeManager();
        }
        if (FMethod > 0) {
            kill(FMethod, SIGTERM);
            waitpid(FMethod, nullptr, 0);
        }
        if (FBus > 0) kill(FBus, SIGTERM);
        unsetenv("XMODIFIERS");
        unsetenv("NO_AT_BRIDGE");
        unsetenv("LC_ALL");
    }
    pid_t FMethod = -1;
    pid_t FBus = -1;
    TX11Backend* X = nullptr;
};

class InputMethodX11 : public TInputMethodTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartBus());
        ASSERT_NO_FATAL_FAILURE(
            StartMethod({"ibus-daemon", "--xim", "--panel=disable", "--config=/usr/libexec/ibus-memconf", "--replace"},
                        "ibus", [] { return std::system("ibus engine table:cangjie5 2>/dev/null") == 0; }));
    }
};

// fcitx5 with a profile of its own: one group of the US keyboard and the Cangjie table, and none
// of the addons that would reach beyond the test (its clipboard, the other frontends, a tray).
class FcitxInputMethodX11 : public TInputMethodTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartBus());
        std::filesystem::create_directories(FHome.File("config/fcitx5"));
        std::ofstream(FHome.File("config/fcitx5/profile")) << "[Groups/0]\nName=Default\nDefault Layout=us\n"
                                                              "DefaultIM=cangjie\n\n[Groups/0/Items/0]\n"
                                                              "Name=keyboard-us\nLayout=\n\n[Groups/0/Items/1]\n"
                                                              "Name=cangjie\nLayout=\n\n[GroupOrder]\n0=Default\n";
        setenv("XDG_CONFIG_HOME", FHome.File("config").c_str(), 1);
        setenv("XDG_DATA_HOME", FHome.File("data").c_str(), 1);
        ASSERT_NO_FATAL_FAILURE(StartMethod({"fcitx5", "--disable",
                                             "wayland,waylandim,kimpanel,notificationitem,notifications,clipboard,"
                                             "dbusfrontend,ibusfrontend,fcitx4frontend"},
                                            "fcitx"));
    }
    void TearDown() override
    {
        TInputMethodTest::TearDown();
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    }
    TTempDir FHome;
};

// Cangjie typed into the viewer's edit: A is 日, AMYO 是; the space takes the first candidate.
// Activate turns the method on for the edit that has the focus.
void TypeCangjieIntoTheViewersEdit(TX11Backend* X, const std::function<void()>& Activate)
{
    TThemeViewer viewer(ViewerThemes({}), 0);
    viewer.Form().Show();
    Settle(300);
    X->FocusNativeWindow(GetNativeWindow(viewer.Form().WindowHandle()));
    TGzEdit& edit = *viewer.Controls().Edit;
    const TPoint inside = edit.ClientToScreen({10, edit.Height() / 2});
    ASSERT_TRUE(RunXdotool({"mousemove", std::to_string(inside.X), std::to_string(inside.Y), "click", "1"}));
    Settle(200);
    ASSERT_TRUE(RunXdotool({"key", "ctrl+a", "Delete"}));
    Settle(300);
    ASSERT_EQ(edit.Text(), "");
    Activate();
    ASSERT_TRUE(RunXdotool({"key", "--delay", "80", "a", "space", "a", "m", "y", "o", "space"}));
    for (int i = 0; i < 40 && edit.Text() != "日是"; ++i) Settle(100);
    EXPECT_EQ(edit.Text(), "日是");
}

TEST_F(InputMethodX11, CangjieKeysCommitChineseIntoTheViewersEdit)
{
    TypeCangjieIntoTheViewersEdit(X, [] {});  // the engine was chosen at the start
}

TEST_F(FcitxInputMethodX11, CangjieKeysCommitChineseIntoTheViewersEdit)
{
    TypeCangjieIntoTheViewersEdit(X, [] {
        // The edit's context has the focus: the method is turned on for it, as its key would.
        std::vector<std::string> state;
        for (int i = 0; i < 30 && state != std::vector<std::string>{"2"}; ++i) {
            std::system("timeout 5 fcitx5-remote -o");
            Settle(100);
            state = Output("timeout 5 fcitx5-remote");
        }
        ASSERT_EQ(state, std::vector<std::string>{"2"}) << "fcitx5 did not turn on for the edit";
    });
}

// The method's composition belongs where the caret is: ibus is told the caret's place on the
// screen as it moves, and an edit that loses the focus takes the method's focus with it, so keys
// on a check box are the check box's and not the start of a composition.
TEST_F(InputMethodX11, TheMethodFollowsTheCaretAndLeavesWithTheEditsFocus)
{
    TIbusWatch ibus;
    ASSERT_TRUE(ibus.Running()) << "dbus-monitor (scripts/install-deps installs dbus)";
    TThemeViewer viewer(ViewerThemes({}), 0);
    viewer.Form().Show();
    Settle(300);
    X->FocusNativeWindow(GetNativeWindow(viewer.Form().WindowHandle()));
    TGzEdit& edit = *viewer.Controls().Edit;
    const TPoint inside = edit.ClientToScreen({10, edit.Height() / 2});
    ASSERT_TRUE(RunXdotool({"mousemove", std::to_string(inside.X), std::to_string(inside.Y), "click", "1"}));
    Settle(200);
    ASSERT_TRUE(RunXdotool({"key", "--delay", "80", "ctrl+a", "Delete", "a", "space", "a", "space", "a", "space"}));
    for (int i = 0; i < 40 && edit.Text() != "日日日"; ++i) Settle(100);
    ASSERT_EQ(edit.Text(), "日日日");
    const TPoint left = edit.ClientToScreen({0, 0});
    const TPoint right = edit.ClientToScreen({edit.Width(), edit.Height()});

    // The last place told after each key, on the screen.
    auto placeAfter = [&](const char* Key) {
        ibus.Take("SetCursorLocation");
        EXPECT_TRUE(RunXdotool({"key", Key}));
        std::vector<std::vector<int>> told;
        for (int i = 0; i < 20 && told.empty(); ++i) {
            Settle(50);
            told = ibus.Take("SetCursorLocation");
        }
        return told.empty() || told.back().size() < 2 ? TPoint{-1, -1} : TPoint{told.back()[0], told.back()[1]};
    };
    const TPoint home = placeAfter("Home");
    const TPoint end = placeAfter("End");
    const TPoint back = placeAfter("Left");
    SCOPED_TRACE("home " + std::to_string(home.X) + "," + std::to_string(home.Y) + " end " + std::to_string(end.X) +
                 "," + std::to_string(end.Y) + " back " + std::to_string(back.X));
    // Home is at the edit's left, End three ideographs on, one Left an ideograph back; all on
    // the edit's line.
    EXPECT_GE(home.X, left.X);
    EXPECT_LT(home.X, left.X + 10);
    EXPECT_GE(end.X - home.X, 3 * 10);
    EXPECT_GT(back.X, home.X);
    EXPECT_LT(back.X, end.X);
    EXPECT_EQ(end.X - back.X, (end.X - home.X) / 3);
    for (const TPoint p : {home, end, back}) {
        EXPECT_GE(p.Y, left.Y);
        EXPECT_LE(p.Y, right.Y);
    }

    // The focus moves on to a check box: the method lets go, and a letter typed there is not its.
    ibus.Take("FocusOut");
    ibus.Take("ProcessKeyEvent");
    const TPoint check = viewer.Controls().Check->ClientToScreen({6, viewer.Controls().Check->Height() / 2});
    ASSERT_TRUE(RunXdotool({"mousemove", std::to_string(check.X), std::to_string(check.Y), "click", "1"}));
    Settle(300);
    EXPECT_EQ(ibus.Take("FocusOut").size(), 1u);
    ASSERT_TRUE(RunXdotool({"key", "q"}));
    Settle(300);
    EXPECT_TRUE(ibus.Take("ProcessKeyEvent").empty());
    // Back in the edit the method serves it again.
    ibus.Take("FocusIn");
    ASSERT_TRUE(RunXdotool({"mousemove", std::to_string(inside.X), std::to_string(inside.Y), "click", "1"}));
    Settle(300);
    EXPECT_EQ(ibus.Take("FocusIn").size(), 1u);
    ASSERT_TRUE(RunXdotool({"key", "--delay", "80", "End", "a", "space"}));
    for (int i = 0; i < 40 && edit.Text() != "日日日日"; ++i) Settle(100);
    EXPECT_EQ(edit.Text(), "日日日日");
}

}  // namespace
