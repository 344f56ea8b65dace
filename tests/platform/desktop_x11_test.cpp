// SPDX-License-Identifier: MIT
// The window system's windows as the desktop sees them, on a bare X server (Xvfb with no window
// manager): each kind of top-level window says what it is and whom it serves, the window
// manager's ping and focus offers are answered, and a window's state told to the desktop by
// the program changes nothing where no window manager runs.
#include "platform/desktop.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "platform/x11_backend.h"
#include "tests/support/x11_window_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

// Last: the X headers' macros must not reach the headers above. The test is another X client
// that reads the windows' properties and acts as a window manager would.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

class DesktopX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        X = StartX11WindowSystem();
        ASSERT_NE(X, nullptr) << "no X display (this test runs under xvfb-run)";
        D = XOpenDisplay(nullptr);
        ASSERT_NE(D, nullptr);
    }
    void TearDown() override
    {
        if (D) XCloseDisplay(D);
        StopWindowSystem();
    }
    HWND Make(const char* Class, UINT Style, UINT ExStyle, HWND Owner = {})
    {
        TCreateWindowParams p;
        p.ClassName = Class;
        p.Style = Style;
        p.ExStyle = ExStyle;
        p.X = 40;
        p.Y = 40;
        p.Width = 120;
        p.Height = 80;
        p.Parent = Owner;
        return CreateWindowEx(p);
    }
    Window XOf(HWND H) { return static_cast<Window>(X->XWindowOf(GetNativeWindow(H))); }
    std::vector<long> Property(Window W, const char* Name, Atom Type)
    {
        X->Sync();
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<long> out;
        if (XGetWindowProperty(D, W, XInternAtom(D, Name, False), 0, 1 << 16, False, Type, &type, &format, &count,
                               &after, &data) == Success &&
            data) {
            if (format == 32) out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
            XFree(data);
        }
        return out;
    }
    long AtomOf(const char* Name) { return static_cast<long>(XInternAtom(D, Name, False)); }
    // Runs the window system's messages until Done holds, for at most two seconds.
    bool PumpUntil(const std::function<bool()>& Done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        do {
            X->Sync();
            XSync(D, False);
            MSG msg;
            while (PeekMessage(msg, {}, 0, 0, PM_REMOVE)) DispatchMessage(msg);
            if (Done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < end);
        return Done();
    }
    // A window manager's protocol message to one of our windows.
    void SendProtocol(Window W, const char* Protocol, long Time = CurrentTime)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = W;
        e.xclient.message_type = XInternAtom(D, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = AtomOf(Protocol);
        e.xclient.data.l[1] = Time;
        e.xclient.data.l[2] = static_cast<long>(W);
        XSendEvent(D, W, False, NoEventMask, &e);
        XFlush(D);
    }

    TX11Backend* X = nullptr;
    Display* D = nullptr;
};

TEST_F(DesktopX11, EachKindOfWindowSaysWhatItIsAndWhomItServes)
{
    const HWND main = Make("TForm1", WS_CAPTION | WS_SYSMENU, 0);
    struct TCase {
        const char* What;
        HWND Window;
        const char* Type;
        bool ServesMain;
    };
    const TCase cases[] = {
        {"main window", main, "_NET_WM_WINDOW_TYPE_NORMAL", false},
        {"popup menu", Make("#32768", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, main),
         "_NET_WM_WINDOW_TYPE_POPUP_MENU", true},
        {"message box", Make("TMessageForm", WS_CAPTION | WS_DLGFRAME, WS_EX_DLGMODALFRAME, main),
         "_NET_WM_WINDOW_TYPE_DIALOG", true},
        {"owned form", Make("TForm2", WS_CAPTION, 0, main), "_NET_WM_WINDOW_TYPE_DIALOG", true},
    };
    for (const TCase& c : cases) {
        ASSERT_TRUE(c.Window) << c.What;
        const Window w = XOf(c.Window);
        EXPECT_EQ(Property(w, "_NET_WM_WINDOW_TYPE", XA_ATOM), std::vector<long>{AtomOf(c.Type)}) << c.What;
        const std::vector<long> owner = Property(w, "WM_TRANSIENT_FOR", XA_WINDOW);
        EXPECT_EQ(owner, c.ServesMain ? std::vector<long>{static_cast<long>(XOf(main))} : std::vector<long>{})
            << c.What;
    }
}

TEST_F(DesktopX11, PingIsAnsweredAndTheFocusOfferTaken)
{
    const HWND main = Make("TForm1", WS_CAPTION | WS_SYSMENU, 0);
    ShowWindow(main, SW_SHOW);
    const Window w = XOf(main);
    ASSERT_TRUE(PumpUntil([&] {
        XWindowAttributes a{};
        return XGetWindowAttributes(D, w, &a) && a.map_state == IsViewable;
    }));

    // The ping comes back to the root, where the window manager listens.
    XSelectInput(D, DefaultRootWindow(D), SubstructureNotifyMask);
    SendProtocol(w, "_NET_WM_PING", 4242);
    bool answered = false;
    PumpUntil([&] {
        XEvent e;
        while (XCheckTypedEvent(D, ClientMessage, &e))
            answered = answered || (e.xclient.data.l[0] == AtomOf("_NET_WM_PING") && e.xclient.data.l[1] == 4242 &&
                                    e.xclient.window == DefaultRootWindow(D));
        return answered;
    });
    EXPECT_TRUE(answered);

    // Offered the focus, the window takes the X input focus and becomes the active window.
    XSetInputFocus(D, PointerRoot, RevertToPointerRoot, CurrentTime);
    SetActiveWindow({});
    SendProtocol(w, "WM_TAKE_FOCUS");
    EXPECT_TRUE(PumpUntil([&] {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(D, &focus, &revert);
        return focus == w && GetActiveWindow() == main;
    }));
}

TEST_F(DesktopX11, TheShownStateWithoutAWindowManagerLeavesTheWindowAlone)
{
    const HWND main = Make("TForm1", WS_CAPTION | WS_SYSMENU, 0);
    ShowWindow(main, SW_SHOW);
    const Window w = XOf(main);
    SetWindowShownMaximized(main, true);
    EXPECT_TRUE(IsWindowShownMaximized(main));
    PumpUntil([] { return false; });
    // Nobody answers the request, so the window keeps its place, its state and its mapping.
    EXPECT_EQ(GetWindowRect(main), (TRect{40, 40, 160, 120}));
    EXPECT_FALSE(IsIconic(main));
    XWindowAttributes a{};
    ASSERT_TRUE(XGetWindowAttributes(D, w, &a));
    EXPECT_EQ(a.map_state, IsViewable);
    SetWindowShownMaximized(main, false);
    EXPECT_FALSE(IsWindowShownMaximized(main));
}

}  // namespace
