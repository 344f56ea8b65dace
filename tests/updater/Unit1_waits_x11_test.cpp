// SPDX-License-Identifier: MIT
// qx5-demo as a new user meets it under a real window manager (openbox on Xvfb): the handset is
// not plugged in yet, so the update's port search waits up to 3 s on every serial read. During
// those waits the window stays alive: its caption drags at once, it is painted again as soon as
// the window manager brings it back from the task bar, it answers the window manager's ping, and
// the exit button and the window manager's close end the program at once. The test is only a
// peer on the display (the window manager's, a pager's and the user's events); the program is
// the real one, with its own message loop.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless_backend.h"
#include "tests/support/temp_dir.h"
#include "tests/support/updater_layout.h"
#include "tools/image_gen/image_gen.h"
#include "updater/Unit1.h"
#include "updater/Unit1_texts.h"

// Last: the X headers' macros must not reach the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include "tests/support/x11_window_manager.h"

namespace {

using TClock = std::chrono::steady_clock;

int64_t MsSince(TClock::time_point Start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - Start).count();
}

std::string DemoProgram()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tools/demo/qx5-demo").string();
}

class Form1WaitsX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(DemoProgram())) << DemoProgram();
        ExitOffset = UpdaterControlOffset([](const TForm1& f) -> const TControl& { return *f.Button_Exit_System; });
        D = XOpenDisplay(nullptr);
        ASSERT_NE(D, nullptr) << "no X display (this test runs under xvfb-run)";
        // A window listed by the window manager may be gone by the time it is asked about.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        Root = DefaultRootWindow(D);
        Wm = std::make_unique<TWindowManagerProcess>(D, TWindowManagerKind::wmOpenbox);
        ASSERT_TRUE(Wm->Running()) << "openbox did not start (scripts/install-deps installs it)";
    }
    // The demo with a handset that never answers, the update started and in its first wait.
    void StartSilentSearch()
    {
        StartDemo({"--handset", "silent", "--log"});
        ASSERT_NE(W, 0u) << "the demo's window did not appear";
        StartSearch();
    }
    void TearDown() override
    {
        if (Child > 0) {
            ::kill(Child, SIGKILL);
            ::waitpid(Child, nullptr, 0);
        }
        if (Output >= 0) ::close(Output);
        StopSim();
        Wm.reset();
        if (D) XCloseDisplay(D);
    }

    // qx5-demo with Arguments, its standard output kept in Printed, its window found by its
    // process id.
    void StartDemo(std::vector<std::string> Arguments)
    {
        W = 0;
        Printed.clear();
        if (Output >= 0) ::close(Output);
        Arguments.insert(Arguments.begin(), "qx5-demo");
        std::vector<char*> argv;
        for (std::string& a : Arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        int pipeFds[2];
        ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
        const std::string program = DemoProgram();
        Child = ::fork();
        if (Child == 0) {
            ::dup2(pipeFds[1], 1);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        Output = pipeFds[0];
        const Atom clients = XInternAtom(D, "_NET_CLIENT_LIST", False);
        const Atom pid = XInternAtom(D, "_NET_WM_PID", False);
        const auto start = TClock::now();
        while (!W && MsSince(start) < 10000) {
            for (long w : Property(Root, clients, XA_WINDOW)) {
                const std::vector<long> owner = Property(static_cast<Window>(w), pid, XA_CARDINAL);
                if (!owner.empty() && owner[0] == Child) W = static_cast<Window>(w);
            }
            if (!W) ::usleep(10000);
        }
        if (W) WaitFor([&] { return MapState() == IsViewable; }, 5000);
        ::usleep(300000);  // the first paint
    }
    // Tab from the memo to the update button and Return, as the keyboard works from the start;
    // the search has begun once its last line is printed, and the first port's echo wait (3 s)
    // a moment later.
    void StartSearch()
    {
        XSetInputFocus(D, W, RevertToParent, CurrentTime);
        PressKey(XK_Tab);
        ::usleep(100000);
        PressKey(XK_Return);
        ASSERT_TRUE(ReadUntil(Unit1Texts::PleaseWait, 5000)) << "the update did not start; output: " << Printed;
        ::usleep(400000);
    }

    // qx5-sim --transcript beside the test; answers the device path it serves.
    std::string StartSim()
    {
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
        const std::string program =
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tools/handset_sim/qx5-sim").string();
        Sim = ::fork();
        if (Sim == 0) {
            ::dup2(pipeFds[1], 1);
            ::execl(program.c_str(), "qx5-sim", "--transcript", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        SimOutput = ::fdopen(pipeFds[0], "r");
        char line[512] = {};
        if (!SimOutput || !std::fgets(line, sizeof line, SimOutput)) return {};
        std::string path = line;
        while (!path.empty() && path.back() == '\n') path.pop_back();
        return path;
    }
    // Stops qx5-sim and answers its transcript: each byte with its direction, without times.
    std::vector<std::pair<bool, int>> StopSim()
    {
        std::vector<std::pair<bool, int>> bytes;
        if (Sim <= 0) return bytes;
        ::usleep(300000);  // the last bytes the demo wrote before it ended reach the handset's thread
        ::kill(Sim, SIGINT);
        char line[128];
        while (SimOutput && std::fgets(line, sizeof line, SimOutput)) {
            double time = 0;
            char direction[8] = {};
            unsigned value = 0;
            if (std::sscanf(line, "%lf %7s %x", &time, direction, &value) == 3)
                bytes.emplace_back(std::strcmp(direction, "H>D") == 0, static_cast<int>(value));
        }
        if (SimOutput) std::fclose(SimOutput);
        SimOutput = nullptr;
        ::waitpid(Sim, nullptr, 0);
        Sim = -1;
        return bytes;
    }

    bool ReadUntil(const std::string& Text, int LimitMs)
    {
        const auto start = TClock::now();
        while (Printed.find(Text) == std::string::npos && MsSince(start) < LimitMs) {
            pollfd p{Output, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char chunk[4096];
            const ssize_t n = ::read(Output, chunk, sizeof chunk);
            if (n <= 0) break;
            Printed.append(chunk, static_cast<size_t>(n));
        }
        return Printed.find(Text) != std::string::npos;
    }
    template <class F>
    bool WaitFor(F Done, int LimitMs)
    {
        const auto start = TClock::now();
        while (!Done()) {
            if (MsSince(start) > LimitMs) return false;
            ::usleep(1000);
        }
        return true;
    }
    // Whether the child has ended; its status in ExitStatus.
    bool Ended()
    {
        if (Child <= 0) return true;
        int status = 0;
        if (::waitpid(Child, &status, WNOHANG) != Child) return false;
        Child = -1;
        ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return true;
    }

    std::vector<long> Property(Window Of, Atom Name, Atom Type)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<long> out;
        if (XGetWindowProperty(D, Of, Name, 0, 1 << 16, False, Type, &type, &format, &count, &after, &data) ==
                Success &&
            data) {
            if (format == 32) out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
            XFree(data);
        }
        return out;
    }
    int MapState()
    {
        XWindowAttributes a{};
        return XGetWindowAttributes(D, W, &a) ? a.map_state : -1;
    }
    // The window's top left corner on the screen.
    TPoint Origin()
    {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(D, W, Root, 0, 0, &x, &y, &child);
        return {x, y};
    }
    std::vector<uint32_t> Pixels()
    {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(D, W, &a) || a.map_state != IsViewable) return {};
        XImage* image =
            XGetImage(D, W, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
        if (!image) return {};
        std::vector<uint32_t> pixels;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)));
        XDestroyImage(image);
        return pixels;
    }

    void PressKey(KeySym Sym)
    {
        for (int type : {KeyPress, KeyRelease}) {
            XEvent e{};
            e.xkey.type = type;
            e.xkey.window = W;
            e.xkey.root = Root;
            e.xkey.keycode = XKeysymToKeycode(D, Sym);
            e.xkey.same_screen = True;
            XSendEvent(D, W, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
        }
        XFlush(D);
    }
    // A button pressed at From, moved to To and released there, in screen coordinates.
    void Press(TPoint From, TPoint To, unsigned Button = Button1)
    {
        auto send = [&](int Type, TPoint P, unsigned State) {
            XEvent e{};
            e.xbutton.type = Type;
            e.xbutton.window = W;
            e.xbutton.root = Root;
            e.xbutton.x_root = P.X;
            e.xbutton.y_root = P.Y;
            const TPoint origin = Origin();
            e.xbutton.x = P.X - origin.X;
            e.xbutton.y = P.Y - origin.Y;
            e.xbutton.button = Type == MotionNotify ? 0 : Button;
            e.xbutton.state = State;
            e.xbutton.same_screen = True;
            XSendEvent(D, W, False, 0, &e);
            XFlush(D);
        };
        send(ButtonPress, From, 0);
        const unsigned held = Button == Button1 ? Button1Mask : Button3Mask;
        if (From.X != To.X || From.Y != To.Y) send(MotionNotify, To, held);
        send(ButtonRelease, To, held);
    }
    // What a pager or task bar sends to the root about the window.
    void AskWindowManager(const char* Type, long L0, long L1 = 0)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = W;
        e.xclient.message_type = XInternAtom(D, Type, False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = L0;
        e.xclient.data.l[1] = L1;
        e.xclient.data.l[3] = 2;  // a pager asks
        XSendEvent(D, Root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush(D);
    }

    Display* D = nullptr;
    Window Root = 0;
    std::unique_ptr<TWindowManagerProcess> Wm;
    pid_t Child = -1;
    pid_t Sim = -1;
    FILE* SimOutput = nullptr;
    int ExitStatus = -1;
    int Output = -1;
    std::string Printed;
    Window W = 0;
    TPoint ExitOffset;
};

}  // namespace

TEST_F(Form1WaitsX11, DuringTheSearchTheCaptionDragsAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartSilentSearch());
    const TPoint before = Origin();
    const TPoint grab{before.X + 120, before.Y + 10};
    const auto start = TClock::now();
    Press(grab, {grab.X + 40, grab.Y + 30});
    ASSERT_TRUE(WaitFor([&] { return Origin().X != before.X; }, 2500)) << "the window did not move within 2.5 s";
    EXPECT_LT(MsSince(start), 500);
    ::usleep(50000);
    EXPECT_EQ(Origin().X - before.X, 40);
    EXPECT_EQ(Origin().Y - before.Y, 30);
    EXPECT_FALSE(Ended()) << "the program ended";
}

TEST_F(Form1WaitsX11, DuringTheSearchAWindowBroughtBackIsPaintedAgainAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartSilentSearch());
    const std::vector<uint32_t> shown = Pixels();
    ASSERT_FALSE(shown.empty());
    AskWindowManager("WM_CHANGE_STATE", IconicState);
    ASSERT_TRUE(WaitFor([&] { return MapState() != IsViewable; }, 2000)) << "the window was not minimised";
    ::usleep(200000);
    AskWindowManager("_NET_ACTIVE_WINDOW", 2, CurrentTime);
    ASSERT_TRUE(WaitFor([&] { return MapState() == IsViewable; }, 2000)) << "the window did not come back";
    const auto mapped = TClock::now();
    ASSERT_TRUE(WaitFor([&] { return Pixels() == shown; }, 3500)) << "the window was not painted again";
    EXPECT_LT(MsSince(mapped), 100);
}

TEST_F(Form1WaitsX11, DuringTheSearchTheWindowManagersPingIsAnswered)
{
    ASSERT_NO_FATAL_FAILURE(StartSilentSearch());
    XSelectInput(D, Root, SubstructureNotifyMask);
    const Atom protocols = XInternAtom(D, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(D, "_NET_WM_PING", False);
    for (long stamp : {4601L, 4602L, 4603L}) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = W;
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(ping);
        e.xclient.data.l[1] = stamp;
        e.xclient.data.l[2] = static_cast<long>(W);
        const auto sent = TClock::now();
        XSendEvent(D, W, False, NoEventMask, &e);
        XFlush(D);
        bool answered = false;
        while (!answered && MsSince(sent) < 3500) {
            XEvent reply;
            if (XCheckTypedEvent(D, ClientMessage, &reply)) {
                answered = reply.xclient.message_type == protocols &&
                           static_cast<Atom>(reply.xclient.data.l[0]) == ping && reply.xclient.data.l[1] == stamp;
            } else {
                ::usleep(1000);
            }
        }
        ASSERT_TRUE(answered) << "no answer to ping " << stamp;
        EXPECT_LT(MsSince(sent), 100) << "ping " << stamp;
        ::usleep(700000);  // the next ping meets another moment of the wait
    }
}

// The exit button and the window manager's close (the title-bar button users have, Alt+F4) end
// the search and the program at once, with the status the exit button gives.
TEST_F(Form1WaitsX11, DuringTheSearchTheExitButtonEndsTheProgramAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartSilentSearch());
    const TPoint origin = Origin();
    const TPoint exit{origin.X + ExitOffset.X, origin.Y + ExitOffset.Y};
    const auto start = TClock::now();
    Press(exit, exit);
    ASSERT_TRUE(WaitFor([&] { return Ended(); }, 4000)) << "the program did not end";
    EXPECT_LT(MsSince(start), 300);
    EXPECT_EQ(ExitStatus, 0);
    ReadUntil("exit status 0", 1000);
    EXPECT_NE(Printed.find("qx5-demo: exit status 0"), std::string::npos) << Printed;
}

TEST_F(Form1WaitsX11, DuringTheSearchTheWindowManagersCloseEndsTheProgramAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartSilentSearch());
    const auto start = TClock::now();
    AskWindowManager("_NET_CLOSE_WINDOW", CurrentTime);
    ASSERT_TRUE(WaitFor([&] { return Ended(); }, 4000)) << "the program did not end";
    EXPECT_LT(MsSince(start), 300);
    EXPECT_EQ(ExitStatus, 0);
}

// A whole update against qx5-sim, once left alone and once with the window dragged, minimised and
// brought back, and its system menu held open for half a second, all during the transfer: the
// handset sees the same bytes in the same order.
TEST_F(Form1WaitsX11, TheDialogueWithQx5SimIsTheSameWhateverTheWindowDoesDuringTheTransfer)
{
    std::vector<std::pair<bool, int>> transcripts[2];
    bool menuAcrossAnswers = false;
    for (int busy = 0; busy < 2; ++busy) {
        SCOPED_TRACE(busy ? "busy" : "quiet");
        const std::string device = StartSim();
        ASSERT_FALSE(device.empty()) << "qx5-sim did not start";
        StartDemo({"--device", device, "--auto", "--log"});
        ASSERT_NE(W, 0u) << "the demo's window did not appear";
        if (busy) {
            ASSERT_TRUE(ReadUntil(Unit1Texts::TransferStart, 60000)) << Printed;
            const TPoint origin = Origin();
            const TPoint grab{origin.X + 120, origin.Y + 10};
            Press(grab, {grab.X + 40, grab.Y + 30});
            AskWindowManager("WM_CHANGE_STATE", IconicState);
            WaitFor([&] { return MapState() != IsViewable; }, 1000);
            AskWindowManager("_NET_ACTIVE_WINDOW", 2, CurrentTime);
            WaitFor([&] { return MapState() == IsViewable; }, 1000);
            const TPoint moved = Origin();
            Press({moved.X + 120, moved.Y + 10}, {moved.X + 120, moved.Y + 10}, Button3);
            ::usleep(500000);
            ReadUntil(Unit1Texts::TransferEnd, 0);
            menuAcrossAnswers = Printed.find(Unit1Texts::TransferEnd) == std::string::npos;
            PressKey(XK_Escape);
        }
        ASSERT_TRUE(WaitFor([&] { return Ended(); }, 120000)) << "the demo did not end; output: " << Printed;
        EXPECT_EQ(ExitStatus, 0) << Printed;
        transcripts[busy] = StopSim();
    }
    EXPECT_TRUE(menuAcrossAnswers) << "the transfer ended before the menu closed: nothing was held across it";
    ASSERT_GT(transcripts[0].size(), 1000u);
    EXPECT_TRUE(transcripts[1] == transcripts[0]) << "the handset saw another dialogue";
}
