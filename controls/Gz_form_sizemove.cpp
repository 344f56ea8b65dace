// SPDX-License-Identifier: MIT
// The skinned frame's mouse: caption buttons pressed and released, moving and sizing with the
// frame's own pointer grab (the platform never sees a frame press, so its move/size loop never
// runs), the caption double-click and the system commands that change the window state.
#include "controls/Gz_form.h"

#include "controls/Gz_form_drag.h"
#include "controls/Gz_form_frame.h"
#include "controls/Gz_form_menus.h"
#include "framework/Forms.h"
#include "framework/SizeConstraints.h"
#include "platform/system_metrics.h"
#include "platform/window.h"

#include <algorithm>

void TGzDefaultForm::WMNCMouseMove(TMessage& Message)
{
    SetHandled();
    const TPoint p = LParamToPoint(Message.LParam);
    if (FDrag->MovingSizing()) return FDrag->MoveTo(p);
    SetHotPart(PartAtScreen(p));
}

void TGzDefaultForm::WMNCLButtonDown(TMessage& Message)
{
    const TPoint p = LParamToPoint(Message.LParam);
    const TgzWindowHitTest part = PartAtScreen(p);
    if (!IsCaptionButtonPart(part) && !IsFrameDragPart(part)) return;
    SetHandled();
    const HWND h = GetHandle();
    if (h && GetActiveWindow() != h) SetActiveWindow(h);
    FPressedPart = part;
    FHotPart = part;
    SyncHoverTimer();
    if (part == kwhtSysMenu) FMenus->IconPressed();
    FLeftButtonDown = true;
    if (IsFrameDragPart(part)) FDrag->Begin(p);
    if (h) SetCapture(h);
    UpdateNonClientArea();
}

void TGzDefaultForm::EndDrag(TPoint Screen)
{
    FDrag->End(Screen);
    const HWND h = GetHandle();
    FLeftButtonDown = false;
    FPressedPart = kwhtClient;
    if (h && GetCapture() == h) ReleaseCapture();
    UpdateNonClientArea();
}

void TGzDefaultForm::DragCaptureLost()
{
    if (!FDrag->CaptureLost()) return;
    FLeftButtonDown = false;
    FPressedPart = kwhtClient;
    UpdateNonClientArea();
}

void TGzDefaultForm::WMNCLButtonUp(TMessage& Message)
{
    if (!FLeftButtonDown) return;
    SetHandled();
    WMLButtonUp(Message);
}

void TGzDefaultForm::WMNCLButtonDblClk(TMessage& Message)
{
    const TPoint p = LParamToPoint(Message.LParam);
    const TgzWindowHitTest part = PartAtScreen(p);
    // A quick second click on a caption button presses it again.
    if (IsCaptionButtonPart(part) && part != kwhtSysMenu) return WMNCLButtonDown(Message);
    if (part == kwhtSysMenu) {
        SetHandled();
        return Close();
    }
    if (part != kwhtCaption) return;
    SetHandled();
    if (!FBorderIcons.Contains(kbiMaximize)) return;
    if (FWindowState == kwsMinimized) Restore();
    else Maximize();
}

void TGzDefaultForm::WMMouseMove(TMessage& Message)
{
    if (!FLeftButtonDown) return;
    TPoint p = LParamToPoint(Message.LParam);
    if (Message.Msg == WM_MOUSEMOVE) {
        if (const HWND h = GetHandle()) ClientToScreen(h, p);
    }
    if (FDrag->MovingSizing()) return FDrag->MoveTo(p);
    // While a caption button is held the pointer's part decides whether it shows pressed.
    SetHotPart(PartAtScreen(p));
}

void TGzDefaultForm::WMLButtonUp(TMessage& Message)
{
    if (!FLeftButtonDown) return;
    const HWND h = GetHandle();
    TPoint p = LParamToPoint(Message.LParam);
    if (Message.Msg == WM_LBUTTONUP && h) ClientToScreen(h, p);
    if (FDrag->MovingSizing()) return EndDrag(p);
    FLeftButtonDown = false;
    if (h && GetCapture() == h) ReleaseCapture();
    const TgzWindowHitTest pressed = FPressedPart;
    FPressedPart = kwhtClient;
    FHotPart = PartAtScreen(p);
    SyncHoverTimer();
    UpdateNonClientArea();
    // A button released anywhere but over itself does nothing.
    if (FHotPart == pressed) CaptionButtonClicked(pressed);
}

void TGzDefaultForm::CaptionButtonClicked(TgzWindowHitTest Part)
{
    switch (Part) {
    case kwhtCloseButton: Close(); break;
    // The button of a minimized window shows "restore".
    case kwhtMinButton: FWindowState == kwsMinimized ? Restore() : Minimize(); break;
    case kwhtMaxButton: Maximize(); break;
    case kwhtRollButton: Rollup(); break;
    case kwhtHelpButton: Help(); break;
    case kwhtSysMenu: {
        // The menu hangs from the icon's bottom-left corner.
        const TRect icon = GetCaptionButtonRect(kbiSystemMenu);
        const HWND h = GetHandle();
        TPoint at{};
        if (!icon.IsEmpty() && h) at = {GetWindowRect(h).Left + icon.Left, GetWindowRect(h).Top + icon.Bottom};
        FMenus->OpenFromIcon(at);
        break;
    }
    default: break;
    }
}

void TGzDefaultForm::WMSysCommand(TMessage& Message)
{
    if (FMenus->KeyMenu(Message)) return;
    // The state commands are the form's: passing them on would let the platform change the
    // window even when the form's event vetoed the change.
    switch (Message.WParam & 0xFFF0) {
    case SC_RESTORE: Restore(); break;
    case SC_MINIMIZE: Minimize(); break;
    case SC_MAXIMIZE: Maximize(); break;
    case SC_GZROLLUP: Rollup(); break;
    case SC_GZMINTOTRAY: MinToTray(); break;
    // Closing goes through the form's own close, so that its event may veto it.
    case SC_CLOSE: Close(); break;
    case SC_KEYMENU:
    case SC_MOUSEMENU: SysMenu(); break;
    default: return;
    }
    SetHandled();
    Message.Result = 0;
}

void TGzDefaultForm::WMGetMinMaxInfo(TMessage& Message)
{
    auto* info = reinterpret_cast<MINMAXINFO*>(Message.LParam);
    if (!info) return;
    SetHandled();
    Message.Result = 0;
    // The frame is ours, so are its limits; a rolled-up or minimized frame is smaller on purpose.
    if (FWindowState == kwsRollup || FWindowState == kwsMinimized) info->ptMinTrackSize = {0, 0};
    else info->ptMinTrackSize = GetMinTrackSize();
    info->ptMaxTrackSize = GetMaxTrackSize();
    // A maximize the platform makes itself lands where the frame's own would.
    const TRect max = GetMaximizedRect();
    if (const HWND h = GetHandle(); h && !max.IsEmpty()) {
        const TRect work = MonitorFromRect(GetWindowRect(h)).WorkArea;
        info->ptMaxPosition = {max.Left - work.Left, max.Top - work.Top};
        info->ptMaxSize = {max.Width(), max.Height()};
    }
}

void TGzDefaultForm::WMWindowPosChanging(TMessage& Message)
{
    // Passed on: the host may still change or refuse the change; what it leaves is looked at
    // in the after-pass.
    auto* wp = reinterpret_cast<WINDOWPOS*>(Message.LParam);
    if (!wp || ((wp->flags & SWP_NOSIZE) && (wp->flags & SWP_NOMOVE))) return;
    const TPoint maxSize = GetMaxTrackSize();
    if (maxSize.X > 0) wp->cx = std::min(wp->cx, maxSize.X);
    if (maxSize.Y > 0) wp->cy = std::min(wp->cy, maxSize.Y);
    if (FWindowState == kwsRollup || FWindowState == kwsMinimized) return;
    const TPoint minSize = GetMinTrackSize();
    wp->cx = std::max(wp->cx, minSize.X);
    wp->cy = std::max(wp->cy, minSize.Y);
}

void TGzDefaultForm::MoveWindow(const TRect& R)
{
    const HWND h = GetHandle();
    if (!h) return;
    const TPoint minSize = GetMinTrackSize(), maxSize = GetMaxTrackSize();
    int w = R.Width(), hgt = R.Height();
    if (minSize.X > 0) w = std::max(w, minSize.X);
    if (maxSize.X > 0) w = std::min(w, maxSize.X);
    if (minSize.Y > 0) hgt = std::max(hgt, minSize.Y);
    if (maxSize.Y > 0) hgt = std::min(hgt, maxSize.Y);
    // R is on the screen; a child window (an MDI child) is placed in its parent's coordinates.
    TPoint at = R.TopLeft();
    if (GetWindowStyle(h) & WS_CHILD) MapWindowPoints({}, GetParent(h), &at, 1);
    SetWindowPos(h, {}, at.X, at.Y, w, hgt, SWP_NOZORDER | SWP_NOACTIVATE);
    // The window repaints while it is dragged, not once the pointer stops.
    if (FDrag->MovingSizing()) UpdateWindow(h);
}

void TGzDefaultForm::MoveWindow(int DX, int DY)
{
    if (const HWND h = GetHandle()) MoveWindow(OffsetRect(GetWindowRect(h), DX, DY));
}

TRect TGzDefaultForm::ApplyGravitation(const TRect& R) { return FDrag->ApplyGravitation(R); }

bool TGzDefaultForm::MovingSizing() const { return FDrag->MovingSizing(); }

bool TGzDefaultForm::OutlineDragging() const { return FDrag->OutlineDragging(); }
