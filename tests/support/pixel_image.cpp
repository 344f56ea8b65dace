// SPDX-License-Identifier: MIT
#include "tests/support/pixel_image.h"

// Widening width to size_t before multiplying keeps the product in size_t; every one of the Width
// × Height pixels starts as fill.
TTestImage::TTestImage(int32_t width, int32_t height, uint32_t fill)
    : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height, fill)
{
}

// Rows top to bottom, e.g. a 2×2 view A B / B A with legend {A:'a', B:'b'} gives "ab\nba\n".
std::string PixelTable(const TPixelView& view, const std::map<uint32_t, char>& legend)
{
    std::string out;
    for (int32_t y = 0; y < view.Height; ++y) {
        for (int32_t x = 0; x < view.Width; ++x) {
            auto it = legend.find(view.At(x, y));
            out += it == legend.end() ? '?' : it->second;
        }
        out += '\n';
    }
    return out;
}
