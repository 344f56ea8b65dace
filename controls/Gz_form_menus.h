// SPDX-License-Identifier: MIT
#pragma once
// The skinned form's menus: the menu bar takes the form's shortcuts first and its keyboard menu
// (Alt+letter), and the system menu (built in, linked or merged, the tray menu in the tray)
// opens from the icon, the caption's right click, Alt+Space and the tray icon.
#include "controls/Gz_form_options.h"
#include "framework/Events.h"
#include "platform/types.h"

#include <cstdint>
#include <memory>

class TCustomForm;
class TGzMenuBar;
class TGzPopupMenu;
class TGzPopupMenuOptions;
class TgzCustomThemeLink;
class TMenuItem;
class TObject;
class TPopupMenu;
enum TgzWindowHitTest : uint8_t;
struct TMessage;

// What the menus ask of the form they serve (the skinned form answers it).
class TGzFormMenusHost {
public:
    virtual HWND Window() const = 0;
    virtual TCustomForm* HostForm() const = 0;
    virtual bool Designing() const = 0;
    virtual TGzWindowState WindowState() const = 0;
    virtual TGzBorderIcons BorderIcons() const = 0;
    virtual TGzMenuBar* MenuBar() const = 0;
    virtual TPopupMenu* SystemMenuLink() const = 0;
    // Whether the linked system menu's items join the built-in ones (first or last) instead of
    // replacing them.
    virtual bool MergesSystemMenuLink() const = 0;
    virtual bool MergesSystemMenuLinkAtFirst() const = 0;
    virtual TPopupMenu* TrayMenuLink() const = 0;
    virtual TGzPopupMenuOptions* SystemMenuOptions() const = 0;
    virtual TGzPopupMenuOptions* TrayMenuOptions() const = 0;
    virtual TgzCustomThemeLink* MenuThemeLink() const = 0;
    // A new item for the built-in menu, and the built-in menu (re)built.
    virtual TMenuItem* CreateMenuItem() = 0;
    virtual void CreateSysMenu() = 0;
    // Window coordinates of the client area.
    virtual TRect GetClientBounds() = 0;
    // The frame part under a screen point.
    virtual TgzWindowHitTest PartAtScreen(TPoint Screen) = 0;
    // Nothing in the caption is hot any more (the menu takes the pointer).
    virtual void ForgetHotPart() = 0;
    virtual void UpdateNonClientArea() = 0;
    // The message being routed is answered: the window's own procedure does not see it.
    virtual void SetHandled() = 0;
    virtual void Close() = 0;

protected:
    ~TGzFormMenusHost() = default;
};

class TGzFormMenusFeature {
public:
    explicit TGzFormMenusFeature(TGzFormMenusHost& Host);
    ~TGzFormMenusFeature();
    TGzFormMenusFeature(const TGzFormMenusFeature&) = delete;
    TGzFormMenusFeature& operator=(const TGzFormMenusFeature&) = delete;

    // ---- The menu bar ----
    // The form's shortcut handler offers the keys to the menu bar first (from loading on).
    void ChainShortCuts();
    void UnchainShortCuts();
    // SC_KEYMENU with a letter: the menu bar's keyboard loop; true when it took the command.
    bool KeyMenu(TMessage& Message);

    // ---- The system menu ----
    // Opens the system menu (see TGzDefaultForm::SysMenu) and returns when it has closed.
    void Open();
    // Opens it at At (screen); from the icon, a second press on the icon that closes the menu
    // within the double-click time closes the form.
    void OpenAt(TPoint At);
    void OpenFromIcon(TPoint At);
    // The system-menu icon went down (the first half of a double click).
    void IconPressed();
    // (Re)builds the built-in menu: the items the border icons allow, enabled by the state.
    void Build();
    TGzPopupMenu* BuiltIn() const { return FSysMenu.get(); }

private:
    // The built-in items' click handler: sends the window the item's system command.
    void ItemClick(TObject* Sender);

    TGzFormMenusHost& FHost;
    TCustomForm* FShortCutForm = nullptr;  // the form whose shortcut handler is chained
    TEvent<TMessage&, bool&> FPreviousShortCut;
    TPoint FPos;  // screen; (0, 0): not set
    // The system menu opened by a click on its icon, and when the icon was pressed: a second
    // press on the icon that closes the menu within the double-click time closes the form.
    bool FFromIcon = false;
    uint32_t FIconPressTime = 0;
    // Weak copies tell whether the form outlived a nested loop (an item may free it).
    std::shared_ptr<char> FLifeToken = std::make_shared<char>();
    std::unique_ptr<TGzPopupMenu> FSysMenu;
};
