#pragma once
// Small drawing steps the base look is made of (internal to the theme layer's base look).
#include "framework/Graphics.h"
#include "graphics/Gz_color.h"
#include "graphics/Gz_utils.h"
#include "platform/types.h"

namespace gz_look {

constexpr TRect Inset(const TRect& R, int DX, int DY) { return {R.Left + DX, R.Top + DY, R.Right - DX, R.Bottom - DY}; }

// Fill F, then a one-pixel outline in K.
inline void FillFrame(TCanvas& Canvas, const TRect& R, TColor F, TColor K)
{
    FillRect(Canvas, R, F);
    DrawRect(Canvas, R, K);
}

// A colour made lighter (positive D) or darker; system colours are resolved first.
inline TColor Shade(TColor C, int D) { return StdChangeColor(gzColorToRGB(C), static_cast<int16_t>(D)); }

// A box of W x H centred in R (the RectCenter rule).
inline TRect CentredBox(const TRect& R, int W, int H)
{
    TRect box{0, 0, W, H};
    return RectCenter(box, R);
}

}  // namespace gz_look
