// SPDX-License-Identifier: MIT
// Finding the accessibility bus: what the environment says, and the session bus asked without
// waiting, against a dbus-daemon of the test's own with or without an org.a11y.Bus on it. The
// lookup ends either way and leaves nothing in the message wait.
#include "platform/accessibility_bus.h"

#include <systemd/sd-bus.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/message_wait.h"
#include "tests/support/fake_login_manager.h"

namespace {

// Sets or removes an environment variable for the test's time.
class TEnvironmentScope {
public:
    // Records the variable's earlier value, if any, before changing it; a null Value removes the
    // variable rather than setting it to an empty string.
    TEnvironmentScope(const char* Name, const char* Value) : FName(Name)
    {
        // FOld stays empty when the variable was unset, which is how the destructor chooses
        // between restoring and removing.
        if (const char* old = std::getenv(Name)) FOld = old;
        if (Value) setenv(Name, Value, 1);
        else unsetenv(Name);
    }
    ~TEnvironmentScope()
    {
        // Puts back the earlier value, or removes the variable if it had none, so each case and
        // test starts from the environment it found.
        if (FOld) setenv(FName, FOld->c_str(), 1);
        else unsetenv(FName);
    }

private:
    // Kept as the caller's pointer, so the name must outlive the scope; the string literals passed
    // here do.
    const char* FName;
    std::optional<std::string> FOld;
};

TEST(AccessibilityBusEnvironment, NoAtBridgeAndTheBusAddress)
{
    struct TCase {
        const char* NoAtBridge;
        const char* Address;
        bool Off;
        std::optional<std::string> Found;
    };
    // The cases trace the rules: "1" turns the bridge off, while "0" and unset do not. An empty
    // address counts as no address. An empty NO_AT_BRIDGE with an address still yields that
    // address.
    const TCase cases[] = {
        {nullptr, nullptr, false, std::nullopt}, {"1", nullptr, true, std::nullopt},
        {"0", nullptr, false, std::nullopt},     {"", "unix:path=/run/a11y", false, "unix:path=/run/a11y"},
        {nullptr, "", false, std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.NoAtBridge ? c.NoAtBridge : "unset") << " "
                                        << (c.Address ? c.Address : "unset"));
        // Both scopes end with each iteration, in reverse order, so every case sees only its own
        // two variables.
        TEnvironmentScope off("NO_AT_BRIDGE", c.NoAtBridge);
        TEnvironmentScope address("AT_SPI_BUS_ADDRESS", c.Address);
        EXPECT_EQ(TAccessibilityBus::TurnedOff(), c.Off);
        EXPECT_EQ(TAccessibilityBus::AddressFromEnvironment(), c.Found);
    }
}

// org.a11y.Bus as at-spi2-core's launcher offers it: GetAddress names the accessibility bus.
int AnswerGetAddress(sd_bus_message* Call, void*, sd_bus_error*)
{
    // Any other call returns 0 and so is left unhandled by this callback.
    if (!sd_bus_message_is_method_call(Call, "org.a11y.Bus", "GetAddress")) return 0;
    return sd_bus_reply_method_return(Call, "s", "unix:path=/run/test-a11y-bus");
}

TEST(AccessibilityBusLookup, TheSessionIsAskedWithoutWaitingAndTheLookupLeavesNothingBehind)
{
    TPrivateSystemBus session;
    ASSERT_FALSE(session.Address().empty()) << "dbus-daemon did not start";
    // The lookup finds the session bus through this variable, so it must name the private daemon
    // before Start is called.
    TEnvironmentScope address("DBUS_SESSION_BUS_ADDRESS", session.Address().c_str());
    for (const bool offered : {false, true}) {
        SCOPED_TRACE(offered ? "org.a11y.Bus runs" : "no org.a11y.Bus");
        sd_bus* launcher = nullptr;
        sd_bus_slot* object = nullptr;
        int launcherSource = 0;
        if (offered) {
            ASSERT_GE(sd_bus_new(&launcher), 0);
            sd_bus_set_address(launcher, session.Address().c_str());
            // The bus-client flag makes the connection say Hello to the daemon, which it needs
            // before it can own a name.
            sd_bus_set_bus_client(launcher, 1);
            ASSERT_GE(sd_bus_start(launcher), 0);
            ASSERT_GE(sd_bus_request_name(launcher, "org.a11y.Bus", 0), 0);
            ASSERT_GE(sd_bus_add_object(launcher, &object, "/org/a11y/bus", AnswerGetAddress, nullptr), 0);
            // Joins the launcher's socket to the same wait loop the lookup uses, so the polling
            // below also answers GetAddress; each wakeup drains every queued message.
            launcherSource = AddWaitSource(sd_bus_get_fd(launcher), [launcher] {
                while (sd_bus_process(launcher, nullptr) > 0) {
                }
            });
        }
        std::vector<std::string> found;
        std::string why;
        auto lookup =
            TAccessibilityBusLookup::Start([&](const std::string& Address) { found.push_back(Address); }, why);
        ASSERT_TRUE(lookup) << why;
        // Start only sends the call, so a lookup already done here would mean it waited for the
        // reply.
        EXPECT_FALSE(lookup->Done()) << "the answer is not waited for";
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!lookup->Done() && std::chrono::steady_clock::now() < giveUp) PollWaitSources(-1, 50);
        ASSERT_TRUE(lookup->Done());
        EXPECT_EQ(found,
                  offered ? std::vector<std::string>{"unix:path=/run/test-a11y-bus"} : std::vector<std::string>{});
        // The launcher's own source is removed first, so HaveWaitSources sees only what the lookup
        // left.
        if (launcherSource) RemoveWaitSource(launcherSource);
        EXPECT_FALSE(HaveWaitSources()) << "the session's connection is still waited on";
        // Both calls accept null, which covers the round with no launcher.
        sd_bus_slot_unref(object);
        sd_bus_flush_close_unref(launcher);
    }
}

}  // namespace
