// SPDX-License-Identifier: MIT
#pragma once
// Controls: TControl (bounds, visibility, font, colour, parent), TWinControl (owns a platform
// window and dispatches its messages), TCustomControl (a window painted through a canvas) and
// TGraphicControl (no window; its parent paints it and routes its mouse messages).
//
// Messages. Every message of a control's window reaches MainWndProc, which packs it into a
// TMessage and calls WindowProc: by default the control's virtual WndProc; code that wants to
// see a control's messages first (a hook) may replace WindowProc and call the previous one. WndProc
// hands the message to Dispatch, which each class overrides with a switch over the messages it
// handles (calling inherited::Dispatch for the rest); what no class handles reaches
// DefaultHandler, which calls the window's previous procedure (the platform's default one or the
// native procedure of the window class, such as the edit's). Perform sends a message through
// WindowProc directly, with or without a window. The framework's own notifications are the CM_*
// messages; notifications a parent receives about a child window (WM_COMMAND, WM_CTLCOLOR*) are
// reflected to the child as CN_* (CN_BASE + the message).
#include "framework/BiDiMode.h"
#include "framework/Classes.h"
#include "framework/Graphics.h"
#include "platform/backend.h"
#include "platform/messages.h"
#include "platform/window.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// A message procedure of a control with an identity: copies compare equal to the one they were
// copied from, so a hook can be found again and taken out (see TControl::HookWindowProc).
class TWndMethod {
public:
    TWndMethod() = default;
    template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&, TMessage&> &&
                                                      !std::is_same_v<std::decay_t<F>, TWndMethod>>>
    TWndMethod(F Function) : FFunction(std::make_shared<const std::function<void(TMessage&)>>(std::move(Function)))
    {
    }
    explicit operator bool() const { return FFunction != nullptr; }
    // The procedure stays alive for the call, so it may replace or remove itself while it runs.
    void operator()(TMessage& Message) const
    {
        const auto keep = FFunction;
        (*keep)(Message);
    }
    friend bool operator==(const TWndMethod& A, const TWndMethod& B) { return A.FFunction == B.FFunction; }

private:
    std::shared_ptr<const std::function<void(TMessage&)>> FFunction;
};

// The framework's notifications.
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_ACTIVATE = CM_BASE + 0;
constexpr UINT CM_DEACTIVATE = CM_BASE + 1;
constexpr UINT CM_GOTFOCUS = CM_BASE + 2;
constexpr UINT CM_LOSTFOCUS = CM_BASE + 3;
constexpr UINT CM_CANCELMODE = CM_BASE + 4;
constexpr UINT CM_DIALOGKEY = CM_BASE + 5;     // WParam: virtual key; Result non-zero when used
constexpr UINT CM_DIALOGCHAR = CM_BASE + 6;    // WParam: character; Result non-zero when used
constexpr UINT CM_FOCUSCHANGED = CM_BASE + 7;  // LParam: the TWinControl* now focused
constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr UINT CM_HITTEST = CM_BASE + 10;
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;  // WParam: the new visibility
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr UINT CM_COLORCHANGED = CM_BASE + 13;
constexpr UINT CM_FONTCHANGED = CM_BASE + 14;
constexpr UINT CM_CURSORCHANGED = CM_BASE + 15;
constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
constexpr UINT CM_MENUCHANGED = CM_BASE + 21;
constexpr UINT CM_BUTTONPRESSED = CM_BASE + 24;
constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 25;
constexpr UINT CM_ENTER = CM_BASE + 26;
constexpr UINT CM_EXIT = CM_BASE + 27;
constexpr UINT CM_DESIGNHITTEST = CM_BASE + 28;
constexpr UINT CM_ICONCHANGED = CM_BASE + 29;
constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 30;
constexpr UINT CM_INVOKEHELP = CM_BASE + 31;
constexpr UINT CM_WINDOWHOOK = CM_BASE + 32;
constexpr UINT CM_RELEASE = CM_BASE + 33;
constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
constexpr UINT CM_SYSCOLORCHANGE = CM_BASE + 36;
constexpr UINT CM_FONTCHANGE = CM_BASE + 38;
constexpr UINT CM_TABSTOPCHANGED = CM_BASE + 40;
constexpr UINT CM_UIACTIVATE = CM_BASE + 41;
constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 44;
constexpr UINT CM_GETDATALINK = CM_BASE + 45;
constexpr UINT CM_CHILDKEY = CM_BASE + 46;
constexpr UINT CM_HINTSHOW = CM_BASE + 48;
// Performed on a control whose window was replaced by a new one (RecreateWnd of the control or
// of a parent): the old window got WM_DESTROY and WM_NCDESTROY; LParam is the new window (as
// HwndToParam). Hooks that subclass the window attach to the new one here; the new window's
// creation messages (WM_NCCREATE ... WM_CREATE) went by before, so a frame hook asks for
// SWP_FRAMECHANGED.
constexpr UINT CM_RECREATEWND = CM_BASE + 51;
constexpr UINT CM_INVALIDATE = CM_BASE + 52;
constexpr UINT CM_SYSFONTCHANGED = CM_BASE + 53;
constexpr UINT CM_CONTROLCHANGE = CM_BASE + 54;
constexpr UINT CM_CHANGED = CM_BASE + 55;
constexpr UINT CM_BORDERCHANGED = CM_BASE + 59;
constexpr UINT CM_BIDIMODECHANGED = CM_BASE + 60;
constexpr UINT CM_MOUSEWHEEL = CM_BASE + 67;

// Notifications reflected from a parent to the child window they are about.
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr UINT CN_NOTIFY = CN_BASE + WM_NOTIFY;
constexpr UINT CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
constexpr UINT CN_CHAR = CN_BASE + WM_CHAR;
constexpr UINT CN_HSCROLL = CN_BASE + WM_HSCROLL;
constexpr UINT CN_VSCROLL = CN_BASE + WM_VSCROLL;
constexpr UINT CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
constexpr UINT CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;
constexpr UINT CN_CTLCOLORSCROLLBAR = CN_BASE + WM_CTLCOLORSCROLLBAR;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

// TMouseButton (mbLeft, mbRight, mbMiddle) is the platform's (platform/backend.h); the mouse and
// keyboard event types are named apart from the backend's input records.

enum TControlStyleFlag {
    csAcceptsControls,
    csCaptureMouse,
    csDesignInteractive,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
    csNoDesignVisible,
    csReplicatable,
    csNoStdEvents,
    csDisplayDragImage,
    csReflector,
    csActionClient,
    csMenuEvents,
    csNeedsBorderPaint,
    csParentBackground
};
using TControlStyle = TSet<TControlStyleFlag>;
enum TControlStateFlag {
    csLButtonDown,
    csClicked,
    csPalette,
    csReadingState,
    csAlignmentNeeded,
    csFocusing,
    csCreating,
    csPaintCopy,
    csCustomPaint,
    csDestroyingHandle,
    csDocking
};
using TControlState = TSet<TControlStateFlag>;

extern const TEnumInfo TAlignInfo;
extern const TEnumInfo TAnchorKindInfo;
extern const TEnumInfo TAlignmentInfo;
extern const TEnumInfo TScrollStyleInfo;
extern const TEnumInfo TBorderStyleInfo;
extern const TEnumInfo TBiDiModeInfo;

using TMouseButtonEvent = TEvent<TObject*, TMouseButton, TShiftState, int32_t, int32_t>;
using TMouseMoveEvent = TEvent<TObject*, TShiftState, int32_t, int32_t>;
using TKeyboardEvent = TEvent<TObject*, uint16_t&, TShiftState>;
using TKeyPressEvent = TEvent<TObject*, char16_t&>;

class TWinControl;
class TBasicAction;
class TControlActionLink;

// The WM_GETDLGCODE answer of a control that takes typed characters itself (an edit): a plain
// letter typed in it is text, not an accelerator of another control.
constexpr LRESULT DLGC_WANTCHARS = 0x0080;

class TControl : public TComponent {
    QX5_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* AOwner = nullptr);
    ~TControl() override;

    // Messages.
    LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
    virtual void WndProc(TMessage& Message);
    void Dispatch(TMessage& Message) override;
    void DefaultHandler(TMessage& Message) override;
    // The entry of every message; replace it to see messages before the control does.
    TWndMethod WindowProc;
    // Puts Hook in front of WindowProc and answers the procedure Hook passes messages on to.
    // Hooks may be taken out in any order: the ones installed later keep passing messages on
    // to what is still there. Unhooking a hook that is not installed does nothing.
    TWndMethod HookWindowProc(TWndMethod Hook);
    void UnhookWindowProc(const TWndMethod& Hook);

    // Geometry (parent client coordinates).
    int32_t Left() const { return FLeft; }
    int32_t Top() const { return FTop; }
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    void SetLeft(int32_t Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int32_t Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int32_t Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int32_t Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
    virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
    virtual TRect GetClientRect() const;
    TRect ClientRect() const { return GetClientRect(); }
    int32_t ClientWidth() const { return GetClientRect().Width(); }
    int32_t ClientHeight() const { return GetClientRect().Height(); }
    void SetClientWidth(int32_t Value) { SetClientSize(Value, ClientHeight()); }
    void SetClientHeight(int32_t Value) { SetClientSize(ClientWidth(), Value); }
    virtual void SetClientSize(int32_t AWidth, int32_t AHeight);
    TPoint ClientOrigin() const;  // screen position of the client area's (0, 0)
    TPoint ClientToScreen(TPoint P) const;
    TPoint ScreenToClient(TPoint P) const;
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign Value);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors Value);

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);
    bool HasParent() const override { return FParent != nullptr; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;

    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible itself and all its parents up to a shown top-level window.
    virtual bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);

    // Caption and Text are one value (UTF-8); a window control keeps its window text in step.
    std::string Caption() const { return GetText(); }
    void SetCaption(const std::string& Value) { SetText(Value); }
    std::string Text() const { return GetText(); }
    void SetText(const std::string& Value);

    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* Value) { FFont->Assign(Value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);
    bool AutoSize() const { return FAutoSize; }
    virtual void SetAutoSize(bool Value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value) { FShowHint = Value; }

    // Right-to-left reading and alignment; ParentBiDiMode follows the parent's mode.
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    void SetBiDiMode(TBiDiMode Value);
    bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool Value);
    bool UseRightToLeftReading() const { return FBiDiMode != bdLeftToRight; }
    bool UseRightToLeftAlignment() const { return FBiDiMode == bdRightToLeft; }
    bool UseRightToLeftScrollBar() const { return FBiDiMode == bdRightToLeft || FBiDiMode == bdRightToLeftNoAlign; }
    // DrawText flags for this control: DT_RTLREADING added when reading right to left, and
    // DT_LEFT and DT_RIGHT swapped when alignment is mirrored.
    UINT DrawTextBiDiModeFlags(UINT Flags) const;
    // The alignment as drawn: taLeftJustify and taRightJustify swapped when mirrored.
    TAlignment DrawAlignment(TAlignment Value) const;

    TControlStyle ControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    TControlState ControlState;

    // Painting.
    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront();

    bool MouseCapture() const;
    void SetMouseCapture(bool Value);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseButtonEvent OnMouseDown;
    TMouseButtonEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;

    virtual void Click();
    void Loaded() override;

    // The action the control shows (caption, enabled, visible, hint follow it) and runs when
    // clicked without an OnClick of its own.
    TBasicAction* Action() const;
    void SetAction(TBasicAction* Value);
    // Lets the action update its state (the application does it when idle).
    void InitiateAction();

protected:
    // Takes the action's values; with CheckDefaults only where the control still has its own
    // defaults (when loading).
    virtual void ActionChange(TBasicAction* Sender, bool CheckDefaults);
    virtual std::unique_ptr<TControlActionLink> CreateActionLink();
    TControlActionLink* ActionLink() const { return FActionLink.get(); }

    virtual std::string GetText() const { return FText; }
    virtual void SetTextValue(const std::string& Value);
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    virtual void MouseMove(TShiftState Shift, int32_t X, int32_t Y);
    virtual void DblClick();
    virtual void Resize();
    // The size AutoSize gives (answers false to keep the current size).
    virtual bool CanAutoSize(int32_t& NewWidth, int32_t& NewHeight);
    void AdjustSize();
    // The font of the parent changed and ParentFont is on, or the control's own font changed.
    virtual void FontChanged();

    // Message handlers.
    virtual void WMLButtonDown(TMessage& Message);
    virtual void WMLButtonUp(TMessage& Message);
    virtual void WMRButtonDown(TMessage& Message);
    virtual void WMRButtonUp(TMessage& Message);
    virtual void WMLButtonDblClk(TMessage& Message);
    virtual void WMMouseMove(TMessage& Message);
    virtual void CMEnabledChanged(TMessage& Message);
    virtual void CMVisibleChanged(TMessage& Message);
    virtual void CMFontChanged(TMessage& Message);
    virtual void CMColorChanged(TMessage& Message);
    virtual void CMTextChanged(TMessage& Message);
    virtual void CMParentFontChanged(TMessage& Message);
    virtual void CMParentColorChanged(TMessage& Message);
    virtual void CMMouseEnter(TMessage& Message);
    virtual void CMMouseLeave(TMessage& Message);

    // Where anchors measure from: the distances to the parent's right and bottom edges.
    void UpdateAnchorRules();
    void AnchorToParent(int32_t ParentWidth, int32_t ParentHeight);
    // The place the control wants, in case its window stores it differently.
    void SetBoundsValues(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);

    TWinControl* FParent = nullptr;
    int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    std::string FText;
    std::unique_ptr<TFont> FFont;
    TColor FColor = clWindow;
    bool FParentFont = true;
    bool FParentColor = false;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    bool FAutoSize = false;
    bool FShowHint = false;
    std::string FHint;
    TAlign FAlign = alNone;
    TAnchors FAnchors = {akLeft, akTop};
    int32_t FAnchorRight = 0, FAnchorBottom = 0;  // distance to the parent's edges when anchored
    bool FAnchorsValid = false;
    bool FMouseInside = false;
    std::unique_ptr<TControlActionLink> FActionLink;

private:
    friend class TWinControl;
    void FontChangedHandler();
    void BiDiModeFromParent();
    bool FChangingFontFromParent = false;
    struct TWndHook;
    std::vector<std::shared_ptr<TWndHook>> FWndHooks;
};

struct TCreateParams {
    std::u16string Caption;
    UINT Style = 0;
    UINT ExStyle = 0;
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent;
    std::string ClassName;
    UINT ClassStyle = CS_DBLCLKS;
    // The procedure of the window class (the native behaviour DefaultHandler reaches); empty is
    // the platform's DefWindowProc.
    TWindowProc DefProc;
    UINT_PTR Id = 0;
};

class TWinControl : public TControl {
    QX5_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* AOwner = nullptr);
    ~TWinControl() override;

    // The window, made on first use (with the parent's window first).
    HWND Handle();
    HWND WindowHandle() const { return FHandle; }
    bool HandleAllocated() const { return static_cast<bool>(FHandle); }
    void HandleNeeded() { Handle(); }
    void RecreateWnd();
    // The control whose window this is (null for windows the framework did not make).
    static TWinControl* FindControl(HWND Window);

    void DefaultHandler(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;

    // Children: every control whose Parent is this one, windowed or not, in insertion order.
    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int Index) const { return FControls[static_cast<size_t>(Index)]; }
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    // The visible, enabled child under a point of the client area (windowless ones first when
    // AllowWinControls is false).
    TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = false) const;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

    int32_t TabOrder() const;
    void SetTabOrder(int32_t Value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value) { FTabStop = Value; }
    // The children that take part in Tab moves, in tab order.
    std::vector<TWinControl*> TabList() const;

    TBrush* Brush() const { return FBrush.get(); }
    bool Focused() const;
    virtual bool CanFocus() const;
    virtual void SetFocus();
    bool Showing() const override;

    void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
    TRect GetClientRect() const override;
    void SetClientSize(int32_t AWidth, int32_t AHeight) override;
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    // Draws the windowless children that intersect the area being painted on DC (their
    // canvases get the DC with the origin moved to each child).
    void PaintControls(TDeviceContext& DC, TControl* First);

    TKeyboardEvent OnKeyDown;
    TKeyboardEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // Paints this control's own surface (its background and face, not its windowless children)
    // into DC at client coordinates: what a transparent child shows through.
    void PaintBackgroundInto(TDeviceContext& DC);

protected:
    virtual void CreateParams(TCreateParams& Params);
    virtual void CreateWnd();
    virtual void CreateWindowHandle(const TCreateParams& Params);
    virtual void DestroyWnd();
    virtual void DestroyWindowHandle();
    void CreateHandle();
    // After the window exists: children's windows are made, the text and font set.
    virtual void CreateChildHandles();
    // The place the message procedure of the window comes from.
    LRESULT MainWndProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
    virtual void PaintWindow(TDeviceContext& DC);
    virtual void AlignControls();
    void SetTextValue(const std::string& Value) override;
    std::string GetText() const override;
    void FontChanged() override;
    virtual void KeyDown(uint16_t& Key, TShiftState Shift);
    virtual void KeyUp(uint16_t& Key, TShiftState Shift);
    virtual void KeyPress(char16_t& Key);
    virtual void DoEnter();
    virtual void DoExit();
    // Answers whether a child that wants this key may have it (Tab, arrows, Enter, Escape).
    virtual bool WantsKey(uint16_t Key) const
    {
        (void)Key;
        return false;
    }

    // Message handlers.
    virtual void WMPaint(TMessage& Message);
    virtual void WMEraseBkgnd(TMessage& Message);
    virtual void WMWindowPosChanged(TMessage& Message);
    virtual void WMSize(TMessage& Message);
    virtual void WMSetFocus(TMessage& Message);
    virtual void WMKillFocus(TMessage& Message);
    virtual void WMKeyDown(TMessage& Message);
    virtual void WMKeyUp(TMessage& Message);
    virtual void WMChar(TMessage& Message);
    virtual void WMMouse(TMessage& Message);  // routes mouse messages to windowless children
    virtual void WMMouseLeave(TMessage& Message);
    virtual void WMCommand(TMessage& Message);   // reflects to the child as CN_COMMAND
    virtual void WMCtlColor(TMessage& Message);  // reflects to the child as CN_CTLCOLOR*
    virtual void WMDestroy(TMessage& Message);
    virtual void CNCtlColor(TMessage& Message);  // answers Brush, text in Font's colour
    void CMColorChanged(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    virtual void CMDialogKey(TMessage& Message);
    virtual void CMFocusChanged(TMessage& Message);

    HWND FHandle;
    TWindowProc FDefWndProc;           // what DefaultHandler calls
    std::vector<TControl*> FControls;  // not owned
    std::unique_ptr<TBrush> FBrush;
    bool FTabStop = false;
    int32_t FTabOrder = -1;
    TControl* FMouseControl = nullptr;    // windowless child under the pointer
    TControl* FCaptureControl = nullptr;  // windowless child that holds the mouse
    bool FTrackingLeave = false;
    bool FCreatingHandle = false;

private:
    friend class TControl;
    void UpdateBoundsFromWindow();
    // Where the window's procedure sends messages: the control, or once it is being destroyed
    // (and its window with it) the window's class procedure only.
    struct TProcTarget;
    std::shared_ptr<TProcTarget> FProcTarget;
    TWindowProc FOwnProc;
};

// A window control painted through its canvas by Paint.
class TCustomControl : public TWinControl {
    QX5_CLASS(TCustomControl, TWinControl)
public:
    explicit TCustomControl(TComponent* AOwner = nullptr);
    ~TCustomControl() override;
    TCanvas* Canvas() const { return FCanvas.get(); }

protected:
    virtual void Paint() {}
    void PaintWindow(TDeviceContext& DC) override;
    std::unique_ptr<TCanvas> FCanvas;
};

// A control without a window: its parent paints it (WM_PAINT with the DC in WParam) and hands
// it the mouse messages over its area.
class TGraphicControl : public TControl {
    QX5_CLASS(TGraphicControl, TControl)
public:
    explicit TGraphicControl(TComponent* AOwner = nullptr);
    ~TGraphicControl() override;
    TCanvas* Canvas() const { return FCanvas.get(); }
    void Dispatch(TMessage& Message) override;

protected:
    virtual void Paint() {}
    virtual void WMPaint(TMessage& Message);
    std::unique_ptr<TCanvas> FCanvas;
};

// The keyboard state as a shift-state set.
TShiftState KeyboardShiftState();
TShiftState MouseShiftState(WPARAM KeyFlags);

// Reads a scroll bar of a window (SB_HORZ, SB_VERT) through SBM_GETSCROLLINFO; false when the
// window has no such bar.
bool GetScrollInfo(HWND Window, int Bar, SCROLLINFO& Info);
