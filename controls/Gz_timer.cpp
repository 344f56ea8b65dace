// SPDX-License-Identifier: MIT
// TGzWindowTimer: a timer on a hidden window of its own.
#include "controls/Gz_timer.h"

#include "platform/messages.h"
#include "platform/window.h"

#include <algorithm>

namespace {
constexpr UINT_PTR TimerId = 1;
}

TGzWindowTimer::TGzWindowTimer(std::function<void()> OnTimer) : FOnTimer(std::move(OnTimer)) {}

TGzWindowTimer::~TGzWindowTimer()
{
    // The window system may have stopped (and reused the handle) since the window was made.
    if (OwnWindow()) {
        FProc = {};
        DestroyWindow(FWindow);
    }
}

bool TGzWindowTimer::OwnWindow() const { return FProc && IsWindow(FWindow) && GetWindowProc(FWindow) == FProc; }

void TGzWindowTimer::Start(uint32_t IntervalMs)
{
    if (!WindowSystemRunning()) return;
    if (!OwnWindow()) {
        TCreateWindowParams params;
        params.ClassName = "TGzWindowTimer";
        params.Style = WS_POPUP;  // never shown
        FProc = TWindowProc([this](HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
            if (Msg == WM_TIMER && WParam == TimerId) {
                // The handler may free this timer: it runs from a copy.
                if (FRunning && FOnTimer) {
                    const std::function<void()> handler = FOnTimer;
                    handler();
                }
                return 0;
            }
            return DefWindowProc(Window, Msg, WParam, LParam);
        });
        params.Proc = FProc;
        FWindow = CreateWindowEx(params);
    }
    FInterval = std::max<uint32_t>(IntervalMs, 1);
    FRunning = FWindow && SetTimer(FWindow, TimerId, FInterval) != 0;
}

void TGzWindowTimer::Stop()
{
    if (FRunning && OwnWindow()) KillTimer(FWindow, TimerId);
    FRunning = false;
}
