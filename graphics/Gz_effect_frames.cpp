// SPDX-License-Identifier: MIT
// TgzEffectFrames: composes one frame of an effect: the effect's mask turned, stretched and
// tiled into the new picture's alpha and blended over the background, or its cells moved, or
// its own drawing.
#include <chrono>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/Graphics_bitmap.h"
#include "graphics/Gz_effect.h"
#include "graphics/Gz_effect_math.h"
#include "graphics/Gz_effect_random.h"
#include "platform/display_scale.h"

using GzFx::MulDiv;

namespace {

// The colour part of the transparency key. Picture pixels whose RGB equals it get alpha 0 in every
// masked frame, whatever their mask cell holds.
constexpr TgzColor KeyRGB = gzTransparentVar & 0x00FFFFFF;

// The random choice of an effect; seeded once from the clock.
TgzRandom& SelectionRandom()
{
    // One generator for all Prepare calls. It is seeded with the low 32 bits of the steady clock's
    // tick count on first use.
    static TgzRandom random(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return random;
}

// A quarter turn swaps the grid's width and height, so the effect is painted at FCH x FCW.
bool Turned(TgzRotation R) { return R == krRotate90 || R == krRotate270; }

// Row[x] = Image[x] with Mask[x] as its alpha, or alpha 0 for a key pixel: the common case of
// one mask cell a pixel, four pixels at a time where the processor can.
void MaskRow(const TgzColor* Image, const uint8_t* Mask, TgzColor* Row, int N)
{
    int x = 0;
#if defined(__SSE2__)
    // rgbOnly strips the alpha byte; key holds the key colour in each of the four lanes.
    const __m128i rgbOnly = _mm_set1_epi32(0x00FFFFFF), key = _mm_set1_epi32(static_cast<int>(KeyRGB));
    for (; x + 4 <= N; x += 4) {
        const __m128i rgb = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Image + x)), rgbOnly);
        int32_t bytes;
        // The four mask bytes are read through memcpy because Mask + x carries no alignment
        // guarantee.
        std::memcpy(&bytes, Mask + x, 4);
        const __m128i m = _mm_cvtsi32_si128(bytes);
        // Interleaving puts each mask byte m into bits 8 to 15 of its 32-bit lane; the shift then
        // moves it to 24 to 31. For example 0x80 becomes 0x8000, then 0x80000000.
        const __m128i wide = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_setzero_si128(), m), _mm_setzero_si128());
        const __m128i alpha = _mm_slli_epi32(wide, 16);  // each mask byte into the top byte of its lane
        // Key lanes compare all-ones, and andnot clears their alpha, matching the scalar tail.
        const __m128i isKey = _mm_cmpeq_epi32(rgb, key);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(Row + x), _mm_or_si128(rgb, _mm_andnot_si128(isKey, alpha)));
    }
#endif
    // Handles what is left after the groups of four, or every pixel without SSE2. For N = 10,
    // eight pixels go through the vector loop and two through this one.
    for (; x < N; ++x) {
        const TgzColor rgb = Image[x] & 0x00FFFFFF;
        Row[x] = rgb == KeyRGB ? rgb : rgb | (static_cast<TgzColor>(Mask[x]) << 24);
    }
}

}  // namespace

TgzEffectFrames::TgzEffectFrames() = default;
TgzEffectFrames::~TgzEffectFrames() = default;

bool TgzEffectFrames::Prepare(const TgzBitmap& Background, const TgzBitmap& Image, const TgzAnimationRec& Rec)
{
    // Reset first, so a Prepare that fails leaves Compose doing nothing rather than using the
    // previous effect.
    FPrepared = false;
    FEffect = nullptr;
    if (Background.Empty() || Image.Empty()) return false;
    TgzProcList& list = ProcList();
    // The bitmap effect leaves FEffect null; Compose treats a null FEffect as the grey-map
    // animation.
    const bool bitmap = SameText(Rec.Effect(), gzBitmapEffect);
    if (SameText(Rec.Effect(), gzRandomEffect)) {
        if (list.Count() == 0) return false;
        // Picks an index from Random(Count) among all registered effects. The empty-list check
        // above keeps this from drawing from zero.
        FEffect = list.Items(SelectionRandom().Random(list.Count()));
    } else if (!bitmap) {
        // Matches the display name (with its kind prefix) first, then the plain name.
        FEffect = list.GetProcs(Rec.Effect());
        if (!FEffect) return false;
    }

    FBackground.Assign(Background);
    FImage.Assign(Image);
    // The work bitmap takes the background's size. The picture may differ in size, which
    // ComposeMask and ComposeSlide clip to the overlap.
    FWork.SetSize(Background.Width(), Background.Height());
    FWork.AlphaBlend = FWork.Transparent = false;
    // Created once and reused by later Prepare calls on this object.
    if (!FRec) FRec = Create<TgzAnimationRec>();
    FRec->Assign(&Rec);
    FCell = ScaleLength(FRec->Resolution());
    const int res = FCell, tiles = FRec->TileCount();
    // Cells per tile, plus one for the pixels the integer divisions drop. For example, 640 pixels
    // at Resolution 8 with 2 tiles gives 640 / 8 / 2 + 1 = 41 columns.
    FCW = Background.Width() / res / tiles + 1;
    FCH = Background.Height() / res / tiles + 1;
    const size_t cells = static_cast<size_t>(FCW) * FCH;
    FMask.assign(cells, 0);
    FTurn.assign(cells, 0);
    // Only slide effects use FSlide, so other kinds keep it empty.
    FSlide.assign(FEffect && FEffect->Kind == pkSlide ? cells : 0, TgzSlideEntry{});
    FMap.clear();
    if (bitmap) {
        // The grey levels: the map's blue bytes, stretched to the (turned) grid.
        const bool turned = Turned(FRec->Rotation());
        // The grid is built in the turned orientation, matching the rotated indexing in Compose's
        // bitmap branch.
        TgzBitmap grid;
        grid.SetSize(turned ? FCH : FCW, turned ? FCW : FCH);
        const TBitmap& map = *FRec->Bitmap();
        if (!map.Empty()) {
            TgzBitmap source;
            source.SetSize(map.Width(), map.Height());
            const TPixelView pixels = map.PixelView();
            // Copies the map's rows into a 32-bit bitmap that can be stretched onto the grid.
            for (int y = 0; y < map.Height(); ++y) MoveLongwordFunc(pixels.Row(y), source.GetScanLine(y), map.Width());
            source.Draw(grid, Rect(0, 0, grid.Width(), grid.Height()));
        }
        FMap.resize(cells);
        // Keeps the low byte of each grid pixel as that cell's grey level. The cell count is the
        // same in either orientation.
        for (size_t i = 0; i < cells; ++i) FMap[i] = static_cast<uint8_t>(grid.Bits()[i] & 0xFF);
    }
    if (FEffect && FEffect->Kind == pkManual) {
        // The drawing procedures blend the picture: its key pixels are see-through.
        ClearAlphaFunc(FImage.Bits(), FImage.Width() * FImage.Height(), gzTransparentVar);
        FImage.AlphaBlend = true;
    }
    // Comes last because it needs FCell, FCW, FCH, the tile count and the picture's size, all set
    // above.
    BuildStretchMaps();
    FPrepared = true;
    return true;
}

void TgzEffectFrames::BuildStretchMaps()
{
    // Where each pixel of the new picture reads the mask: the whole mask stretched onto each
    // tile of Resolution x grid pixels, as StretchAlphaRect does it.
    const int res = FCell, tiles = FRec->TileCount();
    // Pixels past the last tile keep -1. Each tile spans Resolution x cells pixels, so 41 cells at
    // Resolution 8 give 328 pixels per tile.
    auto axis = [&](std::vector<int32_t>& map, int pixels, int cells) {
        map.assign(static_cast<size_t>(pixels), -1);
        const int span = res * cells;
        for (int t = 0; t < tiles; ++t) {
            const int64_t start = static_cast<int64_t>(t) * span;
            // A tile that starts beyond the picture is skipped, along with every tile after it.
            if (start >= pixels) break;
            const int end = static_cast<int>(std::min<int64_t>(start + span, pixels));
            // Stretches the whole cell range across this tile, clipped to the picture's edge.
            GzFx::StretchAxis(static_cast<int>(start), span, cells, static_cast<int>(start), end, map.data() + start);
        }
    };
    axis(FColumnMap, FImage.Width(), FCW);
    axis(FRowMap, FImage.Height(), FCH);
    FIdentityColumns = true;
    // True only when each column reads the mask cell of its own index, as at one cell a pixel with
    // one tile. This enables MaskRow's fast path in ComposeMask. Only the columns ComposeMask
    // visits are checked.
    for (int x = 0; x < std::min(FImage.Width(), FWork.Width()); ++x) FIdentityColumns &= FColumnMap[x] == x;
}

void TgzEffectFrames::Compose(int Percent)
{
    if (!FPrepared) return;
    // Out-of-range percentages are clamped, and 100 selects the finished picture.
    const int p = std::clamp(Percent, 0, 100);
    const bool whole = p >= 100;
    if (p == 0) {
        // At 0 per cent the frame is the background alone. The work bitmap was sized from the
        // background, so the pixel counts match.
        MoveLongwordFunc(FBackground.Bits(), FWork.Bits(), FWork.Width() * FWork.Height());
        return;
    }
    if (!FEffect) {
        // The bitmap animation: bright map cells appear first.
        const TgzRotation r = FRec->Rotation();
        // A rise from -255 to 255: at p = 25 it is 128 - 255 = -127. A map cell of 200 then gives
        // 73 and a cell of 100 gives 0, so brighter cells reach 255 first.
        const int rise = MulDiv(510, p, 100) - 255;
        for (int y = 0; y < FCH; ++y)
            for (int x = 0; x < FCW; ++x) {
                size_t at;
                // FMap was stored turned for quarter turns, FCH cells wide, so the read index is
                // rotated back here.
                switch (r) {
                case krRotate90: at = static_cast<size_t>(x) * FCH + y; break;
                case krRotate180: at = static_cast<size_t>(FCH - 1 - y) * FCW + (FCW - 1 - x); break;
                case krRotate270: at = static_cast<size_t>(x) * FCH + (FCH - 1 - y); break;
                default: at = static_cast<size_t>(y) * FCW + x; break;
                }
                FMask[static_cast<size_t>(y) * FCW + x] = GzFx::Clamp255(FMap[at] + rise);
            }
        // At 100 per cent a null mask draws the picture at full alpha, key pixels aside.
        ComposeMask(whole ? nullptr : FMask.data());
        return;
    }
    switch (FEffect->Kind) {
    case pkFade:
        // The mask is skipped at 100, since a null mask already means a fully shown picture.
        if (!whole) PaintMask(p);
        ComposeMask(whole ? nullptr : FMask.data());
        break;
    case pkSlide:
        if (!whole) {
            // Reset each frame, so cells the table procedure does not write carry no entry from
            // the previous frame.
            std::fill(FSlide.begin(), FSlide.end(), TgzSlideEntry{});
            const bool turned = Turned(FRec->Rotation());
            FEffect->SlideProc(FSlide.data(), turned ? FCH : FCW, turned ? FCW : FCH, p);
        }
        ComposeSlide(whole);
        break;
    case pkManual:
        // The background goes in first; the procedure then draws the picture over it itself.
        MoveLongwordFunc(FBackground.Bits(), FWork.Bits(), FWork.Width() * FWork.Height());
        FEffect->ManualProc(FWork, FImage, *FRec, p);
        break;
    }
}

void TgzEffectFrames::PaintMask(int Percent)
{
    const TgzRotation r = FRec->Rotation();
    // Without rotation the procedure paints FMask directly.
    if (r == krNone) {
        std::fill(FMask.begin(), FMask.end(), 0);
        FEffect->FadeProc(FMask.data(), FCW, FCH, Percent);
        return;
    }
    std::fill(FTurn.begin(), FTurn.end(), 0);
    const bool turned = Turned(r);
    // Painted in the turned dimensions, then copied into FMask with each cell rotated back.
    FEffect->FadeProc(FTurn.data(), turned ? FCH : FCW, turned ? FCW : FCH, Percent);
    for (int y = 0; y < FCH; ++y)
        for (int x = 0; x < FCW; ++x) {
            size_t at;
            switch (r) {
            // The turned grid is FCH wide, so cell (x, y) reads turned row x, column FCH - 1 - y.
            // The default case below serves krRotate270.
            case krRotate90: at = static_cast<size_t>(x) * FCH + (FCH - 1 - y); break;
            case krRotate180: at = static_cast<size_t>(FCH - 1 - y) * FCW + (FCW - 1 - x); break;
            default: at = static_cast<size_t>(FCW - 1 - x) * FCH + y; break;
            }
            FMask[static_cast<size_t>(y) * FCW + x] = FTurn[at];
        }
}

void TgzEffectFrames::ComposeMask(const uint8_t* Mask)
{
    // Row by row, so that the background row, the picture row and the blend stay in the cache:
    // the work row is the background's, the picture's row takes the mask as its alpha (key
    // pixels none) and is blended over it. The caller's picture keeps its own alpha.
    const int workW = FWork.Width(), workH = FWork.Height();
    // Only the overlap of picture and work bitmap is blended; rows below it keep the background.
    const int w = std::min(workW, FImage.Width()), h = std::min(workH, FImage.Height());
    FRow.resize(static_cast<size_t>(std::max(w, 0)));
    for (int y = 0; y < workH; ++y) {
        TgzColor* work = FWork.GetScanLine(y);
        MoveLongwordFunc(FBackground.GetScanLine(y), work, workW);
        if (y >= h) continue;
        const TgzColor* image = FImage.GetScanLine(y);
        const int32_t maskRow = FRowMap[y];
        // No mask row when drawing the whole picture (Mask null) or when the row lies past the
        // tiles (row map -1).
        const uint8_t* mask = Mask && maskRow >= 0 ? Mask + static_cast<size_t>(maskRow) * FCW : nullptr;
        TgzColor* row = FRow.data();
        if (mask && FIdentityColumns) {
            MaskRow(image, mask, row, w);
            LineAlphaBlendFunc(row, work, w);
            continue;
        }
        for (int x = 0; x < w; ++x) {
            const TgzColor pixel = image[x], rgb = pixel & 0x00FFFFFF;
            TgzColor alpha;
            // The whole frame uses alpha 255. A row or column outside the tiled mask keeps the
            // picture's own alpha.
            if (!Mask) alpha = 255;
            else if (mask && FColumnMap[x] >= 0) alpha = mask[FColumnMap[x]];
            else alpha = pixel >> 24;
            row[x] = rgb == KeyRGB ? rgb : rgb | (alpha << 24);
        }
        LineAlphaBlendFunc(row, work, w);
    }
}

void TgzEffectFrames::ComposeSlide(bool Whole)
{
    const int workW = FWork.Width(), workH = FWork.Height();
    // The frame starts as the background, so cells not drawn this frame show it.
    MoveLongwordFunc(FBackground.Bits(), FWork.Bits(), workW * workH);
    // Destinations must lie in both pictures, whatever their sizes.
    const int w = std::min(workW, FImage.Width()), h = std::min(workH, FImage.Height());
    // The finished frame copies every picture pixel with non-zero alpha, without blending.
    if (Whole) {
        for (int y = 0; y < h; ++y) {
            const TgzColor* image = FImage.GetScanLine(y);
            TgzColor* work = FWork.GetScanLine(y);
            for (int x = 0; x < w; ++x)
                if (image[x] >> 24) work[x] = image[x];
        }
        return;
    }
    const int res = FCell, tiles = FRec->TileCount();
    const TgzRotation r = FRec->Rotation();
    // Tile origins step TW + 1. With a width of 640 and 2 tiles, the second tile starts at x =
    // 321.
    const int TW = workW / tiles, TH = workH / tiles;
    for (int j = 0; j < tiles; ++j)
        for (int i = 0; i < tiles; ++i) {
            const int GX = (TW + 1) * i, GY = (TH + 1) * j;
            const int tileRight = (TW + 1) * (i + 1), tileBottom = (TH + 1) * (j + 1);
            for (int cy = 0; cy < FCH; ++cy)
                for (int cx = 0; cx < FCW; ++cx) {
                    TgzSlideEntry e;
                    int SX, SY;
                    // FSlide was filled in the turned layout. Each case reads the entry for this
                    // unturned cell and turns its source column and row back.
                    switch (r) {
                    case krRotate90:
                        e = FSlide[static_cast<size_t>(FCW - 1 - cx) * FCH + cy];
                        SX = FCW - 1 - e.Row, SY = e.Column;
                        break;
                    case krRotate180:
                        e = FSlide[static_cast<size_t>(FCH - 1 - cy) * FCW + (FCW - 1 - cx)];
                        SX = FCW - 1 - e.Column, SY = FCH - 1 - e.Row;
                        break;
                    case krRotate270:
                        e = FSlide[static_cast<size_t>(cx) * FCH + (FCH - 1 - cy)];
                        SX = e.Row, SY = FCH - 1 - e.Column;
                        break;
                    default:
                        e = FSlide[static_cast<size_t>(cy) * FCW + cx];
                        SX = e.Column, SY = e.Row;
                        break;
                    }
                    // Only the low byte is used as opacity, and cells with 0 draw nothing.
                    const TgzColor opacity = e.Opacity & 0xFF;
                    if (opacity == 0) continue;
                    // Each cell covers its own Resolution x Resolution pixels: cells that also
                    // painted their neighbour's first row and column left ghost copies of moved
                    // rows wherever the neighbour shows the background.
                    for (int py = cy * res; py < (cy + 1) * res; ++py) {
                        // The source row keeps the same offset inside the source cell SY. At
                        // Resolution 8, cy = 2, SY = 5 and py = 17, dy is GY + 17 and sy is GY +
                        // 41.
                        const int dy = GY + py, sy = GY + res * SY + py - cy * res;
                        // The source must stay inside its own tile and the picture; the
                        // destination must stay inside the overlap of both pictures.
                        if (dy >= h || sy < GY || sy > tileBottom || sy < 0 || sy >= FImage.Height()) continue;
                        TgzColor* work = FWork.GetScanLine(dy);
                        const TgzColor* image = FImage.GetScanLine(sy);
                        for (int px = cx * res; px < (cx + 1) * res; ++px) {
                            const int dx = GX + px, sx = GX + res * SX + px - cx * res;
                            if (dx >= w || sx < GX || sx > tileRight || sx < 0 || sx >= FImage.Width()) continue;
                            const TgzColor source = image[sx];
                            if ((source >> 24) == 0) continue;
                            // A fully opaque cell copies the pixel; otherwise the cell's opacity
                            // becomes the pixel's alpha and it is blended over the background.
                            work[dx] = opacity == 255
                                           ? source
                                           : PixelAlphaBlendFunc((source & 0x00FFFFFF) | (opacity << 24), work[dx]);
                        }
                    }
                }
        }
}
