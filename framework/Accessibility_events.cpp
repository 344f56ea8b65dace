// SPDX-License-Identifier: MIT
// What the windows do, told to the reader: the watcher sees every message a window has handled
// (platform/message_watch.h) and sends the events a reader follows.
#include <unordered_map>

#include "framework/Accessibility_tree.h"
#include "framework/Encodings.h"
#include "framework/Forms.h"
#include "platform/accessibility_bus.h"
#include "platform/message_watch.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

// The text each text object had when last told, so that a change is told as what was inserted
// and what was deleted. Keyed by the object, forgotten with the tree.
std::unordered_map<TAccessibleNode*, std::u32string>& KnownTexts()
{
    static std::unordered_map<TAccessibleNode*, std::u32string> texts;
    return texts;
}

void TellTextChange(TAccessibilityBus& Bus, TAccessibleNode& Node)
{
    const auto now = Node.Text();
    if (!now) return;
    auto [known, first] = KnownTexts().try_emplace(&Node);
    if (first) {
        known->second = now->Text;
        if (now->Text.empty()) return;
        Bus.TextChanged(Node, true, 0, now->Text);
        return;
    }
    const std::u32string& before = known->second;
    const std::u32string& after = now->Text;
    size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
    size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::u32string removed = before.substr(prefix, before.size() - prefix - suffix);
    const std::u32string inserted = after.substr(prefix, after.size() - prefix - suffix);
    const auto at = static_cast<int32_t>(prefix);
    if (!removed.empty()) Bus.TextChanged(Node, false, at, removed);
    if (!inserted.empty()) Bus.TextChanged(Node, true, at, inserted);
    known->second = after;
}

// The value each object with one had when last told.
std::unordered_map<TAccessibleNode*, double>& KnownValues()
{
    static std::unordered_map<TAccessibleNode*, double> values;
    return values;
}

// A bar's value changes without a message of its own, but every change repaints it: the paint
// is where a new value is noticed (once per paint, however many changes it shows).
void TellValueChange(TAccessibilityBus& Bus, TAccessibleNode& Node)
{
    const auto value = Node.Value();
    if (!value) return;
    auto [known, first] = KnownValues().try_emplace(&Node, value->Current);
    if (first || known->second == value->Current) return;
    known->second = value->Current;
    Bus.PropertyChanged(Node, "accessible-value");
}

// Texts already there when a window shows are what the reader reads with it, not news.
void LearnTexts(TAccessibleNode& Node)
{
    if (const auto text = Node.Text()) KnownTexts().try_emplace(&Node, text->Text);
    for (TAccessibleNode* child : Node.Children()) LearnTexts(*child);
}

TControlAccessible* NodeOfWindow(HWND Window) { return AccessibleOf(TWinControl::FindControl(Window)); }

bool IsForm(TAccessibleNode* Node)
{
    return Node && dynamic_cast<TCustomForm*>(&static_cast<TControlAccessible*>(Node)->Control());
}

void Watch(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    TAccessibilityBus* bus = AccessibleBus();
    if (!bus) return;
    switch (Message) {
    case WM_SETFOCUS:
        // A form holds the focus only on its way to a control; its activation is its event.
        if (TControlAccessible* node = NodeOfWindow(Window); node && !IsForm(node)) bus->FocusChanged(*node);
        break;
    case WM_KILLFOCUS:
        if (TControlAccessible* node = NodeOfWindow(Window))
            bus->StateChanged(*node, TAccessibleState::asFocused, false);
        break;
    case WM_ACTIVATE:
        if (TControlAccessible* node = NodeOfWindow(Window); IsForm(node)) {
            const bool active = LOWORD(WParam) != 0;
            bus->StateChanged(*node, TAccessibleState::asActive, active);
            bus->WindowEvent(*node, active ? "Activate" : "Deactivate");
        }
        break;
    case WM_SHOWWINDOW:
        if (TControlAccessible* node = NodeOfWindow(Window); IsForm(node)) {
            TAccessibleNode& app = *AccessibleApplication();
            if (WParam) {
                LearnTexts(*node);
                const auto children = app.Children();
                int32_t index = 0;
                for (size_t i = 0; i < children.size(); ++i)
                    if (children[i] == node) index = static_cast<int32_t>(i);
                bus->ChildrenChanged(app, true, index, *node);
                bus->WindowEvent(*node, "Create");
                bus->StateChanged(*node, TAccessibleState::asShowing, true);
            } else {
                bus->StateChanged(*node, TAccessibleState::asShowing, false);
                bus->WindowEvent(*node, "Destroy");
                bus->ChildrenChanged(app, false, 0, *node);
            }
        }
        break;
    case WM_ENABLE:
        if (TControlAccessible* node = NodeOfWindow(Window)) {
            bus->StateChanged(*node, TAccessibleState::asEnabled, WParam != 0);
            bus->StateChanged(*node, TAccessibleState::asSensitive, WParam != 0);
        }
        break;
    case WM_SETTEXT:
        if (TControlAccessible* node = NodeOfWindow(Window); node && !node->Text())
            bus->PropertyChanged(*node, "accessible-name");
        break;
    case WM_COMMAND:
        if (HIWORD(WParam) == EN_CHANGE)
            if (TControlAccessible* node = NodeOfWindow(HwndFromParam(static_cast<uintptr_t>(LParam))))
                TellTextChange(*bus, *node);
        break;
    case WM_PAINT:
        if (TControlAccessible* node = NodeOfWindow(Window)) TellValueChange(*bus, *node);
        break;
    case WM_DESTROY:
        if (TControlAccessible* node = NodeOfWindow(Window)) {
            KnownTexts().erase(node);
            KnownValues().erase(node);
        }
        break;
    default: break;
    }
}

}  // namespace

void WatchAccessibleMessages(bool On)
{
    SetMessageWatch(On ? Watch : nullptr);
    WatchAccessibleMenus(On);
    KnownTexts().clear();
    KnownValues().clear();
    if (On)
        if (TAccessibleNode* app = AccessibleApplication()) LearnTexts(*app);
}
