// SPDX-License-Identifier: MIT
// The drop shadow's ramp and the merges with the screen behind the window.
#include "controls/Gz_form_shadow.h"

#include "graphics/Gz_bitmap.h"
#include "platform/dc.h"
#include "platform/dc_scope.h"

#include <algorithm>

namespace {

// Writes C over R (no blending), clipped to the bitmap.
void Fill(TgzBitmap& B, const TRect& R, TgzColor C)
{
    // Clipping first keeps the row pointers inside the bitmap when a strip reaches past its edge.
    const TRect r = IntersectRect(R, TRect{0, 0, B.Width(), B.Height()});
    for (int y = r.Top; y < r.Bottom; ++y) std::fill(B.GetPixelPtr(r.Left, y), B.GetPixelPtr(r.Right, y), C);
}

enum class TShrink { skRightTop, skBottomLeft, skRightBottom };

// Four fills, each one pixel smaller at the strip's outer side and far end; the pixel at the
// corner being cut is kept faint so the ramp's corner is rounded.
void SoftFill(TgzBitmap& B, TRect A, TShrink Shrink)
{
    // Each later fill overwrites a smaller rect, so the inner part keeps the last step's colour.
    // For a strip 10 wide shrinking at its right, the columns from the outer edge inward get steps
    // 0, 1 and 2, and the remaining 7 columns get step 3.
    static constexpr int16_t kFillAlpha[4] = {-120, -70, -20, 0};
    static constexpr int16_t kCutAlpha[3] = {-120, -120, -70};
    for (int step = 0; step < 4; ++step) {
        // A strip 2 pixels across its shrinking side ends after two fills.
        if (A.IsEmpty()) return;
        Fill(B, A, ChangeColor(kShadowColor, 0, 0, 0, kFillAlpha[step]));
        // There is no cut after the last fill, hence only three cut alphas.
        if (step == 3) return;
        const TgzColor cut = ChangeColor(kShadowColor, 0, 0, 0, kCutAlpha[step]);
        switch (Shrink) {
        case TShrink::skRightTop:
            // The cut pixel lies outside the next, smaller rect, so it keeps the faint cut colour.
            B.SetPixel(A.Right - 1, A.Top, cut);
            --A.Right;
            ++A.Top;
            break;
        case TShrink::skBottomLeft:
            B.SetPixel(A.Left, A.Bottom - 1, cut);
            --A.Bottom;
            ++A.Left;
            break;
        case TShrink::skRightBottom:
            B.SetPixel(A.Right - 1, A.Bottom - 1, cut);
            --A.Right;
            --A.Bottom;
            break;
        }
    }
}

}  // namespace

std::array<TRect, 3> ShadowStrips(int W, int H, int FrameW, int ClientRight, int ClientBottom, int Size)
{
    // Example: with W 105, H 85, FrameW 100, ClientRight 100, ClientBottom 80 and Size 5, the
    // strips are right {100,5,105,80}, bottom {5,80,100,85} and corner {100,80,105,85}.
    return {TRect{ClientRight, Size, W, ClientBottom}, TRect{Size, ClientBottom, FrameW, H},
            TRect{ClientRight, ClientBottom, W, H}};
}

void ComposeShadowRamp(TgzBitmap& Target, int W, int H, int FrameW, int ClientRight, int ClientBottom, int Size)
{
    const int w = std::min(W, Target.Width()), h = std::min(H, Target.Height());
    if (Size <= 0 || Target.Empty()) return;
    // These notches lie above the right strip and left of the bottom strip.
    Fill(Target, TRect{ClientRight, 0, w, Size}, gzTransparentVar);
    Fill(Target, TRect{0, ClientBottom, Size, h}, gzTransparentVar);
    const auto strips = ShadowStrips(w, h, FrameW, ClientRight, ClientBottom, Size);
    SoftFill(Target, strips[0], TShrink::skRightTop);
    SoftFill(Target, strips[1], TShrink::skBottomLeft);
    SoftFill(Target, strips[2], TShrink::skRightBottom);
}

void ReadScreenInto(TgzBitmap& B, const TRect& R)
{
    // B is sized to R even when the screen cannot be read, and Clear(0) leaves it black.
    B.SetSize(R.Width(), R.Height());
    if (B.Empty()) return;
    B.Clear(0);
    {
        TWindowDCScope screen(HWND{});
        if (screen) B.DC()->BitBlt(0, 0, R.Width(), R.Height(), *screen.DC(), R.Left, R.Top, SRCCOPY);
    }
    // Every pixel becomes opaque, including the black left by a failed read.
    B.SetAlpha(255);
}

void MergeUnder(TgzBitmap& Target, const TgzBitmap& Background, const TRect* Areas, size_t Count)
{
    if (Background.Empty()) return;
    // The same coordinates serve both bitmaps, since Background is window-sized.
    for (size_t i = 0; i < Count; ++i)
        if (!Areas[i].IsEmpty()) Target.MergeDraw(Background, Areas[i].Left, Areas[i].Top, Areas[i]);
}

void BlendOver(TgzBitmap& Target, const TgzBitmap& Background, TPoint Offset, const TRect* Areas, size_t Count,
               uint8_t Value)
{
    for (size_t i = 0; i < Count; ++i) {
        const TRect r = IntersectRect(Areas[i], TRect{0, 0, Target.Width(), Target.Height()});
        if (r.IsEmpty()) continue;
        // The alpha is set before the merge, and it stays even when Background is empty.
        Target.SetAlpha(Value, r);
        // With Offset (8, 30), Target's pixel (0, 0) takes Background's pixel (8, 30).
        if (!Background.Empty()) Target.MergeDraw(Background, r.Left, r.Top, OffsetRect(r, Offset.X, Offset.Y));
    }
}
