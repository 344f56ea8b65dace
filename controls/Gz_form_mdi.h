// SPDX-License-Identifier: MIT
#pragma once
// The skinned form's MDI duties: an MDI form's client window erases through the form's erase
// path, so that the themed background runs on under it; an MDI child's window states are its
// MDI form's; the window menu and the cascade and tile actions go to the host form.
#include "platform/types.h"
#include "platform/window_proc.h"

class TCustomForm;
class TMenuItem;
enum TGzWindowState : uint8_t;

// What the MDI duties ask of the form (the skinned form answers it).
class TGzFormMDIHost {
public:
    virtual HWND Window() const = 0;
    virtual TCustomForm* HostForm() const = 0;
    virtual TMenuItem* WindowMenu() const = 0;
    // The present state becomes the previous one, To the present.
    virtual void EnterState(TGzWindowState To) = 0;
    // Set as it stands, without acting on the window.
    virtual void ForceWindowState(TGzWindowState Value) = 0;
    virtual void InvalidateNow() = 0;
    virtual void UpdateNonClientArea() = 0;

protected:
    ~TGzFormMDIHost() = default;
};

class TGzFormMDIFeature {
public:
    explicit TGzFormMDIFeature(TGzFormMDIHost& Host) : FHost(Host) {}
    TGzFormMDIFeature(const TGzFormMDIFeature&) = delete;
    TGzFormMDIFeature& operator=(const TGzFormMDIFeature&) = delete;

    // Subclasses an MDI form's client window (again, when the form made a new one); nothing on
    // other forms.
    void HookClient();
    // After the window changed: a window made again (a new border style) came with a new client
    // window.
    void WindowChanged();
    void UnhookClient();
    // Repaints an MDI form's client window (after a theme change).
    void InvalidateClient();
    // Gives an MDI form's host its window menu (once loaded).
    void WireWindowMenu();
    void Cascade();
    void Tile();
    // Whether the host is an MDI form whose active child fills its client.
    bool ActiveChildMaximized() const;
    // Performs a state action of an MDI child through its MDI form; false for other forms.
    bool ChildStateAction(TGzWindowState Value);
    // The screen rectangle an MDI child lives in (empty for other forms).
    TRect ChildArea() const;

private:
    LRESULT ClientMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);

    TGzFormMDIHost& FHost;
    HWND FClient;
    bool FMDIForm = false;  // the host is an MDI form (its client window may be made again)
    TWindowProc FClientProc, FClientPrevious;
};
