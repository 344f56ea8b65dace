// SPDX-License-Identifier: MIT
// Drawing a section object: the fill or border-and-fill background, or a frame of its image
// strip laid out as a nine-part grid, and the centred glyph.
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap_scale.h"
#include "graphics/Gz_utils.h"
#include "msstyles/Theme_msuxobjects.h"
#include "platform/display_scale.h"

namespace {

// A rectangle of an image at the scale, edge by edge.
TRect ScaledEdges(const TRect& R)
{
    return {ScaleLength(R.Left), ScaleLength(R.Top), ScaleLength(R.Right), ScaleLength(R.Bottom)};
}

struct TGrid {
    TRect Left, Top, Right, Bottom, Centre;
};

// The edges and centre of X inside margins M. A piece without width or height is widened by
// one pixel toward the inside of X, so a draw exactly as wide as the margins still shows it.
TGrid GridOf(const TRect& X, const TRect& M)
{
    const TRect I{X.Left + M.Left, X.Top + M.Top, X.Right - M.Right, X.Bottom - M.Bottom};
    TGrid g{{X.Left, I.Top, I.Left, I.Bottom},
            {I.Left, X.Top, I.Right, I.Top},
            {I.Right, I.Top, X.Right, I.Bottom},
            {I.Left, I.Bottom, I.Right, X.Bottom},
            I};
    for (TRect* p : {&g.Left, &g.Top, &g.Right, &g.Bottom, &g.Centre}) {
        if (p->Right - p->Left <= 0) {
            if (p->Right < X.Right) ++p->Right;
            else if (p->Left > X.Left) --p->Left;
        }
        if (p->Bottom - p->Top <= 0) {
            if (p->Bottom < X.Bottom) ++p->Bottom;
            else if (p->Top > X.Top) --p->Top;
        }
    }
    return g;
}

// Sets a bitmap's two drawing flags for one group of pieces.
void SetFlags(TgzBitmap& B, bool Transparent, bool AlphaBlend)
{
    B.Transparent = Transparent;
    B.AlphaBlend = AlphaBlend;
}

}  // namespace

TgzBitmapLink* TmsuxThemeObject::SelectBySize(int32_t Width) const
{
    TgzBitmapLink* chosen = Image1.get();
    for (TgzBitmapLink* link : {Image2.get(), Image3.get(), Image4.get(), Image5.get()})
        if (link->GetAssigned() && link->Bitmap()->Width() < Width) chosen = link;
    return chosen;
}

void TmsuxThemeObject::Draw(TCanvas& Canvas, const TRect& Rect, const TRect& ClipRect, int32_t Index)
{
    TRect R = Rect;
    const int32_t contentWidth = R.Width() - ContentMargins.Left - ContentMargins.Right;
    switch (BgType) {
    case msbtNone: return;
    case msbtFill:
        // clNone means "no colour": the default of every section without a "fillcolor" key,
        // missing sections among them. Filled as a colour it would paint a block of whatever
        // the value decodes to over what lies beneath, so no colour draws nothing.
        if (FillColor != clNone) FillRect(Canvas, R, FillColor);
        LastImage = nullptr;
        break;
    case msbtBorderFill:
        for (int32_t i = 0; i < BorderSize && !IsRectEmpty(R); ++i) {
            DrawRect(Canvas, R, BorderColor);
            R = RectOffset(R, -1);
        }
        if (FillColor != clNone && !IsRectEmpty(R)) FillRect(Canvas, R, FillColor);
        LastImage = nullptr;
        break;
    case msbtImage: {
        UseImages();
        TgzBitmapLink* L =
            ImageSelectType != msisDpi || GlyphType == msgtImage ? Image.get() : SelectBySize(contentWidth);
        if (!L->GetAssigned()) return;
        if (ImageCount > 0 && Index > 0) {
            if (Index > ImageCount) Index = ImageCount;
            L->SetRect(msuxFrameRect(*L->Bitmap(), ImageLayout, ImageCount, Index));
        }
        DrawImage(Canvas, R, ClipRect, *L);
        LastImage = L;
        break;
    }
    }
    if (GlyphType != msgtImage || ImageCount <= 0 || Index <= 0) return;
    UseImages();
    if (GlyphImage->GetAssigned()) {
        if (GlyphTransparent) GlyphImage->Bitmap()->Transparent = true;
        DrawCentredFrame(Canvas, Rect, *GlyphImage, Index);
    }
    if (ImageSelectType == msisDpi || ImageSelectType == msisSize) {
        TgzBitmapLink* second = SelectBySize(contentWidth);
        if (second->GetAssigned()) DrawCentredFrame(Canvas, Rect, *second, Index);
    }
}

TgzBitmap& TmsuxThemeObject::AtScale(TgzBitmap& Image)
{
    const double scale = DisplayScale();
    if (scale == 1.0) return Image;
    if (scale != FScaledAt) {
        FScaledImages.clear();
        FScaledAt = scale;
    }
    TScaledImage& kept = FScaledImages[&Image];
    if (!kept.Copy || kept.Version != Image.Version() || kept.Copy->Name != Image.Name) {
        kept.Copy = ScaledBitmap(Image, scale);
        kept.Version = Image.Version();
    }
    std::unique_ptr<TgzBitmap>& scaled = kept.Copy;
    // The flags are set per piece on the image; the copy draws as the image would.
    scaled->Transparent = Image.Transparent;
    scaled->AlphaBlend = Image.AlphaBlend;
    return *scaled;
}

void TmsuxThemeObject::DrawCentredFrame(TCanvas& Canvas, const TRect& R, TgzBitmapLink& L, int32_t Index)
{
    const TRect frame = msuxFrameRect(*L.Bitmap(), ImageLayout, ImageCount, Index);
    L.SetRect(frame);
    const TRect scaled = ScaledEdges(frame);
    TRect dst{0, 0, scaled.Width(), scaled.Height()};
    RectCenter(dst, R);
    AtScale(*L.Bitmap()).Draw(Canvas, dst, scaled);
}

void TmsuxThemeObject::DrawImage(TCanvas& Canvas, const TRect& R, const TRect& ClipRect, TgzBitmapLink& L)
{
    // The nine-part margins scale with the image, so that the corners keep their pixels.
    TgzBitmap& B = AtScale(*L.Bitmap());
    const TRect S = ScaledEdges(L.Rect());
    const bool clipping = !IsRectEmpty(ClipRect);
    const auto visible = [&](const TRect& dst) { return !clipping || RectInRect(ClipRect, dst); };
    const bool wasTransparent = B.Transparent, wasAlphaBlend = B.AlphaBlend;
    const TmsuxTransparentStyle TransparentStyle = GetTransparentStyle();

    if (SizingType == uxtlsTrueSize) {
        if (TransparentStyle == uxtsFullOpaque) SetFlags(B, false, false);
        TRect dst{0, 0, S.Width(), S.Height()};
        RectCenter(dst, R);
        if (visible(dst)) B.Draw(Canvas, dst, S);
        SetFlags(B, wasTransparent, wasAlphaBlend);
        return;
    }

    // The two tiling styles of one direction have no drawing of their own: they tile like
    // the tiled grid, which keeps every pixel of the strip's frame in view.
    const bool tileCentre = SizingType == uxtlsTileAll || SizingType == uxtlsBorderStretchClientTile ||
                            SizingType == uxtlsTileVertical || SizingType == uxtlsTileHorizontal;
    const bool tileEdges = SizingType == uxtlsTileAll || SizingType == uxtlsBorderTileClientStretch ||
                           SizingType == uxtlsTileVertical || SizingType == uxtlsTileHorizontal;
    const TRect M = DisplayScale() == 1.0 ? SizingMargins
                                          : TRect{ScaleLength(SizingMargins.Left), ScaleLength(SizingMargins.Top),
                                                  ScaleLength(SizingMargins.Right), ScaleLength(SizingMargins.Bottom)};
    const TGrid src = GridOf(S, M), dst = GridOf(R, M);
    const auto put = [&](const TRect& d, const TRect& s, bool tile) {
        if (IsRectEmpty(d) || IsRectEmpty(s) || !visible(d)) return;
        if (tile) B.Tile(Canvas, d, s);
        else B.Draw(Canvas, d, s);
    };

    if (TransparentStyle != uxtsFullTransparent) SetFlags(B, false, false);
    put(dst.Centre, src.Centre, tileCentre);

    const bool edgeFlags = TransparentStyle == uxtsClientOpaque || TransparentStyle == uxtsFullTransparent;
    SetFlags(B, edgeFlags && wasTransparent, edgeFlags && wasAlphaBlend);
    put(dst.Top, src.Top, tileEdges);
    put(dst.Bottom, src.Bottom, tileEdges);
    put(dst.Left, src.Left, tileEdges);
    put(dst.Right, src.Right, tileEdges);

    const bool cornerFlags = TransparentStyle != uxtsFullOpaque;
    SetFlags(B, cornerFlags && wasTransparent, cornerFlags && wasAlphaBlend);
    const int32_t W = R.Width(), H = R.Height();
    const auto corner = [&](const TRect& s, int32_t x, int32_t y) {
        if (!IsRectEmpty(s)) B.Draw(Canvas, TRect{x, y, x + s.Width(), y + s.Height()}, s);
    };
    corner({S.Left, S.Top, S.Left + M.Left, S.Top + M.Top}, R.Left, R.Top);
    corner({S.Right - M.Right, S.Top, S.Right, S.Top + M.Top}, R.Left + W - M.Right, R.Top);
    corner({S.Left, S.Bottom - M.Bottom, S.Left + M.Left, S.Bottom}, R.Left, R.Top + H - M.Bottom);
    corner({S.Right - M.Right, S.Bottom - M.Bottom, S.Right, S.Bottom}, R.Left + W - M.Right, R.Top + H - M.Bottom);

    SetFlags(B, wasTransparent, wasAlphaBlend);
}
