// Chinese typed through a real input method: ibus from Debian with its Cangjie table, started
// by the fixture on its own session bus beside Xvfb, serving X programs through XIM. Keys go in
// through XTEST (xdotool); the committed characters must arrive in the theme viewer's edit.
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
#include <string>
#include <vector>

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

}  // namespace
