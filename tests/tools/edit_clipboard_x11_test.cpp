// SPDX-License-Identifier: MIT
// Copy and paste between our edits and another program on a real X server, with real keys
// (XTEST through xdotool) and xclip as the other program: the updater's log memo copied with
// Ctrl+A and Ctrl+C, a drag selection read as PRIMARY, and xclip's text pasted into the theme
// viewer's one-line edit by Ctrl+V and by its edit menu (written to edit_menu_x11.png).
#include "controls/Gz_edit.h"
#include "framework/Forms.h"
#include "platform/clipboard.h"
#include "platform/png.h"
#include "platform/x11_backend.h"
#include "tests/support/settle.h"
#include "tests/support/temp_dir.h"
#include "tests/support/x11_clipboard_peer.h"
#include "tests/support/x11_window_system.h"
#include "theme/Gz_theme_manager.h"
#include "tools/image_gen/image_gen.h"
#include "tools/theme/theme_view.h"
#include "updater/Unit1.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

// Last: the X headers' macros must not reach the headers above.
#include "tests/support/x11_window_manager.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/support/x11_find_window.h"

namespace {

// Real keys or pointer actions, our window answering meanwhile.
void Xdotool(const std::vector<std::string>& Args)
{
    ASSERT_TRUE(RunXdotool(Args)) << "xdotool (scripts/install-deps installs it)";
    Settle(150);
}

std::string At(int32_t V) { return std::to_string(V); }

// What the screen shows, read through a connection of its own (ours may be inside a menu's loop).
void WriteRootPng(const std::string& Path);

class EditClipboardX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("LC_ALL", "C", 1);
        X = StartX11WindowSystem();
        ASSERT_NE(X, nullptr) << "needs an X server (xvfb-run)";
        Application->Initialize();
    }
    void TearDown() override
    {
        Application->DestroyComponents();
        StopWindowSystem();
        FinalizeThemeManager();
        unsetenv("LC_ALL");
    }
    TX11Backend* X = nullptr;
};

TEST_F(EditClipboardX11, UpdaterLogCopiedWithKeysAndSelectedWithTheMouse)
{
    TTempDir dir;
    dir.Write(ImageFileName, ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 5));
    TCurrentDirectory here(dir.Path());
    TForm1* form = nullptr;
    Application->CreateForm(form);
    form->Show();
    Settle(300);
    // No window manager gives the keyboard here: the window takes it as one would.
    X->FocusNativeWindow(GetNativeWindow(form->WindowHandle()));
    // The log as the run writes it.
    form->Clean_Memo();
    form->Print_Str_to_Memo("清除FLASH開始: Mon Mar 05 09:04:07 2007");
    form->Print_Str_to_Memo("更新完成.");
    Settle(100);
    const TPoint memo = form->mReceive->ClientToScreen({20, 6});
    Xdotool({"mousemove", At(memo.X), At(memo.Y), "click", "1"});
    Xdotool({"key", "ctrl+a", "ctrl+c"});
    const TPeerResult copied = RunXclip({"-o", "-selection", "clipboard"});
    ASSERT_TRUE(copied.Ok);
    EXPECT_EQ(copied.Output, "清除FLASH開始: Mon Mar 05 09:04:07 2007\n更新完成.\n");

    // A drag over the first line's start is the current selection.
    Xdotool({"mousemove", At(memo.X - 18), At(memo.Y), "mousedown", "1"});
    Xdotool({"mousemove", At(memo.X + 60), At(memo.Y)});
    Xdotool({"mouseup", "1"});
    const TPeerResult primary = RunXclip({"-o", "-selection", "primary"});
    ASSERT_TRUE(primary.Ok);
    EXPECT_FALSE(primary.Output.empty());
    EXPECT_EQ(std::string("清除FLASH開始: Mon Mar 05 09:04:07 2007").rfind(primary.Output, 0), 0u) << primary.Output;
    form->Run().Comport.ClosePort();
}

TEST_F(EditClipboardX11, ViewerEditTakesXclipsTextByKeysAndByItsMenu)
{
    TThemeViewer viewer(ViewerThemes({}), 0);
    viewer.Form().Show();
    Settle(300);
    X->FocusNativeWindow(GetNativeWindow(viewer.Form().WindowHandle()));
    TGzEdit& edit = *viewer.Controls().Edit;
    const TPoint inside = edit.ClientToScreen({10, edit.Height() / 2});
    Xdotool({"mousemove", At(inside.X), At(inside.Y), "click", "1"});

    ASSERT_TRUE(OfferWithXclip("clipboard", "貼上 from xclip\nsecond line"));
    Xdotool({"key", "ctrl+a", "ctrl+v"});
    EXPECT_EQ(edit.Text(), "貼上 from xclip");  // a one-line edit takes the first line

    ASSERT_TRUE(OfferWithXclip("clipboard", "by the menu"));
    Xdotool({"key", "ctrl+a"});
    // The desktop speaks Traditional Chinese: so do the menu's captions (貼上(&P) is Paste).
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    // The menu's loop runs inside our message loop: the right-click and the menu's Paste key come
    // from a peer that does not wait for us, and another connection takes the menu's picture
    // while it is open.
    std::thread shot([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        WriteRootPng(QX5_BINARY_DIR "/edit_menu_x11.png");
    });
    const pid_t peer = fork();
    if (peer == 0) {
        execlp("xdotool", "xdotool", "click", "3", "sleep", "1.2", "key", "p", nullptr);
        _exit(127);
    }
    Settle(2000);
    shot.join();
    int status = 0;
    waitpid(peer, &status, 0);
    EXPECT_EQ(edit.Text(), "by the menu");
}

// The screen's pixels in Area, through connection D.
std::vector<unsigned long> ScreenPixels(Display* D, const TRect& Area)
{
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(D, DefaultRootWindow(D), Area.Left, Area.Top, static_cast<unsigned>(Area.Width()),
                              static_cast<unsigned>(Area.Height()), AllPlanes, ZPixmap);
    if (!image) return pixels;
    for (int y = 0; y < Area.Height(); ++y)
        for (int x = 0; x < Area.Width(); ++x) pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return pixels;
}

// What the desktop sees of a window while a paste waits: another program covers the window and
// uncovers it (how long until it shows its face again), and a window manager pings it (how long
// until it answers). Each step starts after DelayMs.
struct TDesktopPeer {
    TRect Area;
    Window Top = 0;
    std::vector<unsigned long> Shown;  // the window's face before the paste
    std::atomic<int64_t> RepaintMs{-1}, PingMs{-1};

    void Run(int DelayMs)
    {
        Display* d = XOpenDisplay(nullptr);
        if (!d) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(DelayMs));
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.background_pixel = 0xFF00FF;
        const Window cover =
            XCreateWindow(d, DefaultRootWindow(d), Area.Left, Area.Top, Area.Width(), Area.Height(), 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
        XMapRaised(d, cover);
        XSync(d, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        XUnmapWindow(d, cover);
        XSync(d, False);
        const auto uncovered = std::chrono::steady_clock::now();
        auto since = [](auto Start) {
            return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - Start)
                .count();
        };
        while (since(uncovered) < 1000) {
            // The caret may blink in between: a face that differs in a few pixels is the same face.
            const std::vector<unsigned long> now = ScreenPixels(d, Area);
            size_t differ = 0;
            for (size_t i = 0; i < now.size() && i < Shown.size(); ++i) differ += now[i] != Shown[i];
            if (now.size() == Shown.size() && differ * 100 < Shown.size()) {
                RepaintMs = since(uncovered);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
        const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False), ping = XInternAtom(d, "_NET_WM_PING", False);
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = Top;
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(ping);
        e.xclient.data.l[1] = 4711;
        e.xclient.data.l[2] = static_cast<long>(Top);
        const auto sent = std::chrono::steady_clock::now();
        XSendEvent(d, Top, False, NoEventMask, &e);
        XFlush(d);
        while (since(sent) < 1000) {
            XEvent reply;
            if (XCheckTypedEvent(d, ClientMessage, &reply) && reply.xclient.message_type == protocols &&
                static_cast<Atom>(reply.xclient.data.l[0]) == ping && reply.xclient.data.l[1] == 4711) {
                PingMs = since(sent);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        XDestroyWindow(d, cover);
        XCloseDisplay(d);
    }
};

TEST_F(EditClipboardX11, PasteFromASilentOwnerLeavesTheWindowAliveAndEndsWithinItsLimit)
{
    TThemeViewer viewer(ViewerThemes({}), 0);
    viewer.Form().Show();
    Settle(300);
    const HWND top = viewer.Form().WindowHandle();
    X->FocusNativeWindow(GetNativeWindow(top));
    TGzEdit& edit = *viewer.Controls().Edit;
    const TPoint inside = edit.ClientToScreen({10, edit.Height() / 2});
    Xdotool({"mousemove", At(inside.X), At(inside.Y), "click", "1"});
    Xdotool({"key", "ctrl+a"});
    const std::string before = edit.Text();

    // Another program takes the clipboard and never answers.
    Display* silent = XOpenDisplay(nullptr);
    ASSERT_NE(silent, nullptr);
    const Window owner = XCreateSimpleWindow(silent, DefaultRootWindow(silent), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(silent, XInternAtom(silent, "CLIPBOARD", False), owner, CurrentTime);
    XSync(silent, False);

    TDesktopPeer peer;
    peer.Area = GetWindowRect(top);
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    peer.Top = FindWindow(d, peer.Area);
    peer.Shown = ScreenPixels(d, peer.Area);
    XCloseDisplay(d);
    ASSERT_NE(peer.Top, 0u);
    std::thread desktop([&] { peer.Run(400); });
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunXdotool({"key", "ctrl+v"}));
    Settle(100);  // the paste waits inside
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    desktop.join();
    XCloseDisplay(silent);
    EXPECT_GE(ms, static_cast<long>(kClipboardPasteLimitMs) - 100) << "the paste did not wait for the owner";
    EXPECT_LT(ms, static_cast<long>(kClipboardPasteLimitMs) + 700);
    EXPECT_EQ(edit.Text(), before);
    EXPECT_GE(peer.RepaintMs, 0) << "the uncovered window was not painted again during the paste";
    EXPECT_LT(peer.RepaintMs, 200);
    EXPECT_GE(peer.PingMs, 0) << "the ping was not answered during the paste";
    EXPECT_LT(peer.PingMs, 200);
}

void WriteRootPng(const std::string& Path)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) return;
    const int w = DisplayWidth(d, DefaultScreen(d)), h = DisplayHeight(d, DefaultScreen(d));
    XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                              AllPlanes, ZPixmap);
    if (image) {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[static_cast<size_t>(y) * w + x] = 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFF);
        WritePng(Path, TPixelView{pixels.data(), w, h, w});
        XDestroyImage(image);
    }
    XCloseDisplay(d);
}

}  // namespace
