// SPDX-License-Identifier: MIT
// TGzMenuBar: shortcuts and keyboard activation of a form's menu bar.
#include "controls/Gz_menubar.h"

#include "framework/TypInfo.h"

#include <cwctype>
#include <memory>

TClass TGzMenuBar::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzMenuBar>().Build();
    return &Info;
}

TGzMenuBar::TGzMenuBar(TComponent* AOwner) : TMenu(AOwner) {}
TGzMenuBar::~TGzMenuBar() = default;

namespace {

// Searches depth first in item order and returns the first match. A disabled or hidden item is
// skipped together with everything under it. Only an item without sub-items can match, so a
// parent's own shortcut never fires.
TMenuItem* FindShortCut(const TMenuItem& Parent, TShortCut Key)
{
    for (int i = 0; i < Parent.Count(); ++i) {
        TMenuItem* item = Parent.Items(i);
        if (!item->Enabled() || !item->Visible()) continue;
        if (item->ShortCutValue() == Key && item->Count() == 0) return item;
        if (TMenuItem* found = FindShortCut(*item, Key)) return found;
    }
    return nullptr;
}

}  // namespace

bool TGzMenuBar::IsShortCut(const TMessage& Message)
{
    if (Message.Msg != WM_KEYDOWN && Message.Msg != WM_SYSKEYDOWN) return false;
    TShiftState shift = KeyboardShiftState();
    // The Alt state of a system key comes with the message.
    if (Message.LParam & (1 << 29)) shift = shift.Include(ssAlt);
    // The low byte of WParam is taken as the virtual key and combined with the shift state into
    // the shortcut value that FindShortCut compares.
    const TShortCut key = ShortCut(static_cast<uint16_t>(Message.WParam & 0xFF), shift);
    TMenuItem* item = FindShortCut(*Items(), key);
    if (!item) return false;
    item->Click();
    return true;
}

TMenuItem* TGzMenuBar::FindAccelerator(char16_t Key) const
{
    // The key is lowered before it is compared with each top-level item's accelerator. Separators
    // never match, even when they are visible and enabled.
    const auto lower = static_cast<char16_t>(std::towlower(Key));
    for (int i = 0; i < Items()->Count(); ++i) {
        TMenuItem* item = Items()->Items(i);
        if (item->Visible() && item->Enabled() && !item->IsLine() && item->Accelerator() == lower) return item;
    }
    return nullptr;
}

void TGzMenuBar::EnterMenuLoop(HWND Window)
{
    MSG msg;
    // PM_REMOVE takes the character out of the queue, so it is not delivered again. Without a
    // window or a waiting WM_CHAR nothing happens.
    if (!Window || !PeekMessage(msg, Window, WM_CHAR, WM_CHAR, PM_REMOVE)) return;
    TMenuItem* item = FindAccelerator(static_cast<char16_t>(msg.wParam));
    if (!item) return;
    if (item->Count() == 0) return item->Click();
    // The popup is anchored at the window's client origin, converted to screen coordinates.
    TPoint at{0, 0};
    ClientToScreen(Window, at);
    OpenItem(*item, at);
}

void TGzMenuBar::OpenItem(TMenuItem& Item, TPoint At)
{
    // The sub-items are lent to a popup menu while it tracks and given back afterwards, in
    // their order, whatever the chosen item's handler does.
    auto popup = std::make_unique<TPopupMenu>();
    popup->SetImages(Images());
    popup->SetBiDiMode(BiDiMode());
    std::vector<TMenuItem*> lent;
    // Taking index 0 each time moves every child while keeping their order in lent.
    while (Item.Count() > 0) {
        TMenuItem* child = Item.Items(0);
        Item.Remove(child);
        popup->Items()->Add(child);
        lent.push_back(child);
    }
    struct TGiveBack {
        TMenuItem& Item;
        TPopupMenu& Popup;
        std::vector<TMenuItem*>& Lent;
        TPopupMenu*& Open;
        // FOpenMenu is cleared first. A child is given back only while it is still in the popup,
        // so one the handler removed stays where it went.
        ~TGiveBack()
        {
            Open = nullptr;
            for (TMenuItem* child : Lent)
                if (Popup.Items()->IndexOf(child) >= 0) {
                    Popup.Items()->Remove(child);
                    Item.Add(child);
                }
        }
    } giveBack{Item, *popup, lent, FOpenMenu};
    FOpenMenu = popup.get();
    popup->Popup(At.X, At.Y);
}
