#include "tools/flash/flash_parent.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/serial_port_map.h"
#include "tools/flash/flash_child.h"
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

    std::vector<TFlashJob> jobs;
    std::vector<std::string> labels;
    std::set<uint16_t> taken;
    for (const auto& port : Options.Ports) {
        TFlashJob job;
        job.Device = port;
        job.Com = FlashComNumber(port, taken);
        jobs.push_back(job);
        labels.push_back(port);
    }
    if (jobs.empty()) {
        jobs.push_back({});
        labels.push_back("auto");
    }
    for (auto& job : jobs) {
        job.Image = Options.Image;
        job.WaitSeconds = Options.WaitSeconds;
    }

    const TFlashOutput mode = Options.Json              ? TFlashOutput::foJson
                              : Options.Quiet           ? TFlashOutput::foQuiet
                              : ::isatty(::fileno(Out)) ? TFlashOutput::foLive
                                                        : TFlashOutput::foPlain;
    TFlashReport report(mode, labels, Out, Err);
    std::fflush(Out);
    std::fflush(Err);

    // The stop signals wait until every process is started and knows its own handler.
    sigset_t stops, previousMask;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGHUP);
    ::sigprocmask(SIG_BLOCK, &stops, &previousMask);

    std::vector<TPortProcess> processes(jobs.size());
    std::vector<pid_t> pids;
    for (auto& job : jobs) job.ParentPid = ::getpid();
    for (size_t i = 0; i < jobs.size(); ++i) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            std::fprintf(Err, "qx5-flash: no pipe for %s\n", labels[i].c_str());
            break;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            for (size_t j = 0; j < i; ++j) ::close(processes[j].Fd);
            jobs[i].EventFd = fds[1];
            RunFlashJob(jobs[i]);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            std::fprintf(Err, "qx5-flash: cannot start the run on %s\n", labels[i].c_str());
            break;
        }
        processes[i].Pid = pid;
        processes[i].Fd = fds[0];
        pids.push_back(pid);
    }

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

    for (;;) {
        std::vector<pollfd> watched;
        std::vector<size_t> owners;
        for (size_t i = 0; i < processes.size(); ++i) {
            if (processes[i].Fd >= 0) {
                watched.push_back({processes[i].Fd, POLLIN, 0});
                owners.push_back(i);
            }
        }
        if (watched.empty()) break;
        const int ready = ::poll(watched.data(), watched.size(), PollMs);
        const auto now = TFlashClock::now();
        if (ready < 0 && errno != EINTR) break;
        for (size_t w = 0; ready > 0 && w < watched.size(); ++w) {
            if (watched[w].revents == 0) continue;
            TPortProcess& process = processes[owners[w]];
            char chunk[4096];
            const ssize_t n = ::read(process.Fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(process.Fd);
                process.Fd = -1;
                continue;
            }
            process.Pending.append(chunk, static_cast<size_t>(n));
            size_t feed;
            while ((feed = process.Pending.find('\n')) != std::string::npos) {
                const auto event = DecodeFlashEvent(process.Pending.substr(0, feed));
                process.Pending.erase(0, feed + 1);
                if (!event) continue;
                if (event->Kind == TFlashEventKind::fekDone) process.Done = true;
                report.Event(owners[w], *event, now);
            }
        }
        report.Tick(now);
    }

    for (size_t i = 0; i < processes.size(); ++i) {
        TPortProcess& process = processes[i];
        if (process.Pid < 0) {
            report.Event(i,
                         {.Kind = TFlashEventKind::fekDone,
                          .Text = "the run could not start",
                          .Cause = TFlashCause::fcNotStarted},
                         TFlashClock::now());
            continue;
        }
        int status = 0;
        while (::waitpid(process.Pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!process.Done)
            report.Event(
                i, {.Kind = TFlashEventKind::fekDone, .Text = EndedText(status), .Cause = TFlashCause::fcProcessEnded},
                TFlashClock::now());
    }
    report.Finish(TFlashClock::now());

    ::sigaction(SIGINT, &previousInt, nullptr);
    ::sigaction(SIGTERM, &previousTerm, nullptr);
    ::sigaction(SIGHUP, &previousHup, nullptr);
    ChildrenToTell = nullptr;
    if (RunInterrupted) return FlashInterrupted;
    for (size_t i = 0; i < report.PortCount(); ++i)
        if (!report.Port(i).Ok) return FlashFailed;
    return FlashUpdated;
}
