// SPDX-License-Identifier: MIT
// TGzCheckBox and TGzRadioButton: value, input and painting.
#include <algorithm>

#include "controls/Gz_checkbox.h"
#include "framework/Encodings.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_utils.h"
#include "platform/dc.h"
#include "platform/text_flags.h"
#include "theme/Gz_theme.h"
#include "theme/Gz_theme_manager.h"

namespace {

constexpr int kClassicMark = 13;  // the classic box and round mark
constexpr int kMarkGap = 5;       // between the mark and the caption

}  // namespace

TClass TGzCheckBox::StaticClass()
{
    // Checked defaults to false and TabStop to true, matching what the constructor sets.
    static const TClassInfo Info = TClassBuilder<TGzCheckBox>()
                                       .Bool("Checked", &TGzCheckBox::Checked, &TGzCheckBox::SetChecked, false)
                                       .Bool("TabStop", &TGzCheckBox::TabStop, &TGzCheckBox::SetTabStop, true)
                                       .Build();
    return &Info;
}

TClass TGzRadioButton::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGzRadioButton>().Build();
    return &Info;
}

TGzCheckBox::TGzCheckBox(TComponent* AOwner) : TGzControl(AOwner)
{
    // Clicks come from the control's own press-and-release, as a button's do.
    ControlStyle = {csCaptureMouse, csSetCaption, csDoubleClicks};
    // Keeps the position and gives a default size of 120 x 20.
    SetBounds(FLeft, FTop, 120, 20);
    SetPerformance(ovpDoubleBuffer);
    FTabStop = true;
}

void TGzCheckBox::SetChecked(bool Value)
{
    // An unchanged value returns at once, so OnChange fires only on a real change.
    if (FChecked == Value) return;
    FChecked = Value;
    Invalidate();
    OnChange(this);
}

void TGzCheckBox::Toggle() { SetChecked(!FChecked); }

void TGzRadioButton::Toggle()
{
    // Always checks, so clicking a checked radio button never unchecks it; only TGzRadioButton
    // siblings are cleared, and each fires OnChange only if it was checked.
    SetChecked(true);
    if (TWinControl* parent = Parent())
        for (int i = 0; i < parent->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TGzRadioButton*>(parent->Controls(i)); other && other != this)
                other->SetChecked(false);
}

void TGzCheckBox::Click()
{
    // Toggled first, so the base Click and its handlers see the new value.
    Toggle();
    TGzControl::Click();
}

TgzCheckDrawState TGzCheckBox::DrawState() const
{
    // Checked states are 0 to 4, unchecked 5 to 9; disabled wins over pressed, then hot, then
    // focused. E.g. unchecked, enabled, mouse inside, not pressed gives 5 + 1 = 6.
    const int value = FChecked ? 0 : 5;
    const int look = !FEnabled ? 3 : FPressed ? 2 : FMouseInside ? 1 : FHasFocus ? 4 : 0;
    return static_cast<TgzCheckDrawState>(value + look);
}

TRect TGzCheckBox::MarkRect() const
{
    // The theme's mark size when both sides are positive, else 13 x 13; then clipped to the border
    // rectangle, put at its left and centred vertically, e.g. 13 in a 20-pixel height gives top =
    // Top + 3.
    TSize size{kClassicMark, kClassicMark};
    if (TgzTheme* theme = Themed()) {
        const TSize themed = theme->CheckGetSize(CheckSubclass(), ThemeObject());
        if (themed.cx > 0 && themed.cy > 0) size = themed;
    }
    const TRect area = GetBorderRect();
    const int w = std::min<int>(size.cx, area.Width()), h = std::min<int>(size.cy, area.Height());
    const int top = area.Top + (area.Height() - h) / 2;
    return TRect{area.Left, top, area.Left + w, top + h};
}

// ---- Input ----------------------------------------------------------------------------------

void TGzCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    TGzControl::MouseDown(Button, Shift, X, Y);
    // Only a left press on an enabled control starts a press.
    if (Button != mbLeft || !FEnabled) return;
    if (CanFocus()) SetFocus();
    FPressed = true;
    Invalidate();
}

void TGzCheckBox::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
    TGzControl::MouseUp(Button, Shift, X, Y);
    // Only a release that ends a press started here counts, and it clicks only inside the
    // control's bounds, so dragging off and releasing cancels.
    if (Button != mbLeft || !FPressed) return;
    FPressed = false;
    Invalidate();
    if (FEnabled && TRect{0, 0, Width(), Height()}.Contains(TPoint{X, Y})) Click();
}

void TGzCheckBox::KeyDown(uint16_t& Key, TShiftState Shift)
{
    TGzControl::KeyDown(Key, Shift);
    // Space clicks at once on key down; zeroing Key keeps others from handling it too.
    if (Key == VK_SPACE && FEnabled) {
        Click();
        Key = 0;
    }
}

void TGzCheckBox::MouseEnter()
{
    // Repaints because the hot look depends on whether the mouse is inside.
    TGzControl::MouseEnter();
    Invalidate();
}

void TGzCheckBox::MouseLeave()
{
    TGzControl::MouseLeave();
    Invalidate();
}

void TGzCheckBox::KillFocus()
{
    // Dropping the press means a later MouseUp finds FPressed false and does not click.
    FPressed = false;
    TGzControl::KillFocus();
}

void TGzCheckBox::CMEnabledChanged(TMessage& Message)
{
    TGzControl::CMEnabledChanged(Message);
    // A press in progress is dropped on disabling, for the same reason as on losing focus.
    if (!FEnabled) FPressed = false;
    Invalidate();
}

// ---- Painting -------------------------------------------------------------------------------

void TGzCheckBox::PaintBuffer()
{
    TCanvas& canvas = *Canvas();
    // The parent's background always shows through; the caption area starts kMarkGap pixels right
    // of the mark.
    DrawControlBackground(this, canvas);
    const TRect mark = MarkRect();
    const TRect area = GetBorderRect();
    const TRect text{mark.Right + kMarkGap, area.Top, area.Right, area.Bottom};
    const std::u16string caption = Utf8ToUtf16(Caption());
    TgzTheme* theme = Themed();
    if (!theme) {
        PaintClassicMark(canvas, mark);
        canvas.SetFont(Font());
        canvas.Font()->SetColor(FEnabled ? clWindowText : clGrayText);
        TRect r = text;
        DrawText(canvas, caption, r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // The focus rectangle hugs the measured caption with a one-pixel margin, centred as
        // DT_VCENTER draws it; an empty caption gets none.
        if (FHasFocus && !caption.empty()) {
            TRect measured{0, 0, 0, 0};
            DrawText(canvas, caption, measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            const int top = text.Top + (text.Height() - measured.Height()) / 2;
            DrawFocusRect(canvas,
                          TRect{text.Left - 1, top - 1, text.Left + measured.Width() + 1, top + measured.Height() + 1},
                          clWindowText);
        }
        return;
    }
    const TgzCheckDrawState state = DrawState();
    const TgzCheckInfo info = CheckInfo(mark, state);
    theme->CheckDraw(CheckSubclass(), canvas, info, ThemeObject());
    // Draw states run normal, hot, pressed, disabled, focused; the text fonts normal, pressed,
    // hot, focused, disabled.
    static constexpr int kFontOffset[] = {0, 2, 1, 4, 3};
    // First font of the family; e.g. state 6 (unchecked, hot) gives 6 % 5 = 1, offset 2, the hot
    // font.
    const int first = CheckSubclass() == kcscCheckBox ? ktfCheckBoxTextNormal : ktfRadioButtonTextNormal;
    TFont font;
    theme->SetFontForObject(font, static_cast<TgzThemeFont>(first + kFontOffset[state % 5]), ThemeObject());
    canvas.SetFont(&font);
    theme->CheckDrawText(CheckSubclass(), canvas, info,
                         TextInfo(text, caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX), ThemeObject());
}

TgzTheme* TGzCheckBox::Themed() const
{
    TgzTheme* theme = GetThemeLink(ThemeLink());
    // A linked theme alone is not enough; it must also define this check subclass for the object.
    return theme && IsObjectDefined(CheckSubclass(), ThemeObject(), ThemeLink()) ? theme : nullptr;
}

void TGzCheckBox::PaintClassicMark(TCanvas& Canvas, const TRect& Mark) const
{
    // Window colour normally, face colour while pressed or disabled.
    const TColor ground = FEnabled && !FPressed ? clWindow : clBtnFace;
    const TColor ink = FEnabled ? clWindowText : clGrayText;
    if (CheckSubclass() == kcscRadioButton) {
        Canvas.Pen()->SetColor(clBtnShadow);
        Canvas.Brush()->SetColor(ground);
        Canvas.Ellipse(Mark.Left, Mark.Top, Mark.Right, Mark.Bottom);
        if (!FChecked) return;
        Canvas.Pen()->SetColor(ink);
        Canvas.Brush()->SetColor(ink);
        // Inset 4 on each side, so a 13-pixel mark gets a 5-pixel dot.
        const TRect dot = RectOffset(Mark, -4);
        Canvas.Ellipse(dot.Left, dot.Top, dot.Right, dot.Bottom);
        return;
    }
    FillRect(Canvas, Mark, ground);
    DrawEdge(Canvas, Mark, clBtnShadow, clBtnHighlight);
    // A sunken two-pixel edge: shadow and highlight outside, dark shadow and face inside.
    DrawEdge(Canvas, RectOffset(Mark, -1), cl3DDkShadow, clBtnFace);
    if (!FChecked) return;
    // A tick three pixels thick, from the left middle down to the bottom third and up right.
    Canvas.Pen()->SetColor(ink);
    // With a 13-pixel mark at top 0, y is 5 and the points are (3,5), (5,7), (10,2); three passes
    // shifted down 0, 1 and 2 make it three pixels thick.
    const int x = Mark.Left + 3, y = Mark.Top + Mark.Height() / 2 - 1;
    for (int d = 0; d < 3; ++d) {
        const TPoint tick[] = {{x, y + d}, {x + 2, y + 2 + d}, {x + 7, y - 3 + d}};
        Canvas.Polyline(tick, 3);
    }
}
