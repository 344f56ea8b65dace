// SPDX-License-Identifier: MIT
// TGzTrackBar: range, geometry, input and painting.
#include "controls/Gz_trackbar.h"

#include "framework/TypInfo.h"
#include "graphics/Gz_utils.h"
#include "platform/dc.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"

namespace {

constexpr int kChannelInset = 8;  // room for half a thumb at either end
// The channel is 6 pixels tall, centred vertically in the border rect.
constexpr int kChannelHeight = 6;

}  // namespace

TClass TGzTrackBar::StaticClass()
{
    // Position is published with default 0 and TabStop with default true.
    static const TClassInfo Info = TClassBuilder<TGzTrackBar>()
                                       .Integer("Position", &TGzTrackBar::Position, &TGzTrackBar::SetPosition, 0)
                                       .Bool("TabStop", &TGzTrackBar::TabStop, &TGzTrackBar::SetTabStop, true)
                                       .Build();
    return &Info;
}

TGzTrackBar::TGzTrackBar(TComponent* AOwner) : TGzControl(AOwner)
{
    // Mouse capture keeps a drag going when the pointer leaves the control.
    ControlStyle = {csCaptureMouse};
    SetBounds(FLeft, FTop, 150, 30);
    SetPerformance(ovpDoubleBuffer);
    FTabStop = true;
}

void TGzTrackBar::SetRange(int32_t AMin, int32_t AMax)
{
    FMin = AMin;
    // Example: SetRange(5, 2) gives the range 5 to 5.
    FMax = std::max(AMin, AMax);
    Invalidate();
    // Re-clamps the current position into the new range, which fires OnChange if it had to move.
    SetPosition(FPosition);
}

void TGzTrackBar::SetPosition(int32_t Value)
{
    Value = std::clamp(Value, FMin, FMax);
    // OnChange fires only on a real change, not on a clamp back to the same value.
    if (Value == FPosition) return;
    FPosition = Value;
    Invalidate();
    OnChange(this);
}

TSize TGzTrackBar::ThumbSize() const
{
    const TRect area = GetBorderRect();
    // The classic thumb is 11 wide and as tall as the area less 4, at most 20. Example: area
    // height 30 gives 20; height 14 gives 10.
    TSize size{11, std::min(area.Height() - 4, 20)};
    if (TgzTheme* theme = Themed()) {
        TCanvas& canvas = *const_cast<TGzTrackBar*>(this)->Canvas();
        const TPoint themed = theme->TrackGetThumbSize(
            ktscTrackBar, canvas, TrackThumbInfo(NullRect, ktbmHorzBoth, ThumbState()), ThemeObject());
        // A themed size is used only when both sides are positive, with its height capped to the
        // area.
        if (themed.X > 0 && themed.Y > 0) size = TSize{themed.X, std::min(themed.Y, area.Height())};
    }
    return size;
}

TRect TGzTrackBar::ChannelRect() const
{
    const TRect area = GetBorderRect();
    const int middle = (area.Top + area.Bottom) / 2;
    // Right never falls below Left, so a narrow control gives a zero-width channel. Example:
    // border rect 0 to 150 gives a channel 8 to 142, width 134.
    return TRect{area.Left + kChannelInset, middle - kChannelHeight / 2,
                 std::max(area.Left + kChannelInset, area.Right - kChannelInset),
                 middle - kChannelHeight / 2 + kChannelHeight};
}

TRect TGzTrackBar::ThumbRect() const
{
    const TRect channel = ChannelRect();
    const TSize size = ThumbSize();
    // The span is at least 1 so Min equal to Max does not divide by zero; 64-bit arithmetic keeps
    // width times offset from overflowing.
    const int64_t span = std::max<int64_t>(1, int64_t{FMax} - FMin);
    // Example: channel left 8, width 134, range 0 to 10, position 5 gives centre 8 + 67 = 75.
    const int centre = channel.Left + static_cast<int>(int64_t{channel.Width()} * (FPosition - FMin) / span);
    const int middle = (channel.Top + channel.Bottom) / 2;
    return TRect{centre - static_cast<int>(size.cx) / 2, middle - static_cast<int>(size.cy) / 2,
                 centre - static_cast<int>(size.cx) / 2 + static_cast<int>(size.cx),
                 middle - static_cast<int>(size.cy) / 2 + static_cast<int>(size.cy)};
}

int32_t TGzTrackBar::PositionAt(int32_t X) const
{
    const TRect channel = ChannelRect();
    // A zero-width channel maps every X to Min.
    if (channel.Width() <= 0) return FMin;
    const int64_t span = int64_t{FMax} - FMin;
    // The pointer is clamped to the channel. Example: width 134, span 10, offset 70 gives (700 +
    // 67) / 134 = 5; offset 74 gives 807 / 134 = 6.
    const int64_t offset = std::clamp<int64_t>(X - channel.Left, 0, channel.Width());
    // Rounded to the nearest position, so the thumb lands under the pointer.
    return FMin + static_cast<int32_t>((offset * span + channel.Width() / 2) / channel.Width());
}

TgzTrackThumbDrawState TGzTrackBar::ThumbState() const
{
    // Disabled wins over pressed, pressed over hot, and hot over focused.
    if (!FEnabled) return kttdsDisabled;
    if (FDragging) return kttdsPressed;
    if (FMouseInside) return kttdsHot;
    return FHasFocus ? kttdsFocused : kttdsNormal;
}

// ---- Input ----------------------------------------------------------------------------------

void TGzTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    TGzControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !FEnabled) return;
    if (CanFocus()) SetFocus();
    const TRect thumb = ThumbRect();
    // Only X is tested, so a press anywhere in the thumb's column starts a drag.
    if (X >= thumb.Left && X < thumb.Right) {
        FDragging = true;
        // The grab point relative to the thumb's centre is kept, so the thumb does not jump to the
        // pointer.
        FDragOffset = X - (thumb.Left + thumb.Right) / 2;
        Invalidate();
        return;
    }
    // A press beside the thumb moves one page towards it; SetPosition clamps the result.
    SetPosition(FPosition + (X < thumb.Left ? -FPageSize : FPageSize));
}

void TGzTrackBar::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
    TGzControl::MouseMove(Shift, X, Y);
    // PositionAt expects the thumb's centre, so the grab offset is removed first.
    if (FDragging) SetPosition(PositionAt(X - FDragOffset));
}

void TGzTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    TGzControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || !FDragging) return;
    FDragging = false;
    Invalidate();
}

bool TGzTrackBar::WantsKey(uint16_t Key) const
{
    // Only the four arrow keys are claimed here; KeyDown also handles Page Up/Down, Home and End.
    return Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN;
}

void TGzTrackBar::KeyDown(uint16_t& Key, TShiftState Shift)
{
    TGzControl::KeyDown(Key, Shift);
    if (!FEnabled) return;
    switch (Key) {
    case VK_LEFT:
    // Up lowers the position like Left, and Down raises it like Right.
    case VK_UP: SetPosition(FPosition - 1); break;
    case VK_RIGHT:
    case VK_DOWN: SetPosition(FPosition + 1); break;
    case VK_PRIOR: SetPosition(FPosition - FPageSize); break;
    case VK_NEXT: SetPosition(FPosition + FPageSize); break;
    case VK_HOME: SetPosition(FMin); break;
    case VK_END: SetPosition(FMax); break;
    default: return;
    }
    // A handled key is cleared so it goes no further.
    Key = 0;
}

void TGzTrackBar::MouseEnter()
{
    TGzControl::MouseEnter();
    // Entering and leaving repaint so the thumb can switch to and from its hot state.
    Invalidate();
}

void TGzTrackBar::MouseLeave()
{
    TGzControl::MouseLeave();
    Invalidate();
}

void TGzTrackBar::CMEnabledChanged(TMessage& Message)
{
    TGzControl::CMEnabledChanged(Message);
    // Disabling ends any drag in progress.
    if (!FEnabled) FDragging = false;
    Invalidate();
}

// ---- Painting -------------------------------------------------------------------------------

void TGzTrackBar::PaintBuffer()
{
    TCanvas& canvas = *Canvas();
    const TRect area = GetBorderRect();
    const TRect channel = ChannelRect();
    const TRect thumb = ThumbRect();
    TgzTheme* theme = Themed();
    // The parent shows around the thumb and wherever the theme leaves the ground alone.
    DrawControlBackground(this, canvas);
    if (!theme) {
        // Classic look: a sunken channel and a raised thumb, filled 1 pixel inside its edge.
        DrawEdge(canvas, channel, clBtnShadow, clBtnHighlight);
        FillRect(canvas, RectOffset(thumb, -1), clBtnFace);
        DrawEdge(canvas, thumb, clBtnHighlight, cl3DDkShadow);
        return;
    }
    // Themed painting draws the ground, then the channel, then the thumb on top.
    theme->TrackDraw(ktscTrackBar, canvas, TrackInfo(area), ThemeObject());
    theme->TrackBarDraw(ktscTrackBar, canvas,
                        TrackBarInfo(channel, ktbcHorizontal, FEnabled ? ktrbdsNormal : ktrbdsDisabled), ThemeObject());
    theme->TrackDrawThumb(ktscTrackBar, canvas, TrackThumbInfo(thumb, ktbmHorzBoth, ThumbState()), ThemeObject());
}

TgzTheme* TGzTrackBar::Themed() const
{
    TgzTheme* theme = GetThemeLink(ThemeLink());
    // The theme is returned only when it defines the track bar object; otherwise the classic look
    // is painted.
    return theme && IsObjectDefined(ktscTrackBar, ThemeObject(), ThemeLink()) ? theme : nullptr;
}
