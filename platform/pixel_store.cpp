// SPDX-License-Identifier: MIT
#include "platform/pixel_store.h"

#include <algorithm>
#include <cstring>

namespace {

// A length with an eighth more room, in whole cache lines of pixels.
int32_t WithRoom(int32_t length) { return (length + length / 8 + 15) / 16 * 16; }

// Fills columns [left, right) of rows [top, bottom). It does nothing when left >= right, and the
// row loop skips when top >= bottom.
void FillRows(const TPixelView& view, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t fill)
{
    if (left >= right) return;
    for (int32_t y = top; y < bottom; ++y) FillPixels(view.Row(y) + left, static_cast<size_t>(right - left), fill);
}

}  // namespace

void TPixelStore::Release()
{
    // Memory is freed through whichever source gave it, as FFromMemory records.
    if (FFromMemory) FMemory->Free(FPixels);
    else delete[] FPixels;
    FPixels = nullptr;
    FFromMemory = false;
}

void TPixelStore::Resize(int32_t width, int32_t height, uint32_t fill)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // An unchanged size does nothing and applies no fill.
    if (width == FWidth && height == FHeight) return;
    const int32_t oldWidth = FWidth, oldHeight = FHeight;
    const size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height);
    // A store far larger than the window gives its memory back.
    const bool fits = width <= FStride && height <= FRows && needed * 4 >= Capacity();
    if (!fits) {
        const bool keepRoom = FPixels != nullptr;
        // The first allocation is exact, and only later ones get room: width 100 becomes (100 + 12
        // + 15) / 16 * 16 = 112.
        const int32_t stride = keepRoom ? WithRoom(width) : width, rows = keepRoom ? WithRoom(height) : height;
        uint32_t* pixels = FMemory && stride > 0 && rows > 0 ? FMemory->Allocate(stride, rows) : nullptr;
        const bool fromMemory = pixels != nullptr;
        if (!pixels) pixels = new uint32_t[static_cast<size_t>(stride) * static_cast<size_t>(rows)];
        const int32_t keptWidth = std::min(oldWidth, width), keptHeight = std::min(oldHeight, height);
        // Row still uses the old FStride here, because FStride changes only after Release.
        for (int32_t y = 0; y < keptHeight; ++y)
            std::memcpy(pixels + static_cast<intptr_t>(y) * stride, Row(y), static_cast<size_t>(keptWidth) * 4);
        Release();
        FPixels = pixels;
        FFromMemory = fromMemory;
        FStride = stride;
        FRows = rows;
    }
    FWidth = width;
    FHeight = height;
    const TPixelView view = View();
    const int32_t keptHeight = std::min(oldHeight, height);
    // First the newly uncovered right strip of the kept rows, then every row below them: 100x50 to
    // 120x80 fills columns 100 to 119 of rows 0 to 49, then rows 50 to 79 across the full width.
    FillRows(view, std::min(oldWidth, width), 0, width, keptHeight, fill);
    FillRows(view, 0, keptHeight, width, height, fill);
}
