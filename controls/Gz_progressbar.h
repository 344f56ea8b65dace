// SPDX-License-Identifier: MIT
#pragma once
// TGzProgressBar: a horizontal bar filled in proportion to Position between Min and Max, drawn
// by the progress element of its theme when it defines it (the empty bar, then the filled part
// inside the bar's client area), else the classic sunken bar with a highlight fill.
#include "controls/Gz_controls.h"

class TgzTheme;

class TGzProgressBar : public TGzControl {
    QX5_CLASS(TGzProgressBar, TGzControl)
public:
    explicit TGzProgressBar(TComponent* AOwner = nullptr);

    int32_t Min() const { return FMin; }
    int32_t Max() const { return FMax; }
    // Max below Min is taken as Min; Position is kept in the range.
    void SetRange(int32_t AMin, int32_t AMax);
    int32_t Position() const { return FPosition; }
    void SetPosition(int32_t Value);

    // The filled part of Inside (the bar's client area) at Position.
    TRect FilledRect(const TRect& Inside) const;

protected:
    void PaintBuffer() override;

private:
    // The theme that draws the control when it defines the element, else null (classic look).
    TgzTheme* Themed() const;
    int32_t FMin = 0, FMax = 100, FPosition = 0;
};
