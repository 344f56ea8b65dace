// SPDX-License-Identifier: MIT
// The x11 backend on a real X server (run under Xvfb): windows are opened, drawn through a
// device context, presented, read back and checked, and the same picture shown on the headless
// backend comes out identical.
#include "platform/dc.h"
#include "platform/headless_backend.h"
#include "platform/x11_backend.h"
#include "tests/support/pixel_image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

// Last: the X headers' macros must not reach the headers above. The test is another X client
// that pokes at the backend's windows from outside.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr int32_t kW = 220, kH = 120;

// The sample picture: shapes and a line of Chinese and Latin text.
void DrawSample(TTestImage& img)
{
    TDeviceContext dc(img.View());
    dc.FillRect({0, 0, kW, kH}, CreateSolidBrush(RGB(212, 208, 200)));
    TRect edge{4, 4, 110, 40};
    dc.DrawEdge(edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    TLogFont lf;
    lf.FaceName = "華康細圓體";
    lf.Height = -12;
    dc.SelectFont(TRealisedFont::Create(lf));
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(u"更新韌體(&U)", edge, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SelectBrush(CreateSolidBrush(RGB(255, 0, 0)));
    dc.Ellipse(120, 4, 170, 40);
    dc.SelectBrush(CreateSolidBrush(RGB(0, 128, 255)));
    dc.RoundRect(176, 4, 216, 40, 10, 10);
    const TPoint star[] = {{20, 110}, {40, 50}, {60, 110}, {10, 70}, {70, 70}};
    dc.SetPolyFillMode(WINDING);
    dc.Polygon(star, 5);
    lf.FaceName = "MS Sans Serif";
    lf.Height = -11;
    dc.SelectFont(TRealisedFont::Create(lf));
    dc.SetTextColor(RGB(0, 0, 128));
    dc.TextOut(80, 60, u"Novu QX5  軟體更新程式");
    dc.DrawFocusRect({78, 58, 216, 76});
}

// Waits until the server has shown the window (its first exposure arrived).
struct TExposeSink : TBackendSink {
    int Exposed = 0;
    std::vector<TMouseEvent> Mouse;
    std::vector<TKeyEvent> Keys;
    int Closes = 0;
    void MouseInput(const TMouseEvent& e) override { Mouse.push_back(e); }
    void KeyInput(const TKeyEvent& e) override { Keys.push_back(e); }
    void CloseRequested(TNativeWindow) override { ++Closes; }
    void ExposeRequested(TNativeWindow, const TRect&) override { ++Exposed; }
    void NativeMoved(TNativeWindow, const TRect&) override {}
    void NativeActivated(TNativeWindow, bool) override {}
    void SystemChanged(TSystemChange) override {}
};

void Pump(TX11Backend& x, int rounds = 10)
{
    x.Sync();
    for (int i = 0; i < rounds; ++i) x.WaitForEvents(20);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

uint32_t Opaque(uint32_t p) { return p | 0xFF000000u; }

// One connection for the whole suite: Xvfb resets itself when its last client leaves, and a
// connection made during that reset is refused.
class X11Backend : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Shared = TX11Backend::Open().release(); }
    static void TearDownTestSuite()
    {
        delete Shared;
        Shared = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(Shared, nullptr) << "no X display (this test runs under xvfb-run)";
        X = Shared;
        X->SetSink(&Sink);
        Pump(*X);  // events left over from earlier tests
        Sink.Exposed = 0;
        Sink.Closes = 0;
        Sink.Mouse.clear();
        Sink.Keys.clear();
    }
    void TearDown() override
    {
        if (X) X->SetSink(nullptr);
    }
    static inline TX11Backend* Shared = nullptr;
    TX11Backend* X = nullptr;
    TExposeSink Sink;
};

TEST_F(X11Backend, APresentedWindowReadsBackAsDrawnAndMatchesHeadless)
{
    TTestImage img(kW, kH);
    DrawSample(img);

    const TNativeWindow w = X->CreateNativeWindow(Bounds(40, 30, kW, kH), false);
    X->SetNativeTitle(w, u"Novu QX5  軟體更新程式");
    X->ShowNativeWindow(w, true);
    Pump(*X);
    EXPECT_GT(Sink.Exposed, 0);
    X->Present(w, img.View(), {TRect{0, 0, kW, kH}});
    X->Sync();
    TCapturedImage shown = X->CaptureWindow(w);
    ASSERT_EQ(shown.Width, kW);
    ASSERT_EQ(shown.Height, kH);
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x)
            ASSERT_EQ(shown.Pixels[static_cast<size_t>(y) * kW + x], Opaque(img.At(x, y))) << x << "," << y;

    THeadlessBackend headless;
    const TNativeWindow hw = headless.CreateNativeWindow(Bounds(40, 30, kW, kH), false);
    headless.ShowNativeWindow(hw, true);
    headless.Present(hw, img.View(), {TRect{0, 0, kW, kH}});
    const std::string dir = ::testing::TempDir();
    ASSERT_TRUE(X->WriteWindowPng(w, dir + "/sample_x11.png"));
    ASSERT_TRUE(headless.WriteWindowPng(hw, dir + "/sample_headless.png"));
    const std::string a = ReadFile(dir + "/sample_x11.png"), b = ReadFile(dir + "/sample_headless.png");
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b) << "the two backends show different pictures";
    X->DestroyNativeWindow(w);
}

// A window's size changes by a little and by a lot, in one direction and both, each time
// presented whole in a picture of its own: the server shows each picture at its size, whatever
// the shared image held from the sizes before. The pictures are the program's own memory, and
// then a store in the backend's shared memory, as the window system keeps a back buffer (rows
// longer than the window, and a new segment when it outgrows its room).
TEST_F(X11Backend, AWindowShowsEachPictureAtEachSize)
{
    EXPECT_TRUE(X->UsesSharedMemory());  // before the test below turns it off
    for (TPixelMemory* memory : {static_cast<TPixelMemory*>(nullptr), X->BufferMemory()}) {
        SCOPED_TRACE(memory ? "a back buffer in shared memory" : "a picture of the program's");
        const TNativeWindow w = X->CreateNativeWindow(Bounds(300, 200, 80, 50), true);
        X->ShowNativeWindow(w, true);
        Pump(*X);
        const struct {
            int32_t Width, Height;
        } sizes[] = {{80, 50}, {84, 53}, {77, 49}, {90, 56}, {160, 100}, {30, 20}, {82, 51}, {120, 51}, {120, 70}};
        uint32_t tone = 0x10;
        TPixelStore store(memory);
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::to_string(size.Width) + "x" + std::to_string(size.Height));
            X->SetNativeBounds(w, Bounds(300, 200, size.Width, size.Height));
            Pump(*X);
            store.Resize(size.Width, size.Height, 0);
            // A gradient, so that a row read from the wrong place shows.
            const TPixelView picture = store.View();
            for (int32_t y = 0; y < size.Height; ++y)
                for (int32_t x = 0; x < size.Width; ++x)
                    picture.At(x, y) =
                        0xFF000000u | (tone << 16) | (static_cast<uint32_t>(y) << 8) | static_cast<uint32_t>(x);
            tone += 0x20;
            X->Present(w, picture, {TRect{0, 0, size.Width, size.Height}});
            X->Sync();
            const TCapturedImage shown = X->CaptureWindow(w);
            ASSERT_EQ(shown.Width, size.Width);
            ASSERT_EQ(shown.Height, size.Height);
            int wrong = 0;
            for (int32_t y = 0; y < size.Height; ++y)
                for (int32_t x = 0; x < size.Width; ++x)
                    wrong += shown.Pixels[static_cast<size_t>(y) * size.Width + x] != picture.At(x, y);
            EXPECT_EQ(wrong, 0);
        }
        X->DestroyNativeWindow(w);
    }
}

// A window without a background holds what lay beneath it until it is drawn, so the screen and
// the window agree before anything of the window shows: a screenshot must wait for a present
// that answers the window's exposure.
TEST_F(X11Backend, AWindowJustMappedIsNotOnScreenUntilAPresentAnswersItsExposure)
{
    const TNativeWindow w = X->CreateNativeWindow(Bounds(500, 300, 60, 40), true);
    X->ShowNativeWindow(w, true);
    X->Sync();
    EXPECT_FALSE(X->ShowsOnScreen(w)) << "the exposure still queued";
    Pump(*X);
    ASSERT_GT(Sink.Exposed, 0);
    EXPECT_FALSE(X->ShowsOnScreen(w)) << "told to the window system, not yet presented";
    TTestImage img(60, 40, 0xFF3060A0u);
    X->Present(w, img.View(), {TRect{0, 0, 60, 40}});
    X->Sync();
    EXPECT_TRUE(X->ShowsOnScreen(w));
    X->DestroyNativeWindow(w);
}

TEST_F(X11Backend, DirtyRectanglesOnlyUpdateTheirArea)
{
    EXPECT_TRUE(X->UsesSharedMemory());  // a local Xvfb offers it
    for (bool shm : {true, false}) {
        SCOPED_TRACE(shm ? "shared memory" : "XPutImage");
        if (!shm) X->DisableSharedMemory();
        TTestImage img(60, 40, 0xFF202020u);
        const TNativeWindow w = X->CreateNativeWindow(Bounds(300, 200, 60, 40), true);
        X->ShowNativeWindow(w, true);
        Pump(*X);
        X->Present(w, img.View(), {TRect{0, 0, 60, 40}});
        TDeviceContext dc(img.View());
        dc.FillRect({0, 0, 60, 40}, CreateSolidBrush(RGB(0, 255, 0)));
        X->Present(w, img.View(), {TRect{10, 10, 20, 20}});
        X->Sync();
        TCapturedImage shown = X->CaptureWindow(w);
        ASSERT_EQ(shown.Width, 60);
        EXPECT_EQ(shown.Pixels[15 * 60 + 15], 0xFF00FF00u);
        EXPECT_EQ(shown.Pixels[5 * 60 + 5], 0xFF202020u);
        EXPECT_EQ(shown.Pixels[15 * 60 + 25], 0xFF202020u);
        X->DestroyNativeWindow(w);
    }
}

// The screen DC's two halves on a real server: the root window reads back what the windows
// show, and pixels written onto the screen land over a window.
TEST_F(X11Backend, TheScreenReadsWhatWindowsShowAndTakesPixelsOverThem)
{
    TTestImage img(40, 30, 0xFF3060C0u);
    const TNativeWindow w = X->CreateNativeWindow(Bounds(500, 400, 40, 30), true);
    X->ShowNativeWindow(w, true);
    Pump(*X);
    X->Present(w, img.View(), {TRect{0, 0, 40, 30}});
    X->Sync();
    TTestImage read(60, 50);
    ASSERT_TRUE(X->ReadScreen(Bounds(490, 390, 60, 50), read.View()));
    EXPECT_EQ(Opaque(read.At(20, 20)), 0xFF3060C0u) << "inside the window";

    TTestImage mark(4, 4, 0xFFFF00FFu);
    X->WriteScreen(mark.View(), {510, 410}, {TRect{0, 0, 4, 4}});
    X->Sync();
    ASSERT_TRUE(X->ReadScreen(Bounds(490, 390, 60, 50), read.View()));
    EXPECT_EQ(Opaque(read.At(21, 21)), 0xFFFF00FFu) << "written over the window";
    EXPECT_EQ(Opaque(read.At(26, 26)), 0xFF3060C0u) << "only the written pixels";
    X->DestroyNativeWindow(w);
}

TEST_F(X11Backend, WindowShapeCutsTheWindowOnScreen)
{
    TTestImage img(50, 50, 0xFFFF00FFu);
    const TNativeWindow w = X->CreateNativeWindow(Bounds(500, 300, 50, 50), true);
    TRegion shape(TRect{10, 0, 50, 50});
    X->SetNativeShape(w, &shape);
    X->ShowNativeWindow(w, true);
    Pump(*X);
    X->Present(w, img.View(), {TRect{0, 0, 50, 50}});
    X->Sync();
    TCapturedImage screen = X->CaptureScreen();
    ASSERT_GT(screen.Width, 560);
    EXPECT_EQ(screen.Pixels[static_cast<size_t>(320) * screen.Width + 530], 0xFFFF00FFu);
    EXPECT_NE(screen.Pixels[static_cast<size_t>(320) * screen.Width + 505], 0xFFFF00FFu);
    X->SetNativeShape(w, nullptr);
    X->Present(w, img.View(), {TRect{0, 0, 50, 50}});
    X->Sync();
    screen = X->CaptureScreen();
    EXPECT_EQ(screen.Pixels[static_cast<size_t>(320) * screen.Width + 505], 0xFFFF00FFu);
    X->DestroyNativeWindow(w);
}

TEST_F(X11Backend, ServerEventsReachTheSink)
{
    const TNativeWindow w = X->CreateNativeWindow(Bounds(100, 400, 80, 60), true);
    X->ShowNativeWindow(w, true);
    Pump(*X);

    // Another client finds our window and sends it a click, a wheel turn and a key.
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    Window root = DefaultRootWindow(other), parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(other, root, &root, &parent, &children, &count);
    Window target = 0;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a{};
        XGetWindowAttributes(other, children[i], &a);
        if (a.x == 100 && a.y == 400 && a.width == 80) target = children[i];
    }
    if (children) XFree(children);
    ASSERT_NE(target, 0u);
    auto button = [&](int type, unsigned b) {
        XEvent e{};
        e.xbutton.type = type;
        e.xbutton.window = target;
        e.xbutton.root = root;
        e.xbutton.x = 5;
        e.xbutton.y = 6;
        e.xbutton.x_root = 105;
        e.xbutton.y_root = 406;
        e.xbutton.button = b;
        e.xbutton.state = ShiftMask;
        XSendEvent(other, target, False, 0, &e);
    };
    button(ButtonPress, 1);
    button(ButtonRelease, 1);
    button(ButtonPress, 5);
    XEvent key{};
    key.xkey.type = KeyPress;
    key.xkey.window = target;
    key.xkey.root = root;
    key.xkey.keycode = XKeysymToKeycode(other, 'a');
    XSendEvent(other, target, False, 0, &key);
    XSync(other, False);
    XCloseDisplay(other);
    Pump(*X);

    ASSERT_EQ(Sink.Mouse.size(), 3u);
    EXPECT_EQ(Sink.Mouse[0].Action, TMouseAction::maButtonDown);
    EXPECT_EQ(Sink.Mouse[0].Button, mbLeft);
    EXPECT_EQ(Sink.Mouse[0].Screen, (TPoint{105, 406}));
    EXPECT_TRUE(Sink.Mouse[0].Shift);
    EXPECT_EQ(Sink.Mouse[1].Action, TMouseAction::maButtonUp);
    EXPECT_EQ(Sink.Mouse[2].Action, TMouseAction::maWheel);
    EXPECT_EQ(Sink.Mouse[2].WheelDelta, -120);
    ASSERT_EQ(Sink.Keys.size(), 1u);
    EXPECT_EQ(Sink.Keys[0].VirtualKey, static_cast<uint32_t>('A'));
    EXPECT_EQ(Sink.Keys[0].Char, u'a');
    X->DestroyNativeWindow(w);
}

// The X window a backend window stands for, found by its position from another connection.
Window FindByPosition(Display* other, int32_t x, int32_t y)
{
    Window root = DefaultRootWindow(other), parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(other, root, &root, &parent, &children, &count);
    Window found = 0;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a{};
        XGetWindowAttributes(other, children[i], &a);
        if (a.x == x && a.y == y && a.map_state == IsViewable) found = children[i];
    }
    if (children) XFree(children);
    return found;
}

// Positions in the root's stacking order, bottom first.
int StackIndex(Display* other, Window w)
{
    Window root = DefaultRootWindow(other), parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(other, root, &root, &parent, &children, &count);
    int index = -1;
    for (unsigned i = 0; i < count; ++i)
        if (children[i] == w) index = static_cast<int>(i);
    if (children) XFree(children);
    return index;
}

TEST_F(X11Backend, GrabsHoldThePointerAndRestackingOrdersWindows)
{
    const TNativeWindow a = X->CreateNativeWindow(Bounds(700, 100, 40, 40), true);
    const TNativeWindow b = X->CreateNativeWindow(Bounds(720, 120, 40, 40), true);
    X->ShowNativeWindow(a, true);
    X->ShowNativeWindow(b, true);
    Pump(*X);
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    const Window wa = FindByPosition(other, 700, 100), wb = FindByPosition(other, 720, 120);
    ASSERT_NE(wa, 0u);
    ASSERT_NE(wb, 0u);

    X->GrabPointer(a);
    X->Sync();
    const Window otherWin = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(other, otherWin);
    XSync(other, False);
    EXPECT_EQ(XGrabPointer(other, otherWin, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, 0, 0, CurrentTime),
              AlreadyGrabbed);
    X->ReleasePointer();
    X->Sync();
    EXPECT_EQ(XGrabPointer(other, otherWin, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, 0, 0, CurrentTime),
              GrabSuccess);
    XUngrabPointer(other, CurrentTime);
    XDestroyWindow(other, otherWin);

    X->RestackNativeWindow(a, 0);  // a on top
    X->Sync();
    EXPECT_GT(StackIndex(other, wa), StackIndex(other, wb));
    X->RestackNativeWindow(a, b);  // a just below b
    X->Sync();
    EXPECT_EQ(StackIndex(other, wa) + 1, StackIndex(other, wb));
    XCloseDisplay(other);
    X->DestroyNativeWindow(a);
    X->DestroyNativeWindow(b);
}

TEST_F(X11Backend, ScreenFactsAndWindowManagerHints)
{
    const auto monitors = X->Monitors();
    ASSERT_FALSE(monitors.empty());
    EXPECT_EQ(monitors[0].Bounds, (TRect{0, 0, 1280, 1024}));
    EXPECT_EQ(monitors[0].WorkArea, (TRect{0, 0, 1280, 1024}));  // no window manager, no panels
    {
        // A window manager with a 34-pixel panel at the bottom announces the rest as work area.
        Display* wm = XOpenDisplay(nullptr);
        ASSERT_NE(wm, nullptr);
        const Atom workArea = XInternAtom(wm, "_NET_WORKAREA", False);
        const long area[4] = {0, 0, 1280, 990};
        XChangeProperty(wm, DefaultRootWindow(wm), workArea, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(area), 4);
        XSync(wm, False);
        EXPECT_EQ(X->Monitors()[0].WorkArea, (TRect{0, 0, 1280, 990}));
        XDeleteProperty(wm, DefaultRootWindow(wm), workArea);
        XCloseDisplay(wm);
    }
    const TInputSettings s = X->InputSettings();
    EXPECT_GT(s.KeyboardDelayMs, 0u);
    EXPECT_GT(s.KeyboardRepeatMs, 0u);
    const uint64_t t0 = X->NowMs();
    EXPECT_FALSE(X->WaitForEvents(30));
    EXPECT_GE(X->NowMs() - t0, 25u);

    // Opacity travels as the window manager's property.
    const TNativeWindow w = X->CreateNativeWindow(Bounds(10, 10, 20, 20), false);
    X->SetNativeOpacity(w, 128);
    X->Sync();
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    Window root = DefaultRootWindow(other), parent = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(other, root, &root, &parent, &children, &count);
    bool found = false;
    const Atom opacity = XInternAtom(other, "_NET_WM_WINDOW_OPACITY", False);
    for (unsigned i = 0; i < count; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(other, children[i], opacity, 0, 1, False, AnyPropertyType, &type, &format, &items,
                               &after, &data) == Success &&
            data && items == 1) {
            // 32-bit properties come back as longs, sign-extended.
            EXPECT_EQ(static_cast<uint32_t>(*reinterpret_cast<long*>(data)), 0x80808080u);
            found = true;
        }
        if (data) XFree(data);
    }
    if (children) XFree(children);
    XCloseDisplay(other);
    EXPECT_TRUE(found);
    X->DestroyNativeWindow(w);
}

}  // namespace
