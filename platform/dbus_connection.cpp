// SPDX-License-Identifier: MIT
#include "platform/dbus_connection.h"

#include <systemd/sd-bus.h>

#include <cstdarg>
#include <cstring>

namespace {

// sd-bus reports failure as a negated errno, so the sign is flipped for strerror; What leads the
// text.
std::string SystemError(const char* What, int Result) { return std::string(What) + ": " + std::strerror(-Result); }

}  // namespace

TDBusMessage::~TDBusMessage() { Reset(); }

TDBusMessage::TDBusMessage(TDBusMessage&& Other) noexcept : FMessage(Other.FMessage) { Other.FMessage = nullptr; }

TDBusMessage& TDBusMessage::operator=(TDBusMessage&& Other) noexcept
{
    // Without this check a self-move would drop the held reference and leave the object empty.
    if (this != &Other) {
        Reset(Other.FMessage);
        Other.FMessage = nullptr;
    }
    return *this;
}

void TDBusMessage::Reset(sd_bus_message* Message)
{
    // Drops the reference held so far; the default null argument just empties the object.
    if (FMessage) sd_bus_message_unref(FMessage);
    FMessage = Message;
}

bool TDBusMessage::Read(const char* Types, ...)
{
    if (!FMessage) return false;
    va_list args;
    va_start(args, Types);
    const int result = sd_bus_message_readv(FMessage, Types, args);
    va_end(args);
    // Only a positive result counts; 0 (nothing left to read) and negative errors both answer
    // false.
    return result > 0;
}

TDBusConnection::~TDBusConnection()
{
    // What was sent goes out before the connection closes.
    sd_bus_flush_close_unref(FBus);
}

std::unique_ptr<TDBusConnection> TDBusConnection::Open(TDBusBus Bus, std::string& Error)
{
    sd_bus* bus = nullptr;
    const int result = Bus == TDBusBus::dbSystem ? sd_bus_open_system(&bus) : sd_bus_open_user(&bus);
    if (result < 0) {
        Error = SystemError(Bus == TDBusBus::dbSystem ? "the system bus" : "the session bus", result);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<TDBusConnection>(new TDBusConnection(bus));
}

std::unique_ptr<TDBusConnection> TDBusConnection::OpenAddress(const std::string& Address, std::string& Error)
{
    sd_bus* bus = nullptr;
    // Each step runs only while the ones before succeeded, so result keeps the first failure.
    int result = sd_bus_new(&bus);
    if (result >= 0) result = sd_bus_set_address(bus, Address.c_str());
    if (result >= 0) result = sd_bus_set_bus_client(bus, 1);
    if (result >= 0) result = sd_bus_start(bus);
    if (result < 0) {
        sd_bus_unref(bus);
        Error = SystemError(Address.c_str(), result);
        return nullptr;
    }
    return std::unique_ptr<TDBusConnection>(new TDBusConnection(bus));
}

bool TDBusConnection::Call(const TDBusMethod& Method, uint32_t TimeoutMs, TDBusMessage* Reply, std::string& Error,
                           const char* Types, ...)
{
    sd_bus_message* call = nullptr;
    int result =
        sd_bus_message_new_method_call(FBus, &call, Method.Destination, Method.Path, Method.Interface, Method.Member);
    // A null or empty signature appends nothing, for methods without arguments.
    if (result >= 0 && Types && *Types) {
        va_list args;
        va_start(args, Types);
        result = sd_bus_message_appendv(call, Types, args);
        va_end(args);
    }
    if (result < 0) {
        sd_bus_message_unref(call);
        Error = SystemError(Method.Member, result);
        return false;
    }
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    // The timeout goes to microseconds in 64 bits: 30000 ms becomes 30,000,000, and no 32-bit
    // millisecond value can overflow it.
    result = sd_bus_call(FBus, call, uint64_t{TimeoutMs} * 1000, &error, &reply);
    sd_bus_message_unref(call);
    if (result < 0) {
        // A peer's error gives its name, then ": " and its text when present; otherwise the errno
        // text under the member's name.
        Error = sd_bus_error_is_set(&error)
                    ? std::string(error.name) + (error.message ? std::string(": ") + error.message : std::string())
                    : SystemError(Method.Member, result);
        sd_bus_error_free(&error);
        sd_bus_message_unref(reply);
        return false;
    }
    // Reply takes over the reference; with no Reply it is dropped at once.
    if (Reply) Reply->Reset(reply);
    else sd_bus_message_unref(reply);
    return true;
}

int TDBusConnection::Fd() const { return sd_bus_get_fd(FBus); }

short TDBusConnection::Events() const
{
    const int events = sd_bus_get_events(FBus);
    // An error reads as nothing to wait for.
    return static_cast<short>(events < 0 ? 0 : events);
}

uint64_t TDBusConnection::DeadlineUsec() const
{
    uint64_t deadline = UINT64_MAX;
    if (sd_bus_get_timeout(FBus, &deadline) < 0) return UINT64_MAX;
    return deadline;
}

bool TDBusConnection::Process()
{
    for (;;) {
        // sd_bus_process handles one item per call and answers positive while it did work, so the
        // loop runs until 0 and all that arrived is handled before the next wait.
        const int result = sd_bus_process(FBus, nullptr);
        if (result < 0) return false;
        if (result == 0) return true;
    }
}

std::string TDBusConnection::UniqueName() const
{
    const char* name = nullptr;
    // Empty when the bus gives no name.
    return sd_bus_get_unique_name(FBus, &name) >= 0 && name ? name : "";
}
