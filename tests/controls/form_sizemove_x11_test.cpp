// SPDX-License-Identifier: MIT
// The skinned frame's own moving and window states on a real X server (run under Xvfb): input
// comes through the server from another client, as a user's would.
#include <gtest/gtest.h>

#include "controls/Gz_form.h"
#include "framework/Forms.h"
#include "platform/window.h"
#include "platform/x11_backend.h"
#include "tests/support/frame_theme.h"
#include "tests/support/x11_find_window.h"
#include "tests/support/x11_window_system.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"

#include <chrono>
#include <functional>
#include <thread>

// Last: the X headers' macros must not reach the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Dispatches our messages until Done holds or a second went by.
bool PumpUntil(TX11Backend& X, const std::function<bool()>& Done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    do {
        X.Sync();
        MSG msg;
        while (PeekMessage(msg, {}, 0, 0, PM_REMOVE)) DispatchMessage(msg);
        if (Done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < end);
    return Done();
}

// Another client sending pointer events to our window at screen points.
struct TPointer {
    Display* D;
    Window Target;
    void Send(int Type, TPoint Screen, const TRect& Window, unsigned State = 0)
    {
        XEvent e{};
        e.xbutton.type = Type;
        e.xbutton.window = Target;
        e.xbutton.root = DefaultRootWindow(D);
        e.xbutton.x = Screen.X - Window.Left;
        e.xbutton.y = Screen.Y - Window.Top;
        e.xbutton.x_root = Screen.X;
        e.xbutton.y_root = Screen.Y;
        e.xbutton.button = Type == MotionNotify ? 0 : Button1;
        e.xbutton.state = State;
        if (Type == MotionNotify) {
            e.xmotion.x_root = Screen.X;
            e.xmotion.y_root = Screen.Y;
        }
        XSendEvent(D, Target, False, 0, &e);
        XSync(D, False);
    }
};

TEST(FormSizeMoveX11, ACaptionDragMovesTheWindowAndTheMinimizeButtonIconifies)
{
    TX11Backend* x = StartX11WindowSystem();
    ASSERT_NE(x, nullptr) << "no X display (this test runs under xvfb-run)";
    auto theme = std::make_unique<TFrameTheme>();
    theme->AfterConstruction();
    ChangeTheme(std::move(theme));
    Application->Initialize();
    {
        auto* form = new TForm(Application);
        form->SetBounds(60, 50, 240, 160);
        auto* skin = new TGzForm(form);
        skin->Loaded();
        skin->Gravitation()->SetEnabled(false);
        form->Show();
        const HWND h = form->WindowHandle();
        PumpUntil(*x, [] { return false; });

        Display* d = XOpenDisplay(nullptr);
        ASSERT_NE(d, nullptr);
        const Window w = FindWindow(d, GetWindowRect(h));
        ASSERT_NE(w, 0u);
        TPointer pointer{d, w};

        // Press on the caption, move, release: the X window itself moves by the drag.
        const TRect start = GetWindowRect(h);
        const TPoint grab{start.Left + 60, start.Top + 8};
        pointer.Send(MotionNotify, grab, start);
        pointer.Send(ButtonPress, grab, start);
        PumpUntil(*x, [&] { return skin->MovingSizing(); });
        ASSERT_TRUE(skin->MovingSizing());
        pointer.Send(MotionNotify, {grab.X + 70, grab.Y + 45}, start, Button1Mask);
        const TRect moved = OffsetRect(start, 70, 45);
        EXPECT_TRUE(PumpUntil(*x, [&] { return GetWindowRect(h) == moved; }));
        pointer.Send(ButtonRelease, {grab.X + 70, grab.Y + 45}, moved, Button1Mask);
        EXPECT_TRUE(PumpUntil(*x, [&] { return !skin->MovingSizing(); }));
        XWindowAttributes a{};
        ASSERT_TRUE(XGetWindowAttributes(d, w, &a));
        EXPECT_EQ(a.x, moved.Left);
        EXPECT_EQ(a.y, moved.Top);

        // A click on the skinned minimize button asks the window manager to iconify the window;
        // this client stands in for the window manager and receives the request.
        XSelectInput(d, DefaultRootWindow(d), SubstructureRedirectMask);
        XSync(d, False);
        const TRect minButton = skin->GetCaptionButtonRect(kbiMinimize);
        ASSERT_FALSE(minButton.IsEmpty());
        const TPoint click{moved.Left + (minButton.Left + minButton.Right) / 2,
                           moved.Top + (minButton.Top + minButton.Bottom) / 2};
        pointer.Send(MotionNotify, click, moved);
        pointer.Send(ButtonPress, click, moved);
        pointer.Send(ButtonRelease, click, moved, Button1Mask);
        EXPECT_TRUE(PumpUntil(*x, [&] { return skin->WindowState() == kwsMinimized; }));
        EXPECT_TRUE(IsIconic(h));
        const Atom changeState = XInternAtom(d, "WM_CHANGE_STATE", False);
        bool asked = false;
        for (int tries = 0; tries < 100 && !asked; ++tries) {
            while (XPending(d)) {
                XEvent e;
                XNextEvent(d, &e);
                if (e.type == ClientMessage && e.xclient.window == w && e.xclient.message_type == changeState &&
                    e.xclient.data.l[0] == IconicState)
                    asked = true;
            }
            if (!asked) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(asked);
        XCloseDisplay(d);
    }
    Application->DestroyComponents();
    FinalizeThemeManager();
    StopWindowSystem();
}

}  // namespace
