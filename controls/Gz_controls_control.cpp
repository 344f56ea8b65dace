// SPDX-License-Identifier: MIT
// TGzControl: construction, properties, border geometry, built-in bars, focus and mouse flags,
// and the messages it answers.
#include "controls/Gz_button.h"
#include "controls/Gz_controls.h"
#include "controls/Gz_theme_preview.h"

#include <algorithm>

#include "controls/Gz_memo.h"
#include "controls/Gz_scrollbar.h"

#include "framework/TypInfo.h"
#include "platform/system_metrics.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme_manager.h"

// Registers the background painter of TGzControl parents (controls/Gz_controls_paint.cpp).
void RegisterGzControlBackground();

// Describes the streamed properties. Each default matches the field's initial value, so a property
// still at its default is not written. ThemeObject is written only when it differs from "default".
TClass TGzControl::StaticClass()
{
    static const TClassInfo Info =
        TClassBuilder<TGzControl>()
            .Enum("Performance", &TGzControl::Performance, &TGzControl::SetPerformance, TGzPerformanceInfo, ovpNoBuffer)
            .Integer("BorderWidth", &TGzControl::BorderWidth, &TGzControl::SetBorderWidth, 0)
            .Enum("BevelInner", &TGzControl::BevelInner, &TGzControl::SetBevelInner, TGzBevelCutInfo, kbvLowered)
            .Enum("BevelOuter", &TGzControl::BevelOuter, &TGzControl::SetBevelOuter, TGzBevelCutInfo, kbvLowered)
            .Set("BevelSides", &TGzControl::BevelSides, &TGzControl::SetBevelSides, TGzBevelSideInfo,
                 TGzBevelSides{kbsLeft, kbsTop, kbsRight, kbsBottom}.Bits())
            .Enum("BevelKind", &TGzControl::BevelKind, &TGzControl::SetBevelKind, TGzBevelKindInfo, kbkNone)
            .Integer("BevelWidth", &TGzControl::BevelWidth, &TGzControl::SetBevelWidth, 0)
            .Enum("ScrollBars", &TGzControl::ScrollBars, &TGzControl::SetScrollBars, TScrollStyleInfo, ssNone)
            .Component("ThemeLink", &TGzControl::ThemeLink, &TGzControl::SetThemeLink)
            .String("ThemeObject", &TGzControl::ThemeObject, &TGzControl::SetThemeObject)
            .Stored([](const TGzControl* c) { return c->ThemeObject() != "default"; })
            .Build();
    return &Info;
}

// SetBounds runs here, not a plain field assignment, so FCachedWidth and FCachedHeight start at
// 100 and 30 along with the real size. The control registers for theme notifications here, and the
// destructor undoes that.
TGzControl::TGzControl(TComponent* AOwner) : TCustomControl(AOwner), FPaintFont(std::make_unique<TFont>())
{
    ControlStyle.Include(csOpaque);
    SetColor(clBtnFace);
    SetBounds(0, 0, 100, 30);
    RegisterGzControlBackground();
    AddThemeNotification(this);
}

// The theme notification is removed first, so no theme message reaches a control that is being
// torn down. Setting the link to null only runs UpdateThemeLink while neither csLoading nor
// csDestroying is set.
TGzControl::~TGzControl()
{
    RemoveThemeNotification(this);
    SetThemeLink(nullptr);
    // The bars are children of this control: they leave before its window and list go.
    FreeScrollBars();
}

// ---- Properties -----------------------------------------------------------------------------

void TGzControl::BevelChanged()
{
    // Subclasses react to the new border first. The bars are then placed inside the new border
    // rectangle, and the whole control repaints.
    BorderChanged();
    LayoutScrollBars();
    Invalidate();
}

void TGzControl::SetBorderWidth(int32_t Value)
{
    if (FBorderWidth == Value) return;
    FBorderWidth = Value;
    BevelChanged();
}

void TGzControl::SetBevelInner(TGzBevelCut Value)
{
    // An explicit cut always drops the preset kind, even when the cut is unchanged. Kind and cuts
    // then never disagree after this call, though an unchanged cut triggers no repaint.
    FBevelKind = kbkNone;
    if (FBevelInner == Value) return;
    FBevelInner = Value;
    BevelChanged();
}

void TGzControl::SetBevelOuter(TGzBevelCut Value)
{
    FBevelKind = kbkNone;
    if (FBevelOuter == Value) return;
    FBevelOuter = Value;
    BevelChanged();
}

void TGzControl::SetBevelSides(TGzBevelSides Value)
{
    if (FBevelSides == Value) return;
    FBevelSides = Value;
    BevelChanged();
}

// A kind other than kbkNone sets both cuts from the tables, which are indexed by the kind. kbkNone
// leaves the current cuts as they are.
void TGzControl::SetBevelKind(TGzBevelKind Value)
{
    if (FBevelKind == Value) return;
    FBevelKind = Value;
    if (Value != kbkNone) {
        FBevelInner = InnerBevelKind[Value];
        FBevelOuter = OuterBevelKind[Value];
    }
    BevelChanged();
}

void TGzControl::SetBevelWidth(int32_t Value)
{
    if (FBevelWidth == Value) return;
    FBevelWidth = Value;
    BevelChanged();
}

int32_t TGzControl::BevelSize() const
{
    // Example: BevelWidth 2, BevelInner kbvLowered and BevelOuter kbvNone give 2 * 1 = 2.
    return FBevelWidth * ((FBevelInner != kbvNone ? 1 : 0) + (FBevelOuter != kbvNone ? 1 : 0));
}

void TGzControl::SetScrollBars(TScrollStyle Value)
{
    if (FScrollBars == Value) return;
    FScrollBars = Value;
    // With a window, the recreated window's CreateWnd rebuilds the bars. Without a window but with
    // a parent, they are rebuilt now. With neither, they wait for CreateWnd.
    if (HandleAllocated()) RecreateWnd();
    else if (FParent) RebuildScrollBars();
    Invalidate();
}

void TGzControl::SetThemeLink(TgzCustomThemeLink* Value)
{
    if (FThemeLink == Value) return;
    FThemeLink.Set(Value);
    // While loading, Loaded applies the theme bounds once all properties are read.
    if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csDestroying))
        UpdateThemeLink(this, FThemeLink, FThemeObject, true);
}

void TGzControl::SetThemeObject(const std::string& Value)
{
    if (FThemeObject == Value) return;
    FThemeObject = Value;
    if (!ComponentState().Contains(csLoading)) UpdateThemeLink(this, FThemeLink, FThemeObject, true);
}

// ---- Geometry -------------------------------------------------------------------------------

TRect TGzControl::GetBorderRect() const
{
    // This uses the cached size, which also follows WM_WINDOWPOSCHANGING. Example: size 100x30,
    // BorderWidth 1, BevelWidth 1 with both cuts and all four sides gives {3, 3, 97, 27}. A side
    // missing from BevelSides loses only the border width.
    TRect r{FBorderWidth, FBorderWidth, FCachedWidth - FBorderWidth, FCachedHeight - FBorderWidth};
    const int32_t bevel = BevelSize();
    if (FBevelSides.Contains(kbsLeft)) r.Left += bevel;
    if (FBevelSides.Contains(kbsTop)) r.Top += bevel;
    if (FBevelSides.Contains(kbsRight)) r.Right -= bevel;
    if (FBevelSides.Contains(kbsBottom)) r.Bottom -= bevel;
    return r;
}

TRect TGzControl::GetClientRect() const
{
    TRect r = GetBorderRect();
    if (FVertScrollBar) r.Right -= FVertScrollBar->Width();
    if (FHorzScrollBar) r.Bottom -= FHorzScrollBar->Height();
    return r;
}

void TGzControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight)
{
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The size is cached after the base call, so the new bar layout and the border rectangle see
    // the new size.
    FCachedWidth = FWidth;
    FCachedHeight = FHeight;
    LayoutScrollBars();
}

// ---- Built-in bars --------------------------------------------------------------------------

int32_t TGzControl::GetScrollBarHeight() const { return GetSystemMetrics(SM_CYVTHUMB); }

void TGzControl::FreeScrollBars()
{
    // Each pointer is cleared after deletion, so LayoutScrollBars and GetClientRect skip a bar
    // that is gone.
    delete FHorzScrollBar;
    FHorzScrollBar = nullptr;
    delete FVertScrollBar;
    FVertScrollBar = nullptr;
}

// CreateScrollBar may return null, and that bar then stays absent. Both bars get the same
// thickness from GetScrollBarHeight. FreeNotification lets Notification clear the field if a bar
// is destroyed elsewhere.
void TGzControl::RebuildScrollBars()
{
    FreeScrollBars();
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) {
        FHorzScrollBar = CreateScrollBar(false);
        if (FHorzScrollBar) {
            FHorzScrollBar->SetParent(this);
            FHorzScrollBar->SetHeight(GetScrollBarHeight());
            FHorzScrollBar->FreeNotification(this);
        }
    }
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) {
        FVertScrollBar = CreateScrollBar(true);
        if (FVertScrollBar) {
            FVertScrollBar->SetParent(this);
            FVertScrollBar->SetWidth(GetScrollBarHeight());
            FVertScrollBar->FreeNotification(this);
        }
    }
    LayoutScrollBars();
}

void TGzControl::LayoutScrollBars()
{
    if (!FHorzScrollBar && !FVertScrollBar) return;
    // The control has no frame of its own: its client area less the border's margins is the
    // border rectangle.
    const TRect area = FParent ? GetBorderRect() : TRect{0, 0, FCachedWidth, FCachedHeight};
    const int32_t vw = FVertScrollBar ? FVertScrollBar->Width() : 0;
    const int32_t hh = FHorzScrollBar ? FHorzScrollBar->Height() : 0;
    if (FHorzScrollBar) FHorzScrollBar->SetBounds(area.Left, area.Bottom - hh, area.Width() - vw, hh);
    if (FVertScrollBar) FVertScrollBar->SetBounds(area.Right - vw, area.Top, vw, area.Height() - hh);
}

// ---- Window ---------------------------------------------------------------------------------

void TGzControl::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    // The platform's own bars are removed, because the built-in bars are child controls laid out
    // by LayoutScrollBars.
    Params.Style &= ~(WS_HSCROLL | WS_VSCROLL);
}

void TGzControl::CreateWnd()
{
    TCustomControl::CreateWnd();
    // Each new window, including one recreated by SetScrollBars, gets a fresh set of bars.
    if (FParent) RebuildScrollBars();
}

void TGzControl::Loaded()
{
    TCustomControl::Loaded();
    LayoutScrollBars();
    // The theme bounds deferred while loading are applied here. No invalidate is requested,
    // because the control is painted anyway once shown.
    UpdateThemeLink(this, FThemeLink, FThemeObject, false);
}

void TGzControl::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FHorzScrollBar) FHorzScrollBar = nullptr;
    if (AComponent == FVertScrollBar) FVertScrollBar = nullptr;
}

// ---- Messages -------------------------------------------------------------------------------

void TGzControl::Dispatch(TMessage& Message)
{
    // The theme messages and the background request end here. WM_THEMECHANGED and
    // WM_WINDOWPOSCHANGING also reach the base handler.
    switch (Message.Msg) {
    case SNM_THEMEMESSAGE: ThemeChanged(Message.WParam); return;
    case SNM_LINKCHANGED:
        // LParam carries the changed link object. Only a change to this control's own link
        // re-applies the theme bounds.
        if (FThemeLink &&
            Message.LParam == static_cast<LPARAM>(reinterpret_cast<intptr_t>(static_cast<TObject*>(FThemeLink))))
            UpdateThemeLink(this, FThemeLink, FThemeObject, true);
        return;
    case WM_THEMECHANGED: Invalidate(); break;
    case WM_WINDOWPOSCHANGING:
        // A size change made by the window system, not through SetBounds, still updates the cached
        // size and the bar layout. A move without resizing (SWP_NOSIZE) is ignored.
        if (const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam); pos && !(pos->flags & SWP_NOSIZE)) {
            FCachedWidth = pos->cx;
            FCachedHeight = pos->cy;
            LayoutScrollBars();
        }
        break;
    case CM_GZPAINTBACKGROUND: PaintBackgroundRequest(Message); return;
    default: break;
    }
    TCustomControl::Dispatch(Message);
}

void TGzControl::ThemeChanged(WPARAM Code)
{
    switch (Code) {
    case SMP_CHANGETHEME:
    case SMP_APPLYTHEME:
        Invalidate();
        // The control is already invalidated, so UpdateThemeLink is told not to invalidate again.
        UpdateThemeLink(this, FThemeLink, FThemeObject, false);
        break;
    case SMP_REMOVETHEME:
    case SMP_REPAINT: Invalidate(); break;
    default: break;
    }
}

void TGzControl::MouseEnter()
{
    // The flag is set before the handler runs, so the handler already reads MouseInside as true.
    FMouseInside = true;
    OnMouseEnter(this);
}

void TGzControl::MouseLeave()
{
    FMouseInside = false;
    OnMouseLeave(this);
}

void TGzControl::HasFocus()
{
    FHasFocus = true;
    Invalidate();
}

void TGzControl::KillFocus()
{
    FHasFocus = false;
    Invalidate();
}

void TGzControl::CMMouseEnter(TMessage&) { MouseEnter(); }
void TGzControl::CMMouseLeave(TMessage&) { MouseLeave(); }

void TGzControl::WMSetFocus(TMessage& Message)
{
    // The base focus handling completes before the flag changes and the repaint is requested.
    TCustomControl::WMSetFocus(Message);
    HasFocus();
}

void TGzControl::WMKillFocus(TMessage& Message)
{
    TCustomControl::WMKillFocus(Message);
    KillFocus();
}

void TGzControl::CMVisibleChanged(TMessage& Message)
{
    TCustomControl::CMVisibleChanged(Message);
    // Hiding clears the flag directly, without calling KillFocus or repainting.
    if (!FVisible) FHasFocus = false;
}

// ---------------------------------------------------------------------------------------------

void RegisterGzControlClasses()
{
    RegisterClasses({TGzControl::StaticClass(), TGzGraphicControl::StaticClass(), TGzButton::StaticClass(),
                     TGzThemePreview::StaticClass(), TGzScrollBar::StaticClass(), TGzMemo::StaticClass()});
}
