// SPDX-License-Identifier: MIT
// Actions: linked controls follow the action's changes (but keep what they set themselves), a
// click runs the action only while it is enabled after its update, and a form resource links a
// control to an action read after it.
#include "framework/ActnList.h"
#include "framework/Forms.h"
#include "framework/StdCtrls.h"
#include "framework/TypInfo.h"
#include "tests/support/framework_window_test.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ActionsTest : public TFrameworkWindowTest {
protected:
    void SetUp() override
    {
        TFrameworkWindowTest::SetUp();
        Form = new TForm(Application);
        Form->SetBounds(40, 40, 300, 200);
        List = new TActionList(Form);
        Action = new TAction(Form);
        Action->SetActionList(List);
        Action->SetCaption("&Print");
        Action->SetHint("Prints");
        Action->OnExecute = TNotifyEvent([this](TObject* Sender) {
            ++Executed;
            ExecutedFor = static_cast<TBasicAction*>(Sender)->ActionComponent();
        });
        A = AddButton({10, 10, 110, 40});
        B = AddButton({120, 10, 220, 40});
    }
    TButton* AddButton(TRect Bounds)
    {
        auto* b = new TButton(Form);
        b->SetParent(Form);
        b->SetBoundsRect(Bounds);
        return b;
    }
    TForm* Form = nullptr;
    TActionList* List = nullptr;
    TAction* Action = nullptr;
    TButton *A = nullptr, *B = nullptr;
    int Executed = 0;
    TComponent* ExecutedFor = nullptr;
};

TEST_F(ActionsTest, LinkedControlsFollowTheActionButKeepWhatTheySetThemselves)
{
    A->SetAction(Action);
    B->SetAction(Action);
    EXPECT_EQ(A->Caption(), "&Print");
    EXPECT_EQ(A->Hint(), "Prints");
    B->SetCaption("Mine");

    Action->SetCaption("Print &all");
    Action->SetEnabled(false);
    Action->SetVisible(false);
    Action->SetHint("All pages");
    EXPECT_EQ(A->Caption(), "Print &all");
    EXPECT_FALSE(A->Enabled());
    EXPECT_FALSE(A->Visible());
    EXPECT_EQ(A->Hint(), "All pages");
    EXPECT_EQ(B->Caption(), "Mine") << "a caption of its own is kept";
    EXPECT_FALSE(B->Enabled());

    // Unlinked, a control keeps what it shows and follows no more.
    A->SetAction(nullptr);
    Action->SetEnabled(true);
    EXPECT_FALSE(A->Enabled());
    EXPECT_TRUE(B->Enabled());
    EXPECT_EQ(A->Action(), nullptr);
    EXPECT_EQ(B->Action(), Action);
}

TEST_F(ActionsTest, AClickRunsTheActionOnlyWhileItIsEnabledAfterItsUpdate)
{
    A->SetAction(Action);
    A->Click();
    EXPECT_EQ(Executed, 1);
    EXPECT_EQ(ExecutedFor, A);
    EXPECT_EQ(Action->ActionComponent(), nullptr) << "only while it runs";

    // The update runs before every execution and may disable the action.
    bool allowed = false;
    Action->OnUpdate = TNotifyEvent([&](TObject*) { Action->SetEnabled(allowed); });
    A->Click();
    EXPECT_EQ(Executed, 1);
    EXPECT_FALSE(A->Enabled());
    allowed = true;
    A->InitiateAction();
    EXPECT_TRUE(A->Enabled());
    A->Click();
    EXPECT_EQ(Executed, 2);

    // A handler of the control's own wins over the action's.
    int own = 0;
    A->OnClick = TNotifyEvent([&](TObject*) { ++own; });
    A->Click();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(Executed, 2);
}

TEST_F(ActionsTest, FreeingTheActionOrItsListLeavesTheControlsUnlinked)
{
    A->SetAction(Action);
    delete List;
    EXPECT_EQ(Action->ActionList(), nullptr);
    EXPECT_EQ(Action->Images(), nullptr);
    delete Action;
    EXPECT_EQ(A->Action(), nullptr);
    A->Click();  // nothing left to run
    EXPECT_EQ(Executed, 0);
    EXPECT_EQ(A->Caption(), "&Print");
}

TEST_F(ActionsTest, AFormResourceLinksAControlToAnActionReadAfterIt)
{
    RegisterFrameworkControls();
    const std::string text =
        "object Form1: TForm\n"
        "  object Button1: TButton\n"
        "    Action = Action1\n"
        "  end\n"
        "  object Button2: TButton\n"
        "    Caption = 'Own'\n"
        "    Action = Action1\n"
        "  end\n"
        "  object ActionList1: TActionList\n"
        "    object Action1: TAction\n"
        "      Caption = 'Go'\n"
        "      Enabled = False\n"
        "    end\n"
        "  end\n"
        "end\n";
    TStringStream in(text), binary;
    ObjectTextToBinary(in, binary);
    binary.SetPosition(0);
    auto* form = new TForm(Application);
    ReadComponent(binary, *form);
    auto* one = dynamic_cast<TButton*>(form->FindComponent("Button1"));
    auto* two = dynamic_cast<TButton*>(form->FindComponent("Button2"));
    auto* action = dynamic_cast<TAction*>(form->FindComponent("Action1"));
    auto* list = dynamic_cast<TActionList*>(form->FindComponent("ActionList1"));
    ASSERT_TRUE(one && two && action && list);
    EXPECT_EQ(action->ActionList(), list);
    EXPECT_EQ(one->Action(), action);
    // Loading fills only what the control left at its default.
    EXPECT_EQ(one->Caption(), "Go");
    EXPECT_EQ(two->Caption(), "Own");
    EXPECT_FALSE(one->Enabled());
    EXPECT_FALSE(two->Enabled());

    // Written again, the link and the list's action come back.
    TStringStream out, textOut;
    WriteComponent(out, *form);
    out.SetPosition(0);
    ObjectBinaryToText(out, textOut);
    EXPECT_NE(textOut.DataString().find("Action = Action1"), std::string::npos) << textOut.DataString();
    EXPECT_NE(textOut.DataString().find("object Action1: TAction"), std::string::npos) << textOut.DataString();
}

}  // namespace
