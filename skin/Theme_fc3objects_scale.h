// SPDX-License-Identifier: MIT
#pragma once
// A skin's bitmaps redrawn at the desktop's scale for the links that cut them. Whole factors
// repeat each bitmap's pixels, which no cut can blur. Between them every link gets a scaled
// copy of its own rectangle, each of its nine pieces interpolated from its own source pixels:
// a skin packs pieces edge to edge (the caption's corner beside a button, the active look
// beside the inactive one), and a bitmap interpolated whole mixes each piece's edge with its
// neighbour's, which drew dark lines along stretched pieces and left clear pixels inside the
// window's shape.
#include <unordered_map>
#include <vector>

#include "graphics/Gz_bitmaplink.h"
#include "skin/Theme_fc3objects.h"

class TFcSkinScaler {
public:
    TFcSkinScaler(const TgzBitmapList& Bitmaps, double Scale);
    // Before the tree's lengths are scaled: its bound links, each with its rectangle and the
    // margins its object cuts it by.
    void Collect(TFcSkinObject& Tree);
    // After they are: Bitmaps' bitmaps replaced by their scaled ones (whose tops are the whole
    // bitmap scaled, for any rectangle no link names) and each collected link given the
    // rectangle of its own copy. The links are bound again by the caller.
    void Replace(TgzBitmapList& Bitmaps);

private:
    struct TCut {
        TgzBitmapLink* Link;
        int Bitmap;
        TRect Rect, Margins;
    };
    bool Fractional() const;

    double FScale;
    std::unordered_map<const TgzBitmap*, int> FIndex;
    std::vector<TCut> FCuts;
};
