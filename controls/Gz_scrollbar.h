// SPDX-License-Identifier: MIT
#pragma once
// TGzScrollBar: a windowless scroll bar with its own range, page and position, its own mouse
// handling with auto-repeat at the keyboard's repeat timing, drawn by the theme's scroll-bar
// element when the theme defines the object, else in the classic look. Positions are 32-bit;
// mapping them to the slider's place and back takes its products wide, so huge ranges and long
// bars map without overflow.
#include "controls/Gz_controls.h"
#include "framework/ComponentLink.h"

#include <cstdint>
#include <memory>
#include <string>

class TgzCustomThemeLink;
class TGzWindowTimer;

enum TGzScrollOrientation : uint8_t { ksoHorizontal, ksoVertical };
extern const TEnumInfo TGzScrollOrientationInfo;

// Before a position is applied; the handler may change it.
using TGzScrollEvent = TEvent<TObject*, TGzScrollCode, int32_t&>;

class TGzScrollBar : public TGzGraphicControl {
    QX5_CLASS(TGzScrollBar, TGzGraphicControl)
public:
    explicit TGzScrollBar(TComponent* AOwner = nullptr);
    ~TGzScrollBar() override;
    void Dispatch(TMessage& Message) override;

    TGzScrollOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TGzScrollOrientation Value);
    bool Vertical() const { return FOrientation == ksoVertical; }
    // The range is inclusive; setters clamp what depends on them and fire no events.
    int32_t Min() const { return FMin; }
    void SetMin(int32_t Value);
    int32_t Max() const { return FMax; }
    void SetMax(int32_t Value);
    // The visible amount; 0 is no page. Negative values are ignored.
    int32_t PageSize() const { return FPageSize; }
    void SetPageSize(int32_t Value);
    int32_t Position() const { return FPosition; }
    // Clamped to the range; repaints at once and fires OnChange when the position moved.
    void SetPosition(int32_t Value);
    int16_t SmallChange() const { return FSmallChange; }
    void SetSmallChange(int16_t Value) { FSmallChange = Value; }
    // The page step when PageSize is 0.
    int16_t LargeChange() const { return FLargeChange; }
    void SetLargeChange(int16_t Value) { FLargeChange = Value; }
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool Value);
    int32_t BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int32_t Value);
    TgzCustomThemeLink* ThemeLink() const { return FThemeLink; }
    void SetThemeLink(TgzCustomThemeLink* Value);
    const std::string& ThemeObject() const { return FThemeObject; }
    void SetThemeObject(const std::string& Value);

    // While on, every repeat tick scrolls one line that way (turning one on turns the other
    // off); reaching the end turns it off.
    bool AutoSrcollUp() const { return FAutoScrollUp; }
    void SetAutoSrcollUp(bool Value);
    bool AutoSrcollDown() const { return FAutoScrollDown; }
    void SetAutoSrcollDown(bool Value);
    // The keys 33..40 (page, end, home, arrows) as the bar answers them.
    void ImitateKeyDown(uint16_t Key);
    // The thickness back to the platform's metric plus the border.
    void UpdateSytemSize();

    // Geometry in control coordinates.
    virtual int32_t GetBtnSize() const;
    virtual int32_t GetSliderSize() const;
    virtual TRect GetLeftTopBtnRect() const;
    virtual TRect GetRightBottomBtnRect() const;
    virtual TRect GetSliderRect() const;
    virtual TRect GetBackgroundRect() const;
    virtual TRect GetLeftTopTrackRect() const;
    virtual TRect GetRightBottomTrackRect() const;
    virtual bool PtInLeftTopBtn(TPoint P) const;
    virtual bool PtInRightBottomBtn(TPoint P) const;
    virtual bool PtInSlider(TPoint P) const;
    virtual bool PtInLeftTopTrack(TPoint P) const;
    virtual bool PtInRightBottomTrack(TPoint P) const;
    // Where the slider starts along the bar for the current position, and the position a
    // slider starting at Coordinate stands for (within Min and the last position).
    int32_t PositionCoordinate() const;
    int32_t CoordinatePosition(int32_t Coordinate) const;
    bool SliderVisible() const;
    // The slider is held by the mouse.
    bool Tracking() const { return FDragOffset >= 0; }
    bool Repeating() const;

    TNotifyEvent OnChange;
    TGzScrollEvent OnScroll;

protected:
    void PaintBuffer() override;
    virtual void DrawLeftTopBtn();
    virtual void DrawRightBottomBtn();
    virtual void DrawTrack();
    virtual void DrawSlider();
    virtual void DrawBackground();
    virtual void DrawBorder();
    virtual void Change();
    virtual void Scroll(TGzScrollCode Code, int32_t& ScrollPos);

    void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseLeave() override;
    void CMEnabledChanged(TMessage& Message) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // What a user action does: the position through Scroll, then applied.
    void ScrollTo(TGzScrollCode Code, int64_t Position);
    int32_t Along(TPoint P) const { return Vertical() ? P.Y : P.X; }
    int32_t RangeSteps() const;
    int32_t LastPosition() const;
    bool Themed() const;
    void RepeatStep();
    bool UpdateHover(TPoint P);
    bool ButtonPressed(bool First) const;
    void StartRepeat();
    void StopRepeat();
    void DrawButton(const TRect& Rect, bool First);

    TGzScrollOrientation FOrientation = ksoHorizontal;
    int32_t FMin = 0;
    int32_t FMax = 100;
    int32_t FPageSize = 0;
    int32_t FPosition = 0;
    int16_t FSmallChange = 1;
    int16_t FLargeChange = 1;
    bool FShowButtons = true;
    int32_t FBorderWidth = 0;
    TComponentLink<TgzCustomThemeLink> FThemeLink{*this};
    std::string FThemeObject = "default";

    int32_t FDragOffset = -1;
    bool FHoverSlider = false, FHoverFirstBtn = false, FHoverSecondBtn = false;
    bool FHoverFirstTrack = false, FHoverSecondTrack = false;
    bool FPressFirstBtn = false, FPressSecondBtn = false;
    bool FPressFirstTrack = false, FPressSecondTrack = false;
    TPoint FLastPoint{-1, -1};
    bool FAutoScrollUp = false, FAutoScrollDown = false;
    std::unique_ptr<TGzWindowTimer> FRepeatTimer;
    bool FRepeatDelayed = false;  // the first tick waits the keyboard delay
};
