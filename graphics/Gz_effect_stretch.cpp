// SPDX-License-Identifier: MIT
// StretchAlphaRect: a byte mask stretched onto the alpha bytes of 32-bit pixels.
#include <vector>

#include "graphics/Gz_effect.h"
#include "graphics/Gz_effect_math.h"

namespace GzFx {

void StretchAxis(int Dst, int DstSize, int SrcSize, int Clip0, int Clip1, int32_t* Out)
{
    // Wide arithmetic: a narrow product overflows for sources of 32768 cells and more.
    const int64_t step = static_cast<int64_t>(SrcSize) * 65536 / DstSize;
    int64_t acc = MulDiv(static_cast<int64_t>(SrcSize) * (Clip0 - Dst), 65535, DstSize);
    for (int i = Clip0; i < Clip1; ++i, acc += step)
        Out[i - Clip0] = static_cast<int32_t>(std::min<int64_t>(acc >> 16, SrcSize - 1));
}

}  // namespace GzFx

void StretchAlphaRect(TgzColor* Bits, int Width, int Height, int DstX, int DstY, int DstW, int DstH, int SrcX, int SrcY,
                      int SrcW, int SrcH, const uint8_t* Mask, size_t MaskSize)
{
    if (!Bits || !Mask || Width <= 0 || Height <= 0 || SrcW <= 0 || SrcH <= 0 || SrcX < 0 || SrcY < 0) return;
    if (SrcX >= Width || SrcY >= Height) return;  // the source rectangle misses the image
    if (DstW <= 0 || DstH <= 0) return;
    const int64_t left = std::max<int64_t>(DstX, 0), top = std::max<int64_t>(DstY, 0);
    const int64_t right = std::min<int64_t>(static_cast<int64_t>(DstX) + DstW, Width);
    const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(DstY) + DstH, Height);
    if (left >= right || top >= bottom) return;
    std::vector<int32_t> columns(static_cast<size_t>(right - left)), rows(static_cast<size_t>(bottom - top));
    GzFx::StretchAxis(DstX, DstW, SrcW, static_cast<int>(left), static_cast<int>(right), columns.data());
    GzFx::StretchAxis(DstY, DstH, SrcH, static_cast<int>(top), static_cast<int>(bottom), rows.data());
    // Refuse a mask too short for the last byte that would be read.
    const uint64_t last =
        (static_cast<uint64_t>(SrcY) + rows.back()) * static_cast<uint64_t>(SrcW) + SrcX + columns.back();
    if (last >= MaskSize) return;
    for (size_t r = 0; r < rows.size(); ++r) {
        const uint8_t* source = Mask + (static_cast<size_t>(SrcY) + rows[r]) * static_cast<size_t>(SrcW) + SrcX;
        uint8_t* pixel = reinterpret_cast<uint8_t*>(Bits + (top + static_cast<int64_t>(r)) * Width + left);
        for (size_t c = 0; c < columns.size(); ++c) pixel[c * 4 + 3] = source[columns[c]];
    }
}
