// SPDX-License-Identifier: MIT
#include "platform/sleep_inhibitor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dbus_connection.h"

namespace {

// The login manager answers at once; one that does not must not hold the handset up for long.
constexpr uint32_t InhibitTimeoutMs = 2000;

}  // namespace

TSleepInhibitor::~TSleepInhibitor() { ::close(FFd); }

std::unique_ptr<TSleepInhibitor> TSleepInhibitor::Take(const std::string& Who, const std::string& Why,
                                                       std::string& Error)
{
    auto bus = TDBusConnection::Open(TDBusBus::dbSystem, Error);
    if (!bus) return nullptr;
    TDBusMessage reply;
    const TDBusMethod inhibit{"org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager",
                              "Inhibit"};
    if (!bus->Call(inhibit, InhibitTimeoutMs, &reply, Error, "ssss", "sleep:idle", Who.c_str(), Why.c_str(), "block"))
        return nullptr;
    int fd = -1;
    if (!reply.Read("h", &fd)) {
        Error = "the login manager's answer holds no descriptor";
        return nullptr;
    }
    // The reply owns its descriptor; the inhibitor outlives the reply and the connection.
    const int kept = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (kept < 0) {
        Error = std::string("the inhibitor's descriptor: ") + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<TSleepInhibitor>(new TSleepInhibitor(kept));
}
