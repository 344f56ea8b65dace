// SPDX-License-Identifier: MIT
#pragma once
// Image lists: pictures of one size kept side by side, added from bitmaps (with a mask bitmap,
// a mask colour or their own alpha) or icons, and drawn by index, enabled or greyed.
#include "framework/Classes.h"
#include "framework/Graphics_bitmap.h"

#include <vector>

class TIcon;

enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TImageType { itImage, itMask };

extern const TEnumInfo TDrawingStyleInfo;

class TCustomImageList : public TComponent {
    QX5_CLASS(TCustomImageList, TComponent)
public:
    explicit TCustomImageList(TComponent* AOwner = nullptr);
    ~TCustomImageList() override;
    void Assign(const TPersistent* Source) override;

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    // Changing the size clears the list.
    void SetWidth(int32_t Value) { SetSize(Value, FHeight); }
    void SetHeight(int32_t Value) { SetSize(FWidth, Value); }
    void SetSize(int32_t AWidth, int32_t AHeight);
    bool Masked() const { return FMasked; }
    void SetMasked(bool Value);
    TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
    void SetDrawingStyle(TDrawingStyle Value);
    TColor BkColor() const { return FBkColor; }
    void SetBkColor(TColor Value);
    int Count() const { return static_cast<int>(FImages.size()); }

    // Adds the cells of Image (each Width pixels wide, left to right; a partial last cell is
    // dropped) and answers the index of the first, or -1 when the image is too small. Mask, when
    // given, is a bitmap of the same size whose white pixels are transparent; without it the
    // image's alpha counts when it defines alpha, else every pixel is opaque.
    int Add(const TBitmap* Image, const TBitmap* Mask = nullptr);
    // As Add, the pixels of MaskColor transparent.
    int AddMasked(const TBitmap* Image, TColor MaskColor);
    // The icon's picture of the list's size, stretched when it has none.
    int AddIcon(const TIcon* Icon);
    void Replace(int Index, const TBitmap* Image, const TBitmap* Mask = nullptr);
    void Delete(int Index);
    void Clear();
    void Move(int CurIndex, int NewIndex);

    // Draws image Index with its top-left at (X, Y); disabled images are drawn embossed in the
    // button shadow and highlight colours. An index outside the list draws nothing.
    void Draw(TCanvas& Canvas, int32_t X, int32_t Y, int Index, bool Enabled = true) const;
    // Image Index into a bitmap of the list's size (alpha defined; transparent pixels alpha 0).
    void GetBitmap(int Index, TBitmap* Image) const;
    // The pixels of image Index (straight alpha); empty view for an index outside the list.
    TPixelView ImageView(int Index) const;

    TNotifyEvent OnChange;

protected:
    virtual void Change();

private:
    std::vector<uint32_t> CellOf(const TPixelView& Source, int32_t Left, const TPixelView* Mask, bool UseAlpha,
                                 const uint32_t* Key) const;
    int AddCells(const TBitmap* Image, const TBitmap* Mask, const uint32_t* Key);

    int32_t FWidth = 16, FHeight = 16;
    bool FMasked = true;
    TDrawingStyle FDrawingStyle = dsNormal;
    TColor FBkColor = clNone;
    std::vector<std::vector<uint32_t>> FImages;
};

class TImageList : public TCustomImageList {
    QX5_CLASS(TImageList, TCustomImageList)
public:
    explicit TImageList(TComponent* AOwner = nullptr) : TCustomImageList(AOwner) {}
};
