// SPDX-License-Identifier: MIT
// Menu items (their tree, marks and clicks), menus and shortcut texts.
#include "framework/Menus.h"

#include "framework/Encodings.h"
#include "framework/ImgList.h"
#include "framework/TypInfo.h"

#include <algorithm>
#include <cctype>

// Packs the key's low byte with one flag bit per modifier held; for example Key 0x53 with Ctrl
// held gives 0x4053. Key values above 0xFF lose their high bits to the mask.
TShortCut ShortCut(uint16_t Key, TShiftState Shift)
{
    TShortCut value = Key & 0xFF;
    if (Shift.Contains(ssShift)) value |= scShift;
    if (Shift.Contains(ssCtrl)) value |= scCtrl;
    if (Shift.Contains(ssAlt)) value |= scAlt;
    return value;
}

namespace {
// Digits and capital letters name themselves, and F1 to F24 are named by their offset from VK_F1,
// so VK_F1 + 3 gives "F4". Any other key has no name, and the empty result makes ShortCutToText
// answer empty.
std::string KeyName(uint8_t Key)
{
    if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z')) return std::string(1, static_cast<char>(Key));
    if (Key >= VK_F1 && Key < VK_F1 + 24) return "F" + std::to_string(Key - VK_F1 + 1);
    switch (Key) {
    case VK_BACK: return "BkSp";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Ins";
    case VK_DELETE: return "Del";
    default: return {};
    }
}
}  // namespace

// Modifiers are written in a fixed order (Shift, Ctrl, Alt) before the key's name, so 0x4053 gives
// "Ctrl+S". A key without a name answers empty even when modifiers are set.
std::string ShortCutToText(TShortCut Value)
{
    const std::string key = KeyName(static_cast<uint8_t>(Value & 0xFF));
    if (key.empty()) return {};
    std::string text;
    if (Value & scShift) text += "Shift+";
    if (Value & scCtrl) text += "Ctrl+";
    if (Value & scAlt) text += "Alt+";
    return text + key;
}

// ---------------------------------------------------------------------------------------------

TClass TMenuItem::StaticClass()
{
    // Published properties with their defaults. GroupIndex and ShortCut go through lambdas because
    // they are stored as narrower integers than the int32 property, so a streamed value is
    // truncated by the cast, e.g. GroupIndex 300 becomes 44.
    static const TClassInfo Info =
        TClassBuilder<TMenuItem>()
            .Bool("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck, false)
            .String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
            .Bool("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false)
            .Bool("Default", &TMenuItem::Default, &TMenuItem::SetDefault, false)
            .Bool("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true)
            .Integer(
                "GroupIndex", [](const TMenuItem* i) { return int32_t{i->GroupIndex()}; },
                [](TMenuItem* i, int32_t v) { i->SetGroupIndex(static_cast<uint8_t>(v)); }, 0)
            .Integer("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex, -1)
            .Bool("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem, false)
            .Integer(
                "ShortCut", [](const TMenuItem* i) { return int32_t{i->ShortCutValue()}; },
                [](TMenuItem* i, int32_t v) { i->SetShortCut(static_cast<TShortCut>(v)); }, 0)
            .Bool("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true)
            .Event("OnClick", &TMenuItem::OnClick, &TMenuItem::OnClick)
            .Build();
    return &Info;
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// Children are deleted last first, and each has FParent cleared before its delete, so its
// destructor does not call Remove on this item while the loop is emptying FItems. Afterwards this
// item detaches itself from its own parent.
TMenuItem::~TMenuItem()
{
    while (!FItems.empty()) {
        TMenuItem* item = FItems.back();
        FItems.pop_back();
        item->FParent = nullptr;
        delete item;
    }
    if (FParent) FParent->Remove(this);
}

TMenuItem* TMenuItem::Items(int Index) const
{
    if (Index < 0 || Index >= Count()) throw EListError("Menu index out of range");
    return FItems[static_cast<size_t>(Index)];
}

void TMenuItem::Add(TMenuItem* Item) { Insert(Count(), Item); }

// A null item is ignored and an item that already has a parent is refused. The walk up from this
// item to the root refuses an item that is this item or one of its ancestors, which would make a
// cycle. Index is clamped, so -5 inserts first and any index past Count appends.
void TMenuItem::Insert(int Index, TMenuItem* Item)
{
    if (!Item) return;
    if (Item->FParent) throw EComponentError("Menu item is already inserted");
    for (TMenuItem* p = this; p; p = p->FParent)
        if (p == Item) throw EComponentError("A menu item cannot contain itself");
    Index = std::clamp(Index, 0, Count());
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
}

// Frees the item; its destructor takes it out of FItems through FParent->Remove.
void TMenuItem::Delete(int Index) { delete Items(Index); }

// An item not among the children is ignored. The removed item becomes a root with no parent, and
// the caller now owns it.
void TMenuItem::Remove(TMenuItem* Item)
{
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    Item->FParent = nullptr;
}

// Each Delete shrinks FItems through the deleted item's destructor, which is what ends this loop.
void TMenuItem::Clear()
{
    while (!FItems.empty()) Delete(Count() - 1);
}

int TMenuItem::IndexOf(const TMenuItem* Item) const
{
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

// Only the root item a TMenu creates has FMenu set, so an item in a tree not under a menu answers
// null.
TMenu* TMenuItem::GetParentMenu() const
{
    const TMenuItem* root = this;
    while (root->FParent) root = root->FParent;
    return root->FMenu;
}

// Top-level items report the TMenu itself rather than its hidden root item; deeper items report
// their parent item, and a root reports null.
TComponent* TMenuItem::GetParentComponent() const
{
    if (FParent && FParent->FMenu) return FParent->FMenu;
    return FParent;
}

// Detaches from any current parent first, then attaches under the menu's root item or under the
// given item; a component of any other type leaves the item detached.
void TMenuItem::SetParentComponent(TComponent* Value)
{
    if (FParent) FParent->Remove(this);
    if (auto* menu = dynamic_cast<TMenu*>(Value)) menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(Value)) item->Add(this);
}

void TMenuItem::GetChildren(const TGetChildProc& Proc, TComponent*)
{
    for (TMenuItem* item : FItems) Proc(item);
}

// Only checking a radio item that has a parent affects siblings. Radio siblings with the same
// GroupIndex are cleared through the field directly, with no recursion. Unchecking never checks
// another item.
void TMenuItem::SetChecked(bool Value)
{
    if (FChecked == Value) return;
    FChecked = Value;
    if (Value && FRadioItem && FParent)
        for (TMenuItem* sibling : FParent->FItems)
            if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex)
                sibling->FChecked = false;
}

// Scans the UTF-16 caption: "&&" is skipped as a literal ampersand, and the first single "&"
// yields the character after it, lowered when ASCII. "Save &As" gives 'a', "A&&B" gives 0, and a
// trailing "&" gives 0 because the loop stops before the last character.
char16_t TMenuItem::Accelerator() const
{
    const std::u16string text = Utf8ToUtf16(FCaption);
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        const char16_t c = text[i + 1];
        return c < 128 ? static_cast<char16_t>(std::tolower(static_cast<int>(c))) : c;
    }
    return 0;
}

// Disabled items do nothing. With AutoCheck, a radio item is always set checked (clicking a
// checked one keeps it), while other items toggle. OnClick runs either way.
void TMenuItem::Click()
{
    if (!FEnabled) return;
    if (FAutoCheck) SetChecked(FRadioItem ? true : !FChecked);
    OnClick(this);
}

// ---------------------------------------------------------------------------------------------

TClass TMenu::StaticClass()
{
    static const TClassInfo Info =
        TClassBuilder<TMenu>()
            .Enum("BiDiMode", &TMenu::BiDiMode, &TMenu::SetBiDiMode, TBiDiModeInfo, bdLeftToRight)
            .Component("Images", &TMenu::Images, &TMenu::SetImages)
            .Build();
    return &Info;
}

// The root item is owned here, and its FMenu link is what GetParentMenu and GetParentComponent
// find at the top of a tree.
TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(std::make_unique<TMenuItem>()) { FItems->FMenu = this; }

TMenu::~TMenu() = default;

void TMenu::SetImages(TCustomImageList* Value)
{
    if (FImages == Value) return;
    FImages.Set(Value);
}

void TMenu::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
}

// Streams the top-level items as the menu's own children; the root item itself is never listed.
void TMenu::GetChildren(const TGetChildProc& Proc, TComponent* Root) { FItems->GetChildren(Proc, Root); }
