// SPDX-License-Identifier: MIT
#pragma once
// TGzCheckBox and TGzRadioButton: a box or a round mark with its caption beside it, drawn by
// the check element of the control's theme when the theme defines it, else the classic look. A click, or Space while it
// has the focus, toggles a check box; a radio button is checked and its siblings on the same
// parent let go.
#include "controls/Gz_controls.h"
#include "theme/Gz_theme_types.h"

class TgzTheme;

class TGzCheckBox : public TGzControl {
    QX5_CLASS(TGzCheckBox, TGzControl)
public:
    explicit TGzCheckBox(TComponent* AOwner = nullptr);

    bool Checked() const { return FChecked; }
    // Repaints; OnChange follows a real change.
    void SetChecked(bool Value);
    // Which of the theme's two check families draws the mark.
    virtual TgzCheckSubclass CheckSubclass() const { return kcscCheckBox; }
    // The draw state of now: checked or not, then pressed, disabled, hot, focused or normal.
    TgzCheckDrawState DrawState() const;
    // Where the mark goes, in control coordinates, for the theme's mark size.
    TRect MarkRect() const;

    TNotifyEvent OnChange;

protected:
    void Click() override;
    // What a click does to the value: a check box toggles.
    virtual void Toggle();
    void PaintBuffer() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void KillFocus() override;
    void CMEnabledChanged(TMessage& Message) override;

private:
    // The theme that draws the control, or null for the classic look.
    TgzTheme* Themed() const;
    void PaintClassicMark(TCanvas& Canvas, const TRect& Mark) const;
    bool FChecked = false;
    bool FPressed = false;
};

class TGzRadioButton : public TGzCheckBox {
    QX5_CLASS(TGzRadioButton, TGzCheckBox)
public:
    explicit TGzRadioButton(TComponent* AOwner = nullptr) : TGzCheckBox(AOwner) {}
    TgzCheckSubclass CheckSubclass() const override { return kcscRadioButton; }

protected:
    // Checks this one and unchecks the other radio buttons of its parent.
    void Toggle() override;
};
