// SPDX-License-Identifier: MIT
#pragma once
// TgzBitmapLink: a named rectangle of one of a theme's bitmaps, with three flags that tell where
// inside it transparent pixels lie, so that drawing and region building can skip mask work for
// opaque pieces. TgzBitmapList: the named bitmaps of a skin source, which it owns (alone or
// jointly with other lists), resolving names to links.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Classes.h"
#include "graphics/Gz_bitmap.h"
#include "platform/types.h"

class TCanvas;
class TDeviceContext;

class TgzBitmapLink : public TPersistent {
    QX5_CLASS(TgzBitmapLink, TPersistent)
public:
    // An unbound link: no bitmap, empty name and rectangle, flags false.
    TgzBitmapLink() = default;
    // Bound to Bitmap (not owned, may be null) with the bitmap's name.
    TgzBitmapLink(TgzBitmap* Bitmap, const TRect& Rect);

    TgzBitmap* Bitmap() const { return FBitmap; }
    void SetBitmap(TgzBitmap* Value) { FBitmap = Value; }
    int32_t GetLeft() const { return FRect.Left; }
    int32_t GetTop() const { return FRect.Top; }
    int32_t GetRight() const { return FRect.Right; }
    int32_t GetBottom() const { return FRect.Bottom; }
    void SetLeft(int32_t Value) { FRect.Left = Value; }
    void SetTop(int32_t Value) { FRect.Top = Value; }
    void SetRight(int32_t Value) { FRect.Right = Value; }
    void SetBottom(int32_t Value) { FRect.Bottom = Value; }
    const TRect& Rect() const { return FRect; }
    void SetRect(const TRect& Value) { FRect = Value; }

    // Bound, with a rectangle of positive area.
    bool GetAssigned() const;

    // Computes the three flags. With all margins 0 only Masked is set, for a masked pixel
    // anywhere. Otherwise each masked pixel sets the flag of the areas that hold it: the corners
    // (MaskedAngles), the edge bands between them (MaskedBorder) and the middle (Masked).
    // A pixel is masked when it is not gzNone and is the key or not fully opaque; positions
    // outside the bitmap count as masked without being visited.
    void CheckingMasked(const TRect& Margins);
    void CheckingMasked() { CheckingMasked(TRect{}); }

    // Copies the bitmap reference, the rectangle, the name and the flags of another link.
    void Assign(const TPersistent* Source) override;

    // The rectangle unscaled at (X, Y) in the bitmap's mode; nothing when unbound or empty.
    void Draw(TDeviceContext& DC, int X, int Y) const;
    void Draw(TgzBitmap& Target, int X, int Y) const;
    void Draw(TCanvas& Canvas, int X, int Y) const;

    // Name (32-bit little-endian length and bytes), then Left, Top, Right, Bottom as 32-bit
    // little-endian integers. LoadFromStream raises EReadError on a short or damaged record.
    void SaveToStream(TStream& Stream) const;
    void LoadFromStream(TStream& Stream);

    std::string Name;
    bool MaskedBorder = false;
    bool MaskedAngles = false;
    bool Masked = false;

private:
    TgzBitmap* FBitmap = nullptr;
    TRect FRect{};
};

// New links onto a bitmap, with its name; the string form parses "L,T,R,B" with StringToRect.
std::unique_ptr<TgzBitmapLink> GetBitmapLink(TgzBitmap& Bitmap, const TRect& Rect);
std::unique_ptr<TgzBitmapLink> GetBitmapLink(TgzBitmap& Bitmap, std::string_view Rect);

class TgzBitmapList {
public:
    TgzBitmapList() = default;
    TgzBitmapList(const TgzBitmapList&) = delete;
    TgzBitmapList& operator=(const TgzBitmapList&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // The list owns what it holds; answers the new index.
    int Add(std::shared_ptr<TgzBitmap> Bitmap);
    void Delete(int Index);
    // Puts Bitmap in place of the one at Index and hands that one back (EListError out of range).
    std::shared_ptr<TgzBitmap> Replace(int Index, std::shared_ptr<TgzBitmap> Bitmap);
    // Drops what the list held and holds Source's bitmaps, in its order, jointly with it.
    void Share(const TgzBitmapList& Source);
    // Whether another list holds the bitmap at Index too (false out of range).
    bool IsShared(int Index) const;
    int IndexOf(const TgzBitmap* Bitmap) const;
    void Clear() { FItems.clear(); }

    // Null outside 0 .. Count() - 1. Inline: binding a theme's links asks it for each.
    TgzBitmap* GetImage(int Index) const
    {
        return Index >= 0 && Index < Count() ? FItems[static_cast<size_t>(Index)].get() : nullptr;
    }
    // The first bitmap of that name, compared without regard to case.
    TgzBitmap* GetBitmapByName(std::string_view Name) const;
    // New links, owned by the caller, or null when the bitmap is not in the list.
    std::unique_ptr<TgzBitmapLink> GetBitmapLink(std::string_view Name, const TRect& Rect) const;
    std::unique_ptr<TgzBitmapLink> GetBitmapLink(TgzBitmap* Bitmap, const TRect& Rect) const;
    std::unique_ptr<TgzBitmapLink> GetBitmapLink(std::string_view Name, std::string_view Rect) const;

private:
    std::vector<std::shared_ptr<TgzBitmap>> FItems;
};
