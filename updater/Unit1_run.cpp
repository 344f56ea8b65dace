// SPDX-License-Identifier: MIT
#include "updater/Unit1_run.h"

#include <optional>
#include <string>

#include "updater/Unit1_image.h"
#include "updater/Unit1_keep_awake.h"
#include "updater/Unit1_texts.h"

namespace T = Unit1Texts;

// The tm starts zeroed, so if localtime_r cannot convert the time, every field comes back as zero.
std::tm TUpdateRun::CurrentLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

void TUpdateRun::FormCreate(TUpdaterProgress* ProgressBar)
{
    // The serial link reports through the same Ui and moves this bar; both are attached here,
    // before any run can use the port.
    Comport.SetUi(&Ui);
    Comport.SetProgressBar(ProgressBar);
    // Each run passes this fingerprint to Parse_File, so a run loads only the bytes seen now. It
    // stays empty if Checksum gives none.
    CheckedImage = TImageFile(Ui, Image).Checksum(ImageFile);
}

void TUpdateRun::Button_Control(bool, bool, bool Download)
{
    // Only the third flag is forwarded, on the window's thread; with no EnableDownload set,
    // nothing happens.
    if (EnableDownload) Ui.Synchronize([&] { EnableDownload(Download); });
}

void TUpdateRun::LogTimeStamped(const char* Label) { Ui.PrintToMemo(T::TimeStampedLine(Label, LocalTime())); }

// Outcome is stored before the callback, so LastOutcome already gives Result inside OnRunEnded.
void TUpdateRun::EndRun(TRunOutcome Result)
{
    Outcome = Result;
    if (OnRunEnded) Ui.Synchronize([&] { OnRunEnded(Result); });
}

void TUpdateRun::Button_DownloadClick()
{
    // A click while a run goes returns at once. TRunScope clears FRunning on every way out, the
    // early returns and any exception included.
    if (FRunning) return;
    FRunning = true;
    struct TRunScope {
        std::atomic<bool>& Running;
        ~TRunScope() { Running = false; }
    } scope{FRunning};
    // Starts false for each run; Download_File reads it to decide whether BromVersion is asked.
    DemoHandset = false;
    // The update button is enabled again only after Download_File, so the roNoImage and roNoPort
    // returns leave it disabled.
    Button_Control(false, false, false);
    Ui.ClearMemo();
    // A load that failed has shown its box; erasing the handset with a stale or empty record
    // would leave it without firmware, so the run stops here.
    if (!TImageFile(Ui, Image).Parse_File(ImageFile, CheckedImage ? &*CheckedImage : nullptr))
        return EndRun(TRunOutcome::roNoImage);
    Ui.PrintToMemo(T::FileOpened);
    Ui.PrintToMemo(T::Searching);
    Ui.PrintToMemo(T::PleaseWait);
    Step(TRunStep::rsSearching);
    uint16_t port = 0;
    if (!Comport.FindComPort(port)) {
        Ui.PrintToMemo(T::ComNotFound);
        return EndRun(TRunOutcome::roNoPort);
    }
    Ui.PrintToMemo(T::ComFound + std::to_string(port));
    Step(TRunStep::rsBuildName);
    Check_Version(Comport, Ui, HandsetVersion);
    Download_File();
    Button_Control(true, true, true);
    // Outcome was set by Download_File; it is reported only after the button is enabled again.
    EndRun(Outcome);
}

void TUpdateRun::Download_File()
{
    Step(TRunStep::rsErasing);
    LogTimeStamped(T::EraseStart);
    // Held from the erase to the closing byte, and let go before any box: a box can wait for hours.
    std::optional<TKeepAwake> awake(std::in_place, [this](const std::string& Text) { Comport.Diagnostics.Say(Text); });
    // On a failed erase, the inhibitor is let go before the advice and the box, and the port is
    // not closed.
    if (!Comport.EraseFlash(Image.Length)) {
        awake.reset();
        Comport.Diagnostics.Say(T::RetryAdvice);
        Ui.ShowMessage(T::EraseFailed);
        Outcome = TRunOutcome::roEraseFailed;
        return;
    }
    LogTimeStamped(T::EraseEnd);
    Step(TRunStep::rsWriting);
    LogTimeStamped(T::TransferStart);
    const bool sent = Comport.DownloadImage(Image.Length, Image.Data.get(), 4000, true);
    LogTimeStamped(T::TransferEnd);
    if (DemoHandset) BromVersion(Comport, Ui);
    // The pause, the end byte and the close happen whether or not the transfer succeeded.
    Comport.Delay(ClosingPauseMs);
    Comport.SendEnd();
    Comport.ClosePort();
    // Let go only after the port is closed and before the box, which may wait indefinitely.
    awake.reset();
    if (!sent) Comport.Diagnostics.Say(T::RetryAdvice);
    Ui.ShowMessage(sent ? T::UpdateDone : T::UpdateFailed);
    Outcome = sent ? TRunOutcome::roDone : TRunOutcome::roFailed;
}

// The port is closed first because the real window's ExitProcess never returns.
void TUpdateRun::FormClose()
{
    Comport.ClosePort();
    Ui.ExitProcess(0);
}
