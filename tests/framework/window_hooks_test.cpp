// SPDX-License-Identifier: MIT
// Hooks on a form's messages: window subclasses through the whole life of the form's window
// (its destruction and its replacement by RecreateWnd), and WindowProc hooks taken out in any
// order.
#include "framework/StdCtrls.h"
#include "tests/support/framework_window_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Subclasses a window the way a frame or control hook does, records the messages it watches
// and re-attaches when the control announces a new window.
struct TSubclass {
    std::vector<std::pair<HWND, UINT>> Seen;
    TWindowProc Previous;
    TWindowProc Mine;
    TWndMethod Listener;

    void Attach(HWND Window)
    {
        Mine = TWindowProc([this](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_DESTROY || m == WM_NCDESTROY || m == WM_APP) Seen.emplace_back(h, m);
            if (m == WM_APP) return 7;
            return CallWindowProc(Previous, h, m, w, l);
        });
        Previous = SetWindowProc(Window, Mine);
    }
    // Listens for CM_RECREATEWND on the control and subclasses its new window.
    void Follow(TWinControl& Control)
    {
        Listener = TWndMethod([this](TMessage& M) {
            Next(M);
            if (M.Msg == CM_RECREATEWND) Attach(HwndFromParam(static_cast<uintptr_t>(M.LParam)));
        });
        Next = Control.HookWindowProc(Listener);
    }
    TWndMethod Next;
};

class TWindowHooksTest : public TFrameworkWindowTest {
protected:
    TForm* MakeForm()
    {
        TForm* form;
        Application->CreateForm(form);
        form->SetBounds(50, 50, 200, 150);
        Button = CreateOwned<TButton>(*form);
        Button->SetParent(form);
        Button->SetBounds(10, 10, 80, 24);
        form->Show();
        Pump();
        return form;
    }
    TButton* Button = nullptr;
};

TEST_F(TWindowHooksTest, ASubclassOfAFormSeesItsWindowDestroyedWhenTheFormIsDeleted)
{
    TForm* form = MakeForm();
    const HWND window = form->Handle();
    TSubclass hook;
    hook.Attach(window);
    EXPECT_EQ(SendMessage(window, WM_APP, 0, 0), 7);
    delete form;
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(hook.Seen,
              (std::vector<std::pair<HWND, UINT>>{{window, WM_APP}, {window, WM_DESTROY}, {window, WM_NCDESTROY}}));
}

TEST_F(TWindowHooksTest, ARecreatedFormAndItsChildrenAnnounceTheirNewWindowsSoHooksReattach)
{
    TForm* form = MakeForm();
    const HWND oldForm = form->Handle(), oldButton = Button->Handle();
    TSubclass formHook, buttonHook;
    formHook.Attach(oldForm);
    formHook.Follow(*form);
    buttonHook.Attach(oldButton);
    buttonHook.Follow(*Button);

    form->SetBorderStyle(bsDialog);  // a new window
    const HWND newForm = form->Handle(), newButton = Button->Handle();
    ASSERT_NE(newForm, oldForm);
    ASSERT_NE(newButton, oldButton);
    EXPECT_EQ(formHook.Seen, (std::vector<std::pair<HWND, UINT>>{{oldForm, WM_DESTROY}, {oldForm, WM_NCDESTROY}}));
    EXPECT_EQ(buttonHook.Seen,
              (std::vector<std::pair<HWND, UINT>>{{oldButton, WM_DESTROY}, {oldButton, WM_NCDESTROY}}));
    EXPECT_EQ(SendMessage(newForm, WM_APP, 0, 0), 7) << "the hook is on the new form window";
    EXPECT_EQ(SendMessage(newButton, WM_APP, 0, 0), 7) << "the hook is on the new button window";
    // The control itself still gets what the hook passes on.
    EXPECT_EQ(TWinControl::FindControl(newForm), form);
    Button->SetCaption("again");
    EXPECT_EQ(GetWindowText(newButton), u"again");

    form->UnhookWindowProc(formHook.Listener);
    Button->UnhookWindowProc(buttonHook.Listener);
    delete form;
}

TEST_F(TWindowHooksTest, AFormsNewWindowIsShownAsTheOldOneWas)
{
    // A form's window is made hidden and shown by the form: a new border style made the window
    // again and a shown form vanished from the screen.
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        TForm* form = MakeForm();
        if (!shown) form->Hide();
        Pump();
        form->SetBorderStyle(bsDialog);
        Pump();
        EXPECT_EQ(IsWindowVisible(form->Handle()), shown);
        EXPECT_EQ(form->Visible(), shown);
        EXPECT_TRUE(IsWindowVisible(Button->Handle()) || !shown) << "the child comes with its form";
        delete form;
    }
}

TEST_F(TWindowHooksTest, WindowProcHooksComeOutInAnyOrder)
{
    TForm* form = MakeForm();
    const TWndMethod original = form->WindowProc;
    std::vector<std::string> log;
    struct THook {
        TWndMethod Method;
        TWndMethod Next;
    };
    auto make = [&](const std::string& Name) {
        auto hook = std::make_shared<THook>();
        hook->Method = TWndMethod([&log, Name, h = hook.get()](TMessage& M) {
            if (M.Msg == WM_APP) log.push_back(Name);
            h->Next(M);
        });
        hook->Next = form->HookWindowProc(hook->Method);
        return hook;
    };
    auto send = [&] {
        log.clear();
        SendMessage(form->Handle(), WM_APP, 0, 0);
        return log;
    };
    auto a = make("a");
    auto b = make("b");
    auto c = make("c");
    EXPECT_EQ(send(), (std::vector<std::string>{"c", "b", "a"}));
    form->UnhookWindowProc(b->Method);  // the middle one
    EXPECT_EQ(send(), (std::vector<std::string>{"c", "a"}));
    form->UnhookWindowProc(a->Method);  // the oldest, under c
    EXPECT_EQ(send(), (std::vector<std::string>{"c"}));
    form->UnhookWindowProc(a->Method);  // again: nothing
    form->UnhookWindowProc(c->Method);
    EXPECT_EQ(send(), std::vector<std::string>{});
    EXPECT_TRUE(form->WindowProc == original);

    // Someone who replaced WindowProc directly over a hook keeps working when that hook leaves:
    // the hook's entry only passes messages on from then.
    auto d = make("d");
    const TWndMethod underDirect = form->WindowProc;
    form->WindowProc = TWndMethod([&](TMessage& M) {
        if (M.Msg == WM_APP) log.push_back("direct");
        underDirect(M);
    });
    form->UnhookWindowProc(d->Method);
    d.reset();
    EXPECT_EQ(send(), (std::vector<std::string>{"direct"}));
    form->WindowProc = original;
}

TEST_F(TWindowHooksTest, AHookMayRemoveItselfWhileItRuns)
{
    TForm* form = MakeForm();
    int calls = 0;
    TWndMethod next;
    TWndMethod self;
    self = TWndMethod([&](TMessage& M) {
        if (M.Msg == WM_APP) {
            ++calls;
            form->UnhookWindowProc(self);
        }
        next(M);
    });
    next = form->HookWindowProc(self);
    SendMessage(form->Handle(), WM_APP, 0, 0);
    SendMessage(form->Handle(), WM_APP, 0, 0);
    EXPECT_EQ(calls, 1);
}

}  // namespace
