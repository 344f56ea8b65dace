// SPDX-License-Identifier: MIT
#include "platform/back_buffer.h"

#include <cstring>
#include <utility>

void TBackBuffer::CatchUp(const TRect& area)
{
    // Returns early unless some stale pixels lie in the area asked for.
    if (Stale.IsEmpty() || !Stale.IntersectsRect(area)) return;
    TRegion copied = Stale;
    copied.Intersect(area);
    // Only the stale part inside the area is copied, and it leaves Stale so that it is never
    // copied twice.
    Stale.Subtract(area);
    const TPixelView from = Shown.View(), to = Pixels.View();
    // Clipped to both buffers, because after a resize Shown can be smaller than Pixels.
    const TRect both = IntersectRect(Rect(0, 0, from.Width, from.Height), Rect(0, 0, to.Width, to.Height));
    for (const TRect& part : copied.Rects()) {
        const TRect r = IntersectRect(part, both);
        for (int32_t y = r.Top; y < r.Bottom; ++y)
            std::memcpy(to.Row(y) + r.Left, from.Row(y) + r.Left, static_cast<size_t>(r.Width()) * sizeof(uint32_t));
    }
}

void TBackBuffer::CatchUpAll()
{
    if (!Stale.IsEmpty()) CatchUp(Stale.Bounds());
}

void TBackBuffer::Flip(const std::vector<TRect>& presented, int32_t width, int32_t height)
{
    // Pixels, just handed to the backend, becomes Shown; the older buffer becomes the one drawn
    // into.
    std::swap(Pixels, Shown);
    const TRect all = Rect(0, 0, width, height);
    if (Pixels.Width() != width || Pixels.Height() != height) {
        // The first flip, or one after a size change: nothing of this buffer is known to hold.
        Pixels.Resize(width, height, 0xFF000000u);
        Stale = TRegion(all);
        return;
    }
    // The older buffer lacks exactly what was presented into the other one, clipped to the window.
    Stale = TRegion::FromRects(presented);
    Stale.Intersect(all);
}

void TBackBuffer::BeforeRead(const TRect& target) { CatchUp(target); }

void TBackBuffer::BeforeOverwrite(const TRect& target)
{
    // The target will be drawn over whole, so its stale pixels need no copy, only forgetting.
    if (!Stale.IsEmpty() && Stale.IntersectsRect(target)) Stale.Subtract(target);
}
