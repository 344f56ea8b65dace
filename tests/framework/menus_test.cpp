// SPDX-License-Identifier: MIT
// Menu items and the popup menu on the headless window system: keyboard and mouse navigation,
// sub-menus opening and closing, a click outside closing the menu, and the chosen item's
// OnClick running exactly once after the menu has closed.
#include "framework/Menus.h"
#include "framework/ImgList.h"
#include "framework/Menus_watch.h"
#include "platform/png.h"
#include "tests/support/framework_window_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

TEST(MenuItem, ShortCutTexts)
{
    EXPECT_EQ(ShortCutToText(ShortCut(VK_F4, {ssAlt})), "Alt+F4");
    // Shift is written before Ctrl whatever order the set lists them in, and a zero shortcut has
    // no text at all.
    EXPECT_EQ(ShortCutToText(ShortCut('S', {ssCtrl, ssShift})), "Shift+Ctrl+S");
    EXPECT_EQ(ShortCutToText(ShortCut(VK_DELETE, {})), "Del");
    EXPECT_EQ(ShortCutToText(0), "");
}

TEST(MenuItem, RadioItemsOfAGroupCheckOneAtATimeAndItemsFreeTheirChildren)
{
    auto root = std::make_unique<TMenuItem>();
    // Raw new on purpose: root frees its children when it is destroyed, so a and other are never
    // deleted here.
    TMenuItem* a = new TMenuItem;
    TMenuItem* b = new TMenuItem;
    TMenuItem* other = new TMenuItem;
    for (TMenuItem* i : {a, b, other}) {
        i->SetRadioItem(true);
        root->Add(i);
    }
    // Only other moves to group 1, so checking it and then a leaves both checked, one per group.
    other->SetGroupIndex(1);
    other->SetChecked(true);
    a->SetChecked(true);
    b->SetAutoCheck(true);
    // With AutoCheck the click checks b, and as a radio item of group 0 it unchecks a, but not
    // other in group 1.
    b->Click();
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(other->Checked()) << "another group";
    EXPECT_EQ(a->Accelerator(), 0);
    a->SetCaption("Save &As && more");
    // "&&" is a literal ampersand, so the single "&" before "A" gives the accelerator, which is
    // returned in lower case.
    EXPECT_EQ(a->Accelerator(), u'a');
    // Adding the root beneath its own child would make a cycle, so Add raises instead.
    EXPECT_THROW(a->Add(root.get()), EComponentError);
    delete b;  // leaves its parent
    // Deleting b took it out of root's list, so root later frees only a and other.
    EXPECT_EQ(root->Count(), 2);
}

class PopupMenuTest : public TFrameworkWindowTest {
protected:
    void SetUp() override
    {
        // The form is shown and pumped before the menu is made, so its window exists when Popup
        // runs.
        TFrameworkWindowTest::SetUp();
        Application->CreateForm(Form);
        Form->SetBounds(20, 20, 400, 300);
        Form->Show();
        Pump();
        Menu = new TPopupMenu(Form);
        // Indexes in Items(): 0 Open, 1 separator, 2 Recent (One, Two), 3 Disabled, 4 Checked, 5
        // Close.
        Open = Add(Menu->Items(), "&Open");
        Add(Menu->Items(), "-");
        Recent = Add(Menu->Items(), "&Recent");
        One = Add(Recent, "One");
        Two = Add(Recent, "Two");
        Disabled = Add(Menu->Items(), "&Disabled");
        Disabled->SetEnabled(false);
        Checked = Add(Menu->Items(), "Chec&ked");
        Checked->SetChecked(true);
        Close = Add(Menu->Items(), "&Close");
        Close->SetShortCut(ShortCut(VK_F4, {ssAlt}));
        Close->SetDefault(true);
    }
    void TearDown() override
    {
        Backend->OnIdle = {};
        TFrameworkWindowTest::TearDown();
    }
    TMenuItem* Add(TMenuItem* Parent, const std::string& Caption)
    {
        // Owned by Form, so Form frees every item; OnClick counts each click per item in Clicks.
        auto* item = new TMenuItem(Form);
        item->SetCaption(Caption);
        item->OnClick = TNotifyEvent([this, item](TObject*) { ++Clicks[item]; });
        Parent->Add(item);
        return item;
    }
    // Runs the steps one at a time whenever the menu's loop waits for input.
    void Script(std::vector<std::function<void()>> Steps)
    {
        // The lambda is copied into OnIdle and called as const, so the step index lives in a
        // shared counter rather than in the lambda.
        auto next = std::make_shared<size_t>(0);
        Backend->OnIdle = [Steps = std::move(Steps), next] {
            // Past the last step it runs nothing and returns false.
            if (*next >= Steps.size()) return false;
            Steps[(*next)++]();
            return true;
        };
    }
    // A full press: key down with its typed character, then key up.
    void Key(uint32_t Vk, char16_t Typed = 0) { Backend->InjectKeyDown(Vk, Typed), Backend->InjectKeyUp(Vk); }
    TPoint Middle(const TMenuItem* Item) const
    {
        // The item must be on screen; e.g. a rect (10,20)-(110,40) gives the point (60,30).
        const TRect r = Menu->ItemRect(Item);
        EXPECT_FALSE(r.IsEmpty());
        return {r.Left + r.Width() / 2, r.Top + r.Height() / 2};
    }
    int TotalClicks() const
    {
        int n = 0;
        for (auto& [item, count] : Clicks) n += count;
        return n;
    }

    TForm* Form = nullptr;
    TPopupMenu* Menu = nullptr;
    // Set in SetUp before any test reads them.
    TMenuItem *Open, *Recent, *One, *Two, *Disabled, *Checked, *Close;
    std::map<TMenuItem*, int> Clicks;
};

TEST_F(PopupMenuTest, KeysWalkPastSeparatorsIntoASubMenuAndEnterChoosesOnce)
{
    size_t levelsBeforeEnter = 0;
    bool clickedWhileOpen = false;
    Two->OnClick = TNotifyEvent([&](TObject*) {
        ++Clicks[Two];
        clickedWhileOpen = Menu->IsOpen();
    });
    Script({[&] { Key(VK_DOWN); },   // Open
            [&] { Key(VK_DOWN); },   // the separator is skipped: Recent
            [&] { Key(VK_RIGHT); },  // opens Recent with One selected
            [&] { Key(VK_DOWN); },   // Two
            [&] {
                // Recent's sub-menu is open above the first level here, so two windows are
                // expected.
                levelsBeforeEnter = Menu->OpenWindows().size();
                Key(VK_RETURN);
            }});
    // Popup runs the menu's loop and returns only when the menu closes; the scripted steps run
    // inside it while it waits.
    Menu->Popup(100, 100);
    EXPECT_EQ(levelsBeforeEnter, 2u);
    EXPECT_EQ(Clicks[Two], 1);
    EXPECT_EQ(TotalClicks(), 1);
    EXPECT_FALSE(clickedWhileOpen) << "OnClick runs after the menu has closed";
    EXPECT_TRUE(Menu->OpenWindows().empty());
    // The menu's loop must release the mouse capture when it ends.
    EXPECT_FALSE(GetCapture());
}

TEST_F(PopupMenuTest, LeftClosesTheSubMenuAndEscapeTheMenuWithoutAClick)
{
    std::vector<size_t> levels;
    auto count = [&] { levels.push_back(Menu->OpenWindows().size()); };
    // Down twice reaches Recent past the separator and Right opens it (2 windows); Left closes it
    // (1); Down from Recent lands on Disabled.
    Script({[&] { Key(VK_DOWN), Key(VK_DOWN), Key(VK_RIGHT); }, [&] { count(), Key(VK_LEFT); },
            [&] { count(), Key(VK_DOWN), Key(VK_RETURN); },  // Disabled: Enter does nothing
            [&] { count(), Key(VK_ESCAPE); }});
    Menu->Popup(100, 100);
    EXPECT_EQ(levels, (std::vector<size_t>{2, 1, 1}));
    EXPECT_EQ(TotalClicks(), 0);
    EXPECT_TRUE(Menu->OpenWindows().empty());
}

// An item clicked or selected from outside the menu's own input (a screen reader's action): what
// a click on it would do, and nothing for what no click reaches.
TEST_F(PopupMenuTest, ItemsClickedAndSelectedFromOutsideActAsTheirClick)
{
    // The second item added in SetUp is the "-" separator.
    TMenuItem* separator = Menu->Items()->Items(1);
    struct TStep {
        const char* What;
        std::function<bool()> Do;
        bool Answer;
        size_t LevelsAfter;
    };
    const std::vector<TStep> steps{
        {"a disabled item", [&] { return Menu->ClickItem(Disabled); }, false, 1},
        {"a separator", [&] { return Menu->ClickItem(separator); }, false, 1},
        {"an item of a closed sub-menu", [&] { return Menu->ClickItem(One); }, false, 1},
        {"selecting a separator", [&] { return Menu->SelectItem(separator); }, false, 1},
        {"an item with sub-items opens them", [&] { return Menu->ClickItem(Recent); }, true, 2},
        {"selecting in the sub-menu", [&] { return Menu->SelectItem(Two); }, true, 2},
        {"selecting another item of the first level closes the sub-menu", [&] { return Menu->SelectItem(Open); }, true,
         1},
        {"an enabled item closes the menu", [&] { return Menu->ClickItem(Close); }, true, 1},
    };
    std::vector<std::function<void()>> script;
    std::vector<std::pair<bool, size_t>> seen;
    TMenuItem* hotAfterSelect = nullptr;
    // Notes every change of the hot item; reset after Popup so no later code sees this hook.
    MenuWatch().HotChanged = [&](HWND, TMenuItem* Item) { hotAfterSelect = Item; };
    for (const TStep& step : steps)
        script.push_back([&, Do = step.Do] {
            const bool answer = Do();
            seen.emplace_back(answer, Menu->OpenWindows().size());
            Key(VK_SHIFT);  // input the menu ignores, so that its loop waits on for the next step
        });
    Script(script);
    Menu->Popup(100, 100);
    MenuWatch() = {};
    ASSERT_EQ(seen.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].What);
        EXPECT_EQ(seen[i].first, steps[i].Answer);
        EXPECT_EQ(seen[i].second, steps[i].LevelsAfter);
    }
    // Clicking Close makes it the hot item last of all the steps.
    EXPECT_EQ(hotAfterSelect, Close);
    EXPECT_EQ(Clicks[Close], 1);
    EXPECT_EQ(TotalClicks(), 1);
    EXPECT_TRUE(Menu->OpenWindows().empty());
    EXPECT_FALSE(Menu->ClickItem(Open)) << "a closed menu has no item to click";
}

TEST_F(PopupMenuTest, TheMouseOpensSubMenusAndAReleaseOnAnItemChoosesIt)
{
    size_t levelsOverRecent = 0, levelsOverOpen = 0;
    Script({[&] { Backend->InjectMouseMove(Middle(Recent)); },
            [&] {
                levelsOverRecent = Menu->OpenWindows().size();
                Backend->InjectMouseMove(Middle(Open));  // another item closes the sub-menu
            },
            [&] {
                levelsOverOpen = Menu->OpenWindows().size();
                Backend->InjectMouseMove(Middle(Recent));
            },
            [&] { Backend->InjectClick(Middle(Disabled)); },  // nothing happens
            [&] { Backend->InjectMouseMove(Middle(Recent)); }, [&] { Backend->InjectClick(Middle(One)); }});
    Menu->Popup(100, 100);
    EXPECT_EQ(levelsOverRecent, 2u);
    EXPECT_EQ(levelsOverOpen, 1u);
    EXPECT_EQ(Clicks[One], 1);
    EXPECT_EQ(TotalClicks(), 1);
}

TEST_F(PopupMenuTest, AClickOutsideClosesTheMenuAndReachesNothing)
{
    int formClicks = 0;
    Form->OnClick = TNotifyEvent([&](TObject*) { ++formClicks; });
    // (390,280) lies inside the form's bounds (20,20)-(420,320), away from the menu, so only the
    // menu's handling keeps the click from the form.
    Script({[&] { Backend->InjectMouseMove(Middle(Recent)); }, [&] { Backend->InjectClick({390, 280}); }});
    Menu->Popup(100, 100);
    EXPECT_EQ(TotalClicks(), 0);
    EXPECT_TRUE(Menu->OpenWindows().empty());
    // Delivers anything still queued after the menu closed, so a click that leaked would show in
    // formClicks.
    Pump();
    EXPECT_EQ(formClicks, 0);
}

TEST_F(PopupMenuTest, AcceleratorsChooseAndOpenPopupStaysOnTheScreen)
{
    TRect first;
    Script({[&] {
        first = GetWindowRect(Menu->OpenWindows().front());
        // "c" matches only "&Close"; "Chec&ked" answers to "k".
        Key('C', u'c');
    }});
    const TRect screen = MonitorFromPoint({0, 0}).WorkArea;
    // Five pixels from the work area's bottom-right corner, so the menu must be moved back onto
    // the screen to fit.
    Menu->Popup(screen.Right - 5, screen.Bottom - 5);
    EXPECT_EQ(Clicks[Close], 1);
    EXPECT_LE(first.Right, screen.Right);
    EXPECT_LE(first.Bottom, screen.Bottom);
    // A width above 40 shows the window was not squeezed to fit.
    EXPECT_GT(first.Width(), 40);
}

// Writes the open menu with its sub-menu to menu-open.png in the working directory, to look at.
TEST_F(PopupMenuTest, DrawsTheOpenMenuWithItsSubMenu)
{
    TImageList images(Form);
    images.SetSize(16, 16);
    TBitmap glyph(16, 16);
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    glyph.Canvas()->FillRect(Rect(0, 0, 16, 16));
    glyph.Canvas()->Brush()->SetColor(clNavy);
    glyph.Canvas()->FillRect(Rect(3, 2, 13, 14));
    // Fuchsia is the mask colour, so only the navy square inside it is drawn.
    images.AddMasked(&glyph, clFuchsia);
    Menu->SetImages(&images);
    Open->SetImageIndex(0);
    uint32_t hotPixel = 0, menuPixel = 0;
    Script({[&] { Backend->InjectMouseMove(Middle(Recent)); }, [&] { Backend->InjectMouseMove(Middle(Two)); },
            [&] {
                // Presents the windows so the screen holds the latest frame before its pixels are
                // read.
                PresentWindows();
                const TRect two = Menu->ItemRect(Two);
                // Both points are 3 px in from the right edge and 2 px below the top: Two is hot
                // and highlighted, Open is not.
                hotPixel = Backend->ScreenPixel({two.Right - 3, two.Top + 2});
                menuPixel = Backend->ScreenPixel({Menu->ItemRect(Open).Right - 3, Menu->ItemRect(Open).Top + 2});
                EXPECT_TRUE(Backend->WriteScreenPng(QX5_BINARY_DIR "/menu-open.png"));
                // This Escape closes the sub-menu; the next step's Escape closes the menu.
                Key(VK_ESCAPE);
            },
            [&] { Key(VK_ESCAPE); }});
    Menu->Popup(60, 60);
    // Only the low 24 bits are compared, so the top byte plays no part.
    EXPECT_EQ(hotPixel & 0xFFFFFFu, ColorToPixel(ColorToRGB(clHighlight)) & 0xFFFFFFu);
    EXPECT_EQ(menuPixel & 0xFFFFFFu, ColorToPixel(ColorToRGB(clMenu)) & 0xFFFFFFu);
    EXPECT_EQ(TotalClicks(), 0);
}

}  // namespace
