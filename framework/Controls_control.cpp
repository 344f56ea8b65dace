// SPDX-License-Identifier: MIT
// TControl: bounds, visibility, font and colour, parent, mouse messages and the CM_*
// notifications every control answers.
#include "framework/ActnList.h"
#include "framework/Controls.h"
#include "framework/TypInfo.h"

#include <algorithm>

// Registers TControl's published properties and enum names, and gives every control its base
// behaviour. Messages go through the replaceable WindowProc, which by default reaches Dispatch and
// then the WM_* and CM_* handlers. Setters such as SetEnabled, SetVisible and SetColor store a
// field and then Perform a notification, so any installed hook sees the change before the repaint
// or resize. Font, colour and BiDi mode can follow the parent, each under its own flag, and a
// change made on the control itself clears that flag. Anchor distances to the parent's right and
// bottom are recorded when bounds or parent change, and AnchorToParent reapplies them.
const TEnumInfo TAlignInfo{"TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"}};
const TEnumInfo TAnchorKindInfo{"TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"}};
const TEnumInfo TAlignmentInfo{"TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}};
const TEnumInfo TScrollStyleInfo{"TScrollStyle", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}};
const TEnumInfo TBorderStyleInfo{"TBorderStyle",
                                 {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"}};

TClass TControl::StaticClass()
{
    // Built once on first call. Each Stored predicate applies to the property just before it: the
    // caption is written only when csSetCaption is in the style and the caption is non-empty.
    // Colour, font and BiDi mode are written only when they don't follow the parent.
    static const TClassInfo Info =
        TClassBuilder<TControl>()
            .Integer("Left", &TControl::Left, &TControl::SetLeft)
            .Length()
            .Integer("Top", &TControl::Top, &TControl::SetTop)
            .Length()
            .Integer("Width", &TControl::Width, &TControl::SetWidth)
            .Length()
            .Integer("Height", &TControl::Height, &TControl::SetHeight)
            .Length()
            .Enum("Align", &TControl::Align, &TControl::SetAlign, TAlignInfo, alNone)
            .Set("Anchors", &TControl::Anchors, &TControl::SetAnchors, TAnchorKindInfo, TAnchors{akLeft, akTop}.Bits())
            .Bool("AutoSize", &TControl::AutoSize, &TControl::SetAutoSize, false)
            .String("Caption", &TControl::Caption, &TControl::SetCaption)
            .Stored([](const TControl* c) { return c->ControlStyle.Contains(csSetCaption) && !c->Caption().empty(); })
            .Color("Color", &TControl::Color, &TControl::SetColor)
            .Stored([](const TControl* c) { return !c->ParentColor(); })
            .Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
            .Object("Font", [](const TControl* c) { return c->Font(); })
            .Stored([](const TControl* c) { return !c->ParentFont(); })
            .Enum("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode, TBiDiModeInfo, bdLeftToRight)
            .Stored([](const TControl* c) { return !c->ParentBiDiMode(); })
            .Bool("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode, true)
            .Bool("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
            .Bool("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
            .String("Hint", &TControl::Hint, &TControl::SetHint)
            .Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false)
            .Bool("Visible", &TControl::Visible, &TControl::SetVisible, true)
            .Component("Action", &TControl::Action, &TControl::SetAction)
            .Event("OnClick", &TControl::OnClick, &TControl::OnClick)
            .Event("OnDblClick", &TControl::OnDblClick, &TControl::OnDblClick)
            .Event("OnMouseDown", &TControl::OnMouseDown, &TControl::OnMouseDown)
            .Event("OnMouseUp", &TControl::OnMouseUp, &TControl::OnMouseUp)
            .Event("OnMouseMove", &TControl::OnMouseMove, &TControl::OnMouseMove)
            .Event("OnMouseEnter", &TControl::OnMouseEnter, &TControl::OnMouseEnter)
            .Event("OnMouseLeave", &TControl::OnMouseLeave, &TControl::OnMouseLeave)
            .Event("OnResize", &TControl::OnResize, &TControl::OnResize)
            .Build();
    return &Info;
}

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), FFont(std::make_unique<TFont>())
{
    // WindowProc starts at WndProc and HookWindowProc replaces it later, so Perform calls
    // WindowProc rather than WndProc.
    WindowProc = [this](TMessage& m) { WndProc(m); };
    // Every font change, whether copied from the parent or set directly, runs FontChangedHandler.
    FFont->OnChange = TNotifyEvent([this](TObject*) { FontChangedHandler(); });
}

// One installed hook. Entry is what WindowProc (or the hook installed after it) calls; the
// state says where it goes: to the hook, or once the hook is removed straight on to Next, for
// whoever still holds the entry.
struct __attribute__((visibility("hidden"))) TControl::TWndHook {
    // Shared by Entry and by the pass-on function given back to whoever installed the hook. Once
    // Hook is empty, Entry forwards to Next.
    struct TState {
        TWndMethod Hook;
        TWndMethod Next;
    };
    std::shared_ptr<TState> State;
    TWndMethod Entry;
};

TControl::~TControl()
{
    // A control still in its parent's list leaves it; the parent's painting and mouse routing
    // must not meet it again.
    if (FParent) SetParent(nullptr);
    // A hook may hold what it passes messages on to, which holds the hook: let go of both, so
    // hooks still installed when the control goes are freed with it.
    for (const auto& hook : FWndHooks) *hook->State = {};
}

TWndMethod TControl::HookWindowProc(TWndMethod Hook)
{
    // Next is the WindowProc current at install time, so hooks chain. The newest hook's Entry is
    // WindowProc, and its Next is the previous hook's Entry or the original WndProc call.
    auto state = std::make_shared<TWndHook::TState>(TWndHook::TState{std::move(Hook), WindowProc});
    auto link = std::make_shared<TWndHook>();
    link->State = state;
    // Entry and the returned function capture the shared state, not the link. They keep working
    // after UnhookWindowProc erases the link, and once the destructor empties the state both do
    // nothing.
    link->Entry = TWndMethod([state](TMessage& Message) {
        if (const TWndMethod hook = state->Hook) hook(Message);
        else if (const TWndMethod next = state->Next) next(Message);
    });
    FWndHooks.push_back(link);
    WindowProc = link->Entry;
    // The hook calls this to pass a message on. It reads Next at call time, so it follows any
    // relinking done when a hook below it is removed.
    return TWndMethod([state](TMessage& Message) {
        if (const TWndMethod next = state->Next) next(Message);
    });
}

void TControl::UnhookWindowProc(const TWndMethod& Hook)
{
    // Hooks are matched by TWndMethod equality against the Hook that was installed. An unknown
    // hook is ignored, and with duplicates the oldest matching link goes.
    auto it = std::find_if(FWndHooks.begin(), FWndHooks.end(), [&](const auto& l) { return l->State->Hook == Hook; });
    if (it == FWndHooks.end()) return;
    const std::shared_ptr<TWndHook> gone = *it;
    FWndHooks.erase(it);
    // Anything still holding the removed Entry now goes straight on to Next.
    gone->State->Hook = {};
    // Suppose A is installed, then B: WindowProc is B's Entry, B's Next is A's Entry, and A's Next
    // is the WndProc call. Removing B restores A's Entry as WindowProc. Removing A leaves
    // WindowProc alone and points B's Next at the WndProc call.
    if (WindowProc == gone->Entry) {
        WindowProc = gone->State->Next;
        return;
    }
    for (const auto& later : FWndHooks)
        if (later->State->Next == gone->Entry) later->State->Next = gone->State->Next;
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Result starts at 0, so a message that no handler answers returns 0.
    TMessage m{Msg, WParam, LParam, 0};
    WindowProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& Message) { Dispatch(Message); }

// Only these messages have TControl handlers; anything else goes to DefaultHandler.
void TControl::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_LBUTTONDOWN: WMLButtonDown(Message); return;
    case WM_LBUTTONUP: WMLButtonUp(Message); return;
    case WM_RBUTTONDOWN: WMRButtonDown(Message); return;
    case WM_RBUTTONUP: WMRButtonUp(Message); return;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(Message); return;
    case WM_MOUSEMOVE: WMMouseMove(Message); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(Message); return;
    case CM_VISIBLECHANGED: CMVisibleChanged(Message); return;
    case CM_FONTCHANGED: CMFontChanged(Message); return;
    case CM_COLORCHANGED: CMColorChanged(Message); return;
    case CM_TEXTCHANGED: CMTextChanged(Message); return;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(Message); return;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(Message); return;
    case CM_MOUSEENTER: CMMouseEnter(Message); return;
    case CM_MOUSELEAVE: CMMouseLeave(Message); return;
    default: DefaultHandler(Message); return;
    }
}

void TControl::DefaultHandler(TMessage& Message)
{
    // A windowless control keeps its own text; others answer nothing.
    switch (Message.Msg) {
    case WM_GETTEXT:
        // LParam carries a pointer to a std::u16string, not a character buffer. The whole text is
        // stored there as UTF-16, and Result is its length in code units. A null pointer leaves
        // Result untouched.
        if (auto* out = reinterpret_cast<std::u16string*>(Message.LParam)) {
            *out = Utf8ToUtf16(FText);
            Message.Result = static_cast<LRESULT>(out->size());
        }
        return;
    // Measured the same way as WM_GETTEXT, in UTF-16 code units.
    case WM_GETTEXTLENGTH: Message.Result = static_cast<LRESULT>(Utf8ToUtf16(FText).size()); return;
    default: Message.Result = 0; return;
    }
}

// ---------------------------------------------------------------------------------------------
// Geometry

void TControl::SetBoundsValues(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight)
{
    // Stores the values with no clamping, repaint or notification; SetBounds does those around it.
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
}

void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight)
{
    // Negative sizes are clamped to 0 before the no-change test. So SetBounds(0, 0, -5, 10) on a
    // 0×10 control at the origin does nothing.
    AWidth = std::max<int32_t>(AWidth, 0);
    AHeight = std::max<int32_t>(AHeight, 0);
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    const bool resized = AWidth != FWidth || AHeight != FHeight;
    // Invalidated before and after the move, so both the old and the new area of the parent are
    // repainted.
    Invalidate();
    SetBoundsValues(ALeft, ATop, AWidth, AHeight);
    // The distances are recomputed from the new bounds, so an explicit move or resize becomes the
    // new anchor rule.
    UpdateAnchorRules();
    Invalidate();
    // Resize fires only when the size changes, not on a move.
    if (resized) Resize();
}

TRect TControl::GetClientRect() const { return Rect(0, 0, FWidth, FHeight); }

void TControl::SetClientSize(int32_t AWidth, int32_t AHeight)
{
    // The gap between outer size and client size is kept. With a client area of 80×60 inside
    // 100×70 bounds, asking for 200×100 sets the bounds to 220×110.
    const TRect c = GetClientRect();
    SetBounds(FLeft, FTop, FWidth + AWidth - c.Width(), FHeight + AHeight - c.Height());
}

TPoint TControl::ClientOrigin() const
{
    // A windowed control with a handle asks the system for its origin. Otherwise the origin is
    // summed up the parent chain, and a parentless control uses its own Left and Top.
    if (auto* w = dynamic_cast<const TWinControl*>(this); w && w->HandleAllocated()) {
        TPoint p{0, 0};
        ::ClientToScreen(w->WindowHandle(), p);
        return p;
    }
    if (!FParent) return {FLeft, FTop};
    const TPoint p = FParent->ClientOrigin();
    return {p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint P) const
{
    const TPoint o = ClientOrigin();
    return {P.X + o.X, P.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint P) const
{
    const TPoint o = ClientOrigin();
    return {P.X - o.X, P.Y - o.Y};
}

void TControl::SetAlign(TAlign Value)
{
    if (FAlign == Value) return;
    FAlign = Value;
    // The parent lays out aligned controls, so only a parented control triggers a relayout.
    if (FParent) FParent->AlignControls();
}

void TControl::SetAnchors(TAnchors Value)
{
    // There is no equality check, so setting the same anchors still refreshes the recorded
    // distances.
    FAnchors = Value;
    UpdateAnchorRules();
}

void TControl::UpdateAnchorRules()
{
    // Without a parent, or while loading, the distances are marked invalid, and AnchorToParent
    // does nothing until they are recorded again.
    if (!FParent || ComponentState().Contains(csLoading)) {
        FAnchorsValid = false;
        return;
    }
    const TRect pc = FParent->GetClientRect();
    // Example: with a parent client area 300 wide, Left 200 and Width 50, FAnchorRight is 50.
    FAnchorRight = pc.Width() - (FLeft + FWidth);
    FAnchorBottom = pc.Height() - (FTop + FHeight);
    FAnchorsValid = true;
}

void TControl::AnchorToParent(int32_t ParentWidth, int32_t ParentHeight)
{
    if (!FAnchorsValid) return;
    int32_t l = FLeft, t = FTop, w = FWidth, h = FHeight;
    // Right together with left stretches the width; right alone moves the control. Continuing the
    // example, a parent grown to 400 gives Width 150 with akLeft, or Left 300 without it. Bottom
    // works the same way.
    if (FAnchors.Contains(akRight)) {
        if (FAnchors.Contains(akLeft)) w = ParentWidth - FAnchorRight - l;
        else l = ParentWidth - FAnchorRight - w;
    }
    if (FAnchors.Contains(akBottom)) {
        if (FAnchors.Contains(akTop)) h = ParentHeight - FAnchorBottom - t;
        else t = ParentHeight - FAnchorBottom - h;
    }
    const int32_t keepRight = FAnchorRight, keepBottom = FAnchorBottom;
    // SetBounds clamps a negative size to 0. With parent width 40, Left 20 and FAnchorRight 50,
    // the width comes out as -30 and is set to 0.
    SetBounds(l, t, w, h);
    // The rules stay as they were: a parent shrunk below the control's size must not move them.
    FAnchorRight = keepRight;
    FAnchorBottom = keepBottom;
}

// Called from SetBounds only when the width or height changes.
void TControl::Resize() { OnResize(this); }

// The base control can't size itself: returning false makes AdjustSize leave the bounds alone. An
// override that sets the in-out width and height and returns true gets resized to them.
bool TControl::CanAutoSize(int32_t&, int32_t&) { return false; }

void TControl::SetAutoSize(bool Value)
{
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    if (Value) AdjustSize();
}

void TControl::AdjustSize()
{
    // Skipped while loading; Loaded calls AdjustSize once the stream has been read.
    if (!FAutoSize || ComponentState().Contains(csLoading)) return;
    int32_t w = FWidth, h = FHeight;
    if (CanAutoSize(w, h)) SetBounds(FLeft, FTop, w, h);
}

// ---------------------------------------------------------------------------------------------
// Parent

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* Value)
{
    // A parent component that isn't a TWinControl is ignored.
    if (auto* p = dynamic_cast<TWinControl*>(Value)) SetParent(p);
}

void TControl::SetParent(TWinControl* AParent)
{
    // This is tested before the self-parent check, so setting the same parent again is a no-op.
    if (FParent == AParent) return;
    if (AParent == this) throw EComponentError("A control cannot be its own parent");
    if (FParent) FParent->RemoveControl(this);
    if (AParent) {
        AParent->InsertControl(this);
        // The guard flag stops FontChangedHandler from clearing ParentFont while the parent's font
        // is copied in.
        if (FParentFont) {
            FChangingFontFromParent = true;
            FFont->Assign(AParent->Font());
            FChangingFontFromParent = false;
        }
        // The colour is copied with no CM_COLORCHANGED and no repaint.
        if (FParentColor) FColor = AParent->Color();
        if (FParentBiDiMode) BiDiModeFromParent();
        // Anchor distances are recorded against the new parent's client area.
        UpdateAnchorRules();
    }
}

void TControl::Loaded()
{
    TComponent::Loaded();
    // Outside design time, the action's caption, enabled state, hint and visibility fill only what
    // the control still holds at its default: an empty caption or hint, or Enabled and Visible
    // still true.
    if (TBasicAction* a = Action(); a && !ComponentState().Contains(csDesigning)) ActionChange(a, true);
    UpdateAnchorRules();
    AdjustSize();
}

// ---------------------------------------------------------------------------------------------
// State

void TControl::SetVisible(bool Value)
{
    // Hiding invalidates while the control is still visible, because Invalidate does nothing for a
    // hidden control. Showing invalidates only after the flag is set, for the same reason.
    if (FVisible == Value) return;
    if (!Value) Invalidate();
    FVisible = Value;
    // WParam carries the new visibility, 1 or 0.
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
    if (Value) Invalidate();
}

// True only when the whole parent chain is shown; a parentless control never counts as showing
// here.
bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetEnabled(bool Value)
{
    if (FEnabled == Value) return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetText(const std::string& Value)
{
    // The new value is compared with GetText, so equal text skips both the store and
    // CM_TEXTCHANGED.
    if (GetText() == Value) return;
    SetTextValue(Value);
    Perform(CM_TEXTCHANGED, 0, 0);
}

// Only stores the text; SetText adds the change test and the notification.
void TControl::SetTextValue(const std::string& Value) { FText = Value; }

void TControl::SetParentFont(bool Value)
{
    if (FParentFont == Value) return;
    FParentFont = Value;
    // Turning ParentFont off keeps the current font. Turning it on copies the parent's font at
    // once, if there is a parent.
    if (Value && FParent) {
        FChangingFontFromParent = true;
        FFont->Assign(FParent->Font());
        FChangingFontFromParent = false;
    }
}

void TControl::SetColor(TColor Value)
{
    if (FColor == Value) return;
    FColor = Value;
    // Any explicit colour ends following the parent. CMParentColorChanged goes through this
    // setter, so it sets the flag back afterwards.
    FParentColor = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value)
{
    if (FParentColor == Value) return;
    FParentColor = Value;
    if (Value && FParent) {
        // The field is set directly, because SetColor would clear ParentColor.
        FColor = FParent->Color();
        Perform(CM_COLORCHANGED, 0, 0);
        FParentColor = true;
    }
}

void TControl::FontChangedHandler()
{
    // A font set on the control itself ends following the parent's.
    if (!FChangingFontFromParent) FParentFont = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

// Empty here; CMFontChanged runs it before AdjustSize and the repaint.
void TControl::FontChanged() {}

void TControl::Invalidate()
{
    // Hidden or parentless controls paint nothing. The invalidated area is BoundsRect in the
    // parent's window, and the background is erased unless the style has csOpaque.
    if (!FVisible || !FParent) return;
    if (FParent->HandleAllocated()) {
        const TRect r = BoundsRect();
        InvalidateRect(FParent->WindowHandle(), &r, !ControlStyle.Contains(csOpaque));
    }
}

void TControl::Update()
{
    // The control paints in its parent's window, so updating it means updating the parent.
    if (FParent) FParent->Update();
}

void TControl::Repaint()
{
    Invalidate();
    Update();
}

void TControl::BringToFront()
{
    if (!FParent) return;
    // Works on the parent's FControls directly. A control not found there stays where it is but is
    // still repainted.
    auto& list = FParent->FControls;
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) {
        list.erase(it);
        list.push_back(this);
    }
    Invalidate();
}

bool TControl::MouseCapture() const
{
    // A windowed control holds capture through its own handle. A windowless one borrows its
    // parent's handle, and the parent's FCaptureControl says which child the capture is for.
    if (!FParent) return false;
    if (auto* w = dynamic_cast<const TWinControl*>(this))
        return w->HandleAllocated() && GetCapture() == w->WindowHandle();
    return FParent->FCaptureControl == this && GetCapture() == FParent->WindowHandle();
}

void TControl::SetMouseCapture(bool Value)
{
    if (!FParent) return;
    if (auto* w = dynamic_cast<TWinControl*>(this)) {
        if (Value) SetCapture(w->Handle());
        else if (MouseCapture()) ReleaseCapture();
        return;
    }
    if (Value) {
        FParent->FCaptureControl = this;
        SetCapture(FParent->Handle());
    } else if (FParent->FCaptureControl == this) {
        FParent->FCaptureControl = nullptr;
        // The parent's capture is released only if the parent still holds it.
        if (GetCapture() == FParent->WindowHandle()) ReleaseCapture();
    }
}

// ---------------------------------------------------------------------------------------------
// Mouse

void TControl::Click()
{
    // A handler of the control's own wins over its action's.
    if (!OnClick && FActionLink && FActionLink->Execute(this)) return;
    // Reached when OnClick is set, when there is no action link, or when the link's Execute
    // returns false.
    OnClick(this);
}
void TControl::DblClick() { OnDblClick(this); }

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    OnMouseDown(this, Button, Shift, X, Y);
}
void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    OnMouseUp(this, Button, Shift, X, Y);
}
void TControl::MouseMove(TShiftState Shift, int32_t X, int32_t Y) { OnMouseMove(this, Shift, X, Y); }

void TControl::WMLButtonDown(TMessage& Message)
{
    // Capture keeps the release coming to this control even if the pointer leaves it while the
    // button is down.
    if (ControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    // csClicked marks a press that may become a click; WMLButtonUp reads it and clears it.
    if (ControlStyle.Contains(csClickEvents)) ControlState.Include(csClicked);
    ControlState.Include(csLButtonDown);
    const TPoint p = LParamToPoint(Message.LParam);
    MouseDown(mbLeft, MouseShiftState(Message.WParam), p.X, p.Y);
}

void TControl::WMLButtonUp(TMessage& Message)
{
    const TPoint p = LParamToPoint(Message.LParam);
    // Read before the flags are cleared just below.
    const bool clicked = ControlState.Contains(csClicked);
    ControlState.Exclude(csClicked).Exclude(csLButtonDown);
    // Capture is released before Click and MouseUp run.
    if (ControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
    // A click needs the press and the release on the control, and an enabled control.
    if (clicked && FEnabled && GetClientRect().Contains(p)) Click();
    // Runs after Click, whether or not a click happened.
    MouseUp(mbLeft, MouseShiftState(Message.WParam), p.X, p.Y);
}

void TControl::WMRButtonDown(TMessage& Message)
{
    const TPoint p = LParamToPoint(Message.LParam);
    MouseDown(mbRight, MouseShiftState(Message.WParam), p.X, p.Y);
}

void TControl::WMRButtonUp(TMessage& Message)
{
    const TPoint p = LParamToPoint(Message.LParam);
    MouseUp(mbRight, MouseShiftState(Message.WParam), p.X, p.Y);
}

void TControl::WMLButtonDblClk(TMessage& Message)
{
    // Without csDoubleClicks, the second press is handled as a plain press. With it, DblClick runs
    // and then a MouseDown with ssDouble, but csClicked is not set, so the matching release makes
    // no second click.
    if (ControlStyle.Contains(csDoubleClicks)) {
        DblClick();
        const TPoint p = LParamToPoint(Message.LParam);
        MouseDown(mbLeft, MouseShiftState(Message.WParam) + TShiftState{ssDouble}, p.X, p.Y);
    } else {
        WMLButtonDown(Message);
    }
}

void TControl::WMMouseMove(TMessage& Message)
{
    const TPoint p = LParamToPoint(Message.LParam);
    MouseMove(MouseShiftState(Message.WParam), p.X, p.Y);
}

// ---------------------------------------------------------------------------------------------
// Notifications

void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }
// Empty here; SetVisible repaints around this notification.
void TControl::CMVisibleChanged(TMessage&) {}
void TControl::CMFontChanged(TMessage&)
{
    FontChanged();
    AdjustSize();
    Invalidate();
}
void TControl::CMColorChanged(TMessage&) { Invalidate(); }
void TControl::CMTextChanged(TMessage&)
{
    AdjustSize();
    Invalidate();
}
void TControl::CMParentFontChanged(TMessage&)
{
    // Only a control that follows its parent copies the font, and the guard keeps ParentFont set
    // during the copy.
    if (!FParentFont || !FParent) return;
    FChangingFontFromParent = true;
    FFont->Assign(FParent->Font());
    FChangingFontFromParent = false;
}
void TControl::CMParentColorChanged(TMessage&)
{
    if (!FParentColor || !FParent) return;
    SetColor(FParent->Color());
    FParentColor = true;
}
void TControl::CMMouseEnter(TMessage&)
{
    FMouseInside = true;
    OnMouseEnter(this);
}
void TControl::CMMouseLeave(TMessage&)
{
    FMouseInside = false;
    OnMouseLeave(this);
}

// ---------------------------------------------------------------------------------------------

TShiftState KeyboardShiftState()
{
    // GetKeyState is negative while the key is down, as of the message being handled.
    TShiftState s;
    if (GetKeyState(VK_SHIFT) < 0) s.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) s.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
    return s;
}

// The mouse key flags carry Shift, Ctrl and the buttons but not Alt, so Alt is read from the
// keyboard state.
TShiftState MouseShiftState(WPARAM KeyFlags)
{
    TShiftState s;
    if (KeyFlags & MK_SHIFT) s.Include(ssShift);
    if (KeyFlags & MK_CONTROL) s.Include(ssCtrl);
    if (KeyFlags & MK_LBUTTON) s.Include(ssLeft);
    if (KeyFlags & MK_RBUTTON) s.Include(ssRight);
    if (KeyFlags & MK_MBUTTON) s.Include(ssMiddle);
    if (GetKeyState(VK_MENU) < 0) s.Include(ssAlt);
    return s;
}

bool GetScrollInfo(HWND Window, int Bar, SCROLLINFO& Info)
{
    // Window must be a scroll bar control, since that control answers SBM_GETSCROLLINFO, and the
    // caller sets Info's size and mask first. The result is true when the message returns
    // non-zero.
    return SendMessage(Window, SBM_GETSCROLLINFO, static_cast<WPARAM>(Bar), reinterpret_cast<LPARAM>(&Info)) != 0;
}
