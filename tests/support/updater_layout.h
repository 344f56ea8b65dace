// SPDX-License-Identifier: MIT
#pragma once
// Where the main window's controls lie, for a test that drives the real program from outside:
// the program's window is made from the same resource and theme, so a window made here
// (headless, never shown) has the same layout.
#include "controls/Gz_button.h"
#include "controls/Gz_memo.h"
#include "platform/headless_backend.h"
#include "tests/support/temp_dir.h"
#include "tools/image_gen/image_gen.h"
#include "updater/Unit1.h"

#include <functional>

// The middle of the control Pick chooses, from the window's top left corner.
inline TPoint UpdaterControlOffset(const std::function<const TControl&(const TForm1&)>& Pick)
{
    TTempDir dir;
    dir.Write(ImageFileName, ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 5));
    TCurrentDirectory here(dir.Path());
    StartWindowSystem(std::make_unique<THeadlessBackend>());
    Application->Initialize();
    TForm1* form = nullptr;
    Application->CreateForm(form);
    const TControl& control = Pick(*form);
    const TPoint centre = control.ClientToScreen({control.Width() / 2, control.Height() / 2});
    const TRect window = GetWindowRect(form->WindowHandle());
    Application->DestroyComponents();
    StopWindowSystem();
    return {centre.X - window.Left, centre.Y - window.Top};
}
