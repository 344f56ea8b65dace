// SPDX-License-Identifier: MIT
// The D-Bus connection against a dbus-daemon of the test's own: calls and their replies, the
// errors a caller is told, and a connection served from a plain poll() on its descriptor, as the
// message wait serves it.
#include "platform/dbus_connection.h"

#include <poll.h>
#include <systemd/sd-bus.h>
#include <time.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/fake_login_manager.h"

namespace {

const TDBusMethod GetNameOwner{"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetNameOwner"};

class DBusConnectionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(Bus.Address().empty()) << "dbus-daemon did not start"; }

    TPrivateSystemBus Bus;
};

TEST_F(DBusConnectionTest, CallsReachTheBusNamedByTheEnvironmentAndRepliesAreRead)
{
    std::string error;
    auto bus = TDBusConnection::Open(TDBusBus::dbSystem, error);
    ASSERT_TRUE(bus) << error;
    const std::string me = bus->UniqueName();
    ASSERT_EQ(me.rfind(":", 0), 0u) << me;
    // Another connection to the same address asks the bus who owns this one's name.
    auto other = TDBusConnection::OpenAddress(Bus.Address(), error);
    ASSERT_TRUE(other) << error;
    TDBusMessage reply;
    ASSERT_TRUE(other->Call(GetNameOwner, 2000, &reply, error, "s", me.c_str())) << error;
    const char* owner = nullptr;
    ASSERT_TRUE(reply.Read("s", &owner));
    EXPECT_EQ(std::string(owner), me);
    EXPECT_FALSE(reply.Read("s", &owner)) << "the reply holds one string";
}

TEST_F(DBusConnectionTest, FailuresSayWhy)
{
    std::string error;
    auto bus = TDBusConnection::Open(TDBusBus::dbSystem, error);
    ASSERT_TRUE(bus) << error;
    struct TCase {
        const char* What;
        TDBusMethod Method;
        const char* Error;
    };
    const TCase cases[] = {
        {"a name nobody owns", GetNameOwner, "org.freedesktop.DBus.Error.NameHasNoOwner"},
        {"a service nobody offers",
         {"org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "Inhibit"},
         "org.freedesktop.DBus.Error.ServiceUnknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TDBusMessage reply;
        error.clear();
        EXPECT_FALSE(bus->Call(c.Method, 2000, &reply, error, "s", "org.example.Nobody"));
        EXPECT_EQ(error.rfind(c.Error, 0), 0u) << error;
        EXPECT_FALSE(reply.Raw());
    }
    // No bus at that address, and no bus where the environment says the system bus is.
    error.clear();
    EXPECT_FALSE(TDBusConnection::OpenAddress("unix:path=/nonexistent/bus", error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    error.clear();
    EXPECT_FALSE(TDBusConnection::Open(TDBusBus::dbSystem, error));
    EXPECT_EQ(error.rfind("the system bus: ", 0), 0u) << error;
}

int OnSignal(sd_bus_message*, void* Count, sd_bus_error*)
{
    ++*static_cast<int*>(Count);
    return 0;
}

uint64_t NowUsec()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000 + uint64_t(now.tv_nsec) / 1000;
}

// A signal that arrives while nothing is read makes the descriptor ready for the events the
// connection asks for, and Process delivers it: no loop of the library's own is needed.
TEST_F(DBusConnectionTest, AConnectionIsServedByPollingItsDescriptor)
{
    std::string error;
    auto listener = TDBusConnection::OpenAddress(Bus.Address(), error);
    ASSERT_TRUE(listener) << error;
    int signals = 0;
    sd_bus_slot* slot = nullptr;
    ASSERT_GE(sd_bus_match_signal(listener->Raw(), &slot, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "NameOwnerChanged", OnSignal, &signals),
              0);
    ASSERT_TRUE(listener->Process());
    // A newcomer gets its name (its first call waits for it), and the bus announces it.
    auto newcomer = TDBusConnection::OpenAddress(Bus.Address(), error);
    ASSERT_TRUE(newcomer) << error;
    ASSERT_FALSE(newcomer->UniqueName().empty());
    const uint64_t giveUp = NowUsec() + 5000000;
    int ready = 0;
    while (signals == 0 && NowUsec() < giveUp) {
        const uint64_t deadline = std::min(listener->DeadlineUsec(), giveUp);
        const uint64_t now = NowUsec();
        pollfd wait{listener->Fd(), listener->Events(), 0};
        const int woken = ::poll(&wait, 1, deadline <= now ? 0 : int((deadline - now + 999) / 1000));
        ASSERT_GE(woken, 0);
        ready += woken;
        ASSERT_TRUE(listener->Process());
    }
    EXPECT_GE(signals, 1);
    EXPECT_GE(ready, 1) << "the descriptor, not a time-out, said the signal was there";
    sd_bus_slot_unref(slot);
}

}  // namespace
