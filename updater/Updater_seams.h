// SPDX-License-Identifier: MIT
#pragma once
// What the update logic needs of the window and the application, behind small interfaces, so
// that the serial link, the protocol checks and the image loader can run before (and without)
// the GUI framework: tests observe memo lines, boxes and exits through these, and the main
// window implements them with its memo, progress bar, message box and application object.
#include <functional>
#include <string>

// The window's progress bar, as the serial link moves it. Not owned.
class TUpdaterProgress {
public:
    virtual ~TUpdaterProgress() = default;
    virtual void SetRange(int Min, int Max) = 0;
    virtual int GetMax() const = 0;
    virtual int GetPosition() const = 0;
    virtual void SetPosition(int Position) = 0;
};

// The window and the application object, as the update logic reaches them.
class TUpdaterUi {
public:
    virtual ~TUpdaterUi() = default;
    // One line appended to the memo (Print_Str_to_Memo); the text is UTF-8.
    virtual void PrintToMemo(const std::string& Line) = 0;
    // Empties the memo (Clean_Memo).
    virtual void ClearMemo() = 0;
    // The modal message box with its OK button; returns when the user has dismissed it.
    virtual void ShowMessage(const std::string& Text) = 0;
    // Lets the application handle its pending window messages (repaint, the exit button).
    virtual void ProcessMessages() = 0;
    // Runs Call where the window lives: at once here; a run on a thread of its own hands it to
    // the window's thread and waits (Unit1_run_thread.h). The run's callbacks go through it.
    virtual void Synchronize(const std::function<void()>& Call) { Call(); }
    // Ends the process with the status given. The real window never returns from it; a test's
    // implementation records the status and throws TUpdaterExit to unwind the caller.
    virtual void ExitProcess(int Status) = 0;
};

// Thrown by test and demo implementations of TUpdaterUi::ExitProcess.
struct TUpdaterExit {
    int Status = 0;
};
