// SPDX-License-Identifier: MIT
// Drawing of skin objects into small bitmaps, checked pixel by pixel: nine-part faces with the
// transparency flag of each piece, the bitmap each class picks for a state, separators and
// fills, regions from key pixels, and a whole frame tree drawn at two sizes (kept as PNGs).
#include "framework/Controls.h"
#include "framework/Graphics.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_bitmap.h"
#include "platform/png.h"
#include "platform/region.h"
#include "skin/Theme_fc3objects.h"
#include "tests/skin/skin_test_support.h"
#include "tests/support/pixel_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

using namespace SkinTest;

namespace {

// Renders a bitmap as text, one character per pixel and one line per row, so a whole drawing can
// be compared against a literal; white shows as '.', the key colour as 'k' and opaque black as
// '#'.
std::string Table(const TgzBitmap& B)
{
    return PixelTable(
        B.PixelView(),
        {{White, '.'}, {Red, 'R'}, {Green, 'G'}, {Blue, 'B'}, {gzTransparentVar, 'k'}, {0xFF000000, '#'}});
}

// A 12 x 12 face: red corners, green edges, blue middle (margins 3), one key pixel at (0, 0).
struct TFace {
    // Owns the face bitmap; Bitmap below points into it and stays valid only while this list
    // lives.
    TgzBitmapList List;
    TgzBitmap* Bitmap;
    TFace()
    {
        auto b = std::make_unique<TgzBitmap>();
        b->SetSize(12, 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                // A pixel within 3 of a side in both directions is a corner, within 3 in one
                // direction an edge, otherwise middle: (1, 1) is red, (1, 5) green, (5, 5) blue.
                const bool edgeX = x < 3 || x >= 9, edgeY = y < 3 || y >= 9;
                b->SetPixel(x, y, edgeX && edgeY ? Red : edgeX || edgeY ? Green : Blue);
            }
        // Overwrites one red corner pixel with the key colour, so only the top-left corner piece
        // holds a key pixel.
        b->SetPixel(0, 0, gzTransparentVar);
        b->Name = "face.bmp";
        // The raw pointer is taken before the move, after which b is empty.
        Bitmap = b.get();
        List.Add(std::move(b));
    }
};

TEST(SkinDraw, NinePartFaceAtAnOddSize)
{
    TFace face;
    auto o = Create<TFcBitmapObject>();
    o->Bitmap.Name = "face.bmp";
    o->Bitmap.SetRect({0, 0, 12, 12});
    o->MarginLeft = o->MarginTop = o->MarginRight = o->MarginBottom = 3;
    // Both the middle and the borders stretch; the corners keep their 3 x 3 size.
    o->TileStyle = o->BorderTileStyle = tsStretch;
    o->SetBitmaps(&face.List);
    // AfterLoad resolves the link against the list and derives the Masked flags from where key
    // pixels lie; the first expectation checks the corner flag it set from the pixel at (0, 0).
    o->AfterLoad();
    o->SetBoundsRect({0, 0, 13, 11});
    EXPECT_TRUE(o->Bitmap.MaskedAngles);
    // At 13 x 11 with margins of 3, the 6 x 6 middle stretches to 7 x 5 and each edge only along
    // its length; the '.' at the top-left is the white background showing through the masked key
    // pixel.
    EXPECT_EQ(Table(*DrawObject(*o, 13, 11)),
              ".RRGGGGGGGRRR\n"
              "RRRGGGGGGGRRR\n"
              "RRRGGGGGGGRRR\n"
              "GGGBBBBBBBGGG\n"
              "GGGBBBBBBBGGG\n"
              "GGGBBBBBBBGGG\n"
              "GGGBBBBBBBGGG\n"
              "GGGBBBBBBBGGG\n"
              "RRRGGGGGGGRRR\n"
              "RRRGGGGGGGRRR\n"
              "RRRGGGGGGGRRR\n");
    EXPECT_FALSE(face.Bitmap->Transparent);  // the bitmap's own flag is back

    // The corners follow their own flag: without it the key pixel is copied.
    o->Bitmap.MaskedAngles = false;
    // Redrawn with the corner flag cleared, the key colour is copied into the output as an
    // ordinary colour.
    EXPECT_EQ(DrawObject(*o, 13, 11)->GetPixel(0, 0), gzTransparentVar);
}

TEST(SkinDraw, EachPieceUsesItsOwnFlag)
{
    TFace face;
    // Restoring the corner pixel and putting key pixels in the top edge and the middle makes
    // AfterLoad set the border and middle flags but not the corner flag.
    face.Bitmap->SetPixel(0, 0, Red);
    face.Bitmap->SetPixel(5, 0, gzTransparentVar);  // top edge
    face.Bitmap->SetPixel(5, 5, gzTransparentVar);  // middle
    auto o = Create<TFcBitmapObject>();
    o->Bitmap.Name = "face.bmp";
    o->Bitmap.SetRect({0, 0, 12, 12});
    o->MarginLeft = o->MarginTop = o->MarginRight = o->MarginBottom = 3;
    o->TileStyle = o->BorderTileStyle = tsStretch;
    o->SetBitmaps(&face.List);
    o->AfterLoad();
    o->SetBoundsRect({0, 0, 12, 12});
    EXPECT_TRUE(o->Bitmap.MaskedBorder);
    EXPECT_TRUE(o->Bitmap.Masked);
    EXPECT_FALSE(o->Bitmap.MaskedAngles);
    auto both = DrawObject(*o, 12, 12);
    // With both flags set, each key pixel lets the white background through.
    EXPECT_EQ(both->GetPixel(5, 0), White);
    EXPECT_EQ(both->GetPixel(5, 5), White);
    // With only the border flag cleared, the edge copies its key pixel while the middle still
    // masks its own.
    o->Bitmap.MaskedBorder = false;
    auto middleOnly = DrawObject(*o, 12, 12);
    EXPECT_EQ(middleOnly->GetPixel(5, 0), gzTransparentVar);
    EXPECT_EQ(middleOnly->GetPixel(5, 5), White);
}

TEST(SkinDraw, MarginsLargerThanTheLinkDrawNoNegativePieces)
{
    TFace face;
    auto o = Create<TFcBitmapObject>();
    o->Bitmap.Name = "face.bmp";
    o->Bitmap.SetRect({0, 0, 12, 12});
    // With 20 on each side, the middle would be 12 - 40 = -28 pixels wide in the link and 10 - 40
    // = -30 in the bounds.
    o->MarginLeft = o->MarginRight = 20;
    o->MarginTop = 3;
    o->SetBitmaps(&face.List);
    o->AfterLoad();
    o->SetBoundsRect({0, 0, 10, 10});
    auto out = DrawObject(*o, 10, 10);
    // Only the corners fit; the middle and edges, of negative width, are skipped.
    EXPECT_EQ(out->GetPixel(5, 5), White);
}

// Five 4 x 4 squares side by side, in the colours below.
struct TStrip {
    // Square i covers columns 4i to 4i + 3 in one flat colour, so any pixel of a stretched square
    // tells which square it came from.
    static constexpr TgzColor Colours[5] = {0xFF101010, 0xFF202020, 0xFF303030, 0xFF404040, 0xFF505050};
    TgzBitmapList List;
    TStrip()
    {
        auto b = std::make_unique<TgzBitmap>();
        b->SetSize(20, 4);
        for (int i = 0; i < 5; ++i) b->FillRect({i * 4, 0, i * 4 + 4, 4}, Colours[i]);
        b->Name = "strip.bmp";
        List.Add(std::move(b));
    }
    // Points a link at one square by name and rectangle: square 2 gives {8, 0, 12, 4}.
    static void Link(TgzBitmapLink& L, int Square)
    {
        L.Name = "strip.bmp";
        L.SetRect({Square * 4, 0, Square * 4 + 4, 4});
    }
};

TEST(SkinDraw, EachClassPicksTheBitmapOfItsState)
{
    // What labels a failure, Make builds a fresh object already in its state, and Square is the
    // strip square whose colour the drawing should show.
    struct TCase {
        const char* What;
        std::function<std::unique_ptr<TFcSkinObject>()> Make;
        int Square;
    };
    auto button = [](TFcState S) {
        return [S] {
            auto b = Create<TFcButtonObject>();
            b->TileStyle = tsStretch;
            TStrip::Link(b->Bitmap, 0);
            TStrip::Link(b->BitmapHot, 1);
            TStrip::Link(b->BitmapPressed, 2);
            TStrip::Link(b->BitmapFocused, 3);
            // The disabled link names a bitmap not in the list, so the disabled case expects
            // square 0, the normal bitmap.
            b->BitmapDisabled.Name = "missing.bmp";
            b->SetState(S);
            return std::unique_ptr<TFcSkinObject>(std::move(b));
        };
    };
    auto box = [](TFcState S) {
        return [S] {
            auto b = Create<TFcButtonBitmapBoxObject>();
            b->TileStyle = tsStretch;
            TStrip::Link(b->Bitmap, 0);
            TStrip::Link(b->HotBitmap, 1);
            TStrip::Link(b->PressedBitmap, 2);
            TStrip::Link(b->FocusedBitmap, 3);
            b->SetState(S);
            return std::unique_ptr<TFcSkinObject>(std::move(b));
        };
    };
    auto sysButton = [](bool Active, TFcButtonState B) {
        return [Active, B] {
            auto b = Create<TFcSystemButton>();
            b->TileStyle = tsStretch;
            TStrip::Link(b->Bitmap, 0);
            TStrip::Link(b->BitmapHot, 1);
            TStrip::Link(b->BitmapPressed, 2);
            // The active bitmap is square 4; the cases expect it for an active window in the
            // normal state, hover and down still picking their own squares, and an inactive window
            // ignoring hover.
            TStrip::Link(b->ActiveBitmap, 4);
            b->SetActive(Active);
            b->ButtonState = B;
            return std::unique_ptr<TFcSkinObject>(std::move(b));
        };
    };
    auto skinButton = [](TFcButtonState B) {
        return [B] {
            auto b = Create<TFcSysButtonSkinObject>();
            b->TileStyle = tsStretch;
            TStrip::Link(b->Bitmap, 0);
            TStrip::Link(b->BitmapHover, 1);
            TStrip::Link(b->BitmapDown, 2);
            b->ButtonState = B;
            return std::unique_ptr<TFcSkinObject>(std::move(b));
        };
    };
    auto formPart = [](bool Active) {
        return [Active] {
            auto b = Create<TFcFormBitmapSkinObject>();
            b->TileStyle = tsStretch;
            TStrip::Link(b->Bitmap, 0);
            // Inactive form parts are expected to show square 3, active ones square 0.
            TStrip::Link(b->InactiveBitmap, 3);
            b->SetActive(Active);
            return std::unique_ptr<TFcSkinObject>(std::move(b));
        };
    };
    const TCase cases[] = {
        {"button normal", button(ssNormal), 0},
        {"button hot", button(ssHot), 1},
        {"button pressed", button(ssPressed), 2},
        {"button focused", button(ssFocused), 3},
        {"button disabled, no such bitmap", button(ssDisabled), 0},
        {"box hot", box(ssHot), 1},
        {"box focused", box(ssFocused), 3},
        {"box disabled, none", box(ssDisabled), 0},
        {"system button active", sysButton(true, sbsNormal), 4},
        {"system button hover", sysButton(true, sbsHover), 1},
        {"system button down", sysButton(true, sbsDown), 2},
        {"system button hover, inactive window", sysButton(false, sbsHover), 0},
        {"caption button hover", skinButton(sbsHover), 1},
        {"caption button down", skinButton(sbsDown), 2},
        {"form part active", formPart(true), 0},
        {"form part inactive", formPart(false), 3},
    };
    TStrip strip;
    for (const TCase& c : cases) {
        // Each object is given the strip's list, loaded, then sized 8 x 8, in the same order the
        // other tests use.
        std::unique_ptr<TFcSkinObject> o = c.Make();
        o->SetBitmaps(&strip.List);
        o->AfterLoad();
        o->SetBoundsRect({0, 0, 8, 8});
        // The active flag is read before drawing so the second expectation can check that drawing
        // leaves it as it was.
        const bool wasActive = o->Active();
        // A uniform square stretched to 8 x 8 has the same colour at every pixel, so the centre
        // (4, 4) is enough.
        EXPECT_EQ(DrawObject(*o, 8, 8)->GetPixel(4, 4), TStrip::Colours[c.Square]) << c.What;
        EXPECT_EQ(o->Active(), wasActive) << c.What;
    }
}

// A child whose drawing fails, to see that the parent's swapped look comes back.
class TFailingObject : public TFcSkinObject {
    QX5_CLASS(TFailingObject, TFcSkinObject)
public:
    using TFcSkinObject::TFcSkinObject;
    // Throws on every draw, so a parent's drawing stops partway through its children.
    void Draw(TCanvas&, const TRect&) override { throw EConvertError("drawing failed"); }
};
TClass TFailingObject::StaticClass()
{
    // Built once, on the first call, through the function-local static.
    static const TClassInfo Info = TClassBuilder<TFailingObject>().Build();
    return &Info;
}

TEST(SkinDraw, SwappedLooksComeBackWhenDrawingFails)
{
    auto o = Create<TFcActiveObject>();
    // Normal look red with black text, active look blue with white text; in the hot state the
    // object draws with the active look.
    o->SetColor(clRed);
    o->Font()->SetColor(clBlack);
    o->ActiveColor = clBlue;
    o->ActiveFont->SetColor(clWhite);
    o->SetBoundsRect({0, 0, 10, 10});
    CreateOwned<TFailingObject>(*o)->SetBoundsRect({0, 0, 5, 5});
    o->SetState(ssHot);
    // The child's exception passes out of DrawObject; colour and font must still read the normal
    // look afterwards.
    EXPECT_THROW(DrawObject(*o, 10, 10), EConvertError);
    EXPECT_EQ(o->Color(), clRed);
    EXPECT_EQ(o->Font()->Color(), clBlack);

    auto button = Create<TFcSystemButton>();
    button->SetBoundsRect({0, 0, 10, 10});
    CreateOwned<TFailingObject>(*button)->SetBoundsRect({0, 0, 5, 5});
    TStrip strip;
    TStrip::Link(button->Bitmap, 0);
    TStrip::Link(button->BitmapHot, 1);
    button->SetBitmaps(&strip.List);
    button->AfterLoad();
    // Active and hovered, the button would draw its hot square; after the failure it must still be
    // active and its child back in the normal state.
    button->SetActive(true);
    button->ButtonState = sbsHover;
    EXPECT_THROW(DrawObject(*button, 10, 10), EConvertError);
    EXPECT_TRUE(button->Active());
    EXPECT_EQ(button->GetObject(0)->State(), ssNormal);
}

TEST(SkinDraw, SeparatorFillAndAbsentColour)
{
    auto sep = Create<TFcSkinObject>();
    // No fill colour, so only the text is painted; a text of "-" draws a one-pixel black line.
    sep->SetColor(clNone);
    sep->Font()->SetColor(clBlack);
    sep->Text = u"-";
    sep->SetBoundsRect({0, 0, 30, 20});
    auto out = DrawObject(*sep, 30, 20);
    // On a 30 x 20 object the line is row 9 and runs from column 3 to column 26, stopping 3 pixels
    // short of each side; the pixels around it stay white.
    EXPECT_EQ(out->GetPixel(3, 9), 0xFF000000u);
    EXPECT_EQ(out->GetPixel(26, 9), 0xFF000000u);
    EXPECT_EQ(out->GetPixel(2, 9), White);
    EXPECT_EQ(out->GetPixel(27, 9), White);
    EXPECT_EQ(out->GetPixel(3, 8), White);
    EXPECT_EQ(out->GetPixel(3, 10), White);

    auto fill = Create<TFcSkinObject>();
    fill->SetColor(clRed);
    // Bounds {2, 2, 6, 6} fill columns and rows 2 to 5; (6, 6) lies outside, the right and bottom
    // edges being exclusive.
    fill->SetBoundsRect({2, 2, 6, 6});
    auto filled = DrawObject(*fill, 8, 8);
    EXPECT_EQ(filled->GetPixel(2, 2), Red);
    EXPECT_EQ(filled->GetPixel(6, 6), White);
    fill->SetKind(skRoundMask);  // round masks shape regions, they paint nothing
    EXPECT_EQ(DrawObject(*fill, 8, 8)->GetPixel(3, 3), White);
}

// The columns and rows a drawing touched (non-white), empty when none.
TRect InkRect(const TgzBitmap& B)
{
    // Starts inverted so the first non-white pixel sets every side; a single such pixel at (4, 7)
    // gives {4, 7, 5, 8}. If none is found Right stays -1 and the empty rectangle is returned.
    TRect r{B.Width(), B.Height(), -1, -1};
    for (int y = 0; y < B.Height(); ++y)
        for (int x = 0; x < B.Width(); ++x)
            if (B.GetPixel(x, y) != White)
                r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1)};
    return r.Right < 0 ? TRect{} : r;
}

// A control reading right to left sees an object's text mirrored inside the object: alignment
// and margins change sides, for every alignment. Full blocks are inked exactly as wide as they
// advance, so the mirrored rectangle is exact (a centred text may move by the odd pixel).
TEST(SkinDraw, RightToLeftTextIsMirroredInsideTheObject)
{
    const TRect bounds{10, 4, 130, 40};
    // Builds a text object in fixed bounds, hands it the given control or none, and returns the
    // inked rectangle of its drawing on a 140 x 44 bitmap.
    const auto draw = [&](TFcTextAlign Align, TControl* Control) {
        auto o = Create<TFcSkinObject>();
        o->SetColor(clNone);
        o->Font()->SetName("DejaVu Sans");
        o->Font()->SetSize(10);
        o->Font()->SetColor(clBlack);
        o->TextAlign = Align;
        // The margins differ, 7 and 23, so a mirrored text lands visibly elsewhere.
        o->TextMarginLeft = 7;
        o->TextMarginRight = 23;
        o->TextMarginTop = 2;
        o->Text = u"\u2588\u2588\u2588";
        o->SetBoundsRect(bounds);
        o->SetParentControl(Control);
        return InkRect(*DrawObject(*o, 140, 44));
    };
    TControl ltr, rtl, readingOnly;
    rtl.SetBiDiMode(bdRightToLeft);
    readingOnly.SetBiDiMode(bdRightToLeftReadingOnly);
    // Walks every alignment value from 0 up to taBottomRight, taking the values as consecutive.
    for (int a = 0; a <= static_cast<int>(TFcTextAlign::taBottomRight); ++a) {
        SCOPED_TRACE(a);
        const auto align = static_cast<TFcTextAlign>(a);
        const TRect plain = draw(align, &ltr);
        ASSERT_FALSE(plain.IsEmpty());
        EXPECT_EQ(plain, draw(align, nullptr)) << "no control reads left to right";
        // Mirrors across the bounds: column x maps to 10 + 130 - x, so ink over columns 17 to 47
        // becomes 93 to 123.
        const TRect expected{bounds.Left + bounds.Right - plain.Right, plain.Top,
                             bounds.Left + bounds.Right - plain.Left, plain.Bottom};
        // Values with a % 3 == 1 count as the centred ones, whose left edge may move by one pixel
        // when mirrored.
        const bool centred = a % 3 == 1;
        // Both right-to-left modes, the reading-only one included, are expected to mirror.
        for (TControl* control : {&rtl, &readingOnly}) {
            const TRect mirrored = draw(align, control);
            EXPECT_EQ(mirrored.Top, expected.Top);
            EXPECT_EQ(mirrored.Bottom, expected.Bottom);
            EXPECT_EQ(mirrored.Width(), expected.Width());
            EXPECT_NEAR(mirrored.Left, expected.Left, centred ? 1 : 0);
        }
    }
}

// The control's reading order reaches every object of the tree, and goes with the control; an
// object added later reads it too, and one taken out of the tree keeps no hold on the control.
TEST(SkinDraw, ParentControlCarriesItsReadingOrderThroughTheTree)
{
    auto root = Create<TFcSkinObject>();
    auto* child = CreateOwned<TFcSkinObject>(*root);
    auto* grandchild = CreateOwned<TFcSkinObject>(*child);
    TControl control;
    control.SetBiDiMode(bdRightToLeft);
    root->SetParentControl(&control);
    // Added after the control was set, yet expected to read it too.
    auto* late = CreateOwned<TFcSkinObject>(*grandchild);
    for (TFcSkinObject* o : {root.get(), child, grandchild, late}) {
        EXPECT_EQ(o->ParentControl(), &control);
        EXPECT_EQ(o->BiDiMode(), bdRightToLeft);
    }
    // Remove hands back ownership of the child and its subtree, which must then report no control
    // and left to right.
    std::unique_ptr<TFcSkinObject> detached = root->Remove(child);
    ASSERT_TRUE(detached);
    for (TFcSkinObject* o : {child, grandchild, late}) {
        EXPECT_EQ(o->ParentControl(), nullptr);
        EXPECT_EQ(o->BiDiMode(), bdLeftToRight);
    }
    // Add takes the raw pointer, so root owns the child again.
    root->Add(detached.release());
    grandchild->SetParentControl(nullptr);  // asked of any object, it is the tree's
    for (TFcSkinObject* o : {root.get(), child, grandchild, late}) {
        EXPECT_EQ(o->ParentControl(), nullptr);
        EXPECT_EQ(o->BiDiMode(), bdLeftToRight);
    }
}

TEST(SkinDraw, RegionsLeaveOutKeyPixels)
{
    TFace face;
    auto root = Create<TFcSkinObject>();
    root->SetBoundsRect({0, 0, 40, 20});
    // The piece draws the face unscaled at {10, 5, 22, 17}, so the face's key pixel lands at (10,
    // 5).
    auto* piece = CreateOwned<TFcBitmapSkinObject>(*root);
    piece->Bitmap.Name = "face.bmp";
    piece->Bitmap.SetRect({0, 0, 12, 12});
    piece->SetBoundsRect({10, 5, 22, 17});
    // Its link names a bitmap not in the list, so it has no region of its own and adds none to the
    // root's.
    auto* missing = CreateOwned<TFcBitmapSkinObject>(*root);
    missing->Bitmap.Name = "missing.bmp";
    missing->Bitmap.SetRect({0, 0, 12, 12});
    missing->SetBoundsRect({25, 5, 37, 17});
    root->SetBitmaps(&face.List);
    root->AfterLoad();

    EXPECT_EQ(missing->GetRegion(), nullptr);
    // The root has no bitmap; its region is expected to gather the piece's pixels.
    std::unique_ptr<TRegion> r = root->GetRegion();
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ContainsPoint(10, 5));  // the key pixel
    EXPECT_TRUE(r->ContainsPoint(11, 5));
    // (21, 16) is the piece's last pixel, the right and bottom edges of its bounds being
    // exclusive.
    EXPECT_TRUE(r->ContainsPoint(21, 16));
    // (30, 10) lies inside the missing piece's bounds.
    EXPECT_FALSE(r->ContainsPoint(30, 10));
    EXPECT_EQ(piece->GetBoundsRect(), (TRect{10, 5, 22, 17}));  // moved back after drawing
}

// A small synthetic window skin: a title bar cut from a gradient bitmap, borders, a client
// fill and a close button.
struct TSampleSkin {
    TgzBitmapList List;
    std::unique_ptr<TFcSkinObject> Form;
    TSampleSkin()
    {
        auto bar = std::make_unique<TgzBitmap>();
        bar->SetSize(60, 24);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 60; ++x) bar->SetPixel(x, y, gzColor(40 + y * 6, 80 + y * 5, 200, 255));
        for (int x = 44; x < 60; ++x)  // a red close glyph area
            for (int y = 4; y < 20; ++y) bar->SetPixel(x, y, gzColor(200 + (x - 44) * 3, 40, 40, 255));
        // Four key pixels on the top row give the title bar a masked top-left corner.
        for (int i = 0; i < 4; ++i) bar->SetPixel(i, 0, gzTransparentVar);  // rounded corner
        bar->Name = "bar.bmp";
        List.Add(std::move(bar));

        Form = Create<TFcSkinObject>();
        Form->SetName("Form");
        Form->SetBoundsRect({0, 0, 160, 100});
        auto* top = CreateOwned<TFcBitmapObject>(*Form);
        top->SetName("Top");
        top->SetAlign(saTop);
        top->SetBoundsRect({0, 0, 160, 24});
        top->Bitmap.Name = "bar.bmp";
        // The title bar's link takes only columns 0 to 39, never the close area at 44 and beyond.
        top->Bitmap.SetRect({0, 0, 40, 24});
        // The first and last 6 columns keep their size; only the part between them stretches.
        top->MarginLeft = top->MarginRight = 6;
        top->TileStyle = top->BorderTileStyle = tsStretch;
        auto* title = CreateOwned<TFcSkinObject>(*top);
        title->SetName("Title");
        title->SetKind(skTitle);
        title->SetAlign(saClient);
        title->SetColor(clNone);
        title->Font()->SetColor(clWhite);
        title->Font()->SetStyle({fsBold});
        title->TextMarginLeft = 8;
        title->Text = u"Skin sample";
        title->SetBoundsRect({0, 0, 160, 24});
        auto* close = CreateOwned<TFcSysButtonSkinObject>(*top);
        close->SetName("Close");
        close->SetAlign(saTopRight);
        close->Action = sbaClose;
        close->Bitmap.Name = "bar.bmp";
        // The close button's link is exactly the red area, 16 x 16.
        close->Bitmap.SetRect({44, 4, 60, 20});
        close->SetBoundsRect({140, 4, 156, 20});
        for (const char* side : {"Left", "Right", "Bottom"}) {
            auto* s = CreateOwned<TFcSkinObject>(*Form);
            s->SetName(side);
            // The colour's low byte is red: the drawing test reads this border back as 0xFF204080.
            s->SetColor(0x804020);
            s->SetAlign(side[0] == 'L' ? saLeft : side[0] == 'R' ? saRight : saBottom);
            // Left and Right start with the same rectangle; aligning is expected to move the right
            // one to its side.
            s->SetBoundsRect(side[0] == 'B' ? TRect{0, 96, 160, 100} : TRect{0, 24, 4, 96});
        }
        auto* client = CreateOwned<TFcSkinObject>(*Form);
        client->SetName("Client");
        client->SetAlign(saClient);
        client->SetColor(0xF0F0F0);
        client->SetBoundsRect({4, 24, 156, 96});
        Form->SetBitmaps(&List);
        Form->AfterLoad();
        Form->AligningAll();  // the children came after the form's bounds
    }
};

TEST(SkinDraw, FrameTreeAtTwoSizes)
{
    TSampleSkin skin;
    // Kept for a look at them, outside the source tree.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qx5-skin-pictures";
    std::filesystem::create_directories(dir);
    // Drawn at 160 x 100 and at 260 x 140, to check what scales and what stays put.
    for (TRect r : {TRect{0, 0, 160, 100}, TRect{0, 0, 260, 140}}) {
        skin.Form->SetBoundsRect(r);
        skin.Form->SetActive(true);
        // A magenta background, so a masked pixel shows as 0x7F007F rather than white.
        auto out = DrawObject(*skin.Form, r.Right, r.Bottom, 0xFF7F007F);
        // Title bar corner, unscaled, with its key pixel; close button kept at the right.
        EXPECT_EQ(out->GetPixel(0, 0) & 0xFFFFFF, 0x7F007Fu);
        // Column 5 lies within the 6-column margin, so the bar's row 12 colour appears
        // unstretched.
        EXPECT_EQ(out->GetPixel(5, 12), gzColor(40 + 12 * 6, 80 + 12 * 5, 200, 255));
        // The close button stays 4 pixels from the right edge: 156 at width 160, 256 at 260.
        EXPECT_EQ(skin.Form->FindObjectByName("Close")->GetBoundsRect().Right, r.Right - 4);
        // r.Right - 5 is the close button's 16th column, the link's column 59, so its red is 200 +
        // 15 * 3 = 245.
        EXPECT_EQ(out->GetPixel(r.Right - 5, 12), gzColor(200 + 15 * 3, 40, 40, 255));
        EXPECT_EQ(out->GetPixel(r.Right / 2, r.Bottom - 10), 0xFFF0F0F0);
        // Column 1 lies in the left border and r.Right - 2 in the right one, both 4 wide.
        EXPECT_EQ(out->GetPixel(1, 50), 0xFF204080);
        EXPECT_EQ(out->GetPixel(r.Right - 2, 50), 0xFF204080);
        // The picture goes to a temporary directory, and the write must succeed.
        EXPECT_TRUE(WritePng((dir / ("skin-tree-" + std::to_string(r.Right) + ".png")).string(), out->PixelView()));
    }
}

}  // namespace
