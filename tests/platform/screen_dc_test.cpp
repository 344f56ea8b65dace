// SPDX-License-Identifier: MIT
// The screen as a drawing surface: a DC on the composed screen reads what the user sees and
// draws over the windows; XOR outlines drawn twice leave the screen as it was. The outline is
// written to screen_xor_outline.png in the build directory.
#include "platform/dc_scope.h"
#include "platform/system_metrics.h"
#include "tests/support/headless_window_test.h"

using ScreenDcTest = THeadlessWindowTest;

namespace {
// RGB(200, 0, 0) shows up in screen pixels as 0xC80000, since 200 is 0xC8.
constexpr COLORREF Red = RGB(200, 0, 0);
}  // namespace

class TScreenDcTest : public ScreenDcTest {
protected:
    HWND ShowRedWindow()
    {
        // The window covers x 100 to 160 and y 80 to 120, which is the box the points checked
        // below rely on.
        const HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(100, 80, 60, 40), {},
                                  TWindowProc([](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                                      if (m != WM_PAINT) return DefWindowProc(w, m, wp, lp);
                                      const TPaintScope paint(w);
                                      if (paint) paint.DC()->FillRect(GetClientRect(w), CreateSolidBrush(Red));
                                      return 0;
                                  }));
        // Pumping delivers WM_PAINT, so the red is on the screen before any test reads it.
        Pump();
        return h;
    }
};

TEST_F(TScreenDcTest, AScreenDCReadsTheComposedScreenInScreenCoordinates)
{
    ShowRedWindow();
    // An empty window handle gives a DC on the whole screen.
    const TWindowDCScope screen({});
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen.DC()->GetPixel(120, 90), Red) << "inside the window";
    EXPECT_EQ(screen.DC()->GetPixel(5, 5), GetSysColor(COLOR_BACKGROUND)) << "the desktop";
    // A copy out of the screen, as the show animation takes the background.
    std::vector<uint32_t> copy(10 * 10, 0);
    TDeviceContext into(TPixelView{copy.data(), 10, 10, 10});
    // The 10 by 10 copy from (95, 75) starts on the desktop. Its last pixel, (104, 84), lies
    // inside the window, so it is red.
    EXPECT_TRUE(into.BitBlt(0, 0, 10, 10, *screen.DC(), 95, 75, SRCCOPY));
    EXPECT_EQ(copy[0] & 0xFFFFFF, ColorToPixel(GetSysColor(COLOR_BACKGROUND)) & 0xFFFFFF);
    EXPECT_EQ(copy[9 * 10 + 9] & 0xFFFFFF, 0xC80000u);
}

TEST_F(TScreenDcTest, AnXorOutlineDrawnTwiceRestoresTheScreenAndShowsBetween)
{
    ShowRedWindow();
    const TPixelView composed = Backend->Screen();
    // The snapshot assumes a 1024 by 768 screen.
    const std::vector<uint32_t> before(composed.Bits, composed.Bits + 1024 * 768);
    const TRect outline = Rect(110, 70, 140, 100);  // across the window's top edge
    auto draw = [&] {
        const TWindowDCScope screen({});
        ASSERT_TRUE(screen);
        TDeviceContext& dc = *screen.DC();
        // XOR with white flips every colour bit, so drawing twice restores each pixel.
        // PS_INSIDEFRAME keeps the 2-pixel stroke inside the rectangle, and the hollow brush
        // leaves the interior alone, which is why (112, 90) stays unchanged.
        dc.SetROP2(R2_XORPEN);
        dc.SelectPen(CreatePen(PS_INSIDEFRAME, 2, RGB(255, 255, 255)));
        dc.SelectBrush(CreateHollowBrush());
        dc.Rectangle(outline.Left, outline.Top, outline.Right, outline.Bottom);
    };
    draw();
    EXPECT_TRUE(Backend->WriteScreenPng(QX5_BINARY_DIR "/screen_xor_outline.png"));
    // (110, 90) lies on the outline's left edge inside the window. (120, 70) lies on its top edge
    // above the window, over the desktop.
    const uint32_t onWindow = Backend->ScreenPixel({110, 90});
    const uint32_t onDesk = Backend->ScreenPixel({120, 70});
    EXPECT_EQ(onWindow & 0xFFFFFF, 0xC80000u ^ 0xFFFFFFu) << "drawn over the window";
    EXPECT_EQ(onDesk & 0xFFFFFF, (ColorToPixel(GetSysColor(COLOR_BACKGROUND)) ^ 0xFFFFFFu) & 0xFFFFFF);
    EXPECT_EQ(Backend->ScreenPixel({112, 90}), before[90 * 1024 + 112]) << "hollow inside, 2 pixels wide";
    draw();
    const TPixelView after = Backend->Screen();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.Bits));
}

TEST_F(TScreenDcTest, AWindowThatRepaintsCoversWhatWasDrawnOnTheScreen)
{
    const HWND h = ShowRedWindow();
    {
        const TWindowDCScope screen({});
        ASSERT_TRUE(screen);
        // One blue patch goes inside the window and the other onto bare desktop.
        screen.DC()->FillRect(Rect(110, 85, 120, 95), CreateSolidBrush(RGB(0, 0, 255)));
        screen.DC()->FillRect(Rect(10, 10, 20, 20), CreateSolidBrush(RGB(0, 0, 255)));
    }
    EXPECT_EQ(Backend->ScreenPixel({115, 90}) & 0xFFFFFF, 0x0000FFu);
    // Repainting covers only the window's own area, so the desktop patch survives.
    InvalidateRect(h, nullptr, true);
    Pump();
    EXPECT_EQ(Backend->ScreenPixel({115, 90}) & 0xFFFFFF, 0xC80000u) << "the window painted over it";
    EXPECT_EQ(Backend->ScreenPixel({15, 15}) & 0xFFFFFF, 0x0000FFu) << "no window there";
}

TEST_F(TScreenDcTest, AHeldScreenDCShowsItsDrawingAtEachPresentAndReleasesOnce)
{
    ShowRedWindow();
    // A DC held without a scope stays open. PresentWindows shows what it has drawn, and R2_NOT
    // inverts the desktop colour under the line.
    TDeviceContext* dc = GetDC({});
    ASSERT_NE(dc, nullptr);
    dc->SetROP2(R2_NOT);
    dc->MoveTo(0, 300);
    dc->LineTo(50, 300);
    PresentWindows();
    EXPECT_EQ(Backend->ScreenPixel({10, 300}) & 0xFFFFFF,
              (ColorToPixel(GetSysColor(COLOR_BACKGROUND)) ^ 0xFFFFFFu) & 0xFFFFFF);
    // The first release returns 1; a second release of the same DC returns 0.
    EXPECT_EQ(ReleaseDC({}, dc), 1);
    EXPECT_EQ(ReleaseDC({}, dc), 0);
}
