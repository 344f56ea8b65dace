// SPDX-License-Identifier: MIT
#pragma once
// The desktop's accessibility bus, spoken by the program itself: the accessible objects
// (accessible_node.h) are served on it as AT-SPI 2 objects, the application is embedded in the
// registry's desktop, and what changes on screen is told as the protocol's events. The connection
// is one descriptor in the window thread's message wait (message_wait.h); every call is answered
// there, also while a nested loop (a menu, a modal box) runs.
//
// Nothing is done without an accessibility bus: the lookup ends with no address, and no
// connection, object or wait source is left.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/accessible_node.h"

class TDBusConnection;
struct sd_bus_message;
struct sd_bus_slot;

// The session bus asked where its accessibility bus is, without waiting for the answer: the
// program starts as fast as without one. org.a11y.Bus answers only when it runs already (it is
// not started for us: a session without one has no screen reader to serve).
class TAccessibilityBusLookup {
public:
    ~TAccessibilityBusLookup();
    TAccessibilityBusLookup(const TAccessibilityBusLookup&) = delete;
    TAccessibilityBusLookup& operator=(const TAccessibilityBusLookup&) = delete;

    // Asks; Found runs later on the window thread, from the message wait, with the address when
    // the session names one. Null with Why when there is no session bus to ask.
    static std::unique_ptr<TAccessibilityBusLookup> Start(std::function<void(const std::string& Address)> Found,
                                                          std::string& Why);
    // The answer came (with an address or without); the session's connection is closed.
    bool Done() const { return FDone; }
    // For the reply's handler.
    void Answered(const char* Address);

private:
    TAccessibilityBusLookup() = default;
    void Serve();

    std::unique_ptr<TDBusConnection> FSession;
    std::function<void(const std::string&)> FFound;
    sd_bus_slot* FCall = nullptr;
    int FWaitSource = 0;
    bool FDone = false;
    std::optional<std::string> FAddress;
};

class TAccessibilityBus {
public:
    ~TAccessibilityBus();
    TAccessibilityBus(const TAccessibilityBus&) = delete;
    TAccessibilityBus& operator=(const TAccessibilityBus&) = delete;

    // NO_AT_BRIDGE=1: the program stays off the accessibility bus.
    static bool TurnedOff();
    // AT_SPI_BUS_ADDRESS, when it names the bus.
    static std::optional<std::string> AddressFromEnvironment();

    // Connects to the bus at Address, serves Application and what it holds, embeds it in the
    // registry's desktop and joins the message wait. Null with Error when the bus cannot be used.
    static std::unique_ptr<TAccessibilityBus> Connect(const std::string& Address, TAccessibleNode& Application,
                                                      std::string& Error);

    // Node is going away: it is no longer served, and a call naming it is answered as unknown.
    void Forget(TAccessibleNode& Node);
    // Whether the registry has taken the application into its desktop.
    bool Embedded() const { return !FDesktopName.empty(); }

    // Events.
    void StateChanged(TAccessibleNode& Node, TAccessibleState State, bool On);
    // Focus moved to Node: the focused state and the older focus event.
    void FocusChanged(TAccessibleNode& Node);
    // Which of Node's children are selected changed.
    void SelectionChanged(TAccessibleNode& Node);
    // Text inserted (or deleted) at Offset, in characters.
    void TextChanged(TAccessibleNode& Node, bool Inserted, int32_t Offset, const std::u32string& Text);
    // A top-level window's event: "Create", "Destroy", "Activate", "Deactivate".
    void WindowEvent(TAccessibleNode& Node, const char* Event);
    void ChildrenChanged(TAccessibleNode& Parent, bool Added, int32_t Index, TAccessibleNode& Child);
    // A property reported changed: "accessible-name", "accessible-description", "accessible-value".
    void PropertyChanged(TAccessibleNode& Node, const char* Property);

    // For the wire side (accessibility_bus_calls.cpp).
    std::string PathOf(TAccessibleNode& Node);
    TAccessibleNode* NodeAt(const char* Path) const;
    // Appends the (so) reference of Node (null: the null object).
    int AppendReference(sd_bus_message* Message, TAccessibleNode* Node);
    int AppendDesktopReference(sd_bus_message* Message);
    TAccessibleNode& Application() const { return FApplication; }
    int32_t& ApplicationId() { return FApplicationId; }
    // The registry's answer to the embedding: its desktop, the application's parent.
    void TakeDesktop(const char* Name, const char* Path);

private:
    TAccessibilityBus(std::unique_ptr<TDBusConnection> Connection, TAccessibleNode& Application);
    void Serve();
    void SendEvent(TAccessibleNode& Node, const char* Interface, const char* Member, const char* Detail,
                   int32_t Detail1, int32_t Detail2, char ValueType, const void* Value);

    std::unique_ptr<TDBusConnection> FConnection;
    TAccessibleNode& FApplication;
    std::string FUniqueName;
    std::string FDesktopName, FDesktopPath;
    int32_t FApplicationId = 0;
    std::unordered_map<TAccessibleNode*, uint64_t> FIds;
    std::unordered_map<uint64_t, TAccessibleNode*> FNodes;
    uint64_t FLastId = 0;
    sd_bus_slot* FObjects = nullptr;
    sd_bus_slot* FCache = nullptr;
    sd_bus_slot* FEmbedCall = nullptr;
    int FWaitSource = 0;
};
