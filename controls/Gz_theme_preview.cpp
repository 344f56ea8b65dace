// SPDX-License-Identifier: MIT
// TGzThemePreview: the sample window drawn through a theme's window operations.
#include "controls/Gz_theme_preview.h"

#include <algorithm>
#include <memory>

#include "framework/TypInfo.h"
#include "graphics/Gz_utils.h"
#include "platform/dc.h"
#include "platform/dc_scope.h"
#include "platform/region.h"
#include "theme/Gz_theme.h"

TClass TGzThemePreview::StaticClass()
{
    // Built once; the preview publishes no properties of its own.
    static const TClassInfo Info = TClassBuilder<TGzThemePreview>().Build();
    return &Info;
}

TGzThemePreview::TGzThemePreview(TComponent* AOwner) : TGzControl(AOwner)
{
    // Keeps the current left and top and sets the default 240 x 150 size.
    SetBounds(FLeft, FTop, 240, 150);
    SetPerformance(ovpDoubleBuffer);
}

void TGzThemePreview::ThemeChanged(WPARAM) { Invalidate(); }

void TGzThemePreview::PaintBuffer()
{
    TCanvas& canvas = *Canvas();
    const TRect area = GetBorderRect();
    FillRect(canvas, area, FColor);
    TgzTheme* theme = GetThemeLink(ThemeLink());
    // Without a theme only the background fill is drawn.
    if (!theme) return;
    // The sample window sits 4 pixels inside the border; if nothing is left, nothing is drawn.
    const TRect r = RectOffset(area, -4);
    if (r.IsEmpty()) return;
    const TgzWindowButtons buttons{kwbClose, kwbMax, kwbMin};
    const TgzWindowInfo info =
        WindowInfo(r, TgzWindowDrawStates{kwdsActive}, NullRect, buttons, u"Active Window", false);
    TDeviceContext& dc = *canvas.Handle();
    // The saved-state scope restores the device context, and so the clip below, when painting
    // returns.
    const TSavedDCScope saved(dc);
    // A shaped frame leaves what lies outside its region as the background.
    if (std::unique_ptr<TRegion> region = theme->WindowGetRegion(kwscStandard, r, "default")) {
        // The region is in logical coordinates; clip regions are in device units, so it is shifted
        // by viewport origin less window origin.
        region->Offset(dc.ViewportOrg().X - dc.WindowOrg().X, dc.ViewportOrg().Y - dc.WindowOrg().Y);
        dc.ExtSelectClipRgn(region.get(), RGN_AND);
    }
    theme->WindowDraw(kwscStandard, canvas, info, "default");
    TRect caption = theme->WindowGetTitleRect(kwscStandard, info, "default");
    // Each non-empty button is drawn, and the caption is cut at the left edge of the leftmost one.
    // Example: caption right 220, close at 200, maximize at 180, so the text ends at 180.
    for (TgzWindowButtonClass b : {kwbClose, kwbMax, kwbMin}) {
        const TRect button = theme->WindowGetButtonRect(kwscStandard, info, b, "default");
        if (button.IsEmpty()) continue;
        caption.Right = std::min(caption.Right, button.Left);
        theme->WindowDrawButton(kwscStandard, canvas, WindowButtonInfo(button, b, kwbdsNormal, nullptr), "default");
    }
    theme->WindowDrawText(kwscStandard, canvas, info, caption, "default");
    // The client area is drawn last, in the rectangle the theme reports for the frame.
    theme->WindowDrawClient(kwscStandard, canvas, theme->WindowGetClientRect(kwscStandard, r, "default"), "default");
}
