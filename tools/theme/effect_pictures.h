// SPDX-License-Identifier: MIT
#pragma once
// The two generated pictures the effect commands play between, and one frame of an effect.
#include <string>

class TgzBitmap;

// The start picture: a blue checker turning purple to the right, with a pale ring at the lower
// right, so that moving pixels show.
void MakeStartPicture(TgzBitmap& Picture, int Width, int Height);
// The end picture: orange to yellow, with a dark disc at the upper left and a white bar below
// it, so that the direction of a move shows.
void MakeEndPicture(TgzBitmap& Picture, int Width, int Height);
// Frame receives the effect's frame at Percent between the two pictures of Width x Height;
// false when no effect has that name.
bool RenderEffectFrame(const std::string& Effect, int Percent, int Width, int Height, TgzBitmap& Frame);
