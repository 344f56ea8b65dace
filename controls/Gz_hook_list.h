// SPDX-License-Identifier: MIT
#pragma once
// The machinery behind TGzHook: one TControlHook per hooked window control, which subclasses
// the control's window and runs each message through the hooks, and the process's THookList,
// which owns the control hooks and a hidden window for the work that must wait until the
// current message is over (subclassing a window made again, freeing a control hook left empty).
#include "controls/Gz_hook.h"
#include "framework/Controls.h"

#include <memory>
#include <vector>

// Posted to the hook list's window with the control hook in LParam.
constexpr UINT GZM_REHOOK = 0xB0DE;           // the control's window was destroyed: subclass its new one
constexpr UINT GZM_FREECONTROLHOOK = 0xB0DF;  // the control hook was left without hooks: free it

class TControlHook : public std::enable_shared_from_this<TControlHook> {
public:
    explicit TControlHook(TWinControl* Control);
    ~TControlHook();
    TControlHook(const TControlHook&) = delete;
    TControlHook& operator=(const TControlHook&) = delete;

    // Null once the control is gone.
    TWinControl* Control() const { return FControl; }
    bool Empty() const { return FHooks.empty(); }
    bool Contains(const TGzHook* Hook) const;
    // The most recently added hook still present.
    TGzHook* LastHook() const { return FHooks.empty() ? nullptr : FHooks.back().Hook; }
    // The window the subclass sits on (null when none).
    HWND HookedWindow() const;

    // Adds the hook (once) and subclasses the control's window.
    void Add(TGzHook* Hook);
    // Takes the hook out; the last one to leave puts the window's procedure back (when it is
    // still ours) after that hook's DoBeforeDestruction.
    void Remove(TGzHook* Hook);
    // Subclasses the control's current window, making it when the control has none and
    // MakeWindow is set; nothing when the window already runs through this control hook.
    void Install(bool MakeWindow);
    // Takes the subclass off: the remembered procedure goes back when the window's procedure is
    // still ours; otherwise whoever subclassed after us keeps theirs and ours only passes on.
    void Uninstall();
    // The process is ending: let go of windows and control without calling them.
    void Abandon();

private:
    struct TEntry {
        TGzHook* Hook;
        std::shared_ptr<TGzHook::TDispatchState> State;
    };
    struct TSubclass;

    LRESULT WindowProc(const TSubclass& Subclass, HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
    // Runs the message through the hooks, newest first; answers whether one handled it.
    bool Pass(TMessage& Message, bool Before);
    bool PassesAllowed() const;
    void ControlMessage(TMessage& Message, const TWndMethod& Next);
    void WatchControl();
    void UnwatchControl();
    void ControlGone();

    TWinControl* FControl;
    std::vector<TEntry> FHooks;  // oldest first
    std::shared_ptr<TSubclass> FSubclass;
    TWndMethod FWatcher;
    TWindowProc FOwnProc;
    bool FDestroying = false;
};

class THookList {
public:
    // The process's list, made on first use.
    static THookList& Instance();
    ~THookList();

    std::shared_ptr<TControlHook> Find(const TWinControl* Control) const;
    std::shared_ptr<TControlHook> FindOrCreate(TWinControl* Control);
    bool Contains(const TControlHook* ControlHook) const;
    void Remove(const TControlHook* ControlHook);
    int Count() const { return static_cast<int>(FItems.size()); }
    // Posts a message about ControlHook to the list's window (made when missing).
    void PostDeferred(UINT Msg, TControlHook* ControlHook);

private:
    THookList() = default;
    LRESULT WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);

    std::vector<std::shared_ptr<TControlHook>> FItems;
    HWND FWindow;
    TWindowProc FWindowProc;
};
