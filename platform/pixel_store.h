// SPDX-License-Identifier: MIT
#pragma once
// The pixels of a window that changes size: what was there keeps its place at the top left (as
// a window system's north-west gravity keeps it) and only pixels newly uncovered are filled.
// Once the size has changed, room to grow by an eighth each way is kept, so a window whose frame
// grows or shrinks by a few pixels (a new theme, a drag of its border) neither moves its pixels
// nor fills them all again.
#include "platform/pixels.h"

#include <cstdint>
#include <utility>

// Where a store may take its pixels from besides the heap: memory a backend shows without
// copying it (shared with the display). Allocate answers null when it has none to give, and
// the heap serves instead.
class TPixelMemory {
public:
    virtual uint32_t* Allocate(int32_t stride, int32_t rows) = 0;
    virtual void Free(uint32_t* pixels) = 0;

protected:
    ~TPixelMemory() = default;
};

class TPixelStore {
public:
    explicit TPixelStore(TPixelMemory* memory = nullptr) : FMemory(memory) {}
    ~TPixelStore() { Release(); }
    TPixelStore(TPixelStore&& other) noexcept { *this = std::move(other); }
    TPixelStore& operator=(TPixelStore&& other) noexcept
    {
        if (this != &other) {
            Release();
            FMemory = other.FMemory;
            FPixels = std::exchange(other.FPixels, nullptr);
            FFromMemory = std::exchange(other.FFromMemory, false);
            FWidth = std::exchange(other.FWidth, 0);
            FHeight = std::exchange(other.FHeight, 0);
            FStride = std::exchange(other.FStride, 0);
            FRows = std::exchange(other.FRows, 0);
        }
        return *this;
    }

    // Makes the store width x height; pixels outside the old size become `fill`.
    void Resize(int32_t width, int32_t height, uint32_t fill);

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    TPixelView View() const { return {FPixels, FWidth, FHeight, FStride}; }
    uint32_t* Row(int32_t y) const { return FPixels + static_cast<intptr_t>(y) * FStride; }
    // Pixels held, used or not (for tests of the room kept).
    size_t Capacity() const { return static_cast<size_t>(FStride) * static_cast<size_t>(FRows); }

private:
    void Release();

    TPixelMemory* FMemory = nullptr;
    uint32_t* FPixels = nullptr;
    bool FFromMemory = false;  // FPixels came from FMemory, else from the heap
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    int32_t FStride = 0;  // pixels a row, >= FWidth
    int32_t FRows = 0;    // rows held, >= FHeight
};
