// SPDX-License-Identifier: MIT
// The skinned form and its menu bar: the form's shortcuts go to the menu bar first, and the
// keyboard menu (Alt+letter that no control took) opens the menu bar's item.
#include "controls/Gz_form_menus.h"

#include "controls/Gz_form.h"
#include "controls/Gz_menubar.h"
#include "controls/Gz_popupmenu.h"
#include "framework/Forms.h"
#include "platform/window.h"

TGzFormMenusFeature::TGzFormMenusFeature(TGzFormMenusHost& Host) : FHost(Host) {}

TGzFormMenusFeature::~TGzFormMenusFeature() = default;

void TGzFormMenusFeature::ChainShortCuts()
{
    TCustomForm* form = FHost.HostForm();
    if (!form || FShortCutForm || FHost.Designing()) return;
    FShortCutForm = form;
    FPreviousShortCut = std::move(form->OnShortCut);
    form->OnShortCut = TShortCutEvent([this](TMessage& Message, bool& Handled) {
        if (TGzMenuBar* bar = FHost.MenuBar(); bar && bar->IsShortCut(Message)) {
            Handled = true;
            return;
        }
        FPreviousShortCut(Message, Handled);
    });
}

void TGzFormMenusFeature::UnchainShortCuts()
{
    TCustomForm* form = FShortCutForm;
    FShortCutForm = nullptr;
    // A form being destroyed has let go of its handler (and this one with it) already.
    if (!form || form->ComponentState().Contains(csDestroying)) return;
    form->OnShortCut = std::move(FPreviousShortCut);
    FPreviousShortCut = {};
}

bool TGzFormMenusFeature::KeyMenu(TMessage& Message)
{
    TGzMenuBar* bar = FHost.MenuBar();
    if ((Message.WParam & 0xFFF0) != SC_KEYMENU || !bar) return false;
    const auto key = static_cast<char16_t>(Message.LParam);
    // Space is the system menu's, "-" a child window's; no letter is Alt alone.
    if (key == 0 || key == u' ' || key == u'-' || GetCapture()) return false;
    const HWND h = FHost.Window();
    if (!h) return false;
    FHost.SetHandled();
    Message.Result = 1;
    PostMessage(h, WM_CHAR, key, 0);
    bar->EnterMenuLoop(h);
    return true;
}

// ---- The form's menu bar setting ----

void TGzDefaultForm::SetMenuBar(TGzMenuBar* Value)
{
    if (FMenuBar == Value) return;
    FMenuBar.Set(Value);
}
