// The x11 backend's notification area on a real X server (run under Xvfb), with this test as
// the tray: no selection owner means no tray; with one, an icon asks to be docked, carries the
// embedding information and its tip, draws its picture once embedded and reports clicks.
#include "platform/messages.h"
#include "platform/x11_backend.h"

#include <gtest/gtest.h>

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
        const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(Dpy));
        XSetSelectionOwner(Dpy, XInternAtom(Dpy, name.c_str(), False), Owner, CurrentTime);
        XSync(Dpy, False);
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
        const Atom atom = XInternAtom(Dpy, Name, False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<long> out;
        if (XGetWindowProperty(Dpy, W, atom, 0, 16, False, AnyPropertyType, &type, &format, &count, &after, &data) == Success && data &&
            format == 32)
            out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
        if (data) XFree(data);
        return out;
    }
    std::string Name(Window W)
    {
        const Atom atom = XInternAtom(Dpy, "_NET_WM_NAME", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::string out;
        if (XGetWindowProperty(Dpy, W, atom, 0, 64, False, AnyPropertyType, &type, &format, &count, &after, &data) == Success && data)
            out.assign(reinterpret_cast<char*>(data), count);
        if (data) XFree(data);
        return out;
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

TEST(X11Tray, AnIconDocksIntoTheSelectionOwnerAndReportsClicks)
{
    auto x = TX11Backend::Open();
    ASSERT_NE(x, nullptr) << "no X display (this test runs under xvfb-run)";
    TTraySink sink;
    x->SetSink(&sink);
    std::vector<uint32_t> picture(16 * 16, 0xFFFF0000u);  // opaque red
    const TPixelView view{picture.data(), 16, 16, 16};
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

    // Embedded as a tray does it: reparented into the tray and mapped; the icon paints itself.
    XReparentWindow(tray.Dpy, icon, tray.Owner, 4, 4);
    XMapWindow(tray.Dpy, icon);
    XSync(tray.Dpy, False);
    Pump(*x);
    XImage* shown = XGetImage(tray.Dpy, icon, 10, 10, 1, 1, AllPlanes, ZPixmap);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(XGetPixel(shown, 0, 0) & 0xFFFFFF, 0xFF0000u);
    XDestroyImage(shown);

    tray.Click(icon, 1);
    tray.Click(icon, 1);
    tray.Click(icon, 3);
    Pump(*x);
    EXPECT_EQ(sink.Tray, (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP}));

    x->RemoveTrayIcon(1);
    EXPECT_EQ(x->TrayIconWindow(1), 0u);
    x->SetSink(nullptr);
}

}  // namespace
