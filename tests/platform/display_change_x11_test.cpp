// SPDX-License-Identifier: MIT
// Monitor changes on a real X server (run under Xvfb): another client resizes the screen through
// RandR, as a display settings tool does, and every top-level window hears of it once.
#include "platform/messages.h"
#include "platform/system_metrics.h"
#include "platform/window.h"
#include "platform/x11_backend.h"
#include "tests/support/headless_window_test.h"
#include "tests/support/x11_window_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

// Last: the X headers' macros must not reach the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace {

// Another client that sets the screen and its one output to a size, making the mode when the
// server has none of that size.
class TScreenResizer {
public:
    TScreenResizer() : D(XOpenDisplay(nullptr)) {}
    ~TScreenResizer()
    {
        if (D) XCloseDisplay(D);
    }
    TScreenResizer(const TScreenResizer&) = delete;
    TScreenResizer& operator=(const TScreenResizer&) = delete;

    bool Resize(int W, int H)
    {
        if (!D) return false;
        const Window root = DefaultRootWindow(D);
        XRRScreenResources* res = XRRGetScreenResources(D, root);
        if (!res || res->ncrtc < 1 || res->noutput < 1) return false;
        RRMode mode = 0;
        for (int i = 0; i < res->nmode; ++i)
            if (static_cast<int>(res->modes[i].width) == W && static_cast<int>(res->modes[i].height) == H)
                mode = res->modes[i].id;
        if (!mode) {
            std::string name = std::to_string(W) + "x" + std::to_string(H);
            XRRModeInfo info{};
            info.width = static_cast<unsigned>(W);
            info.height = static_cast<unsigned>(H);
            info.hTotal = info.width + 160;
            info.vTotal = info.height + 30;
            info.dotClock = static_cast<unsigned long>(info.hTotal) * info.vTotal * 60;
            info.name = name.data();
            info.nameLength = static_cast<unsigned>(name.size());
            mode = XRRCreateMode(D, root, &info);
            XRRAddOutputMode(D, res->outputs[0], mode);
        }
        // The screen always holds the output's picture: grow the screen first, shrink it last.
        // The root's size as the server has it now (this connection's screen record is not updated).
        Window ignored = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        XGetGeometry(D, root, &ignored, &x, &y, &width, &height, &border, &depth);
        const bool growing = W > static_cast<int>(width) || H > static_cast<int>(height);
        const int mmW = W * 254 / 960, mmH = H * 254 / 960;  // 96 dots per inch
        if (growing) XRRSetScreenSize(D, root, W, H, mmW, mmH);
        const Status set =
            XRRSetCrtcConfig(D, res, res->crtcs[0], CurrentTime, 0, 0, mode, RR_Rotate_0, res->outputs, 1);
        if (!growing) XRRSetScreenSize(D, root, W, H, mmW, mmH);
        XRRFreeScreenResources(res);
        XSync(D, False);
        return set == RRSetConfigSuccess;
    }

private:
    Display* D;
};

class DisplayChangeX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        X = StartX11WindowSystem();
        ASSERT_NE(X, nullptr) << "no X display (this test runs under xvfb-run)";
    }
    // The windows' procedures capture the test's recorders: they end with the default one.
    void TearDown() override
    {
        if (!X) return;
        for (HWND h = GetTopWindow({}); h; h = GetWindow(h, GW_HWNDNEXT)) Unhook(h);
        StopWindowSystem();
    }
    static void Unhook(HWND h)
    {
        SetWindowProc(h, {});
        for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) Unhook(c);
    }

    HWND MakeWindow(UINT style, TRect bounds, HWND parent, TWindowProc proc)
    {
        TCreateWindowParams p;
        p.Style = style;
        p.X = bounds.Left;
        p.Y = bounds.Top;
        p.Width = bounds.Width();
        p.Height = bounds.Height();
        p.Parent = parent;
        p.Proc = std::move(proc);
        return CreateWindowEx(p);
    }

    // Dispatches our messages until Done holds or the time is up.
    bool PumpUntil(const std::function<bool()>& Done, std::chrono::milliseconds Limit = std::chrono::seconds(2))
    {
        const auto end = std::chrono::steady_clock::now() + Limit;
        do {
            X->Sync();
            MSG msg;
            while (PeekMessage(msg, {}, 0, 0, PM_REMOVE)) DispatchMessage(msg);
            if (Done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < end);
        return Done();
    }

    TX11Backend* X = nullptr;
};

TEST_F(DisplayChangeX11, EveryTopLevelWindowHearsOfTheScreenResizedOnceWithItsNewSize)
{
    TRecorder shown, hidden, owned, child;
    for (TRecorder* r : {&shown, &hidden, &owned, &child}) r->Watch = {WM_DISPLAYCHANGE};
    const HWND a = MakeWindow(WS_CAPTION | WS_VISIBLE, Bounds(40, 40, 200, 100), {}, shown.Proc());
    const HWND b = MakeWindow(WS_POPUP, Bounds(300, 60, 120, 80), {}, hidden.Proc());
    MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(5, 5, 50, 20), a, child.Proc());
    MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(500, 300, 60, 60), b, owned.Proc());
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));  // the windows' own events

    TScreenResizer resizer;
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280) << "the test's server starts at 1280x1024";
    const int sizes[][2] = {{1024, 768}, {800, 600}, {1280, 1024}};
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        for (TRecorder* r : {&shown, &hidden, &owned, &child}) r->Clear();
        ASSERT_TRUE(resizer.Resize(w, h));
        EXPECT_TRUE(PumpUntil([&] {
            return shown.Count(WM_DISPLAYCHANGE) && hidden.Count(WM_DISPLAYCHANGE) && owned.Count(WM_DISPLAYCHANGE);
        }));
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));  // any later notice of the same change
        for (TRecorder* r : {&shown, &hidden, &owned}) {
            ASSERT_EQ(r->Count(WM_DISPLAYCHANGE), 1u);
            EXPECT_EQ(r->Seen.back().LParam, MAKELPARAM(w, h));
        }
        EXPECT_EQ(child.Count(WM_DISPLAYCHANGE), 0u);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), w);
        EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), h);
    }
}

}  // namespace
