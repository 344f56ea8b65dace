// SPDX-License-Identifier: MIT
// Moving effects: rows sliding in from alternate sides, the picture sliding in from the top-left
// corner, and the new picture sliding in over the background or pushing it out.
#include "graphics/Gz_effect_procs.h"

namespace GzFx {

void InterlaceTable(TgzSlideEntry* Table, int W, int H, int p)
{
    const int o = MulDiv(100 - p, W, 100);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int source = (y & 1) ? x - o : x + o;
            if (source >= 0 && source < W)
                Table[static_cast<size_t>(y) * W + x] = {255, static_cast<uint16_t>(source), static_cast<uint16_t>(y)};
        }
}

void CornerTable(TgzSlideEntry* Table, int W, int H, int p)
{
    const int ex = MulDiv(W - 1, p, 100), ey = MulDiv(H - 1, p, 100);
    for (int j = 0; j <= ey && j < H; ++j)
        for (int i = 0; i <= ex && i < W; ++i)
            Table[static_cast<size_t>(j) * W + i] = {255, static_cast<uint16_t>(W - 1 - ex + i),
                                                     static_cast<uint16_t>(H - 1 - ey + j)};
}

namespace {

// Where the new picture stands at a percentage: it enters from the left, the bottom, the right
// or the top as the rotation says.
TPoint EnteringAt(const TgzBitmap& Image, const TgzAnimationRec& Rec, int p)
{
    const int w = Image.Width(), h = Image.Height();
    switch (Rec.Rotation()) {
    case krRotate90: return {0, h - MulDiv(h, p, 100)};
    case krRotate180: return {w - MulDiv(w, p, 100), 0};
    case krRotate270: return {0, MulDiv(h, p, 100) - h};
    default: return {MulDiv(w, p, 100) - w, 0};
    }
}

// Moves the pixels of B by (dx, dy) within B; what moves out is lost, what is uncovered stays.
void Shift(TgzBitmap& B, int dx, int dy)
{
    const int w = B.Width(), h = B.Height();
    if (dx <= -w || dx >= w || dy <= -h || dy >= h) return;
    const int n = w - std::abs(dx);
    auto moveRow = [&](int from, int to) {
        MoveLongwordFunc(B.GetScanLine(from) + std::max(0, -dx), B.GetScanLine(to) + std::max(0, dx), n);
    };
    if (dy > 0)
        for (int y = h - 1; y >= dy; --y) moveRow(y - dy, y);
    else
        for (int y = 0; y < h + dy; ++y) moveRow(y - dy, y);
}

}  // namespace

void SlideFrame(TgzBitmap& Work, const TgzBitmap& Image, const TgzAnimationRec& Rec, int p)
{
    const TPoint at = EnteringAt(Image, Rec, p);
    Image.Draw(Work, at.X, at.Y);
}

void PushFrame(TgzBitmap& Work, const TgzBitmap& Image, const TgzAnimationRec& Rec, int p)
{
    // The background moves as far as the new picture has come in.
    const TPoint at = EnteringAt(Image, Rec, p);
    switch (Rec.Rotation()) {
    case krRotate90: Shift(Work, 0, at.Y - Image.Height()); break;
    case krRotate180: Shift(Work, at.X - Image.Width(), 0); break;
    case krRotate270: Shift(Work, 0, at.Y + Image.Height()); break;
    default: Shift(Work, at.X + Image.Width(), 0); break;
    }
    Image.Draw(Work, at.X, at.Y);
}

}  // namespace GzFx
