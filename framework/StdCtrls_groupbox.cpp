// SPDX-License-Identifier: MIT
// TGroupBox: an etched frame with its caption set into the top edge, holding other controls.
#include "framework/Encodings.h"
#include "framework/StdCtrls.h"
#include "framework/TypInfo.h"

TClass TGroupBox::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGroupBox>().Build();
    return &Info;
}

// The constructor lets the box hold child controls and take its parent's colour, with a default
// size of 185 by 105 pixels.
TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner)
{
    ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csParentBackground};
    FParentColor = true;
    FWidth = 185;
    FHeight = 105;
}

void TGroupBox::Paint()
{
    TCanvas& c = *FCanvas;
    c.Font()->Assign(FFont.get());
    const std::u16string caption = Utf8ToUtf16(Caption());
    // The caption's height is measured on "0", not on the caption, so the frame sits at the same
    // height whether or not the caption is empty.
    const int32_t textHeight = c.TextExtent(std::u16string_view(u"0")).cy;
    c.Brush()->SetColor(FColor);
    // The whole client area is filled first so that nothing from an earlier paint remains under
    // the new frame.
    c.FillRect(Rect(0, 0, FWidth, FHeight));
    // The frame's top runs through the middle of the caption's line.
    TRect frame = Rect(0, textHeight / 2, FWidth, FHeight);
    if (TDeviceContext* dc = c.Handle()) dc->DrawEdge(frame, EDGE_ETCHED, BF_RECT);
    if (caption.empty()) return;
    const int32_t width = c.TextExtent(std::u16string_view(caption)).cx;
    // The caption box starts 8 pixels in from the left, or from the right when mirrored, and is 2
    // pixels wider than the text. For example, with FWidth 185 and a text 40 wide, the
    // right-to-left box is Rect(135, 0, 177, textHeight).
    TRect text = UseRightToLeftAlignment() ? Rect(FWidth - 8 - width - 2, 0, FWidth - 8, textHeight)
                                           : Rect(8, 0, 8 + width + 2, textHeight);
    // Filling the caption box with the background erases the etched line behind the text. The
    // clear brush that follows keeps DrawText from painting a second background.
    c.Brush()->SetColor(FColor);
    c.FillRect(text);
    c.Brush()->SetStyle(bsClear);
    if (!FEnabled) c.Font()->SetColor(clGrayText);
    c.DrawText(caption, text, DrawTextBiDiModeFlags(DT_SINGLELINE | DT_CENTER));
}
