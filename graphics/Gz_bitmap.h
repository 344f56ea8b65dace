// SPDX-License-Identifier: MIT
#pragma once
// TgzBitmap: the 32-bit top-down pixel buffer with alpha that all themed painting targets, and
// its three ways of putting pixels onto another bitmap: opaque copy, colour-key transparency
// (gzTransparentVar) and alpha blending, each also scaled and tiled.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "framework/Classes.h"
#include "framework/SysUtils.h"
#include "graphics/Gz_bitmap_pixelops.h"
#include "graphics/Gz_color.h"
#include "platform/pixels.h"
#include "platform/types.h"

class TCanvas;
class TDeviceContext;

// Raised by SetSize only.
QX5_EXCEPTION(EgzBitmapError, Exception)

class TgzBitmap : public TPersistent {
    QX5_CLASS(TgzBitmap, TPersistent)
public:
    TgzBitmap();
    ~TgzBitmap() override;
    TgzBitmap(const TgzBitmap&) = delete;
    TgzBitmap& operator=(const TgzBitmap&) = delete;

    // Negative sizes count by their absolute value; a zero or unchanged size does nothing (the
    // pixels are kept). Otherwise the old pixels are dropped and every new pixel is 0. Raises
    // EgzBitmapError when the pixels cannot be had, leaving the bitmap empty.
    void SetSize(int W, int H);
    bool Empty() const { return !Pixels; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    TRect BoundsRect() const { return {0, 0, FWidth, FHeight}; }
    TgzColor* Bits() const { return Pixels.get(); }
    // The pixels as device contexts draw on them.
    TPixelView PixelView() const { return {Pixels.get(), FWidth, FHeight, FWidth}; }
    // A device context over the pixels; null while the bitmap is empty. Replaced by every
    // SetSize that changes the size.
    TDeviceContext* DC() const { return FDC.get(); }
    // A framework canvas over DC(), made on first request; it follows the bitmap through every
    // resize (no context while the bitmap is empty).
    TCanvas* GetCanvas();
    TCanvas* Canvas() { return GetCanvas(); }

    void Clear(TgzColor C);
    // Unchecked addresses of row Y and of pixel (X, Y).
    TgzColor* GetScanLine(int Y) const { return Pixels.get() + static_cast<intptr_t>(Y) * FWidth; }
    TgzColor* GetPixelPtr(int X, int Y) const { return GetScanLine(Y) + X; }
    // 0 outside the bitmap; SetPixel outside does nothing.
    TgzColor GetPixel(int X, int Y) const;
    void SetPixel(int X, int Y, TgzColor C);

    // Same size, pixels, name and flags as Source; an empty source changes nothing.
    void Assign(const TgzBitmap& Source);
    // From and to other persistent objects: bitmaps as above, anything else as the framework does.
    void Assign(const TPersistent* Source) override;
    void AssignTo(TPersistent* Dest) const override;

    // The bitmap record: a 32-bit name length, the name, width, height (negative: bottom row
    // first) and the pixels as B, G, R, A. A record whose sizes do not fit the bytes that remain
    // is refused with EReadError before anything is allocated; the bitmap is then unchanged and
    // the stream back where the record began. A zero width or height reads the name only.
    void LoadFromStream(TStream& Stream);
    void SaveToStream(TStream& Stream) const;
    // An 8-bit PCX picture (palette or three colour planes); false, with the bitmap and the
    // stream position unchanged, for anything else or damaged data.
    bool LoadFromPcxStream(TStream& Stream);
    // A bitmap resource of the program (see gzRegisterBitmapResource); false when there is none
    // or it is damaged, leaving the bitmap unchanged.
    bool LoadFromResource(std::string_view Module, std::string_view Name);
    // A platform bitmap resource (info header, masks, palette, pixels) of any depth, decoded
    // straight into this bitmap's pixels; false, with the bitmap unchanged, for damaged data.
    // *HasAlpha (when given) tells whether the pixels carry their own alpha (32 bits with alpha).
    bool LoadFromBitmapResource(std::span<const uint8_t> Bytes, bool* HasAlpha = nullptr);

    // AlphaBlend := some pixel has an alpha strictly between 0 and 255.
    void CheckingAlphaBlend();
    // Pixels within 5 of C in each of red, green and blue become gzTransparentVar; Transparent
    // tells whether there were any.
    void CheckingTransparent(TgzColor C);
    void SetAlpha(uint8_t A);
    void SetAlpha(uint8_t A, const TRect& R);
    // With AlphaBlend set, C is blended over the area with its own alpha; otherwise it is written.
    void FillRect(const TRect& R, TgzColor C);
    // Mirrors top to bottom.
    void FlipHorz();

    // Per-pixel colour shifts of every pixel whose alpha is not 0; alpha is kept.
    void ChangeBitmapBrightness(int Delta);
    void SetBitmapHue(int Level);
    void ChangeBitmapSat(int Delta);
    void ChangeBitmapHue(int Delta);

    // Drawing onto another bitmap, in the mode the flags choose: AlphaBlend, else Transparent,
    // else opaque. Source rectangles must lie inside this bitmap or nothing is drawn;
    // destinations are clipped to the target.
    void Draw(TgzBitmap& Target, int X, int Y) const;
    void Draw(TgzBitmap& Target, int X, int Y, const TRect& SrcRect) const;
    void Draw(TgzBitmap& Target, const TRect& DstRect) const;
    void Draw(TgzBitmap& Target, const TRect& DstRect, const TRect& SrcRect) const;
    // DstRect filled with unscaled copies of SrcRect from its top-left corner.
    void Tile(TgzBitmap& Target, const TRect& DstRect, const TRect& SrcRect) const;
    // As Tile, but with a non-empty ClipRect only the tiles meeting it are drawn, each whole.
    void TileClip(TgzBitmap& Target, const TRect& DstRect, const TRect& SrcRect, const TRect& ClipRect) const;
    // The same onto a device context: DstRect in its logical coordinates, limited by its clip.
    void Draw(TDeviceContext& DC, int X, int Y) const;
    void Draw(TDeviceContext& DC, int X, int Y, const TRect& SrcRect) const;
    void Draw(TDeviceContext& DC, const TRect& DstRect) const;
    void Draw(TDeviceContext& DC, const TRect& DstRect, const TRect& SrcRect) const;
    void Tile(TDeviceContext& DC, const TRect& DstRect, const TRect& SrcRect) const;
    void TileClip(TDeviceContext& DC, const TRect& DstRect, const TRect& SrcRect, const TRect& ClipRect) const;
    // And onto a canvas's context.
    void Draw(TCanvas& Canvas, int X, int Y) const;
    void Draw(TCanvas& Canvas, int X, int Y, const TRect& SrcRect) const;
    void Draw(TCanvas& Canvas, const TRect& DstRect) const;
    void Draw(TCanvas& Canvas, const TRect& DstRect, const TRect& SrcRect) const;
    void Tile(TCanvas& Canvas, const TRect& DstRect, const TRect& SrcRect) const;
    void TileClip(TCanvas& Canvas, const TRect& DstRect, const TRect& SrcRect, const TRect& ClipRect) const;
    // Source is merged underneath this bitmap: this bitmap's pixels are the upper layer.
    void MergeDraw(const TgzBitmap& Source, int X, int Y, TRect SrcRect);

    // A number for the bitmap's present size and pixels: it changes with every member that
    // rewrites them (not with drawing onto the bitmap through its DC, its canvas or another
    // bitmap's Draw, nor with writes through Bits or a scan line: such a writer calls Changed).
    // No two bitmaps ever have the same number, so a copy kept by (address, version) is never
    // taken for a later bitmap at the same address.
    uint64_t Version() const;
    void Changed() { FVersion = 0; }

    std::string Name;  // matched without regard to case by bitmap lists
    bool AlphaBlend = false;
    bool Transparent = false;

private:
    // SetSize, leaving new pixels as the allocator gives them unless Zeroed: for callers that
    // write every pixel at once.
    void Resize(int W, int H, bool Zeroed);
    void ReleasePixels();
    // Takes over Source's pixels and context; Source is left empty.
    void TakePixelsFrom(TgzBitmap& Source);
    void BindCanvas();

    std::unique_ptr<TgzColor[]> Pixels;
    std::unique_ptr<TDeviceContext> FDC;
    std::unique_ptr<TCanvas> FCanvas;
    int FWidth = 0;
    int FHeight = 0;
    mutable uint64_t FVersion = 0;  // 0: changed since last asked, a new number is due
};

enum class TgzDrawMode { dmOpaque, dmTransparent, dmAlphaBlend };
TgzDrawMode gzDrawModeOf(const TgzBitmap& Source);

// Bitmap-to-bitmap entries of the pixel-operation table. ClipRect further limits the
// destination; Draw passes DstRect.
using TgzBitmapDrawFunc = void (*)(TgzBitmap& Target, const TRect& DstRect, const TRect& ClipRect, const TRect& SrcRect,
                                   const TgzBitmap& Source);
extern TgzBitmapDrawFunc StretchOpaqueFunc;
extern TgzBitmapDrawFunc StretchTransparentFunc;
extern TgzBitmapDrawFunc StretchAlphaBlendFunc;
extern TgzBitmapDrawFunc BltOpaqueFunc;
extern TgzBitmapDrawFunc BltTransparentFunc;
extern TgzBitmapDrawFunc BltAlphaBlendFunc;

// Drawing onto a device context that is not one of the library's bitmaps. DstRect and ClipRect
// are logical coordinates of the context.
using TgzDCDrawFunc = void (*)(TDeviceContext& DC, const TRect& DstRect, const TRect& ClipRect, const TRect& SrcRect,
                               const TgzBitmap& Source);
extern TgzDCDrawFunc StretchToDCOpaqueFunc;
extern TgzDCDrawFunc StretchToDCTransparentFunc;
extern TgzDCDrawFunc StretchToDCAlphaBlendFunc;
// Drawing into bottom-up 32-bit pixel memory of W x H pixels: row y of the picture is row
// H - 1 - y of the memory.
using TgzDibDrawFunc = void (*)(TgzColor* Bits, int W, int H, const TRect& DstRect, const TRect& ClipRect,
                                const TRect& SrcRect, const TgzBitmap& Source);
extern TgzDibDrawFunc StretchToDibOpaqueFunc;
extern TgzDibDrawFunc StretchToDibTransparentFunc;
extern TgzDibDrawFunc StretchToDibAlphaBlendFunc;
// The pixel memory a device context draws on, its size and depth; H is negative because the
// platform's pixel views are top-down. Null when the context has no pixels.
using TgzGetBitsFromDCFunc = TgzColor* (*)(const TDeviceContext& DC, int& W, int& H, int& BitsPerPixel);
extern TgzGetBitsFromDCFunc GetBitsFromDCFunc;
// Allows tiling straight into bottom-up pixel memory found behind a device context.
extern bool EnableDibOperation;

// Makes a bitmap record available to LoadFromResource under a module and a resource name (both
// matched without regard to case). The bytes are not copied: they must outlive their use, as
// the generated resource tables do.
void gzRegisterBitmapResource(std::string_view Module, std::string_view Name, std::span<const uint8_t> Record);

// The bitmap whose pixel memory starts at Bits, if any: how a drawing target that is in fact
// one of the library's bitmaps is recognised.
TgzBitmap* gzFindBitmapByBits(const void* Bits);
