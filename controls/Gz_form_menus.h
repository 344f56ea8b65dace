#pragma once
// The skinned form's menus: the menu bar takes the form's shortcuts first and its keyboard menu
// (Alt+letter), and the system menu (built in, linked or merged, the tray menu in the tray)
// opens from the icon, the caption's right click, Alt+Space and the tray icon.
#include "framework/Events.h"
#include "platform/types.h"

#include <cstdint>
#include <memory>

class TCustomForm;
class TGzDefaultForm;
class TGzPopupMenu;
class TObject;
struct TMessage;

class TGzFormMenusFeature {
public:
    explicit TGzFormMenusFeature(TGzDefaultForm& Form);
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

    TGzDefaultForm& FForm;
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
