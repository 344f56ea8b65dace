// SPDX-License-Identifier: MIT
#pragma once
// How many of the platform's objects are alive right now: device contexts, bitmaps, realised
// fonts, regions and windows. A soak compares two counts to prove that nothing piles up; a leak
// of one of these is what makes a long-running program slow down or run out.
//
// What each count holds:
//   device contexts  the window and screen DCs handed out and not yet released (a bitmap's own
//                    DC lives and dies with its bitmap)
//   bitmaps          the windows' back buffers and every pixel bitmap made above the platform
//                    (those report themselves through NoteBitmapMade/NoteBitmapGone)
//   fonts            realised fonts
//   regions          the regions the window system keeps: window shapes and the clip and
//                    update regions of the DCs handed out (elsewhere a region is a plain value
//                    owned by whoever holds it)
//   windows          every window not yet destroyed
#include <cstdint>

struct TLiveObjectCounts {
    int64_t DeviceContexts = 0;
    int64_t Bitmaps = 0;
    int64_t Fonts = 0;
    int64_t Regions = 0;
    int64_t Windows = 0;
    friend bool operator==(const TLiveObjectCounts&, const TLiveObjectCounts&) = default;
};

TLiveObjectCounts LiveObjectCounts();

// Called by the constructors and destructors of pixel bitmaps and of realised fonts.
void NoteBitmapMade();
void NoteBitmapGone();
void NoteFontMade();
void NoteFontGone();
