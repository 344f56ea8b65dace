// The skinned form's system menu: the built-in themed popup of the window-state actions with
// their images, opened by the system-menu icon, a right click on the caption and Alt+Space;
// its items send the window the matching system command.
#include "controls/Gz_form_sysmenu.h"

#include "controls/Gz_form.h"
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

TMenuItem* TGzDefaultForm::CreateMenuItem() { return new TMenuItem; }

void TGzDefaultForm::CreateSysMenu()
{
    if (!FSysMenu) {
        FSysMenu = std::make_unique<TGzPopupMenu>();
        FSysMenu->SetImages(SysMenuImages());
    }
    FSysMenu->SetThemeLink(MenuThemeLink());
    // The menu reads the way the form does.
    if (TCustomForm* form = HostForm()) FSysMenu->SetBiDiMode(form->BiDiMode());
    FSysMenu->Options()->Assign(FSystemMenuOptions.get());
    TMenuItem* root = FSysMenu->Items();
    root->Clear();
    const TGzWindowState s = FWindowState;
    const auto add = [&](const char* Caption, int Image, bool Enabled) {
        TMenuItem* item = CreateMenuItem();
        item->SetCaption(Caption);
        item->SetImageIndex(Image);
        item->SetEnabled(Enabled);
        item->OnClick = TNotifyEvent([this](TObject* Sender) { DoSysMenu(Sender); });
        root->Add(item);
        return item;
    };
    // The border icons decide which actions the menu offers, the state which of them apply now.
    add(kSysMenuRestore, 3, s != kwsNormal);
    if (FBorderIcons.Contains(kbiMinimize)) add(kSysMenuMinimize, 1, s == kwsNormal || s == kwsMaximized || s == kwsRollup);
    if (FBorderIcons.Contains(kbiMaximize)) add(kSysMenuMaximize, 2, s == kwsNormal || s == kwsRollup);
    if (FBorderIcons.Contains(kbiRollup)) add(kSysMenuRollup, 4, s == kwsNormal || s == kwsMaximized);
    if (FBorderIcons.Contains(kbiTray)) add(kSysMenuTray, 5, s == kwsNormal || s == kwsMaximized || s == kwsRollup);
    if (FBorderIcons.Contains(kbiClose)) {
        if (root->Count() > 0) add("-", -1, true);
        add(kSysMenuClose, 0, true)->SetShortCut(ShortCut(VK_F4, {ssAlt}));
    }

    auto* link = dynamic_cast<TGzPopupMenu*>(FSystemMenuLink);
    if (s != kwsTray && link && SystemMenuLinkMerge) {
        const TMenuItem& from = *link->Items();
        const bool sameImages = link->Images() == FSysMenu->Images();
        for (int i = 0; i < from.Count(); ++i) {
            TMenuItem* copy = CopyItem(*from.Items(i), sameImages);
            if (SystemMenuLinkMergeAtFirst) root->Insert(i, copy);
            else root->Add(copy);
        }
    }
}

void TGzDefaultForm::DoSysMenu(TObject* Sender)
{
    const auto* item = dynamic_cast<const TMenuItem*>(Sender);
    const HWND h = GetHandle();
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

void TGzDefaultForm::SysMenu()
{
    if (ComponentState().Contains(csDesigning)) return;
    const HWND h = GetHandle();
    if (!h) return;
    // Asked again while the menu is open (Alt+Space in the menu): the open one stays.
    if (FSysMenu && FSysMenu->IsOpen()) return;
    const bool tray = FWindowState == kwsTray;
    TPoint at;
    if (tray) GetCursorPos(at);
    else if (FSysMenuPos != TPoint{}) at = FSysMenuPos;
    else {
        const TRect window = GetWindowRect(h), client = GetClientBounds();
        at = {window.Left + client.Left, window.Top + client.Top};
    }
    FSysMenuPos = {};  // each opening says again where
    const bool fromIcon = std::exchange(FSysMenuFromIcon, false);
    TPopupMenu* menu = nullptr;
    if (tray && FTrayMenuLink) {
        menu = FTrayMenuLink;
        if (auto* themed = dynamic_cast<TGzPopupMenu*>(menu)) {
            themed->Options()->Assign(FTrayMenuOptions.get());
            themed->IsTrayMenu = true;
        }
    } else if (!tray && FSystemMenuLink && !SystemMenuLinkMerge) {
        menu = FSystemMenuLink;
        if (auto* themed = dynamic_cast<TGzPopupMenu*>(menu)) themed->Options()->Assign(FSystemMenuOptions.get());
    } else {
        CreateSysMenu();
        FSysMenu->IsTrayMenu = tray;
        menu = FSysMenu.get();
    }
    if (menu->IsOpen()) return;
    // The menu takes the pointer: what was hot in the caption is no longer under watch.
    FHotPart = kwhtNonClient;
    SyncHoverTimer();
    UpdateNonClientArea();
    // Nothing of this object is touched once the menu has closed unless it is still alive: the
    // chosen item may close the form.
    const std::weak_ptr<char> alive = FLifeToken;
    menu->Popup(at.X, at.Y);
    if (!fromIcon || alive.expired() || (menu != FSysMenu.get() && menu != FSystemMenuLink)) return;
    // The menu takes the second click of a double click on the icon; that click closes the form.
    const MSG& press = menu->ClosingPress();
    const bool leftPress = press.message == WM_LBUTTONDOWN || press.message == WM_LBUTTONDBLCLK ||
                           press.message == WM_NCLBUTTONDOWN || press.message == WM_NCLBUTTONDBLCLK;
    if (leftPress && press.time - FIconPressTime <= GetDoubleClickTime() && PartAtScreen(press.pt) == kwhtSysMenu)
        Close();
}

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
    FSysMenuPos = p;
    SysMenu();
}
