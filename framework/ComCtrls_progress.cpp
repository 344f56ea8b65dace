// SPDX-License-Identifier: MIT
// TProgressBar: a sunken bar filled in blocks (or smoothly) up to Position.
#include "framework/ComCtrls.h"
#include "framework/TypInfo.h"

#include <algorithm>

TClass TProgressBar::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TProgressBar>()
                                       .Integer("Min", &TProgressBar::Min, &TProgressBar::SetMin, 0)
                                       .Integer("Max", &TProgressBar::Max, &TProgressBar::SetMax, 100)
                                       .Integer("Position", &TProgressBar::Position, &TProgressBar::SetPosition, 0)
                                       .Bool("Smooth", &TProgressBar::Smooth, &TProgressBar::SetSmooth, false)
                                       .Integer("Step", &TProgressBar::Step, &TProgressBar::SetStep, 10)
                                       .Build();
    return &Info;
}

TProgressBar::TProgressBar(TComponent* AOwner) : TCustomControl(AOwner)
{
    ControlStyle.Include(csOpaque);
    FWidth = 150;
    FHeight = 16;
    SetColor(clBtnFace);
}

void TProgressBar::SetMin(int32_t Value)
{
    if (FMin == Value) return;
    FMin = Value;
    if (FMax < FMin) FMax = FMin;
    SetPosition(FPosition);
    Invalidate();
}

void TProgressBar::SetMax(int32_t Value)
{
    if (FMax == Value) return;
    FMax = Value;
    if (FMin > FMax) FMin = FMax;
    SetPosition(FPosition);
    Invalidate();
}

void TProgressBar::SetPosition(int32_t Value)
{
    Value = std::clamp(Value, FMin, FMax);
    if (FPosition == Value) return;
    // A transfer moves the position on every block, mostly by less than a pixel: repaint only
    // when the bar would look different.
    const int32_t drawn = DrawnExtent();
    FPosition = Value;
    if (DrawnExtent() != drawn) Invalidate();
}

TRect TProgressBar::FillArea() const
{
    // Inside the one-pixel sunken edge, with a one-pixel margin.
    const TRect r = GetClientRect();
    return Rect(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
}

int32_t TProgressBar::FilledWidth() const
{
    const TRect r = FillArea();
    if (r.IsEmpty() || FMax <= FMin) return 0;
    return static_cast<int32_t>(static_cast<int64_t>(r.Width()) * (FPosition - FMin) / (FMax - FMin));
}

int32_t TProgressBar::BlockWidth() const { return std::max<int32_t>(2, FillArea().Height() * 2 / 3); }

int32_t TProgressBar::DrawnExtent() const
{
    const int32_t filled = FilledWidth();
    if (FSmooth || filled <= 0) return filled;
    // Whole blocks are drawn, so only the count of blocks shows.
    const int32_t pitch = BlockWidth() + 2;
    return (filled + pitch - 1) / pitch;
}

void TProgressBar::SetSmooth(bool Value)
{
    if (FSmooth == Value) return;
    FSmooth = Value;
    Invalidate();
}

void TProgressBar::Paint()
{
    TCanvas& c = *FCanvas;
    TRect r = GetClientRect();
    c.Brush()->SetColor(FColor);
    c.FillRect(r);
    c.Handle()->DrawEdge(r, BDR_SUNKENOUTER, BF_RECT);
    const int32_t filled = FilledWidth();
    if (filled <= 0) return;
    r = FillArea();
    c.Brush()->SetColor(clHighlight);
    if (FSmooth) {
        c.FillRect(Rect(r.Left, r.Top, r.Left + filled, r.Bottom));
        return;
    }
    // Blocks two thirds of the height wide, a two-pixel gap between them.
    const int32_t block = BlockWidth();
    for (int32_t x = r.Left; x < r.Left + filled; x += block + 2)
        c.FillRect(Rect(x, r.Top, std::min(x + block, r.Right), r.Bottom));
}
