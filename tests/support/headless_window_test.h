// SPDX-License-Identifier: MIT
#pragma once
// A test fixture that runs the window system on a fresh headless backend, and a recorder of
// the messages a window's procedure sees.
#include "platform/headless_backend.h"
#include "platform/messages.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

class THeadlessWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto backend = std::make_unique<THeadlessBackend>();
        Backend = backend.get();
        StartWindowSystem(std::move(backend));
    }
    // The tests' procedures capture the test's locals, which are gone by now: the windows are
    // destroyed with the default procedure only.
    void TearDown() override
    {
        for (HWND h = GetTopWindow({}); h; h = GetWindow(h, GW_HWNDNEXT)) Unhook(h);
        StopWindowSystem();
    }
    static void Unhook(HWND h)
    {
        SetWindowProc(h, {});
        for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) Unhook(c);
    }

    // Dispatches until nothing is left: posted messages, queued input, paints; time stands still.
    void Pump()
    {
        MSG msg;
        while (PeekMessage(msg, {}, 0, 0, PM_REMOVE)) {
            TranslateMessage(msg);
            DispatchMessage(msg);
        }
    }

    HWND MakeWindow(UINT style, TRect bounds, HWND parent = {}, TWindowProc proc = {}, UINT exStyle = 0)
    {
        TCreateWindowParams p;
        p.Style = style;
        p.ExStyle = exStyle;
        p.X = bounds.Left;
        p.Y = bounds.Top;
        p.Width = bounds.Width();
        p.Height = bounds.Height();
        p.Parent = parent;
        p.Proc = std::move(proc);
        return CreateWindowEx(p);
    }

    THeadlessBackend* Backend = nullptr;
};

struct TRecordedMessage {
    HWND Window;
    UINT Message;
    WPARAM WParam;
    LPARAM LParam;
};

// Records the messages in Watch (all when empty) and passes everything on to DefWindowProc or
// to Handler, when set.
struct TRecorder {
    std::set<UINT> Watch;
    std::vector<TRecordedMessage> Seen;
    std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> Handler;  // true: handled

    TWindowProc Proc()
    {
        return TWindowProc([this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (Watch.empty() || Watch.count(m)) Seen.push_back({h, m, w, l});
            LRESULT result = 0;
            if (Handler && Handler(h, m, w, l, result)) return result;
            return DefWindowProc(h, m, w, l);
        });
    }
    std::vector<UINT> Messages() const
    {
        std::vector<UINT> out;
        for (const auto& r : Seen) out.push_back(r.Message);
        return out;
    }
    size_t Count(UINT message) const
    {
        size_t n = 0;
        for (const auto& r : Seen) n += r.Message == message;
        return n;
    }
    void Clear() { Seen.clear(); }
};
