// SPDX-License-Identifier: MIT
// TLabel: text drawn by its parent's paint, sized to the text when AutoSize is on.
#include "framework/StdCtrls.h"
#include "framework/TypInfo.h"

TClass TLabel::StaticClass()
{
    static const TClassInfo Info =
        TClassBuilder<TLabel>()
            .Bool("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true)
            .Enum("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, TAlignmentInfo, taLeftJustify)
            .Bool("Transparent", &TLabel::Transparent, &TLabel::SetTransparent, false)
            .Bool("WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap, false)
            .Build();
    return &Info;
}

// AutoSize starts on, so the 65 by 17 default is replaced by the measured text size whenever the
// size is adjusted.
TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    FWidth = 65;
    FHeight = 17;
    FAutoSize = true;
    FParentColor = true;
    FColor = clBtnFace;
}

void TLabel::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

void TLabel::SetTransparent(bool Value)
{
    if (FTransparent == Value) return;
    FTransparent = Value;
    // A transparent label drops csOpaque, so it no longer claims to cover its whole area and the
    // parent's background can show through the unpainted parts.
    if (Value) ControlStyle.Exclude(csOpaque);
    else ControlStyle.Include(csOpaque);
    Invalidate();
}

void TLabel::SetWordWrap(bool Value)
{
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    // Wrapping changes the measured size, so the size is adjusted before the repaint is requested.
    AdjustSize();
    Invalidate();
}

// Paint and CanAutoSize both take their flags from here, so the text is measured with the same
// rules it is drawn with. Left alignment adds no flag, and the bidi-mode translation is applied
// last.
UINT TLabel::TextFlags() const
{
    UINT flags = DT_EXPANDTABS;
    if (FWordWrap) flags |= DT_WORDBREAK;
    if (FAlignment == taCenter) flags |= DT_CENTER;
    else if (FAlignment == taRightJustify) flags |= DT_RIGHT;
    return DrawTextBiDiModeFlags(flags);
}

void TLabel::Paint()
{
    TCanvas& c = *FCanvas;
    const TRect client = GetClientRect();
    if (!FTransparent) {
        c.Brush()->SetColor(FColor);
        c.FillRect(client);
    }
    c.Brush()->SetStyle(bsClear);
    TRect r = client;
    const std::u16string text = Utf8ToUtf16(Caption());
    // A disabled caption is drawn twice: once in the highlight colour shifted one pixel right and
    // down, then in the shadow colour at its own place.
    if (!FEnabled) {
        // The engraved look of disabled text.
        c.Font()->SetColor(clBtnHighlight);
        TRect shifted = OffsetRect(r, 1, 1);
        c.DrawText(text, shifted, TextFlags());
        c.Font()->SetColor(clBtnShadow);
    }
    c.DrawText(text, r, TextFlags());
}

// The text is measured with DT_CALCRECT on a separate device context that has the label's font
// selected. With WordWrap on, the width stays at FWidth and only the height changes. With it off,
// the rectangle starts 0 wide, so DrawText widens it to the longest line. An empty caption is
// measured as one space so that the label keeps one line's height instead of shrinking to 0. The
// method always answers true.
bool TLabel::CanAutoSize(int32_t& NewWidth, int32_t& NewHeight)
{
    TDeviceContext dc;
    dc.SelectFont(FFont->Handle());
    TRect r = Rect(0, 0, FWordWrap ? FWidth : 0, 0);
    const std::u16string text = Utf8ToUtf16(Caption());
    dc.DrawText(text.empty() ? std::u16string(u" ") : text, r, TextFlags() | DT_CALCRECT);
    if (!FWordWrap) NewWidth = r.Width();
    NewHeight = r.Height();
    return true;
}
