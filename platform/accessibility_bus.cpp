// SPDX-License-Identifier: MIT
#include "platform/accessibility_bus.h"

#include <systemd/sd-bus.h>

#include <cstdlib>
#include <cstring>

#include "platform/accessibility_text.h"
#include "platform/dbus_connection.h"
#include "platform/message_wait.h"

// The message handler of every object under the prefix (accessibility_bus_calls.cpp).
int AnswerAccessibleCall(sd_bus_message* Call, void* Bus, sd_bus_error* Error);
// Handler bound, in Connect, to the one cache object path.
int AnswerCacheCall(sd_bus_message* Call, void* Bus, sd_bus_error* Error);

namespace {

// Nodes other than the application are published as this prefix, "/" and a decimal id; the root
// path also lies under the prefix, so NodeAt tests it first.
constexpr const char* ObjectPrefix = "/org/a11y/atspi/accessible";
constexpr const char* RootPath = "/org/a11y/atspi/accessible/root";
// Sent in place of a node that is absent.
constexpr const char* NullPath = "/org/a11y/atspi/null";

int TakeAddress(sd_bus_message* Reply, void* Lookup, sd_bus_error*)
{
    const char* address = nullptr;
    if (!sd_bus_message_is_method_error(Reply, nullptr)) sd_bus_message_read(Reply, "s", &address);
    // Answered runs on every reply, error or not, so the lookup is marked done even when no
    // address comes back.
    static_cast<TAccessibilityBusLookup*>(Lookup)->Answered(address);
    return 0;
}

int TakeEmbedding(sd_bus_message* Reply, void* Self, sd_bus_error*)
{
    auto& bus = *static_cast<TAccessibilityBus*>(Self);
    // The desktop name then stays empty, and AppendDesktopReference falls back to the null
    // reference.
    if (sd_bus_message_is_method_error(Reply, nullptr)) return 0;  // no registry: served all the same
    const char* name = nullptr;
    const char* path = nullptr;
    if (sd_bus_message_read(Reply, "(so)", &name, &path) > 0) bus.TakeDesktop(name, path);
    return 0;
}

}  // namespace

bool TAccessibilityBus::TurnedOff()
{
    const char* off = std::getenv("NO_AT_BRIDGE");
    // Only the exact text "1" turns the bridge off; "0", "yes" or an empty value leave it on.
    return off && std::strcmp(off, "1") == 0;
}

std::optional<std::string> TAccessibilityBus::AddressFromEnvironment()
{
    const char* address = std::getenv("AT_SPI_BUS_ADDRESS");
    // A variable that is set but empty counts as unset.
    if (address && *address) return std::string(address);
    return std::nullopt;
}

std::unique_ptr<TAccessibilityBusLookup> TAccessibilityBusLookup::Start(
    std::function<void(const std::string& Address)> Found, std::string& Why)
{
    std::unique_ptr<TAccessibilityBusLookup> lookup(new TAccessibilityBusLookup);
    lookup->FSession = TDBusConnection::Open(TDBusBus::dbSession, Why);
    // Why has been filled by Open.
    if (!lookup->FSession) return nullptr;
    lookup->FFound = std::move(Found);
    sd_bus* raw = lookup->FSession->Raw();
    sd_bus_message* call = nullptr;
    int result =
        sd_bus_message_new_method_call(raw, &call, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    // A session whose accessibility bus is not running has no reader to serve; starting one
    // would cost every start of the program.
    if (result >= 0) result = sd_bus_message_set_auto_start(call, 0);
    // sd-bus takes the timeout in microseconds: five seconds. The lookup's own pointer is handed
    // to TakeAddress, and this holds because releasing FCall in the destructor cancels the pending
    // call.
    if (result >= 0) result = sd_bus_call_async(raw, &lookup->FCall, call, TakeAddress, lookup.get(), 5'000'000);
    // The local reference to the call goes whether or not it was sent.
    sd_bus_message_unref(call);
    if (result < 0) {
        Why = "cannot ask org.a11y.Bus";
        return nullptr;
    }
    // A raw pointer is captured because the destructor removes the wait source, so Serve is never
    // reached after the lookup is gone.
    TAccessibilityBusLookup* self = lookup.get();
    // The connection's greeting is on its way; the call goes once the bus has answered it, from
    // the wait (a flush here would wait for that answer).
    lookup->FWaitSource = AddWaitSource(lookup->FSession->Fd(), [self] { self->Serve(); });
    return lookup;
}

TAccessibilityBusLookup::~TAccessibilityBusLookup()
{
    if (FWaitSource) RemoveWaitSource(FWaitSource);
    sd_bus_slot_unref(FCall);
}

void TAccessibilityBusLookup::Answered(const char* Address)
{
    FDone = true;
    // An empty address counts as none, so Found is not called with it.
    if (Address && *Address) FAddress = Address;
}

void TAccessibilityBusLookup::Serve()
{
    // Flushing after processing sends the queued GetAddress once the connection is ready for it.
    if (FSession->Process()) sd_bus_flush(FSession->Raw());
    else FDone = true;  // the session went away
    if (!FDone) return;
    // Outside the connection's own processing, so that it may be closed here.
    RemoveWaitSource(FWaitSource);
    FWaitSource = 0;
    FCall = sd_bus_slot_unref(FCall);
    FSession.reset();
    // Found runs last, after the session is closed; with the wait source removed, Serve is not
    // called again by it.
    if (FAddress && FFound) FFound(*FAddress);
}

// FUniqueName is read through FConnection after the move, so it depends on FConnection being
// declared before FUniqueName.
TAccessibilityBus::TAccessibilityBus(std::unique_ptr<TDBusConnection> Connection, TAccessibleNode& Application)
    : FConnection(std::move(Connection)), FApplication(Application), FUniqueName(FConnection->UniqueName())
{
}

TAccessibilityBus::~TAccessibilityBus()
{
    // Releasing the slots detaches both handlers and cancels a pending Embed, so no callback
    // reaches this object once it is freed.
    if (FWaitSource) RemoveWaitSource(FWaitSource);
    sd_bus_slot_unref(FEmbedCall);
    sd_bus_slot_unref(FCache);
    sd_bus_slot_unref(FObjects);
}

std::unique_ptr<TAccessibilityBus> TAccessibilityBus::Connect(const std::string& Address, TAccessibleNode& Application,
                                                              std::string& Error)
{
    auto connection = TDBusConnection::OpenAddress(Address, Error);
    if (!connection) return nullptr;
    std::unique_ptr<TAccessibilityBus> bus(new TAccessibilityBus(std::move(connection), Application));
    sd_bus* raw = bus->FConnection->Raw();
    // The fallback answers every path under the prefix, the root included, with one handler.
    if (sd_bus_add_fallback(raw, &bus->FObjects, ObjectPrefix, AnswerAccessibleCall, bus.get()) < 0 ||
        sd_bus_add_object(raw, &bus->FCache, "/org/a11y/atspi/cache", AnswerCacheCall, bus.get()) < 0) {
        Error = "cannot serve the accessible objects";
        // Returning destroys the bus, and its destructor releases any slot already added.
        return nullptr;
    }
    sd_bus_message* embed = nullptr;
    // A failed Embed is not an error: the objects are served all the same, only with no desktop
    // reference.
    if (sd_bus_message_new_method_call(raw, &embed, "org.a11y.atspi.Registry", RootPath, "org.a11y.atspi.Socket",
                                       "Embed") >= 0 &&
        sd_bus_message_append(embed, "(so)", bus->FUniqueName.c_str(), RootPath) >= 0) {
        // The registry answers when it has taken the application; the window need not wait.
        sd_bus_call_async(raw, &bus->FEmbedCall, embed, TakeEmbedding, bus.get(), 5'000'000);
    }
    sd_bus_message_unref(embed);
    TAccessibilityBus* self = bus.get();
    bus->FWaitSource = AddWaitSource(bus->FConnection->Fd(), [self] { self->Serve(); });
    return bus;
}

void TAccessibilityBus::Serve()
{
    // Unlike the lookup, a lost connection is not acted on here.
    FConnection->Process();
    // Answers go out before the window thread waits again.
    sd_bus_flush(FConnection->Raw());
}

void TAccessibilityBus::TakeDesktop(const char* Name, const char* Path)
{
    FDesktopName = Name ? Name : "";
    FDesktopPath = Path ? Path : "";
}

void TAccessibilityBus::Forget(TAccessibleNode& Node)
{
    const auto found = FIds.find(&Node);
    if (found == FIds.end()) return;
    // The id is erased from FNodes before the found iterator is consumed; ids are never reused,
    // because FLastId only grows.
    FNodes.erase(found->second);
    FIds.erase(found);
}

std::string TAccessibilityBus::PathOf(TAccessibleNode& Node)
{
    if (&Node == &FApplication) return RootPath;
    // FLastId + 1 is only proposed: FLastId advances when the node is new, so a known node keeps
    // its id. With FLastId at 4, a new node gets ".../accessible/5", and asking again gives 5.
    auto [at, added] = FIds.try_emplace(&Node, FLastId + 1);
    if (added) FNodes[++FLastId] = &Node;
    return std::string(ObjectPrefix) + "/" + std::to_string(at->second);
}

TAccessibleNode* TAccessibilityBus::NodeAt(const char* Path) const
{
    if (!Path) return nullptr;
    if (std::strcmp(Path, RootPath) == 0) return &FApplication;
    const size_t prefix = std::strlen(ObjectPrefix);
    // The path must be the prefix, "/", then a number running to the end, so ".../12x" is
    // rejected.
    if (std::strncmp(Path, ObjectPrefix, prefix) != 0 || Path[prefix] != '/') return nullptr;
    char* end = nullptr;
    const unsigned long long id = std::strtoull(Path + prefix + 1, &end, 10);
    if (!end || *end) return nullptr;
    const auto found = FNodes.find(id);
    return found == FNodes.end() ? nullptr : found->second;
}

int TAccessibilityBus::AppendReference(sd_bus_message* Message, TAccessibleNode* Node)
{
    // A null node is referred to by this application's name and the null path.
    if (!Node) return sd_bus_message_append(Message, "(so)", FUniqueName.c_str(), NullPath);
    return sd_bus_message_append(Message, "(so)", FUniqueName.c_str(), PathOf(*Node).c_str());
}

int TAccessibilityBus::AppendDesktopReference(sd_bus_message* Message)
{
    // Before the registry has answered, or when it failed, the desktop is the null reference.
    if (FDesktopName.empty()) return AppendReference(Message, nullptr);
    return sd_bus_message_append(Message, "(so)", FDesktopName.c_str(), FDesktopPath.c_str());
}

void TAccessibilityBus::SendEvent(TAccessibleNode& Node, const char* Interface, const char* Member, const char* Detail,
                                  int32_t Detail1, int32_t Detail2, char ValueType, const void* Value)
{
    sd_bus* raw = FConnection->Raw();
    sd_bus_message* signal = nullptr;
    const std::string path = PathOf(Node);
    // The signal body is the detail string, two integers, one variant and an empty property
    // dictionary; any failed step skips the send, and the message is released in every case.
    int result = sd_bus_message_new_signal(raw, &signal, path.c_str(), Interface, Member);
    if (result >= 0) result = sd_bus_message_append(signal, "sii", Detail, Detail1, Detail2);
    if (result >= 0) {
        switch (ValueType) {
        case 's': result = sd_bus_message_append(signal, "v", "s", static_cast<const char*>(Value)); break;
        case 'i': result = sd_bus_message_append(signal, "v", "i", *static_cast<const int32_t*>(Value)); break;
        case 'd': result = sd_bus_message_append(signal, "v", "d", *static_cast<const double*>(Value)); break;
        // For 'r', Value is a node, written inside the variant as a bus name and object path.
        case 'r':
            result = sd_bus_message_open_container(signal, 'v', "(so)");
            if (result >= 0) result = AppendReference(signal, static_cast<TAccessibleNode*>(const_cast<void*>(Value)));
            if (result >= 0) result = sd_bus_message_close_container(signal);
            break;
        // An unknown value type sends the integer 0.
        default: result = sd_bus_message_append(signal, "v", "i", 0); break;
        }
    }
    // The 0 is the entry count of the dictionary.
    if (result >= 0) result = sd_bus_message_append(signal, "a{sv}", 0);
    if (result >= 0) sd_bus_send(raw, signal, nullptr);
    sd_bus_message_unref(signal);
}

void TAccessibilityBus::StateChanged(TAccessibleNode& Node, TAccessibleState State, bool On)
{
    const char* name = AccessibleStateName(State);
    // A state with no name sends nothing.
    if (!name) return;
    const int32_t none = 0;
    SendEvent(Node, "org.a11y.atspi.Event.Object", "StateChanged", name, On ? 1 : 0, 0, 'i', &none);
}

void TAccessibilityBus::FocusChanged(TAccessibleNode& Node)
{
    const int32_t none = 0;
    // A focus change sends two events: the focused state, then the Focus event.
    SendEvent(Node, "org.a11y.atspi.Event.Object", "StateChanged", "focused", 1, 0, 'i', &none);
    SendEvent(Node, "org.a11y.atspi.Event.Focus", "Focus", "", 0, 0, 'i', &none);
}

void TAccessibilityBus::SelectionChanged(TAccessibleNode& Node)
{
    const int32_t none = 0;
    SendEvent(Node, "org.a11y.atspi.Event.Object", "SelectionChanged", "", 0, 0, 'i', &none);
}

void TAccessibilityBus::TextChanged(TAccessibleNode& Node, bool Inserted, int32_t Offset, const std::u32string& Text)
{
    const std::string text = AccessibleUtf8(Text);
    // The second detail is the length in code points of the UTF-32 text, not its UTF-8 byte count.
    SendEvent(Node, "org.a11y.atspi.Event.Object", "TextChanged", Inserted ? "insert" : "delete", Offset,
              static_cast<int32_t>(Text.size()), 's', text.c_str());
}

void TAccessibilityBus::WindowEvent(TAccessibleNode& Node, const char* Event)
{
    const std::string name = Node.Name();
    // The event's value is the node's name.
    SendEvent(Node, "org.a11y.atspi.Event.Window", Event, "", 0, 0, 's', name.c_str());
}

void TAccessibilityBus::ChildrenChanged(TAccessibleNode& Parent, bool Added, int32_t Index, TAccessibleNode& Child)
{
    // Child goes out as a reference through PathOf, so a child not seen before gets its id here.
    SendEvent(Parent, "org.a11y.atspi.Event.Object", "ChildrenChanged", Added ? "add" : "remove", Index, 0, 'r',
              &Child);
}

void TAccessibilityBus::PropertyChanged(TAccessibleNode& Node, const char* Property)
{
    // "accessible-value" carries the current value as a double, 0 when the node has no value.
    if (std::strcmp(Property, "accessible-value") == 0) {
        const double value = Node.Value() ? Node.Value()->Current : 0.0;
        SendEvent(Node, "org.a11y.atspi.Event.Object", "PropertyChange", Property, 0, 0, 'd', &value);
        return;
    }
    // "accessible-description" sends the description; every other property sends the name.
    const std::string text = std::strcmp(Property, "accessible-description") == 0 ? Node.Description() : Node.Name();
    SendEvent(Node, "org.a11y.atspi.Event.Object", "PropertyChange", Property, 0, 0, 's', text.c_str());
}
