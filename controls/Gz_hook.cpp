// SPDX-License-Identifier: MIT
// TGzHook, TControlHook and THookList: window hooks shared by several components.
#include "controls/Gz_hook_list.h"

#include "framework/Forms.h"
#include "framework/SwapScope.h"
#include "framework/TypInfo.h"

#include <algorithm>
#include <utility>

namespace {

LRESULT CallPrevious(const TWindowProc& Previous, HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    return Previous ? CallWindowProc(Previous, Window, Msg, WParam, LParam)
                    : DefWindowProc(Window, Msg, WParam, LParam);
}

// Called inside a catch block: a hook's fault is shown the way every message handler's is, and
// the message goes on.
void ReportException(TObject* Sender)
{
    if (Application) Application->HandleException(Sender);
}

bool BeingDestroyed(const TComponent* Component) { return Component->ComponentState().Contains(csDestroying); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// TGzHook

TClass TGzHook::StaticClass()
{
    static const TClassInfo Info =
        TClassBuilder<TGzHook>().Bool("Active", &TGzHook::Active, &TGzHook::SetActive, true).Build();
    return &Info;
}

TGzHook::TGzHook(TComponent* AOwner) : TComponent(AOwner) {}

TGzHook::~TGzHook()
{
    FState->Alive = false;
    UnhookControl();
    FWinControl = nullptr;
}

void TGzHook::SetActive(bool Value)
{
    if (ComponentState().Contains(csLoading)) {
        FActive = Value;
        return;
    }
    if (Value) HookControl();
    else UnhookControl();
}

void TGzHook::SetWinControl(TWinControl* Value)
{
    if (Value == FWinControl) return;
    if (FWinControl) {
        Detach();
        RemoveFreeNotification(FWinControl);
    }
    FWinControl = Value;
    if (!Value) return;
    FreeNotification(Value);
    if (FActive && !ComponentState().Contains(csLoading)) Attach();
}

void TGzHook::HookControl()
{
    FActive = true;
    Attach();
}

void TGzHook::UnhookControl()
{
    Detach();
    FActive = false;
}

void TGzHook::Attach()
{
    if (!FWinControl || BeingDestroyed(FWinControl) || BeingDestroyed(this)) return;
    if (FControlHook && FControlHook->Control() != FWinControl) Detach();
    if (!FControlHook) FControlHook = THookList::Instance().FindOrCreate(FWinControl);
    FControlHook->Add(this);
}

void TGzHook::Detach()
{
    // The control hook may leave the list here: keep it for the call.
    if (const std::shared_ptr<TControlHook> controlHook = std::move(FControlHook)) controlHook->Remove(this);
}

void TGzHook::MessageHandled() { FState->Handled = true; }

TForm* TGzHook::GetForm() const { return dynamic_cast<TForm*>(FWinControl); }

HWND TGzHook::GetHandle() const { return FWinControl ? FWinControl->WindowHandle() : HWND{}; }

void TGzHook::Loaded()
{
    TComponent::Loaded();
    if (FActive) Attach();
}

void TGzHook::DoBeforeMessage(TMessage& Message, bool& Handled)
{
    // A handler may free this hook (and the form with it): the flag outlives it. A handler may
    // also send another message to the window: the mark of the dispatch it interrupted is put
    // back afterwards, so neither dispatch's mark leaks into the other.
    const std::shared_ptr<TDispatchState> state = FState;
    const TSwapScope mark(state->Handled, Handled);
    Dispatch(Message);
    Handled = state->Handled;
}

void TGzHook::DoAfterMessage(TMessage&, bool&) {}

void TGzHook::DoBeforeDestruction() {}

void TGzHook::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent == FWinControl) {
        // The control is past its window-control part by now: only its component state is read.
        Detach();
        FWinControl = nullptr;
    }
    TComponent::Notification(AComponent, Operation);
}

// ---------------------------------------------------------------------------------------------
// TControlHook

// One installation of the subclass on one window. The window keeps it through the procedure
// it calls; once taken off (Owner reset) it only passes messages on, for anyone who subclassed
// the window after us and still calls it.
struct __attribute__((visibility("hidden"))) TControlHook::TSubclass {
    std::weak_ptr<TControlHook> Owner;
    HWND Window;
    TWindowProc Previous;
};

TControlHook::TControlHook(TWinControl* Control) : FControl(Control) {}

TControlHook::~TControlHook()
{
    if (FSubclass) FSubclass->Owner.reset();
}

bool TControlHook::Contains(const TGzHook* Hook) const
{
    return std::any_of(FHooks.begin(), FHooks.end(), [&](const TEntry& e) { return e.Hook == Hook; });
}

HWND TControlHook::HookedWindow() const { return FSubclass ? FSubclass->Window : HWND{}; }

bool TControlHook::PassesAllowed() const
{
    return !FHooks.empty() && FControl && !FDestroying && !BeingDestroyed(FControl);
}

void TControlHook::Add(TGzHook* Hook)
{
    if (!Contains(Hook)) {
        FHooks.push_back({Hook, Hook->FState});
        if (FHooks.size() == 1) WatchControl();
    }
    Install(true);
}

void TControlHook::Remove(TGzHook* Hook)
{
    auto it = std::find_if(FHooks.begin(), FHooks.end(), [&](const TEntry& e) { return e.Hook == Hook; });
    if (it == FHooks.end()) return;
    if (FHooks.size() == 1 && FSubclass) {
        try {
            Hook->DoBeforeDestruction();
        } catch (...) {
            ReportException(Hook);
        }
        // The handler may have re-entered and changed the list.
        it = std::find_if(FHooks.begin(), FHooks.end(), [&](const TEntry& e) { return e.Hook == Hook; });
        if (it == FHooks.end()) return;
    }
    FHooks.erase(it);
    if (!FHooks.empty()) return;
    Uninstall();
    UnwatchControl();
    if (!FControl || FDestroying) return;
    if (BeingDestroyed(FControl)) ControlGone();
    else THookList::Instance().PostDeferred(GZM_FREECONTROLHOOK, this);
}

void TControlHook::ControlGone()
{
    // Nothing may reach the control from here on; the list lets go of us (callers hold us).
    FControl = nullptr;
    THookList::Instance().Remove(this);
}

void TControlHook::Install(bool MakeWindow)
{
    if (FDestroying || !FControl || FHooks.empty() || BeingDestroyed(FControl)) return;
    if (!FControl->HandleAllocated()) {
        if (!MakeWindow) return;
        FControl->HandleNeeded();
        // Making the window ran messages: a handler may have unhooked everything.
        if (FDestroying || !FControl || FHooks.empty()) return;
    }
    const HWND window = FControl->WindowHandle();
    if (!window) return;
    const TWindowProc current = GetWindowProc(window);
    if (FSubclass && FSubclass->Window == window && current == FOwnProc) return;
    // Our subclass is on a window that went, or someone subclassed over it: the old one becomes
    // a plain pass-through and a new one goes on top.
    Uninstall();
    auto subclass = std::make_shared<TSubclass>(TSubclass{weak_from_this(), window, current});
    FOwnProc = TWindowProc([subclass](HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
        if (const std::shared_ptr<TControlHook> owner = subclass->Owner.lock())
            return owner->WindowProc(*subclass, Window, Msg, WParam, LParam);
        return CallPrevious(subclass->Previous, Window, Msg, WParam, LParam);
    });
    FSubclass = subclass;
    SetWindowProc(window, FOwnProc);
}

void TControlHook::Uninstall()
{
    if (!FSubclass) return;
    const std::shared_ptr<TSubclass> subclass = std::move(FSubclass);
    subclass->Owner.reset();
    if (IsWindow(subclass->Window) && GetWindowProc(subclass->Window) == FOwnProc)
        SetWindowProc(subclass->Window, subclass->Previous);
    FOwnProc = {};
}

void TControlHook::Abandon()
{
    FDestroying = true;
    if (FSubclass) FSubclass->Owner.reset();
    FSubclass.reset();
    FControl = nullptr;
}

LRESULT TControlHook::WindowProc(const TSubclass& Subclass, HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    TMessage message{Msg, WParam, LParam, 0};
    bool handled = false;
    if (Msg != WM_QUIT && PassesAllowed()) handled = Pass(message, true);
    if (!handled || Msg == WM_DESTROY) {
        // A handler that freed the form took the window with it: nobody is left to answer.
        if (IsWindow(Window)) {
            const TWindowProc previous = Subclass.Previous;
            message.Result = CallPrevious(previous, Window, message.Msg, message.WParam, message.LParam);
        }
        if (PassesAllowed()) Pass(message, false);
    }
    if (Msg == WM_DESTROY && FSubclass.get() == &Subclass) {
        Uninstall();
        // The framework may make the control's window again: subclass it once this is over.
        if (!FDestroying && FControl && !BeingDestroyed(FControl)) THookList::Instance().PostDeferred(GZM_REHOOK, this);
    }
    return message.Result;
}

bool TControlHook::Pass(TMessage& Message, bool Before)
{
    // Handlers may add, remove or free hooks (and the control): walk a copy and call only those
    // still here.
    const std::vector<TEntry> snapshot = FHooks;
    bool handled = false;
    for (auto it = snapshot.rbegin(); it != snapshot.rend() && !handled; ++it) {
        if (!it->State->Alive || !Contains(it->Hook)) continue;
        try {
            if (Before) it->Hook->DoBeforeMessage(Message, handled);
            else it->Hook->DoAfterMessage(Message, handled);
        } catch (...) {
            ReportException(it->State->Alive ? it->Hook : nullptr);
            break;
        }
        if (!PassesAllowed()) break;
    }
    return handled;
}

void TControlHook::WatchControl()
{
    // The control's own message procedure tells of new windows (WM_CREATE) and of windows the
    // framework made again (CM_RECREATEWND), so the subclass follows at once instead of leaving
    // the new window unhooked until the posted re-hook arrives.
    auto next = std::make_shared<TWndMethod>();
    const std::weak_ptr<TControlHook> self = weak_from_this();
    FWatcher = TWndMethod([self, next](TMessage& Message) {
        if (const std::shared_ptr<TControlHook> me = self.lock()) me->ControlMessage(Message, *next);
        else if (const TWndMethod pass = *next) pass(Message);
    });
    *next = FControl->HookWindowProc(FWatcher);
}

void TControlHook::UnwatchControl()
{
    if (FWatcher && FControl && !BeingDestroyed(FControl)) FControl->UnhookWindowProc(FWatcher);
    FWatcher = {};
}

void TControlHook::ControlMessage(TMessage& Message, const TWndMethod& Next)
{
    const TWndMethod next = Next;
    if (Message.Msg != CM_RECREATEWND) {
        if (next) next(Message);
        if (Message.Msg == WM_CREATE) Install(false);
        return;
    }
    // The hooks missed the new window's creation messages: they hear of it here (a frame hook
    // asks for its frame to be measured again).
    Install(false);
    const std::shared_ptr<TControlHook> keep = shared_from_this();
    const bool handled = PassesAllowed() && Pass(Message, true);
    if (handled) return;
    if (next) next(Message);
    if (PassesAllowed()) Pass(Message, false);
}

// ---------------------------------------------------------------------------------------------
// THookList

THookList& THookList::Instance()
{
    static THookList list;
    return list;
}

THookList::~THookList()
{
    // The process is ending: the window system may be gone already, so no window is touched.
    for (const auto& item : FItems) item->Abandon();
}

std::shared_ptr<TControlHook> THookList::Find(const TWinControl* Control) const
{
    for (const auto& item : FItems)
        if (item->Control() == Control) return item;
    return nullptr;
}

std::shared_ptr<TControlHook> THookList::FindOrCreate(TWinControl* Control)
{
    if (std::shared_ptr<TControlHook> found = Find(Control)) return found;
    // Control hooks left empty wait for their posted free, which never comes when the window
    // system stopped meanwhile; nothing needs them (a running procedure holds its own).
    std::erase_if(FItems, [](const auto& item) { return item->Empty(); });
    FItems.push_back(std::make_shared<TControlHook>(Control));
    return FItems.back();
}

bool THookList::Contains(const TControlHook* ControlHook) const
{
    return std::any_of(FItems.begin(), FItems.end(), [&](const auto& item) { return item.get() == ControlHook; });
}

void THookList::Remove(const TControlHook* ControlHook)
{
    auto it = std::find_if(FItems.begin(), FItems.end(), [&](const auto& item) { return item.get() == ControlHook; });
    if (it != FItems.end()) FItems.erase(it);
}

void THookList::PostDeferred(UINT Msg, TControlHook* ControlHook)
{
    if (!WindowSystemRunning()) return;
    if (!IsWindow(FWindow) || GetWindowProc(FWindow) != FWindowProc) {
        TCreateWindowParams params;
        params.ClassName = "THookList";
        params.Style = WS_POPUP;  // never shown
        FWindowProc = TWindowProc([this](HWND Window, UINT M, WPARAM WParam, LPARAM LParam) {
            return WindowProc(Window, M, WParam, LParam);
        });
        params.Proc = FWindowProc;
        FWindow = CreateWindowEx(params);
    }
    PostMessage(FWindow, Msg, 0, reinterpret_cast<LPARAM>(ControlHook));
}

LRESULT THookList::WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (Msg != GZM_REHOOK && Msg != GZM_FREECONTROLHOOK) return DefWindowProc(Window, Msg, WParam, LParam);
    // The pointer is only compared until it is found in the list: it may be long gone.
    const auto* target = reinterpret_cast<const TControlHook*>(LParam);
    auto it = std::find_if(FItems.begin(), FItems.end(), [&](const auto& item) { return item.get() == target; });
    if (it == FItems.end()) return 0;
    const std::shared_ptr<TControlHook> controlHook = *it;
    try {
        if (Msg == GZM_REHOOK) controlHook->Install(false);
        else if (controlHook->Empty()) Remove(controlHook.get());
    } catch (...) {
        ReportException(nullptr);
    }
    return 0;
}
