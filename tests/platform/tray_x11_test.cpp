// SPDX-License-Identifier: MIT
// The x11 backend's notification area on a real X server (run under Xvfb), with this test as
// the tray: no selection owner means no tray; with one, an icon asks to be docked, carries the
// embedding information and its tip, draws its picture once embedded and reports clicks; an
// icon outlives its tray and docks into the next one that announces itself.
#include "platform/messages.h"
#include "platform/x11_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Last: the X headers' macros must not reach the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

struct TTraySink : TBackendSink {
    std::vector<uint32_t> Tray;
    void MouseInput(const TMouseEvent&) override {}
    void KeyInput(const TKeyEvent&) override {}
    void CloseRequested(TNativeWindow) override {}
    void ExposeRequested(TNativeWindow, const TRect&) override {}
    void NativeMoved(TNativeWindow, const TRect&) override {}
    void NativeActivated(TNativeWindow, bool) override {}
    void SystemChanged(TSystemChange) override {}
    void TrayIconInput(uint64_t, uint32_t MouseMessage) override { Tray.push_back(MouseMessage); }
};

void Pump(TX11Backend& X)
{
    X.Sync();
    for (int i = 0; i < 10; ++i) X.WaitForEvents(20);
}

// The test's own connection, acting as the tray.
class TTray {
public:
    TTray() : Dpy(XOpenDisplay(nullptr)) {}
    ~TTray()
    {
        if (!Dpy) return;
        if (Owner) XDestroyWindow(Dpy, Owner);
        XCloseDisplay(Dpy);
    }
    void Own()
    {
        Owner = XCreateSimpleWindow(Dpy, DefaultRootWindow(Dpy), 0, 0, 100, 30, 0, 0, 0x808080);
        XMapWindow(Dpy, Owner);
        XSetSelectionOwner(Dpy, Selection(), Owner, CurrentTime);
        XSync(Dpy, False);
    }
    Atom Selection()
    {
        const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(Dpy));
        return XInternAtom(Dpy, name.c_str(), False);
    }
    // A manager that takes a selection tells the root's structure listeners.
    void AnnounceManager()
    {
        XEvent ev{};
        ev.xclient.type = ClientMessage;
        ev.xclient.window = DefaultRootWindow(Dpy);
        ev.xclient.message_type = XInternAtom(Dpy, "MANAGER", False);
        ev.xclient.format = 32;
        ev.xclient.data.l[0] = CurrentTime;
        ev.xclient.data.l[1] = static_cast<long>(Selection());
        ev.xclient.data.l[2] = static_cast<long>(Owner);
        XSendEvent(Dpy, DefaultRootWindow(Dpy), False, StructureNotifyMask, &ev);
        XSync(Dpy, False);
    }
    // Embedded as a tray does it: reparented into the tray and mapped.
    void Embed(Window Icon)
    {
        XReparentWindow(Dpy, Icon, Owner, 4, 4);
        XMapWindow(Dpy, Icon);
        XSync(Dpy, False);
    }
    bool Viewable(Window W)
    {
        XWindowAttributes a{};
        return XGetWindowAttributes(Dpy, W, &a) && a.map_state == IsViewable;
    }
    // The window of the next dock request, 0 when none comes.
    Window NextDockRequest(TX11Backend& X)
    {
        const Atom opcode = XInternAtom(Dpy, "_NET_SYSTEM_TRAY_OPCODE", False);
        for (int i = 0; i < 50; ++i) {
            X.Sync();
            while (XPending(Dpy)) {
                XEvent ev;
                XNextEvent(Dpy, &ev);
                if (ev.type == ClientMessage && ev.xclient.message_type == opcode && ev.xclient.data.l[1] == 0)
                    return static_cast<Window>(ev.xclient.data.l[2]);
            }
            X.WaitForEvents(10);
        }
        return 0;
    }
    std::vector<long> LongProperty(Window W, const char* Name)
    {
        std::vector<long> out;
        ReadProperty(W, Name, 16, [&](int Format, unsigned char* Data, unsigned long Count) {
            if (Format == 32) out.assign(reinterpret_cast<long*>(Data), reinterpret_cast<long*>(Data) + Count);
        });
        return out;
    }
    std::string Name(Window W)
    {
        std::string out;
        ReadProperty(W, "_NET_WM_NAME", 64, [&](int, unsigned char* Data, unsigned long Count) {
            out.assign(reinterpret_cast<char*>(Data), Count);
        });
        return out;
    }
    // Hands a window property's format, data and item count to Use when the window has it.
    template <typename TUse>
    void ReadProperty(Window W, const char* Name, long Length, TUse&& Use)
    {
        const Atom atom = XInternAtom(Dpy, Name, False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(Dpy, W, atom, 0, Length, False, AnyPropertyType, &type, &format, &count, &after,
                               &data) == Success &&
            data)
            Use(format, data, count);
        if (data) XFree(data);
    }
    void Click(Window W, unsigned Button)
    {
        for (int type : {ButtonPress, ButtonRelease}) {
            XEvent ev{};
            ev.xbutton.type = type;
            ev.xbutton.window = W;
            ev.xbutton.button = Button;
            ev.xbutton.time = ++LastTime;
            ev.xbutton.same_screen = True;
            XSendEvent(Dpy, W, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &ev);
        }
        XSync(Dpy, False);
    }

    Display* Dpy;
    Window Owner = 0;
    unsigned long LastTime = 1000;
};

// The backend under test, its events gathered, and a 16 x 16 icon picture of one colour.
class X11Tray : public testing::Test {
protected:
    void SetUp() override
    {
        x = TX11Backend::Open();
        ASSERT_NE(x, nullptr) << "no X display (this test runs under xvfb-run)";
        x->SetSink(&sink);
    }
    void TearDown() override
    {
        if (x) x->SetSink(nullptr);
    }
    TPixelView Picture(uint32_t Colour)
    {
        picture.assign(16 * 16, Colour);
        return {picture.data(), 16, 16, 16};
    }

    std::unique_ptr<TX11Backend> x;
    TTraySink sink;
    std::vector<uint32_t> picture;
};

TEST_F(X11Tray, AnIconDocksIntoTheSelectionOwnerAndReportsClicks)
{
    const TPixelView view = Picture(0xFFFF0000u);  // opaque red
    EXPECT_FALSE(x->TrayAvailable()) << "nobody owns the tray selection yet";
    EXPECT_FALSE(x->AddTrayIcon(1, view, "QX5"));

    TTray tray;
    ASSERT_NE(tray.Dpy, nullptr);
    tray.Own();
    ASSERT_TRUE(x->TrayAvailable());
    ASSERT_TRUE(x->AddTrayIcon(1, view, "QX5 軟體更新"));
    const Window icon = tray.NextDockRequest(*x);
    ASSERT_NE(icon, 0u);
    EXPECT_EQ(static_cast<uint64_t>(icon), x->TrayIconWindow(1));
    EXPECT_EQ(tray.LongProperty(icon, "_XEMBED_INFO"), (std::vector<long>{0, 1}));
    EXPECT_EQ(tray.Name(icon), "QX5 軟體更新");

    // Embedded, the icon paints itself.
    tray.Embed(icon);
    Pump(*x);
    XImage* shown = XGetImage(tray.Dpy, icon, 10, 10, 1, 1, AllPlanes, ZPixmap);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(XGetPixel(shown, 0, 0) & 0xFFFFFF, 0xFF0000u);
    XDestroyImage(shown);

    tray.Click(icon, 1);
    tray.Click(icon, 1);
    tray.Click(icon, 3);
    Pump(*x);
    EXPECT_EQ(sink.Tray, (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                                                WM_RBUTTONDOWN, WM_RBUTTONUP}));

    x->RemoveTrayIcon(1);
    EXPECT_EQ(x->TrayIconWindow(1), 0u);
}

// An icon drawn as an outline takes the click in its middle too: a pointer press through the X
// server lands on the window under the pointer, and the transparent middle must not let it
// fall through to the tray. Where the picture is transparent the tray's background shows.
TEST_F(X11Tray, AnOutlineIconTakesAClickInItsMiddle)
{
    TTray tray;
    ASSERT_NE(tray.Dpy, nullptr);
    tray.Own();
    picture.assign(16 * 16, 0u);  // transparent, with a two-pixel opaque frame
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (x < 2 || y < 2 || x >= 14 || y >= 14) picture[static_cast<size_t>(y * 16 + x)] = 0xFF0000FFu;
    ASSERT_TRUE(x->AddTrayIcon(1, TPixelView{picture.data(), 16, 16, 16}, "QX5"));
    const Window icon = tray.NextDockRequest(*x);
    ASSERT_NE(icon, 0u);
    tray.Embed(icon);
    Pump(*x);
    XImage* shown = XGetImage(tray.Dpy, icon, 0, 0, 16, 16, AllPlanes, ZPixmap);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(XGetPixel(shown, 0, 0) & 0xFFFFFF, 0x0000FFu) << "the outline is drawn";
    EXPECT_EQ(XGetPixel(shown, 8, 8) & 0xFFFFFF, 0x808080u) << "the tray shows through the middle";
    XDestroyImage(shown);

    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(tray.Dpy, icon, DefaultRootWindow(tray.Dpy), 8, 8, &rootX, &rootY, &child);
    ASSERT_EQ(system(("xdotool mousemove " + std::to_string(rootX) + " " + std::to_string(rootY) + " click 1").c_str()),
              0)
        << "xdotool (scripts/install-deps installs it)";
    Pump(*x);
    EXPECT_EQ(sink.Tray, (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    x->RemoveTrayIcon(1);
}

TEST_F(X11Tray, AnIconDocksAgainWhenTheTrayRestarts)
{
    const TPixelView view = Picture(0xFF00FF00u);
    TTray tray;
    ASSERT_NE(tray.Dpy, nullptr);
    tray.Own();
    ASSERT_TRUE(x->AddTrayIcon(7, view, "QX5"));
    const Window icon = tray.NextDockRequest(*x);
    ASSERT_NE(icon, 0u);

    // The tray lets the selection go and takes it again, as a restarted tray does.
    XSetSelectionOwner(tray.Dpy, tray.Selection(), None, CurrentTime);
    XSync(tray.Dpy, False);
    Pump(*x);
    EXPECT_FALSE(x->TrayAvailable());
    XSetSelectionOwner(tray.Dpy, tray.Selection(), tray.Owner, CurrentTime);
    tray.AnnounceManager();
    EXPECT_EQ(tray.NextDockRequest(*x), icon) << "the icon asks to be docked again";
    x->RemoveTrayIcon(7);
}

TEST_F(X11Tray, AnIconOutlivesATrayThatEndsWithItEmbedded)
{
    const TPixelView view = Picture(0xFF0000FFu);
    {
        TTray first;
        ASSERT_NE(first.Dpy, nullptr);
        first.Own();
        ASSERT_TRUE(x->AddTrayIcon(3, view, "QX5"));
        const Window icon = first.NextDockRequest(*x);
        ASSERT_NE(icon, 0u);
        first.Embed(icon);
        Pump(*x);
    }  // the tray's connection closes: its windows go, and the icon's window with them
    Pump(*x);
    EXPECT_FALSE(x->TrayAvailable());
    const Window waiting = static_cast<Window>(x->TrayIconWindow(3));
    ASSERT_NE(waiting, 0u) << "the icon is kept";

    TTray second;
    ASSERT_NE(second.Dpy, nullptr);
    EXPECT_FALSE(second.Viewable(waiting)) << "no stray window on the desktop meanwhile";
    second.Own();
    second.AnnounceManager();
    const Window docked = second.NextDockRequest(*x);
    EXPECT_EQ(docked, waiting);
    ASSERT_NE(docked, 0u);
    second.Embed(docked);
    Pump(*x);
    second.Click(docked, 1);
    Pump(*x);
    EXPECT_EQ(sink.Tray, (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    x->RemoveTrayIcon(3);
}

}  // namespace
