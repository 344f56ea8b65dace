#include "tools/flash/flash_child.h"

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
#include "tools/flash/flash_events.h"
#include "updater/Unit1.h"
#include "updater/Unit1_texts.h"

namespace {

using TClock = std::chrono::steady_clock;

volatile std::sig_atomic_t Interrupted = 0;
volatile std::sig_atomic_t KeyInterrupts = 0;

// SIGINT comes from the terminal's Ctrl-C, SIGTERM from the parent passing it on: together they
// are one interruption. A second Ctrl-C ends at once; the kernel releases the port.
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

std::string FailureOf(std::optional<TRunOutcome> Outcome, std::optional<TRunStep> Step)
{
    if (Outcome) {
        switch (*Outcome) {
        case TRunOutcome::roDone:
        case TRunOutcome::roNone: break;
        case TRunOutcome::roFailed: return "the transfer failed";
        case TRunOutcome::roEraseFailed: return "the erase failed";
        case TRunOutcome::roNoImage: return "the image did not load";
        case TRunOutcome::roNoPort: return "the serial ports cannot be listed";
        }
    }
    if (Step == TRunStep::rsBuildName) return "the handset's build name was refused";
    return "the run ended early";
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
    void Close(const std::string& Why);
    [[noreturn]] void Finish();

    TFlashJob Job;
    bool FormMade = false;
    bool Searching = false;
    TClock::time_point Deadline{};
    std::optional<TRunStep> LastStep;
    std::optional<TRunOutcome> Outcome;
    std::string Failure;  // why the window was closed from here
    bool DoneSent = false;
    bool BarStarted = false;  // the step's bar has been set empty, as every step's starts
    int64_t LastPosition = -1;
    int64_t LastMax = 0;
    uint16_t FoundCom = 0;
    std::string FoundDevice;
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
        Send({.Kind = TFlashEventKind::fekDone, .Text = "the image failed its check: " + Info.Text});
    }
}

void TFlashChild::MemoLine(const std::string& Line)
{
    Send({.Kind = TFlashEventKind::fekLine, .Text = Line});
    const std::string found = Unit1Texts::ComFound;
    if (Line.rfind(found, 0) == 0) {
        FoundCom = static_cast<uint16_t>(std::atoi(Line.c_str() + found.size()));
        FoundDevice = SerialDevicePath(FoundCom).value_or(std::string());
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
    if (Interrupted) Close("interrupted");
    else if (Searching && TClock::now() >= Deadline) Close(NoAnswerText(Job));
}

void TFlashChild::Close(const std::string& Why)
{
    Failure = Why;
    Form1->Button_Exit_System->Click();
    // The close handler ends the process; should the window stay, end it all the same.
    Finish();
}

void TFlashChild::Finish()
{
    const bool ok = Outcome == TRunOutcome::roDone && Failure.empty();
    if (!DoneSent) {
        DoneSent = true;
        Send({.Kind = TFlashEventKind::fekDone,
              .Text = ok                ? ""
                      : Failure.empty() ? FailureOf(Outcome, LastStep)
                                        : Failure,
              .Ok = ok});
    }
    std::fflush(nullptr);
    ::_exit(Interrupted ? 130 : ok ? 0 : 1);
}

void TFlashChild::Run()
{
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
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
        Failure = std::string("the updater stopped: ") + e.what();
    }
    Finish();
}

}  // namespace

std::string NoAnswerText(const TFlashJob& Job)
{
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", Job.WaitSeconds);
    return "no handset answered on " + (Job.Device.empty() ? std::string("any serial port") : Job.Device) + " within " +
           seconds + " s";
}

void RunFlashJob(const TFlashJob& Job)
{
    static TFlashChild* child = nullptr;  // lives until the process ends
    child = new TFlashChild(Job);
    child->Run();
}
