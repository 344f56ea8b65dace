// SPDX-License-Identifier: MIT
// The open popup menus (the system menu, edit menus, a program's own) as a reader sees them: each
// open level a menu among the application's children, its items menu items whose hot one has the
// focus, so that a reader speaks each item as the keys move through them.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "framework/Accessibility_tree.h"
#include "framework/Controls.h"
#include "framework/Menus.h"
#include "framework/Menus_watch.h"
#include "platform/accessibility_bus.h"
#include "platform/window.h"

namespace {

// Declared ahead because each item node keeps a reference to the level that owns it.
class TMenuLevelAccessible;

// "&Restore" is read "Restore"; "&&" is a plain "&".
std::string WithoutAccelerator(const std::string& Caption)
{
    std::string out;
    for (size_t i = 0; i < Caption.size(); ++i) {
        // Each '&' with a character after it is dropped and that character is kept. "&&" keeps its
        // second '&'. A lone '&' at the end stays, because nothing follows it.
        if (Caption[i] == '&' && i + 1 < Caption.size()) ++i;
        out += Caption[i];
    }
    return out;
}

// One node per menu item of an open level. It holds references and owns neither the item nor the
// level; the level owns it through a unique_ptr.
class TMenuItemAccessible final : public TAccessibleNode {
public:
    TMenuItemAccessible(TMenuLevelAccessible& Level, TMenuItem& Item) : FLevel(Level), FItem(Item) {}
    // Tells the bus to drop this node, so the reader is never handed a destroyed object.
    ~TMenuItemAccessible() override { ForgetAccessible(*this); }
    TMenuItem& Item() const { return FItem; }
    // Set only by the level's SetHot. It drives both the selected and the focused state, so the
    // hot item is what the reader speaks.
    bool Hot = false;

    // The order matters: a line reads as a separator whatever else it has, and radio comes before
    // check. An AutoCheck item that is not checked yet still reads as a check item.
    TAccessibleRole Role() const override
    {
        if (FItem.IsLine()) return TAccessibleRole::arSeparator;
        if (FItem.RadioItem()) return TAccessibleRole::arRadioMenuItem;
        if (FItem.Checked() || FItem.AutoCheck()) return TAccessibleRole::arCheckMenuItem;
        return TAccessibleRole::arMenuItem;
    }
    std::string Name() const override { return FItem.IsLine() ? std::string() : WithoutAccelerator(FItem.Caption()); }
    TAccessibleStates States() const override
    {
        return TAccessibleStates()
            .Add(TAccessibleState::asEnabled, FItem.Enabled())
            .Add(TAccessibleState::asSensitive, FItem.Enabled())
            .Add(TAccessibleState::asVisible)
            .Add(TAccessibleState::asShowing)
            .Add(TAccessibleState::asSelectable, !FItem.IsLine())
            .Add(TAccessibleState::asFocusable, !FItem.IsLine())
            .Add(TAccessibleState::asChecked, FItem.Checked())
            .Add(TAccessibleState::asSelected, Hot)
            .Add(TAccessibleState::asFocused, Hot);
    }
    TAccessibleNode* Parent() const override;
    // A submenu is not shown as children here; its open level is a separate child of the
    // application.
    std::vector<TAccessibleNode*> Children() override { return {}; }
    TRect Extents() const override;
    // A single action at index 0, which is the only index DoAction accepts; separators offer none.
    std::vector<std::string> Actions() const override
    {
        if (FItem.IsLine()) return {};
        return {"click"};
    }
    bool DoAction(int32_t Index) override;

private:
    TMenuLevelAccessible& FLevel;
    TMenuItem& FItem;
};

// One node per open popup window, built from the items shown when the level opened. It is the
// parent and owner of their nodes.
class TMenuLevelAccessible final : public TAccessibleNode {
public:
    TMenuLevelAccessible(TPopupMenu& Menu, HWND Window, const std::vector<TMenuItem*>& Items)
        : FMenu(Menu), FWindow(Window)
    {
        // The nodes are made in the order of Items, so an index in Children or SelectedChildren is
        // the item's position in that list.
        for (TMenuItem* item : Items) FItems.push_back(std::make_unique<TMenuItemAccessible>(*this, *item));
    }
    ~TMenuLevelAccessible() override
    {
        // The items are destroyed and forgotten before the level itself. Otherwise member
        // destruction would run only after ForgetAccessible(*this).
        FItems.clear();
        ForgetAccessible(*this);
    }
    HWND Window() const { return FWindow; }
    TPopupMenu& Menu() const { return FMenu; }
    // The match is by the item's address; null when the item is not shown in this level.
    TMenuItemAccessible* Find(const TMenuItem* Item) const
    {
        for (const auto& node : FItems)
            if (&node->Item() == Item) return node.get();
        return nullptr;
    }
    void SetHot(TMenuItemAccessible* Hot)
    {
        // Makes at most one item hot. A null Hot leaves none hot.
        for (const auto& node : FItems) node->Hot = node.get() == Hot;
    }

    TAccessibleRole Role() const override { return TAccessibleRole::arMenu; }
    std::string Name() const override
    {
        // The level is named after the item that opened it, reached through the first item's
        // parent. A menu whose items' parent has no parent of its own, or an empty level, gets an
        // empty name.
        const TMenuItem* parent = FItems.empty() ? nullptr : FItems.front()->Item().Parent();
        return parent && parent->Parent() ? WithoutAccelerator(parent->Caption()) : std::string();
    }
    TAccessibleStates States() const override
    {
        return TAccessibleStates()
            .Add(TAccessibleState::asEnabled)
            .Add(TAccessibleState::asSensitive)
            .Add(TAccessibleState::asVisible)
            .Add(TAccessibleState::asShowing);
    }
    TAccessibleNode* Parent() const override { return AccessibleApplication(); }
    std::vector<TAccessibleNode*> Children() override
    {
        std::vector<TAccessibleNode*> children;
        for (const auto& node : FItems) children.push_back(node.get());
        return children;
    }
    TRect Extents() const override { return GetWindowRect(FWindow); }
    // The hot item is the selected one; selecting an item makes it hot as the pointer over it
    // would, after the reply. The hot item is moved, never taken away.
    std::optional<std::vector<int32_t>> SelectedChildren() const override
    {
        std::vector<int32_t> selected;
        for (size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i]->Hot) selected.push_back(static_cast<int32_t>(i));
        return selected;
    }
    bool SelectChild(int32_t Index, bool Select) override;

private:
    TPopupMenu& FMenu;
    HWND FWindow;
    std::vector<std::unique_ptr<TMenuItemAccessible>> FItems;
};

TAccessibleNode* TMenuItemAccessible::Parent() const { return &FLevel; }

// The item's place is asked of the popup menu that draws it.
TRect TMenuItemAccessible::Extents() const { return FLevel.Menu().ItemRect(&FItem); }

// Declared here so that the deferred actions below can look their level up again by window.
TMenuLevelAccessible* LevelOf(HWND Window);

bool TMenuItemAccessible::DoAction(int32_t Index)
{
    // Only the one "click" action, and only on an enabled item. True means the click was queued,
    // not that it has run.
    if (Index != 0 || !FItem.Enabled()) return false;
    // The menu closes and the item's click runs after the reply: the level and the item are
    // looked for again then, as the menu may have closed meanwhile.
    RunAccessibleActionLater([window = FLevel.Window(), item = &FItem] {
        if (TMenuLevelAccessible* level = LevelOf(window); level && level->Find(item)) level->Menu().ClickItem(item);
    });
    return true;
}

bool TMenuLevelAccessible::SelectChild(int32_t Index, bool Select)
{
    // A deselect is refused, as is an index out of range or a separator, because only a real item
    // can be made hot.
    if (!Select || Index < 0 || static_cast<size_t>(Index) >= FItems.size()) return false;
    TMenuItem* item = &FItems[static_cast<size_t>(Index)]->Item();
    if (item->IsLine()) return false;
    // The window and the item are captured by value. The level is found again when the action
    // runs, and nothing happens if it closed in the meantime.
    RunAccessibleActionLater([window = FWindow, item] {
        if (TMenuLevelAccessible* level = LevelOf(window); level && level->Find(item)) level->Menu().SelectItem(item);
    });
    return true;
}

// The levels in the order they were opened. Each level owns its item nodes.
std::vector<std::unique_ptr<TMenuLevelAccessible>>& OpenLevels()
{
    static std::vector<std::unique_ptr<TMenuLevelAccessible>> levels;
    return levels;
}

// Null once the window's level has closed.
TMenuLevelAccessible* LevelOf(HWND Window)
{
    for (const auto& level : OpenLevels())
        if (level->Window() == Window) return level.get();
    return nullptr;
}

// The position among the application's children, which are its forms first and then the menu
// levels. For example, with two forms shown and one new level, this gives 2. It falls back to 0
// when the node is not found.
int32_t ChildIndex(TAccessibleNode& Node)
{
    const auto children = AccessibleApplication()->Children();
    const auto at = std::find(children.begin(), children.end(), &Node);
    return at == children.end() ? 0 : static_cast<int32_t>(at - children.begin());
}

}  // namespace

std::vector<TAccessibleNode*> AccessibleMenus()
{
    std::vector<TAccessibleNode*> menus;
    for (const auto& level : OpenLevels()) menus.push_back(level.get());
    return menus;
}

void WatchAccessibleMenus(bool On)
{
    // Levels from an earlier watch are dropped whether the watch is turned on or off. Turning it
    // off also empties every handler.
    OpenLevels().clear();
    if (!On) {
        MenuWatch() = {};
        return;
    }
    MenuWatch().LevelOpened = [](TPopupMenu& Menu, HWND Window, const std::vector<TMenuItem*>& Items) {
        // The level is stored before the event is sent, so ChildIndex finds it among the
        // application's children.
        OpenLevels().push_back(std::make_unique<TMenuLevelAccessible>(Menu, Window, Items));
        TMenuLevelAccessible& level = *OpenLevels().back();
        if (TAccessibilityBus* bus = AccessibleBus()) {
            bus->ChildrenChanged(*AccessibleApplication(), true, ChildIndex(level), level);
            bus->StateChanged(level, TAccessibleState::asShowing, true);
        }
    };
    MenuWatch().HotChanged = [](HWND Window, TMenuItem* Item) {
        TMenuLevelAccessible* level = LevelOf(Window);
        if (!level) return;
        // An item not shown in this level gives null, and then no item is hot; the selection
        // change is still reported.
        TMenuItemAccessible* hot = level->Find(Item);
        level->SetHot(hot);
        if (TAccessibilityBus* bus = AccessibleBus()) {
            bus->SelectionChanged(*level);
            if (hot) {
                bus->StateChanged(*hot, TAccessibleState::asSelected, true);
                bus->FocusChanged(*hot);
            }
        }
    };
    MenuWatch().LevelClosed = [](HWND Window) {
        auto& levels = OpenLevels();
        const auto at =
            std::find_if(levels.begin(), levels.end(), [Window](const auto& l) { return l->Window() == Window; });
        // A window with no level here is ignored.
        if (at == levels.end()) return;
        // The events are sent before the erase, so ChildIndex can still find the level and the bus
        // can still read it.
        if (TAccessibilityBus* bus = AccessibleBus()) {
            bus->StateChanged(**at, TAccessibleState::asShowing, false);
            bus->ChildrenChanged(*AccessibleApplication(), false, ChildIndex(**at), **at);
        }
        // Destroying the level forgets it and its items on the bus.
        levels.erase(at);
        // The focus never left the control that had it, but the reader followed the menu: it is
        // told where the focus is again.
        if (TAccessibilityBus* bus = AccessibleBus(); bus && levels.empty())
            if (TControlAccessible* focused = AccessibleOf(TWinControl::FindControl(GetFocus())))
                bus->FocusChanged(*focused);
    };
}
