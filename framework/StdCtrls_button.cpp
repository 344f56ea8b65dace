// SPDX-License-Identifier: MIT
// TButton: a push button window in the classic raised look.
#include "framework/Forms.h"
#include "framework/StdCtrls.h"
#include "framework/TypInfo.h"

TClass TButton::StaticClass()
{
    // Built once on the first call; it registers the three published properties with their
    // defaults.
    static const TClassInfo Info = TClassBuilder<TButton>()
                                       .Bool("Cancel", &TButton::Cancel, &TButton::SetCancel, false)
                                       .Bool("Default", &TButton::Default, &TButton::SetDefault, false)
                                       .Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, 0)
                                       .Build();
    return &Info;
}

TButton::TButton(TComponent* AOwner) : TCustomControl(AOwner)
{
    ControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csOpaque};
    // Default size is 75 by 25, and the button is a tab stop so Tab can reach it.
    FWidth = 75;
    FHeight = 25;
    FTabStop = true;
    SetColor(clBtnFace);
}

void TButton::Click()
{
    // A nonzero ModalResult is handed on before the base Click runs; only the top-most parent is
    // checked, and if it is not a form, nothing is handed.
    if (FModalResult != 0) {
        TControl* c = this;
        while (c->Parent()) c = c->Parent();
        if (auto* form = dynamic_cast<TCustomForm*>(c)) form->SetModalResult(FModalResult);
    }
    TCustomControl::Click();
}

void TButton::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Base handling comes first; on losing focus, a held Space and the pressed look are
        // dropped so the button cannot stay down, and either change of focus repaints, since Paint
        // draws the frame and focus rectangle from Focused().
        TCustomControl::Dispatch(Message);
        if (Message.Msg == WM_KILLFOCUS) {
            FSpaceDown = false;
            SetPressed(false);
        }
        Invalidate();
        return;
    case WM_LBUTTONDOWN:
        // A press takes the focus first, but only when the window exists and can be focused.
        if (FHandle && CanFocus()) ::SetFocus(FHandle);
        TCustomControl::Dispatch(Message);
        return;
    case WM_LBUTTONDBLCLK:
        // A quick second press is another press, not a double-click.
        Message.Msg = WM_LBUTTONDOWN;
        Dispatch(Message);
        return;
    default: TCustomControl::Dispatch(Message); return;
    }
}

void TButton::SetPressed(bool Value)
{
    if (FPressed == Value) return;
    FPressed = Value;
    Invalidate();
}

void TButton::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    // A disabled button never shows the pressed look.
    if (Button == mbLeft && FEnabled) SetPressed(true);
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButton::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
    // While the left button is held, the pressed look follows whether the pointer is inside the
    // client area, so dragging off shows it raised again.
    if (ControlState.Contains(csLButtonDown)) SetPressed(GetClientRect().Contains({X, Y}));
    TCustomControl::MouseMove(Shift, X, Y);
}

void TButton::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    // Release always clears the look; whether a click follows is left to the base handling.
    if (Button == mbLeft) SetPressed(false);
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TButton::KeyDown(uint16_t& Key, TShiftState Shift)
{
    // Space only presses, and the click comes on release; Enter clicks at once and zeroes Key so
    // it goes no further.
    TCustomControl::KeyDown(Key, Shift);
    if (Key == VK_SPACE && FEnabled) {
        FSpaceDown = true;
        SetPressed(true);
    } else if (Key == VK_RETURN && FEnabled) {
        Key = 0;
        Click();
    }
}

void TButton::KeyUp(uint16_t& Key, TShiftState Shift)
{
    TCustomControl::KeyUp(Key, Shift);
    // Only a Space whose press was seen here clicks, and only if the button is still enabled;
    // FSpaceDown cleared by a focus loss makes the release do nothing.
    if (Key == VK_SPACE && FSpaceDown) {
        FSpaceDown = false;
        SetPressed(false);
        if (FEnabled) Click();
    }
}

void TButton::Paint()
{
    TCanvas& c = *FCanvas;
    TDeviceContext& dc = *c.Handle();
    TRect r = GetClientRect();
    c.Brush()->SetColor(FColor);
    c.FillRect(r);
    // A default or focused button gets a one-pixel frame, and everything else is drawn one pixel
    // inside it.
    if (FDefault || Focused()) {
        c.Brush()->SetColor(clWindowFrame);
        c.FrameRect(r);
        r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    }
    TRect edge = r;
    if (FPressed) {
        c.Brush()->SetColor(clBtnShadow);
        c.FrameRect(edge);
    } else {
        dc.DrawEdge(edge, EDGE_RAISED, BF_RECT);
    }
    TRect text = r;
    // The caption moves one pixel right and down while pressed.
    if (FPressed) text = OffsetRect(text, 1, 1);
    c.Brush()->SetStyle(bsClear);
    const std::u16string caption = Utf8ToUtf16(Caption());
    const UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    // Disabled: the caption is drawn first in highlight, offset by one pixel, then in shadow at
    // its place, giving an etched look.
    if (!FEnabled) {
        c.Font()->SetColor(clBtnHighlight);
        TRect shifted = OffsetRect(text, 1, 1);
        c.DrawText(caption, shifted, flags);
        c.Font()->SetColor(clBtnShadow);
    }
    c.DrawText(caption, text, flags);
    if (Focused()) {
        // The focus rectangle sits three pixels inside the edge.
        const TRect focus = Rect(r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3);
        c.DrawFocusRect(focus);
    }
}
