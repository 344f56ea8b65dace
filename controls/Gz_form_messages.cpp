// SPDX-License-Identifier: MIT
// The skinned form's message table and handlers: frame metrics, hit tests, activation, the
// caption buttons' hot and pressed states with the hover timer, and theme notifications.
#include "controls/Gz_form.h"

#include "controls/Gz_form_effects.h"
#include "controls/Gz_form_frame.h"
#include "controls/Gz_form_mdi.h"
#include "controls/Gz_form_metrics.h"
#include "framework/Forms.h"
#include "framework/SwapScope.h"
#include "platform/window.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme_manager.h"

// Each message this form handles goes to its own handler, or, for a few, to a short inline step;
// anything else goes to TGzHook::Dispatch. A handler that calls SetHandled is marking the message
// as handled.
void TGzDefaultForm::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_ACTIVATE: WMActivate(Message); break;
    case WM_PAINT: WMPaint(Message); break;
    case WM_ERASEBKGND: WMEraseBkgnd(Message); break;
    case WM_WINDOWPOSCHANGING: WMWindowPosChanging(Message); break;
    case WM_NCCALCSIZE: WMNCCalcSize(Message); break;
    case WM_NCHITTEST: WMNCHitTest(Message); break;
    case WM_NCPAINT: WMNCPaint(Message); break;
    case WM_NCACTIVATE: WMNCActivate(Message); break;
    case WM_NCMOUSEMOVE: WMNCMouseMove(Message); break;
    case WM_NCLBUTTONDOWN: WMNCLButtonDown(Message); break;
    case WM_NCLBUTTONUP: WMNCLButtonUp(Message); break;
    case WM_NCLBUTTONDBLCLK: WMNCLButtonDblClk(Message); break;
    case WM_NCRBUTTONDOWN: WMNCRButtonDown(Message); break;
    case WM_NCRBUTTONUP: WMNCRButtonUp(Message); break;
    case WM_SYSCOMMAND: WMSysCommand(Message); break;
    case WM_GETMINMAXINFO: WMGetMinMaxInfo(Message); break;
    case WM_MOUSEMOVE: WMMouseMove(Message); break;
    case WM_LBUTTONUP: WMLButtonUp(Message); break;
    case WM_TIMER: WMTimer(Message); break;
    // The capture moved to another window (or to none) while a drag may be running. If the form
    // re-took the capture itself, nothing is reset.
    case WM_CAPTURECHANGED:
        if (GetCapture() != GetHandle()) DragCaptureLost();
        break;
    // The frame is repainted as soon as a menu loop starts.
    case WM_ENTERMENULOOP:
        SetHandled();
        UpdateNonClientArea();
        break;
    case WM_THEMECHANGED: WMThemeChanged(Message); break;
    case WM_GZUPDATENONCLIENTAREA: WMUpdateNonClientArea(Message); break;
    // The custom maximize request goes through the form's own state setter, so the frame and the
    // stored state change together.
    case WM_GZMAXIMIZE:
        SetHandled();
        SetWindowState(kwsMaximized);
        break;
    case WM_GZSTARTACTION: WMStartAction(Message); break;
    case CM_PAINTTOBITMAP: CMPaintToBitmap(Message); break;
    case CM_RECREATEWND: CMRecreateWnd(Message); break;
    default: TGzHook::Dispatch(Message); break;
    }
}

void TGzDefaultForm::CMRecreateWnd(TMessage&)
{
    // The new window came without the old one's shape, so the frame's cut corners showed the
    // window's unpainted pixels. Not handled: the control hears of it too.
    const HWND h = GetHandle();
    if (!h) return;
    ChangeSize();
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// With WParam zero or no parameter block, only Result 0 is set and the rectangles are left as the
// platform gave them.
void TGzDefaultForm::WMNCCalcSize(TMessage& Message)
{
    SetHandled();
    Message.Result = 0;
    if (!Message.WParam || !Message.LParam) return;
    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(Message.LParam);
    TRect window = params->rgrc[0];
    // When the new position is supplied, it decides the size. For example, x 100, y 50, cx 400, cy
    // 300 gives {100,50,500,350}, so FWindowWidth becomes 400 and FWindowHeight 300.
    if (params->lppos) {
        const WINDOWPOS& p = *params->lppos;
        window = {p.x, p.y, p.x + p.cx, p.y + p.cy};
    }
    // The margins are those of the frame at its new size.
    FWindowWidth = window.Width();
    FWindowHeight = window.Height();
    const TRect client = FrameClientRect(window, GetClientBounds(), FWindowWidth, FWindowHeight, FDisabledNCArea);
    // Both rectangles receive the same client rectangle that was worked out from the new size.
    params->rgrc[0] = client;
    params->rgrc[1] = client;
}

// The answer is kwhtNonClient when there is no handle, when the point lies outside the window
// rectangle, or when another top-level window covers the point. Otherwise the point goes to
// GetHitTest in window coordinates; a window whose left edge is at 200 and a point at 230 gives x
// 30.
TgzWindowHitTest TGzDefaultForm::PartAtScreen(TPoint Screen)
{
    const HWND h = GetHandle();
    if (!h) return kwhtNonClient;
    const TRect r = GetWindowRect(h);
    // The window itself or one inside it is under the point (an MDI child has a parent too).
    const HWND under = WindowFromPoint(Screen);
    if (!r.Contains(Screen) || (under != h && !IsChild(h, under))) return kwhtNonClient;
    SyncWindowSize();
    return GetHitTest(Screen.X - r.Left, Screen.Y - r.Top);
}

void TGzDefaultForm::WMNCHitTest(TMessage& Message)
{
    const HWND h = GetHandle();
    SyncWindowSize();
    // Without a handle the rectangle is empty, so the screen point is used as it stands.
    const TRect r = h ? GetWindowRect(h) : TRect{};
    const TPoint p = LParamToPoint(Message.LParam);
    const TgzWindowHitTest part = GetHitTest(p.X - r.Left, p.Y - r.Top);
    // The frame part becomes a platform hit code that respects the dragging options and the
    // maximized state.
    int result = FrameHitTestResult(part, FDragging->Moveable(), FDragging->Sizeable(), FWindowState == kwsMaximized);
    // With the non-client area disabled, a point in the client that has no control under it
    // answers HTCAPTION, so the bare client drags the window.
    if (FDisabledNCArea && result == HTCLIENT) {
        TCustomForm* form = HostForm();
        const TPoint client = form ? form->ScreenToClient(p) : TPoint{};
        const TControl* under = form ? form->ControlAtPos(client, false, false) : nullptr;
        if (!under) result = HTCAPTION;
    }
    Message.Result = result;
    SetHandled();
}

void TGzDefaultForm::WMNCPaint(TMessage& Message)
{
    SetHandled();
    Message.Result = 0;
    UpdateNonClientArea();
}

void TGzDefaultForm::WMNCActivate(TMessage& Message)
{
    SetHandled();
    // FActive is stored before the repaint so the frame draws in the new activation state.
    FActive = Message.WParam != 0;
    ChainApplicationEvents();
    UpdateNonClientArea();
    const HWND h = GetHandle();
    // The result is 1 when the window is deactivating, has no handle, or has no owner. Only an
    // active window with an owner gets 0.
    Message.Result = !FActive || !h || !GetWindowOwner(h) ? 1 : 0;
}

void TGzDefaultForm::WMActivate(TMessage& Message)
{
    // Passed on: the form keeps its own activation handling.
    // A window in the tray is minimized too, and stays in the tray.
    if (LOWORD(Message.WParam) == WA_INACTIVE && HIWORD(Message.WParam) != 0 && FWindowState != kwsMinimized &&
        FWindowState != kwsTray)
        SetWindowState(kwsMinimized);
    // Brought back and activated from outside (a task list showed it): the tray is left.
    const HWND h = GetHandle();
    // FOwnStateChange being zero means this activation does not come from one of the form's own
    // state changes, so only an outside restore leaves the tray.
    if (LOWORD(Message.WParam) != WA_INACTIVE && FWindowState == kwsTray && FOwnStateChange == 0 && h &&
        IsWindowVisible(h))
        Restore();
    UpdateNonClientArea();
}

void TGzDefaultForm::WMPaint(TMessage&)
{
    // The host paints itself; the first paint tells that the form is on screen.
    if (!FShown) {
        // FShown makes OnFormShown fire only on the first paint. The message stays unhandled so
        // the host still paints.
        FShown = true;
        OnFormShown(this);
    }
}

void TGzDefaultForm::SetHotPart(TgzWindowHitTest Part)
{
    // Setting the same part again does nothing, which avoids a frame repaint on every mouse move
    // inside one button.
    if (FHotPart == Part) return;
    FHotPart = Part;
    SyncHoverTimer();
    UpdateNonClientArea();
}

void TGzDefaultForm::ForgetHotPart()
{
    // No repaint happens here; this is used when the window is hidden and there is nothing on
    // screen to update.
    FHotPart = kwhtNonClient;
    SyncHoverTimer();
}

void TGzDefaultForm::WMTimer(TMessage& Message)
{
    // Timers with other IDs stay unhandled so their owners still receive them.
    if (Message.WParam != kFormHoverTimerId) return;
    SetHandled();
    Message.Result = 0;
    // Hover polling only matters over a caption button; anywhere else the timer is stopped.
    if (!IsCaptionButtonPart(FHotPart)) return StopHoverTimer();
    // While the left button is held, the hot part stays fixed so the pressed look stays on its
    // button.
    if (FLeftButtonDown) return;
    TPoint cursor;
    if (!GetCursorPos(cursor)) return;
    // The pointer is checked again. If it has left the window, PartAtScreen gives kwhtNonClient
    // and the button cools without any mouse message.
    SetHotPart(PartAtScreen(cursor));
}

void TGzDefaultForm::WMThemeChanged(TMessage& Message)
{
    SetHandled();
    Message.Result = 0;
    // The metric globals are shared by every form, so one theme change reloads them for all of
    // them.
    RefreshFormMetrics();
}

void TGzDefaultForm::WMUpdateNonClientArea(TMessage& Message)
{
    SetHandled();
    const HWND h = GetHandle();
    if (Message.WParam == 13 && h) SetWindowStyle(h, GetWindowStyle(h) | WS_CAPTION);
    UpdateNonClientArea();
}

void TGzDefaultForm::WMStartAction(TMessage& Message)
{
    SetHandled();
    // TSwapScope keeps FStartingAction true only for this call, so a start-action message arriving
    // during PerformWindowState is swallowed.
    if (FStartingAction) return;
    const TSwapScope<bool> starting(FStartingAction, true);
    const auto state = static_cast<TGzWindowState>(Message.WParam);
    FPendingState = kwsNormal;
    // Only values above kwsNormal and up to kwsTray are performed. For example, WParam 4 performs
    // kwsTray and WParam 5 is ignored, but the pending state is cleared in both cases.
    if (state != kwsNormal && state <= kwsTray) PerformWindowState(state);
}

// This runs after the message has been processed, so it sees the window's new text, icon,
// visibility and size.
void TGzDefaultForm::DoAfterMessage(TMessage& Message, bool& Handled)
{
    const HWND h = GetHandle();
    switch (Message.Msg) {
    case WM_SETTEXT: {
        const std::u16string caption = Caption();
        // A WM_SETTEXT that leaves the caption as it was causes no repaint.
        if (caption == FLastCaption) break;
        FLastCaption = caption;
        // A frame that owes a paint (a theme change asked for one) is drawn once, by that paint.
        if (!h || !IsFramePaintPending(h)) UpdateNonClientArea();
        Message.Result = 0;
        break;
    }
    case WM_SHOWWINDOW:
        // A hidden window has nothing hot to cool.
        if (!Message.WParam) ForgetHotPart();
        break;
    case WM_SETICON:
        // The small icon is rebuilt before the repaint so the frame draws the new one.
        BuildSmallIcon();
        UpdateNonClientArea();
        break;
    case WM_NCACTIVATE:
        if (h && !GetWindowOwner(h)) UpdateNonClientArea();
        break;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are masked off before it is compared with
        // SC_CONTEXTHELP.
        if ((Message.WParam & 0xFFF0) == SC_CONTEXTHELP) UpdateNonClientArea();
        break;
    case WM_WINDOWPOSCHANGING:
        // A null LParam is skipped, so the effects only ever see a real position record.
        if (auto* pos = reinterpret_cast<WINDOWPOS*>(Message.LParam)) FEffects->WindowPosChanging(*pos);
        break;
    case WM_SIZE: PlatformSized(Message.WParam); break;
    case WM_WINDOWPOSCHANGED: {
        FMDI->WindowChanged();
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
        // Moves without a size change are ignored.
        if (pos && !(pos->flags & SWP_NOSIZE)) {
            SyncWindowSize();
            // The size region is rebuilt only when the size differs from the one it was built for.
            // For example, a region of 400x300 and a new size of 410x300 calls ChangeSize.
            if (FWindowWidth != FRegionSize.X || FWindowHeight != FRegionSize.Y) ChangeSize();
        }
        break;
    }
    default: break;
    }
    TGzHook::DoAfterMessage(Message, Handled);
}

// ---- TGzForm ----

void TGzForm::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    // Theme notifications are marked handled whatever their WParam; unknown codes do nothing.
    case SNM_THEMEMESSAGE:
        SetHandled();
        switch (Message.WParam) {
        case SMP_CHANGETHEME:
        case SMP_APPLYTHEME:
        case SMP_REMOVETHEME: ThemeChanged(); break;
        case SMP_REPAINT:
            UpdateNonClientArea();
            InvalidateNow();
            break;
        default: break;
        }
        break;
    case SNM_LINKCHANGED:
        SetHandled();
        // LParam names the link that changed, as a TObject pointer. Only this form's own link
        // triggers ThemeChanged.
        if (FThemeLink && reinterpret_cast<LPARAM>(static_cast<TObject*>(FThemeLink)) == Message.LParam) ThemeChanged();
        break;
    default: TGzDefaultForm::Dispatch(Message); break;
    }
}
