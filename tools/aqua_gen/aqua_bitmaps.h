// SPDX-License-Identifier: MIT
#pragma once
// The 43 bitmaps of the Aqua theme: their names, sizes and flags in stored order, and the
// painter that draws each one.
#include <memory>
#include <string_view>
#include <vector>

class TgzBitmap;

namespace Aqua {

struct TBitmapEntry {
    std::string_view Name;
    int Width;
    int Height;
    bool Transparent;  // keyed: gzTransparentVar marks the empty pixels
    bool AlphaBlend;   // soft edges through alpha
};

// In stored order.
const std::vector<TBitmapEntry>& BitmapEntries();

// The painted bitmap, named and flagged as its entry says. Deterministic.
std::unique_ptr<TgzBitmap> PaintBitmap(const TBitmapEntry& Entry);

}  // namespace Aqua
