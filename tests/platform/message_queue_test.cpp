// SPDX-License-Identifier: MIT
#include "platform/message_wait.h"
#include "platform/window_dc.h"
#include "tests/support/headless_window_test.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using MessageQueueTest = THeadlessWindowTest;

// The handler reads each paint's update rectangle between BeginPaint and EndPaint. The queue check
// at the end shows that nothing else was left pending after the paint.
TEST_F(MessageQueueTest, PaintsAreMadeLazilyAndCoalesced)
{
    std::vector<std::pair<HWND, TRect>> paints;
    auto painter = [&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m != WM_PAINT) return DefWindowProc(h, m, w, l);
        PAINTSTRUCT ps;
        BeginPaint(h, ps);
        paints.push_back({h, ps.rcPaint});
        EndPaint(h, ps);
        return 0;
    };
    // Both windows are created visible and so start with an invalid area. No paint is dispatched
    // until the queue is pumped.
    const HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 200, 200), {}, painter);
    const HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 100, 100), parent, painter);
    // The parent's paint is dispatched before the child's. That is one paint per window, even
    // though both became invalid at creation.
    Pump();
    ASSERT_EQ(paints.size(), 2u);
    EXPECT_EQ(paints[0].first, parent) << "parents paint before their children";
    EXPECT_EQ(paints[1].first, child);

    paints.clear();
    const TRect a = Rect(1, 1, 5, 5), b = Rect(20, 30, 40, 50);
    InvalidateRect(child, &a, false);
    InvalidateRect(child, &b, false);
    // Invalidating a a second time adds nothing, because a is already inside the invalid area.
    InvalidateRect(child, &a, false);
    PostMessage(child, WM_USER, 0, 0);
    MSG msg;
    // WM_USER is taken first even though all three invalidations came before it. A paint is only
    // made once no posted message is waiting.
    ASSERT_TRUE(PeekMessage(msg, {}, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_USER)) << "posted messages come before paints";
    Pump();
    ASSERT_EQ(paints.size(), 1u);
    // The three invalidations come out as one paint whose rectangle bounds them all: a (1,1,5,5)
    // and b (20,30,40,50) give (1,1,40,50).
    EXPECT_EQ(paints[0].second, Rect(1, 1, 40, 50));
    EXPECT_FALSE(PeekMessage(msg, {}, 0, 0, PM_NOREMOVE));
}

// The handler counts WM_PAINT and returns without BeginPaint, so the window is never validated.
// The queue must still stop offering the paint.
TEST_F(MessageQueueTest, APaintHandlerThatDoesNotValidateIsNotAskedForever)
{
    int paints = 0;
    const HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 50, 50), {},
                              [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                                  if (m == WM_PAINT) {
                                      ++paints;
                                      return 0;
                                  }
                                  return DefWindowProc(w, m, wp, lp);
                              });
    // After the first paint goes unanswered, Pump still returns, and the count stays at one.
    Pump();
    EXPECT_EQ(paints, 1);
    InvalidateRect(h, nullptr, false);
    // The count is already two right after UpdateWindow, with no pump. UpdateWindow delivers the
    // paint to the handler before it returns.
    UpdateWindow(h);
    EXPECT_EQ(paints, 2);
    MSG msg;
    // Even though the area was never validated, no paint stays pending after UpdateWindow.
    EXPECT_FALSE(PeekMessage(msg, {}, 0, 0, PM_NOREMOVE));
}

// Each WM_TIMER records its id and the virtual milliseconds since start.
TEST_F(MessageQueueTest, TimersFireInOrderOnTheVirtualClock)
{
    std::vector<std::pair<UINT_PTR, uint64_t>> fired;
    const uint64_t start = GetTickCount64();
    const HWND h = MakeWindow(WS_POPUP, Bounds(0, 0, 10, 10), {}, [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_TIMER) fired.push_back({wp, GetTickCount64() - start});
        return DefWindowProc(w, m, wp, lp);
    });
    SetTimer(h, 1, 100);
    SetTimer(h, 2, 30);
    MSG msg;
    while (GetTickCount64() - start < 200 && GetMessage(msg, {}, 0, 0)) DispatchMessage(msg);
    const std::vector<std::pair<UINT_PTR, uint64_t>> expected{{2, 30},  {2, 60},  {2, 90},  {1, 100},
                                                              {2, 120}, {2, 150}, {2, 180}, {1, 200}};
    EXPECT_EQ(fired, expected);

    // A timer that fell far behind fires once, not once per missed interval.
    fired.clear();
    // Both timers are long overdue after a 1000 ms jump. Each fires once, which makes two entries.
    Backend->AdvanceClock(1000);
    Pump();
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_TRUE(KillTimer(h, 2));
    // The second KillTimer fails because id 2 is already gone.
    EXPECT_FALSE(KillTimer(h, 2));
    fired.clear();
    Backend->AdvanceClock(1000);
    Pump();
    ASSERT_EQ(fired.size(), 1u);
    // Only timer 1 remains to fire after the next jump.
    EXPECT_EQ(fired[0].first, 1u);
}

TEST_F(MessageQueueTest, ANestedLoopInsideAHandlerKeepsDispatching)
{
    std::vector<std::string> log;
    bool done = false;
    const HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 50, 50), {},
                              [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                                  switch (m) {
                                  case WM_USER: {
                                      // A modal loop, as a message box runs it: it waits for a timer and keeps
                                      // painting.
                                      PostMessage(w, WM_USER + 1, 0, 0);
                                      InvalidateRect(w, nullptr, false);
                                      // The 250 ms timer is the only thing that ends the nested
                                      // loop. The log shows the posted message and the paint
                                      // handled first, then the timer.
                                      SetTimer(w, 7, 250);
                                      MSG msg;
                                      while (!done && GetMessage(msg, {}, 0, 0)) DispatchMessage(msg);
                                      log.push_back("nested loop ended");
                                      return 0;
                                  }
                                  case WM_USER + 1: log.push_back("posted"); return 0;
                                  case WM_PAINT: log.push_back("paint"); break;
                                  case WM_TIMER:
                                      log.push_back("timer");
                                      // Killing the timer stops it from repeating. Setting done
                                      // makes the nested while stop before its next GetMessage.
                                      KillTimer(w, wp);
                                      done = true;
                                      return 0;
                                  }
                                  return DefWindowProc(w, m, wp, lp);
                              });
    // The creation paint is dispatched and its log entry cleared, so only the nested loop's work
    // is compared.
    Pump();
    log.clear();
    PostMessage(h, WM_USER, 0, 0);
    PostMessage(h, WM_USER + 2, 0, 0);  // waits in the queue behind the nested loop's work
    MSG msg;
    ASSERT_TRUE(GetMessage(msg, {}, 0, 0));
    // This single dispatch of WM_USER runs the whole nested loop before it returns. The log is
    // therefore complete by the time it is checked below.
    DispatchMessage(msg);
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "paint", "timer", "nested loop ended"}));
}

// A descriptor joined to the message wait wakes whatever loop waits (here one nested in a
// handler, as a menu's is), runs its handler on this thread, and while it is joined the headless
// clock keeps real time; taken out again, a wait jumps the clock at once as before.
TEST_F(MessageQueueTest, AJoinedDescriptorWakesTheWaitingLoopInRealTime)
{
    using namespace std::chrono;
    // SlackMs is the allowance for real-time scheduling delay in the upper bounds below.
    constexpr long SlackMs = 150;
    // A nonblocking eventfd counter serves as the descriptor. The other thread makes it readable
    // by writing to it.
    const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    ASSERT_GE(wake, 0);
    std::vector<std::string> log;
    const HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 50, 50), {},
                              [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                                  if (m == WM_USER) {
                                      // Three timers mean the wait jumped the clock instead.
                                      MSG msg;
                                      // The loop ends without dispatching WM_USER+1 when the
                                      // descriptor's handler posts it. Three logged timers also
                                      // end it, since the clock could only have reached the 10 s
                                      // timer by jumping.
                                      while (GetMessage(msg, {}, 0, 0) && msg.message != WM_USER + 1 && log.size() < 3)
                                          DispatchMessage(msg);
                                      log.push_back("nested loop woken");
                                      return 0;
                                  }
                                  if (m == WM_TIMER) log.push_back("timer");
                                  return DefWindowProc(w, m, wp, lp);
                              });
    Pump();
    SetTimer(h, 1, 10000);  // far off: the loop waits for the descriptor, not for the timer
    std::thread::id ranOn;
    // The returned id is what RemoveWaitSource takes later. Reading the 8-byte counter drains it,
    // so the descriptor stops being ready after its handler runs once.
    const int source = AddWaitSource(wake, [&] {
        uint64_t count = 0;
        EXPECT_EQ(::read(wake, &count, sizeof count), static_cast<ssize_t>(sizeof count));
        ranOn = std::this_thread::get_id();
        PostMessage(h, WM_USER + 1, 0, 0);
    });
    // The write comes 80 ms after the thread starts. That is long before the timer's 10000 ms.
    std::thread other([&] {
        std::this_thread::sleep_for(milliseconds(80));
        const uint64_t one = 1;
        EXPECT_EQ(::write(wake, &one, sizeof one), static_cast<ssize_t>(sizeof one));
    });
    const uint64_t clockBefore = GetTickCount64();
    const auto start = steady_clock::now();
    // SendMessage runs the handler and its nested loop to the end, so took measures the whole
    // nested wait.
    SendMessage(h, WM_USER, 0, 0);
    const long took = static_cast<long>(duration_cast<milliseconds>(steady_clock::now() - start).count());
    other.join();
    EXPECT_EQ(log, std::vector<std::string>{"nested loop woken"});
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_GE(took, 70);
    EXPECT_LE(took, 80 + SlackMs);
    // While the descriptor is joined, the virtual clock advanced by at least 70 ms and by no more
    // than the real time plus 20. It did not leap toward the timer.
    EXPECT_GE(GetTickCount64() - clockBefore, 70u);
    EXPECT_LE(GetTickCount64() - clockBefore, static_cast<uint64_t>(took) + 20);

    // A wait with a limit and nothing ready lasts that long, in real time.
    auto waited = steady_clock::now();
    WaitMessage(40);
    // The bound is 39 rather than 40 to allow for truncation to whole milliseconds.
    EXPECT_GE(duration_cast<milliseconds>(steady_clock::now() - waited).count(), 39);

    // With the source removed, a wait with nothing ready moves the virtual clock by exactly its
    // limit. It returns within the slack instead of sleeping for 5000 ms.
    RemoveWaitSource(source);
    ::close(wake);
    waited = steady_clock::now();
    const uint64_t jumpFrom = GetTickCount64();
    WaitMessage(5000);
    EXPECT_LE(duration_cast<milliseconds>(steady_clock::now() - waited).count(), SlackMs);
    EXPECT_EQ(GetTickCount64() - jumpFrom, 5000u);
}

TEST_F(MessageQueueTest, QuitEndsGetMessageAfterThePostedMessages)
{
    const HWND h = MakeWindow(WS_POPUP, Bounds(0, 0, 10, 10));
    // The quit is requested before WM_USER is posted, yet WM_USER is still returned first.
    PostQuitMessage(3);
    PostMessage(h, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(msg, {}, 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_USER));
    // GetMessage returns false for WM_QUIT and carries PostQuitMessage's 3 in wParam.
    EXPECT_FALSE(GetMessage(msg, {}, 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, WPARAM(3));
}

TEST_F(MessageQueueTest, AStaleHandleStaysInvalidAfterItsSlotIsReused)
{
    int seenByNew = 0;
    const HWND old = MakeWindow(WS_POPUP, Bounds(0, 0, 10, 10));
    ASSERT_TRUE(DestroyWindow(old));
    const HWND fresh =
        MakeWindow(WS_POPUP, Bounds(0, 0, 10, 10), {}, [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_USER) ++seenByNew;
            return DefWindowProc(w, m, wp, lp);
        });
    // The new window takes the freed slot. The handles still differ, so a handle holds more than
    // its slot.
    ASSERT_EQ(fresh.Slot, old.Slot) << "the slot is reused";
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(IsWindow(old));
    EXPECT_TRUE(IsWindow(fresh));
    // Every call through the stale handle fails or returns zero rather than reaching the new
    // window.
    EXPECT_EQ(SendMessage(old, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessage(old, WM_USER, 0, 0));
    EXPECT_FALSE(SetWindowText(old, u"x"));
    EXPECT_FALSE(SetWindowPos(old, {}, 1, 1, 1, 1, 0));
    EXPECT_FALSE(DestroyWindow(old));
    EXPECT_FALSE(GetDC(old));
    Pump();
    // The zero count after pumping shows that no message sent or posted through the old handle
    // reached the new window's procedure.
    EXPECT_EQ(seenByNew, 0);
    EXPECT_TRUE(IsWindow(fresh));
}

TEST_F(MessageQueueTest, DestroyingAParentDestroysItsChildrenInOrder)
{
    std::vector<std::string> log;
    auto logger = [&](const char* name) {
        return TWindowProc([&log, name](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_DESTROY) log.push_back(std::string("destroy ") + name);
            if (m == WM_NCDESTROY) log.push_back(std::string("ncdestroy ") + name);
            return DefWindowProc(w, m, wp, lp);
        });
    };
    const HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 100, 100), {}, logger("parent"));
    const HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 10, 10), parent, logger("child"));
    const HWND owned = MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 10, 10), parent, logger("owned"));
    // Focus and capture are put on the child so the test can check that destroying it clears both.
    SetFocus(child);
    SetCapture(child);
    EXPECT_EQ(GetParent(owned), parent) << "a top-level window's parent is its owner";
    // The owned popup is fully destroyed first. The parent then gets WM_DESTROY before its child,
    // and the child's WM_NCDESTROY comes before the parent's.
    DestroyWindow(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"destroy owned", "ncdestroy owned", "destroy parent", "destroy child",
                                             "ncdestroy child", "ncdestroy parent"}));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(owned));
    EXPECT_FALSE(GetFocus());
    EXPECT_FALSE(GetCapture());
}

TEST_F(MessageQueueTest, TextGoesThroughTheWindowsProcedure)
{
    const HWND h = MakeWindow(WS_CAPTION | WS_VISIBLE, Bounds(0, 0, 200, 100));
    EXPECT_TRUE(SetWindowText(h, u"更新 QX5"));
    EXPECT_EQ(GetWindowText(h), u"更新 QX5");
    // The length is six: two Chinese characters of one UTF-16 unit each, a space, and Q, X and 5.
    EXPECT_EQ(GetWindowTextLength(h), 6);
    // The backend's native window carries the same title that was set through SetWindowText.
    EXPECT_EQ(Backend->NativeTitle(GetNativeWindow(h)), u"更新 QX5");
}
