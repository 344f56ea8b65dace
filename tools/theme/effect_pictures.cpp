// SPDX-License-Identifier: MIT
#include "tools/theme/effect_pictures.h"

#include "graphics/Gz_effect.h"

namespace {

TgzColor Rgb(int r, int g, int b)
{
    // Packs an opaque colour as alpha, red, green, blue from the top byte down. For example,
    // Rgb(170, 230, 255) gives 0xFFAAE6FF.
    return 0xFF000000u | (static_cast<TgzColor>(r) << 16) | (static_cast<TgzColor>(g) << 8) | b;
}

}  // namespace

void MakeStartPicture(TgzBitmap& Picture, int Width, int Height)
{
    Picture.SetSize(Width, Height);
    // Squares are a sixth of the shorter side, at least 4 pixels. A 96x72 picture gives 72 / 6 =
    // 12.
    const int square = std::max(4, std::min(Width, Height) / 6);
    // The ring is centred two thirds across and down. For 96x72 the centre is (64, 48), the outer
    // radius 18 and the inner radius 12.
    const int cx = Width * 2 / 3, cy = Height * 2 / 3, outer = std::max(2, std::min(Width, Height) / 4);
    const int inner = outer * 2 / 3;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            // Red grows to the right, so that a move of whole squares still shows.
            const int shade = 60 + 100 * y / std::max(1, Height - 1), red = 140 * x / std::max(1, Width - 1);
            // A square is light when its column and row indices add up to an even number.
            const bool light = ((x / square) + (y / square)) % 2 == 0;
            TgzColor c = light ? Rgb(red, shade, 200) : Rgb(red / 2, shade / 2, 120);
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            // Squared distances avoid a square root. Pixels between the inner and outer radii,
            // both inclusive, form the ring.
            if (d2 <= outer * outer && d2 >= inner * inner) c = Rgb(170, 230, 255);  // a pale ring
            Picture.SetPixel(x, y, c);
        }
}

void MakeEndPicture(TgzBitmap& Picture, int Width, int Height)
{
    Picture.SetSize(Width, Height);
    // The disc sits a third across and down, with a radius of a quarter of the shorter side and at
    // least 1 pixel.
    const int cx = Width / 3, cy = Height / 3, radius = std::max(1, std::min(Width, Height) / 4);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            // Green runs from 120 at the left edge to 240 at the right. The max(1, ...) keeps a
            // 1-pixel width from dividing by zero.
            TgzColor c = Rgb(250, 120 + 120 * x / std::max(1, Width - 1), 30);
            const int dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy <= radius * radius) c = Rgb(110, 20, 20);
            // The bar starts Height / 10 below the disc's bottom and is at least 1 pixel tall. It
            // spans from one eighth to seven eighths of the width.
            if (y >= cy + radius + Height / 10 && y < cy + radius + Height / 10 + std::max(1, Height / 12) &&
                x >= Width / 8 && x < Width * 7 / 8)
                c = Rgb(255, 255, 255);
            Picture.SetPixel(x, y, c);
        }
}

// Both pictures are rebuilt at the requested size on every call. When Prepare fails, false is
// returned and Frame is left untouched. Otherwise Compose builds the Percent frame in Work, which
// Frame copies.
bool RenderEffectFrame(const std::string& Effect, int Percent, int Width, int Height, TgzBitmap& Frame)
{
    TgzBitmap start, end;
    MakeStartPicture(start, Width, Height);
    MakeEndPicture(end, Width, Height);
    const auto rec = Create<TgzAnimationRec>();
    rec->SetEffect(Effect);
    TgzEffectFrames frames;
    if (!frames.Prepare(start, end, *rec)) return false;
    frames.Compose(Percent);
    Frame.Assign(frames.Work());
    return true;
}
