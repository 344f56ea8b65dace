// SPDX-License-Identifier: MIT
// The message queue: posted messages, sent messages, WM_QUIT, lazily made paints and timers.
#include "platform/messages.h"
#include "platform/window_manager.h"

#include <algorithm>
#include <limits>

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TWindowRecord* w = WM().Find(hwnd);
    return w ? SendTo(*w, message, wParam, lParam) : 0;
}

LRESULT CallWindowProc(const TWindowProc& proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

uint64_t GetTickCount64() { return WM().Backend->NowMs(); }

uint32_t GetTickCount() { return static_cast<uint32_t>(GetTickCount64()); }

namespace {

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TWindowManager& m = WM();
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = static_cast<uint32_t>(m.Backend->NowMs());
    msg.pt = m.CursorPos;
    return msg;
}

bool Matches(const MSG& msg, HWND filter, UINT low, UINT high)
{
    if (filter && msg.hwnd != filter && !IsChild(filter, msg.hwnd)) return false;
    if (low == 0 && high == 0) return true;
    return msg.message >= low && msg.message <= high;
}

}  // namespace

bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TWindowManager& m = WM();
    if (hwnd && !m.Find(hwnd)) return false;
    m.Post(MakeMessage(hwnd, message, wParam, lParam));
    return true;
}

void PostQuitMessage(int exitCode)
{
    TWindowManager& m = WM();
    m.QuitPending = true;
    m.QuitCode = exitCode;
}

bool PeekMessage(MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    TWindowManager& m = WM();
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    // Input is routed (hit-tested, given to the capture or focus window) only when nothing
    // else is queued, so it meets the state the earlier messages left behind.
    do {
        for (auto it = m.Queue.begin(); it != m.Queue.end(); ++it) {
            if (!Matches(*it, hwnd, filterMin, filterMax)) continue;
            msg = *it;
            if (remove) m.Queue.erase(it);
            return true;
        }
    } while (m.Backend->WaitForEvents(0));
    if (m.QuitPending && !hwnd && (filterMin == 0 && filterMax == 0)) {
        msg = MakeMessage({}, WM_QUIT, static_cast<WPARAM>(m.QuitCode), 0);
        if (remove) m.QuitPending = false;
        return true;
    }
    const bool wantsPaint = (filterMin == 0 && filterMax == 0) || (WM_PAINT >= filterMin && WM_PAINT <= filterMax) ||
                            (WM_NCPAINT >= filterMin && WM_NCPAINT <= filterMax);
    if (wantsPaint && m.FindPaint(msg, hwnd, remove)) return true;
    // A paint pass is over when nothing is left to paint: show what it drew.
    m.Present(false);
    const bool wantsTimer = (filterMin == 0 && filterMax == 0) || (WM_TIMER >= filterMin && WM_TIMER <= filterMax);
    return wantsTimer && m.FindTimer(msg, hwnd, remove);
}

bool GetMessage(MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax)
{
    TWindowManager& m = WM();
    while (!PeekMessage(msg, hwnd, filterMin, filterMax, PM_REMOVE)) m.Backend->WaitForEvents(m.MsUntilNextTimer());
    return msg.message != WM_QUIT;
}

void WaitMessage(int64_t timeoutMs)
{
    TWindowManager& m = WM();
    MSG msg;
    if (PeekMessage(msg, {}, 0, 0, PM_NOREMOVE)) return;
    int64_t wait = m.MsUntilNextTimer();
    if (timeoutMs >= 0 && (wait < 0 || wait > timeoutMs)) wait = timeoutMs;
    m.Backend->WaitForEvents(wait);
}

bool TranslateMessage(const MSG& msg)
{
    if ((msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) || msg.Char == 0) return false;
    TWindowManager& m = WM();
    MSG ch = msg;
    ch.message = msg.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    ch.wParam = msg.Char;
    ch.Char = 0;
    // The character comes before any later input, as if typed with the key.
    m.Queue.push_front(ch);
    return true;
}

namespace {

// Counts a paint pass's handler while it runs.
class TPaintDispatch {
public:
    TPaintDispatch(TWindowManager& m, bool painting) : M(m), Painting(painting) { M.PaintDispatchDepth += Painting; }
    ~TPaintDispatch() { M.PaintDispatchDepth -= Painting; }
    TPaintDispatch(const TPaintDispatch&) = delete;
    TPaintDispatch& operator=(const TPaintDispatch&) = delete;

private:
    TWindowManager& M;
    bool Painting;
};

}  // namespace

LRESULT DispatchMessage(const MSG& msg)
{
    TWindowManager& m = WM();
    TWindowRecord* w = m.Find(msg.hwnd);
    if (!w) return 0;
    const TPaintDispatch painting(m, msg.message == WM_PAINT || msg.message == WM_NCPAINT);
    if (msg.message != WM_PAINT) return SendTo(*w, msg.message, msg.wParam, msg.lParam);
    // A paint handler that neither validates nor touches the update region would be asked
    // again at once, for ever; the platform validates for it instead.
    const TRegion before = w->Invalid;
    const LRESULT result = SendTo(*w, msg.message, msg.wParam, msg.lParam);
    if ((w = m.Find(msg.hwnd)) && !w->Invalid.IsEmpty() && w->Invalid == before) {
        w->Invalid.Clear();
        w->EraseBackground = false;
    }
    if (w) w->InternalPaint = false;
    return result;
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, uint32_t elapseMs)
{
    TWindowManager& m = WM();
    if (hwnd && !m.Find(hwnd)) return 0;
    if (!hwnd && id == 0) {
        // A thread timer gets an identifier of its own.
        id = 1;
        for (const TTimer& t : m.Timers)
            if (!t.Window && t.Id >= id) id = t.Id + 1;
    }
    const uint32_t interval = std::max<uint32_t>(elapseMs, 1);
    const uint64_t due = m.Backend->NowMs() + interval;
    for (TTimer& t : m.Timers)
        if (t.Window == hwnd && t.Id == id) {
            t.Interval = interval;
            t.Due = due;
            t.Order = ++m.TimerOrder;
            return id;
        }
    m.Timers.push_back({hwnd, id, interval, due, ++m.TimerOrder});
    return id;
}

bool KillTimer(HWND hwnd, UINT_PTR id)
{
    TWindowManager& m = WM();
    const size_t before = m.Timers.size();
    std::erase_if(m.Timers, [&](const TTimer& t) { return t.Window == hwnd && t.Id == id; });
    return m.Timers.size() != before;
}

bool TWindowManager::FindTimer(MSG& msg, HWND filter, bool remove)
{
    const uint64_t now = Backend->NowMs();
    TTimer* next = nullptr;
    for (TTimer& t : Timers) {
        if (t.Due > now) continue;
        if (filter && t.Window != filter && !::IsChild(filter, t.Window)) continue;
        if (!next || t.Due < next->Due || (t.Due == next->Due && t.Order < next->Order)) next = &t;
    }
    if (!next) return false;
    msg = MakeMessage(next->Window, WM_TIMER, next->Id, 0);
    if (remove) {
        // One message however far behind the timer is; its next interval starts now.
        next->Due = now + next->Interval;
        next->Order = ++TimerOrder;
    }
    return true;
}

int64_t TWindowManager::MsUntilNextTimer() const
{
    if (Timers.empty()) return -1;
    const uint64_t now = Backend->NowMs();
    uint64_t due = std::numeric_limits<uint64_t>::max();
    for (const TTimer& t : Timers) due = std::min(due, t.Due);
    return due <= now ? 0 : static_cast<int64_t>(due - now);
}

void TWindowManager::RemoveWindowState(HWND hwnd)
{
    std::erase_if(Timers, [&](const TTimer& t) { return t.Window == hwnd; });
    std::erase_if(Queue, [&](const MSG& msg) { return msg.hwnd == hwnd; });
    // A gone window's notification-area icons would stay on the display with nothing behind them.
    for (auto i = TrayIcons.begin(); i != TrayIcons.end();) {
        if (i->second.Window != hwnd) {
            ++i;
            continue;
        }
        Backend->RemoveTrayIcon(i->first);
        i = TrayIcons.erase(i);
    }
}
