// SPDX-License-Identifier: MIT
// The effects and their frames: every built-in effect at every size stays in bounds, repeats
// itself, starts at the background and ends at the new picture; the engine's turning,
// stretching and tiling of masks; registration and lookup; StretchAlphaRect.
#include "graphics/Gz_effect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Graphics_bitmap.h"
#include "framework/TypInfo.h"
#include "platform/display_scale.h"

namespace {

// A picture whose pixels all differ, opaque, never the key colour.
void Picture(TgzBitmap& B, int W, int H, uint32_t Seed)
{
    // Every pixel gets alpha 0xFF, and the colour bits are masked with 0x00FEFEFE so the lowest
    // bit of each channel is 0. The seed shifts every pixel, so seeds 1 and 2 give a background
    // and a new picture of the same size that differ.
    B.SetSize(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            B.SetPixel(x, y, 0xFF000000u | ((Seed * 0x9E3779B9u + x * 0x010307u + y * 0x0B0503u) & 0x00FEFEFEu));
}

// Copies Width × Height colours from the start of the buffer, which treats the bitmap as rows
// without padding. Frames can then be compared whole with ASSERT_EQ.
std::vector<TgzColor> Pixels(const TgzBitmap& B) { return {B.Bits(), B.Bits() + B.Width() * B.Height()}; }

// The defaults give the effect's own cell size at resolution 1, a single tile and no turn, so a
// test only names what it varies.
std::unique_ptr<TgzAnimationRec> Rec(const std::string& Effect, int Resolution = 1, int Tiles = 1,
                                     TgzRotation R = krNone)
{
    auto rec = Create<TgzAnimationRec>();
    rec->SetEffect(Effect);
    rec->SetResolution(Resolution);
    rec->SetTileCount(Tiles);
    rec->SetRotation(R);
    return rec;
}

// A test effect whose mask is the same at every percentage: cell i gets Pattern(i).
uint8_t Pattern(size_t i) { return static_cast<uint8_t>(i * 37 + 11); }
// The percentage argument is ignored, so any frame composed with this effect can be checked
// against one mask rebuilt from Pattern.
void PatternProc(uint8_t* Mask, int W, int H, int)
{
    for (size_t i = 0; i < static_cast<size_t>(W) * H; ++i) Mask[i] = Pattern(i);
}
// Lights the 2 x 2 cells at the top-left corner of the grid it is given.
void FirstCellProc(uint8_t* Mask, int W, int H, int)
{
    // The min keeps a grid narrower or shorter than 2 cells from being written past its end.
    for (int y = 0; y < std::min(2, H); ++y)
        for (int x = 0; x < std::min(2, W); ++x) Mask[y * W + x] = 255;
}
void ThrowingProc(uint8_t*, int, int, int) { throw std::runtime_error("effect failed"); }

void RegisterTestEffects()
{
    // The static initialiser runs once per process, so tests that call this in any order do not
    // register the names twice, which RegisterProc would reject with EProcItemError.
    static const bool done = [] {
        RegisterProc("TestPattern", PatternProc);
        RegisterProc("TestFirstCell", FirstCellProc);
        RegisterProc("TestThrowing", ThrowingProc);
        return true;
    }();
    (void)done;
}

}  // namespace

TEST(GzEffect, EveryEffectStaysInBoundsRepeatsAndRunsFromBackgroundToNewPicture)
{
    // The list is shared by all tests. Test effects registered by other tests sit after the
    // built-ins, so only the first 58 entries, the built-ins in the order checked below, are run
    // here.
    const TgzProcList& list = ProcList();
    // The count may exceed 58 when test effects were registered earlier in the run.
    ASSERT_EQ(list.Count() >= 58, true);
    const struct {
        int W, H;
    } sizes[] = {{1, 1}, {2, 1}, {1, 5}, {3, 3}, {7, 4}, {17, 9}, {64, 48}};
    for (int e = 0; e < 58; ++e) {
        const std::string name = list.Items(e)->DisplayName;
        for (auto s : sizes) {
            SCOPED_TRACE(name + " " + std::to_string(s.W) + "x" + std::to_string(s.H));
            TgzBitmap start, end;
            Picture(start, s.W, s.H, 1);
            Picture(end, s.W, s.H, 2);
            const auto rec = Rec(name);
            // Two frame objects are built from the same inputs. If Compose kept state between
            // calls, a (composed twice) and b (composed once) would differ.
            TgzEffectFrames a, b;
            ASSERT_TRUE(a.Prepare(start, end, *rec));
            ASSERT_TRUE(b.Prepare(start, end, *rec));
            for (int p : {0, 1, 50, 99, 100}) {
                a.Compose(p);
                b.Compose(p);
                a.Compose(p);  // a frame depends on nothing but its percentage
                ASSERT_EQ(Pixels(a.Work()), Pixels(b.Work())) << p << "%";
            }
            // The ends must match exactly, so no effect may leave a cell short of 0 or 255 at 0%
            // and 100%.
            a.Compose(0);
            EXPECT_EQ(Pixels(a.Work()), Pixels(start));
            a.Compose(100);
            EXPECT_EQ(Pixels(a.Work()), Pixels(end));
        }
    }
}

TEST(GzEffect, TurnedTiledAndCoarseFramesStayInsidePicturesOfOtherSizes)
{
    // The work image has the background's size; the new picture may be larger or smaller.
    const TgzProcList& list = ProcList();
    const struct {
        int BW, BH, IW, IH;
    } cases[] = {{20, 10, 41, 33}, {20, 10, 5, 4}, {9, 30, 30, 9}};
    for (int e = 0; e < 58; ++e)
        for (auto c : cases)
            for (TgzRotation r : {krNone, krRotate90, krRotate180, krRotate270}) {
                const std::string name = list.Items(e)->DisplayName;
                SCOPED_TRACE(name + " rotation " + std::to_string(r));
                TgzBitmap start, end;
                Picture(start, c.BW, c.BH, 3);
                Picture(end, c.IW, c.IH, 4);
                // Resolution 3 and two tiles, so cells span several pixels and the mask is
                // repeated.
                const auto rec = Rec(name, 3, 2, r);
                TgzEffectFrames f;
                ASSERT_TRUE(f.Prepare(start, end, *rec));
                for (int p : {1, 37, 50, 99, 100}) {
                    f.Compose(p);
                    // Whatever the effect, the work image keeps the background's size.
                    ASSERT_EQ(f.Work().Width(), c.BW);
                    ASSERT_EQ(f.Work().Height(), c.BH);
                    // Outside the new picture the background stays, unless the picture moves.
                    if (f.Effect()->Kind == pkManual) continue;
                    for (int y = 0; y < c.BH; ++y)
                        for (int x = 0; x < c.BW; ++x)
                            if (x >= c.IW || y >= c.IH) {
                                ASSERT_EQ(f.Work().GetPixel(x, y), start.GetPixel(x, y));
                            }
                }
            }
}

TEST(GzEffect, FadeAtHalfGivesEveryCell128)
{
    const TgzProcItem* fade = ProcList().GetProcs("Fade");
    ASSERT_NE(fade, nullptr);
    std::vector<uint8_t> mask(5 * 3, 0);
    // The mask holds W × H bytes. 255 × 50 / 100 is 127.5, and the expected 128 shows the half
    // value is rounded up.
    fade->FadeProc(mask.data(), 5, 3, 50);
    EXPECT_EQ(mask, std::vector<uint8_t>(15, 128));
}

TEST(GzEffect, PixelDissolveRepeatsItsCellsAndOnlyGrows)
{
    const TgzProcItem* pixel = ProcList().GetProcs("Pixel");
    std::vector<uint8_t> before(40 * 30, 0);
    int lit = 0;
    // Every percentage from 1 to 100 is checked, not just a few samples.
    for (int p = 1; p <= 100; ++p) {
        std::vector<uint8_t> mask(40 * 30, 0), again(40 * 30, 0);
        pixel->FadeProc(mask.data(), 40, 30, p);
        pixel->FadeProc(again.data(), 40, 30, p);
        ASSERT_EQ(mask, again);
        const int count = static_cast<int>(std::count(mask.begin(), mask.end(), 255));
        // The lit count follows the percentage with rounding. For example, 1% of 1200 cells is 12
        // and 33% is 396.
        ASSERT_EQ(count, static_cast<int>(std::nearbyint(1200.0 * p / 100)));
        // Once a cell is lit it stays lit at every later percentage.
        for (size_t i = 0; i < mask.size(); ++i)
            ASSERT_TRUE(!before[i] || mask[i]) << "cell " << i << " went out at " << p;
        before = mask;
        lit = count;
    }
    // At 100% all 40 × 30 cells are lit.
    EXPECT_EQ(lit, 1200);
}

TEST(GzEffect, LookupRegistrationAndTheEffectList)
{
    RegisterTestEffects();
    const TgzProcList& list = ProcList();
    const TgzProcItem* fade = list.GetProcs("Fade");
    ASSERT_NE(fade, nullptr);
    // A display name has the form "[ KIND ] - Name".
    EXPECT_EQ(fade->DisplayName, "[ FADE ] - Fade");
    // Lookup ignores case and accepts either the display name or the short name.
    EXPECT_EQ(list.GetProcs("[ fade ] - fade"), fade);
    EXPECT_EQ(list.GetProcs("FADE"), fade);
    EXPECT_EQ(list.GetProcs("[ SLIDE ] - Interlace")->Kind, pkSlide);
    EXPECT_EQ(list.GetProcs("Push")->Kind, pkManual);
    EXPECT_EQ(list.GetProcs("Nothing"), nullptr);

    // A procedure already in the list is refused under any new name, and the message is compared
    // exactly.
    try {
        RegisterProc("Another name", fade->FadeProc);
        FAIL() << "the same procedure twice";
    } catch (const EProcItemError& e) {
        EXPECT_STREQ(e.what(), "Effect procedute Another name already exists in list");
    }
    // The name check ignores case, so "pixel LINE" collides with the existing "Pixel line".
    EXPECT_THROW(RegisterProc("pixel LINE", PatternProc), EProcItemError);  // a name twice
    // A null procedure is refused and leaves no entry behind.
    EXPECT_THROW(RegisterProc("No procedure", TgzFadeProc(nullptr)), EProcItemError);
    EXPECT_EQ(list.GetProcs("No procedure"), nullptr);
    // Both the name "Stream" and Corner's slide procedure are already taken.
    EXPECT_THROW(RegisterProc("Stream", list.GetProcs("Corner")->SlideProc), EProcItemError);

    // The effect list puts the random and bitmap choices first, so procedure i appears at index 2
    // + i.
    const TStringList& names = GetEffectList();
    ASSERT_GE(names.Count(), 60);
    EXPECT_EQ(names.Get(0), "[ RANDOM ] - Random selection");
    EXPECT_EQ(names.Get(1), "[ BITMAP ] - Bitmap Animation");
    const char* order[] = {"SmoothDiagonal",
                           "SmoothDiagonalIn",
                           "SmoothDiagonalOut",
                           "SmoothDown",
                           "SmoothIn",
                           "SmoothOut",
                           "SmoothCrossOut",
                           "SmoothCrossIn",
                           "SmoothRectIn",
                           "SmoothRectOut",
                           "SlideDiagonal",
                           "SlideDiagonalIn",
                           "SlideDiagonalOut",
                           "SlideDown",
                           "SlideIn",
                           "SlideOut",
                           "SlideCrossOut",
                           "SlideCrossIn",
                           "SlideRectOut",
                           "SlideRectIn",
                           "Fade",
                           "FadeDiagonal",
                           "FadeDiagonalIn",
                           "FadeDiagonalOut",
                           "FadeDown",
                           "FadeIn",
                           "FadeOut",
                           "FadeCrossOut",
                           "FadeCrossIn",
                           "FadeRectOut",
                           "FadeRectIn",
                           "Pixel",
                           "Pixel fade",
                           "Pixel line",
                           "CircleSlideOut",
                           "CircleFadeOut",
                           "CircleSmoothOut",
                           "CircleSlideIn",
                           "CircleFadeIn",
                           "CircleSmoothIn",
                           "CircleSlide",
                           "CircleFade",
                           "CircleSmooth",
                           "DiamondSlideIn",
                           "DiamondFadeIn",
                           "DiamondSmoothIn",
                           "DiamondSlideOut",
                           "DiamondFadeOut",
                           "DiamondSmoothOut",
                           "RotateSlide",
                           "RotateFade",
                           "RotateSmooth",
                           "Stream",
                           "Plasma",
                           "Interlace",
                           "Corner",
                           "Slide",
                           "Push"};
    for (int i = 0; i < 58; ++i) EXPECT_EQ(list.Items(i)->Name, order[i]);
    // Interlace is procedure 54, so it sits at 2 + 54 in the effect list.
    EXPECT_EQ(names.Get(2 + 54), "[ SLIDE ] - Interlace");
    EXPECT_EQ(names.Get(2 + 57), "[ MANUAL ] - Push");
    EXPECT_NE(names.IndexOf("[ FADE ] - TestPattern"), -1);  // registered later, still choosable
    // rfind with position 0 is a starts-with test. Each name is quoted and followed by a comma.
    EXPECT_EQ(GetEffectListComma().rfind("\"[ RANDOM ] - Random selection\",\"[ BITMAP ] - Bitmap Animation\",", 0),
              0u);
}

TEST(GzEffect, UnknownEffectsAndEmptyPicturesGiveNoFrames)
{
    TgzBitmap start, end, empty;
    Picture(start, 4, 4, 1);
    Picture(end, 4, 4, 2);
    TgzEffectFrames f;
    EXPECT_FALSE(f.Prepare(start, end, *Rec("No such effect")));
    EXPECT_FALSE(f.Prepare(empty, end, *Rec("Fade")));
    EXPECT_FALSE(f.Prepare(start, empty, *Rec("Fade")));
    // After a failed Prepare there is no effect to compose, so Compose must return without
    // touching anything.
    f.Compose(50);  // nothing to compose, nothing happens
    // Random selection resolves to a real procedure, so Effect() is set after Prepare.
    EXPECT_TRUE(f.Prepare(start, end, *Rec(std::string(gzRandomEffect))));
    EXPECT_NE(f.Effect(), nullptr);
}

TEST(GzEffect, TheGridFollowsResolutionAndTiles)
{
    TgzBitmap start, end;
    Picture(start, 100, 50, 1);
    Picture(end, 100, 50, 2);
    TgzEffectFrames f;
    // The grid is one cell larger than the picture each way: 100 / 2 + 1 = 51 and 50 / 2 + 1 = 26.
    ASSERT_TRUE(f.Prepare(start, end, *Rec("Fade", 2, 1)));
    EXPECT_EQ(f.GridWidth(), 51);
    EXPECT_EQ(f.GridHeight(), 26);
    ASSERT_TRUE(f.Prepare(start, end, *Rec("Fade", 3, 4)));
    // With tiles the grid covers one tile. For width, 100 / 3 = 33, then / 4 = 8, then + 1 = 9.
    // For height, 50 / 3 = 16, then / 4 = 4, then + 1 = 5.
    EXPECT_EQ(f.GridWidth(), 100 / 3 / 4 + 1);
    EXPECT_EQ(f.GridHeight(), 50 / 3 / 4 + 1);
}

TEST(GzEffect, MaskFramesMatchStretchAlphaRectOnEveryTile)
{
    // The frame is the new picture with the mask stretched into its alpha on every tile, key
    // pixels see-through, blended over the background; the picture itself is not changed.
    RegisterTestEffects();
    TgzBitmap start, end;
    Picture(start, 45, 31, 5);
    Picture(end, 45, 31, 6);
    // A key-coloured pixel with full alpha in the new picture must let the background show through
    // in the frame.
    end.SetPixel(3, 4, gzTransparentVar | 0xFF000000u);
    // This snapshot is checked at the end to prove Prepare and Compose leave the new picture
    // unchanged.
    const std::vector<TgzColor> endBefore = Pixels(end);
    for (int res : {1, 2, 3})
        for (int tiles : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(res) + " " + std::to_string(tiles));
            TgzEffectFrames f;
            ASSERT_TRUE(f.Prepare(start, end, *Rec("TestPattern", res, tiles)));
            f.Compose(50);
            const int cw = f.GridWidth(), ch = f.GridHeight();
            std::vector<uint8_t> mask(static_cast<size_t>(cw) * ch);
            // This rebuilds the mask that PatternProc wrote into the grid.
            for (size_t i = 0; i < mask.size(); ++i) mask[i] = Pattern(i);
            TgzBitmap layer, expected;
            layer.Assign(end);
            expected.Assign(start);
            // Each tile covers res × cw by res × ch pixels, offset by its index. For res 2 and 3
            // tiles on 45 × 31, cw = 45 / 2 / 3 + 1 = 8, so tiles start at x 0, 16 and 32. The
            // last tile reaches x 48, past the image, and StretchAlphaRect clips it.
            for (int j = 0; j < tiles; ++j)
                for (int i = 0; i < tiles; ++i)
                    StretchAlphaRect(layer.Bits(), layer.Width(), layer.Height(), i * res * cw, j * res * ch, res * cw,
                                     res * ch, 0, 0, cw, ch, mask.data(), mask.size());
            // This runs after the stretch, which has overwritten the key pixel's alpha, so that
            // pixel ends up see-through.
            ClearAlphaFunc(layer.Bits(), layer.Width() * layer.Height(), gzTransparentVar);
            // With AlphaBlend set, Draw blends each pixel by its own alpha over the expected
            // image.
            layer.AlphaBlend = true;
            layer.Draw(expected, 0, 0);
            EXPECT_EQ(Pixels(f.Work()), Pixels(expected));
        }
    EXPECT_EQ(Pixels(end), endBefore);
}

TEST(GzEffect, TurnsMoveTheGridsCornerToTheirCorner)
{
    // The grid is one cell larger than the picture each way (9 x 7 for 8 x 6), so a turned
    // corner shows only partly.
    RegisterTestEffects();
    TgzBitmap start, end;
    Picture(start, 8, 6, 7);
    Picture(end, 8, 6, 8);
    // The grid is 9 × 7 for 8 × 6, and the turn carries the lit 2 × 2 corner to another corner. At
    // 90° it lands bottom-left, where the grid's spare row is off the picture, so only row 5
    // shows. At 180° it lands bottom-right and only (7, 5) is left. At 270° it lands top-right and
    // only column 7 shows.
    const struct {
        TgzRotation R;
        std::vector<TPoint> Shown;
    } cases[] = {
        {krNone, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {krRotate90, {{0, 5}, {1, 5}}},
        {krRotate180, {{7, 5}}},
        {krRotate270, {{7, 0}, {7, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.R);
        TgzEffectFrames f;
        ASSERT_TRUE(f.Prepare(start, end, *Rec("TestFirstCell", 1, 1, c.R)));
        f.Compose(50);
        std::vector<TPoint> shown;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                if (f.Work().GetPixel(x, y) == end.GetPixel(x, y)) {
                    shown.push_back({x, y});
                } else {
                    EXPECT_EQ(f.Work().GetPixel(x, y), start.GetPixel(x, y));
                }
        // The shown pixels are sorted row by row to match the order of the expected lists.
        std::sort(shown.begin(), shown.end(), [](TPoint a, TPoint b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
        EXPECT_EQ(shown, c.Shown);
    }
}

TEST(GzEffect, BitmapAnimationShowsBrightCellsFirst)
{
    TgzBitmap start, end;
    start.SetSize(2, 1);
    start.Clear(0xFF000000);
    end.SetSize(2, 1);
    end.Clear(0xFFFFFFFF);
    auto rec = Rec(std::string(gzBitmapEffect));
    // The map has the grid's size: 2 / 1 + 1 by 1 / 1 + 1 cells.
    TBitmap map(3, 2);  // the grid is 3 x 2 for a 2 x 1 picture
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) map.ScanLine(y)[x] = 0xFF0000C8;
    // The background is black and the new picture white, so a frame channel is the cell's opacity
    // scaled. For cell (0, 0), 255 × 0x20 >> 8 = 31, and for cell (1, 0), 255 × 0xC8 >> 8 = 199.
    map.ScanLine(0)[0] = 0xFF000020;
    rec->SetBitmap(&map);
    TgzEffectFrames f;
    ASSERT_TRUE(f.Prepare(start, end, *rec));
    // A bitmap animation runs without any registered procedure.
    EXPECT_EQ(f.Effect(), nullptr);
    f.Compose(50);  // at half way every cell's opacity is its map value
    EXPECT_EQ(f.Work().GetPixel(0, 0) & 0xFF, (255u * 0x20) >> 8);
    EXPECT_EQ(f.Work().GetPixel(1, 0) & 0xFF, (255u * 0xC8) >> 8);
}

TEST(GzEffect, SlidesMoveCellsOfTheNewPicture)
{
    TgzBitmap start, end;
    Picture(start, 10, 4, 1);
    Picture(end, 10, 4, 2);
    TgzEffectFrames f;
    ASSERT_TRUE(f.Prepare(start, end, *Rec("Interlace")));
    // 70% of 10 columns is 7, so row 0 shows the new picture shifted left by 3 and row 1 shows it
    // shifted right by 3.
    f.Compose(70);  // rows come in from alternate sides, 3 cells short of their place
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(f.Work().GetPixel(x, 0), x + 3 < 10 ? end.GetPixel(x + 3, 0) : start.GetPixel(x, 0)) << x;
        EXPECT_EQ(f.Work().GetPixel(x, 1), x >= 3 ? end.GetPixel(x - 3, 1) : start.GetPixel(x, 1)) << x;
    }
    ASSERT_TRUE(f.Prepare(start, end, *Rec("Slide")));
    f.Compose(30);  // from the left: 3 columns in
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(f.Work().GetPixel(x, 2), x < 3 ? end.GetPixel(x + 7, 2) : start.GetPixel(x, 2)) << x;
    ASSERT_TRUE(f.Prepare(start, end, *Rec("Push")));
    f.Compose(30);  // and the background moves along
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(f.Work().GetPixel(x, 2), x < 3 ? end.GetPixel(x + 7, 2) : start.GetPixel(x - 3, 2)) << x;
}

TEST(GzEffect, AnimationRecordClampsAndAssigns)
{
    auto rec = Create<TgzAnimationRec>();
    EXPECT_EQ(rec->Effect(), "[ RANDOM ] - Random selection");
    EXPECT_EQ(rec->Time(), 400);
    const struct {
        int In, Time, Tiles, Resolution;
    } cases[] = {{30, 50, 20, 10}, {0, 50, 1, 1},        {-5, 50, 1, 1}, {11, 50, 11, 10},
                 {25, 50, 20, 10}, {9001, 9000, 20, 10}, {7, 50, 7, 7}};
    for (auto c : cases) {
        rec->SetTime(c.In);
        rec->SetTileCount(c.In);
        rec->SetResolution(c.In);
        EXPECT_EQ(rec->Time(), c.Time) << c.In;
        EXPECT_EQ(rec->TileCount(), c.Tiles) << c.In;
        EXPECT_EQ(rec->Resolution(), c.Resolution) << c.In;
    }
    TBitmap map(2, 2);
    rec->SetBitmap(&map);
    rec->SetEffect("Fade");
    rec->SetEnabled(true);
    rec->SetRotation(krRotate270);
    auto copy = Create<TgzAnimationRec>();
    // Assign copies every property. The bitmap is copied into the copy's own bitmap, so the
    // pointers differ while the width matches.
    copy->Assign(rec.get());
    EXPECT_EQ(copy->Effect(), "Fade");
    EXPECT_TRUE(copy->Enabled());
    EXPECT_EQ(copy->Rotation(), krRotate270);
    EXPECT_EQ(copy->Time(), 50);
    EXPECT_EQ(copy->Bitmap()->Width(), 2);
    EXPECT_NE(copy->Bitmap(), rec->Bitmap());
    (void)ProcList();  // registers the class
    EXPECT_NE(GetClass("TgzAnimationRec"), nullptr);
}

TEST(GzEffect, AnimationRecordIsReadFromObjectStreamsThroughItsSetters)
{
    (void)ProcList();  // registers the class
    // Resolution 11, TileCount 0 and Time 30 are out of range. Reading goes through the setters,
    // so they come back clamped to 10, 1 and 50.
    TStringStream text(
        "object Show: TgzAnimationRec\n  Effect = '[ SLIDE ] - Corner'\n  Enabled = True\n  Resolution = 11\n"
        "  Rotation = krRotate180\n  TileCount = 0\n  Time = 30\nend\n"),
        binary;
    // ReadComponent takes the binary form, so the text is converted first and the stream is
    // rewound before reading.
    ObjectTextToBinary(text, binary);
    binary.SetPosition(0);
    const std::unique_ptr<TComponent> read = ReadComponent(binary);
    const auto* rec = dynamic_cast<const TgzAnimationRec*>(read.get());
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->Effect(), "[ SLIDE ] - Corner");
    EXPECT_TRUE(rec->Enabled());
    EXPECT_EQ(rec->Resolution(), 10);
    EXPECT_EQ(rec->Rotation(), krRotate180);
    EXPECT_EQ(rec->TileCount(), 1);
    EXPECT_EQ(rec->Time(), 50);
}

TEST(GzEffect, AnimationRecordKeepsItsMapInObjectStreams)
{
    (void)ProcList();
    auto rec = Rec(std::string(gzBitmapEffect));
    TBitmap map(3, 2);
    // One marked pixel shows that the map's contents, not just its size, survive the round trip.
    map.ScanLine(1)[2] = 0xFF102030;
    rec->SetBitmap(&map);
    TMemoryStream stream;
    WriteComponent(stream, *rec);
    stream.SetPosition(0);
    const std::unique_ptr<TComponent> read = ReadComponent(stream);
    const auto* copy = dynamic_cast<const TgzAnimationRec*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Effect(), gzBitmapEffect);
    ASSERT_EQ(copy->Bitmap()->Width(), 3);
    ASSERT_EQ(copy->Bitmap()->Height(), 2);
    // Only the colour bits are compared; alpha is not checked.
    EXPECT_EQ(copy->Bitmap()->PixelView().At(2, 1) & 0xFFFFFF, 0x102030u);
}

TEST(GzEffect, StretchAlphaRectWritesOnlyAlphaInsideTheImage)
{
    struct Case {
        const char* What;
        int W, H, DX, DY, DW, DH, SX, SY, SW, SH;
        std::vector<uint8_t> Mask;
        std::vector<uint8_t> Alphas;  // of the W x H pixels afterwards, which start at 0x11
    };
    // For example, "clipped left" stretches 2 cells over pixels −1…2, so −1 and 0 get 10 and 1 and
    // 2 get 20. Only 0…2 lie inside, giving 10, 20, 20. "shrunk" maps 4 cells onto 2 pixels,
    // picking cells 0 and 2.
    const Case cases[] = {
        {"2x1 onto 4x1", 4, 1, 0, 0, 4, 1, 0, 0, 2, 1, {10, 20}, {10, 10, 20, 20}},
        {"clipped left", 3, 1, -1, 0, 4, 1, 0, 0, 2, 1, {10, 20}, {10, 20, 20}},
        {"clipped right and below", 3, 2, 1, 1, 4, 4, 0, 0, 2, 2, {1, 2, 3, 4}, {0x11, 0x11, 0x11, 0x11, 1, 1}},
        {"shrunk", 2, 1, 0, 0, 2, 1, 0, 0, 4, 1, {1, 2, 3, 4}, {1, 3}},
        {"from a source offset", 2, 1, 0, 0, 2, 1, 1, 0, 1, 2, {9, 7, 5, 3}, {7, 7}},
        {"empty destination", 2, 1, 0, 0, 0, 1, 0, 0, 1, 1, {9}, {0x11, 0x11}},
        {"destination beside the image", 2, 1, 2, 0, 2, 1, 0, 0, 1, 1, {9}, {0x11, 0x11}},
        {"source beside the image", 2, 1, 0, 0, 2, 1, 2, 0, 1, 1, {9, 9, 9}, {0x11, 0x11}},
        {"mask too short", 2, 1, 0, 0, 2, 1, 0, 0, 2, 1, {9}, {0x11, 0x11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Every pixel starts with alpha 0x11 and colour 0xABCDEF, so a write outside the target or
        // to the colour bits shows up.
        std::vector<TgzColor> bits(static_cast<size_t>(c.W) * c.H, 0x11ABCDEF);
        StretchAlphaRect(bits.data(), c.W, c.H, c.DX, c.DY, c.DW, c.DH, c.SX, c.SY, c.SW, c.SH, c.Mask.data(),
                         c.Mask.size());
        std::vector<uint8_t> alphas;
        for (TgzColor p : bits) {
            EXPECT_EQ(p & 0xFFFFFF, 0xABCDEFu);
            alphas.push_back(static_cast<uint8_t>(p >> 24));
        }
        EXPECT_EQ(alphas, c.Alphas);
    }
}

TEST(GzEffect, StretchAlphaRectComputesWideForLargeMasks)
{
    // 40000 mask cells onto 4 pixels: a narrow product of width and 65536 overflows.
    std::vector<uint8_t> mask(40000);
    // Cells 0…9999 hold 1, the next 10000 hold 2, and so on. Each of the 4 pixels covers 10000
    // cells, so pixel i must read i + 1.
    for (size_t i = 0; i < mask.size(); ++i) mask[i] = static_cast<uint8_t>(i / 10000 + 1);
    std::vector<TgzColor> bits(4, 0);
    StretchAlphaRect(bits.data(), 4, 1, 0, 0, 4, 1, 0, 0, 40000, 1, mask.data(), mask.size());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bits[i] >> 24, static_cast<TgzColor>(i + 1)) << i;
}

// A cell's size is a 96-dpi length: at the desktop's scale each cell covers its size at the
// scale, so a dissolve shows blocks as large on the screen as at 96 dpi.
TEST(GzEffect, CellsAreResolutionAtTheDesktopsScale)
{
    TgzBitmap start, end;
    Picture(start, 100, 50, 1);
    Picture(end, 100, 50, 2);
    const struct {
        double Scale;
        int Resolution, Cell;
    } cases[] = {{1.0, 2, 2}, {2.0, 1, 2}, {2.0, 2, 4}, {1.5, 3, 5}, {1.0, 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Scale) + " " + std::to_string(c.Resolution));
        // The display scale is process-wide, so it is set back to 1.0 after the loop.
        SetDisplayScale(c.Scale);
        TgzEffectFrames f;
        ASSERT_TRUE(f.Prepare(start, end, *Rec("Pixel", c.Resolution)));
        EXPECT_EQ(f.GridWidth(), 100 / c.Cell + 1);
        EXPECT_EQ(f.GridHeight(), 50 / c.Cell + 1);
        // Half way, the rows show runs of one picture or the other a cell long (give or take
        // the pixel the stretch rounds), none of single pixels between them.
        f.Compose(50);
        int fromEnd = 0;
        for (int y = 0; y < 50; ++y) {
            int runStart = 0;  // the first run of a row may be cut by the row's start
            bool last = false;
            for (int x = 0; x < 100; ++x) {
                const bool shown = f.Work().GetPixel(x, y) == end.GetPixel(x, y);
                fromEnd += shown;
                // When a row switches between the two pictures, the run that just ended must be at
                // least a cell less one pixel long. The first run of each row is not checked.
                if (x > 0 && shown != last) {
                    if (runStart > 0) {
                        EXPECT_GE(x - runStart, c.Cell - 1) << x << "," << y;
                    }
                    runStart = x;
                }
                last = shown;
            }
        }
        // At 50% some pixels, but not all, must show the new picture.
        EXPECT_GT(fromEnd, 0);
        EXPECT_LT(fromEnd, 100 * 50);
    }
    // This restores the scale so later tests see 1.0.
    SetDisplayScale(1.0);
}
