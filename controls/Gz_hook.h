// SPDX-License-Identifier: MIT
#pragma once
// TGzHook: a component that sees the window messages of another component's window control,
// before and after the control itself, by subclassing the control's window. Several hooks may
// share one window: the most recently hooked sees each message first, and a hook that marks a
// message handled (MessageHandled) keeps it from the older hooks and from the window's own
// procedure. The subclass follows the control through the framework destroying and making its
// window again, and is taken off without cutting off anyone who subclassed the window later.
#include "framework/Classes.h"

#include <memory>

class TWinControl;
class TForm;
class TControlHook;

class TGzHook : public TComponent {
    QX5_CLASS(TGzHook, TComponent)
public:
    explicit TGzHook(TComponent* AOwner = nullptr);
    ~TGzHook() override;

    // Whether the hook wants to see its control's messages. Switching it on hooks the control
    // (HookControl), off unhooks it; while the hook is being read from a stream it is only stored.
    bool Active() const { return FActive; }
    virtual void SetActive(bool Value);
    // The control whose window is hooked. Assigning unhooks the previous control first and,
    // when the hook is active and loaded, hooks the new one.
    TWinControl* WinControl() const { return FWinControl; }
    void SetWinControl(TWinControl* Value);
    // Makes the control's window if it has none and subclasses it; nothing for a control that
    // is being destroyed.
    void HookControl();
    void UnhookControl();
    // Called by a message handler of the hook while the message is dispatched: the older hooks
    // and the window's own procedure do not see the message. The mark belongs to that one
    // dispatch: a message the handler sends meanwhile has its own.
    void MessageHandled();
    // The hooked control when it is a form, else null.
    TForm* GetForm() const;
    HWND GetHandle() const;

    void Loaded() override;

protected:
    friend class TControlHook;
    // The message before the window sees it. The base dispatches it to this object's own
    // message handlers (Dispatch), with Handled as the handled flag while they run.
    virtual void DoBeforeMessage(TMessage& Message, bool& Handled);
    // The message after the window answered it (Message.Result); the base does nothing.
    virtual void DoAfterMessage(TMessage& Message, bool& Handled);
    // The last hook of a window is about to leave it: the window's own procedure is put back
    // right after.
    virtual void DoBeforeDestruction();
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // What the window's hook chain may still read after a handler freed this hook.
    struct TDispatchState {
        bool Alive = true;
        bool Handled = false;
    };
    void Attach();
    void Detach();

    bool FActive = true;
    TWinControl* FWinControl = nullptr;
    std::shared_ptr<TControlHook> FControlHook;
    std::shared_ptr<TDispatchState> FState = std::make_shared<TDispatchState>();
};
