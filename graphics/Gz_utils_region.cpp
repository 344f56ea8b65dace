// SPDX-License-Identifier: MIT
#include "graphics/Gz_utils.h"

#include "graphics/Gz_bitmap.h"
#include "platform/region.h"

// Every run becomes a rectangle, however many there are: a region cut short would leave holes in
// the window it shapes. The run list is kept between calls so that shaping a window on every
// resize does not allocate it again.
std::unique_ptr<TRegion> CreateRegionFromBitmap(const TgzBitmap& Bitmap, int X, int Y)
{
    if (Bitmap.Empty()) return nullptr;
    static std::vector<TRect> runs;
    runs.clear();
    const int W = Bitmap.Width();
    for (int y = 0; y < Bitmap.Height(); ++y) {
        const TgzColor* row = Bitmap.GetScanLine(y);
        int x = 0;
        while (x < W) {
            while (x < W && (row[x] & 0x00FFFFFFu) == (gzTransparentVar & 0x00FFFFFFu)) ++x;
            const int start = x;
            while (x < W && (row[x] & 0x00FFFFFFu) != (gzTransparentVar & 0x00FFFFFFu)) ++x;
            if (x > start) runs.push_back({X + start, Y + y, X + x, Y + y + 1});
        }
    }
    return std::make_unique<TRegion>(TRegion::FromRects(runs));
}
