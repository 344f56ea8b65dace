// SPDX-License-Identifier: MIT
#pragma once
// A canvas lent a device context for one drawing pass: locked and pointed at the context on
// entry, let go and unlocked on leaving, also when the painter throws.
#include "framework/Graphics.h"

class TCanvasScope {
public:
    TCanvasScope(TCanvas& Canvas, TDeviceContext& DC) : FCanvas(Canvas)
    {
        FCanvas.Lock();
        FCanvas.SetHandle(&DC);
    }
    ~TCanvasScope()
    {
        FCanvas.SetHandle(nullptr);
        FCanvas.Unlock();
    }
    TCanvasScope(const TCanvasScope&) = delete;
    TCanvasScope& operator=(const TCanvasScope&) = delete;

private:
    TCanvas& FCanvas;
};
