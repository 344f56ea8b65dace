// The updater's window composition on a real X server (Xvfb): it opens, its pixels read back
// from the server show the texts, and a click delivered to a button through the window system
// runs the handler. The picture is written to main_window_x11.png in the working directory.
#include "framework/StdCtrls.h"
#include "platform/x11_backend.h"
#include "tests/support/main_window_composition.h"

#include <gtest/gtest.h>

namespace {

void Settle(uint32_t Ms)
{
    const uint64_t end = GetTickCount64() + Ms;
    do {
        Application->ProcessMessages();
        PresentWindows();
        WaitMessage(10);
    } while (GetTickCount64() < end);
    PresentWindows();
}

TEST(MainWindowX11, OpensAndAButtonClickRunsItsHandler)
{
    auto backend = TX11Backend::Open();
    ASSERT_NE(backend, nullptr) << "no X display (this test runs under xvfb-run)";
    TX11Backend* x11 = backend.get();
    StartWindowSystem(std::move(backend));
    Application->Initialize();

    TForm* form;
    Application->CreateForm(form);
    BuildMainWindowComposition(*form);
    auto* exitButton = dynamic_cast<TButton*>(form->FindComponent("Button_Exit_System"));
    auto* memo = dynamic_cast<TControl*>(form->FindComponent("mReceive"));
    ASSERT_TRUE(exitButton && memo);
    int clicks = 0;
    exitButton->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
    form->Show();
    Settle(300);

    const TNativeWindow native = GetNativeWindow(form->WindowHandle());
    x11->Sync();
    TCapturedImage shot = x11->CaptureWindow(native);
    ASSERT_EQ(shot.Width, form->Width());
    ASSERT_EQ(shot.Height, form->Height());
    EXPECT_TRUE(x11->WriteWindowPng(native, "main_window_x11.png"));
    // The memo's first lines are drawn: dark text pixels in its top-left corner.
    const TPoint origin = memo->ClientToScreen({});
    const TRect window = GetWindowRect(form->WindowHandle());
    int dark = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 200; ++x) {
            const uint32_t p = shot.Pixels[static_cast<size_t>(origin.Y - window.Top + y) * shot.Width + (origin.X - window.Left + x)];
            dark += (p & 0xFF) < 0x60;
        }
    EXPECT_GT(dark, 100);

    // A press and release on the button, as the window system hands them to it.
    const LPARAM centre = PointToLParam({exitButton->Width() / 2, exitButton->Height() / 2});
    SendMessage(exitButton->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessage(exitButton->Handle(), WM_LBUTTONUP, 0, centre);
    Settle(50);
    EXPECT_EQ(clicks, 1);

    Application->DestroyComponents();
    StopWindowSystem();
}

}  // namespace
