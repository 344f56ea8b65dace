// SPDX-License-Identifier: MIT
#pragma once
// The project's D-Bus connection: the login manager's sleep inhibitor during an update, and the
// accessibility bus.
//
// It is sd-bus, from libsystemd. libsystemd0 is on every Debian system that boots with systemd
// (the login manager we talk to is part of it), so it costs the package nothing; it passes UNIX
// descriptors (the inhibitor is one) without ceremony; and a connection is one descriptor with
// the events and the deadline it waits for, which joins the platform's own message wait with no
// main loop of its own and no thread. libdbus needs watch and timeout callbacks wired into a
// loop and warns against its low-level use; sdbus-c++ is a C++ layer over sd-bus that adds
// exceptions and an event loop thread the platform does not want.
#include <cstdint>
#include <memory>
#include <string>

struct sd_bus;
struct sd_bus_message;

enum class TDBusBus {
    dbSystem,   // the machine's bus ($DBUS_SYSTEM_BUS_ADDRESS when set): the login manager
    dbSession,  // the user's session bus ($DBUS_SESSION_BUS_ADDRESS)
};

// A method by its peer, object, interface and name.
struct TDBusMethod {
    const char* Destination;
    const char* Path;
    const char* Interface;
    const char* Member;
};

// A message received (a method's reply); owns its reference.
class TDBusMessage {
public:
    TDBusMessage() = default;
    ~TDBusMessage();
    TDBusMessage(TDBusMessage&& Other) noexcept;
    TDBusMessage& operator=(TDBusMessage&& Other) noexcept;
    TDBusMessage(const TDBusMessage&) = delete;
    TDBusMessage& operator=(const TDBusMessage&) = delete;

    // Reads the next arguments by their D-Bus signature, as sd_bus_message_read takes them
    // (a string is a const char** that lives as long as the message; a descriptor an int* that
    // the message owns: dup it to keep it). False when the message does not hold them.
    bool Read(const char* Types, ...);

    // Takes over Message's reference.
    void Reset(sd_bus_message* Message = nullptr);
    sd_bus_message* Raw() const { return FMessage; }

private:
    sd_bus_message* FMessage = nullptr;
};

class TDBusConnection {
public:
    ~TDBusConnection();
    TDBusConnection(const TDBusConnection&) = delete;
    TDBusConnection& operator=(const TDBusConnection&) = delete;

    // Connects to a bus; null with Error saying why when it cannot.
    static std::unique_ptr<TDBusConnection> Open(TDBusBus Bus, std::string& Error);
    // Connects to the bus at Address (a bus address such as "unix:path=/run/...") as a client.
    static std::unique_ptr<TDBusConnection> OpenAddress(const std::string& Address, std::string& Error);

    // Calls Method with the arguments given by their D-Bus signature (Types, then the values as
    // sd_bus_message_append takes them; Types may be null for none) and waits at most TimeoutMs
    // for the reply, which lands in Reply when one is given. False with Error (the peer's error
    // name and text, or the system's) when the call fails or the peer answers with an error.
    bool Call(const TDBusMethod& Method, uint32_t TimeoutMs, TDBusMessage* Reply, std::string& Error, const char* Types,
              ...);

    // For the message wait: the descriptor, the poll events it waits for now, and the
    // monotonic time in microseconds by which Process must run even without them (UINT64_MAX:
    // none). Ask again after each Process.
    int Fd() const;
    short Events() const;
    uint64_t DeadlineUsec() const;
    // Handles everything that has arrived (replies, calls to exported objects, signals);
    // false once the connection is lost.
    bool Process();

    // The unique name the bus gave this connection.
    std::string UniqueName() const;
    // For code that exports objects on the connection with sd-bus's own calls.
    sd_bus* Raw() const { return FBus; }

private:
    explicit TDBusConnection(sd_bus* Bus) : FBus(Bus) {}

    sd_bus* FBus;
};
