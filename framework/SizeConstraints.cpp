// SPDX-License-Identifier: MIT
// TSizeConstraints: size limits, answered to the window manager by the control that has them.
#include "framework/SizeConstraints.h"

#include "framework/TypInfo.h"

#include <algorithm>

TClass TSizeConstraints::StaticClass()
{
    // Built once on the first call and returned by address; it registers the four limits as
    // integer properties with default 0, each followed by Length().
    static const TClassInfo Info =
        TClassBuilder<TSizeConstraints>()
            .Integer("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight, 0)
            .Length()
            .Integer("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth, 0)
            .Length()
            .Integer("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight, 0)
            .Length()
            .Integer("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth, 0)
            .Length()
            .Build();
    return &Info;
}

void TSizeConstraints::Assign(const TPersistent* Source)
{
    // Copies all four fields straight across, without the setters' clamping, then fires OnChange
    // once; any other kind of source goes to the base Assign.
    if (auto* c = dynamic_cast<const TSizeConstraints*>(Source)) {
        FMinWidth = c->FMinWidth;
        FMinHeight = c->FMinHeight;
        FMaxWidth = c->FMaxWidth;
        FMaxHeight = c->FMaxHeight;
        OnChange(this);
        return;
    }
    TPersistent::Assign(Source);
}

void TSizeConstraints::Set(int32_t& Field, int32_t Value)
{
    // Negatives become 0, so 0 (an open limit) is the floor for every field.
    Value = std::max(Value, 0);
    // Setting an unchanged value fires no OnChange.
    if (Field == Value) return;
    Field = Value;
    // After any change, an open maximum (0) stays open, but a set maximum below its minimum is
    // raised to it: MinWidth 200 with MaxWidth 150 leaves MaxWidth at 200.
    if (FMaxWidth != 0 && FMaxWidth < FMinWidth) FMaxWidth = FMinWidth;
    if (FMaxHeight != 0 && FMaxHeight < FMinHeight) FMaxHeight = FMinHeight;
    OnChange(this);
}

void TSizeConstraints::SetMinWidth(int32_t Value) { Set(FMinWidth, Value); }
void TSizeConstraints::SetMinHeight(int32_t Value) { Set(FMinHeight, Value); }
// 0 passes through to open the limit; any other value is first raised to the current minimum, so
// with MinWidth 100, SetMaxWidth(50) stores 100.
void TSizeConstraints::SetMaxWidth(int32_t Value) { Set(FMaxWidth, Value == 0 ? 0 : std::max(Value, FMinWidth)); }
void TSizeConstraints::SetMaxHeight(int32_t Value) { Set(FMaxHeight, Value == 0 ? 0 : std::max(Value, FMinHeight)); }

int32_t TSizeConstraints::ConstrainWidth(int32_t Width) const
{
    // The maximum is applied first and the minimum last; because Set keeps max >= min when max is
    // set, limits 100..300 turn 50 into 100 and 400 into 300.
    if (FMaxWidth != 0) Width = std::min(Width, FMaxWidth);
    return std::max(Width, FMinWidth);
}

int32_t TSizeConstraints::ConstrainHeight(int32_t Height) const
{
    if (FMaxHeight != 0) Height = std::min(Height, FMaxHeight);
    return std::max(Height, FMinHeight);
}
