// SPDX-License-Identifier: MIT
#pragma once
// Icons: the icon file (".ico") decoded into its pictures, written from pictures, and TIcon,
// the framework's graphic that keeps an icon file's bytes and draws the picture that fits.
#include "framework/Graphics_bitmap.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One picture of an icon file: straight-alpha BGRA pixels, top-down; what the transparency mask
// leaves out has alpha 0.
struct TIconImage {
    int32_t Width = 0;
    int32_t Height = 0;
    uint16_t BitsPerPixel = 0;  // as stored (32 for a PNG entry)
    bool Png = false;           // the entry was stored PNG-compressed
    std::vector<uint32_t> Pixels;
    TPixelView View() { return {Pixels.data(), Width, Height, Width}; }
    TPixelView View() const { return {const_cast<uint32_t*>(Pixels.data()), Width, Height, Width}; }
};

// Every picture of an icon file, in directory order. Each directory entry and each picture is
// checked against the bytes before anything is allocated; a damaged file (bad header, an entry
// outside the file, a picture that does not decode) is refused whole with a reason.
bool DecodeIconFile(std::span<const uint8_t> Bytes, std::vector<TIconImage>& Images, std::string* Error = nullptr);

// How EncodeIconFile stores one picture: BitsPerPixel 1, 4 or 8 (a palette of the picture's
// colours, which must fit), 24 or 32, or PNG-compressed. Pixels with alpha 0 go into the mask.
struct TIconEntrySource {
    TPixelView Pixels;
    uint16_t BitsPerPixel = 32;
    bool Png = false;
};
// The icon file of the pictures; false with a reason when a picture cannot be stored as asked
// (too many colours for its depth, a side beyond 256 pixels).
bool EncodeIconFile(const std::vector<TIconEntrySource>& Entries, std::string& Out, std::string* Error = nullptr);

// The window and application icon. The file's bytes are kept and written back as they were
// read; the pictures are decoded from them when the icon is loaded. Draw stretches the picture
// whose size is nearest the rectangle (the deepest of equal sizes) and blends it by its alpha.
class TIcon : public TGraphic {
    QX5_CLASS(TIcon, TGraphic)
public:
    void Assign(const TPersistent* Source) override;

    bool Empty() const override { return FImages.empty(); }
    // The size of the picture drawn at its own size: the one nearest the platform's icon size.
    int32_t Width() const override;
    int32_t Height() const override;
    void Draw(TCanvas& Canvas, const TRect& Rect) const override;
    // Raises EInvalidGraphic for data that is no icon, keeping the current icon.
    void LoadFromStream(TStream& Stream) override;
    void SaveToStream(TStream& Stream) const override;

    const std::string& Data() const { return FData; }
    // As LoadFromStream, from bytes.
    void SetData(std::string Value);
    const std::vector<TIconImage>& Images() const { return FImages; }
    // The picture that best fits a size: exact sizes first, then the nearest larger, then the
    // largest; the deepest among equals. Null when empty.
    const TIconImage* ImageForSize(int32_t W, int32_t H) const;
    // Replaces the icon with one made of the bitmap's pixels (32 bits, alpha as the bitmap has it).
    void AssignBitmap(const TBitmap& Bitmap);

private:
    std::string FData;
    std::vector<TIconImage> FImages;
};
