#pragma once
// openbox, a window manager users have, started beside the test's X server.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

// openbox on the test's display, for the lifetime of the object.
class TOpenbox {
public:
    explicit TOpenbox(Display* D)
    {
        FPid = fork();
        if (FPid == 0) {
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        // Running once it manages windows: it owns the screen's selection, and a probe window
        // mapped then gets its WM_STATE (a map asked for while it still starts may go unanswered,
        // so the probe asks again now and then).
        const Atom selection = XInternAtom(D, "WM_S0", False);
        for (int i = 0; i < 1000 && XGetSelectionOwner(D, selection) == None; ++i) usleep(10000);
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
    ~TOpenbox()
    {
        if (FPid <= 0) return;
        kill(FPid, SIGTERM);
        waitpid(FPid, nullptr, 0);
    }
    bool Running() const { return FRunning; }

private:
    pid_t FPid = -1;
    bool FRunning = false;
};
