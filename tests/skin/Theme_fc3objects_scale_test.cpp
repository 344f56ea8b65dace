// SPDX-License-Identifier: MIT
// A skin source redrawn at the desktop's scale and drawn through its objects: between whole
// factors each link's pieces are made from its own pixels, so nothing of the strip around a
// link, nor of a neighbouring piece, reaches what an object draws.
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "platform/display_scale.h"
#include "skin/Theme_fc3objects.h"
#include "skin/Theme_fc3objects_source.h"
#include "tests/skin/skin_test_support.h"

#include <gtest/gtest.h>

#include <string>

using namespace SkinTest;

namespace {

constexpr TgzColor kStripBlack = 0xFF000000;

// The scale for one test, 1 again after it.
class TScaleScope {
public:
    explicit TScaleScope(double Scale) { SetDisplayScale(Scale); }
    ~TScaleScope() { SetDisplayScale(1.0); }
};

// A 20 x 12 strip: black, then a 12 x 12 face at 4 (red corners, green edges, blue middle,
// margins 3), then black again, as a skin packs its pieces edge to edge.
std::unique_ptr<TgzBitmap> PackedFaceStrip()
{
    auto b = std::make_unique<TgzBitmap>();
    b->SetSize(20, 12);
    b->Clear(kStripBlack);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool edgeX = x < 3 || x >= 9, edgeY = y < 3 || y >= 9;
            b->SetPixel(4 + x, y, edgeX && edgeY ? Red : edgeX || edgeY ? Green : Blue);
        }
    b->Name = "strip.bmp";
    return b;
}

std::string Where(double Scale, int X, int Y)
{
    return std::to_string(Scale) + ": " + std::to_string(X) + "," + std::to_string(Y);
}

TEST(SkinScale, EachLinksPiecesComeFromItsOwnPixels)
{
    for (double scale : {1.25, 1.5, 1.75, 2.0, 2.5}) {
        TScaleScope scope(scale);
        TFcSkinSource source;
        source.Bitmaps().Add(PackedFaceStrip());
        // The face cut by its margins, and the same rectangle stretched whole.
        auto box = Create<TFcBitmapObject>();
        box->SetName("Box");
        box->Bitmap.Name = "strip.bmp";
        box->Bitmap.SetRect({4, 0, 16, 12});
        box->MarginLeft = box->MarginTop = box->MarginRight = box->MarginBottom = 3;
        box->TileStyle = box->BorderTileStyle = tsStretch;
        source.AddLoaded(std::move(box));
        auto whole = Create<TFcBitmapSkinObject>();
        whole->SetName("Whole");
        whole->Bitmap.Name = "strip.bmp";
        whole->Bitmap.SetRect({4, 0, 16, 12});
        whole->TileStyle = tsStretch;
        source.AddLoaded(std::move(whole));
        source.ChangeSkinSourceScale();

        // Every piece of the cut face is its own pure colour, the corners as wide as the
        // scaled margins.
        TFcSkinObject* cut = source.GetObjectByName("Box");
        ASSERT_NE(cut, nullptr);
        const int w = 41, h = 29, m = ScaleLength(3);
        cut->SetBoundsRect({0, 0, w, h});
        const auto face = DrawObject(*cut, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool edgeX = x < m || x >= w - m, edgeY = y < m || y >= h - m;
                ASSERT_EQ(face->GetPixel(x, y), edgeX && edgeY   ? Red
                                                : edgeX || edgeY ? Green
                                                                 : Blue)
                    << Where(scale, x, y);
            }
        // Stretched whole, its colours blend into each other but the black around it stays out:
        // the channels of full-strength primaries always sum to 255.
        TFcSkinObject* stretched = source.GetObjectByName("Whole");
        ASSERT_NE(stretched, nullptr);
        stretched->SetBoundsRect({0, 0, w, h});
        const auto all = DrawObject(*stretched, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const TgzColor c = all->GetPixel(x, y);
                ASSERT_NEAR(int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF), 255, 2) << Where(scale, x, y);
            }
    }
}

}  // namespace
