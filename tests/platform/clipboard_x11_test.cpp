// SPDX-License-Identifier: MIT
// The clipboard on a real X server, with xclip as the other program: what we copy is read back
// as the desktop holds it, what xclip offers is pasted, large texts go in pieces both ways, a
// silent owner costs at most the paste limit, and a clipboard manager keeps our text after we end.
#include "platform/clipboard.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "platform/x11_backend.h"
#include "tests/support/x11_clipboard_peer.h"
#include "tests/support/x11_window_system.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <thread>
#include <utility>

// Last: the X headers' macros must not reach the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "tests/support/x11_clipboard_manager.h"

namespace {

// The type of the answer a reader of its own gets for Target of Selection ("" for a refusal),
// our backend answering meanwhile.
std::string AnswerTypeOf(const char* Selection, const char* Target)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) return "no display";
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom property = XInternAtom(d, "PEER_READ", False);
    XConvertSelection(d, XInternAtom(d, Selection, False), XInternAtom(d, Target, False), property, w, CurrentTime);
    XFlush(d);
    std::string type = "no answer";
    for (int i = 0; i < 400; ++i) {
        GetBackend().WaitForEvents(5);
        XEvent ev;
        if (!XCheckTypedWindowEvent(d, w, SelectionNotify, &ev)) continue;
        type.clear();
        if (ev.xselection.property != None) {
            Atom actual;
            int format;
            unsigned long count, after;
            unsigned char* data = nullptr;
            XGetWindowProperty(d, w, property, 0, 0, False, AnyPropertyType, &actual, &format, &count, &after, &data);
            if (data) XFree(data);
            if (char* name = XGetAtomName(d, actual)) {
                type = name;
                XFree(name);
            }
        }
        break;
    }
    XCloseDisplay(d);
    return type;
}

class ClipboardX11 : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(StartX11WindowSystem(), nullptr) << "needs an X server (xvfb-run)"; }
    void TearDown() override { StopWindowSystem(); }

    static void Copy(std::u16string_view text)
    {
        ASSERT_TRUE(OpenClipboard(HWND{}));
        EXPECT_TRUE(EmptyClipboard());
        EXPECT_TRUE(SetClipboardText(text));
        EXPECT_TRUE(CloseClipboard());
    }
};

TEST_F(ClipboardX11, CopyReadsBackThroughXclipWithDesktopLineEnds)
{
    Copy(u"更新韌體 log\r\nsecond line\r\n\r\nlone\nend");
    const TPeerResult out = RunXclip({"-o", "-selection", "clipboard"});
    ASSERT_TRUE(out.Ok);
    EXPECT_EQ(out.Output, "更新韌體 log\nsecond line\n\nlone\nend");
    // The same text through the other names a reader may ask for.
    for (const char* target : {"UTF8_STRING", "TEXT", "text/plain;charset=utf-8"}) {
        SCOPED_TRACE(target);
        const TPeerResult t = RunXclip({"-o", "-selection", "clipboard", "-t", target});
        EXPECT_TRUE(t.Ok);
        EXPECT_EQ(t.Output, out.Output);
    }
    const TPeerResult targets = RunXclip({"-o", "-selection", "clipboard", "-t", "TARGETS"});
    for (const char* name : {"TARGETS", "UTF8_STRING", "STRING", "TEXT", "text/plain;charset=utf-8"})
        EXPECT_NE(targets.Output.find(name), std::string::npos) << name;
    // Chinese has no Latin-1 form: STRING is refused rather than mangled.
    EXPECT_FALSE(RunXclip({"-o", "-selection", "clipboard", "-t", "STRING"}).Ok);
}

TEST_F(ClipboardX11, LatinTextIsOfferedAsString)
{
    Copy(u"caf\u00e9 \u00bd");
    const TPeerResult out = RunXclip({"-o", "-selection", "clipboard", "-t", "STRING"});
    ASSERT_TRUE(out.Ok);
    EXPECT_EQ(out.Output, "caf\xe9 \xbd");
}

TEST_F(ClipboardX11, PrimaryIsItsOwnSelection)
{
    Copy(u"on the clipboard");
    SetPrimarySelectionText(u"selected\r\ntext");
    EXPECT_EQ(RunXclip({"-o", "-selection", "primary"}).Output, "selected\ntext");
    EXPECT_EQ(RunXclip({"-o", "-selection", "clipboard"}).Output, "on the clipboard");
}

TEST_F(ClipboardX11, PasteTakesXclipsTextWithProgramLineEnds)
{
    ASSERT_TRUE(OfferWithXclip("clipboard", "from xclip 中文\nline two\r\nthree\n"));
    const auto text = GetClipboardText();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, u"from xclip 中文\r\nline two\r\nthree\r\n");
    ASSERT_TRUE(OfferWithXclip("primary", "middle"));
    EXPECT_EQ(GetPrimarySelectionText(), std::optional<std::u16string>(u"middle"));
}

TEST_F(ClipboardX11, PasteFallsBackToLatin1)
{
    ASSERT_TRUE(OfferWithXclip("clipboard", "caf\xe9", "STRING"));
    EXPECT_EQ(GetClipboardText(), std::optional<std::u16string>(u"caf\u00e9"));
}

// A megabyte is far above one request's size: both directions go in pieces.
TEST_F(ClipboardX11, AMegabyteGoesBothWays)
{
    std::string big;
    for (int i = 0; big.size() < (1u << 20); ++i) big += "line " + std::to_string(i) + " 韌體\n";
    std::u16string program;
    for (char16_t c : ClipboardTextFromDesktop(big)) program += c;
    Copy(program);
    // A reader is told to take it in pieces.
    EXPECT_EQ(AnswerTypeOf("CLIPBOARD", "UTF8_STRING"), "INCR");
    const TPeerResult out = RunXclip({"-o", "-selection", "clipboard"}, {}, 20000);
    ASSERT_TRUE(out.Ok);
    EXPECT_EQ(out.Output.size(), big.size());
    EXPECT_TRUE(out.Output == big);

    std::string other = big;
    std::reverse(other.begin(), other.begin() + 1000);  // not our own text coming back
    ASSERT_TRUE(OfferWithXclip("clipboard", other));
    const auto text = GetClipboardText();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->size(), ClipboardTextFromDesktop(other).size());
    EXPECT_TRUE(*text == ClipboardTextFromDesktop(other));
}

TEST_F(ClipboardX11, SilentOwnerCostsAtMostThePasteLimit)
{
    Display* peer = XOpenDisplay(nullptr);
    ASSERT_NE(peer, nullptr);
    const Window silent = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(peer, XInternAtom(peer, "CLIPBOARD", False), silent, CurrentTime);
    XSync(peer, False);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(GetClipboardText().has_value());
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(ms, static_cast<long>(kClipboardPasteLimitMs) - 50);
    EXPECT_LT(ms, static_cast<long>(kClipboardPasteLimitMs) + 1000);
    XCloseDisplay(peer);
    // A late answer of the owner's would not be mistaken for the next paste's.
    ASSERT_TRUE(OfferWithXclip("clipboard", "next"));
    EXPECT_EQ(GetClipboardText(), std::optional<std::u16string>(u"next"));
}

// A window listening for clipboard changes: every WM_CLIPBOARDUPDATE it is posted is counted.
class TClipboardListener {
public:
    TClipboardListener()
    {
        TCreateWindowParams p;
        p.Style = WS_OVERLAPPED;
        p.Width = p.Height = 10;
        p.Proc = [this](HWND h, UINT msg, WPARAM wp, LPARAM lp) {
            if (msg == WM_CLIPBOARDUPDATE) ++FTold;
            return DefWindowProc(h, msg, wp, lp);
        };
        FWindow = CreateWindowEx(p);
        AddClipboardFormatListener(FWindow);
    }
    ~TClipboardListener() { DestroyWindow(FWindow); }
    // The notices that arrived within Ms, the server's events and our messages served meanwhile.
    int ToldWithin(uint64_t Ms)
    {
        const uint64_t end = GetTickCount64() + Ms;
        do {
            MSG msg;
            while (PeekMessage(msg, {}, 0, 0, PM_REMOVE)) DispatchMessage(msg);
            WaitMessage(10);
        } while (GetTickCount64() < end);
        return std::exchange(FTold, 0);
    }

private:
    HWND FWindow;
    int FTold = 0;
};

TEST_F(ClipboardX11, ListenersAreToldWhenAnotherProgramTakesTheClipboard)
{
    TClipboardListener listener;
    // Our own copy is told once, not again when the server reports our taking it.
    Copy(u"ours");
    EXPECT_EQ(listener.ToldWithin(300), 1);
    ASSERT_TRUE(OfferWithXclip("clipboard", "theirs"));
    EXPECT_GE(listener.ToldWithin(300), 1);
    // Another program's current selection is not the clipboard.
    ASSERT_TRUE(OfferWithXclip("primary", "selected there"));
    EXPECT_EQ(listener.ToldWithin(300), 0);

    // An owner taking the clipboard, and then ending (the clipboard is empty again).
    Display* peer = XOpenDisplay(nullptr);
    ASSERT_NE(peer, nullptr);
    const Window w = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(peer, XInternAtom(peer, "CLIPBOARD", False), w, CurrentTime);
    XSync(peer, False);
    EXPECT_EQ(listener.ToldWithin(300), 1);
    XCloseDisplay(peer);
    EXPECT_EQ(listener.ToldWithin(300), 1);
    EXPECT_FALSE(GetClipboardText().has_value());
}

TEST_F(ClipboardX11, ClipboardManagerKeepsTheTextAfterTheProgramEnds)
{
    TClipboardManager manager;
    while (!manager.Ready()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Copy(u"log line\r\n更新完成.");
    const auto start = std::chrono::steady_clock::now();
    StopWindowSystem();  // the program ends
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kClipboardHandOverLimitMs + 200));
    EXPECT_TRUE(manager.Saved());
    ASSERT_NE(StartX11WindowSystem(), nullptr);  // xclip's helper pumps a running window system
    EXPECT_EQ(RunXclip({"-o", "-selection", "clipboard"}).Output, "log line\n更新完成.");
}

TEST_F(ClipboardX11, WithoutAManagerTheExitDoesNotWait)
{
    Copy(u"nobody keeps this");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(HandOverClipboard());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

}  // namespace
