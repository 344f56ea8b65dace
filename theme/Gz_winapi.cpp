// SPDX-License-Identifier: MIT
#include "theme/Gz_winapi.h"

#include <mutex>

#include "platform/messages.h"
#include "platform/system_metrics.h"
#include "platform/window.h"

namespace {

// This holds UseThemesSlow's last answer and is read by UseThemes without the lock.
bool gUseThemes = false;
std::mutex gVisualStyleLock;
// The binding count is guarded by gVisualStyleLock.
int gVisualStyleReferences = 0;

TRect Pick(const TMonitorInfo& m, bool workArea) { return workArea ? m.WorkArea : m.Bounds; }

}  // namespace

bool IsWinNT() { return true; }
bool IsWinNT4() { return false; }
bool IsWin2k() { return true; }
bool IsWinXP() { return false; }
bool IsMsImg() { return false; }
bool UseThemes() { return gUseThemes; }

// The answer comes from IsWinXP, so it is always false here.
bool UseThemesSlow()
{
    // Visual styles need the visual-style library, which this platform does not have.
    gUseThemes = IsWinXP();
    return gUseThemes;
}

// A binding is counted even though the library is never loaded, and the function returns false.
// Each call should be matched by FreeVisualStyleLibrary.
bool InitVisualStyleLibrary()
{
    std::lock_guard lock(gVisualStyleLock);
    ++gVisualStyleReferences;
    UseThemesSlow();
    return IsWinXP();
}

void FreeVisualStyleLibrary()
{
    std::lock_guard lock(gVisualStyleLock);
    // The count stops at zero, so an unmatched free is ignored.
    if (gVisualStyleReferences > 0) --gVisualStyleReferences;
}

int VisualStyleLibraryReferences()
{
    std::lock_guard lock(gVisualStyleLock);
    return gVisualStyleReferences;
}

TRect GetRectOfPrimaryMonitor(bool WorkArea)
{
    const std::vector<TMonitorInfo> monitors = GetMonitors();
    // The first monitor listed is taken as primary. With none listed, the screen size from system
    // metrics is used at the origin.
    if (!monitors.empty()) return Pick(monitors.front(), WorkArea);
    return Rect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

TRect GetRectOfMonitorContainingRect(const TRect& R, bool WorkArea)
{
    if (GetMonitors().size() < 2) return GetRectOfPrimaryMonitor(WorkArea);
    return Pick(MonitorFromRect(R), WorkArea);
}

TRect GetRectOfMonitorContainingPoint(TPoint P, bool WorkArea)
{
    if (GetMonitors().size() < 2) return GetRectOfPrimaryMonitor(WorkArea);
    return Pick(MonitorFromPoint(P), WorkArea);
}

TRect GetRectOfMonitorContainingWindow(HWND Window, bool WorkArea)
{
    TRect r;
    // With one monitor, or when the window's rectangle can't be read, the primary monitor answers.
    if (GetMonitors().size() < 2 || !GetWindowRect(Window, r)) return GetRectOfPrimaryMonitor(WorkArea);
    return Pick(MonitorFromRect(r), WorkArea);
}

bool MyGetScrollBarInfo(HWND Window, int32_t ObjectId, SCROLLBARINFO& Info)
{
    Info.cbSize = sizeof(SCROLLBARINFO);
    if (Window && SendMessage(Window, SBM_GETSCROLLBARINFO, static_cast<WPARAM>(static_cast<uint32_t>(ObjectId)),
                              reinterpret_cast<LPARAM>(&Info)) != 0)
        return true;
    // On failure, or for a null window, the first state is marked invisible so callers treat the
    // bar as hidden.
    Info.rgstate[0] = STATE_SYSTEM_INVISIBLE;
    return false;
}
