#pragma once
// What a backend that shows windows under a window manager does beyond TBackend, and the window
// system's side of it (desktop_state.cpp).
#include "platform/backend.h"

#include <vector>

// What a top-level window is to the desktop, so that a window manager or a compositor treats it
// as such (stacking, focus, effects, task bar entry).
enum TNativeKind {
    nkNormal,     // an application's main or other window
    nkDialog,     // a message box or another window that serves its owner
    nkPopupMenu,  // an open menu
    nkTooltip,    // a hint
    nkUtility,    // a window that only draws over others (a drag outline, a shadow)
};

class TDesktopBackend {
public:
    // Brings an iconified window back (a refused iconify from outside is undone so).
    virtual void DeiconifyNativeWindow(TNativeWindow window) = 0;
    // Tells the window manager whether the window shows maximised; the geometry stays the
    // program's.
    virtual void SetNativeMaximized(TNativeWindow window, bool maximized) = 0;
    // The window's kind and the window it serves (0: none), told before it is first shown.
    virtual void SetNativeKind(TNativeWindow window, TNativeKind kind, TNativeWindow owner) = 0;
    // The pictures the desktop shows for the window (straight-alpha BGRA, any sizes).
    virtual void SetNativeIcon(TNativeWindow window, const std::vector<TPixelView>& pictures) = 0;

protected:
    ~TDesktopBackend() = default;
};

// The running window system's backend as a desktop backend, or null.
TDesktopBackend* GetDesktopBackend();

// A backend's report: the window manager shows the window in another state than the program
// last told it (a task bar iconified it, a pager maximised it, a click brought it back).
// Nothing happens when the window system is not running.
void NativeStateChanged(TNativeWindow window, bool iconic, bool maximized);

// Tells the backend what a new native window of hwnd's is to the desktop and whom it serves.
void TellNativeKind(HWND hwnd);
