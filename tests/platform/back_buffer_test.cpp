// SPDX-License-Identifier: MIT
#include "platform/headless_backend.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "platform/window_dc.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// A backend that keeps what it is shown has the window drawn into two buffers in turn, each
// brought up to date only where a drawing call reads it. Whatever a window does (paints that
// cover their update region or not, blends over last frame's pixels, copies within the window,
// a DC held across presents, a size change), the screen must show what a backend that copies
// shows after every step.
namespace {

constexpr uint32_t Blue = 0xFF0000FFu, Green = 0xFF00FF00u, Red = 0xFFFF0000u, Grey = 0xFFC0C0C0u;

// What the window's paint does with its DC, changed from step to step.
using TPaintAction = std::function<void(TDeviceContext&, HWND)>;

void DeliverAll()
{
    MSG msg;
    while (PeekMessage(msg, {}, 0, 0, PM_REMOVE)) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
}

std::vector<uint32_t> ScreenCopy(const TPixelView& v)
{
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < v.Height; ++y) out.insert(out.end(), v.Row(y), v.Row(y) + v.Width);
    return out;
}

void FillWith(TDeviceContext& dc, const TRect& r, uint32_t pixel)
{
    dc.FillRect(r, CreateSolidBrush(PixelToColor(pixel)));
}

// Runs the steps on a fresh window system whose backend keeps or copies, and answers the
// screen after each step.
std::vector<std::vector<uint32_t>> RunSteps(bool keeps, const TPoint& probe, std::vector<uint32_t>& probed)
{
    auto owned = std::make_unique<THeadlessBackend>();
    THeadlessBackend* backend = owned.get();
    backend->SetKeepsPresentedBuffers(keeps);
    StartWindowSystem(std::move(owned));

    TPaintAction paint = [](TDeviceContext& dc, HWND h) { FillWith(dc, GetClientRect(h), Grey); };
    TCreateWindowParams p;
    p.Style = WS_POPUP | WS_VISIBLE;
    p.X = 40;
    p.Y = 30;
    p.Width = 200;
    p.Height = 150;
    p.Proc = TWindowProc([&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_ERASEBKGND) return 1;
        if (m != WM_PAINT) return DefWindowProc(h, m, w, l);
        PAINTSTRUCT ps;
        TDeviceContext* dc = BeginPaint(h, ps);
        paint(*dc, h);
        EndPaint(h, ps);
        return 0;
    });
    const HWND h = CreateWindowEx(p);
    const auto repaint = [&](const TRect& area, TPaintAction action) {
        paint = std::move(action);
        InvalidateRect(h, &area, false);
        DeliverAll();
    };
    TLogFont font;
    font.FaceName = "DejaVu Sans";
    font.Height = -28;
    TDeviceContext* held = nullptr;

    const std::vector<std::function<void()>> steps = {
        [&] { DeliverAll(); },
        // Parts drawn one frame after another: the later buffer must still show the earlier.
        [&] {
            repaint(Rect(10, 10, 60, 40), [](TDeviceContext& dc, HWND) { FillWith(dc, Rect(10, 10, 60, 40), Blue); });
        },
        [&] {
            held = GetDC(h);  // kept open across the presents that follow
            repaint(Rect(100, 60, 180, 120),
                    [](TDeviceContext& dc, HWND) { FillWith(dc, Rect(100, 60, 180, 120), Green); });
        },
        // A paint that covers only part of its update region, and blends text over last frames' pixels.
        [&] {
            repaint(Rect(0, 0, 200, 150), [&](TDeviceContext& dc, HWND) {
                dc.SelectFont(TRealisedFont::Create(font));
                dc.SetBkMode(TRANSPARENT);
                dc.SetTextColor(RGB(128, 0, 0));
                dc.TextOut(20, 15, u"Ag");
                dc.TextOut(110, 70, u"Ag");
            });
        },
        // Copies and inversions within the window, outside a paint, read the last frames too.
        [&] {
            TDeviceContext* dc = GetDC(h);
            dc->BitBlt(120, 10, 50, 30, *dc, 10, 10, SRCCOPY);
            dc->InvertRect(Rect(0, 100, 200, 115));
            ReleaseDC(h, dc);
            PresentWindows();
        },
        // The DC taken two presents ago still draws into the buffer that will be shown next.
        [&] {
            FillWith(*held, Rect(150, 130, 170, 145), Red);
            ReleaseDC(h, held);
            PresentWindows();
        },
        // A size change between frames, then a small paint on the grown window.
        [&] {
            paint = [](TDeviceContext& dc, HWND hwnd) { FillWith(dc, GetClientRect(hwnd), Grey); };
            SetWindowPos(h, {}, 0, 0, 240, 170, SWP_NOMOVE | SWP_NOZORDER);
            DeliverAll();
        },
        [&] {
            repaint(Rect(200, 150, 230, 165),
                    [](TDeviceContext& dc, HWND) { FillWith(dc, Rect(200, 150, 230, 165), Blue); });
        },
        [&] { repaint(Rect(0, 0, 20, 20), [](TDeviceContext& dc, HWND) { FillWith(dc, Rect(0, 0, 20, 20), Red); }); },
    };
    std::vector<std::vector<uint32_t>> screens;
    for (const auto& step : steps) {
        step();
        screens.push_back(ScreenCopy(backend->Screen()));
        probed.push_back(backend->ScreenPixel(probe));
    }
    SetWindowProc(h, {});
    StopWindowSystem();
    return screens;
}

}  // namespace

TEST(BackBufferTest, AWindowShowsTheSameEveryStepWhetherTheBackendKeepsOrCopiesItsBuffer)
{
    // Inside the first blue part, drawn in the second step and never again until the window
    // is repainted whole at its new size (the sixth).
    const TPoint blue{40 + 12, 30 + 38};
    std::vector<uint32_t> keptProbe, copiedProbe;
    const auto kept = RunSteps(true, blue, keptProbe);
    const auto copied = RunSteps(false, blue, copiedProbe);
    ASSERT_EQ(kept.size(), copied.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        size_t differing = 0;
        for (size_t k = 0; k < kept[i].size(); ++k) differing += kept[i][k] != copied[i][k];
        EXPECT_EQ(differing, 0u) << "step " << i;
    }
    for (size_t i = 0; i < keptProbe.size(); ++i)
        EXPECT_EQ(keptProbe[i], i >= 1 && i <= 5 ? Blue : Grey) << "step " << i;
}
