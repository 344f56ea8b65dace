// SPDX-License-Identifier: MIT
// TCustomImageList: cells of one size with straight alpha, drawn by index.
#include "framework/ImgList.h"

#include "framework/Icons.h"
#include "framework/TypInfo.h"
#include "platform/dc_alpha.h"
#include "platform/system_metrics.h"

#include <algorithm>

const TEnumInfo TDrawingStyleInfo{"TDrawingStyle", {"dsFocus", "dsSelected", "dsNormal", "dsTransparent"}};

TClass TCustomImageList::StaticClass()
{
    static const TClassInfo Info =
        TClassBuilder<TCustomImageList>()
            .Color("BkColor", &TCustomImageList::BkColor, &TCustomImageList::SetBkColor, clNone)
            .Enum("DrawingStyle", &TCustomImageList::DrawingStyle, &TCustomImageList::SetDrawingStyle,
                  TDrawingStyleInfo, dsNormal)
            .Integer("Height", &TCustomImageList::Height, &TCustomImageList::SetHeight, 16)
            .Bool("Masked", &TCustomImageList::Masked, &TCustomImageList::SetMasked, true)
            .Integer("Width", &TCustomImageList::Width, &TCustomImageList::SetWidth, 16)
            .Event("OnChange", &TCustomImageList::OnChange, &TCustomImageList::OnChange)
            .Build();
    return &Info;
}

TClass TImageList::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TImageList>().Build();
    return &Info;
}

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}
TCustomImageList::~TCustomImageList() = default;

void TCustomImageList::Assign(const TPersistent* Source)
{
    if (auto* l = dynamic_cast<const TCustomImageList*>(Source)) {
        FWidth = l->FWidth;
        FHeight = l->FHeight;
        FMasked = l->FMasked;
        FDrawingStyle = l->FDrawingStyle;
        FBkColor = l->FBkColor;
        FImages = l->FImages;
        Change();
        return;
    }
    TComponent::Assign(Source);
}

void TCustomImageList::Change() { OnChange(this); }

void TCustomImageList::SetSize(int32_t AWidth, int32_t AHeight)
{
    // Both sides are clamped to 1..32768, so zero or negative sizes become 1.
    AWidth = std::clamp(AWidth, 1, 32768);
    AHeight = std::clamp(AHeight, 1, 32768);
    if (AWidth == FWidth && AHeight == FHeight) return;
    FWidth = AWidth;
    FHeight = AHeight;
    // Cells of the old size no longer fit, so every picture is dropped when the size really
    // changes.
    FImages.clear();
    Change();
}

void TCustomImageList::SetMasked(bool Value)
{
    if (FMasked == Value) return;
    FMasked = Value;
    Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle Value)
{
    if (FDrawingStyle == Value) return;
    FDrawingStyle = Value;
    Change();
}

void TCustomImageList::SetBkColor(TColor Value)
{
    if (FBkColor == Value) return;
    FBkColor = Value;
    Change();
}

std::vector<uint32_t> TCustomImageList::CellOf(const TPixelView& Source, int32_t Left, const TPixelView* Mask,
                                               bool UseAlpha, const uint32_t* Key) const
{
    // The cell starts fully transparent, so rows below the source's height stay clear.
    std::vector<uint32_t> cell(static_cast<size_t>(FWidth) * FHeight, 0);
    const int32_t rows = std::min(FHeight, Source.Height);
    for (int32_t y = 0; y < rows; ++y)
        for (int32_t x = 0; x < FWidth; ++x) {
            uint32_t p = Source.At(Left + x, y);
            bool clear = false;
            // A white mask pixel clears the cell pixel. Without a mask, a pixel whose colour
            // equals Key is cleared. With neither, no pixel is cleared by colour.
            if (Mask) clear = (Mask->At(Left + x, y) & 0x00FFFFFFu) == 0x00FFFFFFu;
            else if (Key) clear = (p & 0x00FFFFFFu) == *Key;
            // Without defined alpha, the source's alpha byte is not used and every kept pixel
            // becomes opaque.
            if (!UseAlpha) p |= 0xFF000000u;
            cell[static_cast<size_t>(y) * FWidth + x] = clear ? 0 : p;
        }
    return cell;
}

int TCustomImageList::AddCells(const TBitmap* Image, const TBitmap* Mask, const uint32_t* Key)
{
    // An image narrower than one cell, or with no rows, adds nothing and returns -1.
    if (!Image || Image->Width() < FWidth || Image->Height() == 0) return -1;
    const TPixelView source = Image->PixelView();
    TPixelView maskView;
    // A mask smaller than the image is ignored entirely rather than partly used.
    const bool useMask = Mask && Mask->Width() >= Image->Width() && Mask->Height() >= Image->Height();
    if (useMask) maskView = Mask->PixelView();
    const bool useAlpha = Image->AlphaFormat() == afDefined;
    const int first = Count();
    // Cells are cut left to right in FWidth steps, and columns past the last whole cell are
    // dropped. A 40-pixel strip with 16-pixel cells gives two cells and loses 8 columns.
    for (int32_t left = 0; left + FWidth <= source.Width; left += FWidth)
        FImages.push_back(CellOf(source, left, useMask ? &maskView : nullptr, useAlpha, Key));
    Change();
    // Returns the index of the first added cell, which is the count before adding.
    return first;
}

int TCustomImageList::Add(const TBitmap* Image, const TBitmap* Mask) { return AddCells(Image, Mask, nullptr); }

int TCustomImageList::AddMasked(const TBitmap* Image, TColor MaskColor)
{
    // Only the colour channels are compared, matching the test in CellOf.
    const uint32_t key = ColorToPixel(ColorToRGB(MaskColor)) & 0x00FFFFFFu;
    return AddCells(Image, nullptr, &key);
}

int TCustomImageList::AddIcon(const TIcon* Icon)
{
    if (!Icon || Icon->Empty()) return -1;
    TBitmap cell(FWidth, FHeight);
    // The cell is cleared to transparent black first, so pixels the icon's blend leaves uncovered
    // stay transparent.
    std::fill_n(cell.ScanLine(0), static_cast<size_t>(FWidth) * FHeight, 0u);
    Icon->Draw(*cell.Canvas(), Rect(0, 0, FWidth, FHeight));
    // Marked as defined alpha so that Add keeps the icon's alpha instead of making the cell
    // opaque.
    cell.SetAlphaFormat(afDefined);
    return Add(&cell);
}

void TCustomImageList::Replace(int Index, const TBitmap* Image, const TBitmap* Mask)
{
    if (Index < 0 || Index >= Count()) throw EListError("Image index out of range");
    // A narrow image leaves the cell unchanged without an error, unlike a bad index, which throws.
    if (!Image || Image->Width() < FWidth) return;
    TPixelView maskView;
    const bool useMask = Mask && Mask->Width() >= FWidth && Mask->Height() >= Image->Height();
    if (useMask) maskView = Mask->PixelView();
    // Only the image's leftmost cell-wide part is taken, and no colour key applies here.
    FImages[static_cast<size_t>(Index)] =
        CellOf(Image->PixelView(), 0, useMask ? &maskView : nullptr, Image->AlphaFormat() == afDefined, nullptr);
    Change();
}

void TCustomImageList::Delete(int Index)
{
    if (Index < 0 || Index >= Count()) throw EListError("Image index out of range");
    FImages.erase(FImages.begin() + Index);
    Change();
}

void TCustomImageList::Clear()
{
    if (FImages.empty()) return;
    FImages.clear();
    Change();
}

void TCustomImageList::Move(int CurIndex, int NewIndex)
{
    if (CurIndex < 0 || CurIndex >= Count() || NewIndex < 0 || NewIndex >= Count())
        throw EListError("Image index out of range");
    if (CurIndex == NewIndex) return;
    auto image = std::move(FImages[static_cast<size_t>(CurIndex)]);
    FImages.erase(FImages.begin() + CurIndex);
    // Inserted after the erase, so the picture ends at NewIndex in the final order.
    FImages.insert(FImages.begin() + NewIndex, std::move(image));
    Change();
}

TPixelView TCustomImageList::ImageView(int Index) const
{
    // An out-of-range index gives an empty view, which GetBitmap and Draw treat as nothing to do.
    if (Index < 0 || Index >= Count()) return {};
    return {const_cast<uint32_t*>(FImages[static_cast<size_t>(Index)].data()), FWidth, FHeight, FWidth};
}

void TCustomImageList::GetBitmap(int Index, TBitmap* Image) const
{
    if (!Image) return;
    const TPixelView view = ImageView(Index);
    if (view.IsEmpty()) return;
    Image->SetPixels(view);
    Image->SetAlphaFormat(afDefined);
}

void TCustomImageList::Draw(TCanvas& Canvas, int32_t X, int32_t Y, int Index, bool Enabled) const
{
    const TPixelView view = ImageView(Index);
    TDeviceContext* dc = Canvas.Handle();
    if (view.IsEmpty() || !dc) return;
    const TRect dest = Bounds(X, Y, FWidth, FHeight), source = Rect(0, 0, FWidth, FHeight);
    // Only an unmasked list fills its background, and only when BkColor is not clNone.
    if (!FMasked && FBkColor != clNone) {
        // An unmasked list with a background colour fills what the pictures leave transparent.
        dc->FillRect(dest, CreateSolidBrush(ColorToRGB(FBkColor)));
    }
    if (Enabled) {
        AlphaBlendPixels(*dc, dest, view, source);
        return;
    }
    // Disabled: the picture's darker pixels as an embossed shape, highlight below right first.
    std::vector<uint32_t> shape(view.Bits, view.Bits + static_cast<size_t>(FWidth) * FHeight);
    auto paint = [&](COLORREF colour, TRect where) {
        const uint32_t pixel = ColorToPixel(colour) & 0x00FFFFFFu;
        for (size_t i = 0; i < shape.size(); ++i) {
            const uint32_t p = view.Bits[i];
            const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Luminance with weights of 30, 59 and 11 percent. Pure red gives 76, so it counts as
            // dark; white gives 255, so it does not.
            const bool dark = (r * 30 + g * 59 + b * 11) / 100 < 192;
            // Only pixels that are at least half opaque and darker than 192 join the shape, in the
            // solid colour; all others are clear.
            shape[i] = (p >> 24) >= 128 && dark ? (0xFF000000u | pixel) : 0;
        }
        AlphaBlendPixels(*dc, where, TPixelView{shape.data(), FWidth, FHeight, FWidth}, source);
    };
    // The highlight, shifted one pixel right and down, is drawn first. The shadow drawn over it
    // leaves only a lower-right edge of highlight showing.
    paint(GetSysColor(COLOR_BTNHIGHLIGHT), OffsetRect(dest, 1, 1));
    paint(GetSysColor(COLOR_BTNSHADOW), dest);
}
