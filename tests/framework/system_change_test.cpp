// SPDX-License-Identifier: MIT
// New system colours, monitors or look reach every control of a form, windowed or not and at any
// depth, although the platform tells only the form's window.
#include "framework/StdCtrls.h"
#include "platform/system_metrics.h"
#include "tests/support/framework_window_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Records the system-change messages a control's WindowProc sees (where a hook of a control
// that caches system colours would look).
struct TListener {
    // The system-change messages received, in order of arrival.
    std::vector<UINT> Seen;
    TWndMethod Next;
    TWndMethod Mine;
    std::function<void()> OnTold;

    void Attach(TControl& Control)
    {
        // The hook records only the three system-change messages and runs OnTold for them. It then
        // forwards every message to Next, so the control still handles all of them.
        Mine = TWndMethod([this](TMessage& M) {
            if (M.Msg == WM_SYSCOLORCHANGE || M.Msg == WM_DISPLAYCHANGE || M.Msg == WM_THEMECHANGED) {
                Seen.push_back(M.Msg);
                if (OnTold) OnTold();
            }
            Next(M);
        });
        // HookWindowProc installs Mine and returns the procedure it replaces. The lambda reads
        // Next when it runs, so forwarding reaches that returned procedure. The lambda also
        // captures this, so the listener has to outlive its hook.
        Next = Control.HookWindowProc(Mine);
    }
};

class TSystemChangeTest : public TFrameworkWindowTest {
protected:
    // Builds a form holding a group and an outer button, with a button and a label inside the
    // group. This gives controls at two depths.
    void SetUp() override
    {
        TFrameworkWindowTest::SetUp();
        Application->CreateForm(Form);
        Form->SetBounds(40, 40, 300, 200);
        Group = CreateOwned<TGroupBox>(*Form);
        Group->SetParent(Form);
        Group->SetBounds(10, 10, 200, 150);
        Inner = CreateOwned<TButton>(*Form);
        Inner->SetParent(Group);
        Inner->SetBounds(10, 20, 80, 24);
        Caption = CreateOwned<TLabel>(*Form);
        Caption->SetParent(Group);
        Caption->SetBounds(10, 60, 80, 16);
        Outer = CreateOwned<TButton>(*Form);
        Outer->SetParent(Form);
        Outer->SetBounds(220, 10, 60, 24);
        // Shows the form and pumps messages, so its windows exist and are idle before any test
        // hooks them.
        Form->Show();
        Pump();
    }
    TForm* Form = nullptr;
    TGroupBox* Group = nullptr;
    TButton* Inner = nullptr;
    TLabel* Caption = nullptr;
    TButton* Outer = nullptr;
};

TEST_F(TSystemChangeTest, EveryControlOfAFormHearsEachChangeOnce)
{
    TListener form, group, inner, caption, outer;
    form.Attach(*Form);
    group.Attach(*Group);
    inner.Attach(*Inner);
    caption.Attach(*Caption);
    outer.Attach(*Outer);

    const int index = COLOR_BTNFACE;
    // Saves the button-face colour, so the second case's change can be undone at the end.
    const COLORREF face = GetSysColor(index);
    struct Case {
        const char* Name;
        UINT Message;
        std::function<void()> Trigger;
    };
    const Case cases[] = {
        {"monitors", WM_DISPLAYCHANGE,
         [&] {
             Backend->SetMonitors({{Rect(0, 0, 1024, 768), Rect(0, 0, 1024, 738)}});
         }},
        {"colours", WM_SYSCOLORCHANGE,
         [&] {
             const COLORREF colour = RGB(7, 8, 9);
             ASSERT_TRUE(SetSysColors(1, &index, &colour));
         }},
        {"look", WM_THEMECHANGED, [&] { Backend->ChangeTheme(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears every record before each trigger, so that each listener must show exactly the one
        // message of that case.
        for (TListener* l : {&form, &group, &inner, &caption, &outer}) l->Seen.clear();
        c.Trigger();
        for (TListener* l : {&form, &group, &inner, &caption, &outer}) EXPECT_EQ(l->Seen, std::vector<UINT>{c.Message});
    }
    // Restores the colour the "colours" case changed.
    SetSysColors(1, &index, &face);
}

TEST_F(TSystemChangeTest, AControlDeletingALaterSiblingWhileToldStopsNothing)
{
    TListener inner, caption, outer;
    caption.Attach(*Caption);
    outer.Attach(*Outer);
    // The group tells its button before its label; the button deletes the label.
    inner.OnTold = [&] {
        if (Caption) {
            // Deletes a later sibling while the group is still telling its children. Nulling the
            // pointer prevents a second delete if the button is told again.
            delete Caption;
            Caption = nullptr;
        }
    };
    inner.Attach(*Inner);
    Backend->ChangeTheme();
    EXPECT_EQ(inner.Seen, std::vector<UINT>{WM_THEMECHANGED});
    // The deleted label was never told, the outer button still was, and the group is left with one
    // child.
    EXPECT_TRUE(caption.Seen.empty());
    EXPECT_EQ(outer.Seen, std::vector<UINT>{WM_THEMECHANGED});
    EXPECT_EQ(Group->ControlCount(), 1);
}

}  // namespace
