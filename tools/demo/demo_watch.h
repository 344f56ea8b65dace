// SPDX-License-Identifier: MIT
#pragma once
// The demo's eyes and hands on the updater window: it logs memo lines and boxes, takes the
// screenshots, and in --auto mode presses the update button, dismisses every box and ends the
// process with the run's outcome.
#include <cstdint>
#include <string>

#include "framework/Dialogs.h"
#include "tools/demo/demo_options.h"
#include "updater/Unit1_run.h"

class TForm1;
class THandsetSim;
class TDemoWorkDir;

class TDemoWatch {
public:
    // ScreenshotDir is absolute (the demo runs in its working directory); empty for none.
    TDemoWatch(const TDemoOptions& Options, std::string ScreenshotDir, THandsetSim* Sim, TDemoWorkDir& Work);

    // Before the window is made: boxes shown while it is created are seen too.
    void WatchBoxes();
    // Once the window exists.
    void Attach(TForm1& Form);

    // Exit status of --auto for a run's outcome: 0 after success, 1 otherwise.
    static int AutoExitStatus(TRunOutcome Outcome);
    // Whether a run that ended so sent the handset its closing byte.
    static bool SentClosingByte(TRunOutcome Outcome);
    // The longest the summary waits for the handset to take the bytes the run sent last.
    static constexpr int HandsetCatchUpMs = 3000;

private:
    void Idle();
    void MemoLine(const std::string& Line);
    void Progress(int Position, int Max);
    void Box(const TMessageBoxInfo& Box);
    void RunEnded(TRunOutcome Outcome);
    void Exiting(int Status);
    // Of the screen once it shows Shown (the main window when null) as last drawn.
    void Screenshot(const std::string& What, HWND Shown = {});
    // The longest a screenshot waits for a window manager to map and compose a window.
    static constexpr uint64_t OnScreenWaitMs = 3000;

    enum class TPhase { phIdle, phErase, phTransfer, phOther };

    TDemoOptions Options;
    std::string ScreenshotDir;
    THandsetSim* Sim;
    TDemoWorkDir& Work;
    TForm1* Form = nullptr;
    TPhase Phase = TPhase::phIdle;
    bool Started = false;
    bool ErasePictured = false;
    bool TransferPictured = false;
    int Shots = 0;
    int Boxes = 0;
    int ClosingBytesSent = 0;
};
