// SPDX-License-Identifier: MIT
// The skinned form's frame geometry: client bounds, caption buttons, hit tests, the region.
#include "controls/Gz_form.h"

#include "controls/Gz_form_effects.h"
#include "controls/Gz_form_frame.h"
#include "controls/Gz_form_metrics.h"
#include "framework/Forms.h"
#include "framework/SizeConstraints.h"
#include "graphics/Gz_bitmap.h"
#include "platform/region.h"
#include "platform/system_metrics.h"
#include "platform/window.h"
#include "theme/Gz_theme.h"

TRect TGzDefaultForm::GetClientBounds() { return ClassicClientBounds(FBorderStyle, FrameWidth(), FrameHeight()); }

TRect TGzDefaultForm::GetCaptionButtonRect(TGzBorderIcon Icon)
{
    return ClassicCaptionButtonRect(FBorderStyle, FBorderIcons, Icon, FrameWidth(), FrameHeight());
}

TgzWindowHitTest TGzDefaultForm::GetHitTest(int X, int Y)
{
    TGzCaptionButtonRects buttons;
    for (size_t i = 0; i < kHitTestIconOrder.size(); ++i) buttons[i] = GetCaptionButtonRect(kHitTestIconOrder[i]);
    TgzWindowHitTest part = ClassicHitTest(GetClientBounds(), FrameWidth(), FrameHeight(),
                                           ClassicCaptionHeight(FBorderStyle), FWindowState, buttons, X, Y);
    if (part == kwhtClient && FDragging->Sizeable() && GetGripperRect().Contains({X, Y})) part = kwhtBottomRight;
    return part;
}

std::unique_ptr<TRegion> TGzDefaultForm::GetRegion()
{
    return std::make_unique<TRegion>(TRect{0, 0, FrameWidth(), FrameHeight()});
}

TRect TGzDefaultForm::GetRollupRect()
{
    const TRect c = GetClientBounds();
    return {0, 0, FWindowWidth, c.Top + (FrameHeight() - c.Bottom)};
}

// The frame alone, at the left of the bottom of the area it lives in: its parent's client area,
// or the whole monitor for a top-level window.
TRect TGzDefaultForm::GetMinimizedRect()
{
    const HWND h = GetHandle();
    const HWND parent = h ? GetParent(h) : HWND{};
    const TRect area = parent ? ::GetClientRect(parent) : MonitorFromRect(h ? GetWindowRect(h) : TRect{}).Bounds;
    const TRect c = GetClientBounds();
    const int32_t height = c.Top + (FrameHeight() - c.Bottom);
    return Bounds(area.Left, area.Bottom - height, GetSystemMetrics(SM_CXMINIMIZED), height);
}

// The monitor's work area (the whole monitor for a form that stays on top), grown by the
// frame's border so that only the client and caption stay on the screen.
TRect TGzDefaultForm::GetMaximizedRect()
{
    const HWND h = GetHandle();
    const TMonitorInfo m = MonitorFromRect(h ? GetWindowRect(h) : TRect{});
    const TRect area = FStayOnTop ? m.Bounds : m.WorkArea;
    // A themed frame fills the area exactly: its edges are part of its look.
    if (const auto* themed = dynamic_cast<const TGzForm*>(this); themed && themed->FrameTheme()) return area;
    const int32_t border = GetClientBounds().Left;
    return {area.Left - border, area.Top - border, area.Right + border, area.Bottom + border};
}

TPoint TGzDefaultForm::GetMaxTrackSize()
{
    const TRect max = GetMaximizedRect();
    TPoint p{max.Width(), max.Height()};
    if (FConstraints->MaxWidth() > 0) p.X = FConstraints->MaxWidth();
    if (FConstraints->MaxHeight() > 0) p.Y = FConstraints->MaxHeight();
    return p;
}

TPoint TGzDefaultForm::GetMinTrackSize()
{
    const TRect c = GetClientBounds();
    constexpr int32_t minWidth = 140;  // room for the caption buttons and some caption
    TPoint p{minWidth, c.Top + (FrameHeight() - c.Bottom)};
    if (FConstraints->MinWidth() > 0) p.X = FConstraints->MinWidth();
    if (FConstraints->MinHeight() > 0) p.Y = FConstraints->MinHeight();
    return p;
}

// No status bar or gripper control on the form: no gripper.
TRect TGzDefaultForm::GetGripperRect() { return {}; }

void TGzDefaultForm::PaintGripper(TCanvas&) {}

void TGzDefaultForm::ChangeSize()
{
    SyncWindowSize();
    if (FPerformance == ovfpPersistentBuffer) {
        if (!FPersistentBuffer) FPersistentBuffer = std::make_unique<TgzBitmap>();
        FPersistentBuffer->SetSize(FWindowWidth, FWindowHeight);
    }
    const HWND h = GetHandle();
    if (!h || FWindowWidth <= 0 || FWindowHeight <= 0) return;
    FRegionSize = {FWindowWidth, FWindowHeight};
    DisableDrawing();
    std::unique_ptr<TRegion> region = GetRegion();
    if (region && FShadow->Enabled() && FWindowState != kwsMaximized)
        if (std::unique_ptr<TRegion> shadow = GetRegion()) {
            shadow->Offset(FShadow->ScreenSize(), FShadow->ScreenSize());
            region->Union(*shadow);
        }
    SetWindowRgn(h, region.get(), true);
    FEffects->ApplyShadowAlpha();
    EnableDrawing();
    OnResize(this);
}

// ---- TGzForm: the theme first ----

TRect TGzForm::GetClientBounds()
{
    TgzTheme* theme = FrameTheme();
    if (!theme) return TGzDefaultForm::GetClientBounds();
    return EmptyIfInverted(
        theme->WindowGetClientRect(Subclass(), TRect{0, 0, FrameWidth(), FrameHeight()}, FThemeObject));
}

TRect TGzForm::GetCaptionButtonRect(TGzBorderIcon Icon)
{
    TgzTheme* theme = FrameTheme();
    if (!theme) return TGzDefaultForm::GetCaptionButtonRect(Icon);
    TgzWindowButtonClass c{};
    if (!BorderIcons().Contains(Icon) || !BorderIconButtonClass(Icon, WindowState(), c)) return {};
    return theme->WindowGetButtonRect(Subclass(), FrameWindowInfo(), c, FThemeObject);
}

TgzWindowHitTest TGzForm::GetHitTest(int X, int Y)
{
    TgzTheme* theme = FrameTheme();
    if (!theme) return TGzDefaultForm::GetHitTest(X, Y);
    TgzWindowHitTest part = theme->WindowGetHitTest(Subclass(), FrameWindowInfo(), X, Y, FThemeObject);
    // A button the form does not show is never hit, whatever the theme's layout says.
    for (TGzBorderIcon icon : kHitTestIconOrder)
        if (part == BorderIconHitPart(icon) && !BorderIcons().Contains(icon)) part = kwhtCaption;
    if (part == kwhtClient && Dragging()->Sizeable() && GetGripperRect().Contains({X, Y})) part = kwhtBottomRight;
    return part;
}

std::unique_ptr<TRegion> TGzForm::GetRegion()
{
    TgzTheme* theme = FrameTheme();
    if (!theme) return TGzDefaultForm::GetRegion();
    std::unique_ptr<TRegion> region =
        theme->WindowGetRegion(Subclass(), TRect{0, 0, FrameWidth(), FrameHeight()}, FThemeObject);
    if (!region) return TGzDefaultForm::GetRegion();
    return region;
}

void TGzForm::PaintGripper(TCanvas& Canvas)
{
    TgzTheme* theme = FrameTheme();
    const TRect r = GetGripperRect();
    if (!theme || r.IsEmpty()) return TGzDefaultForm::PaintGripper(Canvas);
    theme->WindowDrawGripper(Subclass(), Canvas, WindowGripperInfo(r, Dragging()->Sizeable()), FThemeObject);
}
