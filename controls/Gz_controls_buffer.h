// SPDX-License-Identifier: MIT
#pragma once
// Where one paint of a themed control draws: the window's own context or the shared buffer,
// chosen by the control's TGzPerformance (a control painted while the shared buffer is busy
// gets a bitmap of its size instead).
#include <memory>

#include "controls/Gz_controls.h"

class TBitmap;
class TgzBitmap;

class TGzPaintBuffer {
public:
    // PreFill: the shared buffer's area is filled with the colour key first.
    TGzPaintBuffer(TGzPerformance Mode, int32_t Width, int32_t Height, bool PreFill);
    ~TGzPaintBuffer();
    TGzPaintBuffer(const TGzPaintBuffer&) = delete;
    TGzPaintBuffer& operator=(const TGzPaintBuffer&) = delete;

    // The context to paint into; null: paint on the window itself.
    TDeviceContext* DC() const { return FDC; }
    // Copies the painted (0, 0, width, height) to Target at its (0, 0).
    void CopyTo(TDeviceContext& Target) const;

private:
    void UsePrivateBitmap();

    int32_t FWidth;
    int32_t FHeight;
    TDeviceContext* FDC = nullptr;
    bool FHoldsShared = false;
    std::unique_ptr<TgzBitmap> FBitmap;
    std::unique_ptr<TBitmap> FDeviceBitmap;
};
