// SPDX-License-Identifier: MIT
#include "platform/live_objects.h"

#include <atomic>

#include "platform/window_manager.h"

namespace {

// Bitmaps and fonts may be made and freed on any thread.
std::atomic<int64_t> Bitmaps{0};
// Relaxed ordering is enough because these are plain tallies that order no other memory.
std::atomic<int64_t> Fonts{0};

}  // namespace

void NoteBitmapMade() { Bitmaps.fetch_add(1, std::memory_order_relaxed); }
void NoteBitmapGone() { Bitmaps.fetch_sub(1, std::memory_order_relaxed); }
void NoteFontMade() { Fonts.fetch_add(1, std::memory_order_relaxed); }
void NoteFontGone() { Fonts.fetch_sub(1, std::memory_order_relaxed); }

TLiveObjectCounts LiveObjectCounts()
{
    TLiveObjectCounts counts;
    counts.Bitmaps = Bitmaps.load(std::memory_order_relaxed);
    counts.Fonts = Fonts.load(std::memory_order_relaxed);
    // Without a running window manager only the bitmap and font tallies are reported, and windows,
    // DCs and regions stay zero.
    if (!TWindowManager::Running()) return counts;
    const TWindowManager& wm = TWindowManager::Get();
    for (const auto& record : wm.Slots) {
        if (!record) continue;
        ++counts.Windows;
        // A window's back buffer counts as a bitmap on top of those reported through
        // NoteBitmapMade.
        counts.Bitmaps += record->Buffer ? 1 : 0;
        counts.Regions += record->HasRegion ? 1 : 0;
    }
    for (const auto& open : wm.DCs) {
        ++counts.DeviceContexts;
        // An open DC adds up to two regions: its limit and its clip region.
        counts.Regions += open.Limit ? 1 : 0;
        counts.Regions += open.Dc && open.Dc->ClipRegion() ? 1 : 0;
    }
    // Each screen DC adds one DC, and a region only when it has a clip region.
    for (const auto& screen : wm.ScreenDCs) {
        ++counts.DeviceContexts;
        counts.Regions += screen.Dc && screen.Dc->ClipRegion() ? 1 : 0;
    }
    return counts;
}
