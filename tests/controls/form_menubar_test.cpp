// SPDX-License-Identifier: MIT
// The skinned form's menu bar on the headless window system: shortcuts typed anywhere on the
// form reach the menu bar before the focused control and the form's own handler, and an
// Alt+letter that no control takes opens the menu bar's item of that accelerator.
#include <gtest/gtest.h>

#include "controls/Gz_form.h"
#include "controls/Gz_menubar.h"
#include "framework/Forms.h"
#include "framework/StdCtrls.h"
#include "tests/support/skinned_form_test.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class FormMenuBarTest : public TSkinnedFormTest {
protected:
    void SetUp() override
    {
        TSkinnedFormTest::SetUp();
        Form = new TForm(Application);
        Form->SetCaption("Menus");
        Memo = new TMemo(Form);
        Memo->SetParent(Form);
        Memo->SetBounds(10, 10, 200, 80);
        Bar = new TGzMenuBar(Form);
        File = Add(Bar->Items(), "&File");
        Save = Add(File, "&Save");
        Save->SetShortCut(ShortCut('S', {ssCtrl}));
        Quit = Add(File, "&Quit");
        Help = Add(Bar->Items(), "&Help");  // no sub-items: clicked at once
        // The form's own handler, installed before the skin loads.
        Form->OnShortCut = TShortCutEvent([this](TMessage& M, bool&) {
            if (M.WParam != VK_CONTROL && M.WParam != VK_MENU) Offered.push_back(M.WParam);
        });
        Skin = SkinForm(*Form, {100, 80, 400, 280}, [this](TGzForm& Skin) { Skin.SetMenuBar(Bar); });
        Memo->SetFocus();
        Pump();
    }
    TMenuItem* Add(TMenuItem* Parent, const std::string& Caption)
    {
        auto* item = new TMenuItem(Form);
        item->SetCaption(Caption);
        item->OnClick = TNotifyEvent([this, item](TObject*) { ++Clicks[item]; });
        Parent->Add(item);
        return item;
    }
    void Key(uint32_t Vk, char16_t Typed = 0, bool Alt = false, bool Ctrl = false)
    {
        // Each step is handled before the next: the handlers read the keyboard's state.
        if (Ctrl) Backend->InjectKeyDown(VK_CONTROL), Pump();
        if (Alt) Backend->InjectKeyDown(VK_MENU, 0, true), Pump();
        Backend->InjectKeyDown(Vk, Typed, Alt), Pump();
        Backend->InjectKeyUp(Vk, Alt), Pump();
        if (Alt) Backend->InjectKeyUp(VK_MENU, true), Pump();
        if (Ctrl) Backend->InjectKeyUp(VK_CONTROL), Pump();
    }

    TMemo* Memo = nullptr;
    TGzMenuBar* Bar = nullptr;
    TMenuItem *File = nullptr, *Save = nullptr, *Quit = nullptr, *Help = nullptr;
    std::map<TMenuItem*, int> Clicks;
    std::vector<WPARAM> Offered;  // the keys the form's own handler saw
};

TEST_F(FormMenuBarTest, ShortcutsGoToTheMenuBarFirstThenToTheFormsOwnHandler)
{
    Key('S', 0x13, false, true);  // Ctrl+S
    EXPECT_EQ(Clicks[Save], 1);
    EXPECT_TRUE(Offered.empty()) << "taken by the menu bar";
    Key('Q', 0x11, false, true);  // Ctrl+Q: no item has it
    ASSERT_EQ(Offered.size(), 1u);
    EXPECT_EQ(Offered[0], static_cast<WPARAM>('Q'));
    Key('A', u'a');
    EXPECT_EQ(Memo->Text(), "a") << "plain typing is the memo's";

    // A disabled item (or one under a disabled parent) takes no shortcut.
    File->SetEnabled(false);
    Key('S', 0x13, false, true);
    EXPECT_EQ(Clicks[Save], 1);
    File->SetEnabled(true);

    // Without the skin the form's handler is its own again.
    delete Skin;
    Skin = nullptr;
    Offered.clear();
    Key('S', 0x13, false, true);
    EXPECT_EQ(Clicks[Save], 1);
    EXPECT_EQ(Offered.size(), 1u);
}

TEST_F(FormMenuBarTest, AltLetterOpensTheMenuBarItemOrClicksOneWithoutSubItems)
{
    // The sub-menu's own accelerator is typed while it tracks; Escape after it closes a menu
    // left open by a failing test (the form's timers keep the wait from ever ending).
    bool lentToTheOpenMenu = false;
    Quit->OnClick = TNotifyEvent([&](TObject*) {
        ++Clicks[Quit];
        lentToTheOpenMenu =
            Bar->OpenMenu() && Quit->Parent() == Bar->OpenMenu()->Items() && Bar->OpenMenu()->Items()->Count() == 2;
    });
    Backend->InjectKeyDown(VK_MENU, 0, true);
    Pump();
    Backend->InjectKeyDown('F', u'f', true);
    Backend->InjectKeyUp('F', true);
    Backend->InjectKeyUp(VK_MENU, true);
    for (uint32_t vk : {uint32_t{'Q'}, uint32_t{VK_ESCAPE}, uint32_t{VK_ESCAPE}}) {
        Backend->InjectKeyDown(vk, vk == 'Q' ? u'q' : 0x1B);
        Backend->InjectKeyUp(vk);
    }
    Pump();
    EXPECT_EQ(Clicks[Quit], 1);
    EXPECT_TRUE(lentToTheOpenMenu);
    // The sub-items are back under their item, in their order.
    ASSERT_EQ(File->Count(), 2);
    EXPECT_EQ(File->Items(0), Save);
    EXPECT_EQ(File->Items(1), Quit);
    EXPECT_EQ(Bar->OpenMenu(), nullptr);

    Key('H', u'h', true);
    EXPECT_EQ(Clicks[Help], 1);
    // A letter no item has leaves the menu bar alone.
    Key('Z', u'z', true);
    EXPECT_EQ(Clicks[Help] + Clicks[Quit] + Clicks[Save], 2);
    EXPECT_EQ(Memo->Text(), "");
}

TEST_F(FormMenuBarTest, FreeingTheMenuBarClearsTheReference)
{
    delete Bar;
    EXPECT_EQ(Skin->MenuBar(), nullptr);
    Key('S', 0x13, false, true);
    // Without a menu bar the keyboard menu is the system menu's: Escape closes it.
    Backend->InjectKeyDown(VK_MENU, 0, true);
    Pump();
    Backend->InjectKeyDown('F', u'f', true);
    Backend->InjectKeyUp('F', true);
    Backend->InjectKeyUp(VK_MENU, true);
    Backend->InjectKeyDown(VK_ESCAPE, 0x1B);
    Backend->InjectKeyUp(VK_ESCAPE);
    Pump();
    EXPECT_TRUE(Clicks.empty());
}

}  // namespace
