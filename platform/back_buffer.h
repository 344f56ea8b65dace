// SPDX-License-Identifier: MIT
#pragma once
// A top-level window's back buffer. With a backend that keeps what it is shown (no copy), the
// window is drawn into two buffers in turn: once one is presented, the other becomes the back
// buffer, and it lacks what the last frame drew. That part (Stale) is brought up to date from
// the shown buffer only where a drawing call reads it, or at the next present if nothing drew
// over it: a frame that draws its pixels whole copies nothing.
#include "platform/dc.h"
#include "platform/pixel_store.h"
#include "platform/region.h"

#include <vector>

struct TBackBuffer final : TTargetCatchUp {
    explicit TBackBuffer(TPixelMemory* memory) : Pixels(memory), Shown(memory) {}

    TPixelStore Pixels;  // drawn into
    TPixelStore Shown;   // the buffer the backend keeps, when it keeps one
    TRegion Dirty;       // window coordinates: drawn since the last present
    TRegion Stale;       // where Pixels lacks what Shown holds

    TPixelView View() const { return Pixels.View(); }
    // Brings the given part of Pixels up to date from Shown.
    void CatchUp(const TRect& area);
    void CatchUpAll();
    // After the backend kept Pixels for the window `width` x `height`: the other buffer becomes
    // the back buffer, older by `presented`.
    void Flip(const std::vector<TRect>& presented, int32_t width, int32_t height);

    void BeforeRead(const TRect& target) override;
    void BeforeOverwrite(const TRect& target) override;
};
