// SPDX-License-Identifier: MIT
#pragma once
// The smallest and largest size a control may take; 0 leaves that limit open.
#include "framework/Classes.h"

class TSizeConstraints : public TPersistent {
    QX5_CLASS(TSizeConstraints, TPersistent)
public:
    void Assign(const TPersistent* Source) override;
    int32_t MinWidth() const { return FMinWidth; }
    int32_t MinHeight() const { return FMinHeight; }
    int32_t MaxWidth() const { return FMaxWidth; }
    int32_t MaxHeight() const { return FMaxHeight; }
    // Negative values count as 0; a maximum below its minimum is raised to it.
    void SetMinWidth(int32_t Value);
    void SetMinHeight(int32_t Value);
    void SetMaxWidth(int32_t Value);
    void SetMaxHeight(int32_t Value);
    // A size within the limits.
    int32_t ConstrainWidth(int32_t Width) const;
    int32_t ConstrainHeight(int32_t Height) const;
    TNotifyEvent OnChange;

private:
    void Set(int32_t& Field, int32_t Value);
    int32_t FMinWidth = 0, FMinHeight = 0, FMaxWidth = 0, FMaxHeight = 0;
};
