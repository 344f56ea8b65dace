// SPDX-License-Identifier: MIT
// The application minimised and restored as a whole, and its activation as the user sees it:
// active while any of its windows is, inactive once the activation leaves them all.
#include "framework/Forms.h"

void TApplication::Minimize()
{
    if (FMinimized) return;
    FMinimized = true;
    if (FMainForm && FMainForm->HandleAllocated() && !IsIconic(FMainForm->WindowHandle()))
        ShowWindow(FMainForm->WindowHandle(), SW_MINIMIZE);
    OnMinimize(this);
}

void TApplication::Restore()
{
    if (!FMinimized) return;
    FMinimized = false;
    if (FMainForm && FMainForm->HandleAllocated() && IsIconic(FMainForm->WindowHandle()))
        ShowWindow(FMainForm->WindowHandle(), SW_RESTORE);
    OnRestore(this);
}

void TApplication::MainFormSized(WPARAM Kind)
{
    // The main window minimised or restored by the user (its frame, the window manager) is the
    // application's state too; Minimize and Restore have set it already when they did it.
    if (Kind == SIZE_MINIMIZED && !FMinimized) {
        FMinimized = true;
        OnMinimize(this);
    } else if (Kind != SIZE_MINIMIZED && FMinimized) {
        FMinimized = false;
        OnRestore(this);
    }
}

void TApplication::FormActivated(bool Activated, HWND Other)
{
    if (Activated && !FActive) {
        FActive = true;
        OnActivate(this);
    } else if (!Activated && FActive && !Other) {
        // Every window of the window system is this program's: only a null other window means
        // the activation left the program.
        FActive = false;
        OnDeactivate(this);
    }
}
