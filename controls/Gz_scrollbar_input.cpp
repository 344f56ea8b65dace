// SPDX-License-Identifier: MIT
// TGzScrollBar: the mouse (slider drag, buttons and tracks with auto-repeat) and hover.
#include "controls/Gz_scrollbar.h"

#include "controls/Gz_timer.h"
#include "framework/Forms.h"
#include "graphics/Gz_utils.h"

void TGzScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    // The base handler runs first for every button; only the left button goes on to press, drag or
    // repeat.
    TGzGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    const TPoint p{X, Y};
    FLastPoint = p;
    if (PtInSlider(p)) {
        // FDragOffset keeps the grab point: pointer coordinate along the bar less the slider's
        // start. MouseMove subtracts it again, and MouseUp resets it to -1.
        FDragOffset = Along(p) - PositionCoordinate();
        FHoverSlider = true;
        // A slider press first announces tracking at the unchanged position and repaints the
        // slider as pressed.
        ScrollTo(kscTrack, FPosition);
        Repaint();
    }
    FPressFirstBtn = FShowButtons && PtInLeftTopBtn(p);
    FPressSecondBtn = FShowButtons && PtInRightBottomBtn(p);
    // The track flags are set only when no drag is in progress, so a slider press never also
    // pages.
    FPressFirstTrack = !Tracking() && PtInLeftTopTrack(p);
    FPressSecondTrack = !Tracking() && PtInRightBottomTrack(p);
    // A press on none of the buttons or tracks ends here, with no hover update and no auto-repeat.
    if (!FPressFirstBtn && !FPressSecondBtn && !FPressFirstTrack && !FPressSecondTrack) return;
    UpdateHover(p);
    Repaint();
    // StartRepeat takes the first step at once, so a click always moves one step even when
    // released before the delay.
    StartRepeat();
}

void TGzScrollBar::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
    TGzGraphicControl::MouseMove(Shift, X, Y);
    const TPoint p{X, Y};
    FLastPoint = p;
    if (Tracking()) {
        const TRect b = GetBackgroundRect();
        const int32_t first = Vertical() ? b.Top : b.Left;
        const int32_t last = Vertical() ? b.Bottom : b.Right;
        // The slider's new start is held inside the background. std::max keeps the upper bound
        // from falling below the lower one when the bar is tiny. Example: first 16, last 200,
        // along 50, offset 10 gives start 40.
        const int32_t start = std::clamp(Along(p) - FDragOffset, first, std::max(first, last));
        int32_t pos = CoordinatePosition(start);
        Scroll(kscTrack, pos);
        // The handler's answer is not used while dragging: the slider follows the pointer.
        SetPosition(CoordinatePosition(start));
    }
    // Repaints only when some hover flag actually changed.
    if (UpdateHover(p)) Repaint();
}

void TGzScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    TGzGraphicControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    // A drag ends with a final position notification, sent before FDragOffset is reset.
    if (Tracking()) ScrollTo(kscPosition, FPosition);
    FDragOffset = -1;
    FPressFirstBtn = FPressSecondBtn = FPressFirstTrack = FPressSecondTrack = false;
    // The timer keeps running while an auto-scroll flag is set, though the press flags are
    // cleared.
    if (!FAutoScrollUp && !FAutoScrollDown) StopRepeat();
    // End-of-scroll is sent on every left release, pressed part or not.
    ScrollTo(kscEndScroll, FPosition);
    Repaint();
}

void TGzScrollBar::MouseLeave()
{
    TGzGraphicControl::MouseLeave();
    // MouseLeave repaints only if something was shown as hovered.
    const bool any = FHoverSlider || FHoverFirstBtn || FHoverSecondBtn || FHoverFirstTrack || FHoverSecondTrack;
    FHoverSlider = FHoverFirstBtn = FHoverSecondBtn = FHoverFirstTrack = FHoverSecondTrack = false;
    if (any) Repaint();
}

void TGzScrollBar::CMEnabledChanged(TMessage& Message)
{
    TGzGraphicControl::CMEnabledChanged(Message);
    Repaint();
}

bool TGzScrollBar::UpdateHover(TPoint P)
{
    // During a drag the slider counts as hovered even when the pointer has left it.
    const bool slider = Tracking() || PtInSlider(P);
    const bool first = FShowButtons && PtInLeftTopBtn(P);
    const bool second = FShowButtons && PtInRightBottomBtn(P);
    const bool firstTrack = PtInLeftTopTrack(P);
    const bool secondTrack = PtInRightBottomTrack(P);
    const bool changed = slider != FHoverSlider || first != FHoverFirstBtn || second != FHoverSecondBtn ||
                         firstTrack != FHoverFirstTrack || secondTrack != FHoverSecondTrack;
    FHoverSlider = slider;
    FHoverFirstBtn = first;
    FHoverSecondBtn = second;
    FHoverFirstTrack = firstTrack;
    FHoverSecondTrack = secondTrack;
    return changed;
}

bool TGzScrollBar::ButtonPressed(bool First) const
{
    // A button looks pressed, and RepeatStep steps it, only while the pointer is still over the
    // button that was pressed; sliding off pauses it without releasing.
    return First ? FPressFirstBtn && FHoverFirstBtn : FPressSecondBtn && FHoverSecondBtn;
}

// This is false until the first repeat creates the timer.
bool TGzScrollBar::Repeating() const { return FRepeatTimer && FRepeatTimer->Running(); }

void TGzScrollBar::StartRepeat()
{
    // One step at once, the next after the keyboard delay, then at the keyboard speed.
    RepeatStep();
    // The timer is armed only while a button or track is held.
    if (!FPressFirstBtn && !FPressSecondBtn && !FPressFirstTrack && !FPressSecondTrack) return;
    // The timer is made once and reused; it is owned by the control, so its callback cannot
    // outlive the captured this.
    if (!FRepeatTimer) FRepeatTimer = std::make_unique<TGzWindowTimer>([this] { RepeatStep(); });
    // The flag marks that the current interval is the initial delay.
    FRepeatDelayed = true;
    FRepeatTimer->Start(static_cast<uint32_t>(GetKeyBoardDelayInterval()));
}

void TGzScrollBar::StopRepeat()
{
    if (FRepeatTimer) FRepeatTimer->Stop();
    FRepeatDelayed = false;
}

void TGzScrollBar::RepeatStep()
{
    try {
        // The first tick after the delay restarts the timer at the faster speed interval; later
        // ticks leave it alone.
        if (FRepeatDelayed && FRepeatTimer && FRepeatTimer->Running()) {
            FRepeatDelayed = false;
            FRepeatTimer->Start(static_cast<uint32_t>(GetKeyBoardSpeedInterval()));
        }
        // The first button or upward auto-scroll wins over the second; each is sent as an imitated
        // arrow key.
        if (ButtonPressed(true) || FAutoScrollUp) {
            ImitateKeyDown(VK_LEFT);
        } else if (ButtonPressed(false) || FAutoScrollDown) {
            ImitateKeyDown(VK_RIGHT);
        } else if (FPressFirstTrack || FPressSecondTrack) {
            // The tracks change as the slider moves: paging stops once the slider reaches the
            // pointer.
            const bool first = PtInLeftTopTrack(FLastPoint);
            const bool second = PtInRightBottomTrack(FLastPoint);
            // Track hover is refreshed here because the slider moves under a still pointer, so
            // MouseMove would never see the change.
            const bool changed = first != FHoverFirstTrack || second != FHoverSecondTrack;
            FHoverFirstTrack = first;
            FHoverSecondTrack = second;
            // A track pages only while the pointer is still on the side of the slider that was
            // pressed.
            if (FPressFirstTrack && first) ImitateKeyDown(VK_PRIOR);
            else if (FPressSecondTrack && second) ImitateKeyDown(VK_NEXT);
            if (changed) Repaint();
        }
    } catch (...) {
        // A failing step stops the repeat so the timer does not fire it again and again; the error
        // then goes to the application's handler.
        StopRepeat();
        if (Application) Application->HandleException(this);
    }
}
