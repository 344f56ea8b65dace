// SPDX-License-Identifier: MIT
// The x11 backend's pointer grab on a real X server (run under Xvfb): a popup that takes the
// pointer (an open menu) takes the keyboard as well, since no window manager gives it the focus;
// an ordinary window's grab (a frame drag) leaves the keyboard alone.
#include "platform/x11_backend.h"

#include <gtest/gtest.h>

// Last: the X headers' macros must not reach the headers above. The test is another X client
// that tries to take the keyboard itself.
#include <X11/Xlib.h>

namespace {

TEST(X11PopupGrab, APopupHoldingThePointerHoldsTheKeyboard)
{
    const std::unique_ptr<TX11Backend> x = TX11Backend::Open();
    ASSERT_NE(x, nullptr) << "no X display (this test runs under xvfb-run)";
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    const Window root = DefaultRootWindow(other);
    // Whether another client could take the keyboard now (given back at once).
    const auto keyboardFree = [&] {
        x->Sync();
        const int status = XGrabKeyboard(other, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
        if (status == GrabSuccess) XUngrabKeyboard(other, CurrentTime);
        XSync(other, False);
        return status == GrabSuccess;
    };

    struct TCase {
        bool Popup;
        bool KeyboardTaken;
    };
    for (const TCase c : {TCase{true, true}, TCase{false, false}}) {
        const TNativeWindow w = x->CreateNativeWindow(TRect{40, 30, 200, 130}, c.Popup);
        x->ShowNativeWindow(w, true);
        x->Sync();
        EXPECT_TRUE(keyboardFree());
        x->GrabPointer(w);
        EXPECT_EQ(keyboardFree(), !c.KeyboardTaken) << (c.Popup ? "popup" : "ordinary window");
        x->ReleasePointer();
        EXPECT_TRUE(keyboardFree()) << "released with the pointer";
        x->DestroyNativeWindow(w);
    }
    XCloseDisplay(other);
}

}  // namespace
