// SPDX-License-Identifier: MIT
// TGzScrollBar: the model (range, page, position), its geometry and the mapping between
// positions and the slider's place, and the keyboard steps.
#include "controls/Gz_scrollbar.h"

#include "controls/Gz_timer.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_utils.h"
#include "platform/system_metrics.h"
#include "theme/Gz_engine.h"
#include "theme/Gz_theme_manager.h"

#include <algorithm>
#include <limits>

// Names are listed in the order of the enumerators, so each name sits at the index of its value.
const TEnumInfo TGzScrollOrientationInfo{"TGzScrollOrientation", {"ksoHorizontal", "ksoVertical"}};

namespace {

// The answer to WM_GETDLGCODE: the arrow keys are the bar's.
constexpr LRESULT DLGC_WANTARROWS = 1;

// Num / Den rounded to the nearest integer, ties to even; Den > 0. Products of positions and
// pixel lengths reach past 64 bits for the widest ranges, so they are taken in 128.
int64_t RoundHalfEven(__int128 Num, __int128 Den)
{
    // Division truncates toward zero, so a negative Num leaves a negative remainder here.
    __int128 q = Num / Den;
    __int128 r = Num % Den;
    // Turns the truncated result into a floor, so r always lies in [0, Den). Example: -7 / 2 gives
    // q = -3 and r = -1, which becomes q = -4 and r = 1.
    if (r < 0) {
        r += Den;
        --q;
    }
    // Ties go to the even neighbour. For 5 / 2, q = 2 and r = 1, so 2r equals Den and q is even:
    // the answer stays 2. For 7 / 2, q = 3 is odd, so it becomes 4. For -7 / 2 (from above), q =
    // -4 is even, so it stays -4.
    if (2 * r > Den || (2 * r == Den && (q & 1) != 0)) ++q;
    return static_cast<int64_t>(q);
}

// Clamps a wide value into [Low, High] and narrows it to 32 bits.
int32_t Clamp32(int64_t Value, int64_t Low, int64_t High)
{
    // A High below Low is lifted to Low, so std::clamp never sees a reversed range. The result
    // then lies between the two bounds, which fit in 32 bits when they came from int32 fields.
    return static_cast<int32_t>(std::clamp(Value, Low, std::max(Low, High)));
}

}  // namespace

TClass TGzScrollBar::StaticClass()
{
    // Registers the published properties with their defaults. ThemeObject is stored only when it
    // differs from "default", which is the value the field starts with.
    static const TClassInfo Info =
        TClassBuilder<TGzScrollBar>()
            .Enum("Orientation", &TGzScrollBar::Orientation, &TGzScrollBar::SetOrientation, TGzScrollOrientationInfo,
                  ksoHorizontal)
            .Integer("Min", &TGzScrollBar::Min, &TGzScrollBar::SetMin, 0)
            .Integer("Max", &TGzScrollBar::Max, &TGzScrollBar::SetMax, 100)
            .Integer("PageSize", &TGzScrollBar::PageSize, &TGzScrollBar::SetPageSize, 0)
            .Integer("Position", &TGzScrollBar::Position, &TGzScrollBar::SetPosition, 0)
            .Integer("SmallChange", &TGzScrollBar::SmallChange, &TGzScrollBar::SetSmallChange, 1)
            .Integer("LargeChange", &TGzScrollBar::LargeChange, &TGzScrollBar::SetLargeChange, 1)
            .Bool("ShowButtons", &TGzScrollBar::ShowButtons, &TGzScrollBar::SetShowButtons, true)
            .Integer("BorderWidth", &TGzScrollBar::BorderWidth, &TGzScrollBar::SetBorderWidth, 0)
            .Component("ThemeLink", &TGzScrollBar::ThemeLink, &TGzScrollBar::SetThemeLink)
            .String("ThemeObject", &TGzScrollBar::ThemeObject, &TGzScrollBar::SetThemeObject)
            .Stored([](const TGzScrollBar* s) { return s->ThemeObject() != "default"; })
            .Event("OnChange", &TGzScrollBar::OnChange, &TGzScrollBar::OnChange)
            .Event("OnScroll", &TGzScrollBar::OnScroll, &TGzScrollBar::OnScroll)
            .Build();
    return &Info;
}

TGzScrollBar::TGzScrollBar(TComponent* AOwner) : TGzGraphicControl(AOwner)
{
    ControlStyle.Include(csCaptureMouse);
    // A quick second press is another press (it steps again and takes the mouse), not a double click.
    ControlStyle.Exclude(csDoubleClicks);
    SetPerformance(ovpDoubleBuffer);
    // The default bar is horizontal and 121 pixels long. Its thickness is the platform's thumb
    // metric plus the border on both sides; FBorderWidth is still 0 here.
    SetBounds(FLeft, FTop, 121, GetSystemMetrics(SM_CYVTHUMB) + 2 * FBorderWidth);
    // Paired with the removal in the destructor.
    AddThemeNotification(this);
}

TGzScrollBar::~TGzScrollBar()
{
    // The timer's callback captures this, so the timer goes first, before anything else of the bar
    // is torn down.
    FRepeatTimer.reset();
    RemoveThemeNotification(this);
}

void TGzScrollBar::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case SNM_THEMEMESSAGE:
        // Whoever holds the bar re-lays it out; its own look follows the theme at once.
        if (Message.WParam != SMP_BEFORECHANGE && Message.WParam != SMP_AFTERCHANGE) Invalidate();
        return;
    // Telling the dialog that the bar wants arrows keeps the arrow keys from moving focus away, so
    // they reach the bar.
    case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS; return;
    default: TGzGraphicControl::Dispatch(Message); return;
    }
}

// ---- Properties -----------------------------------------------------------------------------

void TGzScrollBar::SetOrientation(TGzScrollOrientation Value)
{
    if (FOrientation == Value) return;
    FOrientation = Value;
    // In the designer a bar keeps its shape matching its orientation.
    if (ComponentState().Contains(csDesigning) && !ComponentState().Contains(csLoading) &&
        ((Vertical() && Width() > Height()) || (!Vertical() && Height() > Width())))
        SetBounds(FLeft, FTop, FHeight, FWidth);
    Invalidate();
}

void TGzScrollBar::SetMin(int32_t Value)
{
    if (Value == FMin) return;
    // A new Min above Max is held at Max, so Min <= Max always holds.
    FMin = std::min(Value, FMax);
    if (FPosition < FMin) SetPosition(FMin);
    // The span is taken in 64 bits. The full int32 range, Min = INT32_MIN and Max = INT32_MAX,
    // spans 2^32 positions.
    const int64_t span = static_cast<int64_t>(FMax) - FMin + 1;
    // The page never covers more than the whole range.
    if (FPageSize > span) FPageSize = static_cast<int32_t>(span);
    Invalidate();
}

void TGzScrollBar::SetMax(int32_t Value)
{
    if (Value == FMax) return;
    FMax = std::max(Value, FMin);
    if (FPosition > FMax) SetPosition(FMax);
    const int64_t span = static_cast<int64_t>(FMax) - FMin + 1;
    if (FPageSize > span) FPageSize = static_cast<int32_t>(span);
    Invalidate();
}

void TGzScrollBar::SetPageSize(int32_t Value)
{
    // A negative page is ignored rather than clamped.
    if (Value == FPageSize || Value < 0) return;
    FPageSize = static_cast<int32_t>(std::min<int64_t>(Value, static_cast<int64_t>(FMax) - FMin + 1));
    Invalidate();
}

void TGzScrollBar::SetPosition(int32_t Value)
{
    if (Value == FPosition) return;
    const int32_t clamped = std::clamp(Value, FMin, FMax);
    // The second check catches values outside the range that clamp to the current end. At Max,
    // SetPosition(Max + 5) neither repaints nor calls Change.
    if (clamped == FPosition) return;
    FPosition = clamped;
    // Repaint is used rather than Invalidate, so a dragged slider follows the mouse without
    // waiting for the next paint.
    Repaint();
    Change();
}

void TGzScrollBar::SetShowButtons(bool Value)
{
    if (FShowButtons == Value) return;
    FShowButtons = Value;
    Invalidate();
}

void TGzScrollBar::SetBorderWidth(int32_t Value)
{
    if (FBorderWidth == Value) return;
    // A negative width is stored as 0.
    FBorderWidth = std::max(Value, 0);
    Invalidate();
}

void TGzScrollBar::SetThemeLink(TgzCustomThemeLink* Value)
{
    if (FThemeLink == Value) return;
    FThemeLink.Set(Value);
    Invalidate();
}

void TGzScrollBar::SetThemeObject(const std::string& Value)
{
    if (FThemeObject == Value) return;
    FThemeObject = Value;
    Invalidate();
}

void TGzScrollBar::Notification(TComponent* AComponent, TOperation Operation)
{
    // The link clears itself in the base; the bar repaints without its theme.
    if (Operation == opRemove && AComponent == FThemeLink.Component()) Invalidate();
    TGzGraphicControl::Notification(AComponent, Operation);
}

void TGzScrollBar::UpdateSytemSize()
{
    const int32_t thickness = GetSystemMetrics(SM_CYVTHUMB) + 2 * FBorderWidth;
    // Only the thickness changes; the bar's length along its orientation stays as it is.
    if (Vertical()) SetWidth(thickness);
    else SetHeight(thickness);
}

void TGzScrollBar::Change() { OnChange(this); }

void TGzScrollBar::Scroll(TGzScrollCode Code, int32_t& ScrollPos) { OnScroll(this, Code, ScrollPos); }

void TGzScrollBar::ScrollTo(TGzScrollCode Code, int64_t Position)
{
    // Positions come in 64 bits, so position ± page cannot overflow. They are clamped before
    // OnScroll sees them, and SetPosition clamps again whatever the handler returns. Example: at
    // 95 with a page of 10 and Max 100, PageDown asks for 105 and offers 100.
    int32_t pos = Clamp32(Position, FMin, FMax);
    Scroll(Code, pos);
    SetPosition(pos);
}

// ---- Geometry -------------------------------------------------------------------------------

int32_t TGzScrollBar::GetBtnSize() const
{
    const int32_t thumb = GetSystemMetrics(SM_CYVTHUMB);
    // The length along the bar, inside the border.
    const int32_t length = (Vertical() ? Height() : Width()) - 2 * FBorderWidth;
    if (length <= 0) return 0;
    // Too short for two whole buttons: each takes half.
    return length < 2 * thumb ? length / 2 : thumb;
}

TRect TGzScrollBar::GetBackgroundRect() const
{
    const int32_t bw = FBorderWidth;
    TRect r{bw, bw, Width() - bw, Height() - bw};
    // Buttons are cut from both ends of the background. Without buttons the track runs from border
    // to border.
    if (FShowButtons) {
        const int32_t size = GetBtnSize();
        if (Vertical()) {
            r.Top += size;
            r.Bottom -= size;
        } else {
            r.Left += size;
            r.Right -= size;
        }
    }
    return r;
}

TRect TGzScrollBar::GetLeftTopBtnRect() const
{
    const int32_t bw = FBorderWidth, size = GetBtnSize();
    return Vertical() ? TRect{bw, bw, Width() - bw, bw + size} : TRect{bw, bw, bw + size, Height() - bw};
}

TRect TGzScrollBar::GetRightBottomBtnRect() const
{
    const int32_t bw = FBorderWidth, size = GetBtnSize();
    return Vertical() ? TRect{bw, Height() - bw - size, Width() - bw, Height() - bw}
                      : TRect{Width() - bw - size, bw, Width() - bw, Height() - bw};
}

int32_t TGzScrollBar::GetSliderSize() const
{
    const TRect b = GetBackgroundRect();
    const int64_t length = Vertical() ? b.Height() : b.Width();
    const int32_t thumb = GetSystemMetrics(SM_CYVTHUMB);
    int64_t size = thumb;
    if (FPageSize > 0) {
        const int64_t span = static_cast<int64_t>(FMax) - FMin + 1;
        // The slider's share of the track is the page's share of the span, but never below two
        // thirds of the thumb. Example: a length of 200, a page of 10 and a span of 101 give 2000
        // / 101 = 19.8, which rounds to 20. A thumb of 17 sets the floor at (17/3)*2 = 10.
        size = std::max<int64_t>(RoundHalfEven(static_cast<__int128>(length) * FPageSize, span), (thumb / 3) * 2);
    }
    // A slider as long as the track or longer reports 0, which makes SliderVisible false.
    return size >= length ? 0 : static_cast<int32_t>(size);
}

int32_t TGzScrollBar::RangeSteps() const
{
    // The number of steps from the first slider place to the last. With a page it is Max - Min -
    // Page + 1: for 0..100 with a page of 10, that is 91. Without a page it is Max - Min, here
    // 100.
    const int64_t steps = static_cast<int64_t>(FMax) - FMin - FPageSize + (FPageSize != 0 ? 1 : 0);
    return static_cast<int32_t>(
        std::clamp<int64_t>(steps, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t TGzScrollBar::LastPosition() const
{
    // The highest position whose page still ends at Max. For 0..100 with a page of 10, that is 91.
    return FPageSize > 0 ? Clamp32(static_cast<int64_t>(FMax) - FPageSize + 1, FMin, FMax) : FMax;
}

int32_t TGzScrollBar::PositionCoordinate() const
{
    const TRect b = GetBackgroundRect();
    const int32_t first = Vertical() ? b.Top : b.Left;
    const int64_t length = Vertical() ? b.Height() : b.Width();
    const int64_t track = std::max<int64_t>(length - GetSliderSize(), 0);
    const int64_t places = static_cast<int64_t>(FMax) - FMin - FPageSize + 1;
    const int64_t steps = static_cast<int64_t>(FMax) - FMin - FPageSize + (FPageSize != 0 ? 1 : 0);
    // With no room to move, the slider stays at the start of the track.
    if (places <= 0 || steps <= 0) return first;
    // SetPosition allows positions up to Max, past the last page position; such positions pin the
    // slider at the end of the track.
    if (FPageSize > 0 && FPosition > static_cast<int64_t>(FMax) - FPageSize + 1)
        return static_cast<int32_t>(first + track);
    // (Position - Min) * track / steps is rounded half to even. Example: a 200-pixel bar with
    // 17-pixel buttons leaves 166 pixels. A page of 10 on 0..100 gives a 16-pixel slider, a
    // 150-pixel track and 91 steps. Position 45 then maps to 74, so the coordinate is 17 + 74 =
    // 91.
    return static_cast<int32_t>(
        first + RoundHalfEven(static_cast<__int128>(static_cast<int64_t>(FPosition) - FMin) * track, steps));
}

int32_t TGzScrollBar::CoordinatePosition(int32_t Coordinate) const
{
    const TRect b = GetBackgroundRect();
    const int32_t first = Vertical() ? b.Top : b.Left;
    const int64_t length = Vertical() ? b.Height() : b.Width();
    const int64_t track = std::max<int64_t>(length - GetSliderSize(), 0);
    const int64_t steps = static_cast<int64_t>(FMax) - FMin - FPageSize + (FPageSize != 0 ? 1 : 0);
    int64_t position = 0;
    if (track > 0 && steps > 0)
        position = RoundHalfEven(static_cast<__int128>(static_cast<int64_t>(Coordinate) - first) * steps, track) + FMin;
    // Results are kept within Min and LastPosition. When there is no track or no steps, the 0
    // computed above is clamped into that range.
    return Clamp32(position, FMin, LastPosition());
}

TRect TGzScrollBar::GetSliderRect() const
{
    const TRect b = GetBackgroundRect();
    const int32_t start = PositionCoordinate();
    const int32_t size = GetSliderSize();
    return Vertical() ? TRect{b.Left, start, b.Right, start + size} : TRect{start, b.Top, start + size, b.Bottom};
}

TRect TGzScrollBar::GetLeftTopTrackRect() const
{
    const TRect b = GetBackgroundRect();
    const int32_t start = PositionCoordinate();
    // The track before the slider, from the start of the background up to the slider's start.
    return Vertical() ? TRect{b.Left, b.Top, b.Right, start} : TRect{b.Left, b.Top, start, b.Bottom};
}

TRect TGzScrollBar::GetRightBottomTrackRect() const
{
    const TRect b = GetBackgroundRect();
    // The track after the slider, from the slider's end to the end of the background.
    const int32_t end = PositionCoordinate() + GetSliderSize();
    return Vertical() ? TRect{b.Left, end, b.Right, b.Bottom} : TRect{end, b.Top, b.Right, b.Bottom};
}

bool TGzScrollBar::PtInLeftTopBtn(TPoint P) const { return GetLeftTopBtnRect().Contains(P); }
bool TGzScrollBar::PtInRightBottomBtn(TPoint P) const { return GetRightBottomBtnRect().Contains(P); }
// Only the slider's hit test requires it to be visible.
bool TGzScrollBar::PtInSlider(TPoint P) const { return SliderVisible() && GetSliderRect().Contains(P); }
bool TGzScrollBar::PtInLeftTopTrack(TPoint P) const { return GetLeftTopTrackRect().Contains(P); }
bool TGzScrollBar::PtInRightBottomTrack(TPoint P) const { return GetRightBottomTrackRect().Contains(P); }

bool TGzScrollBar::SliderVisible() const
{
    const TRect r = GetSliderRect();
    // A zero-size slider is hidden. So is the slider of a disabled bar, except in the designer.
    return r.Width() > 0 && r.Height() > 0 && (Enabled() || ComponentState().Contains(csDesigning));
}

// ---- Keyboard steps and auto-scroll ---------------------------------------------------------

void TGzScrollBar::ImitateKeyDown(uint16_t Key)
{
    const int64_t position = FPosition;
    // A page step uses PageSize when there is one, otherwise LargeChange.
    const int64_t page = FPageSize >= 1 ? FPageSize : FLargeChange;
    switch (Key) {
    case VK_PRIOR: ScrollTo(kscPageUp, position - page); break;
    case VK_NEXT: ScrollTo(kscPageDown, position + page); break;
    // End asks for Max. ScrollTo accepts it even with a page, and PositionCoordinate then pins the
    // slider at the end.
    case VK_END: ScrollTo(kscBottom, FMax); break;
    case VK_HOME: ScrollTo(kscTop, FMin); break;
    case VK_RIGHT:
    case VK_DOWN:
        ScrollTo(kscLineDown, position + FSmallChange);
        // Reaching the end stops a running downward repeat. When no repeat is running, this call
        // does nothing.
        if (FPosition >= FMax) SetAutoSrcollDown(false);
        break;
    case VK_LEFT:
    case VK_UP:
        ScrollTo(kscLineUp, position - FSmallChange);
        if (FPosition <= FMin) SetAutoSrcollUp(false);
        break;
    default: break;
    }
}

void TGzScrollBar::SetAutoSrcollUp(bool Value)
{
    if (Value) {
        // Only one direction repeats at a time.
        FAutoScrollDown = false;
        FAutoScrollUp = true;
        // The timer is created on first use and reused after that.
        if (!FRepeatTimer) FRepeatTimer = std::make_unique<TGzWindowTimer>([this] { RepeatStep(); });
        FRepeatDelayed = false;
        // Ticks come at the platform's keyboard repeat speed.
        FRepeatTimer->Start(static_cast<uint32_t>(GetKeyBoardSpeedInterval()));
    } else if (FAutoScrollUp) {
        FAutoScrollUp = false;
        StopRepeat();
    }
}

void TGzScrollBar::SetAutoSrcollDown(bool Value)
{
    if (Value) {
        FAutoScrollUp = false;
        FAutoScrollDown = true;
        if (!FRepeatTimer) FRepeatTimer = std::make_unique<TGzWindowTimer>([this] { RepeatStep(); });
        FRepeatDelayed = false;
        FRepeatTimer->Start(static_cast<uint32_t>(GetKeyBoardSpeedInterval()));
    } else if (FAutoScrollDown) {
        FAutoScrollDown = false;
        StopRepeat();
    }
}
