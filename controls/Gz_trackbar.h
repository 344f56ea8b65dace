// SPDX-License-Identifier: MIT
#pragma once
// TGzTrackBar: a horizontal slider from Min to Max, drawn by the track element of its theme
// (ground, channel, thumb) when the theme defines it, else a classic sunken channel and
// raised thumb. Dragging the thumb, a click beside it
// (one page towards the click), the arrow keys (one step), Page Up/Down, Home and End move it;
// OnChange follows every change of Position.
#include <algorithm>

#include "controls/Gz_controls.h"

class TgzTheme;
#include "theme/Gz_theme_types.h"

class TGzTrackBar : public TGzControl {
    QX5_CLASS(TGzTrackBar, TGzControl)
public:
    explicit TGzTrackBar(TComponent* AOwner = nullptr);

    int32_t Min() const { return FMin; }
    int32_t Max() const { return FMax; }
    // Max below Min is taken as Min; Position is kept in the range.
    void SetRange(int32_t AMin, int32_t AMax);
    int32_t Position() const { return FPosition; }
    void SetPosition(int32_t Value);
    int32_t PageSize() const { return FPageSize; }
    void SetPageSize(int32_t Value) { FPageSize = std::max<int32_t>(1, Value); }

    // Geometry in control coordinates: the channel the thumb runs along, and the thumb at
    // Position.
    TRect ChannelRect() const;
    TRect ThumbRect() const;
    // The position a thumb centred at X would stand for.
    int32_t PositionAt(int32_t X) const;

    TNotifyEvent OnChange;

protected:
    void PaintBuffer() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    bool WantsKey(uint16_t Key) const override;
    void MouseEnter() override;
    void MouseLeave() override;
    void CMEnabledChanged(TMessage& Message) override;

private:
    // The theme that draws the control when it defines the element, else null (classic look).
    TgzTheme* Themed() const;
    TSize ThumbSize() const;
    TgzTrackThumbDrawState ThumbState() const;

    int32_t FMin = 0, FMax = 10, FPosition = 0, FPageSize = 2;
    bool FDragging = false;
    int32_t FDragOffset = 0;  // pointer X less the thumb's centre when the drag began
};
