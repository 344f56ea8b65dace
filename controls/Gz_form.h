// SPDX-License-Identifier: MIT
#pragma once
// The skinned form: a component dropped on a form that hooks the form's window and owns its
// frame. It tells the platform how large the frame is (WM_NCCALCSIZE), answers hit tests,
// shapes the window with a region, paints caption, borders and caption buttons and the client
// background. TGzDefaultForm draws the classic frame; TGzForm asks its theme's window element
// first and falls back to the classic frame when the theme does not define the window object.
// The form keeps the frame, its painting and the window states; each other feature is an object
// that owns its state and that the form routes its messages to: dragging (Gz_form_drag.h),
// the screen effects (Gz_form_effects.h), the tray (Gz_form_tray.h), MDI (Gz_form_mdi.h) and the
// menu bar with the system menu (Gz_form_menus.h). A feature reaches the form only through the
// small host interface its header declares, which the form implements privately; the form's
// settings stay its own, published.
#include "controls/Gz_form_drag.h"
#include "controls/Gz_form_effects.h"
#include "controls/Gz_form_mdi.h"
#include "controls/Gz_form_menus.h"
#include "controls/Gz_form_options.h"
#include "controls/Gz_form_tray.h"
#include "controls/Gz_hook.h"
#include "framework/ComponentLink.h"
#include "framework/Events.h"
#include "theme/Gz_theme_types.h"

#include <memory>
#include <string>

class TCanvas;
class TControl;
class TDeviceContext;
class TgzBitmap;
class TgzCustomThemeLink;
class TgzTheme;
class TPopupMenu;
class TRegion;
class TSizeConstraints;
class TCustomForm;
class TGzMenuBar;
class TGzPopupMenu;
class TGzTrayIcon;
struct TGzAppEventLink;
class TMenuItem;

using TGzFormActionEvent = TEvent<TObject*, bool&>;
using TGzPaintBackgroundEvent = TEvent<TObject*, TDeviceContext*, TRect>;

// Messages of the form's own protocol.
constexpr UINT WM_GZUPDATENONCLIENTAREA = 1389;
constexpr UINT WM_GZMAXIMIZE = 1390;
constexpr UINT WM_GZSTARTACTION = 1391;
// Sent before going to the tray (WParam: the window); an answer of 1 keeps the window out.
constexpr UINT WM_GZMINTOTRAYQUERY = 0x4514;
// WParam: the (x, y) offset as two 16-bit halves; LParam: the TDeviceContext* to paint on.
constexpr UINT CM_PAINTTOBITMAP = 0xB1C8;
// System commands of the form's own actions that have no platform code (the system menu's
// roll-up and tray items).
constexpr UINT SC_GZROLLUP = 0xF1A0;
constexpr UINT SC_GZMINTOTRAY = 0xF1B0;
// The window timer that cools a hot caption button after the pointer left; it runs only while
// a caption part is hot.
constexpr uintptr_t kFormHoverTimerId = 0x475A;
constexpr uint32_t kFormHoverTimerMs = 400;

class TGzDefaultForm : public TGzHook,
                       private TGzFormDragHost,
                       private TGzFormEffectsHost,
                       private TGzFormTrayHost,
                       private TGzFormMDIHost,
                       private TGzFormMenusHost {
    QX5_CLASS(TGzDefaultForm, TGzHook)
public:
    explicit TGzDefaultForm(TComponent* AOwner = nullptr);
    ~TGzDefaultForm() override;
    void Loaded() override;
    void Dispatch(TMessage& Message) override;

    // ---- Published settings ----
    TGzAnimation* Animation() const override { return FAnimation.get(); }
    TGzBlending* Blending() const override { return FBlending.get(); }
    TGzShadow* Shadow() const override { return FShadow.get(); }
    TGzDragging* Dragging() const override { return FDragging.get(); }
    TGzGravitation* Gravitation() const override { return FGravitation.get(); }
    TSizeConstraints* Constraints() const { return FConstraints.get(); }
    TGzPopupMenuOptions* SystemMenuOptions() const override { return FSystemMenuOptions.get(); }
    TGzPopupMenuOptions* TrayMenuOptions() const override { return FTrayMenuOptions.get(); }
    TGzBorderIcons BorderIcons() const override { return FBorderIcons; }
    void SetBorderIcons(TGzBorderIcons Value);
    TGzBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TGzBorderStyle Value);  // kbsDialog also turns sizing off
    std::u16string Caption() const override;    // the host form's caption
    // The same, read through the window again only once its text was set since the last read
    // (by the form, by WM_SETTEXT, by the window's default procedure or a new window).
    const std::u16string& CaptionText() const;
    void SetCaption(const std::u16string& Value);
    TPopupMenu* SystemMenuLink() const override { return FSystemMenuLink; }
    void SetSystemMenuLink(TPopupMenu* Value);
    TPopupMenu* TrayMenuLink() const override { return FTrayMenuLink; }
    void SetTrayMenuLink(TPopupMenu* Value);
    // The menu bar that takes the form's shortcuts first and its keyboard menu (Alt+letter).
    TGzMenuBar* MenuBar() const override { return FMenuBar; }
    void SetMenuBar(TGzMenuBar* Value);
    // The menu item that lists an MDI form's children (the host form takes it once loaded).
    TMenuItem* WindowMenu() const override { return FWindowMenu; }
    void SetWindowMenu(TMenuItem* Value);
    bool SystemMenuLinkMerge = false;
    bool SystemMenuLinkMergeAtFirst = false;
    bool MinimizeApplication = true;
    bool StretchBackground = false;  // stored only
    TGzFormPerformance Performance() const { return FPerformance; }
    void SetPerformance(TGzFormPerformance Value);
    bool StayOnTop() const override { return FStayOnTop; }
    void SetStayOnTop(bool Value);
    TGzWindowState WindowState() const override { return FWindowState; }
    void SetWindowState(TGzWindowState Value);
    bool DisabledNCArea() const { return FDisabledNCArea; }
    void SetDisabledNCArea(bool Value);

    TNotifyEvent OnFormShown;
    TNotifyEvent OnCreate;
    TNotifyEvent OnPaint;   // replaces the client painting
    TNotifyEvent OnResize;  // after every region change
    TGzFormActionEvent OnClose;
    TGzFormActionEvent OnMinimize;
    TGzFormActionEvent OnMaximize;
    TGzFormActionEvent OnRollup;
    TGzFormActionEvent OnMinToTray;
    TGzPaintBackgroundEvent OnPaintBackground;

    // ---- The frame ----
    // Re-frames the window (the platform recomputes the frame; the client keeps its size) and
    // repaints it whole.
    void Update();
    // Repaints the frame now.
    void UpdateNonClientArea() override;
    void InvalidateNonClientArea() { UpdateNonClientArea(); }
    // Repaints the host form at once.
    void InvalidateNow() override;
    // Paints the client background for R (client coordinates) through the erase path.
    void InvalidateRect(const TRect& R);
    void DisableDrawing() override { FDrawingEnabled = false; }
    void EnableDrawing() override { FDrawingEnabled = true; }
    bool DrawingEnabled() const { return FDrawingEnabled; }

    int WindowWidth() const override { return FWindowWidth; }
    int WindowHeight() const override { return FWindowHeight; }
    // The window less the shadow (when it is on and the window is not maximized).
    int FrameWidth() const override;
    int FrameHeight() const override;
    bool FrameActive() const { return FActive; }
    TgzWindowHitTest HotPart() const { return FHotPart; }
    TgzWindowHitTest PressedPart() const override { return FPressedPart; }
    // The canvas the client painting (OnPaint) draws on while it runs.
    TCanvas* Canvas() const { return FCanvas.get(); }
    // The form's small icon as the caption shows it (null when the form has none).
    const TgzBitmap* SmallIcon() const { return FSmallIcon.get(); }

    // ---- Operations a themed form overrides ----
    virtual void ChangeSize();
    virtual std::unique_ptr<TRegion> GetRegion();
    virtual TRect GetCaptionButtonRect(TGzBorderIcon Icon);
    // Window coordinates of the client area.
    TRect GetClientBounds() override;
    virtual TRect GetRollupRect();
    virtual TRect GetMinimizedRect();
    virtual TRect GetMaximizedRect();
    TPoint GetMaxTrackSize() override;
    TPoint GetMinTrackSize() override;
    virtual TRect GetGripperRect();
    virtual void PaintGripper(TCanvas& Canvas);
    virtual void PaintNonClientArea(TCanvas& Canvas);
    virtual void PaintClientArea(TCanvas& Canvas);
    // The frame part at (X, Y), window coordinates.
    virtual TgzWindowHitTest GetHitTest(int X, int Y);

    // The client rectangle at the origin.
    TRect GetClientRect() { return OffsetRect(GetClientBounds(), -GetClientBounds().Left, -GetClientBounds().Top); }
    // The button draw state of a frame part now.
    TgzWindowButtonDrawState ButtonDrawState(TgzWindowHitTest Part) const;

    // ---- Window states and dragging ----
    // Each action may be vetoed by its event and then changes nothing.
    void Maximize() override;  // restores a maximized form
    // Moves a maximized window (not an MDI child) to its maximized rectangle again.
    void KeepMaximizedPlace();
    void Minimize() override;  // does nothing on a minimized form
    void Rollup() override;    // unrolls a rolled-up form
    void Restore() override;   // back to the normal bounds (kept where it is when none were saved)
    // Hides the window behind an icon in the notification area; minimizes it instead where
    // there is no notification area, so that the window stays within reach.
    void MinToTray();
    void Close() override;
    void Help();
    // Arrange the host MDI form's children (nothing on other forms).
    void Cascade();
    void Tile();

    // ---- The system menu ----
    // Opens the system menu (the tray menu in the tray state, or SystemMenuLink when it
    // replaces the built-in menu) at the stored popup position, else the client origin; returns
    // when it has closed.
    void SysMenu() override;
    // (Re)builds the built-in menu: the items the border icons allow, enabled by the state.
    void CreateSysMenu() override;
    // What the form does when the application as a whole minimizes or restores (its chained
    // handlers run these once per change).
    void ApplicationMinimized();
    void ApplicationRestored();
    // The built-in menu (null before the first SysMenu).
    TGzPopupMenu* BuiltInSysMenu() const;
    // The notification-area icon (null before the first MinToTray).
    TGzTrayIcon* TrayIcon() const;
    // Sets the window's bounds within the tracking sizes the window asks for.
    void MoveWindow(const TRect& R) override;
    void MoveWindow(int DX, int DY);
    // R snapped to the work area and to the program's other skinned forms.
    TRect ApplyGravitation(const TRect& R);
    // The screen bounds the form goes back to on Restore (empty before any were saved).
    const TRect& NormalBounds() const { return FNormalBounds; }
    bool MovingSizing() const;

    // ---- Outline dragging, shadow, blending, show animation ----
    // Whether only an outline moves while the frame is dragged (the border drag mode).
    bool OutlineDragging() const;
    // The screen behind the window as last copied (for the shadow, blending and the show
    // animation) and the screen rectangle it was copied from; empty before any copy.
    const TgzBitmap* ScreenCopy() const;
    const TRect& ScreenCopyRect() const;
    // Whether the shadow is the window's own alpha (a compositing manager shows it over what
    // lies behind) rather than merged over a screen copy.
    bool ShadowByAlpha() const;

    // Paints the background a child control asks for (a background painter's request): the
    // client as the form draws it, with Rect (form client coordinates) at the DC's origin.
    void PaintBackgroundRequest(TDeviceContext& DC, const TRect& Rect);

protected:
    void DoAfterMessage(TMessage& Message, bool& Handled) override;
    void SetHandled() override { MessageHandled(); }
    void DoBeforeDestruction() override;

    // A new item for the built-in system menu.
    TMenuItem* CreateMenuItem() override;
    // The theme link the form's popup menus draw with (none: the application theme).
    TgzCustomThemeLink* MenuThemeLink() const override { return nullptr; }
    // What the caption buttons do when clicked; the window states build on it.
    virtual void CaptionButtonClicked(TgzWindowHitTest Part);
    // The window state's action on the window.
    virtual void PerformWindowState(TGzWindowState Value);
    // Clears Rects (canvas coordinates, within the clip) to transparent black.
    static void ClearToTransparent(TCanvas& Canvas, const std::vector<TRect>& Rects);
    // Draws the classic frame (no theme object).
    void PaintClassicFrame(TCanvas& Canvas);
    // The form's caption shortened to fit Width pixels in the canvas's font.
    std::u16string FittedCaption(TCanvas& Canvas, int Width);
    // Reads the window size from the window.
    void SyncWindowSize() override;
    TCustomForm* HostForm() const override;
    bool IsLoadingOrDestroying() const;

    virtual void WMNCCalcSize(TMessage& Message);
    virtual void WMNCHitTest(TMessage& Message);
    virtual void WMNCPaint(TMessage& Message);
    virtual void WMNCActivate(TMessage& Message);
    virtual void WMActivate(TMessage& Message);
    virtual void WMPaint(TMessage& Message);
    virtual void WMEraseBkgnd(TMessage& Message);
    virtual void WMNCMouseMove(TMessage& Message);
    virtual void WMNCLButtonDown(TMessage& Message);
    virtual void WMNCLButtonUp(TMessage& Message);
    virtual void WMNCLButtonDblClk(TMessage& Message);
    virtual void WMNCRButtonDown(TMessage& Message);
    virtual void WMNCRButtonUp(TMessage& Message);
    virtual void WMMouseMove(TMessage& Message);
    virtual void WMLButtonUp(TMessage& Message);
    virtual void WMSysCommand(TMessage& Message);
    virtual void WMWindowPosChanging(TMessage& Message);
    virtual void WMGetMinMaxInfo(TMessage& Message);
    virtual void WMTimer(TMessage& Message);
    virtual void WMThemeChanged(TMessage& Message);
    virtual void WMUpdateNonClientArea(TMessage& Message);
    virtual void WMStartAction(TMessage& Message);
    virtual void CMPaintToBitmap(TMessage& Message);
    void CMRecreateWnd(TMessage& Message);
    // Whether the host is an MDI form whose active child fills its client.
    bool ActiveMDIChildMaximized() const;
    // Repaints an MDI form's client window (after a theme change).
    void InvalidateMDIClient();

private:
    void StartHoverTimer();
    void StopHoverTimer();
    // Starts or stops the hover timer by the hot part.
    void SyncHoverTimer();
    void BuildSmallIcon();
    void OptionChanged();
    // Sets the hot part; repaints the frame when it changed.
    void SetHotPart(TgzWindowHitTest Part) override;
    // Nothing in the caption is hot any more (the pointer went to a menu, the window hid); the
    // frame is not repainted.
    void ForgetHotPart() override;
    // The frame part under a screen point (kwhtNonClient when the point is off the window).
    TgzWindowHitTest PartAtScreen(TPoint Screen) override;
    void PaintClientInto(TCanvas& Canvas);
    void SaveNormalBounds() override;
    // Follows a minimise, maximise or restore the platform made (WM_SIZE) that the frame did not
    // start; the echoes of the frame's own changes leave the state alone.
    void PlatformSized(WPARAM Kind);
    void MoveToNormalBounds(bool KeepPosition) override;
    bool Vetoed(TGzFormActionEvent& Event);
    // The release that ends a drag, and the drag's end when another window took the pointer:
    // the caption buttons let go as well.
    void EndDrag(TPoint Screen);
    void DragCaptureLost();

    // The state actions' bookkeeping the features read.
    TGzWindowState PreviousState() const override { return FPreviousState; }
    TGzWindowState PendingState() const override { return FPendingState; }
    // The present state becomes the previous one, To the present; no start state is pending.
    void EnterState(TGzWindowState To) override;
    // Set as they stand, without acting on the window: the callers act on it themselves.
    void ForceWindowState(TGzWindowState Value) override { FWindowState = Value; }
    void SetPreviousState(TGzWindowState Value) override { FPreviousState = Value; }

    // The screen effects as the frame painting uses them (Gz_form_effects.h).
    bool BlendsOverScreenCopy() const;
    void ComposeShadowInto(TgzBitmap& Buffer);
    void BlendFrameInto(TgzBitmap& Buffer);
    void BlendClientInto(TgzBitmap& Buffer);
    // The window's whole picture, drawn active, into a window-sized Image for the show
    // animation: frame, client, graphic and windowed controls.
    void PaintShowPicture(TgzBitmap& Image) override;

    void ChainApplicationEvents();
    void UnchainApplicationEvents();

    // The rest of the features' host interfaces: the answers the form has no method of its own
    // for.
    HWND Window() const override { return GetHandle(); }
    bool Designing() const override { return ComponentState().Contains(csDesigning); }
    bool Loading() const override { return ComponentState().Contains(csLoading); }
    bool Updating() const override { return ComponentState().Contains(csUpdating); }
    bool MinimizesApplication() const override { return MinimizeApplication; }
    bool MinToTrayVetoed() override { return Vetoed(OnMinToTray); }
    bool MergesSystemMenuLink() const override { return SystemMenuLinkMerge; }
    bool MergesSystemMenuLinkAtFirst() const override { return SystemMenuLinkMergeAtFirst; }
    TRect MDIChildArea() const override;

    // Settings.
    std::unique_ptr<TGzAnimation> FAnimation;
    std::unique_ptr<TGzBlending> FBlending;
    std::unique_ptr<TGzShadow> FShadow;
    std::unique_ptr<TGzDragging> FDragging;
    std::unique_ptr<TGzGravitation> FGravitation;
    std::unique_ptr<TSizeConstraints> FConstraints;
    std::unique_ptr<TGzPopupMenuOptions> FSystemMenuOptions;
    std::unique_ptr<TGzPopupMenuOptions> FTrayMenuOptions;
    TGzBorderIcons FBorderIcons = kDefaultBorderIcons;
    TGzBorderStyle FBorderStyle = kbsStandard;
    TGzFormPerformance FPerformance = ovfpNoBuffer;
    TGzWindowState FWindowState = kwsNormal;
    TComponentLink<TPopupMenu> FSystemMenuLink{*this};
    TComponentLink<TPopupMenu> FTrayMenuLink{*this};
    TComponentLink<TGzMenuBar> FMenuBar{*this};
    TComponentLink<TMenuItem> FWindowMenu{*this};
    bool FStayOnTop = false;
    bool FDisabledNCArea = false;

    // State.
    int FWindowWidth = 0, FWindowHeight = 0;
    TPoint FRegionSize{-1, -1};  // the window size the region was made for
    bool FActive = false;
    bool FDrawingEnabled = true;
    bool FShown = false;
    TgzBitmap* FPaintTarget = nullptr;  // the show animation's bitmap while it runs
    TgzWindowHitTest FPressedPart = kwhtClient;
    TgzWindowHitTest FHotPart = kwhtClient;
    bool FLeftButtonDown = false;  // the left button went down on a caption button
    TRect FNormalBounds;           // empty: never saved
    TGzWindowState FPreviousState = kwsNormal;
    TGzWindowState FPendingState = kwsNormal;
    bool FStartingAction = false;
    int FOwnStateChange = 0;       // depth of the frame's own state actions running
    WPARAM FPlatformSizeKind = 0;  // the last WM_SIZE kind the platform reported (restored)
    std::u16string FLastCaption;
    struct TCaptionRead {
        const TCustomForm* Form = nullptr;
        HWND Window;
        uint64_t TextVersion = 0;  // 0: nothing read
        std::u16string Text;
    };
    mutable TCaptionRead FCaptionRead;
    // The application's minimize and restore events, chained at the first activation.
    std::shared_ptr<TGzAppEventLink> FAppEvents;
    std::unique_ptr<TCanvas> FCanvas;
    std::unique_ptr<TgzBitmap> FPersistentBuffer;
    std::unique_ptr<TgzBitmap> FSmallIcon;
    // The hover timer runs only while a caption part is hot, on the window it was set for.
    bool FTimerRunning = false;
    HWND FTimerWindow;
    // The erase-background record of the request being served (LParam of WM_ERASEBKGND).
    const void* FEraseInfo = nullptr;

    // The features, each with its own state (constructed last: they hold the form).
    std::unique_ptr<TGzFormDragFeature> FDrag;
    std::unique_ptr<TGzFormEffectsFeature> FEffects;
    std::unique_ptr<TGzFormTrayFeature> FTray;
    std::unique_ptr<TGzFormMDIFeature> FMDI;
    std::unique_ptr<TGzFormMenusFeature> FMenus;
};

class TGzForm : public TGzDefaultForm {
    QX5_CLASS(TGzForm, TGzDefaultForm)
public:
    explicit TGzForm(TComponent* AOwner = nullptr);
    ~TGzForm() override;
    void Dispatch(TMessage& Message) override;

    TgzCustomThemeLink* ThemeLink() const { return FThemeLink; }
    void SetThemeLink(TgzCustomThemeLink* Value);
    const std::string& ThemeObject() const { return FThemeObject; }
    void SetThemeObject(const std::string& Value);

    // The theme the frame draws with when it defines the window object, else null.
    TgzTheme* FrameTheme() const;
    TgzWindowSubclass Subclass() const;
    TgzCustomThemeLink* MenuThemeLink() const override { return FThemeLink; }
    // The record every window request carries.
    TgzWindowInfo FrameWindowInfo() const;

    std::unique_ptr<TRegion> GetRegion() override;
    TRect GetCaptionButtonRect(TGzBorderIcon Icon) override;
    TRect GetClientBounds() override;
    void PaintNonClientArea(TCanvas& Canvas) override;
    void PaintClientArea(TCanvas& Canvas) override;
    TgzWindowHitTest GetHitTest(int X, int Y) override;
    void PaintGripper(TCanvas& Canvas) override;

protected:
private:
    void ThemeChanged();
    // Where the theme's frame lets the target's last picture through (partial alpha, key
    // pixels, nothing drawn), outside the client bounds. Painting straight onto the window
    // clears these first, so a repaint gives the same pixels as a frame drawn on a cleared
    // buffer. After its size, activation, buttons or theme change, the first paint clears the
    // whole frame instead and the second works them out, drawing the frame twice.
    const std::vector<TRect>& ShowThroughRects(TgzTheme& Theme, const TgzWindowInfo& Info);
    struct TShowThrough {
        bool Valid = false;
        bool WorkedOut = false;  // Rects: what shows through; else the whole frame
        const TgzTheme* Theme = nullptr;
        std::string Object;
        TRect Rect;
        TgzWindowDrawStates DrawState;
        TgzWindowButtons Buttons;
        std::vector<TRect> Rects;
    } FShowThrough;
    // The title's rectangle and the caption shortened to it, measured again only when the
    // frame's size, activation, buttons, caption or theme change.
    struct TCaptionFit {
        bool Valid = false;
        const TgzTheme* Theme = nullptr;
        std::string Object;
        TRect Rect;
        TgzWindowDrawStates DrawState;
        TgzWindowButtons Buttons;
        std::u16string Caption;
        TRect Title;
        std::u16string Shown;
    } FCaptionFit;
    TComponentLink<TgzCustomThemeLink> FThemeLink{*this};
    std::string FThemeObject = "default";
};

// The active skinned form of the form that holds Control (checked downcast for TGzForm).
TGzDefaultForm* GetParentOvForm(TControl* Control);
TgzWindowSubclass WindowSubclass(const TGzDefaultForm& Form);
TgzWindowDrawStates WindowStates(const TGzDefaultForm& Form);
TgzWindowButtons WindowButtons(const TGzDefaultForm& Form);
// Registers the skinned forms for form resources and their background painters (once).
void RegisterGzFormClasses();
