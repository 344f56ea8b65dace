// SPDX-License-Identifier: MIT
#pragma once
// The skinned form's dragging: moving and sizing the window with the frame's own pointer grab,
// the exclusive-or outline that moves instead of the window in the border mode, snapping to
// the work area and other skinned forms, and the docked forms that travel along.
#include "platform/types.h"
#include "theme/Gz_theme_types.h"

class TCustomForm;
class TGzDragging;
class TGzGravitation;
class TGzShadow;
enum TGzWindowState : uint8_t;

// What the dragging asks of the form it drags (the skinned form answers it).
class TGzFormDragHost {
public:
    virtual HWND Window() const = 0;
    virtual TCustomForm* HostForm() const = 0;
    virtual TGzDragging* Dragging() const = 0;
    virtual TGzGravitation* Gravitation() const = 0;
    virtual TGzShadow* Shadow() const = 0;
    virtual TGzWindowState WindowState() const = 0;
    virtual bool StayOnTop() const = 0;
    // The frame part the drag started on.
    virtual TgzWindowHitTest PressedPart() const = 0;
    virtual TPoint GetMinTrackSize() = 0;
    virtual TPoint GetMaxTrackSize() = 0;
    virtual void MoveWindow(const TRect& R) = 0;
    // The frame is not painted while an outline stands for the window.
    virtual void DisableDrawing() = 0;
    virtual void EnableDrawing() = 0;
    virtual void InvalidateNow() = 0;
    // The screen rectangle an MDI child lives in (empty for other forms).
    virtual TRect MDIChildArea() const = 0;

protected:
    ~TGzFormDragHost() = default;
};

class TGzFormDragFeature {
public:
    explicit TGzFormDragFeature(TGzFormDragHost& Host) : FHost(Host) {}
    TGzFormDragFeature(const TGzFormDragFeature&) = delete;
    TGzFormDragFeature& operator=(const TGzFormDragFeature&) = delete;

    // A press on a part that moves or sizes the window, at Screen.
    void Begin(TPoint Screen);
    // The pointer at Screen while a drag runs: the window (or its outline) follows the form's
    // pressed part.
    void MoveTo(TPoint Screen);
    // The release at Screen: an outline goes and the window jumps once to where it was left.
    void End(TPoint Screen);
    // Another window took the pointer: the drag ends where the window is. False when no drag
    // was running.
    bool CaptureLost();
    bool MovingSizing() const { return FMovingSizing; }
    bool OutlineDragging() const { return FOutlineDrag; }

    // Draws R's outline on the screen with exclusive-or, erasing the outline drawn before, so
    // that the screen is restored exactly when the last one is drawn again (not while
    // maximized). R is a screen rectangle.
    void DrawOutline(const TRect& R);
    // R snapped to the work area and to the program's other skinned forms.
    TRect ApplyGravitation(const TRect& R);

private:
    // Draws the last outline again, which erases it.
    void EraseOutline();
    // Moves the other skinned forms docked to From (edge to edge) by Delta.
    void MoveDockedForms(const TRect& From, TPoint Delta);

    TGzFormDragHost& FHost;
    bool FMovingSizing = false;
    TRect FDragStart;   // the window's screen bounds at the press
    TPoint FDragPoint;  // the pointer's screen position at the press
    // Outline dragging: the outline last drawn on the screen (empty when none) and the
    // rectangle snapping measures while it runs.
    bool FOutlineDrag = false;
    TRect FOutlineRect;
    TRect FGravitationRect;
};
