// SPDX-License-Identifier: MIT
// qx5-theme view [THEME]... [--screenshot FILE.png]: the project's own controls in a live
// window, in the first THEME (aqua without one), with every built-in and every THEME a key or
// a menu choice away. With --screenshot, or where no display opens, the window is drawn on the
// in-memory screen and written as a PNG instead.
#include <algorithm>
#include <cstdio>

#include "framework/Accessibility.h"
#include "framework/Forms.h"
#include "platform/headless_backend.h"
#include "platform/png.h"
#include "platform/window.h"
#include "platform/x11_backend.h"
#include "theme/Gz_theme.h"
#include "tools/theme/theme_command.h"
#include "tools/theme/theme_open.h"
#include "tools/theme/theme_view.h"

namespace {

// The window as the screen shows it, corners of a shaped frame included.
bool WriteWindowPicture(THeadlessBackend& Screen, HWND Window, const std::string& Path, std::string& Error)
{
    const TPixelView screen = Screen.Screen();
    const TRect r = IntersectRect(GetWindowRect(Window), TRect{0, 0, screen.Width, screen.Height});
    if (r.IsEmpty()) {
        Error = "the window is off the screen";
        return false;
    }
    const TPixelView window{screen.Row(r.Top) + r.Left, r.Width(), r.Height(), screen.Stride};
    return WritePng(Path, window, false, &Error);
}

int RunView(const TToolArgs& Args)
{
    const std::vector<TViewerTheme> themes = ViewerThemes(Args.Positional);
    // Every theme given is read once now, so that a wrong name stops the viewer at once.
    for (const TViewerTheme& t : themes)
        if (t.IsFile) OpenTheme(t.Source);
    const std::string first = Args.Positional.empty() ? "aqua" : Args.Positional.front();
    int start = 0;
    while (themes[static_cast<size_t>(start)].Source != first) ++start;

    Args.ApplyScale(true);
    std::unique_ptr<TBackend> backend;
    if (!Args.Has("--screenshot")) backend = TX11Backend::Open();
    const bool live = backend != nullptr;
    if (!backend) backend = std::make_unique<THeadlessBackend>();
    auto* headless = dynamic_cast<THeadlessBackend*>(backend.get());
    StartWindowSystem(std::move(backend));
    Application->Initialize();
    Application->SetTitle("qx5-theme view");

    int status = 0;
    {
        TThemeViewer viewer(themes, start);
        if (live) {
            viewer.Form().OnClose = TCloseEvent([](TObject*, TCloseAction&) { Application->Terminate(); });
            // The viewer runs its own loop rather than the application's Run, which would start it.
            StartAccessibility();
            viewer.Show();
            while (!Application->Terminated()) Application->HandleMessage();
        } else {
            viewer.Form().Show();
            Application->ProcessMessages();
            const std::string output = Args.Has("--screenshot")
                                           ? Args.Required("--screenshot")
                                           : ThemeShortName(themes[static_cast<size_t>(start)].Source) + "-view.png";
            std::string error;
            if (!WriteWindowPicture(*headless, viewer.Form().WindowHandle(), output, error)) {
                std::fprintf(stderr, "qx5-theme: %s\n", error.c_str());
                status = 1;
            } else if (!Args.Has("--screenshot")) {
                std::printf("no display: wrote %s\n", output.c_str());
            }
        }
    }
    StopAccessibility();
    StopWindowSystem();
    return status;
}

}  // namespace

const TCommand ViewCommand{
    "view",
    "[THEME]... [--scale F] [--screenshot FILE.png]",
    "a live window of the project's controls in the first THEME (default aqua): 1 to 9 or a right click switch themes, "
    "a saved "
    "THEME file is shown again; --screenshot (or no display) writes the window as a PNG; --scale draws it at F "
    "instead of the desktop's scale",
    {ScaleOption, {"--screenshot", "FILE.png"}},
    0,
    64,
    RunView,
};
