// SPDX-License-Identifier: MIT
#pragma once
// The pixels of a window that changes size: what was there keeps its place at the top left (as
// a window system's north-west gravity keeps it) and only pixels newly uncovered are filled.
// Once the size has changed, room to grow by an eighth each way is kept, so a window whose frame
// grows or shrinks by a few pixels (a new theme, a drag of its border) neither moves its pixels
// nor fills them all again.
#include "platform/pixels.h"

#include <cstdint>
#include <memory>

class TPixelStore {
public:
    // Makes the store width x height; pixels outside the old size become `fill`.
    void Resize(int32_t width, int32_t height, uint32_t fill);

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    TPixelView View() const { return {FPixels.get(), FWidth, FHeight, FStride}; }
    uint32_t* Row(int32_t y) const { return FPixels.get() + static_cast<intptr_t>(y) * FStride; }
    // Pixels held, used or not (for tests of the room kept).
    size_t Capacity() const { return static_cast<size_t>(FStride) * static_cast<size_t>(FRows); }

private:
    std::unique_ptr<uint32_t[]> FPixels;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    int32_t FStride = 0;  // pixels a row, >= FWidth
    int32_t FRows = 0;    // rows held, >= FHeight
};
