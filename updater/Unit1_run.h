// SPDX-License-Identifier: MIT
#pragma once
// The main window's update run, held apart from the window's controls: the start-up check, the
// run behind the update button, the erase and transfer with their time-stamped log, and the
// close handler. It reaches the window only through its seams, so it runs (and is tested)
// without the GUI framework; TForm1 holds one and forwards its handlers to it.
#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "updater/CComport.h"
#include "updater/Unit1_checks.h"
#include "updater/Unit1_image.h"
#include "updater/Updater_seams.h"
#include "updater/download_format.h"

// How the last update run ended, for whoever watches the window (the demo's --auto mode).
enum class TRunOutcome {
    roNone,         // no run has ended yet
    roDone,         // "更新完成." shown
    roFailed,       // "更新失敗." shown
    roEraseFailed,  // "清除FLASH 失敗." shown; the port stays open
    roNoImage,      // the image did not load; the update button stays disabled
    roNoPort,       // the port list could not be read; the update button stays disabled
};

// The stages of a run as they begin, for whoever shows them (qx5-flash's live line).
enum class TRunStep {
    rsSearching,  // the port search
    rsBuildName,  // a port answered: its handset's build name is read and judged
    rsErasing,    // the flash erase
    rsWriting,    // the image's blocks
    rsChecking,   // every image byte sent: the checksum and the handset's final answer
};

class TUpdateRun {
public:
    TUpdateRun(TUpdaterUi& Ui, download_format& Image) : Ui(Ui), Image(Image)
    {
        Comport.OnImageSent = [this] { Step(TRunStep::rsChecking); };
    }
    TUpdateRun(const TUpdateRun&) = delete;
    TUpdateRun& operator=(const TUpdateRun&) = delete;

    CComport Comport;
    // The last build name the handset reported; zero until the first read.
    char HandsetVersion[HandsetVersionSize] = {};

    // The update button's enabled state (the third flag of Button_Control).
    std::function<void(bool Enabled)> EnableDownload;
    // Called once a run has ended, after the update button's state is final.
    std::function<void(TRunOutcome)> OnRunEnded;
    // Called as each stage of a run begins.
    std::function<void(TRunStep)> OnStep;
    // The image file the start-up check and every run read (qx5-flash takes another name).
    std::string ImageFile = ImageFileName;
    // What the start-up check saw of it; a run loads only the same bytes. Empty until FormCreate.
    std::optional<TImageFingerprint> CheckedImage;
    // The local time of the log's time stamps; tests fix it.
    std::function<std::tm()> LocalTime = CurrentLocalTime;
    // The pause before the closing byte.
    uint32_t ClosingPauseMs = 1000;

    // Start-up: attaches the progress bar and checks the image file; a missing or wrong file
    // ends the process after its box. What the check saw is kept in CheckedImage.
    void FormCreate(TUpdaterProgress* ProgressBar);
    // A start while a run goes (a posted click, say, taken while the run lets the window process
    // its messages) is ignored: runs never nest.
    void Button_DownloadClick();
    bool Running() const { return FRunning; }
    // Erases, transfers and reports; its outcome is kept for LastOutcome.
    void Download_File();
    // Closes the port and ends the process with status 0.
    void FormClose();
    // Only the third flag counts: the exit button is never disabled.
    void Button_Control(bool, bool, bool Download);

    TRunOutcome LastOutcome() const { return Outcome; }

    static std::tm CurrentLocalTime();

private:
    void EndRun(TRunOutcome Result);
    void Step(TRunStep Stage)
    {
        if (OnStep) Ui.Synchronize([&] { OnStep(Stage); });
    }
    void LogTimeStamped(const char* Label);

    TUpdaterUi& Ui;
    download_format& Image;
    TRunOutcome Outcome = TRunOutcome::roNone;
    std::atomic<bool> FRunning = false;  // read by the window thread while a run goes on its own
};
