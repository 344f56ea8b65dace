// SPDX-License-Identifier: MIT
#pragma once
// A clipboard manager as the desktop's convention has it, on a connection and thread of its own:
// owns CLIPBOARD_MANAGER; asked to SAVE_TARGETS, it reads the clipboard's UTF8_STRING, takes the
// clipboard over and serves it, so that a program's copy outlives the program.
#include <atomic>
#include <chrono>
#include <climits>
#include <string>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

class TClipboardManager {
public:
    // Members start in declaration order, so the three atomics are set before this thread starts
    // running Run.
    TClipboardManager() : FThread([this] { Run(); }) {}
    ~TClipboardManager()
    {
        // Run checks FStop between polls about every 2 ms, so join returns soon after this.
        FStop = true;
        FThread.join();
    }
    bool Ready() const { return FReady; }
    bool Saved() const { return FSaved; }

private:
    void Run()
    {
        Display* d = XOpenDisplay(nullptr);
        // Without a display the thread ends at once, and Ready and Saved stay false.
        if (!d) return;
        const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        const Atom manager = XInternAtom(d, "CLIPBOARD_MANAGER", False), clipboard = XInternAtom(d, "CLIPBOARD", False),
                   save = XInternAtom(d, "SAVE_TARGETS", False), utf8 = XInternAtom(d, "UTF8_STRING", False),
                   property = XInternAtom(d, "MANAGER_COPY", False);
        XSetSelectionOwner(d, manager, w, CurrentTime);
        // The sync makes the server hold the ownership before Ready reports it.
        XSync(d, False);
        FReady = true;
        std::string kept;
        XSelectionRequestEvent pending{};
        while (!FStop) {
            while (XPending(d)) {
                XEvent ev;
                XNextEvent(d, &ev);
                // A SAVE_TARGETS request is not answered yet. It is kept in pending while the
                // clipboard owner is asked to convert to UTF8_STRING into MANAGER_COPY on w. The
                // reply follows once that conversion's SelectionNotify arrives.
                if (ev.type == SelectionRequest && ev.xselectionrequest.selection == manager &&
                    ev.xselectionrequest.target == save) {
                    pending = ev.xselectionrequest;
                    XConvertSelection(d, clipboard, utf8, property, w, CurrentTime);
                } else if (ev.type == SelectionNotify && ev.xselection.selection == clipboard) {
                    Atom type;
                    int format;
                    unsigned long count, after;
                    unsigned char* bytes = nullptr;
                    // Property None means the owner refused the conversion, and kept then keeps
                    // its earlier text. A length of LONG_MAX / 4 asks for the whole property, and
                    // True deletes it once read.
                    if (ev.xselection.property != None &&
                        XGetWindowProperty(d, w, property, 0, LONG_MAX / 4, True, AnyPropertyType, &type, &format,
                                           &count, &after, &bytes) == Success &&
                        bytes) {
                        kept.assign(reinterpret_cast<char*>(bytes), count);
                        XFree(bytes);
                    }
                    // The clipboard is taken over even when the conversion failed, and serves
                    // whatever kept holds.
                    XSetSelectionOwner(d, clipboard, w, CurrentTime);
                    XSelectionEvent done{};
                    done.type = SelectionNotify;
                    done.requestor = pending.requestor;
                    done.selection = manager;
                    done.target = save;
                    // Echoing the requester's property, rather than None, tells it the save
                    // succeeded.
                    done.property = pending.property;
                    done.time = pending.time;
                    XSendEvent(d, pending.requestor, False, 0, reinterpret_cast<XEvent*>(&done));
                    FSaved = true;
                } else if (ev.type == SelectionRequest && ev.xselectionrequest.selection == clipboard) {
                    const XSelectionRequestEvent& r = ev.xselectionrequest;
                    XSelectionEvent answer{};
                    answer.type = SelectionNotify;
                    answer.requestor = r.requestor;
                    answer.selection = r.selection;
                    answer.target = r.target;
                    answer.time = r.time;
                    // Only UTF8_STRING is served. For any other target, answer.property stays None
                    // from the zeroed struct, which refuses the request.
                    if (r.target == utf8) {
                        XChangeProperty(d, r.requestor, r.property, utf8, 8, PropModeReplace,
                                        reinterpret_cast<const unsigned char*>(kept.data()),
                                        static_cast<int>(kept.size()));
                        answer.property = r.property;
                    }
                    XSendEvent(d, r.requestor, False, 0, reinterpret_cast<XEvent*>(&answer));
                }
                // The flush sends replies now rather than at the next call that would flush.
                XFlush(d);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        XCloseDisplay(d);
    }

    // These are atomic because the test's thread reads them while the manager's thread writes
    // them.
    std::atomic<bool> FStop{false}, FReady{false}, FSaved{false};
    std::thread FThread;
};
