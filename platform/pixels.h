// SPDX-License-Identifier: MIT
#pragma once
// A view of 32-bit pixels in the layout every drawing target shares: top-down rows, each pixel
// the bytes B, G, R, A (a little-endian uint32_t 0xAARRGGBB). Window back buffers, bitmaps and
// scratch images all hand out views of this kind, so a device context can draw on any of them.
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <vector>

struct TPixelView {
    uint32_t* Bits = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Stride = 0;  // in pixels, >= Width

    uint32_t* Row(int32_t y) const { return Bits + static_cast<intptr_t>(y) * Stride; }
    uint32_t& At(int32_t x, int32_t y) const { return Row(y)[x]; }
    bool IsEmpty() const { return Bits == nullptr || Width <= 0 || Height <= 0; }
};

// Sets Count pixels from Bits on to Pixel. The C library's wide-character fill is the widest
// store loop at hand, several times quicker than a pixel at a time on a window-sized buffer.
inline void FillPixels(uint32_t* Bits, size_t Count, uint32_t Pixel)
{
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(Bits), static_cast<wchar_t>(Pixel), Count);
}

// Makes Pixels Count pixels long, each Pixel (what std::vector::assign does, filled quicker).
inline void AssignPixels(std::vector<uint32_t>& Pixels, size_t Count, uint32_t Pixel)
{
    Pixels.resize(Count);
    FillPixels(Pixels.data(), Count, Pixel);
}
