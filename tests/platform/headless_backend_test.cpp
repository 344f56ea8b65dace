// SPDX-License-Identifier: MIT
#include "platform/png.h"
#include "platform/system_metrics.h"
#include "platform/window_dc.h"
#include "tests/support/headless_window_test.h"

#include <png.h>

#include <cstdio>
#include <string>

using HeadlessBackendTest = THeadlessWindowTest;

namespace {

// Drives the headless backend through the platform's window calls and checks what reaches its
// screen. The tests cover painting and clicks, PNG output, the ordering of title drawing and owed
// paints, when and how much is presented, window regions, layered alpha, stacking, held device
// contexts and resizing. Each test builds windows through the THeadlessWindowTest fixture or
// MakeFrame, calls Pump, then reads pixels back through ScreenPixel, Screen, WindowPixels or a
// decoded PNG. DecodePng uses libpng's simplified API, and TDecodedPng::At repacks RGBA bytes into
// 0xAARRGGBB so file pixels compare against the same constants as backend pixels.
constexpr UINT FrameStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE;
// Opaque colours in 0xAARRGGBB form, as At builds them: alpha in the top byte, then red, green and
// blue.
constexpr uint32_t Red = 0xFFFF0000u, Green = 0xFF00FF00u, White = 0xFFFFFFFFu;

struct TDecodedPng {
    uint32_t Width = 0, Height = 0;
    std::vector<uint8_t> Rgba;
    uint32_t At(int32_t x, int32_t y) const
    {
        // Pixels are four bytes each with rows Width pixels apart; the offset is computed in
        // size_t rather than int.
        const uint8_t* p = &Rgba[(static_cast<size_t>(y) * Width + x) * 4];
        return (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
};

bool DecodePng(const std::string& path, TDecodedPng& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Setting the format after begin_read asks libpng to convert whatever the file holds to 8-bit
    // RGBA. PNG_IMAGE_SIZE then gives width × height × 4 bytes.
    image.format = PNG_FORMAT_RGBA;
    out.Width = image.width;
    out.Height = image.height;
    out.Rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 lets libpng use the packed stride for the chosen format.
    return png_image_finish_read(&image, nullptr, out.Rgba.data(), 0, nullptr) != 0;
}

// A child that fills itself red, and green once clicked.
struct TClickPanel {
    bool Clicked = false;
    TWindowProc Proc()
    {
        return TWindowProc([this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            // A click only records state and invalidates without erasing. The colour change
            // happens on the next WM_PAINT, so a test must Pump after clicking to see green.
            if (m == WM_LBUTTONDOWN) {
                Clicked = true;
                InvalidateRect(h, nullptr, false);
                return 0;
            }
            if (m != WM_PAINT) return DefWindowProc(h, m, w, l);
            PAINTSTRUCT ps;
            TDeviceContext* dc = BeginPaint(h, ps);
            dc->FillRect(GetClientRect(h), CreateSolidBrush(Clicked ? RGB(0, 255, 0) : RGB(255, 0, 0)));
            EndPaint(h, ps);
            return 0;
        });
    }
};

HWND MakeFrame(TRect bounds)
{
    TCreateWindowParams p;
    p.Style = FrameStyle;
    p.X = bounds.Left;
    p.Y = bounds.Top;
    p.Width = bounds.Width();
    p.Height = bounds.Height();
    // Erasing paints this white, and several tests read it where no child covers the client area.
    p.Background = RGB(255, 255, 255);
    return CreateWindowEx(p);
}

}  // namespace

TEST_F(HeadlessBackendTest, AWindowWithAChildIsPaintedClickedAndWrittenAsPng)
{
    TClickPanel panel;
    const HWND top = MakeFrame(Bounds(100, 80, 320, 240));
    const HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(40, 50, 100, 60), top, panel.Proc());
    Pump();

    // The centre of the 100 × 60 child and a point just inside the frame's client area are
    // converted to screen coordinates for reading back.
    TPoint centre{50, 30};
    ClientToScreen(child, centre);
    TPoint clientCorner{2, 2};
    ClientToScreen(top, clientCorner);
    // The frame's top is at y = 80, so moving past the sizing border plus three pixels lands
    // inside the caption bar. x = 150 lies within the frame's 100–420 span.
    const TPoint caption{150, 80 + GetSystemMetrics(SM_CXFRAME) + 3};
    EXPECT_EQ(Backend->ScreenPixel(centre), Red);
    EXPECT_EQ(Backend->ScreenPixel(clientCorner), White) << "erased with the window's background";
    EXPECT_EQ(Backend->ScreenPixel(caption), ColorToPixel(GetSysColor(COLOR_ACTIVECAPTION)));
    // No window covers (10, 10), so it shows the desktop background colour.
    EXPECT_EQ(Backend->ScreenPixel(Point(10, 10)), ColorToPixel(GetSysColor(COLOR_BACKGROUND)));

    Backend->InjectClick(centre);
    Pump();
    EXPECT_TRUE(panel.Clicked);
    EXPECT_EQ(Backend->ScreenPixel(centre), Green);

    // The screen PNG holds the whole 1024 × 768 headless screen, so the same screen coordinates
    // index it.
    const std::string path = ::testing::TempDir() + "qx5-headless-screen.png";
    ASSERT_TRUE(Backend->WriteScreenPng(path));
    TDecodedPng png;
    ASSERT_TRUE(DecodePng(path, png));
    EXPECT_EQ(png.Width, 1024u);
    EXPECT_EQ(png.Height, 768u);
    EXPECT_EQ(png.At(centre.X, centre.Y), Green);
    EXPECT_EQ(png.At(clientCorner.X, clientCorner.Y), White);
    EXPECT_EQ(png.At(caption.X, caption.Y), ColorToPixel(GetSysColor(COLOR_ACTIVECAPTION)));
    std::remove(path.c_str());

    const std::string windowPath = ::testing::TempDir() + "qx5-headless-window.png";
    ASSERT_TRUE(Backend->WriteWindowPng(GetNativeWindow(top), windowPath));
    ASSERT_TRUE(DecodePng(windowPath, png));
    EXPECT_EQ(png.Width, 320u);
    // The window PNG holds the 320-pixel-wide frame alone, so screen points are shifted by the
    // frame's origin (100, 80).
    EXPECT_EQ(png.At(centre.X - 100, centre.Y - 80), Green);
    std::remove(windowPath.c_str());
}

TEST_F(HeadlessBackendTest, ATitleSetWhileTheFrameOwesAPaintIsDrawnOnceByThatPaint)
{
    const HWND h = MakeFrame(Bounds(100, 80, 320, 240));
    Pump();
    TWindowSurface s;
    // A surface holds until the window is presented: taken again for each look.
    const auto pixels = [&] {
        EXPECT_TRUE(GetWindowSurface(h, true, s));
        std::vector<uint32_t> out;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) out.push_back(s.View.At(s.Origin.X + x, s.Origin.Y + y));
        return out;
    };
    SetWindowText(h, u"更新 QX5");  // drawn at once
    const auto titled = pixels();
    SetWindowText(h, u"");
    // Clearing the title must change the frame's pixels; otherwise the later comparisons could not
    // show whether a title was drawn.
    ASSERT_NE(pixels(), titled);

    // RDW_FRAME leaves the frame owing a paint. The surface is then flooded green so that any
    // drawing done before that paint would show.
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    ASSERT_TRUE(GetWindowSurface(h, true, s));
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) s.View.At(s.Origin.X + x, s.Origin.Y + y) = Green;
    // Setting the title now must not draw anything, because the pending paint will draw the frame.
    SetWindowText(h, u"更新 QX5");
    EXPECT_EQ(pixels(), std::vector<uint32_t>(320 * 240, Green)) << "drawn before the paint it owes";
    Pump();
    // Once pumped, the owed paint redraws the whole frame with the new title, giving exactly the
    // first titled image.
    EXPECT_EQ(pixels(), titled);
}

TEST_F(HeadlessBackendTest, AWindowUpdatedDuringAPaintPassIsPresentedOnceWhenThePassEnds)
{
    TClickPanel panel;
    const HWND top = MakeFrame(Bounds(100, 80, 320, 240));
    // The lambda below captures this by reference before it is assigned; it is set before any
    // paint runs because Pump comes after.
    HWND other{};
    // A child whose paint handler has the other repainted at once, as a control updates a part,
    // and then goes on drawing.
    const HWND updating = MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 50), top,
                                     TWindowProc([&](HWND h, UINT m, WPARAM w, LPARAM l) {
                                         if (m != WM_PAINT) return DefWindowProc(h, m, w, l);
                                         PAINTSTRUCT ps;
                                         TDeviceContext* dc = BeginPaint(h, ps);
                                         InvalidateRect(other, nullptr, false);
                                         UpdateWindow(other);
                                         dc->FillRect(GetClientRect(h), CreateSolidBrush(RGB(255, 255, 255)));
                                         EndPaint(h, ps);
                                         return LRESULT{0};
                                     }));
    other = MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(150, 10, 50, 50), top, panel.Proc());
    Pump();
    const size_t before = Backend->PresentCount();
    // Repainting the frame and all children runs the updating child's paint, which forces the
    // other child to paint in the middle of the pass.
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    Pump();
    // Despite the nested UpdateWindow, the whole pass reaches the screen in a single present.
    EXPECT_EQ(Backend->PresentCount() - before, 1u);
    TPoint centre{25, 25};
    ClientToScreen(other, centre);
    // The pixel is red because Clicked is still false.
    EXPECT_EQ(Backend->ScreenPixel(centre), Red);
    // Outside a paint pass the update is presented at once.
    panel.Clicked = true;
    InvalidateRect(other, nullptr, false);
    UpdateWindow(other);
    EXPECT_EQ(Backend->PresentCount() - before, 2u);
    EXPECT_EQ(Backend->ScreenPixel(centre), Green);
    (void)updating;
}

TEST_F(HeadlessBackendTest, TheScreenHonoursWindowRegionsOpacityAndStacking)
{
    const HWND back = MakeFrame(Bounds(0, 0, 200, 200));
    // The popup at (50, 50), sized 100 × 100, overlaps the frame's client area. Its pixels are
    // drawn directly through GetDC rather than by a paint handler.
    const HWND front = MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(50, 50, 100, 100));
    TDeviceContext* dc = GetDC(front);
    dc->FillRect(Rect(0, 0, 100, 100), CreateSolidBrush(RGB(0, 0, 255)));
    ReleaseDC(front, dc);
    Pump();
    EXPECT_EQ(Backend->ScreenPixel(Point(60, 60)), 0xFF0000FFu);

    // A window region cuts the corner: the window below shows through.
    const TRegion round = TRegion::FromEllipse(Rect(0, 0, 100, 100));
    SetWindowRgn(front, &round, true);
    Pump();
    // (51, 51) lies in the square's corner outside the ellipse, so the frame's white client shows
    // through. (100, 100) is the centre and stays blue.
    EXPECT_EQ(Backend->ScreenPixel(Point(51, 51)), White);
    EXPECT_EQ(Backend->ScreenPixel(Point(100, 100)), 0xFF0000FFu);

    // A point read alone is the point of the whole screen composed, over every edge of both.
    const auto expectPointsAsTheScreen = [&](const char* What) {
        const TPixelView screen = Backend->Screen();
        int wrong = 0;
        // The 220 × 220 area covers both windows, since the frame ends at 200 and the popup at
        // 150, plus a margin of desktop.
        for (int32_t y = 0; y < 220; ++y)
            for (int32_t x = 0; x < 220; ++x) wrong += Backend->ScreenPixel(Point(x, y)) != screen.At(x, y);
        EXPECT_EQ(wrong, 0) << What;
    };
    expectPointsAsTheScreen("shaped");

    // At alpha 128 the blue popup is blended about half over white. Blue stays above 0x80 while
    // red falls to roughly 0x7F, which the check bounds loosely between 0x70 and 0xFF.
    SetLayeredWindowAlpha(front, 128);
    expectPointsAsTheScreen("translucent");
    const uint32_t blended = Backend->ScreenPixel(Point(100, 100));
    EXPECT_GT(blended & 0xFF, 0x80u);
    EXPECT_LT((blended >> 16) & 0xFF, 0xFFu) << "half of the white below shows";
    EXPECT_GT((blended >> 16) & 0xFF, 0x70u);

    // Raising the frame puts it first in StackingOrder and hides the popup where the two overlap.
    BringWindowToTop(back);
    EXPECT_EQ(Backend->StackingOrder().front(), GetNativeWindow(back));
    EXPECT_EQ(Backend->ScreenPixel(Point(100, 100)), White);
    expectPointsAsTheScreen("restacked");
}

TEST_F(HeadlessBackendTest, OnlyTheRepaintedAreaIsPresented)
{
    TClickPanel panel;
    const HWND top = MakeFrame(Bounds(0, 0, 300, 200));
    const HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 50), top, panel.Proc());
    Pump();
    const size_t before = Backend->PresentCount();
    // This is a 10 × 10 area inside the 50 × 50 child.
    const TRect part = Rect(5, 5, 10, 10);
    InvalidateRect(child, &part, false);
    Pump();
    EXPECT_EQ(Backend->PresentCount(), before + 1);
    TRect presented{};
    // Presented rectangles are in the top-level window's coordinates. The child-relative area is
    // therefore offset by the child's position within the frame before comparing.
    for (const TRect& r : Backend->LastPresented()) presented = UnionRect(presented, r);
    TRect childOnScreen = GetWindowRect(child);
    const TRect topOnScreen = GetWindowRect(top);
    const TRect expected = OffsetRect(part, childOnScreen.Left - topOnScreen.Left, childOnScreen.Top - topOnScreen.Top);
    EXPECT_EQ(presented, expected);
}

TEST_F(HeadlessBackendTest, AHeldDeviceContextFollowsItsWindow)
{
    const HWND top = MakeFrame(Bounds(0, 0, 300, 200));
    const HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 50), top);
    Pump();
    // The DC is taken before the move and kept afterwards. Its drawing must then land at the
    // child's new position.
    TDeviceContext* dc = GetDC(child);
    MoveWindow(child, 100, 60, 50, 50, true);
    Pump();
    dc->FillRect(Rect(0, 0, 50, 50), CreateSolidBrush(RGB(255, 0, 0)));
    // PresentWindows pushes what the held DC drew, since no paint pass presents it.
    PresentWindows();
    TPoint p{1, 1};
    ClientToScreen(child, p);
    EXPECT_EQ(Backend->ScreenPixel(p), Red);
    // The old place was repainted with the parent's background.
    TPoint old{11, 11};
    ClientToScreen(top, old);
    EXPECT_EQ(Backend->ScreenPixel(old), White);
    // The first release returns 1, and releasing the same DC a second time returns 0.
    EXPECT_EQ(ReleaseDC(child, dc), 1);
    EXPECT_EQ(ReleaseDC(child, dc), 0);
}

TEST_F(HeadlessBackendTest, PngRefusesWhatItCannotWrite)
{
    uint32_t pixel = 0xFF112233u;
    std::string error;
    // Writing into a directory that does not exist fails, and the error text names the path. An
    // empty view is refused as well.
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", TPixelView{&pixel, 1, 1, 1}, false, &error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
    EXPECT_FALSE(WritePng(::testing::TempDir() + "empty.png", TPixelView{}, false, &error));

    const std::string path = ::testing::TempDir() + "qx5-alpha.png";
    // Alpha 0x80 and alpha 0x00 check that, with alpha kept, even a fully transparent pixel keeps
    // its colour in the file.
    uint32_t pixels[2] = {0x80FF0000u, 0x0000FF00u};
    ASSERT_TRUE(WritePng(path, TPixelView{pixels, 2, 1, 2}, true));
    TDecodedPng png;
    ASSERT_TRUE(DecodePng(path, png));
    EXPECT_EQ(png.At(0, 0), 0x80FF0000u);
    EXPECT_EQ(png.At(1, 0), 0x0000FF00u);
    std::remove(path.c_str());
}

TEST_F(HeadlessBackendTest, HeldDeviceContextsArePresentedAtAMeasuredPace)
{
    const HWND top = MakeFrame(Bounds(0, 0, 300, 200));
    Pump();
    // A held window DC is presented when the queue is polled, but not on every poll; the backend's
    // clock sets the pace.
    TDeviceContext* dc = GetWindowDC(top);
    MSG msg;
    PeekMessage(msg, {}, 0, 0, PM_REMOVE);
    const size_t first = Backend->PresentCount();
    // Polling the queue again and again does not send the held area each time.
    for (int i = 0; i < 5; ++i) PeekMessage(msg, {}, 0, 0, PM_REMOVE);
    EXPECT_EQ(Backend->PresentCount(), first);
    dc->FillRect(Rect(0, 0, 10, 10), CreateSolidBrush(RGB(255, 0, 0)));
    // Once the clock moves on by 20, the next poll presents exactly once and the red square
    // appears.
    Backend->AdvanceClock(20);
    PeekMessage(msg, {}, 0, 0, PM_REMOVE);
    EXPECT_EQ(Backend->PresentCount(), first + 1);
    EXPECT_EQ(Backend->ScreenPixel(Point(1, 1)), Red);
    ReleaseDC(top, dc);
}

TEST_F(HeadlessBackendTest, AResizedWindowShowsWhatItPresentedUntilItPresentsAgain)
{
    const HWND top = MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 100, 80));
    TDeviceContext* dc = GetDC(top);
    dc->FillRect(Rect(0, 0, 100, 80), CreateSolidBrush(RGB(255, 0, 0)));
    ReleaseDC(top, dc);
    Pump();
    const TNativeWindow native = GetNativeWindow(top);
    // Resizes without moving, restacking or activating, then returns the pixels the backend shows
    // for the native window.
    const auto resize = [&](int32_t w, int32_t h) {
        SetWindowPos(top, {}, 0, 0, w, h, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        return Backend->WindowPixels(native);
    };
    // Before the window paints at its new size, the screen keeps its old pixels at the top left
    // (north-west gravity) and shows black where it grew.
    TPixelView shown = resize(120, 90);
    ASSERT_EQ(shown.Width, 120);
    ASSERT_EQ(shown.Height, 90);
    EXPECT_EQ(shown.At(99, 79), Red);
    // Opaque black fills the new column at x = 100 and the new row at y = 80.
    EXPECT_EQ(shown.At(100, 0), 0xFF000000u);
    EXPECT_EQ(shown.At(0, 80), 0xFF000000u);
    // Pixels cut off by a smaller size do not come back when it grows again.
    resize(120, 60);
    shown = resize(120, 90);
    EXPECT_EQ(shown.At(50, 70), 0xFF000000u);
    EXPECT_EQ(Backend->ScreenPixel(Point(50, 70)), 0xFF000000u);
    EXPECT_EQ(Backend->ScreenPixel(Point(50, 50)), Red);
}
