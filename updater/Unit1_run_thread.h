// SPDX-License-Identifier: MIT
#pragma once
// The update run's serial dialogue on a thread of its own, with everything it does to the window
// (memo lines, the progress bar, boxes, the update button, the end of the process) handed to the
// window's thread and waited for there.
//
// Why a thread rather than waits that serve the window: a serial wait that served the window
// could take the handset's reply in time, but the run's next step (the next block, the next
// port) could not come before the innermost loop the user holds open (a menu, a drag, a box)
// returned, so every such loop would stall the dialogue; and every nested loop would have to
// know of the run. On its own thread the dialogue keeps its deadlines and pace whatever the
// window does, and the window thread just runs its ordinary message loops, which take the
// run's hand-overs as they take any message (the wake-up joins the message wait,
// platform/message_wait.h). The run's code is unchanged: it reaches the window only through its
// seams (Updater_seams.h), which this object answers on either thread.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/types.h"
#include "platform/window_proc.h"
#include "updater/Updater_seams.h"

// Thrown on the run's thread at its next step once the window has stopped it; the run unwinds
// without another byte on the line.
struct TRunStopped {};

class TRunThread final : public TUpdaterUi, public TUpdaterProgress {
public:
    // Made on the window thread: that thread is the one Window and Bar are called on.
    TRunThread(TUpdaterUi& Window, TUpdaterProgress& Bar);
    ~TRunThread() override;  // stops a run still going
    TRunThread(const TRunThread&) = delete;
    TRunThread& operator=(const TRunThread&) = delete;

    // Window thread. Starts Body on the run's thread and answers true; answers false and does
    // nothing while a run is going, so a second start (a posted click, a press from outside)
    // neither nests nor changes the dialogue, and when the system gives no thread. Running
    // stays true until the thread has ended and the window thread has seen it end.
    bool Start(std::function<void()> Body);
    bool Running() const { return FThread.joinable(); }
    // Window thread. Ends the run's serial waits and pauses at once (through StopDescriptor) and
    // its hand-overs, and waits for its thread to end.
    void Stop();
    // Readable once the run is stopped: the serial link's waits end on it.
    int StopDescriptor() const { return FStopFd; }

    // TUpdaterUi and TUpdaterProgress: on the window thread, the window's own calls; on the
    // run's thread, each is handed to the window thread and waited for (ProcessMessages only
    // checks for a stop there: the window thread serves its messages itself).
    void PrintToMemo(const std::string& Line) override;
    void ClearMemo() override;
    void ShowMessage(const std::string& Text) override;
    void ProcessMessages() override;
    void ExitProcess(int Status) override;
    void Synchronize(const std::function<void()>& Call) override;
    void SetRange(int Min, int Max) override;
    int GetMax() const override;
    int GetPosition() const override;
    void SetPosition(int Position) override;

private:
    struct TCall {
        std::function<void()> Body;
        bool Done = false;
        std::exception_ptr Error;
    };

    bool OnWindowThread() const { return std::this_thread::get_id() == FWindowThread; }
    void Hand(const std::function<void()>& Body) const;  // run thread: runs Body on the window thread
    void Wake() const;
    void ServeCalls();  // window thread, from the hand-over window's procedure
    void Finish();      // window thread: the run's thread has ended

    TUpdaterUi& FWindow;
    TUpdaterProgress& FBar;
    const std::thread::id FWindowThread;
    int FWakeFd = -1;  // the run's thread wakes the window thread's message wait through it
    int FStopFd = -1;
    int FWaitSource = 0;
    HWND FHandOver;  // a hidden window whose messages run the hand-overs
    TWindowProc FHandOverProc;
    std::thread FThread;
    std::exception_ptr FRunError;  // what escaped the run, rethrown on the window thread

    mutable std::mutex FLock;
    mutable std::condition_variable FChanged;
    mutable std::deque<std::shared_ptr<TCall>> FCalls;
    bool FStopping = false;
    bool FEnded = false;
};
