// SPDX-License-Identifier: MIT
// The main window on a real X server (Xvfb): it opens with its composition, its pixels read back
// from the server show the memo's text, and a press and release on a button reach its handler.
// The picture is written to main_window_x11.png in the build directory.
#include "platform/x11_backend.h"
#include "tests/support/settle.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x11_window_system.h"
#include "tools/image_gen/image_gen.h"
#include "updater/Unit1.h"

#include <gtest/gtest.h>

namespace {

TEST(Form1X11, OpensAndAButtonClickReachesItsHandler)
{
    TX11Backend* x11 = StartX11WindowSystem();
    ASSERT_NE(x11, nullptr) << "no X display (this test runs under xvfb-run)";
    Application->Initialize();
    TTempDir dir;
    dir.Write(ImageFileName, ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 5));
    TCurrentDirectory here(dir.Path());

    TForm1* form = nullptr;
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    // The exit button would end the process: the test counts its clicks instead.
    int clicks = 0;
    form->Button_Exit_System->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
    form->Show();
    Settle(300);

    const TNativeWindow native = GetNativeWindow(form->WindowHandle());
    x11->Sync();
    TCapturedImage shot = x11->CaptureWindow(native);
    ASSERT_EQ(shot.Width, form->Width());
    ASSERT_EQ(shot.Height, form->Height());
    EXPECT_TRUE(x11->WriteWindowPng(native, QX5_BINARY_DIR "/main_window_x11.png"));
    const TPoint origin = form->mReceive->ClientToScreen({});
    const TRect window = GetWindowRect(form->WindowHandle());
    int dark = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 200; ++x) {
            const uint32_t p =
                shot.Pixels[static_cast<size_t>(origin.Y - window.Top + y) * shot.Width + (origin.X - window.Left + x)];
            dark += (p & 0xFF) < 0x60;
        }
    EXPECT_GT(dark, 100);

    const HWND button = form->Button_Exit_System->Handle();
    const LPARAM centre =
        PointToLParam({form->Button_Exit_System->Width() / 2, form->Button_Exit_System->Height() / 2});
    SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessage(button, WM_LBUTTONUP, 0, centre);
    Settle(50);
    EXPECT_EQ(clicks, 1);

    form->Run().Comport.ClosePort();
    Application->DestroyComponents();
    StopWindowSystem();
}

}  // namespace
