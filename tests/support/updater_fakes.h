// SPDX-License-Identifier: MIT
#pragma once
// Recording stand-ins for the window and its progress bar, for tests of the update logic.
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "updater/CComport.h"
#include "updater/Updater_seams.h"

// What the updater says of a handset that is not the Taiwanese one: its box and its memo line.
inline const std::string ForeignBox =
    "偵測到錯誤！\n請檢查您的手機是否為QX5台灣中文版。\n請拔開USB線和手機電池重新開機!!";
inline const std::string ForeignLine = "System Error: GetNationalCode TW Error !!!";

// Keeps every memo line and box; ExitProcess records the status and throws TUpdaterExit.
// OnProcessMessages scripts the window: it runs each time the run lets the window process its
// messages, where a user's click would happen.
class TRecordingUi : public TUpdaterUi {
public:
    std::function<void()> OnProcessMessages;
    // Runs as each box opens, before it is recorded: what holds while the box waits for the user.
    std::function<void(const std::string& Text)> OnShowMessage;
    std::vector<std::string> Memo;
    std::vector<std::string> Boxes;
    int ProcessMessagesCalls = 0;
    int ClearMemoCalls = 0;
    int ExitStatus = -1;  // -1: ExitProcess was not called

    void PrintToMemo(const std::string& Line) override;
    void ClearMemo() override;
    void ShowMessage(const std::string& Text) override;
    void ProcessMessages() override;
    void ExitProcess(int Status) override;
};

// A progress bar that clamps its position to its range like the real one, and remembers every
// position it was given.
class TRecordingProgress : public TUpdaterProgress {
public:
    int Min = 0;
    int Max = 100;
    int Position = 0;
    std::vector<int> Positions;  // after every SetRange / SetPosition

    void SetRange(int NewMin, int NewMax) override;
    int GetMax() const override { return Max; }
    int GetPosition() const override { return Position; }
    void SetPosition(int NewPosition) override;
};

// The serial link's time limits in tests: long enough for the simulated handset on a loaded
// machine, short enough that a wait for an answer that never comes ends soon. The 100 ms
// synchronisation answer and the 20 ms payload pause stay as the protocol has them.
TComportTimings ShortTimings();

// The run's clock in tests: Mon Mar 05 09:04:07 2007, so logged time stamps are known in advance.
std::tm FixedTime();
