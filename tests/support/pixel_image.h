// SPDX-License-Identifier: MIT
#pragma once
// Small owned pixel images for drawing tests, and their rendering as character tables so a test
// can state the expected picture literally.
#include "platform/pixels.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct TTestImage {
    TTestImage(int32_t width, int32_t height, uint32_t fill = 0);
    TPixelView View() { return TPixelView{Pixels.data(), Width, Height, Width}; }
    uint32_t At(int32_t x, int32_t y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }

    int32_t Width;
    int32_t Height;
    std::vector<uint32_t> Pixels;
};

// One character per pixel, rows separated by '\n'; pixels missing from the legend show as '?'.
std::string PixelTable(const TPixelView& view, const std::map<uint32_t, char>& legend);
