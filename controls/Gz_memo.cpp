// SPDX-License-Identifier: MIT
// TGzMemo: the themed border, background and scroll bar of the framework's multi-line edit.
#include "controls/Gz_memo.h"

#include "controls/Gz_popupmenu.h"
#include "controls/Gz_scrollbar_inplace.h"
#include "framework/EditWindow.h"
#include "framework/SwapScope.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_utils.h"
#include "platform/dc.h"
#include "platform/dc_scope.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"

namespace {

// A canvas on a context the caller owns, let go of before the context is.
class TCanvasOn {
public:
    explicit TCanvasOn(TDeviceContext& DC) { FCanvas.SetHandle(&DC); }
    ~TCanvasOn() { FCanvas.SetHandle(nullptr); }
    TCanvasOn(const TCanvasOn&) = delete;
    TCanvasOn& operator=(const TCanvasOn&) = delete;
    TCanvas& Canvas() { return FCanvas; }

private:
    TCanvas FCanvas;
};

}  // namespace

TClass TGzMemo::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzMemo>()
                                       .Component("ThemeLink", &TGzMemo::ThemeLink, &TGzMemo::SetThemeLink)
                                       .String("ThemeObject", &TGzMemo::ThemeObject, &TGzMemo::SetThemeObject)
                                       .Build();
    return &Info;
}

TGzMemo::TGzMemo(TComponent* AOwner) : TMemo(AOwner)
{
    FSubScrollBar =
        CreateOwned<TGzSubScrollBar>(*this, this, [this](TComponent& Owner) { return CreateScrollBar(Owner); });
    AddThemeNotification(this);
}

TGzMemo::~TGzMemo()
{
    RemoveThemeNotification(this);
    if (FSubScrollBar) FSubScrollBar->SetControl(nullptr);
}

TGzScrollBar* TGzMemo::CreateScrollBar(TComponent& Owner) { return CreateOwned<TGzScrollBar>(Owner); }

void TGzMemo::SetParent(TWinControl* AParent)
{
    TMemo::SetParent(AParent);
    if (FSubScrollBar && !ComponentState().Contains(csDestroying)) FSubScrollBar->HostParentChanged();
}

void TGzMemo::SetThemeLink(TgzCustomThemeLink* Value)
{
    if (FThemeLink == Value) return;
    FThemeLink.Set(Value);
    Invalidate();
}

void TGzMemo::SetThemeObject(const std::string& Value)
{
    if (FThemeObject == Value) return;
    FThemeObject = Value;
    Invalidate();
}

void TGzMemo::Notification(TComponent* AComponent, TOperation Operation)
{
    // The link clears itself in the base; the memo repaints without its theme.
    if (Operation == opRemove && AComponent == FThemeLink.Component() && !ComponentState().Contains(csDestroying))
        Invalidate();
    if (Operation == opRemove && AComponent == FSubScrollBar) FSubScrollBar = nullptr;
    TMemo::Notification(AComponent, Operation);
}

bool TGzMemo::Themed() const { return GetThemeLink(FThemeLink) && IsObjectDefined(kmscMemo, FThemeObject, FThemeLink); }

// ---- Messages -------------------------------------------------------------------------------

void TGzMemo::WndProc(TMessage& Message)
{
    if (FSubScrollBar) FSubScrollBar->SubWndProc(Message);
    switch (Message.Msg) {
    case WM_PAINT: {
        // A paint pass draws straight into the window; a picture of the control (a context in
        // WParam) is drawn over what its caller put there.
        const TSwapScope painting(FPaintPass, Message.WParam == 0);
        TMemo::WndProc(Message);
        return;
    }
    case WM_CONTEXTMENU: {
        // The edit menu wears the memo's theme, as the other popup menus wear theirs.
        TPoint at = LParamToPoint(Message.LParam);
        if (Message.LParam == static_cast<LPARAM>(-1)) {
            at = {2, 2};
            ::ClientToScreen(Handle(), at);
        }
        TGzPopupMenu menu;
        menu.SetThemeLink(FThemeLink);
        ShowEditMenu(Handle(), at, menu);
        Message.Result = 0;
        return;
    }
    case WM_ERASEBKGND:
        if (auto* dc = reinterpret_cast<TDeviceContext*>(Message.WParam)) {
            // White under a ground the theme says lets through what lies under it, as a new
            // bitmap's pixels start: it never blends with the pixels of an earlier paint.
            if (FPaintPass && Themed() && GetThemeLink(FThemeLink)->IsMemoTransparent(kmscMemo, FThemeObject))
                dc->FillRect(::GetClientRect(WindowHandle()), CreateSolidBrush(RGB(255, 255, 255)));
            TCanvasOn canvas(*dc);
            PaintBuffer(canvas.Canvas(), RectOffset(TRect{0, 0, Width(), Height()}, 2));
        }
        Message.Result = 1;
        return;
    case WM_NCPAINT:
        TMemo::WndProc(Message);
        PaintNonClient();
        Message.Result = 0;
        return;
    case CM_MOUSEENTER:
        TMemo::WndProc(Message);
        FMouseInside = true;
        return;
    case CM_MOUSELEAVE:
        TMemo::WndProc(Message);
        FMouseInside = false;
        return;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
        TMemo::WndProc(Message);
        // The native text goes over the themed background.
        if (auto* dc = reinterpret_cast<TDeviceContext*>(Message.WParam)) dc->SetBkMode(TRANSPARENT);
        return;
    case SNM_THEMEMESSAGE: ThemeMessage(Message.WParam); return;
    default: TMemo::WndProc(Message); return;
    }
}

void TGzMemo::ThemeMessage(WPARAM Code)
{
    if (!HandleAllocated()) return;
    if (Code != SMP_CHANGETHEME && Code != SMP_APPLYTHEME && Code != SMP_REMOVETHEME && Code != SMP_REPAINT) return;
    // Frame and text are painted with the rest of the window, once: the form that follows a
    // new theme asks for its whole frame too.
    RedrawWindow(WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void TGzMemo::Change()
{
    // Drawn at once, so that a line printed during a long serial step shows without waiting for
    // the message loop.
    PaintNow();
    TMemo::Change();
}

// ---- Painting -------------------------------------------------------------------------------

void TGzMemo::PaintBuffer(TCanvas& Canvas, const TRect& Rect)
{
    if (Themed()) {
        const TgzMemoDrawState state = !Enabled()     ? kmdsDisabled
                                       : FMouseInside ? kmdsHot
                                       : Focused()    ? kmdsFocused
                                                      : kmdsNormal;
        GetThemeLink(FThemeLink)->MemoDraw(kmscMemo, Canvas, MemoInfo(Rect, state), FThemeObject);
        return;
    }
    FillRect(Canvas, Rect, FColor);
}

void TGzMemo::PaintBorder(TCanvas& Canvas, const TRect& Rect)
{
    if (Themed()) {
        const TgzMemoDrawState state = !Enabled()     ? kmdsDisabled
                                       : FMouseInside ? kmdsHot
                                       : Focused()    ? kmdsFocused
                                                      : kmdsNormal;
        GetThemeLink(FThemeLink)->MemoDraw(kmscMemo, Canvas, MemoInfo(Rect, state), FThemeObject);
        return;
    }
    FillRect(Canvas, TRect{Rect.Right - 25, Rect.Bottom - 25, Rect.Right, Rect.Bottom}, clBtnFace);
    DrawEdge(Canvas, Rect, clBtnShadow, clBtnHighlight);
    DrawEdge(Canvas, RectOffset(Rect, -1), cl3DDkShadow, clBtnFace);
}

void TGzMemo::PaintNonClient()
{
    if (!HandleAllocated()) return;
    const HWND window = WindowHandle();
    const TWindowDCScope scope(window, TWindowDCScope::TArea::daWholeWindow);
    if (!scope) return;
    TDeviceContext& dc = *scope.DC();
    const TRect bounds = GetWindowRect(window);
    TRect whole{0, 0, bounds.Width(), bounds.Height()};
    if (BorderStyle() == bsNone) whole = RectOffset(whole, 2);
    // The client area where it really lies in the window (with no border it starts at the
    // corner), so the border never paints over the text.
    const TPoint origin = ClientOrigin();
    const TRect client = OffsetRect(::GetClientRect(window), origin.X - bounds.Left, origin.Y - bounds.Top);
    const TSavedDCScope saved(dc);
    dc.ExcludeClipRect(client);
    TCanvasOn canvas(dc);
    PaintBorder(canvas.Canvas(), whole);
}

void TGzMemo::PaintNow()
{
    if (!Parent() || !HandleAllocated()) return;
    const HWND window = WindowHandle();
    // A paint pass of the memo alone: only what the change invalidated is drawn, and nothing is
    // presented before the pass ends. Where nothing on show changed (a line below the view),
    // the themed bars still follow the new length.
    if (!GetUpdateRect(window, nullptr, false) && FSubScrollBar) FSubScrollBar->HostChanged();
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
}
