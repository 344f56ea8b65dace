// SPDX-License-Identifier: MIT
// The skinned form's system menu: the built-in themed popup of the window-state actions with
// their images, opened by the system-menu icon, a right click on the caption and Alt+Space;
// its items send the window the matching system command.
#include "controls/Gz_sysmenu_items.h"

#include "controls/Gz_form.h"
#include "controls/Gz_form_menus.h"
#include "controls/Gz_popupmenu.h"
#include "framework/Forms.h"
#include "framework/Menus.h"
#include "platform/window.h"

#include <cstring>
#include <utility>

namespace {

// A copy of a linked menu's item for merging: what it shows and what it does.
TMenuItem* CopyItem(const TMenuItem& Source, bool SameImages)
{
    auto* item = new TMenuItem;
    item->SetCaption(Source.Caption());
    item->SetShortCut(Source.ShortCutValue());
    item->SetEnabled(Source.Enabled());
    item->SetVisible(Source.Visible());
    // An index into another image list would show another picture.
    item->SetImageIndex(SameImages ? Source.ImageIndex() : -1);
    item->OnClick = Source.OnClick;
    return item;
}

}  // namespace

void TGzFormMenusFeature::Build()
{
    if (!FSysMenu) {
        FSysMenu = std::make_unique<TGzPopupMenu>();
        FSysMenu->SetImages(SysMenuImages());
    }
    FSysMenu->SetThemeLink(FHost.MenuThemeLink());
    // The menu reads the way the form does.
    if (TCustomForm* form = FHost.HostForm()) FSysMenu->SetBiDiMode(form->BiDiMode());
    FSysMenu->Options()->Assign(FHost.SystemMenuOptions());
    TMenuItem* root = FSysMenu->Items();
    root->Clear();
    const TGzWindowState s = FHost.WindowState();
    const TGzBorderIcons icons = FHost.BorderIcons();
    const auto add = [&](const char* Caption, int Image, bool Enabled) {
        TMenuItem* item = FHost.CreateMenuItem();
        item->SetCaption(Caption);
        item->SetImageIndex(Image);
        item->SetEnabled(Enabled);
        item->OnClick = TNotifyEvent([this](TObject* Sender) { ItemClick(Sender); });
        root->Add(item);
        return item;
    };
    // The border icons decide which actions the menu offers, the state which of them apply now.
    add(kSysMenuRestore, 3, s != kwsNormal);
    if (icons.Contains(kbiMinimize)) add(kSysMenuMinimize, 1, s == kwsNormal || s == kwsMaximized || s == kwsRollup);
    if (icons.Contains(kbiMaximize)) add(kSysMenuMaximize, 2, s == kwsNormal || s == kwsRollup);
    if (icons.Contains(kbiRollup)) add(kSysMenuRollup, 4, s == kwsNormal || s == kwsMaximized);
    if (icons.Contains(kbiTray)) add(kSysMenuTray, 5, s == kwsNormal || s == kwsMaximized || s == kwsRollup);
    if (icons.Contains(kbiClose)) {
        if (root->Count() > 0) add("-", -1, true);
        add(kSysMenuClose, 0, true)->SetShortCut(ShortCut(VK_F4, {ssAlt}));
    }

    auto* link = dynamic_cast<TGzPopupMenu*>(FHost.SystemMenuLink());
    if (s != kwsTray && link && FHost.MergesSystemMenuLink()) {
        const TMenuItem& from = *link->Items();
        const bool sameImages = link->Images() == FSysMenu->Images();
        for (int i = 0; i < from.Count(); ++i) {
            TMenuItem* copy = CopyItem(*from.Items(i), sameImages);
            if (FHost.MergesSystemMenuLinkAtFirst()) root->Insert(i, copy);
            else root->Add(copy);
        }
    }
}

void TGzFormMenusFeature::ItemClick(TObject* Sender)
{
    const auto* item = dynamic_cast<const TMenuItem*>(Sender);
    const HWND h = FHost.Window();
    if (!item || !h) return;
    static constexpr struct {
        const char* Caption;
        UINT Command;
    } kCommands[] = {{kSysMenuClose, SC_CLOSE},     {kSysMenuMaximize, SC_MAXIMIZE}, {kSysMenuMinimize, SC_MINIMIZE},
                     {kSysMenuRollup, SC_GZROLLUP}, {kSysMenuTray, SC_GZMINTOTRAY},  {kSysMenuRestore, SC_RESTORE}};
    for (const auto& c : kCommands)
        if (item->Caption() == c.Caption) {
            SendMessage(h, WM_SYSCOMMAND, c.Command, 0);
            return;
        }
}

void TGzFormMenusFeature::Open()
{
    if (FHost.Designing()) return;
    const HWND h = FHost.Window();
    if (!h) return;
    // Asked again while the menu is open (Alt+Space in the menu): the open one stays.
    if (FSysMenu && FSysMenu->IsOpen()) return;
    const bool tray = FHost.WindowState() == kwsTray;
    TPoint at;
    if (tray) GetCursorPos(at);
    else if (FPos != TPoint{}) at = FPos;
    else {
        const TRect window = GetWindowRect(h), client = FHost.GetClientBounds();
        at = {window.Left + client.Left, window.Top + client.Top};
    }
    FPos = {};  // each opening says again where
    const bool fromIcon = std::exchange(FFromIcon, false);
    TPopupMenu* menu = nullptr;
    TPopupMenu* const systemLink = FHost.SystemMenuLink();
    if (tray && FHost.TrayMenuLink()) {
        menu = FHost.TrayMenuLink();
        if (auto* themed = dynamic_cast<TGzPopupMenu*>(menu)) {
            themed->Options()->Assign(FHost.TrayMenuOptions());
            themed->IsTrayMenu = true;
        }
    } else if (!tray && systemLink && !FHost.MergesSystemMenuLink()) {
        menu = systemLink;
        if (auto* themed = dynamic_cast<TGzPopupMenu*>(menu)) themed->Options()->Assign(FHost.SystemMenuOptions());
    } else {
        FHost.CreateSysMenu();
        FSysMenu->IsTrayMenu = tray;
        menu = FSysMenu.get();
    }
    if (menu->IsOpen()) return;
    // The menu takes the pointer: what was hot in the caption is no longer under watch.
    FHost.ForgetHotPart();
    FHost.UpdateNonClientArea();
    // Nothing of this object is touched once the menu has closed unless it is still alive: the
    // chosen item may close the form.
    const std::weak_ptr<char> alive = FLifeToken;
    menu->Popup(at.X, at.Y);
    if (!fromIcon || alive.expired() || (menu != FSysMenu.get() && menu != FHost.SystemMenuLink())) return;
    // The menu takes the second click of a double click on the icon; that click closes the form.
    const MSG& press = menu->ClosingPress();
    const bool leftPress = press.message == WM_LBUTTONDOWN || press.message == WM_LBUTTONDBLCLK ||
                           press.message == WM_NCLBUTTONDOWN || press.message == WM_NCLBUTTONDBLCLK;
    if (leftPress && press.time - FIconPressTime <= GetDoubleClickTime() && FHost.PartAtScreen(press.pt) == kwhtSysMenu)
        FHost.Close();
}

void TGzFormMenusFeature::OpenAt(TPoint At)
{
    FPos = At;
    Open();
}

void TGzFormMenusFeature::OpenFromIcon(TPoint At)
{
    FPos = At;
    FFromIcon = true;
    Open();
}

void TGzFormMenusFeature::IconPressed() { FIconPressTime = GetTickCount(); }

// ---- The form's system menu: its routing ----

TMenuItem* TGzDefaultForm::CreateMenuItem() { return new TMenuItem; }

void TGzDefaultForm::CreateSysMenu() { FMenus->Build(); }

void TGzDefaultForm::SysMenu() { FMenus->Open(); }

TGzPopupMenu* TGzDefaultForm::BuiltInSysMenu() const { return FMenus->BuiltIn(); }

void TGzDefaultForm::WMNCRButtonDown(TMessage& Message)
{
    if (PartAtScreen(LParamToPoint(Message.LParam)) == kwhtCaption) SetHandled();
}

void TGzDefaultForm::WMNCRButtonUp(TMessage& Message)
{
    const TPoint p = LParamToPoint(Message.LParam);
    if (PartAtScreen(p) != kwhtCaption) return;
    SetHandled();
    Message.Result = 0;
    // The menu opens under the pointer.
    FMenus->OpenAt(p);
}
