// SPDX-License-Identifier: MIT
// TGzProgressBar: range and painting.
#include "controls/Gz_progressbar.h"

#include <algorithm>

#include "framework/TypInfo.h"
#include "graphics/Gz_utils.h"
#include "platform/dc.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"

TClass TGzProgressBar::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzProgressBar>()
                                       .Integer("Position", &TGzProgressBar::Position, &TGzProgressBar::SetPosition, 0)
                                       .Build();
    return &Info;
}

TGzProgressBar::TGzProgressBar(TComponent* AOwner) : TGzControl(AOwner)
{
    // The control takes no framework control-style flags.
    ControlStyle = {};
    // The current position is kept; only the default size of 150 by 18 is set.
    SetBounds(FLeft, FTop, 150, 18);
    SetPerformance(ovpDoubleBuffer);
}

void TGzProgressBar::SetRange(int32_t AMin, int32_t AMax)
{
    FMin = AMin;
    // For example, SetRange(10, 5) gives Min 10 and Max 10, and Position is clamped to 10.
    FMax = std::max(AMin, AMax);
    FPosition = std::clamp(FPosition, FMin, FMax);
    Invalidate();
}

void TGzProgressBar::SetPosition(int32_t Value)
{
    // The value is clamped first, so an out-of-range value that clamps to the current position
    // causes no repaint.
    Value = std::clamp(Value, FMin, FMax);
    if (Value == FPosition) return;
    FPosition = Value;
    Invalidate();
}

TRect TGzProgressBar::FilledRect(const TRect& Inside) const
{
    // 64-bit arithmetic keeps Max minus Min from overflowing for extreme ranges. A span of at
    // least 1 makes Min equal to Max give width 0. For example, width 100, range 0 to 200 and
    // Position 50 give 100*50/200 = 25.
    const int64_t span = std::max<int64_t>(1, int64_t{FMax} - FMin);
    const int width = static_cast<int>(int64_t{std::max(0, Inside.Width())} * (FPosition - FMin) / span);
    return TRect{Inside.Left, Inside.Top, Inside.Left + width, Inside.Bottom};
}

void TGzProgressBar::PaintBuffer()
{
    TCanvas& canvas = *Canvas();
    const TRect area = GetBorderRect();
    DrawControlBackground(this, canvas);
    TgzTheme* theme = Themed();
    if (!theme) {
        FillRect(canvas, area, clBtnFace);
        DrawEdge(canvas, area, clBtnShadow, clBtnHighlight);
        // The fill sits 2 pixels inside the edge.
        const TRect done = FilledRect(RectOffset(area, -2));
        if (!done.IsEmpty()) FillRect(canvas, done, FEnabled ? clHighlight : clBtnShadow);
        return;
    }
    const TgzProgressDrawState state = FEnabled ? kpdsNormal : kpdsDisabled;
    // The theme paints the empty bar, then the filled part within the bar's client rect.
    theme->ProgressDraw(kpscProgressBar, canvas, ProgressInfo(area, kppBarHorz, state), ThemeObject());
    const TRect done =
        FilledRect(theme->ProgressGetClientRect(kpscProgressBar, ProgressInfo(area, kppBarHorz, state), ThemeObject()));
    if (!done.IsEmpty())
        theme->ProgressDraw(kpscProgressBar, canvas, ProgressInfo(done, kppSolidHorz, state), ThemeObject());
}

TgzTheme* TGzProgressBar::Themed() const
{
    TgzTheme* theme = GetThemeLink(ThemeLink());
    return theme && IsObjectDefined(kpscProgressBar, ThemeObject(), ThemeLink()) ? theme : nullptr;
}
