// Chinese typed through a real input method: ibus from Debian with its Cangjie table, started
// by the fixture on its own session bus beside Xvfb, serving X programs through XIM. Keys go in
// through XTEST (xdotool); the committed characters must arrive in the theme viewer's edit.
#include "controls/Gz_checkbox.h"
#include "controls/Gz_edit.h"
#include "framework/Forms.h"
#include "platform/x11_backend.h"
#include "tests/support/x11_window_system.h"
#include "theme/Gz_theme_manager.h"
#include "tools/theme/theme_view.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Last: the X headers' macros must not reach the headers above.
#include "tests/support/x11_window_manager.h"

#include <X11/Xlib.h>

namespace {

void Settle(uint32_t Ms)
{
    const uint64_t end = GetTickCount64() + Ms;
    do {
        Application->ProcessMessages();
        PresentWindows();
        WaitMessage(10);
    } while (GetTickCount64() < end);
}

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

// Whether the root window names an XIM server.
bool XimServerRuns()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char* data = nullptr;
    XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "XIM_SERVERS", False), 0, 64, False, AnyPropertyType,
                       &type, &format, &count, &after, &data);
    if (data) XFree(data);
    XCloseDisplay(d);
    return count > 0;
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

class InputMethodX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A session bus of our own, for ibus alone.
        const std::vector<std::string> bus = Output("dbus-daemon --session --fork --print-address=1 --print-pid=1");
        ASSERT_EQ(bus.size(), 2u) << "dbus-daemon (scripts/install-deps installs dbus)";
        setenv("DBUS_SESSION_BUS_ADDRESS", bus[0].c_str(), 1);
        FBus = std::atoi(bus[1].c_str());
        setenv("XMODIFIERS", "@im=ibus", 1);
        // ibus's X part is a GTK program: without this it would start an accessibility bus of its own.
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("LC_ALL", "C", 1);
        FIbus = fork();
        if (FIbus == 0) {
            execlp("ibus-daemon", "ibus-daemon", "--xim", "--panel=disable", "--config=/usr/libexec/ibus-memconf",
                   "--replace", nullptr);
            _exit(127);
        }
        bool ready = false;
        for (int i = 0; i < 100 && !ready; ++i) {
            ready = std::system("ibus engine table:cangjie5 2>/dev/null") == 0 && XimServerRuns();
            if (!ready) usleep(100000);
        }
        ASSERT_TRUE(ready) << "ibus-daemon with XIM and its Cangjie table (scripts/install-deps installs them)";
        X = StartX11WindowSystem();
        ASSERT_NE(X, nullptr) << "needs an X server (xvfb-run)";
        Application->Initialize();
    }
    void TearDown() override
    {
        Application->DestroyComponents();
        StopWindowSystem();
        FinalizeThemeManager();
        if (FIbus > 0) {
            kill(FIbus, SIGTERM);
            waitpid(FIbus, nullptr, 0);
        }
        if (FBus > 0) kill(FBus, SIGTERM);
        unsetenv("XMODIFIERS");
        unsetenv("NO_AT_BRIDGE");
        unsetenv("LC_ALL");
    }
    pid_t FIbus = -1;
    pid_t FBus = -1;
    TX11Backend* X = nullptr;
};

TEST_F(InputMethodX11, CangjieKeysCommitChineseIntoTheViewersEdit)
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
    // Cangjie: A is 日, AMYO 是; the space takes the first candidate.
    ASSERT_TRUE(RunXdotool({"key", "--delay", "80", "a", "space", "a", "m", "y", "o", "space"}));
    for (int i = 0; i < 40 && edit.Text() != "日是"; ++i) Settle(100);
    EXPECT_EQ(edit.Text(), "日是");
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
