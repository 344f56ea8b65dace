// SPDX-License-Identifier: MIT
#include "updater/Unit1_run_thread.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "platform/message_wait.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

// A private message number; the hand-over window's procedure runs ServeCalls on it.
constexpr UINT WM_RUN_HANDOVER = WM_APP + 0x46;

// Adds one to the eventfd counter and retries on EINTR. Any other error, such as EAGAIN on this
// non-blocking descriptor, is dropped.
void Signal(int Fd)
{
    const uint64_t one = 1;
    while (::write(Fd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

// One read brings the counter back to zero. An empty counter gives EAGAIN and returns at once.
void Drain(int Fd)
{
    uint64_t count = 0;
    while (::read(Fd, &count, sizeof count) < 0 && errno == EINTR) {
    }
}

}  // namespace

// Both counters start at zero. A descriptor that could not be made stays negative, and Start then
// refuses.
TRunThread::TRunThread(TUpdaterUi& Window, TUpdaterProgress& Bar)
    : FWindow(Window),
      FBar(Bar),
      FWindowThread(std::this_thread::get_id()),
      FWakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      FStopFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

TRunThread::~TRunThread()
{
    // Stop joins a running thread before the window and the descriptors it signals are destroyed.
    Stop();
    if (FHandOver && IsWindow(FHandOver)) DestroyWindow(FHandOver);
    if (FWakeFd >= 0) ::close(FWakeFd);
    if (FStopFd >= 0) ::close(FStopFd);
}

bool TRunThread::Start(std::function<void()> Body)
{
    if (Running() || FWakeFd < 0 || FStopFd < 0) return false;
    // The hand-over window is made once and reused. It is made again if it was destroyed or its
    // procedure was replaced.
    if (!FHandOver || !IsWindow(FHandOver) || GetWindowProc(FHandOver) != FHandOverProc) {
        TCreateWindowParams params;
        params.ClassName = "TRunThreadHandOver";
        params.Style = WS_POPUP;
        FHandOverProc = [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message != WM_RUN_HANDOVER) return DefWindowProc(hwnd, message, wParam, lParam);
            ServeCalls();
            return 0;
        };
        params.Proc = FHandOverProc;
        FHandOver = CreateWindowEx(params);
        if (!FHandOver) return false;
    }
    // Counts left from an earlier run are drained, so a stale stop or wake does not fire at once.
    Drain(FStopFd);
    Drain(FWakeFd);
    {
        std::lock_guard lock(FLock);
        FStopping = false;
        FEnded = false;
        FCalls.clear();
    }
    FRunError = nullptr;
    // Only while a run goes is its wake-up part of the message wait (a joined source makes the
    // headless clock keep real time).
    FWaitSource = AddWaitSource(FWakeFd, [this] {
        Drain(FWakeFd);
        PostMessage(FHandOver, WM_RUN_HANDOVER, 0, 0);
    });
    try {
        FThread = std::thread([this, Body = std::move(Body)] {
            // A stopped run's TRunStopped ends it quietly; any other exception is kept for the
            // window thread.
            try {
                Body();
            } catch (const TRunStopped&) {
            } catch (...) {
                FRunError = std::current_exception();
            }
            // FEnded is set under the lock and then a wake is sent, so ServeCalls sees the end and
            // calls Finish.
            std::lock_guard lock(FLock);
            FEnded = true;
            Wake();
        });
    } catch (const std::system_error&) {
        RemoveWaitSource(FWaitSource);
        FWaitSource = 0;
        return false;
    }
    return true;
}

void TRunThread::Stop()
{
    if (!Running()) return;
    {
        std::lock_guard lock(FLock);
        // Under the lock, so a Hand already waiting, or any later one, sees it and throws
        // TRunStopped.
        FStopping = true;
    }
    // The stop descriptor ends the run's serial waits, and the notify ends a Hand's wait.
    Signal(FStopFd);
    FChanged.notify_all();
    FThread.join();
    FRunError = nullptr;  // a stopped run's failures are nobody's news
    Finish();
}

void TRunThread::Finish()
{
    // After Stop the thread is already joined. From ServeCalls it is joined here once FEnded is
    // set, so the join returns quickly.
    if (FThread.joinable()) FThread.join();
    RemoveWaitSource(FWaitSource);
    FWaitSource = 0;
    std::lock_guard lock(FLock);
    FCalls.clear();
}

void TRunThread::Wake() const { Signal(FWakeFd); }

// Each call runs without the lock held, so a call may open a box and take messages meanwhile.
void TRunThread::ServeCalls()
{
    for (;;) {
        std::shared_ptr<TCall> call;
        {
            std::lock_guard lock(FLock);
            if (FCalls.empty()) {
                // After Finish the thread is no longer joinable, so a later hand-over message
                // returns here instead of taking the end twice.
                if (!FEnded || !FThread.joinable()) return;
            } else {
                call = FCalls.front();
                FCalls.pop_front();
            }
        }
        if (!call) {
            // The run's thread has ended: what escaped it is the window's, as a click handler's is.
            Finish();
            if (std::exception_ptr error = std::exchange(FRunError, nullptr)) std::rethrow_exception(error);
            return;
        }
        // A call's exception goes back to the waiting run thread, not to the window.
        try {
            call->Body();
        } catch (...) {
            call->Error = std::current_exception();
        }
        {
            std::lock_guard lock(FLock);
            call->Done = true;
        }
        FChanged.notify_all();
    }
}

void TRunThread::Hand(const std::function<void()>& Body) const
{
    // Shared, so the TCall outlives a Hand that leaves on a stop while the window thread still
    // runs it.
    auto call = std::make_shared<TCall>();
    call->Body = Body;
    std::unique_lock lock(FLock);
    if (FStopping) throw TRunStopped{};
    FCalls.push_back(call);
    Wake();
    // Done is checked first, so a call served just before a stop still returns normally.
    FChanged.wait(lock, [&] { return call->Done || FStopping; });
    if (!call->Done) throw TRunStopped{};
    if (call->Error) std::rethrow_exception(call->Error);
}

void TRunThread::Synchronize(const std::function<void()>& Call)
{
    if (OnWindowThread()) Call();
    else Hand(Call);
}

// The hand-overs hold copies of what they need: a stopped run unwinds without waiting for the
// one the window thread is in.
void TRunThread::PrintToMemo(const std::string& Line)
{
    Synchronize([this, Line] { FWindow.PrintToMemo(Line); });
}

void TRunThread::ClearMemo()
{
    Synchronize([this] { FWindow.ClearMemo(); });
}

void TRunThread::ShowMessage(const std::string& Text)
{
    Synchronize([this, Text] { FWindow.ShowMessage(Text); });
}

void TRunThread::ProcessMessages()
{
    if (OnWindowThread()) return FWindow.ProcessMessages();
    std::lock_guard lock(FLock);
    // On the run's thread nothing is served; only a stop is checked, under the lock.
    if (FStopping) throw TRunStopped{};
}

void TRunThread::ExitProcess(int Status)
{
    Synchronize([this, Status] { FWindow.ExitProcess(Status); });
}

void TRunThread::SetRange(int Min, int Max)
{
    Synchronize([this, Min, Max] { FBar.SetRange(Min, Max); });
}

int TRunThread::GetMax() const
{
    if (OnWindowThread()) return FBar.GetMax();
    // The result lives in a shared int, so a call served after a stop writes no freed stack.
    auto max = std::make_shared<int>(0);
    Hand([this, max] { *max = FBar.GetMax(); });
    return *max;
}

int TRunThread::GetPosition() const
{
    if (OnWindowThread()) return FBar.GetPosition();
    auto position = std::make_shared<int>(0);
    Hand([this, position] { *position = FBar.GetPosition(); });
    return *position;
}

void TRunThread::SetPosition(int Position)
{
    Synchronize([this, Position] { FBar.SetPosition(Position); });
}
