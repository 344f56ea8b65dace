// SPDX-License-Identifier: MIT
// Window hooks shared by several components: the order of the before and after passes, the
// handled flag, windows the framework makes again, someone else's subclass, and handlers that
// unhook or free the form while a message is on its way.
#include "controls/Gz_hook_list.h"
#include "framework/Forms.h"
#include "tests/support/framework_window_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Tests that hooks attached to a form's window run a before pass with the newest hook first, then
// the window's own procedure, then an after pass in the same order, and that a message marked
// handled goes no further. TProbeHook writes each pass it sees into a log shared with the fixture.
// MakeForm puts a procedure on the form that logs "form", so each expected log shows how far a
// probe got. Each test builds forms and hooks, sends WM_PROBE through Probe and compares the log.
// TearDown frees every component, pumps the posted frees and expects no control hook to be left.
constexpr UINT WM_PROBE = WM_APP + 1;

// Writes "<name> before" and "<name> after" for the probe message; Handles makes its handler
// mark the message handled, Action runs in the handler.
class TProbeHook : public TGzHook {
public:
    // Log is held by reference, so the fixture's vector must outlive every hook; TearDown frees
    // the components while it still exists.
    TProbeHook(TComponent* AOwner, std::string Tag, std::vector<std::string>& Log)
        : TGzHook(AOwner), Tag(std::move(Tag)), Log(Log)
    {
    }
    // Logging the free shows where a deletion falls within a pass, for example "B freed" between
    // B's and A's before entries.
    ~TProbeHook() override { Log.push_back(Tag + " freed"); }

    std::string Tag;
    std::vector<std::string>& Log;
    // For each message listed here Dispatch sets Result to 42 and marks it handled, so Probe
    // returns 42 when the probe is among them.
    std::set<UINT> Handles;
    // Runs only for WM_PROBE, after any handled mark. Dispatch then returns without calling the
    // base Dispatch, yet the tests still expect "form" and the after pass when the message is not
    // handled.
    std::function<void()> Action;
    int BeforeDestruction = 0;
    bool SubclassedAtBeforeDestruction = false;

    // Only the probe, the recreate notice and WM_DESTROY are logged, so the window's other traffic
    // never reaches the expected logs.
    void Dispatch(TMessage& Message) override
    {
        if (Message.Msg == WM_PROBE || Message.Msg == CM_RECREATEWND || Message.Msg == WM_DESTROY)
            Log.push_back(Tag + " before " + Name(Message.Msg));
        if (Handles.count(Message.Msg)) {
            Message.Result = 42;
            MessageHandled();
        }
        if (Message.Msg == WM_PROBE && Action) {
            // The action may free this hook: nothing of it is touched afterwards.
            const std::function<void()> action = Action;
            action();
            return;
        }
        TGzHook::Dispatch(Message);
    }
    static std::string Name(UINT Msg)
    {
        // Called only for the three messages logged above, so anything other than probe or
        // recreate reads as "destroy".
        return Msg == WM_PROBE ? "probe" : Msg == CM_RECREATEWND ? "recreated" : "destroy";
    }

protected:
    void DoAfterMessage(TMessage& Message, bool& Handled) override
    {
        if (Message.Msg == WM_PROBE) Log.push_back(Tag + " after");
        TGzHook::DoAfterMessage(Message, Handled);
    }
    // Counts each farewell and records whether the control hook still had this window subclassed
    // when it came; the unhooking test expects true, so the farewell comes before the procedure is
    // put back.
    void DoBeforeDestruction() override
    {
        ++BeforeDestruction;
        const HWND window = GetHandle();
        // When there is no handle, the short-circuit skips the lookup in the hook list.
        SubclassedAtBeforeDestruction = window && THookList::Instance().Find(WinControl())->HookedWindow() == window;
    }
};

class TGzHookTest : public TFrameworkWindowTest {
protected:
    void TearDown() override
    {
        // Frees the forms and every hook the application owns; the Pump then handles the posted
        // frees of emptied control hooks, which Count must reflect.
        Application->DestroyComponents();
        Pump();
        EXPECT_EQ(THookList::Instance().Count(), 0) << "control hooks left behind";
        TFrameworkWindowTest::TearDown();
    }

    TForm* MakeForm()
    {
        TForm* form = CreateOwned<TForm>(*Application);
        form->SetBounds(40, 40, 240, 160);
        // What the form's own procedure sees of the probe.
        FormNext = form->HookWindowProc(TWndMethod([this](TMessage& M) {
            if (M.Msg == WM_PROBE) Log.push_back("form");
            FormNext(M);
        }));
        form->Show();
        Pump();
        return form;
    }
    TProbeHook* MakeHook(TComponent& Owner, const std::string& Tag, TWinControl* Control)
    {
        auto* hook = CreateOwned<TProbeHook>(Owner, Tag, Log);
        // The first hook on a control subclasses its window; later ones join the same control
        // hook, so Count stays at one.
        hook->SetWinControl(Control);
        return hook;
    }
    LRESULT Probe(TWinControl& Control)
    {
        // Clearing first leaves each expectation with one message's log; the result is 0 when no
        // hook handles the probe.
        Log.clear();
        return SendMessage(Control.Handle(), WM_PROBE, 0, 0);
    }

    std::vector<std::string> Log;
    TWndMethod FormNext;
};

using TLog = std::vector<std::string>;

TEST_F(TGzHookTest, TheNewerHookSeesFirstAndAHandledMessageGoesNoFurther)
{
    struct TCase {
        const char* Handler;
        LRESULT Result;
        TLog Expected;
    };
    // B is made after A, so B sees first. When B handles the probe, neither A nor the form sees it
    // and there is no after pass; when A handles it, B's before entry still comes first.
    const TCase cases[] = {
        {"", 0, {"B before probe", "A before probe", "form", "B after", "A after"}},
        {"B", 42, {"B before probe"}},
        {"A", 42, {"B before probe", "A before probe"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string("handled by ") + c.Handler);
        TForm* form = MakeForm();
        TProbeHook* a = MakeHook(*Application, "A", form);
        TProbeHook* b = MakeHook(*Application, "B", form);
        if (c.Handler == std::string("A")) a->Handles = {WM_PROBE};
        if (c.Handler == std::string("B")) b->Handles = {WM_PROBE};
        EXPECT_EQ(Probe(*form), c.Result);
        EXPECT_EQ(Log, c.Expected);
        // Hooks owned by the application are deleted before their form in each round, so every
        // case starts from an unhooked window.
        delete a;
        delete b;
        delete form;
    }
}

TEST_F(TGzHookTest, AMessageSentFromAHandlerKeepsItsOwnHandledMark)
{
    // The handler of the probe sends another message to the same window; whether either of the
    // two is handled says nothing about the other.
    constexpr UINT WM_NESTED = WM_APP + 2;
    struct TCase {
        const char* Name;
        bool MarksBefore, NestedHandled, MarksAfter;
        bool OuterHandled;
    };
    // OuterHandled is true whenever the hook marks the probe, either before or after sending the
    // nested message. The last case shows that a handled nested message does not mark the probe.
    const TCase cases[] = {
        {"marked, then sends an unhandled message", true, false, false, true},
        {"marked, then sends a handled message", true, true, false, true},
        {"sends an unhandled message, then marks", false, false, true, true},
        {"sends a handled message, then marks", false, true, true, true},
        {"sends a handled message, never marks", false, true, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm* form = MakeForm();
        TProbeHook* hook = MakeHook(*form, "A", form);
        if (c.MarksBefore) hook->Handles.insert(WM_PROBE);
        if (c.NestedHandled) hook->Handles.insert(WM_NESTED);
        // c is captured by reference; the cases array outlives every call.
        hook->Action = [&c, hook, form] {
            SendMessage(form->Handle(), WM_NESTED, 0, 0);
            if (c.MarksAfter) hook->MessageHandled();
        };
        Probe(*form);
        const TLog expected = c.OuterHandled ? TLog{"A before probe"} : TLog{"A before probe", "form", "A after"};
        EXPECT_EQ(Log, expected);
        delete form;
    }
}

TEST_F(TGzHookTest, UnhookingPutsTheWindowsProcedureBackAfterTheLastHooksFarewell)
{
    TForm* form = MakeForm();
    const HWND window = form->Handle();
    const TWindowProc original = GetWindowProc(window);
    TProbeHook* a = MakeHook(*Application, "A", form);
    TProbeHook* b = MakeHook(*Application, "B", form);
    EXPECT_FALSE(GetWindowProc(window) == original);
    EXPECT_EQ(THookList::Instance().Count(), 1);  // one control hook for both

    // Deactivating takes B out of the pass without its farewell; A alone keeps the window
    // subclassed.
    b->SetActive(false);
    EXPECT_EQ(b->BeforeDestruction, 0);
    Probe(*form);
    EXPECT_EQ(Log, (TLog{"A before probe", "form", "A after"}));

    // As the last active hook leaves, its farewell runs while still subclassed, and then the
    // original procedure is back, so the probe reaches only the form.
    a->UnhookControl();
    EXPECT_EQ(a->BeforeDestruction, 1);
    EXPECT_TRUE(a->SubclassedAtBeforeDestruction);
    EXPECT_TRUE(GetWindowProc(window) == original);
    Probe(*form);
    EXPECT_EQ(Log, (TLog{"form"}));

    // The empty control hook goes once the posted free is handled.
    EXPECT_EQ(THookList::Instance().Count(), 1);
    Pump();
    EXPECT_EQ(THookList::Instance().Count(), 0);

    // Switching A on again subclasses the window anew, even though the empty control hook was
    // freed.
    a->SetActive(true);
    Probe(*form);
    EXPECT_EQ(Log, (TLog{"A before probe", "form", "A after"}));
}

TEST_F(TGzHookTest, AnotherControlTakesTheHookFromThePreviousOne)
{
    TForm* first = MakeForm();
    TForm* second = MakeForm();
    const TWindowProc firstOriginal = GetWindowProc(first->Handle());
    TProbeHook* hook = MakeHook(*Application, "A", first);
    // Moving the hook to the second form puts the first window's own procedure back.
    hook->SetWinControl(second);
    EXPECT_TRUE(GetWindowProc(first->Handle()) == firstOriginal);
    Probe(*first);
    EXPECT_EQ(Log, (TLog{"form"}));
    Probe(*second);
    EXPECT_EQ(Log, (TLog{"A before probe", "form", "A after"}));
}

TEST_F(TGzHookTest, AWindowMadeAgainIsHookedOnceAndTheHooksHearOfIt)
{
    TForm* form = MakeForm();
    TProbeHook* hook = MakeHook(*Application, "A", form);
    // Handling WM_DESTROY does not stop the destruction: IsWindow below is false for the old
    // handle.
    hook->Handles = {WM_DESTROY};  // a handled destroy still reaches the window
    const HWND before = form->Handle();
    Log.clear();
    form->SetBorderStyle(bsDialog);  // the framework makes the window again
    const HWND after = form->Handle();
    ASSERT_NE(before, after);
    EXPECT_EQ(Log, (TLog{"A before destroy", "A before recreated"}));
    EXPECT_FALSE(IsWindow(before));

    // The probe is checked right after the new window appears and again after the posted re-hook;
    // a single entry per pass shows the window was hooked only once.
    for (int round = 0; round < 2; ++round) {  // at once, and after the posted re-hook
        Probe(*form);
        EXPECT_EQ(Log, (TLog{"A before probe", "form", "A after"}));
        Pump();
    }
    EXPECT_EQ(THookList::Instance().Find(form)->HookedWindow(), after);
}

TEST_F(TGzHookTest, SomeoneElsesLaterSubclassStaysWhenTheHookLeaves)
{
    TForm* form = MakeForm();
    const HWND window = form->Handle();
    TProbeHook* hook = MakeHook(*Application, "A", form);
    TWindowProc beneath;
    const TWindowProc theirs([&](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_PROBE) Log.push_back("theirs");
        return CallWindowProc(beneath, h, m, w, l);
    });
    // theirs reads beneath by reference, so the procedure returned here is what it passes messages
    // on to.
    beneath = SetWindowProc(window, theirs);

    hook->SetActive(false);
    EXPECT_TRUE(GetWindowProc(window) == theirs);
    Probe(*form);
    EXPECT_EQ(Log, (TLog{"theirs", "form"}));

    // Hooked again, the hook goes on top and its old subclass below only passes messages on.
    hook->SetActive(true);
    Probe(*form);
    EXPECT_EQ(Log, (TLog{"A before probe", "theirs", "form", "A after"}));
    // theirs captures this test's locals, so it is taken off before they go.
    SetWindowProc(window, beneath);  // the window must not outlive the test's procedure
}

// A handler frees the form (and with it the hooks it owns, or the hooks learn of it through
// their free notification): nothing freed is touched, the older hook never sees the message,
// and the hooks let go of the control.
TEST_F(TGzHookTest, AHandlerThatFreesTheFormEndsThePass)
{
    // Owned by the form, both hooks are freed inside B's action, B first. Owned by the
    // application, they survive with no control and can be attached to another form.
    for (const bool ownedByForm : {true, false}) {
        SCOPED_TRACE(ownedByForm ? "hooks owned by the form" : "hooks owned elsewhere");
        TForm* form = MakeForm();
        const HWND window = form->Handle();
        TComponent& owner = ownedByForm ? static_cast<TComponent&>(*form) : *Application;
        TProbeHook* a = MakeHook(owner, "A", form);
        TProbeHook* b = MakeHook(owner, "B", form);
        // The form is deleted while B's Dispatch is still on the stack; Dispatch returns straight
        // after the action.
        b->Action = [&] { delete form; };
        EXPECT_EQ(Probe(*form), 0);
        EXPECT_FALSE(IsWindow(window));
        if (ownedByForm) {
            EXPECT_EQ(Log, (TLog{"B before probe", "B freed", "A freed"}));
        } else {
            EXPECT_EQ(Log, (TLog{"B before probe"}));
            EXPECT_EQ(a->WinControl(), nullptr);
            EXPECT_EQ(b->WinControl(), nullptr);
            // Still usable on another form.
            TForm* other = MakeForm();
            a->SetWinControl(other);
            Probe(*other);
            EXPECT_EQ(Log, (TLog{"A before probe", "form", "A after"}));
            delete a;
            delete b;
            delete other;
            // Handles the posted free of the other form's control hook so that Count can reach
            // zero.
            Pump();
        }
        EXPECT_EQ(THookList::Instance().Count(), 0);
    }
}

TEST_F(TGzHookTest, HandlersThatUnhookDuringAPass)
{
    struct TCase {
        const char* Name;
        std::function<void(TProbeHook& A, TProbeHook& B)> Arrange;
        TLog Expected;
    };
    // If the newer hook unhooks the older, A sees nothing. If it unhooks itself, it still gets its
    // before entry but no after. If it frees itself, A goes on. If the older frees the newer, B's
    // after pass is skipped.
    const TCase cases[] = {
        {"the newer unhooks the older",
         [](TProbeHook& A, TProbeHook& B) { B.Action = [&A] { A.UnhookControl(); }; },
         {"B before probe", "form", "B after"}},
        {"the newer unhooks itself",
         [](TProbeHook&, TProbeHook& B) { B.Action = [&B] { B.UnhookControl(); }; },
         {"B before probe", "A before probe", "form", "A after"}},
        {"the newer frees itself",
         [](TProbeHook&, TProbeHook& B) { B.Action = [&B] { delete &B; }; },
         {"B before probe", "B freed", "A before probe", "form", "A after"}},
        {"the older frees the newer",
         [](TProbeHook& A, TProbeHook& B) { A.Action = [&B] { delete &B; }; },
         {"B before probe", "A before probe", "B freed", "form", "A after"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm* form = MakeForm();
        TProbeHook* a = MakeHook(*form, "A", form);
        TProbeHook* b = MakeHook(*form, "B", form);
        c.Arrange(*a, *b);
        Probe(*form);
        EXPECT_EQ(Log, c.Expected);
        // Deleting the form frees whichever hooks it still owns.
        delete form;
    }
}

TEST_F(TGzHookTest, AFaultInAHandlerGoesToTheApplicationAndTheMessageGoesOn)
{
    std::vector<std::string> reported;
    Application->OnException =
        TExceptionEvent([&](TObject*, const std::exception& E) { reported.push_back(E.what()); });
    TForm* form = MakeForm();
    TProbeHook* hook = MakeHook(*form, "A", form);
    // The throw happens before the base Dispatch, yet the message still reaches the form and the
    // after pass, and the error reaches OnException once.
    hook->Action = [] { throw std::runtime_error("hook fault"); };
    Probe(*form);
    EXPECT_EQ(Log, (TLog{"A before probe", "form", "A after"}));
    EXPECT_EQ(reported, (std::vector<std::string>{"hook fault"}));
}

TEST_F(TGzHookTest, AnInactiveHookHooksItsControlWhenSwitchedOn)
{
    TForm* form = MakeForm();
    const TWindowProc original = GetWindowProc(form->Handle());
    auto* hook = CreateOwned<TProbeHook>(*form, "A", Log);
    // While inactive, taking a control leaves its window procedure untouched; only SetActive(true)
    // subclasses it.
    hook->SetActive(false);
    hook->SetWinControl(form);
    EXPECT_TRUE(GetWindowProc(form->Handle()) == original);
    hook->SetActive(true);
    Probe(*form);
    EXPECT_EQ(Log, (TLog{"A before probe", "form", "A after"}));
    EXPECT_EQ(hook->GetForm(), form);
}

}  // namespace
