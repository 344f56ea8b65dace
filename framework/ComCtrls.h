// SPDX-License-Identifier: MIT
#pragma once
// The progress bar.
#include "framework/Controls.h"

// A bar filled in proportion to Position between Min and Max; Position always stays in the
// range (it is clamped when set and when the range changes).
class TProgressBar : public TCustomControl {
    QX5_CLASS(TProgressBar, TCustomControl)
public:
    explicit TProgressBar(TComponent* AOwner = nullptr);
    int32_t Min() const { return FMin; }
    void SetMin(int32_t Value);
    int32_t Max() const { return FMax; }
    void SetMax(int32_t Value);
    int32_t Position() const { return FPosition; }
    void SetPosition(int32_t Value);
    int32_t Step() const { return FStep; }
    void SetStep(int32_t Value) { FStep = Value; }
    void StepIt() { SetPosition(FPosition + FStep); }
    void StepBy(int32_t Delta) { SetPosition(FPosition + Delta); }
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool Value);

protected:
    void Paint() override;

private:
    TRect FillArea() const;
    int32_t FilledWidth() const;
    int32_t BlockWidth() const;
    // What of the filling shows in pixels: the filled width, or the count of blocks.
    int32_t DrawnExtent() const;

    int32_t FMin = 0, FMax = 100, FPosition = 0, FStep = 10;
    bool FSmooth = false;
};
