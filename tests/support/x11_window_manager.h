// SPDX-License-Identifier: MIT
#pragma once
// Window managers that users have, started on the test's X display: each family acts on windows
// in its own way (the order of its notices, its own keys, its heuristics), and a program must
// behave under all of them. scripts/install-deps installs every one.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include <X11/Xlib.h>

enum class TWindowManagerKind { wmOpenbox, wmXfwm4, wmMutter, wmIcewm };

struct TWindowManagerInfo {
    TWindowManagerKind Kind;
    const char* Name;
    std::vector<const char*> Command;
    // The window manager's own keys that maximise and restore the active window, as xdotool
    // names them; empty where it has none by default (a pager's request stands in).
    const char* MaximiseKeys;
    const char* RestoreKeys;
    // Whether it shows a notification area of its own.
    bool HasTray;
};

inline const TWindowManagerInfo& WindowManagerInfo(TWindowManagerKind Kind)
{
    static const TWindowManagerInfo table[] = {
        {TWindowManagerKind::wmOpenbox, "openbox", {"openbox", "--sm-disable"}, "", "", false},
        {TWindowManagerKind::wmXfwm4, "xfwm4", {"xfwm4", "--compositor=on", "--replace"}, "alt+F10", "alt+F10", false},
        // GNOME's window manager in its X11 mode wants a session bus of its own.
        {TWindowManagerKind::wmMutter,
         "mutter",
         {"dbus-run-session", "--", "mutter", "--x11", "--replace"},
         "super+Up",
         "super+Down",
         false},
        {TWindowManagerKind::wmIcewm, "icewm", {"icewm", "--replace"}, "alt+F10", "alt+F5", true},
    };
    for (const TWindowManagerInfo& info : table)
        if (info.Kind == Kind) return info;
    return table[0];
}

// A window manager on display D for the lifetime of the object. Running() once it manages
// windows: it owns the screen's WM_S0 selection and a probe window mapped then gets WM_STATE.
class TWindowManagerProcess {
public:
    TWindowManagerProcess(Display* D, TWindowManagerKind Kind) : FDisplay(D), FInfo(WindowManagerInfo(Kind))
    {
        // The one before (another test's) may still be leaving: its selection would be taken
        // for this one's.
        const Atom selection = XInternAtom(D, "WM_S0", False);
        for (int i = 0; i < 500 && XGetSelectionOwner(D, selection) != None; ++i) usleep(10000);
        FPid = fork();
        if (FPid == 0) {
            setpgid(0, 0);
            // Their chatter (missing session managers, colour daemons) is not the test's.
            if (FILE* null = freopen("/dev/null", "w", stderr)) (void)null;
            std::vector<char*> argv;
            for (const char* a : FInfo.Command) argv.push_back(const_cast<char*>(a));
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        for (int i = 0; i < 1500 && XGetSelectionOwner(D, selection) == None; ++i) usleep(10000);
        // A map asked for while it still starts may go unanswered, so the probe asks again now
        // and then.
        const Window probe = XCreateSimpleWindow(D, DefaultRootWindow(D), 0, 0, 10, 10, 0, 0, 0);
        const Atom wmState = XInternAtom(D, "WM_STATE", False);
        for (int i = 0; i < 1000 && !FRunning; ++i) {
            if (i % 50 == 0) {
                XUnmapWindow(D, probe);
                XMapWindow(D, probe);
                XSync(D, False);
            }
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(D, probe, wmState, 0, 2, False, wmState, &type, &format, &count, &after, &data);
            FRunning = count > 0;
            if (data) XFree(data);
            if (!FRunning) usleep(10000);
        }
        XDestroyWindow(D, probe);
        XSync(D, False);
    }
    ~TWindowManagerProcess()
    {
        if (FPid <= 0) return;
        // The whole group: dbus-run-session's bus and mutter with it.
        kill(-FPid, SIGTERM);
        waitpid(FPid, nullptr, 0);
        for (int i = 0; i < 200 && kill(-FPid, 0) == 0; ++i) usleep(10000);
        kill(-FPid, SIGKILL);
        // Gone only once the server let its selection go: the next one waits for that too.
        const Atom selection = XInternAtom(FDisplay, "WM_S0", False);
        for (int i = 0; i < 300 && XGetSelectionOwner(FDisplay, selection) != None; ++i) usleep(10000);
    }
    TWindowManagerProcess(const TWindowManagerProcess&) = delete;
    TWindowManagerProcess& operator=(const TWindowManagerProcess&) = delete;

    bool Running() const { return FRunning; }
    const TWindowManagerInfo& Info() const { return FInfo; }

private:
    Display* FDisplay;
    const TWindowManagerInfo& FInfo;
    pid_t FPid = -1;
    bool FRunning = false;
};

// Runs xdotool with Args (keys and pointer through the XTEST extension, as a user's keyboard and
// mouse act: the window manager sees them first) and answers whether it succeeded.
inline bool RunXdotool(const std::vector<std::string>& Args)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>("xdotool")};
        for (const std::string& a : Args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp("xdotool", argv.data());
        _exit(127);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
