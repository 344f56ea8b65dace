// SPDX-License-Identifier: MIT
// The skinned form's window states: maximize to the work area, minimize (the platform iconifies a
// top-level window), roll up to the caption and restore, each after its event had the chance
// to veto it; and closing and help from the frame.
#include "controls/Gz_form.h"

#include "controls/Gz_form_mdi.h"
#include "controls/Gz_form_tray.h"
#include "framework/Forms.h"
#include "platform/desktop.h"
#include "platform/window.h"

namespace {

// Marks the frame's own state action while it runs, so the platform's WM_SIZE echoes of it are
// not taken for a change from outside.
struct TOwnStateChange {
    int& Depth;
    explicit TOwnStateChange(int& D) : Depth(D) { ++Depth; }
    ~TOwnStateChange() { --Depth; }
    TOwnStateChange(const TOwnStateChange&) = delete;
    TOwnStateChange& operator=(const TOwnStateChange&) = delete;
};

}  // namespace

void TGzDefaultForm::EnterState(TGzWindowState To)
{
    FPreviousState = FWindowState;
    FWindowState = To;
    FPendingState = kwsNormal;
}

bool TGzDefaultForm::Vetoed(TGzFormActionEvent& Event)
{
    bool allow = true;
    Event(this, allow);
    return !allow;
}

void TGzDefaultForm::SaveNormalBounds()
{
    // A start state is performed on bounds the form never showed in the normal state.
    if (FPendingState != kwsNormal && !FStartingAction) return;
    // Loading saved them before it put the window out of sight.
    if (FStartingAction && !FNormalBounds.IsEmpty()) return;
    if (const HWND h = GetHandle()) FNormalBounds = GetWindowRect(h);
}

void TGzDefaultForm::MoveToNormalBounds(bool KeepPosition)
{
    const HWND h = GetHandle();
    if (!h) return;
    // Restoring before any bounds were saved leaves the window where and as large as it is.
    if (FNormalBounds.IsEmpty()) return;
    TRect r = FNormalBounds;
    if (KeepPosition) {
        const TRect now = GetWindowRect(h);
        r = Bounds(now.Left, now.Top, r.Width(), r.Height());
    }
    MoveWindow(r);
}

void TGzDefaultForm::PerformWindowState(TGzWindowState Value)
{
    switch (Value) {
    case kwsMaximized: Maximize(); break;
    case kwsMinimized: Minimize(); break;
    case kwsRollup: Rollup(); break;
    case kwsNormal: Restore(); break;
    case kwsTray: MinToTray(); break;
    default: break;
    }
}

void TGzDefaultForm::Maximize()
{
    const TOwnStateChange own(FOwnStateChange);
    SetHotPart(kwhtNonClient);
    if (Vetoed(OnMaximize)) return;
    if (FWindowState == kwsMaximized) return Restore();
    if (FMDI->ChildStateAction(kwsMaximized)) return;
    const HWND h = GetHandle();
    const TGzWindowState from = FWindowState;
    // Coming back from the tray the window still has the bounds it went there with.
    if (from != kwsRollup && from != kwsMinimized && from != kwsTray) SaveNormalBounds();
    FPreviousState = from;
    FWindowState = kwsMaximized;
    FPendingState = kwsNormal;
    if (h && from == kwsMinimized && IsIconic(h)) ShowWindow(h, SW_RESTORE);
    // Told before the move: a window manager places a maximised window itself, and the platform
    // leaves the placing to it where one runs.
    if (h) SetWindowShownMaximized(h, true);
    const TRect r = GetMaximizedRect();
    if (h && !r.IsEmpty()) SetWindowPos(h, {}, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateNow();
    UpdateNonClientArea();
}

// A frame of other margins may lay the maximized window out differently, and the work area may
// have moved meanwhile; an MDI child fills its client window whatever its frame.
void TGzDefaultForm::KeepMaximizedPlace()
{
    const TCustomForm* form = HostForm();
    const HWND h = GetHandle();
    if (FWindowState != kwsMaximized || !h || (form && form->FormStyle() == fsMDIChild)) return;
    const TRect r = GetMaximizedRect();
    if (!r.IsEmpty() && GetWindowRect(h) != r)
        SetWindowPos(h, {}, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TGzDefaultForm::Minimize()
{
    const TOwnStateChange own(FOwnStateChange);
    SetHotPart(kwhtNonClient);
    TCustomForm* form = HostForm();
    if (!form || (form->FormState().Contains(fsModal) && !MinimizeApplication)) return;
    // Already minimized: asking again does nothing rather than restore. The window manager
    // echoes its own iconify as a minimise, and a toggle would undo what the user just did.
    if (FWindowState == kwsMinimized) return;
    if (Vetoed(OnMinimize)) return;
    if (FMDI->ChildStateAction(kwsMinimized)) return;
    const HWND h = GetHandle();
    const TGzWindowState from = FWindowState;
    FPreviousState = from;
    // Set first: the platform's minimize reports the state back through activation.
    FWindowState = kwsMinimized;
    if (from != kwsRollup && from != kwsMaximized && from != kwsTray) SaveNormalBounds();
    FPendingState = kwsNormal;
    if (!h) return;
    if (!GetWindowOwner(h)) {
        ShowWindow(h, SW_MINIMIZE);
    } else if (MinimizeApplication && Application) {
        Application->Minimize();
    } else {
        const TRect r = GetMinimizedRect();
        SetWindowPos(h, {}, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    UpdateNonClientArea();
}

void TGzDefaultForm::Rollup()
{
    const TOwnStateChange own(FOwnStateChange);
    SetHotPart(kwhtNonClient);
    if (Vetoed(OnRollup)) return;
    if (FWindowState == kwsRollup) return Restore();
    const HWND h = GetHandle();
    const TGzWindowState from = FWindowState;
    FPreviousState = from;
    FWindowState = kwsRollup;
    if (from != kwsMinimized && from != kwsMaximized && from != kwsTray) SaveNormalBounds();
    FPendingState = kwsNormal;
    if (!h) return;
    // Told before the move: a window manager keeps a maximised window where it put it.
    SetWindowShownMaximized(h, false);
    if (from == kwsMinimized && IsIconic(h)) ShowWindow(h, SW_RESTORE);
    const TRect r = GetRollupRect();
    SetWindowPos(h, {}, 0, 0, r.Width(), r.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateNonClientArea();
}

void TGzDefaultForm::Restore()
{
    const TOwnStateChange own(FOwnStateChange);
    SetHotPart(kwhtNonClient);
    const HWND h = GetHandle();
    const TGzWindowState from = FWindowState;
    const TGzWindowState previous = FPreviousState;
    FPendingState = kwsNormal;
    if ((from == kwsMaximized || from == kwsMinimized) && FMDI->ChildStateAction(kwsNormal)) return;
    switch (from) {
    case kwsMinimized:
        // Back to the state it was minimized from; those actions leave the saved bounds alone
        // because they come from the minimized state.
        if (previous == kwsMaximized || previous == kwsRollup) {
            if (previous == kwsMaximized) Maximize();
            else Rollup();
            if (FWindowState != kwsMinimized) FPreviousState = kwsNormal;
            return;
        }
        // Normal first: the restore reaches the application's restore event, which must find
        // the form restored already.
        FWindowState = kwsNormal;
        if (h && IsIconic(h)) ShowWindow(h, SW_RESTORE);
        MoveToNormalBounds(false);
        break;
    case kwsTray: FTray->RestoreFromTray(previous); return;
    case kwsRollup:
        FWindowState = kwsNormal;
        // Rolled up from a window as wide as the maximised one: it was maximised in effect.
        if (previous == kwsMaximized || GetMaximizedRect().Width() == FrameWidth()) {
            Maximize();
            FPreviousState = kwsNormal;
            return;
        }
        MoveToNormalBounds(true);
        break;
    case kwsMaximized:
        FWindowState = kwsNormal;
        if (h) SetWindowShownMaximized(h, false);
        // Maximized by the platform: it alone knows the normal place.
        if (h && IsZoomed(h)) ShowWindow(h, SW_RESTORE);
        MoveToNormalBounds(false);
        if (previous == kwsRollup) {
            Rollup();
            return;
        }
        // Kept: the screen copy must not take the maximised window's pixels for the desktop.
        FPreviousState = kwsMaximized;
        InvalidateNow();
        UpdateNonClientArea();
        return;
    default:
        FWindowState = kwsNormal;
        MoveToNormalBounds(false);
        break;
    }
    FPreviousState = kwsNormal;
    UpdateNonClientArea();
}

void TGzDefaultForm::Close()
{
    if (Vetoed(OnClose)) return;
    TCustomForm* form = HostForm();
    if (!form) return;
    if (form->FormState().Contains(fsModal)) form->SetModalResult(mrCancel);
    else form->Close();
}

void TGzDefaultForm::Help()
{
    if (const HWND h = GetHandle()) SendMessage(h, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
}

void TGzDefaultForm::PlatformSized(WPARAM Kind)
{
    // Only a change of the platform's own state says something: the frame maximizes and rolls
    // up by moving the window, which the platform reports as a restored size.
    if (Kind == FPlatformSizeKind || (Kind != SIZE_RESTORED && Kind != SIZE_MINIMIZED && Kind != SIZE_MAXIMIZED))
        return;
    const WPARAM was = FPlatformSizeKind;
    FPlatformSizeKind = Kind;
    if (FOwnStateChange > 0 || FWindowState == kwsTray) return;
    const TGzWindowState from = FWindowState;
    switch (Kind) {
    case SIZE_MINIMIZED:
        if (from == kwsMinimized) return;
        // The platform keeps the window's rectangle while it is iconic.
        if (from == kwsNormal) SaveNormalBounds();
        FPreviousState = from;
        FWindowState = kwsMinimized;
        break;
    case SIZE_MAXIMIZED:
        if (from == kwsMaximized) return;
        // The platform moved the window already and keeps its normal place itself.
        FNormalBounds = {};
        FPreviousState = from;
        FWindowState = kwsMaximized;
        break;
    default:
        if (was == SIZE_MINIMIZED && from == kwsMinimized) {
            // The platform gives back the rectangle the window had when it was minimized: the
            // state it was minimized from, maximized and rolled up included.
            FWindowState = FPreviousState == kwsMaximized || FPreviousState == kwsRollup ? FPreviousState : kwsNormal;
        } else if (was == SIZE_MAXIMIZED && from == kwsMaximized) {
            FWindowState = kwsNormal;
        } else {
            return;
        }
        FPreviousState = kwsNormal;
        break;
    }
    SetHotPart(kwhtNonClient);
    UpdateNonClientArea();
}
