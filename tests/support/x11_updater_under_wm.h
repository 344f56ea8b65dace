// SPDX-License-Identifier: MIT
#pragma once
// The updater's main window started as the program starts it, under a real window manager on the
// test's X display, managed (it has WM_STATE) before a test begins. The update and exit buttons
// are counted instead of searching ports and ending the process.
#include "controls/Gz_form.h"
#include "platform/x11_backend.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x11_window_system.h"
#include "tools/image_gen/image_gen.h"
#include "tools/updater/updater_window.h"
#include "updater/Unit1.h"

#include <gtest/gtest.h>

#include <memory>

// Last: the X headers' macros must not reach the headers above.
#include "tests/support/x11_desktop.h"
#include "tests/support/x11_window_manager.h"

class TUpdaterUnderWindowManager {
protected:
    // Starts the window system, the window manager Kind and the window; a failure is fatal to the
    // test (the caller checks HasFatalFailure()).
    void StartUnder(TWindowManagerKind Kind)
    {
        X = StartX11WindowSystem();
        ASSERT_NE(X, nullptr) << "no X display (this test runs under xvfb-run)";
        D = XOpenDisplay(nullptr);
        ASSERT_NE(D, nullptr);
        Wm = std::make_unique<TWindowManagerProcess>(D, Kind);
        ASSERT_TRUE(Wm->Running()) << Wm->Info().Name << " did not start (scripts/install-deps installs it)";
        Dir.Write(ImageFileName, ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 5));
        Here = std::make_unique<TCurrentDirectory>(Dir.Path());
        Form = CreateUpdaterWindow();
        ASSERT_NE(Form, nullptr);
        Form->Button_Download->OnClick = TNotifyEvent([this](TObject*) { ++Updates; });
        Form->Button_Exit_System->OnClick = TNotifyEvent([](TObject*) {});
        Frame = Form->GzForm1;
        Form->Show();
        Native = GetNativeWindow(Form->WindowHandle());
        W = static_cast<Window>(X->XWindowOf(Native));
        ASSERT_TRUE(
            PumpUntil(*X, [&] { return !Property(D, W, "WM_STATE", XInternAtom(D, "WM_STATE", False)).empty(); }))
            << Wm->Info().Name << " does not manage the window (map state " << MapState() << ", visible "
            << IsWindowVisible(Form->WindowHandle()) << ")";
    }
    void StopAll()
    {
        if (Form) Form->Run().Comport.ClosePort();
        Application->DestroyComponents();
        Form = nullptr;
        Here.reset();
        Wm.reset();
        if (D) XCloseDisplay(D);
        D = nullptr;
        StopWindowSystem();
    }
    int MapState()
    {
        XWindowAttributes a{};
        return XGetWindowAttributes(D, W, &a) ? a.map_state : -1;
    }

    TX11Backend* X = nullptr;
    Display* D = nullptr;
    std::unique_ptr<TWindowManagerProcess> Wm;
    TTempDir Dir;
    std::unique_ptr<TCurrentDirectory> Here;
    TForm1* Form = nullptr;
    TGzForm* Frame = nullptr;
    TNativeWindow Native = 0;
    Window W = 0;
    int Updates = 0;
};
