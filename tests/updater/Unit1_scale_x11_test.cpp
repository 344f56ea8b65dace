// SPDX-License-Identifier: MIT
// The main window on a real X server (Xvfb) at the desktop's scale, chosen as a desktop chooses
// it: the Xft.dpi resource on the server (as xrdb sets it) or QX5_SCALE. The window grows with
// the factor, its memo's text is read back from the server at the larger size, the caption
// drags it under the real pointer (XTEST through xdotool) and a click on the scaled close button
// ends the program through its exit handler.
#include "controls/Gz_form.h"
#include "platform/display_scale.h"
#include "platform/x11_backend.h"
#include "tests/support/settle.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x11_window_system.h"
#include "tools/image_gen/image_gen.h"
#include "tools/updater/updater_window.h"
#include "updater/Unit1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Xlib's macros (Status, None, Bool) last, after every header that uses those names.
#include "tests/support/x11_desktop.h"
#include "tests/support/x11_window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The server's resource database as xrdb leaves it (empty: none), while this connection stays
// open: a server left without clients starts afresh, its resources gone.
class TServerResources {
public:
    explicit TServerResources(const std::string& Text) : FDisplay(XOpenDisplay(nullptr))
    {
        if (!FDisplay) return;
        const Window root = DefaultRootWindow(FDisplay);
        if (Text.empty()) XDeleteProperty(FDisplay, root, XA_RESOURCE_MANAGER);
        else
            XChangeProperty(FDisplay, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(Text.data()), static_cast<int>(Text.size()));
        XSync(FDisplay, False);
    }
    ~TServerResources()
    {
        if (FDisplay) XCloseDisplay(FDisplay);
    }
    TServerResources(const TServerResources&) = delete;
    TServerResources& operator=(const TServerResources&) = delete;
    bool Open() const { return FDisplay != nullptr; }

private:
    Display* FDisplay;
};

std::string Arg(int Value) { return std::to_string(Value); }

// Everything a user would see, checked in the process that ends with the window's close.
void OpenDragAndClose(double Scale, const std::vector<long>& IconSizes)
{
    TX11Backend* x11 = StartX11WindowSystem();
    if (!x11) std::_Exit(3);
    std::string wrong;
    const auto expect = [&](bool Holds, const std::string& What) {
        if (!Holds) wrong += What + "; ";
    };
    expect(DisplayScale() == Scale, "scale " + std::to_string(DisplayScale()));
    TTempDir dir;
    dir.Write(ImageFileName, ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 5));
    TCurrentDirectory here(dir.Path());
    // As the program makes it, with its icon.
    TForm1* form = CreateUpdaterWindow();
    form->Show();
    Settle(300);
    // Its resource's place, scaled, lies beyond the test server's 1280 x 1024 screen at 2.
    form->SetBounds(10, 10, form->Width(), form->Height());
    Settle(200);

    const TRect window = GetWindowRect(form->WindowHandle());
    expect(std::fabs(window.Width() - 378 * Scale) <= 3, "width " + Arg(window.Width()));
    expect(std::fabs(window.Height() - 398 * Scale) <= 3, "height " + Arg(window.Height()));
    const TNativeWindow native = GetNativeWindow(form->WindowHandle());
    x11->Sync();
    // The pictures a task bar picks from include the small and large icon at the scale.
    if (Display* peer = XOpenDisplay(nullptr)) {
        const std::vector<long> icon =
            Property(peer, static_cast<Window>(x11->XWindowOf(native)), "_NET_WM_ICON", XA_CARDINAL);
        XCloseDisplay(peer);
        std::vector<long> sizes;
        std::string listed;
        for (size_t at = 0; at + 2 <= icon.size(); at += 2 + static_cast<size_t>(icon[at] * icon[at + 1])) {
            sizes.push_back(icon[at]);
            listed += " " + std::to_string(icon[at]) + "x" + std::to_string(icon[at + 1]);
        }
        expect(sizes == IconSizes, "icon sizes" + listed);
    } else {
        expect(false, "no second connection");
    }
    const TCapturedImage shot = x11->CaptureWindow(native);
    expect(shot.Width == window.Width() && shot.Height == window.Height(), "captured size");
    // The memo's first lines, as the scale-1 window's test reads them, at the scale: the ink
    // grows with the area.
    const TPoint origin = form->mReceive->ClientToScreen({});
    int dark = 0;
    const int rows = static_cast<int>(40 * Scale), columns = static_cast<int>(200 * Scale);
    for (int32_t y = 0; y < rows && shot.Width > 0; ++y)
        for (int32_t x = 0; x < columns; ++x) {
            const uint32_t p =
                shot.Pixels[static_cast<size_t>(origin.Y - window.Top + y) * shot.Width + (origin.X - window.Left + x)];
            dark += (p & 0xFF) < 0x60;
        }
    expect(dark > 100 * Scale * Scale, "memo ink " + Arg(dark));

    // Dragged by its caption, left of the title.
    const int captionBottom = form->GzForm1->GetClientBounds().Top;
    const TPoint grip{window.Left + window.Width() / 4, window.Top + captionBottom / 2 + 1};
    RunXdotool({"mousemove", Arg(grip.X), Arg(grip.Y), "mousedown", "1"});
    Settle(100);
    RunXdotool({"mousemove", Arg(grip.X + 20), Arg(grip.Y + 15)});
    Settle(100);
    RunXdotool({"mousemove", Arg(grip.X + 40), Arg(grip.Y + 30), "mouseup", "1"});
    Settle(200);
    const TRect moved = GetWindowRect(form->WindowHandle());
    expect(moved.Left - window.Left == 40 && moved.Top - window.Top == 30,
           "dragged by " + Arg(moved.Left - window.Left) + "," + Arg(moved.Top - window.Top));

    const TRect close = form->GzForm1->GetCaptionButtonRect(kbiClose);
    expect(std::fabs(close.Width() - 17 * Scale) <= 1, "close button width " + Arg(close.Width()));
    form->OnExitProcess = [&](int Code) {
        std::fprintf(stderr, "closed with %d: %s\n", Code, wrong.empty() ? "ok" : wrong.c_str());
    };
    RunXdotool({"mousemove", Arg(moved.Left + (close.Left + close.Right) / 2),
                Arg(moved.Top + (close.Top + close.Bottom) / 2), "click", "1"});
    Settle(1000);
    std::fprintf(stderr, "still open: %s\n", wrong.c_str());
    std::_Exit(4);
}

TEST(Form1ScaleX11, FollowsTheDesktopsScale)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* Qx5Scale;
        const char* Resources;
        double Scale;
        std::vector<long> IconSizes;  // the program's three, then those made for the scale
    } cases[] = {
        {nullptr, "Xft.dpi:\t192\n", 2.0, {16, 32, 48, 64}},
        {"1.5", "Xft.dpi:\t192\n", 1.5, {16, 32, 48, 24}},  // the program's own variable over the desktop's
        {nullptr, "", 1.0, {16, 32, 48}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Scale);
        const TServerResources resources(c.Resources);
        ASSERT_TRUE(resources.Open()) << "no X display (this test runs under xvfb-run)";
        if (c.Qx5Scale) setenv("QX5_SCALE", c.Qx5Scale, 1);
        EXPECT_EXIT(OpenDragAndClose(c.Scale, c.IconSizes), ::testing::ExitedWithCode(0), "closed with 0: ok");
        unsetenv("QX5_SCALE");
    }
}

}  // namespace
