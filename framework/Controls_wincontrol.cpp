// SPDX-License-Identifier: MIT
// TWinControl: the platform window of a control, its message procedure, children, painting of
// windowless children, focus, keyboard and the reflection of notifications to child controls.
#include "framework/Controls.h"
#include "framework/Forms.h"
#include "framework/SwapScope.h"
#include "framework/TypInfo.h"
#include "platform/dc_scope.h"

#include <algorithm>
#include <map>

namespace {
// Which control a window belongs to; windows leave on WM_NCDESTROY.
std::map<LPARAM, TWinControl*>& ControlOfWindow()
{
    // Windows are keyed by their LPARAM form; entries are added in CreateWindowHandle and
    // MainWndProc and removed on WM_NCDESTROY or in the destructor.
    static std::map<LPARAM, TWinControl*> map;
    return map;
}

// The platform tells only top-level windows of new system colours, monitors or look; every
// control inside must hear it too (a control that caches system colours or metrics redraws
// wrongly otherwise), so a container hands the same message to each child, which passes it on.
void PassSystemChangeDown(const std::vector<TControl*>& Children, TMessage& Message)
{
    // A child may remove itself or others while it is told: the list is taken first and each
    // child checked before its turn.
    const std::vector<TControl*> children = Children;
    // Perform runs the child's handler at once, so a child may already be gone when the loop
    // reaches it; checking the live list keeps the loop from calling it.
    for (TControl* c : children)
        if (std::find(Children.begin(), Children.end(), c) != Children.end())
            c->Perform(Message.Msg, Message.WParam, Message.LParam);
}
}  // namespace

TClass TWinControl::StaticClass()
{
    // TabOrder is stored only when it was set to zero or more; TabStop defaults to false, so a
    // false value is left out.
    static const TClassInfo Info = TClassBuilder<TWinControl>()
                                       .Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
                                       .Stored([](const TWinControl* c) { return c->FTabOrder >= 0; })
                                       .Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
                                       .Event("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::OnKeyDown)
                                       .Event("OnKeyUp", &TWinControl::OnKeyUp, &TWinControl::OnKeyUp)
                                       .Event("OnKeyPress", &TWinControl::OnKeyPress, &TWinControl::OnKeyPress)
                                       .Event("OnEnter", &TWinControl::OnEnter, &TWinControl::OnEnter)
                                       .Event("OnExit", &TWinControl::OnExit, &TWinControl::OnExit)
                                       .Build();
    return &Info;
}

// The control and the window procedure's closure share this object; the closure holds its own
// shared_ptr, so it outlives the control and later messages find Control null instead of a
// dangling pointer.
struct __attribute__((visibility("hidden"))) TWinControl::TProcTarget {
    TWinControl* Control;
    TWindowProc ClassProc;  // used once Control is null
};

TWinControl::TWinControl(TComponent* AOwner)
    : TControl(AOwner),
      FBrush(std::make_unique<TBrush>()),
      FProcTarget(std::make_shared<TProcTarget>(TProcTarget{this, {}}))
{
    FBrush->SetColor(FColor);
    // The closure captures the shared target, not this, so the procedure stays callable after the
    // control is gone.
    FOwnProc = TWindowProc([target = FProcTarget](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (TWinControl* control = target->Control) return control->MainWndProc(h, m, w, l);
        return target->ClassProc ? CallWindowProc(target->ClassProc, h, m, w, l) : DefWindowProc(h, m, w, l);
    });
}

TWinControl::~TWinControl()
{
    Destroying();
    // Owned children go while this control is still whole; children owned elsewhere are let go.
    DestroyComponents();
    while (!FControls.empty()) FControls.back()->SetParent(nullptr);
    // The window's last messages must not reach an object that is being torn down, but every
    // procedure that subclassed the window still sees them (WM_DESTROY, WM_NCDESTROY): ours
    // steps aside and passes them to the class procedure.
    FProcTarget->Control = nullptr;
    // From here on, the closure forwards to the class procedure, or to DefWindowProc when there is
    // none.
    FProcTarget->ClassProc = FDefWndProc;
    if (FHandle) {
        const HWND h = FHandle;
        // The map entry and FHandle go before DestroyWindow, so FindControl during the destroy
        // messages no longer returns this half-destroyed object.
        ControlOfWindow().erase(HwndToParam(h));
        FHandle = {};
        DestroyWindow(h);
    }
    if (FParent) SetParent(nullptr);
}

TWinControl* TWinControl::FindControl(HWND Window)
{
    auto& map = ControlOfWindow();
    auto it = map.find(HwndToParam(Window));
    // A stale map entry whose window no longer exists gives null, the same as a window never
    // registered.
    return it == map.end() || !IsWindow(Window) ? nullptr : it->second;
}

// ---------------------------------------------------------------------------------------------
// The window

HWND TWinControl::Handle()
{
    // The window is made on first demand, and the windows of windowed children are made with it.
    if (!FHandle) CreateHandle();
    return FHandle;
}

void TWinControl::CreateHandle()
{
    // The flag stops re-entry: messages sent while CreateWnd runs may call Handle() before
    // creation has finished.
    if (FHandle || FCreatingHandle) return;
    if (ComponentState().Contains(csDestroying)) return;
    {
        // The scope sets the flag and restores it when the block ends, including when CreateWnd
        // throws.
        const TSwapScope creating(FCreatingHandle, true);
        CreateWnd();
    }
    // Children come after this window exists, because their CreateParams asks this control's
    // Handle() for their parent window.
    CreateChildHandles();
}

void TWinControl::CreateParams(TCreateParams& Params)
{
    // All fields are reset first, so fields not set below (ExStyle, ClassStyle, Id, DefProc) keep
    // their defaults.
    Params = TCreateParams{};
    Params.Caption = Utf8ToUtf16(FText);
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (FVisible) Params.Style |= WS_VISIBLE;
    if (!FEnabled) Params.Style |= WS_DISABLED;
    if (FTabStop) Params.Style |= WS_TABSTOP;
    Params.X = FLeft;
    Params.Y = FTop;
    Params.Width = FWidth;
    Params.Height = FHeight;
    // The parent's window is made on demand, so creating a child's window first creates each
    // missing window up the parent chain.
    if (FParent) Params.WndParent = FParent->Handle();
    Params.ClassName = std::string(ClassName());
}

void TWinControl::CreateWnd()
{
    TCreateParams params;
    CreateParams(params);
    // A child style needs a parent window; a control with no windowed parent fails here with its
    // name in the message.
    if ((params.Style & WS_CHILD) && !params.WndParent)
        throw EComponentError(Format("Control '%s' has no parent window", {Name()}));
    // DefaultHandler and PaintWindow forward to this procedure; when it is empty they use
    // DefWindowProc, and PaintWindow draws nothing.
    FDefWndProc = params.DefProc;
    CreateWindowHandle(params);
    if (!FHandle) throw EComponentError(Format("Error creating window of %s", {std::string(ClassName())}));
    // Only a top-level window reads back its bounds here, since the platform may place it
    // elsewhere than asked.
    if (!(params.Style & WS_CHILD)) UpdateBoundsFromWindow();
    const TFontRef font = FFont->Handle();
    // The font goes as a pointer to a local, which stays valid because SendMessage returns only
    // after the window has handled it; LParam 0 asks for no redraw, unlike FontChanged.
    SendMessage(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(&font), 0);
}

void TWinControl::CreateWindowHandle(const TCreateParams& Params)
{
    TCreateWindowParams p;
    p.ExStyle = Params.ExStyle;
    p.ClassName = Params.ClassName;
    p.ClassStyle = Params.ClassStyle;
    p.Text = Params.Caption;
    p.Style = Params.Style;
    p.X = Params.X;
    p.Y = Params.Y;
    p.Width = Params.Width;
    p.Height = Params.Height;
    p.Parent = Params.WndParent;
    p.Id = Params.Id;
    p.Proc = FOwnProc;
    const HWND h = CreateWindowEx(p);
    // MainWndProc adopts the window on its first message, which can arrive inside CreateWindowEx;
    // when FHandle is already set, nothing is overwritten or registered twice.
    if (h && !FHandle) {
        FHandle = h;
        ControlOfWindow()[HwndToParam(h)] = this;
    }
}

void TWinControl::CreateChildHandles()
{
    // The list is copied because making a child window runs message handlers that may add or
    // remove children.
    for (TControl* c : std::vector<TControl*>(FControls))
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->HandleNeeded();
}

void TWinControl::DestroyWnd()
{
    // The text is kept in FText before the window goes, so the next window gets it through
    // CreateParams.
    FText = GetText();
    DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle()
{
    // The state flag is set only while DestroyWindow delivers its destroy messages.
    ControlState.Include(csDestroyingHandle);
    if (FHandle) DestroyWindow(FHandle);
    ControlState.Exclude(csDestroyingHandle);
    // FHandle is cleared here as well, in case WM_NCDESTROY did not already clear it in
    // MainWndProc.
    FHandle = {};
}

namespace {
// The control and its windowed descendants that have a window, parents first.
void CollectWindowed(TWinControl* Control, std::vector<TWinControl*>& Found)
{
    // Recursion stops at a control without a window; a child window cannot be made without its
    // parent's, so nothing below it has one.
    if (!Control->HandleAllocated()) return;
    Found.push_back(Control);
    for (int i = 0; i < Control->ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(Control->Controls(i))) CollectWindowed(w, Found);
}
}  // namespace

void TWinControl::RecreateWnd()
{
    // A control without a window has nothing to recreate; it gets one on demand.
    if (!FHandle) return;
    std::vector<TWinControl*> replaced;
    CollectWindowed(this, replaced);
    // The descendants' windows die with this one without their own DestroyWnd, so their text is
    // saved here; this control's own text is saved by DestroyWnd.
    for (TWinControl* w : replaced)
        if (w != this) w->FText = w->GetText();
    // A form's window (top-level or MDI child) is made hidden and shown by the form: a window
    // that was on the screen is shown again if the new one is not.
    const bool showAgain = IsWindowVisible(FHandle);
    DestroyWnd();
    // Child windows went with ours; their controls make new ones with it.
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->FHandle = {};
    // With the stale handles cleared, CreateHandle builds this window and, through
    // CreateChildHandles, the windows of the children.
    CreateHandle();
    // Whoever subclassed the old windows hears of the new ones. A handler may destroy controls,
    // so each is found again through its new window before it is told.
    std::vector<std::pair<TWinControl*, HWND>> announce;
    // Every new window is taken before any handler runs.
    for (TWinControl* w : replaced)
        if (w->HandleAllocated()) announce.emplace_back(w, w->FHandle);
    for (const auto& [w, window] : announce)
        if (FindControl(window) == w) w->Perform(CM_RECREATEWND, 0, HwndToParam(window));
    // After the announcements, so that the first paint is the hooks' own.
    if (showAgain && FHandle && !IsWindowVisible(FHandle)) ShowWindow(FHandle, SW_SHOW);
}

LRESULT TWinControl::MainWndProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // The first message can arrive before CreateWindowEx returns; the window is adopted then, so
    // handlers running during creation already see FHandle.
    if (!FHandle) {
        FHandle = Window;
        ControlOfWindow()[HwndToParam(Window)] = this;
    }
    TMessage m{Msg, WParam, LParam, 0};
    // An exception must not unwind through the platform's message dispatch; the application
    // handles it, and the result stays at whatever was set, 0 at the start.
    try {
        WindowProc(m);
    } catch (...) {
        Application->HandleException(this);
    }
    // The window is forgotten only while it is still this control's, so a late WM_NCDESTROY from
    // an older window does not clear a newer handle; leave tracking is reset for the next window.
    if (Msg == WM_NCDESTROY && FHandle == Window) {
        ControlOfWindow().erase(HwndToParam(Window));
        FHandle = {};
        FTrackingLeave = false;
    }
    return m.Result;
}

void TWinControl::DefaultHandler(TMessage& Message)
{
    // Messages sent with Perform before a window exists go to TControl's default handling.
    if (!FHandle) {
        TControl::DefaultHandler(Message);
        return;
    }
    Message.Result = FDefWndProc ? CallWindowProc(FDefWndProc, FHandle, Message.Msg, Message.WParam, Message.LParam)
                                 : DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

namespace {
TControl* TopParent(TControl* c);
}  // namespace

// Each case returns, so TControl::Dispatch runs only for unlisted messages and the system-change
// messages.
void TWinControl::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_PAINT: WMPaint(Message); return;
    case WM_ERASEBKGND: WMEraseBkgnd(Message); return;
    case WM_WINDOWPOSCHANGED: WMWindowPosChanged(Message); return;
    case WM_SIZE: WMSize(Message); return;
    case WM_SETFOCUS: WMSetFocus(Message); return;
    case WM_KILLFOCUS: WMKillFocus(Message); return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: WMKeyDown(Message); return;
    case WM_KEYUP:
    case WM_SYSKEYUP: WMKeyUp(Message); return;
    case WM_CHAR: WMChar(Message); return;
    case WM_SYSCHAR: {
        // Alt+letter: the control whose caption holds the letter as its accelerator takes it;
        // else the top-level window's keyboard menu, as the platform does it (Alt+Space is
        // the platform's own).
        const auto ch = static_cast<char16_t>(Message.WParam);
        // A nonzero result means some control took the letter as its accelerator.
        if (TopParent(this)->Perform(CM_DIALOGCHAR, ch, Message.LParam) != 0) return;
        DefaultHandler(Message);
        // Characters up to the space, including Alt+Space, are left to the platform; others open
        // the menu of the window's root ancestor.
        if (ch > u' ' && FHandle) SendMessage(GetAncestorRoot(FHandle), WM_SYSCOMMAND, SC_KEYMENU, ch);
        return;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: WMMouse(Message); return;
    case WM_MOUSELEAVE: WMMouseLeave(Message); return;
    case WM_COMMAND: WMCommand(Message); return;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR: WMCtlColor(Message); return;
    case WM_DESTROY: WMDestroy(Message); return;
    case WM_SYSCOLORCHANGE:
    case WM_DISPLAYCHANGE:
    case WM_THEMECHANGED:
        // The control handles the change first, then each child hears it in list order.
        TControl::Dispatch(Message);
        PassSystemChangeDown(FControls, Message);
        return;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORSCROLLBAR: CNCtlColor(Message); return;
    case CM_COLORCHANGED: CMColorChanged(Message); return;
    case CM_VISIBLECHANGED: CMVisibleChanged(Message); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(Message); return;
    case CM_DIALOGKEY: CMDialogKey(Message); return;
    case CM_FOCUSCHANGED: CMFocusChanged(Message); return;
    default: TControl::Dispatch(Message); return;
    }
}

// ---------------------------------------------------------------------------------------------
// Geometry

void TWinControl::UpdateBoundsFromWindow()
{
    if (!FHandle) return;
    // GetWindowRect gives screen coordinates, which are mapped into the parent's client area; for
    // example, a window at screen (300,200) under a client area starting at (250,150) gets Left 50
    // and Top 50.
    TRect r = GetWindowRect(FHandle);
    if (GetWindowStyle(FHandle) & WS_CHILD) {
        if (const HWND parent = GetParent(FHandle)) {
            TPoint pts[2] = {r.TopLeft(), r.BottomRight()};
            MapWindowPoints({}, parent, pts, 2);
            r = Rect(pts[0].X, pts[0].Y, pts[1].X, pts[1].Y);
        }
    }
    // Resize runs only when the size changed; a plain move does not call it.
    const bool resized = r.Width() != FWidth || r.Height() != FHeight;
    SetBoundsValues(r.Left, r.Top, r.Width(), r.Height());
    if (resized) Resize();
}

void TWinControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight)
{
    // Negative sizes become 0, so a width of -5 is stored as 0.
    AWidth = std::max<int32_t>(AWidth, 0);
    AHeight = std::max<int32_t>(AHeight, 0);
    // Before the window exists, only the stored values change.
    if (!FHandle) {
        TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
        return;
    }
    // Unchanged bounds skip SetWindowPos and its message round trip.
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    SetWindowPos(FHandle, {}, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    // The stored bounds are read back from the window, since the platform may apply other bounds
    // than those asked for.
    UpdateBoundsFromWindow();
    UpdateAnchorRules();
}

TRect TWinControl::GetClientRect() const
{
    if (FHandle) return ::GetClientRect(FHandle);
    return TControl::GetClientRect();
}

void TWinControl::SetClientSize(int32_t AWidth, int32_t AHeight)
{
    const TRect c = GetClientRect();
    // The frame is kept by adding the gap between window and client size; for example, a 200x100
    // window with a 180x80 client area asked for 300x200 becomes 320x220.
    SetBounds(FLeft, FTop, FWidth + AWidth - c.Width(), FHeight + AHeight - c.Height());
}

void TWinControl::AlignControls()
{
    const TRect c = GetClientRect();
    // Only alClient and alNone children are placed here; each alClient child gets the whole client
    // rectangle, so two of them overlap.
    for (TControl* child : std::vector<TControl*>(FControls)) {
        switch (child->Align()) {
        case alClient: child->SetBounds(c.Left, c.Top, c.Width(), c.Height()); break;
        case alNone: child->AnchorToParent(c.Width(), c.Height()); break;
        default: break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Children

void TWinControl::InsertControl(TControl* AControl)
{
    // A new child goes to the end of the list, which puts it on top for ControlAtPos and paints it
    // last.
    FControls.push_back(AControl);
    AControl->FParent = this;
    if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
        // While the owner is loading, the child's window is not made here; it is made later on
        // demand.
        if (FHandle && !ComponentState().Contains(csLoading)) w->HandleNeeded();
    } else {
        AControl->Invalidate();
    }
}

void TWinControl::RemoveControl(TControl* AControl)
{
    // The child is invalidated while still parented, so the area it covered is redrawn.
    AControl->Invalidate();
    // Mouse and capture references are dropped, so mouse routing never forwards to a child that
    // left.
    if (FMouseControl == AControl) FMouseControl = nullptr;
    if (FCaptureControl == AControl) FCaptureControl = nullptr;
    auto it = std::find(FControls.begin(), FControls.end(), AControl);
    if (it != FControls.end()) FControls.erase(it);
    AControl->FParent = nullptr;
    if (auto* w = dynamic_cast<TWinControl*>(AControl); w && w->FHandle) {
        // A child window cannot live without its parent window.
        w->DestroyWnd();
    }
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls) const
{
    // The search runs from the end of the list, so among overlapping children the one added last
    // wins.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (!AllowWinControls && dynamic_cast<TWinControl*>(c)) continue;
        if (!c->Visible() || (!AllowDisabled && !c->Enabled())) continue;
        if (c->BoundsRect().Contains(Pos)) return c;
    }
    return nullptr;
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    // Only children owned by Root are reported; children owned by another component are skipped.
    for (TControl* c : FControls)
        if (c->Owner() == Root) Proc(c);
}

int32_t TWinControl::TabOrder() const
{
    // An order of zero or more is returned as it is; a negative order reads as -1 for a control
    // with a parent.
    if (FTabOrder >= 0 || !FParent) return FTabOrder;
    return -1;
}

void TWinControl::SetTabOrder(int32_t Value) { FTabOrder = Value; }

std::vector<TWinControl*> TWinControl::TabList() const
{
    std::vector<TWinControl*> list;
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c)) list.push_back(w);
    // Negative orders sort last; the stable sort keeps equal orders in insertion order, so orders
    // 2, -1, 0 give the list 0, 2, -1.
    std::stable_sort(list.begin(), list.end(), [](TWinControl* a, TWinControl* b) {
        const int32_t ta = a->FTabOrder < 0 ? INT32_MAX : a->FTabOrder;
        const int32_t tb = b->FTabOrder < 0 ? INT32_MAX : b->FTabOrder;
        return ta < tb;
    });
    return list;
}

// ---------------------------------------------------------------------------------------------
// State

bool TWinControl::Showing() const { return FHandle && IsWindowVisible(FHandle); }

bool TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

bool TWinControl::CanFocus() const
{
    // A hidden or disabled ancestor anywhere up the chain blocks focus.
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus()
{
    // Handle() creates the window if the control has none yet.
    if (!CanFocus()) return;
    ::SetFocus(Handle());
}

void TWinControl::SetTextValue(const std::string& Value)
{
    FText = Value;
    // FText always takes the value, so the text survives while there is no window.
    if (FHandle) SetWindowText(FHandle, Utf8ToUtf16(Value));
}

std::string TWinControl::GetText() const
{
    if (FHandle) return Utf16ToUtf8(GetWindowText(FHandle));
    return FText;
}

void TWinControl::FontChanged()
{
    if (FHandle) {
        const TFontRef font = FFont->Handle();
        // LParam 1 asks the window to redraw with the new font; then every child is told the
        // parent's font changed.
        SendMessage(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(&font), 1);
    }
    for (TControl* c : std::vector<TControl*>(FControls)) c->Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TWinControl::CMColorChanged(TMessage& Message)
{
    FBrush->SetColor(FColor);
    // The list is copied because a child's handler may change the children.
    for (TControl* c : std::vector<TControl*>(FControls)) c->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    TControl::CMColorChanged(Message);
}

void TWinControl::CMVisibleChanged(TMessage&)
{
    if (FHandle) {
        // SW_SHOWNA shows the window without activating it.
        ShowWindow(FHandle, FVisible ? SW_SHOWNA : SW_HIDE);
    } else if (FVisible && FParent && FParent->HandleAllocated()) {
        // A hidden control without a window gets one only when it is shown under a parent that
        // already has a window.
        HandleNeeded();
    }
}

void TWinControl::CMEnabledChanged(TMessage& Message)
{
    if (FHandle) EnableWindow(FHandle, FEnabled);
    TControl::CMEnabledChanged(Message);
}

void TWinControl::Invalidate()
{
    // The erase flag is set only for a control that is not opaque, so its background is cleared
    // before painting.
    if (FHandle) InvalidateRect(FHandle, nullptr, !ControlStyle.Contains(csOpaque));
}

void TWinControl::Update()
{
    if (FHandle) UpdateWindow(FHandle);
}

void TWinControl::Repaint()
{
    if (!FHandle) return;
    RedrawWindow(FHandle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// ---------------------------------------------------------------------------------------------
// Painting

void TWinControl::PaintBackgroundInto(TDeviceContext& DC)
{
    // The background comes first, then the control's own drawing; windowless children are not
    // painted here.
    Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&DC), 0);
    PaintWindow(DC);
}

void TWinControl::PaintWindow(TDeviceContext& DC)
{
    // A window with a native procedure paints itself, into DC when asked to.
    if (FDefWndProc) CallWindowProc(FDefWndProc, FHandle, WM_PAINT, reinterpret_cast<WPARAM>(&DC), 0);
}

void TWinControl::PaintControls(TDeviceContext& DC, TControl* First)
{
    auto it = FControls.begin();
    // Painting starts at First and covers it and every child after it; a First not in the list
    // paints nothing.
    if (First) it = std::find(FControls.begin(), FControls.end(), First);
    TRect box;
    DC.GetClipBox(box);
    for (; it != FControls.end(); ++it) {
        TControl* c = *it;
        if (dynamic_cast<TWinControl*>(c) || !c->Visible()) continue;
        const TRect r = c->BoundsRect();
        if (IntersectRect(r, box).IsEmpty()) continue;
        // Each child runs under its own saved DC state, so origin and clip changes do not build
        // up; a child at (10,20) sized 50x30 draws at (0,0) inside a 50x30 clip.
        const TSavedDCScope saved(DC);
        const TPoint vp = DC.ViewportOrg();
        DC.SetViewportOrg({vp.X + r.Left, vp.Y + r.Top});
        DC.IntersectClipRect(Rect(0, 0, r.Width(), r.Height()));
        c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(&DC), 0);
    }
}

void TWinControl::WMPaint(TMessage& Message)
{
    if (Message.WParam) {
        // Painting into a given context: the whole client area, then the windowless children.
        auto& dc = *reinterpret_cast<TDeviceContext*>(Message.WParam);
        // In this path no WM_ERASEBKGND comes first, so a control that is not opaque fills its
        // client area with its brush here.
        if (!ControlStyle.Contains(csOpaque)) dc.FillRect(GetClientRect(), FBrush->Handle());
        PaintWindow(dc);
        PaintControls(dc, nullptr);
        return;
    }
    if (FDefWndProc) {
        // The native procedure makes its own paint cycle; windowless children are drawn on top.
        DefaultHandler(Message);
        if (!FControls.empty()) {
            // The native paint cycle has ended, so windowless children are drawn through a
            // separate window context, only when there are any.
            if (const TWindowDCScope dc(FHandle); dc) PaintControls(*dc.DC(), nullptr);
        }
        return;
    }
    const TPaintScope paint(FHandle);
    // When the paint scope yields no context, nothing is drawn.
    if (!paint) return;
    PaintWindow(*paint.DC());
    PaintControls(*paint.DC(), nullptr);
}

void TWinControl::WMEraseBkgnd(TMessage& Message)
{
    // An opaque control paints every pixel itself; the others get the control's colour.
    if (Message.WParam && !ControlStyle.Contains(csOpaque)) {
        auto& dc = *reinterpret_cast<TDeviceContext*>(Message.WParam);
        dc.FillRect(GetClientRect(), FBrush->Handle());
    }
    // The background counts as handled in every case, including an opaque control or a missing
    // context.
    Message.Result = 1;
}

void TWinControl::WMWindowPosChanged(TMessage& Message)
{
    DefaultHandler(Message);
    // The stored bounds follow the window once the platform has handled the change.
    UpdateBoundsFromWindow();
}

void TWinControl::WMSize(TMessage& Message)
{
    DefaultHandler(Message);
    // Children are realigned after the platform has handled the new size.
    AlignControls();
}

void TWinControl::WMDestroy(TMessage& Message)
{
    // The captured windowless child is let go, since its window is going away.
    if (FCaptureControl) FCaptureControl = nullptr;
    DefaultHandler(Message);
}

// ---------------------------------------------------------------------------------------------
// Focus and keyboard

namespace {
TControl* TopParent(TControl* c)
{
    while (c->Parent()) c = c->Parent();
    return c;
}
}  // namespace

void TWinControl::DoEnter() { OnEnter(this); }
void TWinControl::DoExit() { OnExit(this); }

void TWinControl::WMSetFocus(TMessage& Message)
{
    DefaultHandler(Message);
    TControl* top = TopParent(this);
    // The top-level control is told which control got the focus, through LParam; a control that is
    // its own top only runs DoEnter.
    if (top != this) top->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(this));
    DoEnter();
}

void TWinControl::WMKillFocus(TMessage& Message)
{
    DefaultHandler(Message);
    DoExit();
}

void TWinControl::CMFocusChanged(TMessage&) {}

void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift) { OnKeyDown(this, Key, Shift); }
void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift) { OnKeyUp(this, Key, Shift); }
void TWinControl::KeyPress(char16_t& Key) { OnKeyPress(this, Key); }

void TWinControl::WMKeyDown(TMessage& Message)
{
    uint16_t key = static_cast<uint16_t>(Message.WParam);
    // The form's shortcuts (its menus) come before the control's own keys.
    if (auto* form = dynamic_cast<TCustomForm*>(TopParent(this)); form && form->IsShortCut(Message)) return;
    // Tab, Enter and Escape go to the top-level control as dialog keys unless this control wants
    // them, and only for WM_KEYDOWN, not WM_SYSKEYDOWN.
    const bool dialogKey = key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE;
    if (dialogKey && !WantsKey(key) && Message.Msg == WM_KEYDOWN) {
        if (TopParent(this)->Perform(CM_DIALOGKEY, key, Message.LParam) != 0) return;
    }
    KeyDown(key, KeyboardShiftState());
    // A handler sets the key to 0 to swallow it; otherwise the key, possibly changed, is passed
    // on.
    if (key == 0) return;
    Message.WParam = key;
    DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TMessage& Message)
{
    uint16_t key = static_cast<uint16_t>(Message.WParam);
    KeyUp(key, KeyboardShiftState());
    if (key == 0) return;
    Message.WParam = key;
    DefaultHandler(Message);
}

void TWinControl::WMChar(TMessage& Message)
{
    char16_t ch = static_cast<char16_t>(Message.WParam);
    // Tab, Enter and Escape are mapped to their virtual keys only for the WantsKey check.
    if ((ch == u'\t' || ch == u'\r' || ch == 0x1B) && !WantsKey(ch == u'\t'   ? VK_TAB
                                                                : ch == u'\r' ? VK_RETURN
                                                                              : VK_ESCAPE)) {
        if (TopParent(this)->Perform(CM_DIALOGCHAR, ch, Message.LParam) != 0) return;
    }
    // A letter typed in a control that takes no text (a button) is another control's
    // accelerator, as Alt+letter is everywhere.
    if (ch > u' ' && ch != 0x7F && (Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS) == 0) {
        if (TopParent(this)->Perform(CM_DIALOGCHAR, ch, Message.LParam) != 0) return;
    }
    KeyPress(ch);
    // KeyPress swallows the character by setting it to 0, as in WMKeyDown.
    if (ch == 0) return;
    Message.WParam = ch;
    DefaultHandler(Message);
}

void TWinControl::CMDialogKey(TMessage& Message)
{
    // Passed up until a form (or another container) uses it.
    if (FParent) Message.Result = FParent->Perform(CM_DIALOGKEY, Message.WParam, Message.LParam);
}

// ---------------------------------------------------------------------------------------------
// Mouse: windowless children get the messages over their area; entering and leaving the window

void TWinControl::WMMouse(TMessage& Message)
{
    const TPoint p = LParamToPoint(Message.LParam);
    // Leave tracking starts once on the first move into the window; WM_MOUSELEAVE and WM_NCDESTROY
    // reset it.
    if (Message.Msg == WM_MOUSEMOVE && !FTrackingLeave && FHandle) {
        TRACKMOUSEEVENT t;
        t.dwFlags = TME_LEAVE;
        t.hwndTrack = FHandle;
        TrackMouseEvent(t);
        FTrackingLeave = true;
        Perform(CM_MOUSEENTER, 0, 0);
    }
    // The window lost the capture elsewhere, so the captured child no longer gets every message.
    if (FCaptureControl && GetCapture() != FHandle) FCaptureControl = nullptr;
    TControl* target = FCaptureControl ? FCaptureControl : ControlAtPos(p, false);
    // Windowless children are told of entering and leaving only on moves, and not while one of
    // them holds the capture.
    if (Message.Msg == WM_MOUSEMOVE && target != FMouseControl && !FCaptureControl) {
        if (FMouseControl) FMouseControl->Perform(CM_MOUSELEAVE, 0, 0);
        FMouseControl = target;
        if (target) target->Perform(CM_MOUSEENTER, 0, 0);
    }
    if (target) {
        // The point is made relative to the child; (40,30) over a child at (10,20) becomes
        // (30,10).
        const TPoint local{p.X - target->Left(), p.Y - target->Top()};
        Message.Result = target->Perform(Message.Msg, Message.WParam, PointToLParam(local));
        return;
    }
    // A click on the control's own area focuses it only when it can take focus and is a tab stop.
    if (Message.Msg == WM_LBUTTONDOWN && FHandle && CanFocus() && FTabStop) ::SetFocus(FHandle);
    TControl::Dispatch(Message);
    // A result of 0 after TControl's handling sends the message on to the native procedure.
    if (FHandle && Message.Result == 0) DefaultHandler(Message);
}

void TWinControl::WMMouseLeave(TMessage& Message)
{
    FTrackingLeave = false;
    if (FMouseControl) {
        FMouseControl->Perform(CM_MOUSELEAVE, 0, 0);
        FMouseControl = nullptr;
    }
    Perform(CM_MOUSELEAVE, 0, 0);
    DefaultHandler(Message);
}

// ---------------------------------------------------------------------------------------------
// Reflection

void TWinControl::WMCommand(TMessage& Message)
{
    // A command from a child window carries that window in LParam; the command is reflected to
    // that child's control as CN_COMMAND, so the control handles its own notifications.
    if (Message.LParam) {
        if (TWinControl* child = FindControl(HwndFromParam(static_cast<uintptr_t>(Message.LParam)));
            child && child != this) {
            Message.Result = child->Perform(CN_COMMAND, Message.WParam, Message.LParam);
            return;
        }
    }
    DefaultHandler(Message);
}

void TWinControl::WMCtlColor(TMessage& Message)
{
    if (TWinControl* child = FindControl(HwndFromParam(static_cast<uintptr_t>(Message.LParam)));
        child && child != this) {
        // The message is shifted by CN_BASE, and the child dispatches it to CNCtlColor.
        Message.Result = child->Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    DefaultHandler(Message);
}

void TWinControl::CNCtlColor(TMessage& Message)
{
    // The native procedure draws its text in our font colour on our brush: it is answered with
    // a pointer to the brush it should fill with (valid until the next message).
    static thread_local TLogBrush brush;
    if (auto* dc = reinterpret_cast<TDeviceContext*>(Message.WParam)) {
        dc->SetTextColor(ColorToRGB(FFont->Color()));
        dc->SetBkColor(ColorToRGB(FBrush->Color()));
    }
    brush = FBrush->Handle();
    Message.Result = reinterpret_cast<LRESULT>(&brush);
}
