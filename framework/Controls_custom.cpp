// SPDX-License-Identifier: MIT
// TCustomControl and TGraphicControl: controls painted through a canvas, with and without a
// window of their own.
#include "framework/Controls.h"
#include "framework/Graphics_scope.h"
#include "framework/TypInfo.h"

TClass TCustomControl::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TCustomControl>().Build();
    return &Info;
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

// The canvas draws on DC only while the scope lives, and the control's font is set on it each
// time, so Paint always draws with the font the control has now.
void TCustomControl::PaintWindow(TDeviceContext& DC)
{
    const TCanvasScope drawing(*FCanvas, DC);
    FCanvas->SetFont(FFont.get());
    Paint();
}

// ---------------------------------------------------------------------------------------------

TClass TGraphicControl::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGraphicControl>().Build();
    return &Info;
}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner), FCanvas(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

// A windowless control receives WM_PAINT from its parent's PaintControls, with the device context
// in WParam already moved and clipped to this control's bounds.
void TGraphicControl::Dispatch(TMessage& Message)
{
    if (Message.Msg == WM_PAINT) {
        WMPaint(Message);
        return;
    }
    TControl::Dispatch(Message);
}

void TGraphicControl::WMPaint(TMessage& Message)
{
    auto* dc = reinterpret_cast<TDeviceContext*>(Message.WParam);
    // A paint without a context has nothing to draw on and is dropped.
    if (!dc) return;
    const TCanvasScope drawing(*FCanvas, *dc);
    FCanvas->SetFont(FFont.get());
    Paint();
}
