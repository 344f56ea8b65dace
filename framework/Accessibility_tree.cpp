// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cerrno>
#include <deque>
#include <map>
#include <unordered_map>
#include <utility>

#include "framework/Accessibility_tree.h"
#include "framework/Forms.h"
#include "framework/TypInfo.h"
#include "platform/accessibility_bus.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

class TApplicationAccessible final : public TAccessibleNode {
public:
    TAccessibleRole Role() const override { return TAccessibleRole::arApplication; }
    // The title, or where the program gives none, its name as it was started.
    std::string Name() const override
    {
        if (Application && !Application->Title().empty()) return Application->Title();
        return program_invocation_short_name;
    }
    TAccessibleStates States() const override { return {}; }
    std::string Locale() const override { return AccessibleLocale(); }
    TAccessibleNode* Parent() const override { return nullptr; }
    std::vector<TAccessibleNode*> Children() override
    {
        std::vector<TAccessibleNode*> children;
        for (TCustomForm* form : AccessibleForms())
            if (TAccessibleNode* node = AccessibleOf(form)) children.push_back(node);
        for (TAccessibleNode* menu : AccessibleMenus()) children.push_back(menu);
        return children;
    }
};

// Told when a control the tree knows is destroyed, so that its object goes with it.
class TControlWatcher final : public TComponent {
public:
    std::function<void(TComponent*)> OnRemove;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove && OnRemove) OnRemove(AComponent);
    }
};

// Whether a control and a component being destroyed are one object. The component is told of
// from its own destructor, when it is no control any more, so it is compared by address: a
// control's component part starts where the control does (single inheritance from TObject).
bool SameObject(const TControl* Control, const void* Component)
{
    return static_cast<const void*>(Control) == Component;
}

std::map<TClass, TAccessibleFactory>& Factories()
{
    static std::map<TClass, TAccessibleFactory> factories;
    return factories;
}

struct TLabelLink {
    TControl* Label;
};

struct TTree {
    TApplicationAccessible ApplicationNode;
    std::unique_ptr<TAccessibilityBus> Bus;
    std::unordered_map<TControl*, std::unique_ptr<TControlAccessible>> Nodes;
    TControlWatcher Watcher;
    HWND Invoker;
    std::deque<std::function<void()>> Pending;
};

// Labels are kept apart from the tree: a form sets them up before anything is served.
std::unordered_map<const TControl*, TControl*>& Labels()
{
    static std::unordered_map<const TControl*, TControl*> labels;
    return labels;
}

std::unordered_map<const TControl*, std::string>& Names()
{
    static std::unordered_map<const TControl*, std::string> names;
    return names;
}

TControlWatcher& LabelWatcher()
{
    static TControlWatcher* watcher = [] {
        auto* w = new TControlWatcher;  // lives as long as the process: controls outlive no map
        // Told from the going component's own destructor, when it is no control any more: it
        // is known by its address alone.
        w->OnRemove = [](TComponent* gone) {
            const void* address = gone;
            std::erase_if(Names(), [address](const auto& name) { return SameObject(name.first, address); });
            std::erase_if(Labels(), [address](const auto& link) {
                return SameObject(link.first, address) || SameObject(link.second, address);
            });
        };
        return w;
    }();
    return *watcher;
}

TTree*& Tree()
{
    static TTree* tree = nullptr;
    return tree;
}

constexpr UINT WM_RUN_PENDING = WM_APP + 0x2A;

std::unique_ptr<TControlAccessible> MakeAccessible(TControl& Control)
{
    for (TClass c = Control.ClassType(); c; c = c->Parent) {
        const auto found = Factories().find(c);
        if (found != Factories().end()) return found->second(Control);
    }
    return nullptr;
}

}  // namespace

void RegisterAccessibleClass(TClass Class, TAccessibleFactory Factory) { Factories()[Class] = Factory; }

void RegisterAccessibleClassDefault(TClass Class, TAccessibleFactory Factory)
{
    Factories().try_emplace(Class, Factory);
}

void ForgetAccessible(TAccessibleNode& Node)
{
    if (TAccessibilityBus* bus = AccessibleBus()) bus->Forget(Node);
}

void SetAccessibleLabel(TControl& Control, TControl& Label)
{
    Labels()[&Control] = &Label;
    Control.FreeNotification(&LabelWatcher());
    Label.FreeNotification(&LabelWatcher());
}

void SetAccessibleName(TControl& Control, const std::string& Name)
{
    Names()[&Control] = Name;
    Control.FreeNotification(&LabelWatcher());
}

std::string AccessibleName(const TControl& Control)
{
    if (const TControl* label = AccessibleLabelOf(Control)) return label->Caption();
    if (const auto found = Names().find(&Control); found != Names().end()) return found->second;
    return Control.Caption();
}

TControl* AccessibleLabelOf(const TControl& Control)
{
    const auto found = Labels().find(&Control);
    return found == Labels().end() ? nullptr : found->second;
}

TControlAccessible* AccessibleOf(TControl* Control)
{
    TTree* tree = Tree();
    if (!tree || !Control || Control->ComponentState().Contains(csDestroying)) return nullptr;
    auto found = tree->Nodes.find(Control);
    if (found != tree->Nodes.end()) return found->second.get();
    auto node = MakeAccessible(*Control);
    if (!node) return nullptr;
    Control->FreeNotification(&tree->Watcher);
    return tree->Nodes.emplace(Control, std::move(node)).first->second.get();
}

TAccessibleNode* AccessibleApplication() { return Tree() ? &Tree()->ApplicationNode : nullptr; }

TAccessibilityBus* AccessibleBus() { return Tree() ? Tree()->Bus.get() : nullptr; }

bool AccessibleControlAlive(TControl* Control) { return Tree() && Tree()->Nodes.contains(Control); }

std::vector<TCustomForm*> AccessibleForms()
{
    // Bottom of the z-order first, so that the main window stays the first child while boxes
    // come and go above it.
    std::vector<TCustomForm*> forms;
    for (HWND w = GetTopWindow(HWND{}); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (!IsWindowVisible(w)) continue;
        if (auto* form = dynamic_cast<TCustomForm*>(TWinControl::FindControl(w))) forms.push_back(form);
    }
    std::reverse(forms.begin(), forms.end());
    return forms;
}

void RunAccessibleActionLater(std::function<void()> Action)
{
    TTree* tree = Tree();
    if (!tree) return;
    tree->Pending.push_back(std::move(Action));
    PostMessage(tree->Invoker, WM_RUN_PENDING, 0, 0);
}

void TControlAccessible::Later(std::function<void(TControl&)> Action) const
{
    TControl* control = &FControl;
    RunAccessibleActionLater([control, Action = std::move(Action)] {
        if (AccessibleControlAlive(control)) Action(*control);
    });
}

namespace {

// The session asked where its accessibility bus is, until it answers. Like the tree, it is let go
// by StopAccessibility only, never by a static destructor at exit, when the message wait it
// leaves may be gone already.
TAccessibilityBusLookup*& Lookup()
{
    static TAccessibilityBusLookup* lookup = nullptr;
    return lookup;
}

bool ServeOn(const std::string& Address)
{
    if (Tree()) return true;
    auto tree = std::make_unique<TTree>();
    tree->Watcher.OnRemove = [t = tree.get()](TComponent* gone) {
        const auto found = std::find_if(t->Nodes.begin(), t->Nodes.end(),
                                        [gone](const auto& node) { return SameObject(node.first, gone); });
        if (found == t->Nodes.end()) return;
        if (t->Bus) t->Bus->Forget(*found->second);
        t->Nodes.erase(found);
    };
    TCreateWindowParams params;
    params.ClassName = "Qx5AccessibleInvoker";
    params.Proc = [t = tree.get()](HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
        if (Msg != WM_RUN_PENDING) return DefWindowProc(Window, Msg, WParam, LParam);
        while (!t->Pending.empty()) {
            auto action = std::move(t->Pending.front());
            t->Pending.pop_front();
            action();
        }
        return 0;
    };
    tree->Invoker = CreateWindowEx(params);
    std::string why;
    tree->Bus = TAccessibilityBus::Connect(Address, tree->ApplicationNode, why);
    if (!tree->Bus) {
        DestroyWindow(tree->Invoker);
        return false;
    }
    Tree() = tree.release();
    WatchAccessibleMessages(true);
    return true;
}

}  // namespace

bool StartAccessibility()
{
    if (Tree() || (Lookup() && !Lookup()->Done())) return true;
    static const bool registered = (RegisterFrameworkAccessibleClasses(), true);
    (void)registered;
    if (TAccessibilityBus::TurnedOff()) return false;
    if (const auto address = TAccessibilityBus::AddressFromEnvironment()) return ServeOn(*address);
    // The answer comes while the program runs; the window does not wait for it.
    std::string why;
    Lookup() = TAccessibilityBusLookup::Start([](const std::string& Address) { ServeOn(Address); }, why).release();
    return Lookup() != nullptr;
}

void StopAccessibility()
{
    delete std::exchange(Lookup(), nullptr);
    TTree* tree = Tree();
    if (!tree) return;
    WatchAccessibleMessages(false);
    Tree() = nullptr;
    for (auto& [control, node] : tree->Nodes) control->RemoveFreeNotification(&tree->Watcher);
    DestroyWindow(tree->Invoker);
    delete tree;
}

bool AccessibilityServing() { return Tree() != nullptr; }
