// SPDX-License-Identifier: MIT
#include "tests/support/fake_login_manager.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "platform/dbus_connection.h"

// Starts a private dbus-daemon for the test and points DBUS_SYSTEM_BUS_ADDRESS at it. If the pipe
// or fork fails, or the first line the daemon prints is not a "unix:" address, FAddress stays
// empty and the environment is left unchanged.
TPrivateSystemBus::TPrivateSystemBus()
{
    // The earlier value is kept so the destructor can put it back, or remove the variable if there
    // was none.
    if (const char* previous = std::getenv("DBUS_SYSTEM_BUS_ADDRESS")) {
        FHadPrevious = true;
        FPrevious = previous;
    }
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    FPid = ::fork();
    if (FPid == 0) {
        // The daemon ends with the test, however the test ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(out[1], 1);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) ::dup2(null, 2);  // its complaints about descriptor limits are no news
        ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1", nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    // A failed fork leaves FPid negative, so the destructor sends no signal.
    if (FPid < 0) {
        ::close(out[0]);
        return;
    }
    std::string line;
    char c = 0;
    // Each byte waits at most 10 seconds. Reading stops on a timeout, end of file or the newline
    // that ends the address.
    pollfd wait{out[0], POLLIN, 0};
    while (::poll(&wait, 1, 10000) == 1 && ::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    // A daemon that printed no usable address is still stopped by the destructor, because FPid is
    // positive.
    if (line.rfind("unix:", 0) != 0) return;
    FAddress = line;
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", FAddress.c_str(), 1);
}

TPrivateSystemBus::~TPrivateSystemBus()
{
    // The environment is restored before the daemon is stopped, and waitpid reaps it so no zombie
    // is left.
    if (FHadPrevious) ::setenv("DBUS_SYSTEM_BUS_ADDRESS", FPrevious.c_str(), 1);
    else ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    if (FPid > 0) {
        ::kill(FPid, SIGTERM);
        ::waitpid(FPid, nullptr, 0);
    }
}

namespace {

// Serves only Inhibit(ssss). It records a held inhibitor and answers with a pipe's write end,
// whose closing Serve later sees as a release.
int OnLoginManagerCall(sd_bus_message* Message, void* Manager, sd_bus_error* Error)
{
    if (!sd_bus_message_is_method_call(Message, "org.freedesktop.login1.Manager", "Inhibit"))
        return sd_bus_error_set(Error, SD_BUS_ERROR_UNKNOWN_METHOD, "only Inhibit is served here");
    const char *what = nullptr, *who = nullptr, *why = nullptr, *mode = nullptr;
    if (sd_bus_message_read(Message, "ssss", &what, &who, &why, &mode) < 0)
        return sd_bus_error_set(Error, SD_BUS_ERROR_INVALID_ARGS, "Inhibit takes ssss");
    const int writeEnd = static_cast<TFakeLoginManager*>(Manager)->Inhibit({what, who, why, mode, true});
    // Inhibit returns -1 only when pipe2 fails, so errno still holds that failure.
    if (writeEnd < 0) return sd_bus_error_set_errno(Error, errno);
    // The reply carries a copy: the inhibitor is the caller's alone from here.
    const int result = sd_bus_reply_method_return(Message, "h", writeEnd);
    ::close(writeEnd);
    return result;
}

}  // namespace

// Blocks until Serve has tried to connect and claim the name, so FServing is settled once
// construction returns.
TFakeLoginManager::TFakeLoginManager(const std::string& Address)
{
    FStop = ::eventfd(0, EFD_CLOEXEC);
    FThread = std::thread([this, Address] { Serve(Address); });
    std::unique_lock lock(FLock);
    FChanged.wait(lock, [this] { return FReady; });
}

TFakeLoginManager::~TFakeLoginManager()
{
    // Writing to the eventfd makes fds[0] readable, which ends the Serve loop before the join.
    const uint64_t one = 1;
    if (::write(FStop, &one, sizeof one) < 0) {
    }
    FThread.join();
    ::close(FStop);
    for (int fd : FReadEnds)
        if (fd >= 0) ::close(fd);
}

// FRecords and FReadEnds are pushed together under the lock, so index r in one matches index r in
// the other.
int TFakeLoginManager::Inhibit(const TInhibitorRecord& Record)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return -1;
    std::lock_guard lock(FLock);
    FRecords.push_back(Record);
    FReadEnds.push_back(ends[0]);
    FChanged.notify_all();
    return ends[1];
}

void TFakeLoginManager::Serve(const std::string& Address)
{
    std::string error;
    auto bus = TDBusConnection::OpenAddress(Address, error);
    sd_bus_slot* slot = nullptr;
    const bool serving =
        bus && sd_bus_add_object(bus->Raw(), &slot, "/org/freedesktop/login1", OnLoginManagerCall, this) >= 0 &&
        sd_bus_request_name(bus->Raw(), "org.freedesktop.login1", 0) >= 0;
    {
        std::lock_guard lock(FLock);
        FServing = serving;
        FReady = true;
        FChanged.notify_all();
    }
    if (!serving) {
        sd_bus_slot_unref(slot);
        return;
    }
    for (;;) {
        // The set is rebuilt on every turn because Inhibit may have added read ends since the last
        // poll.
        std::vector<pollfd> fds{{FStop, POLLIN, 0}, {bus->Fd(), bus->Events(), 0}};
        {
            std::lock_guard lock(FLock);
            for (int fd : FReadEnds)
                if (fd >= 0) fds.push_back({fd, POLLIN, 0});
        }
        int timeout = -1;
        if (const uint64_t deadline = bus->DeadlineUsec(); deadline != UINT64_MAX) {
            timespec now{};
            ::clock_gettime(CLOCK_MONOTONIC, &now);
            const uint64_t nowUsec = uint64_t(now.tv_sec) * 1000000 + uint64_t(now.tv_nsec) / 1000;
            // The wait is rounded up so poll does not wake early and spin. For example, a deadline
            // 1500 µs away gives (1500 + 999) / 1000 = 2 ms.
            timeout = deadline <= nowUsec ? 0 : int((deadline - nowUsec + 999) / 1000);
        }
        if (::poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) break;
        if (fds[0].revents) break;
        // Descriptors let go before a call arrived are seen before the call is answered, as a
        // peer that closed and then asked would expect.
        {
            std::lock_guard lock(FLock);
            // A read end becomes ready once every copy of its write end is closed. It is then
            // closed and set to -1, which keeps the indices aligned and stops it being polled
            // again.
            for (size_t i = 2; i < fds.size(); ++i) {
                if (!fds[i].revents) continue;
                for (size_t r = 0; r < FReadEnds.size(); ++r) {
                    if (FReadEnds[r] != fds[i].fd) continue;
                    ::close(FReadEnds[r]);
                    FReadEnds[r] = -1;
                    FRecords[r].Held = false;
                }
            }
            FChanged.notify_all();
        }
        // A failed Process ends serving, just as the stop event does.
        if (!bus->Process()) break;
    }
    sd_bus_slot_unref(slot);
}

std::vector<TInhibitorRecord> TFakeLoginManager::Records() const
{
    std::lock_guard lock(FLock);
    return FRecords;
}

int TFakeLoginManager::Held() const
{
    std::lock_guard lock(FLock);
    int held = 0;
    for (const auto& record : FRecords) held += record.Held;
    return held;
}

// Returns Done's last answer. FChanged is notified by each Inhibit and by each turn of Serve's
// loop.
bool TFakeLoginManager::WaitFor(const std::function<bool(const std::vector<TInhibitorRecord>&)>& Done,
                                int TimeoutMs) const
{
    std::unique_lock lock(FLock);
    return FChanged.wait_for(lock, std::chrono::milliseconds(TimeoutMs), [&] { return Done(FRecords); });
}
