// SPDX-License-Identifier: MIT
#include "graphics/Gz_bitmaplink.h"

#include "framework/Graphics.h"
#include "framework/TypInfo.h"
#include "graphics/Gz_utils.h"

// The info is built once, on the first call, as a function-local static; every later call answers
// the same object.
TClass TgzBitmapLink::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TgzBitmapLink>()
                                       .String("Name", &TgzBitmapLink::Name, &TgzBitmapLink::Name)
                                       .Integer("Left", &TgzBitmapLink::GetLeft, &TgzBitmapLink::SetLeft)
                                       .Length()
                                       .Integer("Top", &TgzBitmapLink::GetTop, &TgzBitmapLink::SetTop)
                                       .Length()
                                       .Integer("Right", &TgzBitmapLink::GetRight, &TgzBitmapLink::SetRight)
                                       .Length()
                                       .Integer("Bottom", &TgzBitmapLink::GetBottom, &TgzBitmapLink::SetBottom)
                                       .Length()
                                       .Build();
    return &Info;
}

// With a null Bitmap the link keeps the empty Name.
TgzBitmapLink::TgzBitmapLink(TgzBitmap* Bitmap, const TRect& Rect) : FBitmap(Bitmap), FRect(Rect)
{
    if (Bitmap) Name = Bitmap->Name;
}

// The product is taken in 64 bits so large sides cannot overflow: 70000 x 70000 is 4.9e9, beyond
// 32 bits.
bool TgzBitmapLink::GetAssigned() const { return FBitmap && static_cast<int64_t>(FRect.Width()) * FRect.Height() > 0; }

namespace {

// Whether Area (bitmap coordinates) holds a masked position. Only the part inside the bitmap is
// visited; any part outside counts as masked, so a rectangle far larger than its bitmap costs
// no more than the bitmap's pixels.
bool AreaMasked(const TgzBitmap* Bitmap, const TRect& Area)
{
    // An empty area is never masked, and this answer comes before the bitmap is touched, so a null
    // bitmap is fine here.
    if (Area.IsEmpty()) return false;
    // A null or empty bitmap gives empty bounds, so any non-empty area fails the next test and
    // counts as masked before Bitmap is dereferenced.
    const TRect bounds = Bitmap && !Bitmap->Empty() ? TRect{0, 0, Bitmap->Width(), Bitmap->Height()} : TRect{};
    const TRect inside = IntersectRect(Area, bounds);
    // For example, area {-2,0,10,10} on an 8 x 8 bitmap cuts to {0,0,8,8}, which differs, so the
    // answer is true without reading a pixel.
    if (inside != Area) return true;
    const int width = inside.Width();
    // Rows as wide as the bitmap follow each other in memory: one search covers them all.
    if (width == Bitmap->Width()) {
        // This reads n pixels from row Top onward as one run; FindMaskedFunc answers n when none
        // of them is masked.
        const int n = width * inside.Height();
        return FindMaskedFunc(Bitmap->GetScanLine(inside.Top), n) != n;
    }
    // Narrower areas are searched row by row, each from column inside.Left.
    for (int y = inside.Top; y < inside.Bottom; ++y)
        if (FindMaskedFunc(Bitmap->GetScanLine(y) + inside.Left, width) != width) return true;
    return false;
}

}  // namespace

void TgzBitmapLink::CheckingMasked(const TRect& Margins)
{
    // All three flags are cleared first, so the early return for zero margins leaves the corner
    // and border flags false.
    MaskedBorder = MaskedAngles = Masked = false;
    const int w = FRect.Width();
    const int h = FRect.Height();
    const TRect whole{0, 0, w, h};
    // An area relative to the rectangle, cut to it and moved into bitmap coordinates.
    auto area = [&](int l, int t, int r, int b) {
        // Cutting to the rectangle keeps margins from reaching past it. With FRect {10,20,40,50}
        // and margins of 4, the top-left corner area(0,0,4,4) becomes {10,20,14,24}.
        return OffsetRect(IntersectRect(TRect{l, t, r, b}, whole), FRect.Left, FRect.Top);
    };
    const int ML = Margins.Left, MT = Margins.Top, MR = Margins.Right, MB = Margins.Bottom;
    if (ML == 0 && MT == 0 && MR == 0 && MB == 0) {
        Masked = AreaMasked(FBitmap, area(0, 0, w, h));
        return;
    }
    // These are the corners: top-left, top-right, bottom-right, bottom-left. The || stops at the
    // first masked one.
    MaskedAngles = AreaMasked(FBitmap, area(0, 0, ML, MT)) || AreaMasked(FBitmap, area(w - MR, 0, w, MT)) ||
                   AreaMasked(FBitmap, area(w - MR, h - MB, w, h)) || AreaMasked(FBitmap, area(0, h - MB, ML, h));
    // The top and bottom bands run between the corners across; the left and right bands run
    // between them down.
    MaskedBorder = AreaMasked(FBitmap, area(ML, 0, w - MR, MT)) || AreaMasked(FBitmap, area(ML, h - MB, w - MR, h)) ||
                   AreaMasked(FBitmap, area(0, MT, ML, h - MB)) || AreaMasked(FBitmap, area(w - MR, MT, w, h - MB));
    Masked = AreaMasked(FBitmap, area(ML, MT, w - MR, h - MB));
}

void TgzBitmapLink::Assign(const TPersistent* Source)
{
    if (const auto* link = dynamic_cast<const TgzBitmapLink*>(Source)) {
        // Only the pointer is copied, so both links then refer to the same bitmap, which neither
        // owns.
        FBitmap = link->FBitmap;
        FRect = link->FRect;
        Name = link->Name;
        MaskedBorder = link->MaskedBorder;
        MaskedAngles = link->MaskedAngles;
        Masked = link->Masked;
        return;
    }
    // Sources that are not links go to the framework's Assign.
    TPersistent::Assign(Source);
}

void TgzBitmapLink::Draw(TDeviceContext& DC, int X, int Y) const
{
    if (FBitmap && !FBitmap->Empty() && !FRect.IsEmpty()) FBitmap->Draw(DC, X, Y, FRect);
}

void TgzBitmapLink::Draw(TCanvas& Canvas, int X, int Y) const
{
    // A canvas without a device context draws nothing.
    if (TDeviceContext* dc = Canvas.Handle()) Draw(*dc, X, Y);
}

void TgzBitmapLink::Draw(TgzBitmap& Target, int X, int Y) const
{
    if (FBitmap && !FBitmap->Empty() && !FRect.IsEmpty()) FBitmap->Draw(Target, X, Y, FRect);
}

namespace {

void WriteInt32(TStream& Stream, int32_t V)
{
    // The bytes are written low first whatever the host's order: -2 becomes 0xFFFFFFFE, written FE
    // FF FF FF.
    const auto u = static_cast<uint32_t>(V);
    const uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                          static_cast<uint8_t>(u >> 24)};
    Stream.WriteBuffer(b, 4);
}

int32_t ReadInt32(TStream& Stream)
{
    uint8_t b[4];
    Stream.ReadBuffer(b, 4);
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                                (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
}

}  // namespace

void TgzBitmapLink::SaveToStream(TStream& Stream) const
{
    // Only the name and the rectangle are written; the bitmap binding and the three flags are not.
    WriteString(Stream, Name);
    WriteInt32(Stream, FRect.Left);
    WriteInt32(Stream, FRect.Top);
    WriteInt32(Stream, FRect.Right);
    WriteInt32(Stream, FRect.Bottom);
}

void TgzBitmapLink::LoadFromStream(TStream& Stream)
{
    // Read whole before anything changes: a damaged record leaves the link as it was.
    std::string name = ReadString(Stream);
    TRect r;
    r.Left = ReadInt32(Stream);
    r.Top = ReadInt32(Stream);
    r.Right = ReadInt32(Stream);
    r.Bottom = ReadInt32(Stream);
    // The bitmap and the flags keep their values, so flags computed for the old rectangle stay
    // until CheckingMasked runs again.
    Name = std::move(name);
    FRect = r;
}

std::unique_ptr<TgzBitmapLink> GetBitmapLink(TgzBitmap& Bitmap, const TRect& Rect)
{
    // Each call makes a new link, owned by the caller.
    return std::make_unique<TgzBitmapLink>(&Bitmap, Rect);
}

std::unique_ptr<TgzBitmapLink> GetBitmapLink(TgzBitmap& Bitmap, std::string_view Rect)
{
    return GetBitmapLink(Bitmap, StringToRect(Rect));
}

// ---- TgzBitmapList

int TgzBitmapList::Add(std::shared_ptr<TgzBitmap> Bitmap)
{
    // Null is accepted too; GetBitmapByName skips such entries.
    FItems.push_back(std::move(Bitmap));
    return Count() - 1;
}

void TgzBitmapList::Delete(int Index)
{
    // Delete and Replace report the bad index in the EListError message.
    if (Index < 0 || Index >= Count()) throw EListError(Format("List index out of bounds (%d)", {Index}));
    FItems.erase(FItems.begin() + Index);
}

std::shared_ptr<TgzBitmap> TgzBitmapList::Replace(int Index, std::shared_ptr<TgzBitmap> Bitmap)
{
    if (Index < 0 || Index >= Count()) throw EListError(Format("List index out of bounds (%d)", {Index}));
    // After the swap the parameter holds the old pointer, so the old bitmap lives on while the
    // caller keeps what is returned.
    std::swap(FItems[static_cast<size_t>(Index)], Bitmap);
    return Bitmap;
}

void TgzBitmapList::Share(const TgzBitmapList& Source)
{
    // Both lists then hold copies of the same shared pointers; the bitmaps this list held alone
    // are released.
    if (&Source != this) FItems = Source.FItems;
}

bool TgzBitmapList::IsShared(int Index) const
{
    // use_count counts every owner, so a pointer held anywhere else, such as one handed back by
    // Replace, also makes this true.
    return Index >= 0 && Index < Count() && FItems[static_cast<size_t>(Index)].use_count() > 1;
}

int TgzBitmapList::IndexOf(const TgzBitmap* Bitmap) const
{
    // The search compares addresses; with duplicates the first index wins, and -1 means absent.
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].get() == Bitmap) return i;
    return -1;
}

TgzBitmap* TgzBitmapList::GetBitmapByName(std::string_view Name) const
{
    for (const auto& b : FItems)
        if (b && SameText(b->Name, Name)) return b.get();
    return nullptr;
}

std::unique_ptr<TgzBitmapLink> TgzBitmapList::GetBitmapLink(std::string_view Name, const TRect& Rect) const
{
    TgzBitmap* b = GetBitmapByName(Name);
    // The global qualifier reaches the free function, which the member overloads of the same name
    // would otherwise hide.
    return b ? ::GetBitmapLink(*b, Rect) : nullptr;
}

std::unique_ptr<TgzBitmapLink> TgzBitmapList::GetBitmapLink(TgzBitmap* Bitmap, const TRect& Rect) const
{
    // Only bitmaps held by this list get a link; a null Bitmap gives null.
    return Bitmap && IndexOf(Bitmap) >= 0 ? ::GetBitmapLink(*Bitmap, Rect) : nullptr;
}

std::unique_ptr<TgzBitmapLink> TgzBitmapList::GetBitmapLink(std::string_view Name, std::string_view Rect) const
{
    return GetBitmapLink(Name, StringToRect(Rect));
}
