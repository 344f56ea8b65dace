// SPDX-License-Identifier: MIT
#include "tests/support/headless_window_test.h"

#include <string>

using WindowProcTest = THeadlessWindowTest;

TEST_F(WindowProcTest, TheNewestSubclassSeesMessagesFirstAndAHandledOneStopsThere)
{
    std::vector<std::string> log;
    const HWND h = MakeWindow(WS_POPUP, Bounds(0, 0, 50, 50), {}, [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m >= WM_USER) log.push_back("base");
        return DefWindowProc(w, m, wp, lp);
    });
    // Declared ahead of the lambdas, which capture them by reference; each is filled only after
    // its SetWindowProc call returns, before any message is sent.
    TWindowProc beforeOlder, beforeNewer;
    const TWindowProc older([&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m >= WM_USER) log.push_back("older");
        return CallWindowProc(beforeOlder, w, m, wp, lp);
    });
    const TWindowProc newer([&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_USER) {
            log.push_back("newer handles");
            return 42;
        }
        if (m >= WM_USER) log.push_back("newer");
        return CallWindowProc(beforeNewer, w, m, wp, lp);
    });
    // Installing older first makes newer wrap it, and SetWindowProc returns whatever was in place,
    // so each subclass forwards to the one it replaced.
    beforeOlder = SetWindowProc(h, older);
    beforeNewer = SetWindowProc(h, newer);
    EXPECT_TRUE(beforeNewer == older);

    // Newer answers WM_USER itself with 42 and never calls CallWindowProc, so neither older nor
    // the base procedure logs anything.
    EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 42);
    EXPECT_EQ(log, (std::vector<std::string>{"newer handles"}));
    log.clear();
    // Any other user message falls through each level in turn, from the newest subclass down to
    // the base procedure.
    SendMessage(h, WM_USER + 1, 0, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"newer", "older", "base"}));
}

TEST_F(WindowProcTest, UnhookingRestoresOnlyWhileTheProcedureIsStillOurs)
{
    const HWND h = MakeWindow(WS_POPUP, Bounds(0, 0, 50, 50));
    const TWindowProc original = GetWindowProc(h);
    // A hook remembers what it replaced and restores it only if the window still runs its
    // own procedure; otherwise it would cut off whoever subclassed after it.
    struct THook {
        TWindowProc Mine, Previous;
        bool Unhook(HWND h)
        {
            // Identity comparison: a later SetWindowProc by anyone else makes this false, and then
            // nothing is restored.
            if (!(GetWindowProc(h) == Mine)) return false;
            SetWindowProc(h, Previous);
            return true;
        }
    };
    THook first{TWindowProc([](HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }), {}};
    first.Previous = SetWindowProc(h, first.Mine);
    const TWindowProc third([](HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); });
    const TWindowProc beforeThird = SetWindowProc(h, third);

    // Third was installed over first, so first's check fails and third stays current.
    EXPECT_FALSE(first.Unhook(h)) << "a later subclass is in place";
    EXPECT_TRUE(GetWindowProc(h) == third);
    // Restoring what third replaced makes first's procedure current again, so first may now
    // unhook.
    SetWindowProc(h, beforeThird);  // the third party leaves
    EXPECT_TRUE(first.Unhook(h));
    EXPECT_TRUE(GetWindowProc(h) == original);
}

TEST_F(WindowProcTest, IdentityFollowsCopiesNotFunctions)
{
    auto f = [](HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); };
    // Both wrap the same lambda, yet only a copy compares equal, so equality tracks the wrapper
    // rather than the callable.
    const TWindowProc a(f), b(f);
    const TWindowProc copy = a;
    EXPECT_TRUE(copy == a);
    EXPECT_FALSE(a == b) << "two wrappings of one function are two procedures";
    // A default-constructed procedure converts to false.
    EXPECT_FALSE(static_cast<bool>(TWindowProc()));
}

TEST_F(WindowProcTest, AProcedureMayDestroyItsWindowWhileRunning)
{
    bool destroyed = false;
    const HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 50, 50), {},
                              [&](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
                                  if (m == WM_USER) {
                                      // After this replacement, the WM_DESTROY that DestroyWindow
                                      // sends no longer reaches this lambda, so destroyed stays
                                      // false while the lambda itself keeps running to return 1.
                                      SetWindowProc(w, {});  // replaces the running procedure
                                      DestroyWindow(w);
                                      return 1;
                                  }
                                  if (m == WM_DESTROY) destroyed = true;
                                  return DefWindowProc(w, m, wp, lp);
                              });
    EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 1);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(destroyed) << "the procedure had been replaced before the destroy";
}
