// SPDX-License-Identifier: MIT
// The shared buffer and the per-paint buffers of the themed controls.
#include "controls/Gz_controls_buffer.h"

#include <algorithm>

#include "framework/Graphics_bitmap.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "platform/dc.h"
#include "platform/system_metrics.h"

namespace {

std::unique_ptr<TgzBitmap>& SharedHolder()
{
    static std::unique_ptr<TgzBitmap> Buffer;
    return Buffer;
}

// A windowless child painted during its parent's paint may ask for the shared buffer while the
// parent still draws in it; the child then gets a bitmap of its own instead of overwriting the
// parent's pixels.
bool GSharedBusy = false;

// Leaves a reused context as a fresh one would be: no clip, no moved origins.
void ResetContext(TDeviceContext& DC)
{
    DC.SelectClipRgn(nullptr);
    DC.SetWindowOrg({0, 0});
    DC.SetViewportOrg({0, 0});
}

}  // namespace

TgzBitmap& SharedBuffer()
{
    auto& holder = SharedHolder();
    if (!holder) holder = std::make_unique<TgzBitmap>();
    return *holder;
}

TSize SharedBufferSize()
{
    static const TSize Size{GetSystemMetrics(SM_CXSCREEN) + 500, GetSystemMetrics(SM_CYSCREEN) + 500};
    return Size;
}

void InitSharedBuffer()
{
    const TSize s = SharedBufferSize();
    SharedBuffer().SetSize(s.cx, s.cy);
}

void ReleaseSharedBuffer() { SharedHolder().reset(); }

TGzPaintBuffer::TGzPaintBuffer(TGzPerformance Mode, int32_t Width, int32_t Height, bool PreFill)
    : FWidth(Width), FHeight(Height)
{
    if (Mode == ovpSharedBuffer && !GSharedBusy) {
        TgzBitmap& shared = SharedBuffer();
        shared.AlphaBlend = false;
        shared.Transparent = false;
        if (shared.Empty()) InitSharedBuffer();
        // A control larger than the buffer makes it grow instead of being cut off.
        if (shared.Width() < Width || shared.Height() < Height)
            shared.SetSize(std::max(shared.Width(), Width), std::max(shared.Height(), Height));
        if (PreFill) shared.FillRect(TRect{0, 0, Width, Height}, gzTransparentVar);
        FDC = shared.DC();
        ResetContext(*FDC);
        FHoldsShared = true;
        GSharedBusy = true;
    } else if (Mode == ovpSharedBuffer) {
        UsePrivateBitmap();
    }
    // ovpDoubleBuffer paints on the target itself: every window context here draws into the
    // window system's back buffer, which reaches the screen only when the paint pass ends, so a
    // bitmap of the control's own would only add a fill and a copy (and showed its cleared
    // pixels wherever a theme's piece leaves some clear).
}

TGzPaintBuffer::~TGzPaintBuffer()
{
    if (FHoldsShared) {
        ResetContext(*FDC);
        GSharedBusy = false;
    }
}

void TGzPaintBuffer::UsePrivateBitmap()
{
    if (CPixelFormat == pf24bit || CPixelFormat == pf32bit) {
        FBitmap = std::make_unique<TgzBitmap>();
        FBitmap->SetSize(FWidth, FHeight);
        FDC = FBitmap->DC();
    } else {
        FDeviceBitmap = std::make_unique<TBitmap>(FWidth, FHeight);
        FDC = FDeviceBitmap->Canvas()->Handle();
    }
}

void TGzPaintBuffer::CopyTo(TDeviceContext& Target) const
{
    if (FDC) Target.BitBlt(0, 0, FWidth, FHeight, *FDC, 0, 0, SRCCOPY);
}
