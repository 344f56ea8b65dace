// SPDX-License-Identifier: MIT
#pragma once
// TGzGroupBox: a frame with a caption in its top edge around the controls placed on it, drawn
// by the group element of its theme when it defines it, else a classic etched frame. The controls placed on it
// keep clear of the caption band.
#include "controls/Gz_controls.h"

class TgzTheme;

class TGzGroupBox : public TGzControl {
    QX5_CLASS(TGzGroupBox, TGzControl)
public:
    explicit TGzGroupBox(TComponent* AOwner = nullptr);

    // Where the caption goes, in control coordinates, measured in the caption's font.
    TRect CaptionRect();

protected:
    void PaintBuffer() override;

private:
    // The theme that draws the control when it defines the element, else null (classic look).
    TgzTheme* Themed() const;
    void CaptionFontInto(TFont& Font) const;
};
