// SPDX-License-Identifier: MIT
// The accessible objects' side of the wire: every method and property call a reader makes on an
// object under /org/a11y/atspi/accessible, answered from its TAccessibleNode. A call the object
// does not serve is left to sd-bus, which answers it as an unknown method.
#include <systemd/sd-bus.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/accessibility_bus.h"
#include "platform/accessibility_text.h"

namespace {

// Each view is made from a string literal, so data() is null-terminated and can be handed out as a
// C string by InterfacesOf, while comparisons with the wire's const char* go through string_view's
// operator==.
constexpr std::string_view AccessibleIface = "org.a11y.atspi.Accessible";
constexpr std::string_view ApplicationIface = "org.a11y.atspi.Application";
constexpr std::string_view ComponentIface = "org.a11y.atspi.Component";
constexpr std::string_view ActionIface = "org.a11y.atspi.Action";
constexpr std::string_view TextIface = "org.a11y.atspi.Text";
constexpr std::string_view ValueIface = "org.a11y.atspi.Value";
constexpr std::string_view SelectionIface = "org.a11y.atspi.Selection";
constexpr std::string_view PropertiesIface = "org.freedesktop.DBus.Properties";

// ExtentsIn treats any coordinate type other than this one as relative to the node's top-level
// window.
constexpr uint32_t DesktopCoords = 0;  // the coordinate types of Component's calls
// GetLayer answers LayerWindow only for a top-level node and LayerWidget for every other node.
constexpr uint32_t LayerWidget = 3, LayerWindow = 7;

// One call being answered: the node it names and the reply being built.
struct TCall {
    TAccessibilityBus& Bus;
    TAccessibleNode& Node;
    // The incoming call: its arguments are read from it, and Send replies on the bus it came from.
    sd_bus_message* Message;
    sd_bus_message* Reply = nullptr;
    // The first negative sd-bus result sticks: each later Append, Open, Close or Reference is
    // skipped once it is negative, so a whole chain of steps needs only the one check in Send.
    int Result = 0;

    bool Start()
    {
        // Must run before any Append; when it fails, Reply stays null and the callers return 0
        // without calling Send.
        Result = sd_bus_message_new_method_return(Message, &Reply);
        return Result >= 0;
    }
    template <class... T>
    void Append(const char* Types, T... Values)
    {
        if (Result >= 0) Result = sd_bus_message_append(Reply, Types, Values...);
    }
    void Open(char Type, const char* Contents)
    {
        if (Result >= 0) Result = sd_bus_message_open_container(Reply, Type, Contents);
    }
    void Close()
    {
        if (Result >= 0) Result = sd_bus_message_close_container(Reply);
    }
    // A null Target appends the null object (see AppendReference).
    void Reference(TAccessibleNode* Target)
    {
        if (Result >= 0) Result = Bus.AppendReference(Reply, Target);
    }
    // Sends the reply: 1, the call is answered.
    int Send()
    {
        if (Result >= 0) Result = sd_bus_send(sd_bus_message_get_bus(Message), Reply, nullptr);
        // Reply is released whether or not it was sent, so a TCall must not be used again after
        // Send.
        sd_bus_message_unref(Reply);
        // 1 tells sd-bus the call is answered; a negative value passes the failure on.
        return Result < 0 ? Result : 1;
    }
};

// A node is top-level when its parent has no parent itself: in application, window, button, only
// the window qualifies, since the application has no parent and the button's parent has one.
bool IsTopLevel(TAccessibleNode& Node)
{
    TAccessibleNode* parent = Node.Parent();
    return parent && !parent->Parent();
}

// Extents in the coordinates asked for: the screen's, or the top-level window's.
TRect ExtentsIn(TAccessibleNode& Node, uint32_t CoordType)
{
    TRect r = Node.Extents();
    // Otherwise the result is made relative to the top-level window; e.g. a button at
    // (110,220)-(150,240) in a window at (100,200) gives (10,20)-(50,40).
    if (CoordType == DesktopCoords) return r;
    TAccessibleNode* top = &Node;
    while (top->Parent() && !IsTopLevel(*top)) top = top->Parent();
    const TRect window = top->Extents();
    return {r.Left - window.Left, r.Top - window.Top, r.Right - window.Left, r.Bottom - window.Top};
}

// Accessible comes first, then exactly one of Application (for the application node only) or
// Component; the rest depend on what the node offers, and Serves and GetInterfaces both read this
// list.
std::vector<const char*> InterfacesOf(TAccessibilityBus& Bus, TAccessibleNode& Node)
{
    std::vector<const char*> names{AccessibleIface.data()};
    if (&Node == &Bus.Application()) names.push_back(ApplicationIface.data());
    else names.push_back(ComponentIface.data());
    if (!Node.Actions().empty()) names.push_back(ActionIface.data());
    if (Node.Text()) names.push_back(TextIface.data());
    if (Node.Value()) names.push_back(ValueIface.data());
    if (Node.SelectedChildren()) names.push_back(SelectionIface.data());
    return names;
}

bool Serves(TAccessibilityBus& Bus, TAccessibleNode& Node, std::string_view Interface)
{
    for (const char* name : InterfacesOf(Bus, Node))
        if (Interface == name) return true;
    return false;
}

// Start and End are character offsets into the UTF-32 text; the range is cut first and only then
// converted to UTF-8.
std::string Utf8Range(const std::u32string& Text, int32_t Start, int32_t End)
{
    return AccessibleUtf8(TextRange(Text, Start, End));
}

// Appends one property's value as a variant; false for a property the interface lacks.
bool AppendProperty(TCall& C, std::string_view Interface, std::string_view Name)
{
    TAccessibleNode& n = C.Node;
    // Each helper wraps its value in a variant with the matching signature, as Properties.Get and
    // GetAll require.
    auto text = [&](const std::string& Value) { C.Append("v", "s", Value.c_str()); };
    auto integer = [&](int32_t Value) { C.Append("v", "i", Value); };
    auto real = [&](double Value) { C.Append("v", "d", Value); };
    if (Interface == AccessibleIface) {
        if (Name == "Name") text(n.Name());
        else if (Name == "Description") text(n.Description());
        else if (Name == "HelpText" || Name == "AccessibleId") text("");
        else if (Name == "Locale") text(n.Locale());
        else if (Name == "ChildCount") integer(static_cast<int32_t>(n.Children().size()));
        else if (Name == "Parent") {
            // The application's parent is the registry's desktop taken in TakeDesktop; any other
            // node gets its node parent, and a missing parent becomes the null object.
            C.Open('v', "(so)");
            if (&n == &C.Bus.Application()) {
                // TCall has no helper for the desktop reference, so the same Result guard is
                // applied here by hand.
                if (C.Result >= 0) C.Result = C.Bus.AppendDesktopReference(C.Reply);
            } else {
                C.Reference(n.Parent());
            }
            C.Close();
        } else return false;
        return true;
    }
    // On any node but the application this block is skipped and the lookup ends in false.
    if (Interface == ApplicationIface && &n == &C.Bus.Application()) {
        if (Name == "ToolkitName") text("qx5");
        else if (Name == "Version") text("1");
        else if (Name == "AtspiVersion") text("2.1");
        else if (Name == "Id") integer(C.Bus.ApplicationId());
        else return false;
        return true;
    }
    if (Interface == ActionIface) {
        if (Name != "NActions") return false;
        integer(static_cast<int32_t>(n.Actions().size()));
        return true;
    }
    if (Interface == TextIface) {
        const auto t = n.Text();
        if (!t) return false;
        // Counts UTF-32 characters, the same unit as the caret and every Text offset.
        if (Name == "CharacterCount") integer(static_cast<int32_t>(t->Text.size()));
        else if (Name == "CaretOffset") integer(t->Caret);
        else return false;
        return true;
    }
    if (Interface == ValueIface) {
        const auto v = n.Value();
        if (!v) return false;
        // Value's properties are all sent as doubles, whatever the node stores.
        if (Name == "MinimumValue") real(v->Minimum);
        else if (Name == "MaximumValue") real(v->Maximum);
        else if (Name == "CurrentValue") real(v->Current);
        else if (Name == "MinimumIncrement") real(v->Step);
        else if (Name == "Text") text("");
        else return false;
        return true;
    }
    if (Interface == SelectionIface) {
        const auto selected = n.SelectedChildren();
        // A node with no selected-children list does not serve Selection, so the property is
        // unknown there.
        if (!selected || Name != "NSelectedChildren") return false;
        integer(static_cast<int32_t>(selected->size()));
        return true;
    }
    return false;
}

// Rows must stay in the same order as the ifaces array in AnswerProperties, and each row ends with
// nullptr; adding a property needs both a row entry here and a branch in AppendProperty.
const char* const PropertyNames[][8] = {
    {"Name", "Description", "Parent", "ChildCount", "Locale", "AccessibleId", "HelpText", nullptr},
    {"ToolkitName", "Version", "AtspiVersion", "Id", nullptr},
    {"NActions", nullptr},
    {"CharacterCount", "CaretOffset", nullptr},
    {"MinimumValue", "MaximumValue", "MinimumIncrement", "CurrentValue", "Text", nullptr},
    {"NSelectedChildren", nullptr},
};

// Like every Answer function: 1 when answered, negative on failure, 0 to leave the call to sd-bus,
// which replies that the method is unknown.
int AnswerProperties(TCall& C, const char* Member)
{
    const char* interface = nullptr;
    if (std::strcmp(Member, "Get") == 0) {
        const char* name = nullptr;
        if (sd_bus_message_read(C.Message, "ss", &interface, &name) < 0) return 0;
        // Serves is checked before Start, so a refused Get has no reply to release.
        if (!Serves(C.Bus, C.Node, interface) || !C.Start()) return 0;
        if (!AppendProperty(C, interface, name)) {
            // The half-built reply is dropped before the error is sent in its place.
            sd_bus_message_unref(C.Reply);
            return sd_bus_reply_method_errorf(C.Message, SD_BUS_ERROR_UNKNOWN_PROPERTY, "No property %s", name);
        }
        return C.Send();
    }
    // GetAll on an interface the node does not serve answers an empty dictionary rather than an
    // error.
    if (std::strcmp(Member, "GetAll") == 0) {
        if (sd_bus_message_read(C.Message, "s", &interface) < 0 || !C.Start()) return 0;
        C.Open('a', "{sv}");
        if (Serves(C.Bus, C.Node, interface)) {
            const std::string_view ifaces[] = {AccessibleIface, ApplicationIface, ActionIface,
                                               TextIface,       ValueIface,       SelectionIface};
            for (size_t i = 0; i < std::size(ifaces); ++i) {
                // Finds the PropertyNames row that belongs to the asked interface, by position in
                // ifaces.
                if (ifaces[i] != interface) continue;
                for (const char* const* name = PropertyNames[i]; *name; ++name) {
                    C.Open('e', "sv");
                    C.Append("s", *name);
                    // Every name in the matching row is one AppendProperty knows, so each entry
                    // gets its variant value.
                    AppendProperty(C, interface, *name);
                    C.Close();
                }
            }
        }
        C.Close();
        return C.Send();
    }
    if (std::strcmp(Member, "Set") == 0) {
        const char* name = nullptr;
        if (sd_bus_message_read(C.Message, "ss", &interface, &name) < 0) return 0;
        // Only two properties can be written; ApplicationId() returns a reference, so the
        // registry's Id is read straight into the bus's field.
        if (ApplicationIface == interface && std::strcmp(name, "Id") == 0) {
            if (sd_bus_message_read(C.Message, "v", "i", &C.Bus.ApplicationId()) < 0) return 0;
        } else if (ValueIface == interface && std::strcmp(name, "CurrentValue") == 0 && C.Node.Value()) {
            double value = 0;
            if (sd_bus_message_read(C.Message, "v", "d", &value) < 0) return 0;
            C.Node.SetValue(value);
        } else {
            return sd_bus_reply_method_errorf(C.Message, SD_BUS_ERROR_PROPERTY_READ_ONLY, "%s is read-only", name);
        }
        // A successful Set is answered with an empty method return.
        if (!C.Start()) return 0;
        return C.Send();
    }
    return 0;
}

int AnswerAccessible(TCall& C, std::string_view M)
{
    TAccessibleNode& n = C.Node;
    // The reply is started before the member is known, so the unknown-member branch has to release
    // it.
    if (!C.Start()) return 0;
    if (M == "GetRole") {
        C.Append("u", static_cast<uint32_t>(n.Role()));
    } else if (M == "GetRoleName" || M == "GetLocalizedRoleName") {
        C.Append("s", "");
    } else if (M == "GetState") {
        // The 64 state bits go out as two 32-bit words, low word first: bits 0x0000000100000004
        // become [4, 1].
        const uint64_t bits = n.States().Bits();
        C.Append("au", 2, static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32));
    } else if (M == "GetChildren") {
        C.Open('a', "(so)");
        for (TAccessibleNode* child : n.Children()) C.Reference(child);
        C.Close();
    } else if (M == "GetChildAtIndex") {
        int32_t index = -1;
        // When the argument cannot be read, index stays -1 and the answer is the null object.
        sd_bus_message_read(C.Message, "i", &index);
        const auto children = n.Children();
        C.Reference(index >= 0 && static_cast<size_t>(index) < children.size() ? children[static_cast<size_t>(index)]
                                                                               : nullptr);
    } else if (M == "GetIndexInParent") {
        int32_t index = -1;
        if (TAccessibleNode* parent = n.Parent()) {
            const auto siblings = parent->Children();
            for (size_t i = 0; i < siblings.size(); ++i)
                if (siblings[i] == &n) index = static_cast<int32_t>(i);
        }
        C.Append("i", index);
    } else if (M == "GetRelationSet") {
        // Each relation is its kind followed by the references of its targets.
        C.Open('a', "(ua(so))");
        for (const TAccessibleRelation& r : n.Relations()) {
            C.Open('r', "ua(so)");
            C.Append("u", static_cast<uint32_t>(r.Kind));
            C.Open('a', "(so)");
            for (TAccessibleNode* target : r.Targets) C.Reference(target);
            C.Close();
            C.Close();
        }
        C.Close();
    } else if (M == "GetAttributes") {
        C.Append("a{ss}", 1, "toolkit", "qx5");
    } else if (M == "GetApplication") {
        C.Reference(&C.Bus.Application());
    } else if (M == "GetInterfaces") {
        C.Open('a', "s");
        for (const char* name : InterfacesOf(C.Bus, n)) C.Append("s", name);
        C.Close();
    } else {
        // Unknown member: the started reply is released and sd-bus answers the call.
        sd_bus_message_unref(C.Reply);
        return 0;
    }
    return C.Send();
}

int AnswerComponent(TCall& C, std::string_view M)
{
    TAccessibleNode& n = C.Node;
    if (!C.Start()) return 0;
    // Stays DesktopCoords when the caller's coordinate type cannot be read.
    uint32_t coords = DesktopCoords;
    if (M == "GetExtents") {
        sd_bus_message_read(C.Message, "u", &coords);
        const TRect r = ExtentsIn(n, coords);
        C.Append("(iiii)", r.Left, r.Top, r.Width(), r.Height());
    } else if (M == "GetPosition") {
        sd_bus_message_read(C.Message, "u", &coords);
        const TRect r = ExtentsIn(n, coords);
        C.Append("ii", r.Left, r.Top);
    } else if (M == "GetSize") {
        // Size does not depend on the coordinate type, so the node's own extents are used.
        const TRect r = n.Extents();
        C.Append("ii", r.Width(), r.Height());
    } else if (M == "Contains") {
        int32_t x = 0, y = 0;
        sd_bus_message_read(C.Message, "iiu", &x, &y, &coords);
        // The point is compared in the same coordinate type as the extents it is tested against.
        C.Append("b", ExtentsIn(n, coords).Contains({x, y}) ? 1 : 0);
    } else if (M == "GetAccessibleAtPoint") {
        int32_t x = 0, y = 0;
        sd_bus_message_read(C.Message, "iiu", &x, &y, &coords);
        TAccessibleNode* hit = nullptr;
        // Only direct children are tested, and a later child replaces an earlier one, so on
        // overlap the last child in order wins; null when no child contains the point.
        for (TAccessibleNode* child : n.Children())
            if (ExtentsIn(*child, coords).Contains({x, y})) hit = child;
        C.Reference(hit);
    } else if (M == "GetLayer") {
        C.Append("u", IsTopLevel(n) ? LayerWindow : LayerWidget);
    } else if (M == "GetMDIZOrder") {
        // Fixed answers: no MDI order, fully opaque.
        C.Append("n", int16_t{0});
    } else if (M == "GetAlpha") {
        C.Append("d", 1.0);
    } else if (M == "GrabFocus") {
        C.Append("b", n.GrabFocus() ? 1 : 0);
    } else {
        sd_bus_message_unref(C.Reply);
        return 0;
    }
    return C.Send();
}

int AnswerAction(TCall& C, std::string_view M)
{
    const auto actions = C.Node.Actions();
    int32_t index = -1;
    // Reads index when called, so it must only be called after index is read; an out-of-range
    // index gives an empty name.
    auto name = [&]() -> const char* {
        return index >= 0 && static_cast<size_t>(index) < actions.size() ? actions[static_cast<size_t>(index)].c_str()
                                                                         : "";
    };
    if (M == "GetName" || M == "GetLocalizedName" || M == "GetDescription" || M == "GetKeyBinding") {
        sd_bus_message_read(C.Message, "i", &index);
        if (!C.Start()) return 0;
        // Name and localized name are the action's own string; description and key binding are
        // always empty.
        C.Append("s", M == "GetKeyBinding" || M == "GetDescription" ? "" : name());
    } else if (M == "GetActions") {
        if (!C.Start()) return 0;
        C.Open('a', "(sss)");
        for (const std::string& action : actions) C.Append("(sss)", action.c_str(), "", "");
        C.Close();
    } else if (M == "DoAction") {
        sd_bus_message_read(C.Message, "i", &index);
        // DoAction is reached only with an index inside the list; any other index answers false.
        const bool done = index >= 0 && static_cast<size_t>(index) < actions.size() && C.Node.DoAction(index);
        if (!C.Start()) return 0;
        C.Append("b", done ? 1 : 0);
    } else {
        // No reply has been started in this function at this point, so there is nothing to
        // release.
        return 0;
    }
    return C.Send();
}

int AnswerText(TCall& C, std::string_view M)
{
    const auto t = C.Node.Text();
    // Without text the call is left to sd-bus even though Serves already checked it.
    if (!t) return 0;
    const std::u32string& text = t->Text;
    // At most one selection exists, and only when its two ends differ.
    const bool selected = t->SelectionStart != t->SelectionEnd;
    int32_t a = 0, b = 0;
    uint32_t kind = 0;
    if (M == "GetText") {
        sd_bus_message_read(C.Message, "ii", &a, &b);
        if (!C.Start()) return 0;
        C.Append("s", Utf8Range(text, a, b).c_str());
    } else if (M == "GetCharacterAtOffset") {
        sd_bus_message_read(C.Message, "i", &a);
        if (!C.Start()) return 0;
        // Answers the code point at a character offset, or 0 outside the text.
        C.Append("i", a >= 0 && static_cast<size_t>(a) < text.size()
                          ? static_cast<int32_t>(text[static_cast<size_t>(a)])
                          : 0);
    } else if (M == "GetTextAtOffset" || M == "GetStringAtOffset") {
        sd_bus_message_read(C.Message, "iu", &a, &kind);
        // The kind is clamped to the highest boundary or granularity value these helpers take, so
        // a larger number does not produce an unknown enum value.
        const TTextPiece piece = M == "GetTextAtOffset"
                                     ? TextAtOffset(text, a, static_cast<TTextBoundary>(std::min(kind, 6u)))
                                     : StringAtOffset(text, a, static_cast<TTextGranularity>(std::min(kind, 4u)));
        if (!C.Start()) return 0;
        // Answers the piece's text together with its start and end offsets.
        C.Append("sii", Utf8Range(text, piece.Start, piece.End).c_str(), piece.Start, piece.End);
    } else if (M == "SetCaretOffset") {
        sd_bus_message_read(C.Message, "i", &a);
        const bool done = C.Node.SetCaret(a);
        if (!C.Start()) return 0;
        C.Append("b", done ? 1 : 0);
    } else if (M == "GetNSelections") {
        if (!C.Start()) return 0;
        C.Append("i", selected ? 1 : 0);
    } else if (M == "GetSelection") {
        sd_bus_message_read(C.Message, "i", &a);
        if (!C.Start()) return 0;
        // Only selection number 0 exists; any other number answers the empty range 0,0.
        if (selected && a == 0) C.Append("ii", t->SelectionStart, t->SelectionEnd);
        else C.Append("ii", 0, 0);
    } else if (M == "SetSelection" || M == "AddSelection") {
        int32_t start = 0, end = 0;
        // AddSelection carries no selection number, so a stays 0 and it replaces the single
        // selection.
        if (M == "SetSelection") sd_bus_message_read(C.Message, "iii", &a, &start, &end);
        else sd_bus_message_read(C.Message, "ii", &start, &end);
        const bool done = a == 0 && C.Node.SetSelection(start, end);
        if (!C.Start()) return 0;
        C.Append("b", done ? 1 : 0);
    } else if (M == "RemoveSelection") {
        sd_bus_message_read(C.Message, "i", &a);
        // Removing the selection collapses it onto the caret.
        const bool done = a == 0 && selected && C.Node.SetSelection(t->Caret, t->Caret);
        if (!C.Start()) return 0;
        C.Append("b", done ? 1 : 0);
    } else if (M == "GetAttributeRun" || M == "GetAttributes") {
        if (!C.Start()) return 0;
        // No text attributes: an empty dictionary and a run covering the whole text, from 0 to its
        // length.
        C.Append("a{ss}ii", 0, 0, static_cast<int32_t>(text.size()));
    } else if (M == "GetDefaultAttributes" || M == "GetDefaultAttributeSet") {
        if (!C.Start()) return 0;
        C.Append("a{ss}", 0);
    } else if (M == "GetCharacterExtents") {
        if (!C.Start()) return 0;
        // Character extents are always answered as all zeros.
        C.Append("iiii", 0, 0, 0, 0);
    } else {
        return 0;
    }
    return C.Send();
}

int AnswerValue(TCall& C, std::string_view M)
{
    (void)C;
    (void)M;
    return 0;  // Value is all properties
}

int AnswerSelection(TCall& C, std::string_view M)
{
    TAccessibleNode& n = C.Node;
    // Indices of the selected children; empty when the node keeps no selection.
    const std::vector<int32_t> selected = n.SelectedChildren().value_or(std::vector<int32_t>{});
    // Gives the child index of the Nth selection, or -1 when Nth is outside the list.
    auto nthSelected = [&](int32_t Nth) {
        return Nth >= 0 && static_cast<size_t>(Nth) < selected.size() ? selected[static_cast<size_t>(Nth)] : -1;
    };
    auto isChild = [&](int32_t Index) { return Index >= 0 && static_cast<size_t>(Index) < n.Children().size(); };
    int32_t index = -1;
    if (M == "GetSelectedChild") {
        sd_bus_message_read(C.Message, "i", &index);
        const int32_t child = nthSelected(index);
        const auto children = n.Children();
        if (!C.Start()) return 0;
        C.Reference(isChild(child) ? children[static_cast<size_t>(child)] : nullptr);
        return C.Send();
    }
    bool answer = false;
    if (M == "SelectChild" || M == "DeselectChild" || M == "IsChildSelected") {
        sd_bus_message_read(C.Message, "i", &index);
        // Answers only from the selection list; select and deselect also require a real child
        // index.
        if (M == "IsChildSelected") answer = std::find(selected.begin(), selected.end(), index) != selected.end();
        else answer = isChild(index) && n.SelectChild(index, M == "SelectChild");
    } else if (M == "DeselectSelectedChild") {
        sd_bus_message_read(C.Message, "i", &index);
        const int32_t child = nthSelected(index);
        answer = isChild(child) && n.SelectChild(child, false);
    } else if (M == "ClearSelection") {
        answer = true;
        // SelectChild is placed before the && so every selected child is still deselected after
        // one fails; the answer is true only if all succeed.
        for (int32_t child : selected) answer = n.SelectChild(child, false) && answer;
    } else if (M != "SelectAll") {  // the objects served select one child at most: SelectAll is refused
        return 0;
    }
    if (!C.Start()) return 0;
    C.Append("b", answer ? 1 : 0);
    return C.Send();
}

}  // namespace

// Bus is the TAccessibilityBus passed as sd-bus user data; the node is found from the object path
// of the call.
int AnswerAccessibleCall(sd_bus_message* Call, void* Bus, sd_bus_error*)
{
    // Signals and other non-call messages are not handled here.
    if (!sd_bus_message_is_method_call(Call, nullptr, nullptr)) return 0;
    auto& bus = *static_cast<TAccessibilityBus*>(Bus);
    TAccessibleNode* node = bus.NodeAt(sd_bus_message_get_path(Call));
    const char* interface = sd_bus_message_get_interface(Call);
    const char* member = sd_bus_message_get_member(Call);
    // A path naming no node, for example one removed by Forget, is left to sd-bus as unknown.
    if (!node || !interface || !member) return 0;
    TCall call{bus, *node, Call};
    // Properties is not in InterfacesOf, so it is dispatched before the Serves check and
    // AnswerProperties checks the interface itself.
    if (PropertiesIface == interface) return AnswerProperties(call, member);
    // A call on an interface the node does not offer is answered by sd-bus as unknown.
    if (!Serves(bus, *node, interface)) return 0;
    if (AccessibleIface == interface) return AnswerAccessible(call, member);
    if (ComponentIface == interface) return AnswerComponent(call, member);
    if (ActionIface == interface) return AnswerAction(call, member);
    if (TextIface == interface) return AnswerText(call, member);
    if (ValueIface == interface) return AnswerValue(call, member);
    if (SelectionIface == interface) return AnswerSelection(call, member);
    return 0;
}

int AnswerCacheCall(sd_bus_message* Call, void*, sd_bus_error*)
{
    // Readers ask for the objects in bulk first; none are handed out so, each is asked for as
    // it is reached.
    if (!sd_bus_message_is_method_call(Call, "org.a11y.atspi.Cache", "GetItems")) return 0;
    // Always replies with an empty item array.
    return sd_bus_reply_method_return(Call, "a((so)(so)(so)iiassusau)", 0) < 0 ? 0 : 1;
}
