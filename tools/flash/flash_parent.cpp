// SPDX-License-Identifier: MIT
#include "tools/flash/flash_parent.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/serial_port_map.h"
#include "tools/flash/flash_child.h"
#include "tools/flash/flash_image_facts.h"
#include "tools/flash/flash_record.h"
#include "tools/flash/flash_report.h"
#include "updater/Unit1_image.h"

namespace {

constexpr uint16_t FirstSpareCom = 100;
constexpr int PollMs = 100;

// The start-up check's window: its box is the error, its exit ends the check.
class TCheckUi : public TUpdaterUi {
public:
    std::string Box;
    void PrintToMemo(const std::string&) override {}
    void ClearMemo() override {}
    void ShowMessage(const std::string& Text) override { Box = Text; }
    void ProcessMessages() override {}
    void ExitProcess(int Status) override { throw TUpdaterExit{Status}; }
};

// The box's text when the image fails the updater's start-up check.
std::optional<std::string> ImageRefusal(const std::string& Image)
{
    TCheckUi ui;
    download_format record;
    try {
        TImageFile(ui, record).Checksum(Image);
    } catch (const TUpdaterExit&) {
        return ui.Box;
    }
    return std::nullopt;
}

std::string Resolved(const std::string& Device)
{
    std::error_code error;
    const auto path = std::filesystem::canonical(Device, error);
    return error ? Device : path.string();
}

volatile std::sig_atomic_t RunInterrupted = 0;
std::vector<pid_t>* ChildrenToTell = nullptr;

// Ctrl-C reaches every process of the terminal's group; a signal sent to this process alone is
// passed on, so that each port's run ends the same way. SIGHUP (the terminal closed, or a
// service manager's stop) ends the runs as SIGTERM does.
void PassOnInterrupt(int)
{
    RunInterrupted = 1;
    if (ChildrenToTell)
        for (pid_t pid : *ChildrenToTell) ::kill(pid, SIGTERM);
}

struct TPortProcess {
    pid_t Pid = -1;
    int Fd = -1;
    std::string Pending;  // bytes after the last complete line
    bool Done = false;    // its result arrived
};

std::string EndedText(int Status)
{
    if (WIFSIGNALED(Status))
        return "the port's process ended by signal " + std::to_string(WTERMSIG(Status)) + " without a result";
    return "the port's process ended with status " + std::to_string(WEXITSTATUS(Status)) + " without a result";
}

}  // namespace

uint16_t FlashComNumber(const std::string& Device, std::set<uint16_t>& Taken)
{
    const std::string name = std::filesystem::path(Resolved(Device)).filename().string();
    auto number = ComNumberOfTtyName(name);
    if (!number || Taken.count(*number)) {
        uint16_t spare = FirstSpareCom;
        while (Taken.count(spare)) ++spare;
        number = spare;
    }
    Taken.insert(*number);
    return *number;
}

namespace {

// The parent's side of one port: its process, what it said of the handset, and for a station
// when it may be armed again.
struct TSlot {
    TFlashJob Job;
    TPortProcess Process;
    bool Running = false;
    bool Answered = false;  // a handset answered this run's search
    TFlashEvent Handset;    // what the run said of it (fekHandset)
    std::chrono::system_clock::time_point Started, AnsweredAt;
    TFlashClock::time_point ArmAt{};
    std::string LastQuietFailure;  // a station's failed search, said once until it changes
};

// A search that no handset answered is no handset's result: a station arms the port again.
bool NoHandsetYet(TFlashCause Cause)
{
    return Cause == TFlashCause::fcNoAnswer || Cause == TFlashCause::fcNeverAppeared;
}

// A station's port whose search failed for another reason (a device it may not open, ...) is
// tried again after this pause, not in a tight loop.
constexpr auto FailedSearchPause = std::chrono::seconds(1);

}  // namespace

int RunFlash(const TFlashOptions& Options, std::FILE* Out, std::FILE* Err)
{
    std::map<std::string, std::string> devices;
    for (const auto& port : Options.Ports) {
        const auto [at, added] = devices.emplace(Resolved(port), port);
        if (!added) {
            std::fprintf(Err, "qx5-flash: --port %s and --port %s are the same device\n", at->second.c_str(),
                         port.c_str());
            return FlashBadArguments;
        }
    }
    // Before any port is opened, as the updater checks its image before its window opens.
    if (const auto refusal = ImageRefusal(Options.Image)) {
        std::fprintf(Err, "qx5-flash: %s\n", refusal->c_str());
        return FlashBadArguments;
    }
    std::string error;
    const auto image = ReadImageFacts(Options.Image, error);
    if (!image) {
        std::fprintf(Err, "qx5-flash: %s\n", error.c_str());
        return FlashBadArguments;
    }
    if (!Options.AllowTestImage)
        if (const auto refusal = TestImageRefusal(*image, Options.Ports)) {
            std::fprintf(Err, "qx5-flash: %s\n", refusal->c_str());
            return FlashBadArguments;
        }
    TFlashRecordFile record;
    if (!Options.Record.empty() && !record.Open(Options.Record, error)) {
        std::fprintf(Err, "qx5-flash: %s\n", error.c_str());
        return FlashBadArguments;
    }

    std::vector<TSlot> slots;
    std::vector<std::string> labels;
    std::set<uint16_t> taken;
    for (const auto& port : Options.Ports) {
        TSlot slot;
        slot.Job.Device = port;
        slot.Job.Com = FlashComNumber(port, taken);
        slots.push_back(slot);
        labels.push_back(port);
    }
    if (slots.empty()) {
        slots.emplace_back();
        labels.push_back("auto");
    }
    for (auto& slot : slots) {
        slot.Job.Image = Options.Image;
        slot.Job.WaitSeconds = Options.WaitSeconds;
        slot.Job.Station = Options.Station;
        slot.Job.ParentPid = ::getpid();
    }

    const TFlashOutput mode = Options.Json              ? TFlashOutput::foJson
                              : Options.Quiet           ? TFlashOutput::foQuiet
                              : ::isatty(::fileno(Out)) ? TFlashOutput::foLive
                                                        : TFlashOutput::foPlain;
    TFlashReport report(mode, labels, Out, Err);
    if (Options.Station) report.SetStation();
    report.Image(*image);
    std::fflush(Out);
    std::fflush(Err);

    // The stop signals wait until every process is started and knows its own handler.
    sigset_t stops, previousMask;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGHUP);
    ::sigprocmask(SIG_BLOCK, &stops, &previousMask);

    std::vector<pid_t> pids;
    const auto start = [&](size_t Index) {
        TSlot& slot = slots[Index];
        slot.Process = {};
        slot.Answered = false;
        slot.Handset = {};
        slot.Started = std::chrono::system_clock::now();
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            std::fprintf(Err, "qx5-flash: no pipe for %s\n", labels[Index].c_str());
            return;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            for (const auto& other : slots)
                if (other.Process.Fd >= 0) ::close(other.Process.Fd);
            slot.Job.EventFd = fds[1];
            RunFlashJob(slot.Job);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            std::fprintf(Err, "qx5-flash: cannot start the run on %s\n", labels[Index].c_str());
            return;
        }
        slot.Process.Pid = pid;
        slot.Process.Fd = fds[0];
        slot.Running = true;
        pids.push_back(pid);
    };
    for (size_t i = 0; i < slots.size(); ++i) start(i);

    RunInterrupted = 0;
    ChildrenToTell = &pids;
    struct sigaction action {
    }, previousInt{}, previousTerm{}, previousHup{};
    action.sa_handler = PassOnInterrupt;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &previousInt);
    ::sigaction(SIGTERM, &action, &previousTerm);
    ::sigaction(SIGHUP, &action, &previousHup);
    ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);

    bool handsetCut = false;  // a station's handset whose run a stop cut short
    // A handset's result: shown, counted and recorded; a station's search that found nobody is
    // only armed again.
    const auto result = [&](size_t Index, const TFlashEvent& Done, TFlashClock::time_point Now) {
        TSlot& slot = slots[Index];
        slot.Process.Done = true;
        if (Options.Station && !slot.Answered) {
            if (!NoHandsetYet(Done.Cause) && Done.Cause != TFlashCause::fcInterrupted &&
                Done.Text != slot.LastQuietFailure) {
                slot.LastQuietFailure = Done.Text;
                report.Event(Index, {.Kind = TFlashEventKind::fekNote, .Text = labels[Index] + ": " + Done.Text}, Now);
            }
            slot.ArmAt = Now + (NoHandsetYet(Done.Cause) ? TFlashClock::duration{} : FailedSearchPause);
            return;
        }
        slot.LastQuietFailure.clear();
        if (Done.Cause == TFlashCause::fcInterrupted) handsetCut = true;
        report.Event(Index, Done, Now);
        if (!record.IsOpen()) return;
        TFlashRecordEntry entry;
        entry.Start = slot.Answered ? slot.AnsweredAt : slot.Started;
        entry.End = std::chrono::system_clock::now();
        entry.Slot = labels[Index];
        entry.Device = slot.Handset.Device;
        entry.Com = slot.Handset.Com;
        if (slot.Handset.Com && !slot.Handset.Text.empty()) entry.BuildName = slot.Handset.Text;
        entry.Ok = Done.Ok;
        entry.Cause = Done.Cause;
        entry.Reason = Done.Text;
        std::string failure;
        if (!record.Append(FlashRecordLine(entry, *image), failure))
            report.Event(Index, {.Kind = TFlashEventKind::fekNote, .Text = failure}, Now);
    };

    for (;;) {
        auto now = TFlashClock::now();
        if (Options.Station && !RunInterrupted) {
            for (size_t i = 0; i < slots.size(); ++i) {
                if (slots[i].Running || now < slots[i].ArmAt) continue;
                report.Rearm(i, now);
                // Signals stay blocked while the new process is made, as at the start.
                ::sigprocmask(SIG_BLOCK, &stops, nullptr);
                start(i);
                ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);
                if (!slots[i].Running) slots[i].ArmAt = now + FailedSearchPause;
            }
        }
        std::vector<pollfd> watched;
        std::vector<size_t> owners;
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].Process.Fd >= 0) {
                watched.push_back({slots[i].Process.Fd, POLLIN, 0});
                owners.push_back(i);
            }
        }
        const bool waitingToArm =
            Options.Station && !RunInterrupted &&
            std::any_of(slots.begin(), slots.end(), [](const TSlot& Slot) { return !Slot.Running; });
        if (watched.empty() && !waitingToArm) break;
        const int ready = ::poll(watched.data(), watched.size(), PollMs);
        now = TFlashClock::now();
        if (ready < 0 && errno != EINTR) break;
        for (size_t w = 0; ready > 0 && w < watched.size(); ++w) {
            if (watched[w].revents == 0) continue;
            const size_t index = owners[w];
            TPortProcess& process = slots[index].Process;
            char chunk[4096];
            const ssize_t n = ::read(process.Fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(process.Fd);
                process.Fd = -1;
                int status = 0;
                // The handler passing a stop on must not see the list change, nor a pid reaped.
                ::sigprocmask(SIG_BLOCK, &stops, nullptr);
                while (::waitpid(process.Pid, &status, 0) < 0 && errno == EINTR) {
                }
                std::erase(pids, process.Pid);
                ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);
                slots[index].Running = false;
                if (!process.Done)
                    result(index,
                           {.Kind = TFlashEventKind::fekDone,
                            .Text = EndedText(status),
                            .Cause = TFlashCause::fcProcessEnded},
                           TFlashClock::now());
                continue;
            }
            process.Pending.append(chunk, static_cast<size_t>(n));
            size_t feed;
            while ((feed = process.Pending.find('\n')) != std::string::npos) {
                const auto event = DecodeFlashEvent(process.Pending.substr(0, feed));
                process.Pending.erase(0, feed + 1);
                if (!event || process.Done) continue;
                TSlot& slot = slots[index];
                if (event->Kind == TFlashEventKind::fekStep && event->Step != "searching" && !slot.Answered) {
                    slot.Answered = true;
                    slot.AnsweredAt = std::chrono::system_clock::now();
                }
                if (event->Kind == TFlashEventKind::fekHandset) {
                    slot.Handset = *event;
                    // A refusal comes before any step after the search.
                    if (!slot.Answered) {
                        slot.Answered = true;
                        slot.AnsweredAt = std::chrono::system_clock::now();
                    }
                    continue;
                }
                if (event->Kind == TFlashEventKind::fekDone) {
                    result(index, *event, now);
                    continue;
                }
                // A station's search is started again and again: its notes are said once until
                // they change.
                if (event->Kind == TFlashEventKind::fekNote && Options.Station && !slot.Answered) {
                    if (event->Text == slot.LastQuietFailure) continue;
                    slot.LastQuietFailure = event->Text;
                }
                report.Event(index, *event, now);
            }
        }
        report.Tick(now);
    }

    for (size_t i = 0; i < slots.size(); ++i) {
        TSlot& slot = slots[i];
        if (slot.Process.Pid < 0 && !Options.Station)
            report.Event(i,
                         {.Kind = TFlashEventKind::fekDone,
                          .Text = "the run could not start",
                          .Cause = TFlashCause::fcNotStarted},
                         TFlashClock::now());
    }
    if (Options.Station) report.Stopped(TFlashClock::now());
    report.Finish(TFlashClock::now());

    ::sigaction(SIGINT, &previousInt, nullptr);
    ::sigaction(SIGTERM, &previousTerm, nullptr);
    ::sigaction(SIGHUP, &previousHup, nullptr);
    ChildrenToTell = nullptr;
    // A station ends by a stop: that is its normal end unless it cut a handset's run short.
    if (Options.Station) return handsetCut ? FlashInterrupted : FlashUpdated;
    if (RunInterrupted) return FlashInterrupted;
    for (size_t i = 0; i < report.PortCount(); ++i)
        if (!report.Port(i).Ok) return FlashFailed;
    return FlashUpdated;
}
