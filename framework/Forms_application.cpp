// SPDX-License-Identifier: MIT
// TApplication: the message loop, nested loops, termination and the exception box.
#include "framework/Accessibility.h"
#include "framework/Dialogs.h"
#include "framework/Forms.h"
#include "framework/SwapScope.h"
#include "framework/TypInfo.h"

// The application lives as long as the process: it is never destroyed, so that no window is
// torn down after the window system has gone at exit.
TApplication* Application = new TApplication();

TClass TApplication::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TApplication>().Build();
    return &Info;
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() = default;

void TApplication::Initialize()
{
    FTerminated = false;
    if (ComponentCount() == 0) FMainForm = nullptr;
    RegisterFrameworkControls();
}

void TApplication::FormCreated(TCustomForm* Form)
{
    if (!FMainForm) FMainForm = Form;
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent == FMainForm) FMainForm = nullptr;
    TComponent::Notification(AComponent, Operation);
}

bool TApplication::ProcessMessage()
{
    MSG msg;
    if (!PeekMessage(msg, {}, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    ActivateMDIChildOnClick(msg);
    TranslateMessage(msg);
    DispatchMessage(msg);
    return true;
}

void TApplication::ProcessMessages()
{
    while (!FTerminated && ProcessMessage()) {
    }
}

namespace {

// Every shown control with an action lets it update its state (OnUpdate).
void UpdateActions(const TWinControl& Container)
{
    for (int i = 0; i < Container.ControlCount(); ++i) {
        TControl* c = Container.Controls(i);
        if (!c->Visible()) continue;
        c->InitiateAction();
        if (const auto* w = dynamic_cast<const TWinControl*>(c)) UpdateActions(*w);
    }
}

}  // namespace

void TApplication::HandleMessage()
{
    if (ProcessMessage()) return;
    OnIdle(this);
    for (int i = 0; i < ComponentCount(); ++i)
        if (const auto* form = dynamic_cast<const TCustomForm*>(Components(i)); form && form->Visible())
            UpdateActions(*form);
    if (!FTerminated) WaitMessage();
}

void TApplication::Run()
{
    // A screen reader reaches windows on a real display only; the in-memory screen has none.
    if (GetBackend().Name() != "headless") StartAccessibility();
    if (FMainForm && ShowMainForm) FMainForm->Show();
    while (!FTerminated) HandleMessage();
}

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::HandleException(TObject* Sender)
{
    const std::exception_ptr current = std::current_exception();
    if (!current) return;
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        if (OnException) {
            OnException(Sender, e);
            return;
        }
        ShowException(e);
    } catch (...) {
        ShowException(Exception("Unknown exception"));
    }
}

void TApplication::ShowException(const std::exception& E)
{
    // A fault that repeats while its box is open (a paint that raises) is shown once.
    if (FHandlingException) return;
    const TSwapScope handling(FHandlingException, true);
    std::string text = E.what();
    MessageBox(text, FTitle, MB_OK | MB_ICONERROR);
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, UINT Flags)
{
    return ShowMessageBox(Text, Caption.empty() ? FTitle : Caption, Flags);
}
