// SPDX-License-Identifier: MIT
#include "tools/flash/flash_child.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "framework/Dialogs.h"
#include "framework/Forms.h"
#include "platform/headless_backend.h"
#include "platform/serial_port_map.h"
#include "platform/window.h"
#include "tools/flash/flash_departure.h"
#include "tools/flash/flash_events.h"
#include "updater/Unit1.h"
#include "updater/Unit1_texts.h"

namespace {

using TClock = std::chrono::steady_clock;

volatile std::sig_atomic_t Interrupted = 0;
volatile std::sig_atomic_t KeyInterrupts = 0;

// SIGINT comes from the terminal's Ctrl-C, SIGTERM from the parent passing it on or from the
// parent's end, SIGHUP from a terminal that closed: together they are one interruption. A second
// Ctrl-C ends at once; the kernel releases the port.
void OnInterrupt(int Signal)
{
    if (Signal == SIGINT) {
        if (KeyInterrupts) ::_exit(130);
        KeyInterrupts = 1;
    }
    Interrupted = 1;
}

const char* StepName(TRunStep Step)
{
    switch (Step) {
    case TRunStep::rsSearching: return "searching";
    case TRunStep::rsBuildName: return "build name";
    case TRunStep::rsErasing: return "erasing";
    case TRunStep::rsWriting: return "writing";
    case TRunStep::rsChecking: return "checking";
    }
    return "";
}

class TFlashChild {
public:
    explicit TFlashChild(const TFlashJob& Job) : Job(Job) {}
    [[noreturn]] void Run();

private:
    void Send(const TFlashEvent& Event);
    void Box(const TMessageBoxInfo& Info);
    void MemoLine(const std::string& Line);
    void Progress(int Position, int Max);
    void Step(TRunStep Step);
    void Poll();
    void WatchPort();
    void Close(const TFlashFailure& Why);
    [[noreturn]] void Finish();

    TFlashJob Job;
    bool FormMade = false;
    bool Searching = false;
    TClock::time_point Deadline{};
    std::optional<TRunStep> LastStep;
    std::optional<TRunOutcome> Outcome;
    TFlashFailure Failure;     // why the window was closed from here
    bool SaidWaiting = false;  // "waiting for the device to appear" was said
    bool DoneSent = false;
    bool BarStarted = false;  // the step's bar has been set empty, as every step's starts
    int64_t LastPosition = -1;
    int64_t LastMax = 0;
    uint16_t FoundCom = 0;
    std::string FoundDevice;    // the port's name, as the map gives it
    std::string FoundResolved;  // the device it led to when the handset answered
};

void TFlashChild::Send(const TFlashEvent& Event)
{
    const std::string line = EncodeFlashEvent(Event);
    size_t sent = 0;
    while (sent < line.size()) {
        const ssize_t n = ::write(Job.EventFd, line.data() + sent, line.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Nobody gathers the events any more: stop as if interrupted.
            Interrupted = 1;
            return;
        }
        sent += static_cast<size_t>(n);
    }
}

void TFlashChild::Box(const TMessageBoxInfo& Info)
{
    Send({.Kind = TFlashEventKind::fekBox, .Text = Info.Text});
    CloseMessageBox(Info.Window);
    if (!FormMade) {
        // The start-up check's boxes come before the window exists, and the process ends right
        // after them without telling anyone: the result goes now.
        DoneSent = true;
        Send({.Kind = TFlashEventKind::fekDone,
              .Text = "the image failed its check: " + Info.Text,
              .Cause = TFlashCause::fcImageFailed});
    }
}

void TFlashChild::MemoLine(const std::string& Line)
{
    Send({.Kind = TFlashEventKind::fekLine, .Text = Line});
    const std::string found = Unit1Texts::ComFound;
    if (Line.rfind(found, 0) == 0) {
        FoundCom = static_cast<uint16_t>(std::atoi(Line.c_str() + found.size()));
        FoundDevice = SerialDevicePath(FoundCom).value_or(std::string());
        FoundResolved = ResolvedDevice(FoundDevice);
    }
}

void TFlashChild::Progress(int Position, int Max)
{
    if (LastStep != TRunStep::rsErasing && LastStep != TRunStep::rsWriting) return;
    // A step's bar starts empty; what the bar showed before belongs to the step before.
    if (!BarStarted && Position != 0) return;
    BarStarted = true;
    // The bar wraps to empty when it fills.
    if (Position == 0 && LastMax > 0 && LastPosition >= LastMax) return;
    if (Position == LastPosition && Max == LastMax) return;
    LastPosition = Position;
    LastMax = Max;
    Send({.Kind = TFlashEventKind::fekProgress, .Position = Position, .Max = Max});
}

void TFlashChild::Step(TRunStep Stage)
{
    LastStep = Stage;
    BarStarted = false;
    LastPosition = -1;
    LastMax = 0;
    Searching = Stage == TRunStep::rsSearching;
    if (Searching)
        Deadline = TClock::now() +
                   std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(Job.WaitSeconds));
    TFlashEvent event{.Kind = TFlashEventKind::fekStep, .Step = StepName(Stage)};
    event.Com = FoundCom ? FoundCom : Job.Com;
    event.Device = FoundDevice.empty() ? Job.Device : FoundDevice;
    Send(event);
}

// Where the window processes its messages: an interruption or the end of the wait closes it,
// as a user's exit button would.
void TFlashChild::Poll()
{
    if (Interrupted) return Close({TFlashCause::fcInterrupted, "interrupted"});
    if (!Searching) return;
    WatchPort();
    if (TClock::now() >= Deadline) {
        const CComport& link = Form1->Run().Comport;
        Close(SearchFailure(Job.Device, Job.WaitSeconds, link.LinkStatus(), link.Diagnostics.Refused()));
    }
}

// What the search's last try on the port named tells: a path that can never answer ends the run
// at once; one that is not there yet is waited for, since USB devices appear when plugged in.
void TFlashChild::WatchPort()
{
    if (Job.Device.empty()) return;
    const TLinkStatus& link = Form1->Run().Comport.LinkStatus();
    if (const auto hopeless = HopelessPort(Job.Device, link)) return Close(*hopeless);
    if (!SaidWaiting && link.Fault == TLinkFault::lfCannotOpen && link.OpenError == ENOENT) {
        SaidWaiting = true;
        Send({.Kind = TFlashEventKind::fekNote, .Text = "waiting for " + Job.Device + " to appear"});
    }
}

void TFlashChild::Close(const TFlashFailure& Why)
{
    Failure = Why;
    Form1->Button_Exit_System->Click();
    // The close handler ends the process; should the window stay, end it all the same.
    Finish();
}

void TFlashChild::Finish()
{
    const bool ok = Outcome == TRunOutcome::roDone && Failure.Cause == TFlashCause::fcNone;
    if (!DoneSent) {
        DoneSent = true;
        TFlashFailure failure = Failure;
        if (!ok && failure.Cause == TFlashCause::fcNone)
            failure = RunFailure(Outcome, LastStep, FormMade ? Form1->Run().Comport.LinkStatus() : TLinkStatus{});
        if (FoundCom)
            Send({.Kind = TFlashEventKind::fekHandset,
                  .Text = FormMade ? std::string(Form1->Run().HandsetVersion) : std::string(),
                  .Com = FoundCom,
                  .Device = FoundResolved});
        Send({.Kind = TFlashEventKind::fekDone, .Text = failure.Text, .Ok = ok, .Cause = failure.Cause});
    }
    std::fflush(nullptr);
    // In a station the handset must leave before the port is armed again. The run lets go of the
    // port first: a refusal ends the run with the port still open.
    if (Job.Station && FoundCom && !Interrupted) {
        Form1->Run().Comport.ClosePort();
        WaitForDeparture(FoundDevice, FoundResolved, DepartureSilenceSeconds, Interrupted);
    }
    ::_exit(Interrupted ? 130 : ok ? 0 : 1);
}

void TFlashChild::Run()
{
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // A parent that ends by any means (SIGKILL included) must not leave this run holding its port
    // until its wait ends; a parent gone before the request took hold counts the same.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (Job.ParentPid && ::getppid() != Job.ParentPid) Interrupted = 1;
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGHUP);
    ::sigprocmask(SIG_UNBLOCK, &stops, nullptr);

    if (!Job.Device.empty()) {
        const std::string com = "COM" + std::to_string(Job.Com);
        ReplaceSerialPortMap(std::make_unique<TFixedSerialPortMap>(std::vector<TSerialPortEntry>{{com, Job.Device}}));
    }
    StartWindowSystem(std::make_unique<THeadlessBackend>());
    SetMessageBoxHook([this](const TMessageBoxInfo& Info) { Box(Info); });
    Form1ImageFile() = Job.Image;
    try {
        Application->Initialize();
        Application->SetTitle(Unit1Texts::FormCaption);
        // Nobody looks at the window: it stays hidden and is never painted.
        Application->ShowMainForm = false;
        Application->CreateForm(Form1);
        FormMade = true;
        // No window to keep alive: the run stays on this thread with plain serial waits, and
        // Poll below is reached before each serial step.
        Form1->RunOnOwnThread = false;
        Form1->OnMemoLine = [this](const std::string& Line) { MemoLine(Line); };
        Form1->OnProgress = [this](int Position, int Max) { Progress(Position, Max); };
        Form1->OnProcessMessages = [this] { Poll(); };
        Form1->OnExitProcess = [this](int) { Finish(); };
        TUpdateRun& run = Form1->Run();
        run.OnStep = [this](TRunStep Stage) { Step(Stage); };
        run.OnRunEnded = [this](TRunOutcome Result) {
            Outcome = Result;
            // The run is over: closing the window releases the port, as the exit button does.
            Form1->Button_Exit_System->Click();
        };
        run.Comport.Diagnostics.Sink = [this](const std::string& Text) {
            Send({.Kind = TFlashEventKind::fekNote, .Text = Text});
        };
        bool pressed = false;
        Application->OnIdle = TNotifyEvent([&pressed](TObject*) {
            if (!pressed) {
                pressed = true;
                Form1->Button_Download->Click();
            }
        });
        Application->Run();
    } catch (const std::exception& e) {
        Failure = {TFlashCause::fcEndedEarly, std::string("the updater stopped: ") + e.what()};
    }
    Finish();
}

}  // namespace

void RunFlashJob(const TFlashJob& Job)
{
    static TFlashChild* child = nullptr;  // lives until the process ends
    child = new TFlashChild(Job);
    child->Run();
}
