// SPDX-License-Identifier: MIT
// TBitmap (its canvas, sizes, bitmap files, transparent and alpha drawing), TPicture and the
// image list.
#include "framework/Graphics_bitmap.h"
#include "framework/Icons.h"
#include "framework/ImgList.h"
#include "platform/system_metrics.h"
#include "tests/support/pixel_image.h"

#include <gtest/gtest.h>

namespace {

// Pixels hold alpha in the top byte, then red, green and blue, as the alpha-0 magenta used below
// shows; every constant here is fully opaque.
constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu, kGrey = 0xFF808080u;
constexpr uint32_t kMagenta = 0xFFFF00FFu;

// The members are built in declaration order, so Image must come before DC, which wraps Image's
// view, and the canvas is pointed at DC only once both exist. Drawing starts on grey, so any pixel
// left untouched reads kGrey.
struct TTarget {
    TTarget(int32_t W, int32_t H) : Image(W, H, kGrey), DC(Image.View()) { Canvas.SetHandle(&DC); }
    TTestImage Image;
    TDeviceContext DC;
    TCanvas Canvas;
};

// Worked through: a new 4 x 3 bitmap is white, and a 2 x 2 red fill colours (1,1). Resizing to 6 x
// 2 keeps the overlapping (1,1) and adds a white column 5. The canvas then draws onto the resized
// pixels.
TEST(Bitmap, CanvasDrawsOnItsPixelsAndResizingKeepsWhatFits)
{
    TBitmap b(4, 3);
    EXPECT_EQ(b.PixelView().At(3, 2), kWhite) << "new pixels are white";
    b.Canvas()->Brush()->SetColor(clRed);
    b.Canvas()->FillRect(Rect(0, 0, 2, 2));
    EXPECT_EQ(b.PixelView().At(1, 1), kRed);
    b.SetSize(6, 2);
    EXPECT_EQ(b.PixelView().At(1, 1), kRed);
    EXPECT_EQ(b.PixelView().At(5, 1), kWhite);
    b.Canvas()->FillRect(Rect(4, 0, 6, 2));  // the canvas follows the new pixels
    EXPECT_EQ(b.PixelView().At(5, 1), kRed);
    // An oversized width is refused with EInvalidGraphic, and the earlier width of 6 stays.
    EXPECT_THROW(b.SetSize(40000, 1), EInvalidGraphic);
    EXPECT_EQ(b.Width(), 6);
}

// Saving and reloading must keep a half-transparent pixel (alpha 0x80) exactly, so the saved file
// carries alpha.
TEST(Bitmap, FilesRoundTripAndOtherDepthsLoad)
{
    TBitmap b(3, 2);
    b.ScanLine(0)[0] = 0x80112233u;
    b.ScanLine(1)[2] = kBlue;
    TStringStream out;
    b.SaveToStream(out);
    TBitmap c;
    out.SetPosition(0);
    c.LoadFromStream(out);
    ASSERT_EQ(c.Width(), 3);
    EXPECT_EQ(c.PixelView().At(0, 0), 0x80112233u);
    EXPECT_EQ(c.PixelView().At(2, 1), kBlue);

    // A 24-bit file written by hand: 2 x 2, bottom row first, rows padded to 8 bytes.
    const uint8_t
        file[] = {'B', 'M', 70,  0, 0, 0, 0, 0,  0, 0, 54, 0, 0, 0,  40,  0,   0, 0, 2, 0, 0,
                  0,   2,   0,   0, 0, 1, 0, 24, 0, 0, 0,  0, 0, 16, 0,   0,   0, 0, 0, 0, 0,
                  0,   0,   0,   0, 0, 0, 0, 0,  0, 0, 0,  0, 0, 0,  255, 255, 0, 0, 0, 0,  // bottom: red, blue
                  255, 255, 255, 0, 0, 0, 0, 0};                                            // top: white, black
    // The bytes are wrapped with an explicit length, because the zero bytes in them would cut a
    // C-string conversion short.
    TStringStream in(std::string(reinterpret_cast<const char*>(file), sizeof file));
    c.LoadFromStream(in);
    EXPECT_EQ(c.PixelFormat(), pf24bit);
    // PixelView row 0 is the top row, so the row the file stores last lands at y 0.
    EXPECT_EQ(c.PixelView().At(0, 0), kWhite);
    EXPECT_EQ(c.PixelView().At(1, 0), 0xFF000000u);
    EXPECT_EQ(c.PixelView().At(0, 1), kRed);
    EXPECT_EQ(c.PixelView().At(1, 1), kBlue);
}

// The four damaged inputs are: the signature alone, a wrong signature, the file one byte short,
// and the file cut after 40 bytes. Each must throw and leave the 1 x 1 bitmap as it was.
TEST(Bitmap, DamagedFilesAreRefusedAndThePicturesKept)
{
    TBitmap b(2, 2);
    TStringStream good;
    b.SaveToStream(good);
    const std::string bytes = good.DataString();
    for (const std::string& bad : {std::string("BM"), std::string("XX") + bytes.substr(2),
                                   bytes.substr(0, bytes.size() - 1), bytes.substr(0, 40)}) {
        TBitmap kept(1, 1);
        TStringStream in(bad);
        EXPECT_THROW(kept.LoadFromStream(in), EInvalidGraphic) << bad.size();
        EXPECT_EQ(kept.Width(), 1);
    }
}

// The same two-pixel bitmap is drawn three ways. With the default alpha handling, the alpha-0
// magenta is drawn opaque. With afDefined, alpha is blended, so that pixel leaves the grey. With
// transparency on, one colour is left out.
TEST(Bitmap, DrawsOpaqueByAlphaOrWithoutItsTransparentColour)
{
    TBitmap b(2, 1);
    b.ScanLine(0)[0] = kRed;
    b.ScanLine(0)[1] = 0x00FF00FFu;  // magenta with alpha 0: the bottom-left is red
    {
        TTarget t(2, 1);
        b.Draw(t.Canvas, Rect(0, 0, 2, 1));
        EXPECT_EQ(t.Image.At(1, 0), kMagenta) << "alpha ignored: opaque";
    }
    {
        TTarget t(2, 1);
        b.SetAlphaFormat(afDefined);
        b.Draw(t.Canvas, Rect(0, 0, 2, 1));
        EXPECT_EQ(t.Image.At(0, 0), kRed);
        EXPECT_EQ(t.Image.At(1, 0), kGrey);
    }
    {
        TTarget t(4, 1);
        b.SetAlphaFormat(afIgnored);
        // The bitmap has only one row, so its bottom-left pixel is the red one, and red becomes
        // the colour left out.
        b.SetTransparent(true);              // tmAuto: the bottom-left pixel's colour
        // Stretched to 4 wide, each source pixel covers two target pixels: red at x 0 to 1, which
        // stays grey, and magenta at x 2 to 3.
        b.Draw(t.Canvas, Rect(0, 0, 4, 1));  // stretched
        EXPECT_EQ(t.Image.At(0, 0), kGrey);
        EXPECT_EQ(t.Image.At(3, 0), kMagenta);
        // With fuchsia as the transparent colour instead, the red is drawn and the magenta half is
        // left out.
        b.SetTransparentColor(clFuchsia);
        b.Draw(t.Canvas, Rect(0, 0, 4, 1));
        EXPECT_EQ(t.Image.At(0, 0), kRed);
    }
}

// TPicture picks the graphic class from the loaded bytes. OnChange fires once per successful load,
// which gives 2. The unknown signature throws and keeps the icon in place.
TEST(Picture, LoadsWhicheverKindTheBytesAreAndRefusesOthers)
{
    TBitmap b(2, 2);
    TStringStream bmp;
    b.SaveToStream(bmp);
    bmp.SetPosition(0);
    TPicture p;
    int changes = 0;
    p.OnChange = TNotifyEvent([&](TObject*) { ++changes; });
    p.LoadFromStream(bmp);
    EXPECT_NE(dynamic_cast<TBitmap*>(p.Graphic()), nullptr);
    EXPECT_EQ(p.Width(), 2);

    uint32_t pixel = kBlue;
    std::string ico;
    ASSERT_TRUE(EncodeIconFile({{TPixelView{&pixel, 1, 1, 1}, 32, false}}, ico));
    TStringStream icon(ico);
    p.LoadFromStream(icon);
    EXPECT_NE(dynamic_cast<TIcon*>(p.Graphic()), nullptr);
    EXPECT_EQ(changes, 2);
    TStringStream other("GIF89a");
    EXPECT_THROW(p.LoadFromStream(other), EInvalidGraphic);
    EXPECT_NE(dynamic_cast<TIcon*>(p.Graphic()), nullptr);
    // Asking for Bitmap() swaps the icon for an empty bitmap, so its width is 0.
    EXPECT_EQ(p.Bitmap()->Width(), 0) << "asking for a bitmap replaces the icon";
}

// ---------------------------------------------------------------------------------------------

// Three 2 x 2 cells: red, blue and a red cell with a magenta corner.
void MakeStrip(TBitmap& b)
{
    // Worked through: columns 0 to 1 are red, 2 to 3 blue and 4 to 5 red. The third cell's
    // top-left pixel (4,0) is then made magenta.
    b.SetSize(6, 2);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 6; ++x) b.ScanLine(y)[x] = x < 2 ? kRed : x < 4 ? kBlue : kRed;
    b.ScanLine(0)[4] = kMagenta;
}

// AddMasked cuts the 6 x 2 strip into three 2 x 2 cells and returns the first new index, 0. Cell 1
// (blue) is drawn at x 0 and cell 2 at x 2. Pixels of the mask colour in cell 2 are not drawn, so
// the grey shows through.
TEST(ImageList, AddsCellsAndDrawsThemByIndexWithTheirMask)
{
    TImageList list;
    list.SetSize(2, 2);
    TBitmap strip;
    MakeStrip(strip);
    EXPECT_EQ(list.AddMasked(&strip, clFuchsia), 0);
    EXPECT_EQ(list.Count(), 3);
    TTarget t(4, 2);
    list.Draw(t.Canvas, 0, 0, 1);
    list.Draw(t.Canvas, 2, 0, 2);
    EXPECT_EQ(t.Image.At(0, 0), kBlue);
    EXPECT_EQ(t.Image.At(2, 0), kGrey) << "the mask colour is left out";
    EXPECT_EQ(t.Image.At(3, 0), kRed);
    // Indices outside 0 to Count()-1, here 3 and -1, draw nothing, so (0,0) stays blue.
    list.Draw(t.Canvas, 0, 0, 3);  // beyond the list: nothing
    list.Draw(t.Canvas, 0, 0, -1);
    EXPECT_EQ(t.Image.At(0, 0), kBlue);

    // In a separate mask, white marks transparent pixels. Adding the strip again appends cells 3
    // to 5, and the white pixel at (1,1) makes cell 3's (1,1) a fully transparent 0.
    TBitmap mask(6, 2);  // black everywhere but one white (transparent) pixel
    mask.Canvas()->Brush()->SetColor(clBlack);
    mask.Canvas()->FillRect(Rect(0, 0, 6, 2));
    mask.ScanLine(1)[1] = kWhite;
    EXPECT_EQ(list.Add(&strip, &mask), 3);
    EXPECT_EQ(list.ImageView(3).At(1, 1), 0u);
    EXPECT_EQ(list.ImageView(3).At(0, 1), kRed);
    TBitmap narrow(1, 2);
    // A bitmap narrower than one cell yields no cells and returns -1.
    EXPECT_EQ(list.Add(&narrow), -1);
}

// Drawn disabled, cell 0 is embossed: its pixels take the button shadow colour, plus a highlight
// copy shifted one pixel down and right, so (2,2) gets the highlight.
TEST(ImageList, DisabledImagesAreEmbossedAndResizingClears)
{
    TImageList list;
    list.SetSize(2, 2);
    TBitmap strip;
    MakeStrip(strip);
    list.AddMasked(&strip, clFuchsia);
    TTarget t(4, 4);
    list.Draw(t.Canvas, 0, 0, 0, false);
    EXPECT_EQ(t.Image.At(0, 0), ColorToPixel(GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(t.Image.At(2, 2), ColorToPixel(GetSysColor(COLOR_BTNHIGHLIGHT))) << "the highlight one pixel down right";
    TBitmap out;
    // GetBitmap gives back cell 2 with defined alpha, and its masked magenta corner comes back as
    // a fully transparent 0.
    list.GetBitmap(2, &out);
    EXPECT_EQ(out.AlphaFormat(), afDefined);
    EXPECT_EQ(out.PixelView().At(0, 0), 0u);
    // Deleting shifts the cells down, giving a count of 2. An index out of range throws
    // EListError. Changing the width empties the list.
    list.Delete(0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_THROW(list.Delete(5), EListError);
    list.SetWidth(16);
    EXPECT_EQ(list.Count(), 0);
}

// The icon holds a 4 x 4 red image and a 2 x 2 blue one. AddIcon takes the one that matches the
// list's 2 x 2 cells, so the pixel read back is blue.
TEST(ImageList, TakesAnIconsPictureOfItsSize)
{
    std::vector<uint32_t> small(2 * 2, kBlue), large(4 * 4, kRed);
    std::string ico;
    ASSERT_TRUE(EncodeIconFile(
        {{TPixelView{large.data(), 4, 4, 4}, 32, false}, {TPixelView{small.data(), 2, 2, 2}, 32, false}}, ico));
    TIcon icon;
    icon.SetData(ico);
    TImageList list;
    list.SetSize(2, 2);
    EXPECT_EQ(list.AddIcon(&icon), 0);
    EXPECT_EQ(list.ImageView(0).At(1, 1), kBlue);
}

}  // namespace
