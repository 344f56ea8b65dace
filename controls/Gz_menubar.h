// SPDX-License-Identifier: MIT
#pragma once
// TGzMenuBar: the keyboard side of a form's menu bar. A skinned form hands it the shortcuts typed
// on the form before anything else, and the Alt+letter no control took: the letter opens the
// top-level item it is the accelerator of (its sub-menu pops up under the form's caption; an
// item without sub-items is clicked).
#include "framework/Menus.h"

class TGzMenuBar : public TMenu {
    QX5_CLASS(TGzMenuBar, TMenu)
public:
    explicit TGzMenuBar(TComponent* AOwner = nullptr);
    ~TGzMenuBar() override;

    // Clicks the enabled item (at any depth, under enabled parents) whose shortcut the key press
    // Message (WM_KEYDOWN, WM_SYSKEYDOWN) makes; true when one was clicked.
    virtual bool IsShortCut(const TMessage& Message);
    // The keyboard menu loop of Window: takes the character waiting in its queue (WM_CHAR) and
    // opens the top-level item it is the accelerator of.
    virtual void EnterMenuLoop(HWND Window);
    // The top-level item Key is the accelerator of (visible, enabled), else null.
    TMenuItem* FindAccelerator(char16_t Key) const;
    // The menu open for a top-level item while it tracks (for tests), else null.
    TPopupMenu* OpenMenu() const { return FOpenMenu; }

private:
    void OpenItem(TMenuItem& Item, TPoint At);
    TPopupMenu* FOpenMenu = nullptr;
};
