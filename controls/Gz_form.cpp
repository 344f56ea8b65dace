// SPDX-License-Identifier: MIT
// The skinned form component: construction, settings, loading and re-framing.
#include "controls/Gz_form.h"

#include "controls/Gz_form_drag.h"
#include "controls/Gz_form_effects.h"
#include "controls/Gz_form_frame.h"
#include "controls/Gz_form_mdi.h"
#include "controls/Gz_form_menus.h"
#include "controls/Gz_form_metrics.h"
#include "controls/Gz_form_tray.h"
#include "controls/Gz_menubar.h"
#include "controls/Gz_popupmenu.h"
#include "framework/Encodings.h"
#include "framework/Forms.h"
#include "framework/Graphics.h"
#include "framework/Menus.h"
#include "framework/SizeConstraints.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_bitmap.h"
#include "platform/system_metrics.h"
#include "platform/window.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme_manager.h"

#include <algorithm>

void RegisterGzFormBackground();  // Gz_form_paint.cpp

// Caption is not stored, because it reads and writes the host form's own caption. The other
// entries give the defaults a fresh component starts with, such as kbsStandard, kwsNormal and
// ovfpNoBuffer.
TClass TGzDefaultForm::StaticClass()
{
    using F = TGzDefaultForm;
    static const TClassInfo Info =
        TClassBuilder<F>()
            .Object("Animation", &F::Animation)
            .Object("Blending", &F::Blending)
            .Set("BorderIcons", &F::BorderIcons, &F::SetBorderIcons, TGzBorderIconInfo, kDefaultBorderIcons.Bits())
            .Enum("BorderStyle", &F::BorderStyle, &F::SetBorderStyle, TGzBorderStyleInfo, kbsStandard)
            .WideString("Caption", &F::Caption, &F::SetCaption)
            .NotStored()
            .Object("Dragging", &F::Dragging)
            .Object("Gravitation", &F::Gravitation)
            .Object("Constraints", &F::Constraints)
            .Object("SystemMenuOptions", &F::SystemMenuOptions)
            .Component("SystemMenuLink", &F::SystemMenuLink, &F::SetSystemMenuLink)
            .Component("WindowMenu", &F::WindowMenu, &F::SetWindowMenu)
            .Bool("SystemMenuLinkMerge", &F::SystemMenuLinkMerge, &F::SystemMenuLinkMerge, false)
            .Bool("SystemMenuLinkMergeAtFirst", &F::SystemMenuLinkMergeAtFirst, &F::SystemMenuLinkMergeAtFirst, false)
            .Object("TrayMenuOptions", &F::TrayMenuOptions)
            .Component("TrayMenuLink", &F::TrayMenuLink, &F::SetTrayMenuLink)
            .Component("MenuBar", &F::MenuBar, &F::SetMenuBar)
            .Bool("MinimizeApplication", &F::MinimizeApplication, &F::MinimizeApplication, true)
            .Enum("Performance", &F::Performance, &F::SetPerformance, TGzFormPerformanceInfo, ovfpNoBuffer)
            .Object("Shadow", &F::Shadow)
            .Bool("StayOnTop", &F::StayOnTop, &F::SetStayOnTop, false)
            .Bool("StretchBackground", &F::StretchBackground, &F::StretchBackground, false)
            .Enum("WindowState", &F::WindowState, &F::SetWindowState, TGzWindowStateInfo, kwsNormal)
            .Bool("DisabledNCArea", &F::DisabledNCArea, &F::SetDisabledNCArea, false)
            .Event("OnFormShown", &F::OnFormShown, &F::OnFormShown)
            .Event("OnCreate", &F::OnCreate, &F::OnCreate)
            .Event("OnPaint", &F::OnPaint, &F::OnPaint)
            .Event("OnResize", &F::OnResize, &F::OnResize)
            .Event("OnClose", &F::OnClose, &F::OnClose)
            .Event("OnMinimize", &F::OnMinimize, &F::OnMinimize)
            .Event("OnMaximize", &F::OnMaximize, &F::OnMaximize)
            .Event("OnRollup", &F::OnRollup, &F::OnRollup)
            .Event("OnMinToTray", &F::OnMinToTray, &F::OnMinToTray)
            .Event("OnPaintBackground", &F::OnPaintBackground, &F::OnPaintBackground)
            .Build();
    return &Info;
}

// Each feature object receives this form through a static_cast to its own host interface, so it
// sees only its own side of the form. All the feature objects are owned here and live as long as
// the form.
TGzDefaultForm::TGzDefaultForm(TComponent* AOwner)
    : TGzHook(AOwner),
      FAnimation(std::make_unique<TGzAnimation>()),
      FBlending(std::make_unique<TGzBlending>()),
      FShadow(std::make_unique<TGzShadow>()),
      FDragging(std::make_unique<TGzDragging>()),
      FGravitation(std::make_unique<TGzGravitation>()),
      FConstraints(std::make_unique<TSizeConstraints>()),
      FSystemMenuOptions(std::make_unique<TGzPopupMenuOptions>()),
      FTrayMenuOptions(std::make_unique<TGzPopupMenuOptions>()),
      FCanvas(std::make_unique<TCanvas>()),
      FDrag(std::make_unique<TGzFormDragFeature>(static_cast<TGzFormDragHost&>(*this))),
      FEffects(std::make_unique<TGzFormEffectsFeature>(static_cast<TGzFormEffectsHost&>(*this))),
      FTray(std::make_unique<TGzFormTrayFeature>(static_cast<TGzFormTrayHost&>(*this))),
      FMDI(std::make_unique<TGzFormMDIFeature>(static_cast<TGzFormMDIHost&>(*this))),
      FMenus(std::make_unique<TGzFormMenusFeature>(static_cast<TGzFormMenusHost&>(*this)))
{
    EnsureFormMetrics();
    RegisterGzFormBackground();
    // Blending and shadow changes re-apply the opacity and rebuild the frame through
    // OptionChanged.
    FBlending->OnChange = [this] { OptionChanged(); };
    FShadow->OnChange = [this] { OptionChanged(); };
    // The host's constraints are replaced by these, and the form is enlarged if it is below the
    // new minimum. Example: a 200×150 form with a new minimum of 300×100 becomes 300×150. Nothing
    // shrinks to a new maximum here.
    FConstraints->OnChange = [this](TObject*) {
        // The form grows to the new minimum at once.
        if (TCustomForm* form = HostForm()) {
            form->Constraints()->Assign(FConstraints.get());
            const int w = std::max(form->Width(), FConstraints->MinWidth());
            const int h = std::max(form->Height(), FConstraints->MinHeight());
            if (w != form->Width() || h != form->Height()) form->SetBounds(form->Left(), form->Top(), w, h);
        }
    };
    // Only an owning form is prepared. It gets a sizeable frame with minimize and maximize icons,
    // and its constraints are copied in. If it is the application's main form, MinimizeApplication
    // is forced to true.
    if (auto* form = dynamic_cast<TCustomForm*>(AOwner)) {
        FLastCaption = Utf8ToUtf16(form->Caption());
        form->SetBorderIcons({biMinimize, biMaximize});
        form->SetBorderStyle(bsSizeable);
        FConstraints->Assign(form->Constraints());
        MinimizeApplication = Application && Application->MainForm() == form ? true : MinimizeApplication;
    }
}

// The hover timer, application events, shortcuts and MDI client hook are all released before the
// component is deactivated.
TGzDefaultForm::~TGzDefaultForm()
{
    StopHoverTimer();
    UnchainApplicationEvents();
    FMenus->UnchainShortCuts();
    FMDI->UnhookClient();
    // Gives the window its own procedure back while this object can still answer.
    SetActive(false);
}

// HostForm is null until a window control is set (Loaded sets the owner form), or when that
// control is not a form.
TCustomForm* TGzDefaultForm::HostForm() const { return dynamic_cast<TCustomForm*>(WinControl()); }

bool TGzDefaultForm::IsLoadingOrDestroying() const
{
    return ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying);
}

std::u16string TGzDefaultForm::Caption() const
{
    // Before Loaded binds the host, the owning form is read instead. Having no form at all gives
    // an empty caption.
    const TCustomForm* form = HostForm() ? HostForm() : dynamic_cast<const TCustomForm*>(Owner());
    if (!form) return {};
    return Utf8ToUtf16(form->Caption());
}

const std::u16string& TGzDefaultForm::CaptionText() const
{
    const TCustomForm* form = HostForm() ? HostForm() : dynamic_cast<const TCustomForm*>(Owner());
    // A form without a window keeps its text where no version follows it.
    const HWND window = form ? form->WindowHandle() : HWND{};
    const uint64_t version = window ? GetWindowTextVersion(window) : 0;
    TCaptionRead& read = FCaptionRead;
    // The cached text is rebuilt when the form, its window or the window's text version changes.
    // It is also rebuilt on every call while the version is 0.
    if (version == 0 || read.TextVersion != version || read.Form != form || read.Window != window)
        read = TCaptionRead{form, window, version, Caption()};
    return read.Text;
}

void TGzDefaultForm::SetCaption(const std::u16string& Value)
{
    auto* form = HostForm() ? HostForm() : dynamic_cast<TCustomForm*>(Owner());
    if (!form) return;
    // The host stores UTF-8, so the text is converted before it is set. The non-client area is
    // then updated so the new caption shows.
    form->SetCaption(Utf16ToUtf8(Value));
    UpdateNonClientArea();
}

void TGzDefaultForm::SetBorderIcons(TGzBorderIcons Value)
{
    if (FBorderIcons == Value) return;
    FBorderIcons = Value;
    UpdateNonClientArea();
}

void TGzDefaultForm::SetBorderStyle(TGzBorderStyle Value)
{
    // A dialog style always turns sizing off, even when that style is already set. Otherwise the
    // frame is rebuilt only outside loading and destruction.
    if (Value == kbsDialog) FDragging->SetSizeable(false);
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    if (!IsLoadingOrDestroying()) Update();
}

void TGzDefaultForm::SetSystemMenuLink(TPopupMenu* Value) { FSystemMenuLink.Set(Value); }

void TGzDefaultForm::SetTrayMenuLink(TPopupMenu* Value) { FTrayMenuLink.Set(Value); }

void TGzDefaultForm::SetPerformance(TGzFormPerformance Value)
{
    FPerformance = Value;
    // Only the persistent mode keeps a buffer between paints; any other mode drops it at once.
    if (Value != ovfpPersistentBuffer) FPersistentBuffer.reset();
}

void TGzDefaultForm::SetStayOnTop(bool Value)
{
    // The value is kept even when it cannot be applied yet. Loaded applies it again once the
    // window exists.
    FStayOnTop = Value;
    if (IsLoadingOrDestroying() || !GetHandle()) return;
    SetWindowPos(GetHandle(), Value ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TGzDefaultForm::SetWindowState(TGzWindowState Value)
{
    if (ComponentState().Contains(csLoading)) {
        // While loading, the state is only remembered. Loaded later performs it through a posted
        // start message.
        FPendingState = Value;
        return;
    }
    if (Value == FWindowState) return;
    PerformWindowState(Value);
}

void TGzDefaultForm::SetDisabledNCArea(bool Value)
{
    if (FDisabledNCArea == Value) return;
    FDisabledNCArea = Value;
    if (!IsLoadingOrDestroying()) Update();
}

void TGzDefaultForm::OptionChanged()
{
    // Loaded rebuilds the frame once at the end, so changes made during loading are skipped.
    if (ComponentState().Contains(csLoading)) return;
    FEffects->ApplyWindowOpacity();
    Update();
}

int TGzDefaultForm::FrameWidth() const
{
    // The shadow's screen size is taken off the window size, except when the window is maximized.
    // Example: window width 300, shadow 8, normal state gives a frame width of 292. A shadow wider
    // than the window gives 0.
    return FShadow->Enabled() && FWindowState != kwsMaximized ? std::max(0, FWindowWidth - FShadow->ScreenSize())
                                                              : FWindowWidth;
}

int TGzDefaultForm::FrameHeight() const
{
    return FShadow->Enabled() && FWindowState != kwsMaximized ? std::max(0, FWindowHeight - FShadow->ScreenSize())
                                                              : FWindowHeight;
}

void TGzDefaultForm::SyncWindowSize()
{
    const HWND h = GetHandle();
    if (!h) return;
    // Sizes come from the real window rectangle, shadow included; FrameWidth and FrameHeight
    // subtract the shadow.
    const TRect r = GetWindowRect(h);
    FWindowWidth = r.Width();
    FWindowHeight = r.Height();
}

void TGzDefaultForm::Loaded()
{
    TGzHook::Loaded();
    auto* form = dynamic_cast<TCustomForm*>(Owner());
    if (!form) return;
    // From here on, HostForm finds the owner form.
    SetWinControl(form);
    // The system drag setting is resolved once, at load. It becomes a full-window drag if the
    // platform drags full windows, and a border drag otherwise.
    if (FDragging->DragMode() == kfdmSystemSettings)
        FDragging->SetDragMode(GetInputSettings().DragFullWindows ? kfdmFullDrag : kfdmBorder);
    const HWND h = GetHandle();
    // A window with no owner window gets the system menu icon added to its other icons.
    if (h && !GetWindowOwner(h)) {
        TBorderIcons icons = form->BorderIcons();
        form->SetBorderIcons(icons.Include(biSystemMenu));
    }
    FLastCaption = Caption();
    FMDI->HookClient();
    SyncWindowSize();
    if (FPendingState != kwsNormal && h) {
        // Kept out of sight until the start state is performed, so the normal window never
        // flashes up first; a rolled-up window keeps its place.
        if (FPendingState != kwsRollup) {
            FNormalBounds = GetWindowRect(h);
            // The window is moved down to the screen height, keeping its size and left edge.
            // FNormalBounds remembers where it was.
            SetWindowPos(h, {}, FNormalBounds.Left, GetSystemMetrics(SM_CYSCREEN), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        PostMessage(h, WM_GZSTARTACTION, FPendingState, 0);
    } else {
        // The host's resize handler must not see the re-framing of loading.
        TNotifyEvent resize = std::move(form->OnResize);
        form->OnResize = {};
        Update();
        form->OnResize = std::move(resize);
    }
    // Shortcuts are chained and OnCreate fires before the topmost state, window menu and small
    // icon are set. In the normal-state case, OnCreate therefore runs with the frame already
    // rebuilt.
    FMenus->ChainShortCuts();
    OnCreate(this);
    if (FStayOnTop) SetStayOnTop(true);
    FMDI->WireWindowMenu();
    BuildSmallIcon();
}

void TGzDefaultForm::DoBeforeDestruction()
{
    StopHoverTimer();
    UnchainApplicationEvents();
    TGzHook::DoBeforeDestruction();
}

void TGzDefaultForm::StartHoverTimer()
{
    const HWND h = GetHandle();
    // Restarting would put the cooling off for as long as the pointer keeps moving.
    if (!h || (FTimerRunning && FTimerWindow == h)) return;
    // FTimerRunning records whether SetTimer succeeded. The window is remembered so that a new
    // handle restarts the timer and StopHoverTimer kills the timer on the right window.
    FTimerRunning = SetTimer(h, kFormHoverTimerId, kFormHoverTimerMs) != 0;
    FTimerWindow = h;
}

void TGzDefaultForm::StopHoverTimer()
{
    if (!FTimerRunning) return;
    FTimerRunning = false;
    // KillTimer is skipped once the window system has shut down, but the flags are cleared either
    // way.
    if (WindowSystemRunning() && FTimerWindow) KillTimer(FTimerWindow, kFormHoverTimerId);
    FTimerWindow = {};
}

void TGzDefaultForm::SyncHoverTimer()
{
    // Only a hot caption part needs watching: a timer that runs regardless keeps every nested
    // loop (modal forms, menus) from ever waiting for input alone.
    if (IsCaptionButtonPart(FHotPart)) StartHoverTimer();
    else StopHoverTimer();
}

void TGzDefaultForm::BuildSmallIcon()
{
    FSmallIcon.reset();
    TCustomForm* form = HostForm();
    if (!form || !form->Icon() || form->Icon()->Empty()) return;
    // The small-icon metrics are tried first; if the platform gives none, the caption button size
    // is used.
    int w = GetSystemMetrics(SM_CXSMICON), hgt = GetSystemMetrics(SM_CYSMICON);
    if (w <= 0 || hgt <= 0) {
        w = GetSystemMetrics(SM_CXSIZE);
        hgt = GetSystemMetrics(SM_CYSIZE);
    }
    auto icon = std::make_unique<TgzBitmap>();
    icon->SetSize(w, hgt);
    form->Icon()->Draw(*icon->Canvas(), TRect{0, 0, w, hgt});
    // The icon is drawn onto a bitmap of that size and kept with alpha blending. A missing or
    // empty icon leaves FSmallIcon null.
    icon->AlphaBlend = true;
    FSmallIcon = std::move(icon);
}

void TGzDefaultForm::Update()
{
    TCustomForm* form = HostForm();
    const HWND h = GetHandle();
    if (!form || !h) return;
    // The client size is read before the frame change, so the difference afterwards shows how much
    // the frame grew or shrank.
    const int clientW = form->ClientWidth(), clientH = form->ClientHeight();
    // The platform asks the frame for its margins again.
    SetWindowPos(h, {}, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Example: a client width of 400 before and 392 after a thicker frame gives dw 8. The outer
    // width then grows by 8, so the client is 400 again. Only a window in the normal state is
    // resized.
    const int dw = clientW - form->ClientWidth(), dh = clientH - form->ClientHeight();
    if ((dw != 0 || dh != 0) && FWindowState == kwsNormal) {
        // The client keeps its size; the outer window follows the new frame.
        const int minW = FConstraints->MinWidth(), minH = FConstraints->MinHeight();
        // Equal minimum and maximum on an axis mean a fixed size, which would block the resize.
        // For the SetBounds, the host's minimums are lowered to at most 10; afterwards all of its
        // constraints are copied back.
        const bool fixed = (minW && minW == FConstraints->MaxWidth()) || (minH && minH == FConstraints->MaxHeight());
        if (fixed) {
            form->Constraints()->SetMinWidth(std::min(minW, 10));
            form->Constraints()->SetMinHeight(std::min(minH, 10));
        }
        form->SetBounds(form->Left(), form->Top(), form->Width() + dw, form->Height() + dh);
        if (fixed) form->Constraints()->Assign(FConstraints.get());
    }
    SyncWindowSize();
    // The window size is read again after the frame change. ChangeSize then runs, and the whole
    // window, frame and children included, is redrawn.
    ChangeSize();
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TGzDefaultForm::InvalidateNow()
{
    TCustomForm* form = HostForm();
    if (!form) return;
    // Calling Repaint and then UpdateWindow paints now instead of waiting for the next paint
    // message.
    form->Repaint();
    if (const HWND h = GetHandle()) UpdateWindow(h);
}

TGzDefaultForm* GetParentOvForm(TControl* Control)
{
    if (!Control) return nullptr;
    // Parents are walked up to the top control, which must be a form. The first active skinned
    // component among that form's components is returned.
    TControl* top = Control;
    while (top->Parent()) top = top->Parent();
    auto* form = dynamic_cast<TCustomForm*>(top);
    if (!form) return nullptr;
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* skinned = dynamic_cast<TGzDefaultForm*>(form->Components(i)); skinned && skinned->Active())
            return skinned;
    return nullptr;
}

TgzWindowSubclass WindowSubclass(const TGzDefaultForm& Form) { return FormWindowSubclass(Form.BorderStyle()); }

TgzWindowDrawStates WindowStates(const TGzDefaultForm& Form)
{
    return Form.FrameActive() ? TgzWindowDrawStates{kwdsActive} : TgzWindowDrawStates{};
}

TgzWindowButtons WindowButtons(const TGzDefaultForm& Form)
{
    return FormWindowButtons(Form.BorderStyle(), Form.BorderIcons(), Form.WindowState());
}

// ---- TGzForm ----

TClass TGzForm::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzForm>()
                                       .Component("ThemeLink", &TGzForm::ThemeLink, &TGzForm::SetThemeLink)
                                       .String("ThemeObject", &TGzForm::ThemeObject, &TGzForm::SetThemeObject)
                                       .Stored([](const TGzForm* f) { return f->ThemeObject() != "default"; })
                                       .Build();
    return &Info;
}

// The object is registered for theme notifications for its whole life, and the destructor removes
// it.
TGzForm::TGzForm(TComponent* AOwner) : TGzDefaultForm(AOwner) { AddThemeNotification(this); }

TGzForm::~TGzForm() { RemoveThemeNotification(this); }

void TGzForm::SetThemeLink(TgzCustomThemeLink* Value)
{
    if (FThemeLink == Value) return;
    FThemeLink.Set(Value);
    // While loading, only a repaint is requested, because Loaded rebuilds the frame later.
    // Otherwise the frame is rebuilt for the new theme.
    if (ComponentState().Contains(csLoading)) InvalidateNow();
    else Update();
}

void TGzForm::SetThemeObject(const std::string& Value)
{
    if (FThemeObject == Value) return;
    FThemeObject = Value;
    InvalidateNow();
}

TgzTheme* TGzForm::FrameTheme() const
{
    TgzTheme* theme = GetThemeLink(FThemeLink);
    // The result is null when no theme is linked, or when the theme defines no object for this
    // subclass and ThemeObject. A null result leaves the default frame.
    if (!theme || !IsObjectDefined(Subclass(), FThemeObject, FThemeLink)) return nullptr;
    return theme;
}

TgzWindowSubclass TGzForm::Subclass() const { return WindowSubclass(*this); }

TgzWindowInfo TGzForm::FrameWindowInfo() const
{
    // The frame rectangle starts at 0,0 and leaves the shadow out. The caption comes from the
    // version-checked cache.
    return WindowInfo(TRect{0, 0, FrameWidth(), FrameHeight()}, WindowStates(*this), NullRect, WindowButtons(*this),
                      CaptionText(), DisabledNCArea());
}

void TGzForm::ThemeChanged()
{
    // A recoloured theme keeps its address.
    FShowThrough.Valid = false;
    // Both caches are cleared even during loading, so the first read afterwards rebuilds them.
    FCaptionFit.Valid = false;
    if (IsLoadingOrDestroying()) return;
    Update();
    InvalidateMDIClient();
    KeepMaximizedPlace();
}

void RegisterGzFormClasses()
{
    // The same background registration that the constructor makes is repeated here.
    RegisterClasses({TGzDefaultForm::StaticClass(), TGzForm::StaticClass(), TGzMenuBar::StaticClass()});
    RegisterGzFormBackground();
}
