// SPDX-License-Identifier: MIT
#pragma once
// A small white bitmap to draw a theme's element on, and its pixels as platform colours.
#include <memory>

#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_color.h"
#include "graphics/Gz_utils.h"

struct TTestCanvas {
    TTestCanvas(int W, int H)
    {
        Bitmap.SetSize(W, H);
        Bitmap.Clear(gzColor(clWhite, 255));
    }
    TCanvas& Canvas() { return *Bitmap.GetCanvas(); }
    // The pixel as 0x00BBGGRR, comparable with a resolved TColor.
    TColor At(int X, int Y) const { return gzColorToColor(Bitmap.GetPixel(X, Y)) & 0x00FFFFFF; }
    // How many pixels of R have colour C.
    int Count(const TRect& R, TColor C) const
    {
        int n = 0;
        for (int y = R.Top; y < R.Bottom; ++y)
            for (int x = R.Left; x < R.Right; ++x) n += At(x, y) == (gzColorToRGB(C) & 0x00FFFFFF);
        return n;
    }

    TgzBitmap Bitmap;
};
