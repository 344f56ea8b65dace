// SPDX-License-Identifier: MIT
// The skinned form's drop shadow on a real X server (run under Xvfb). With a compositing
// manager (the test owns its selection) the window is made with the 32-bit alpha visual and the
// shadow is the window's own alpha; without one it stays a depth-24 window that merges the
// shadow over a copy of the screen; a compositor that goes away leaves a window that draws.
#include <gtest/gtest.h>

#include "controls/Gz_form.h"
#include "framework/Forms.h"
#include "platform/png.h"
#include "platform/window.h"
#include "platform/x11_backend.h"
#include "resources/Stored_aqua.h"  // links the stored theme the support reader reads
#include "tests/support/stored_aqua_theme.h"
#include "tests/support/x11_find_window.h"
#include "tests/support/x11_window_system.h"
#include "theme/Gz_theme_manager.h"

#include <algorithm>
#include <string>

// Last: the X headers' macros must not reach the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Another client acting as the compositing manager: it owns _NET_WM_CM_S<screen> while Own()
// holds.
class TCompositor {
public:
    TCompositor() : D(XOpenDisplay(nullptr)) {}
    ~TCompositor()
    {
        if (!D) return;
        if (Owner) XDestroyWindow(D, Owner);
        XCloseDisplay(D);
    }
    TCompositor(const TCompositor&) = delete;
    TCompositor& operator=(const TCompositor&) = delete;

    void Own()
    {
        Owner = XCreateSimpleWindow(D, DefaultRootWindow(D), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(D, Selection(), Owner, CurrentTime);
        XSync(D, False);
    }
    void Leave()
    {
        XSetSelectionOwner(D, Selection(), None, CurrentTime);
        XDestroyWindow(D, Owner);
        Owner = 0;
        XSync(D, False);
    }
    Atom Selection()
    {
        const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(D));
        return XInternAtom(D, name.c_str(), False);
    }

    Display* D;
    Window Owner = 0;
};

int DepthOf(Display* D, Window W)
{
    XWindowAttributes a{};
    return W && XGetWindowAttributes(D, W, &a) ? a.depth : 0;
}

class FormShadowX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        X = StartX11WindowSystem();
        ASSERT_NE(X, nullptr) << "no X display (this test runs under xvfb-run)";
        ASSERT_TRUE(UseStoredAquaTheme());
        Application->Initialize();
        ASSERT_NE(Cm.D, nullptr);
    }
    void TearDown() override
    {
        if (!X) return;
        Application->DestroyComponents();
        FinalizeThemeManager();
        StopWindowSystem();
    }
    void Pump()
    {
        MSG msg;
        for (int i = 0; i < 3; ++i) {
            while (PeekMessage(msg, {}, 0, 0, PM_REMOVE)) DispatchMessage(msg);
            PresentWindows();
            X->Sync();
        }
    }
    TForm* MakeShadowedForm()
    {
        auto* form = new TForm(Application);
        form->SetCaption("Shadow");
        Skin = new TGzForm(form);
        Skin->Gravitation()->SetEnabled(false);
        Skin->Shadow()->SetEnabled(true);
        Skin->Loaded();
        form->SetBounds(60, 50, 300, 200);
        form->Show();
        Pump();
        return form;
    }
    // The server's pixel at a window point of the form's X window.
    uint32_t PixelAt(Window W, TPoint P)
    {
        XImage* image = XGetImage(Cm.D, W, P.X, P.Y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return 0;
        const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0));
        XDestroyImage(image);
        return pixel;
    }

    TX11Backend* X = nullptr;
    TCompositor Cm;
    TGzForm* Skin = nullptr;
};

TEST_F(FormShadowX11, WithACompositorTheShadowIsTheWindowsOwnAlpha)
{
    Cm.Own();
    TForm* form = MakeShadowedForm();
    EXPECT_TRUE(Skin->ShadowByAlpha());
    EXPECT_EQ(Skin->ScreenCopy(), nullptr) << "nothing of the screen is copied";
    const Window w = FindWindow(Cm.D, GetWindowRect(form->WindowHandle()));
    ASSERT_NE(w, 0u);
    EXPECT_EQ(DepthOf(Cm.D, w), 32);

    const int fw = Skin->FrameWidth(), fh = Skin->FrameHeight(), s = Skin->Shadow()->Size();
    struct TCase {
        TPoint At;  // window coordinates
        uint32_t Alpha;
    };
    // The ramp beyond the frame, and the frame and client opaque whatever their pixels carry.
    for (const TCase& c : {TCase{{fw, fh / 2}, 128}, TCase{{fw + s - 1, fh / 2}, 8}, TCase{{fw / 2, fh + 1}, 108},
                           TCase{{fw / 2, fh + s - 1}, 8}, TCase{{fw / 2, 10}, 255}, TCase{{fw / 2, fh / 2}, 255}}) {
        const uint32_t p = PixelAt(w, c.At);
        EXPECT_EQ(p >> 24, c.Alpha) << "at " << c.At.X << "," << c.At.Y;
        if (c.Alpha == 255) continue;
        // The shadow's grey, premultiplied as the compositor reads it.
        const int grey = static_cast<int>((0x3F * c.Alpha + 127) / 255);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>((p >> shift) & 0xFF), grey, 1) << "at " << c.At.X << "," << c.At.Y;
    }

    // For people to look at: the window as a compositor shows it over a checkerboard.
    TCapturedImage shown = X->CaptureWindow(GetNativeWindow(form->WindowHandle()));
    for (int y = 0; y < shown.Height; ++y)
        for (int x = 0; x < shown.Width; ++x) {
            uint32_t& p = shown.Pixels[static_cast<size_t>(y) * shown.Width + x];
            const uint32_t under = ((x / 8 + y / 8) & 1) ? 0xFF4080C0u : 0xFFE6E6E6u;
            const uint32_t keep = 255 - (p >> 24);
            uint32_t out = 0xFF000000u;
            for (int shift : {0, 8, 16})
                out |= std::min<uint32_t>(255, ((p >> shift) & 0xFF) + (((under >> shift) & 0xFF) * keep + 127) / 255)
                       << shift;
            p = out;
        }
    EXPECT_TRUE(WritePng(QX5_BINARY_DIR "/form_shadow_alpha.png", shown.View()));

    // Maximized, the shadow is off: the same window, opaque all over.
    Skin->Maximize();
    Pump();
    EXPECT_FALSE(Skin->ShadowByAlpha());
    const TRect max = GetWindowRect(form->WindowHandle());
    const Window same = FindWindow(Cm.D, max);
    EXPECT_EQ(same, w);
    EXPECT_EQ(PixelAt(same, {max.Width() - 1, max.Height() / 2}) >> 24, 255u);
}

TEST_F(FormShadowX11, WithoutACompositorTheShadowIsMergedOverTheScreen)
{
    TForm* form = MakeShadowedForm();
    EXPECT_FALSE(Skin->ShadowByAlpha());
    EXPECT_NE(Skin->ScreenCopy(), nullptr);
    const Window w = FindWindow(Cm.D, GetWindowRect(form->WindowHandle()));
    ASSERT_NE(w, 0u);
    EXPECT_EQ(DepthOf(Cm.D, w), DefaultDepth(Cm.D, DefaultScreen(Cm.D)));
}

TEST_F(FormShadowX11, AWindowWhoseCompositorLeftStillDrawsItsShadowOverTheScreen)
{
    Cm.Own();
    TForm* form = MakeShadowedForm();
    ASSERT_TRUE(Skin->ShadowByAlpha());
    Cm.Leave();
    // The next move finds no compositor: the shadow goes back to the screen copy, and the
    // window, still of depth 32, is opaque where it is shown.
    Skin->MoveWindow(10, 10);
    Pump();
    EXPECT_FALSE(Skin->ShadowByAlpha());
    EXPECT_NE(Skin->ScreenCopy(), nullptr);
    const TRect r = GetWindowRect(form->WindowHandle());
    const Window w = FindWindow(Cm.D, r);
    ASSERT_NE(w, 0u);
    const int fw = Skin->FrameWidth(), fh = Skin->FrameHeight();
    EXPECT_EQ(PixelAt(w, {fw, fh / 2}) >> 24, 255u);
    EXPECT_EQ(PixelAt(w, {fw / 2, 10}) >> 24, 255u);
}

}  // namespace
