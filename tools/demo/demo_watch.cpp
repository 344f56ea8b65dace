// SPDX-License-Identifier: MIT
#include "tools/demo/demo_watch.h"

#include <cstdio>

#include "platform/headless_backend.h"
#include "platform/window.h"
#include "platform/x11_backend.h"
#include "tools/demo/demo_setup.h"
#include "tools/handset_sim/handset_sim.h"
#include "updater/Unit1.h"
#include "updater/Unit1_texts.h"

namespace {

// rfind starting at position 0 can only match at index 0, so it is a prefix test; text found later
// in the line does not count.
bool StartsWith(const std::string& Text, const char* Prefix) { return Text.rfind(Prefix, 0) == 0; }

}  // namespace

TDemoWatch::TDemoWatch(const TDemoOptions& Options, std::string ScreenshotDir, THandsetSim* Sim, TDemoWorkDir& Work)
    : Options(Options), ScreenshotDir(std::move(ScreenshotDir)), Sim(Sim), Work(Work)
{
}

// Only roDone gives 0; every other outcome gives 1.
int TDemoWatch::AutoExitStatus(TRunOutcome Outcome) { return Outcome == TRunOutcome::roDone ? 0 : 1; }

bool TDemoWatch::SentClosingByte(TRunOutcome Outcome)
{
    // Only these outcomes count as having sent the closing byte; Exiting waits for the simulator
    // to have seen that many.
    return Outcome == TRunOutcome::roDone || Outcome == TRunOutcome::roFailed;
}

void TDemoWatch::WatchBoxes()
{
    // The hook is installed globally, so boxes shown before this call are not seen.
    SetMessageBoxHook([this](const TMessageBoxInfo& Info) { Box(Info); });
}

void TDemoWatch::Attach(TForm1& Window)
{
    Form = &Window;
    Form->OnMemoLine = [this](const std::string& Line) { MemoLine(Line); };
    Form->OnProgress = [this](int Position, int Max) { Progress(Position, Max); };
    Form->OnExitProcess = [this](int Status) { Exiting(Status); };
    Form->Run().OnRunEnded = [this](TRunOutcome Outcome) { RunEnded(Outcome); };
    // This assignment replaces any OnIdle handler the application already had.
    Application->OnIdle = TNotifyEvent([this](TObject*) { Idle(); });
}

void TDemoWatch::Idle()
{
    // OnIdle fires again and again; Started makes the first screenshot and the automatic click
    // happen only once.
    if (Started) return;
    Started = true;
    Screenshot("start");
    auto* headless = dynamic_cast<THeadlessBackend*>(&GetBackend());
    if (!Options.Auto) {
        if (headless) {
            // Nothing can reach a headless window but what the demo itself does.
            std::printf("qx5-demo: headless without --auto: nothing more can happen\n");
            Form->ExitProcess(0);
        }
        return;
    }
    if (headless) {
        // A click where a user would click, through the same input path.
        const TRect r = Form->Button_Download->BoundsRect();
        // The centre of the button in client coordinates, then converted to screen coordinates for
        // InjectClick. Bounds 10..110 by 300..330 give the point (60, 315).
        headless->InjectClick(Form->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
    } else {
        Form->Button_Download->Click();
    }
}

void TDemoWatch::MemoLine(const std::string& Line)
{
    if (Options.Log) {
        std::printf("%s\n", Line.c_str());
        std::fflush(stdout);
    }
    // Phase follows only the latest memo line: any other line sets phOther, so progress reported
    // after it takes no picture.
    if (StartsWith(Line, Unit1Texts::EraseStart)) Phase = TPhase::phErase;
    else if (StartsWith(Line, Unit1Texts::TransferStart)) Phase = TPhase::phTransfer;
    else Phase = TPhase::phOther;
}

void TDemoWatch::Progress(int Position, int Max)
{
    if (Max <= 0) return;
    // Position*2 >= Max means halfway or beyond: with Max 100 the picture comes at 50. The flags
    // limit it to one picture per phase for the whole run.
    if (Phase == TPhase::phErase && !ErasePictured && Position * 2 >= Max) {
        ErasePictured = true;
        Screenshot("erase");
    } else if (Phase == TPhase::phTransfer && !TransferPictured && Position * 2 >= Max) {
        TransferPictured = true;
        Screenshot("transfer");
    }
}

void TDemoWatch::Box(const TMessageBoxInfo& Info)
{
    if (Options.Log) {
        std::printf("[message box] %s\n", Info.Text.c_str());
        std::fflush(stdout);
    }
    // The counter goes up before it is used, so the first box is "box-1". The box's own window is
    // passed so that the X11 wait looks for it.
    Screenshot("box-" + std::to_string(++Boxes), Info.Window);
    if (Options.Auto) CloseMessageBox(Info.Window);
}

void TDemoWatch::RunEnded(TRunOutcome Outcome)
{
    if (SentClosingByte(Outcome)) ++ClosingBytesSent;
    if (Options.Auto) Form->ExitProcess(AutoExitStatus(Outcome));
}

void TDemoWatch::Exiting(int Status)
{
    if (Sim) {
        // The closing byte left the port just before the box; the handset's thread may not have
        // read it yet, and stopping it now would lose it from the summary.
        const int expected = ClosingBytesSent;
        // Waits until the simulator has counted at least as many closing bytes as were sent, or
        // until HandsetCatchUpMs passes, then stops it anyway.
        Sim->WaitUntil([expected](const THandsetReceived& r) { return r.Closings >= expected; }, HandsetCatchUpMs);
        Sim->Stop();
        if (Options.Log) {
            const auto got = Sim->Summary();
            std::printf(
                "qx5-demo: the handset saw %d synchronisation(s), %d erase(s), %d transfer(s) (%s), "
                "%d name write(s), %d closing byte(s)\n",
                got.Syncs, got.Erases, got.Transfers,
                got.Transfers == 0 ? "none"
                : got.ChecksumOk   ? "checksum good"
                                   : "checksum bad",
                got.Writes, got.Closings);
        }
    }
    if (Options.Log) std::printf("qx5-demo: exit status %d\n", Status);
    // The working directory is removed before the process exits; the destructor's later Remove
    // does nothing.
    Work.Remove();
}

void TDemoWatch::Screenshot(const std::string& What, HWND Shown)
{
    if (ScreenshotDir.empty()) return;
    // What the run changed must be on the screen first.
    Application->ProcessMessages();
    PresentWindows();
    char name[32];
    // The two-digit sequence number keeps the files in the order they were taken: 01-start.png,
    // 02-erase.png, and so on.
    std::snprintf(name, sizeof name, "%02d-", ++Shots);
    const std::string path = ScreenshotDir + "/" + name + What + ".png";
    bool written = false;
    if (auto* headless = dynamic_cast<THeadlessBackend*>(&GetBackend())) {
        written = headless->WriteScreenPng(path);
    } else if (auto* x11 = dynamic_cast<TX11Backend*>(&GetBackend())) {
        // A window manager maps a window some time after it was asked to, and a compositing one
        // shows new pixels a frame or more after they were drawn: the picture waits for them.
        const TNativeWindow native = GetNativeWindow(Shown != HWND{} ? Shown : Form->WindowHandle());
        // A deadline: if the window never shows, the loop gives up after OnScreenWaitMs and writes
        // whatever is on the screen.
        const uint64_t until = GetBackend().NowMs() + OnScreenWaitMs;
        x11->Sync();
        while (!x11->ShowsOnScreen(native) && GetBackend().NowMs() < until) {
            GetBackend().WaitForEvents(10);
            Application->ProcessMessages();
            PresentWindows();
            x11->Sync();
        }
        written = x11->WriteScreenPng(path);
    }
    // A failed write is reported but does not stop the run.
    if (!written) std::fprintf(stderr, "qx5-demo: cannot write %s\n", path.c_str());
    else if (Options.Log) std::printf("qx5-demo: screenshot %s\n", path.c_str());
}
