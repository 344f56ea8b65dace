// SPDX-License-Identifier: MIT
// qx5-demo's screenshots on desktops that users have: a window manager maps a window some time
// after the program asked, and a compositing one shows new pixels a frame or more after they
// were drawn. The pictures must show the window at start and the box when it opens, under each.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/program_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/theme_program.h"

namespace {

// Before the X headers: they make Status a macro.
int ExitStatus(const TProgramResult& Run) { return Run.Status; }

}  // namespace

// Last: the X headers' macros must not reach the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/support/x11_window_manager.h"

namespace {

// How many pixels of two pictures of one screen differ.
size_t Differing(const TPng& A, const TPng& B)
{
    if (A.Width != B.Width || A.Height != B.Height) return SIZE_MAX;
    size_t count = 0;
    for (size_t i = 0; i < A.Pixels.size(); ++i) count += A.Pixels[i] != B.Pixels[i];
    return count;
}

// The screen as the server shows it now, as the demo's pictures hold it (0xRRGGBB).
TPng ScreenNow(Display* D)
{
    const int width = DisplayWidth(D, DefaultScreen(D)), height = DisplayHeight(D, DefaultScreen(D));
    XImage* image = XGetImage(D, DefaultRootWindow(D), 0, 0, width, height, AllPlanes, ZPixmap);
    TPng out;
    if (!image) return out;
    out.Width = width;
    out.Height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.Pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return out;
}

}  // namespace

TEST(DemoScreenshotsOnDesktops, ThePicturesShowTheWindowAndTheBox)
{
    Display* D = XOpenDisplay(nullptr);
    ASSERT_NE(D, nullptr);
    for (TWindowManagerKind kind :
         {TWindowManagerKind::wmOpenbox, TWindowManagerKind::wmXfwm4, TWindowManagerKind::wmMutter}) {
        TWindowManagerProcess wm(D, kind);
        SCOPED_TRACE(wm.Info().Name);
        ASSERT_TRUE(wm.Running()) << "scripts/install-deps installs it";
        const TPng desktop = ScreenNow(D);
        TTempDir shots;
        const TProgramResult run =
            RunProgram({BuiltProgram("tools/demo/qx5-demo"), "--auto", "--screenshots", shots.Path()});
        ASSERT_EQ(ExitStatus(run), 0) << run.Err;
        const TPng start = ReadPng(shots.File("01-start.png"));
        const TPng transfer = ReadPng(shots.File("03-transfer.png"));
        const TPng box = ReadPng(shots.File("04-box-1.png"));
        ASSERT_FALSE(start.Pixels.empty() || transfer.Pixels.empty() || box.Pixels.empty());
        // The window is 378 x 398, the box 189 x 104: most of each differs from what it covers
        // (a late picture shows the bare desktop, or the memo where the box should be).
        EXPECT_GT(Differing(desktop, start), 100000u);
        EXPECT_GT(Differing(transfer, box), 12000u);
    }
    XCloseDisplay(D);
}
