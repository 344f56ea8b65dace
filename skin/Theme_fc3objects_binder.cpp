// SPDX-License-Identifier: MIT
// TFcLinkBinder: binding skin objects' links to a bitmap list, one pass at a time.
#include "framework/SysUtils.h"
#include "skin/Theme_fc3objects.h"

#include <bit>
#include <cstring>

namespace {

constexpr uint64_t kMix = 0x9E3779B97F4A7C15ull;

uint64_t Pair(int32_t A, int32_t B) { return static_cast<uint32_t>(A) | (uint64_t{static_cast<uint32_t>(B)} << 32); }

// The top bits of the product are the well-mixed ones: a slot is taken from them.
size_t SlotOf(uint64_t Hash, size_t Size) { return static_cast<size_t>(Hash >> (64 - std::countr_zero(Size))); }

// Slots for rectangles' masks: a skin of a few hundred links names some two hundred pieces.
constexpr int kMaskSlotBits = 8;

uint64_t MasksHash(const TgzBitmap* Bitmap, const int32_t (&Box)[8])
{
    uint64_t h = reinterpret_cast<uintptr_t>(Bitmap) * kMix;
    for (int i = 0; i < 8; i += 2) h = (h ^ Pair(Box[i], Box[i + 1])) * kMix;
    return h;
}

uint64_t BitmapHash(const TgzBitmap* Bitmap) { return reinterpret_cast<uintptr_t>(Bitmap) * kMix; }

// Eight bytes with their ASCII lower-case letters made upper-case, as SameText folds them: a
// byte below 0x80 takes 0x20 off when it lies in 'a'..'z' (no byte's sum carries into the next).
uint64_t FoldWord(uint64_t X)
{
    constexpr uint64_t ones = 0x0101010101010101ull, high = ones * 0x80;
    const uint64_t low7 = X & ~high;
    const uint64_t fromA = low7 + ones * (0x80 - 'a');      // high bit: at least 'a'
    const uint64_t pastZ = low7 + ones * (0x80 - 'z' - 1);  // high bit: past 'z'
    const uint64_t lower = fromA & ~pastZ & ~X & high;
    return X - (lower >> 2);
}

uint64_t LoadWord(const char* P)
{
    uint64_t x;
    std::memcpy(&x, P, 8);
    return x;
}

// A name's hash as SameText compares names: its length, its first and its last eight bytes.
uint64_t NameHash(std::string_view Name)
{
    uint64_t h = (Name.size() + 1) * kMix;
    if (Name.size() >= 8) {
        h = (h ^ FoldWord(LoadWord(Name.data()))) * kMix;
        return (h ^ FoldWord(LoadWord(Name.data() + Name.size() - 8))) * kMix;
    }
    uint64_t x = 0;
    std::memcpy(&x, Name.data(), Name.size());
    return (h ^ FoldWord(x)) * kMix;
}

}  // namespace

TgzBitmap* TFcLinkBinder::Find(std::string_view Name)
{
    // The first bitmap of a name is also the first of any name that compares the same.
    if (FLast && SameText(FLast->Name, Name)) return FLast;
    // A skin's links name a few dozen bitmaps some hundreds of times: the list is walked once,
    // for a table of the first bitmap of each name.
    if (FNames.empty()) {
        FNames.assign(std::bit_ceil(size_t(FBitmaps->Count()) * 2 + 1), -1);
        const size_t mask = FNames.size() - 1;
        for (int index = 0; index < FBitmaps->Count(); ++index) {
            const TgzBitmap* b = FBitmaps->GetImage(index);
            if (!b) continue;
            size_t i = SlotOf(NameHash(b->Name), FNames.size());
            while (FNames[i] >= 0 && !SameText(FBitmaps->GetImage(FNames[i])->Name, b->Name)) i = (i + 1) & mask;
            if (FNames[i] < 0) FNames[i] = index;
        }
    }
    const size_t mask = FNames.size() - 1;
    for (size_t i = SlotOf(NameHash(Name), FNames.size()); FNames[i] >= 0; i = (i + 1) & mask) {
        TgzBitmap* b = FBitmaps->GetImage(FNames[i]);
        if (SameText(b->Name, Name)) return FLast = b;
    }
    return FLast = nullptr;
}

void TFcLinkBinder::Bind(TgzBitmapLink& Link, const TRect& Margins)
{
    TgzBitmap* bitmap = FBitmaps && !Link.Name.empty() ? Find(Link.Name) : nullptr;
    Link.SetBitmap(bitmap);
    if (!bitmap) {
        Link.Masked = Link.MaskedBorder = Link.MaskedAngles = false;
        return;
    }
    const TRect& r = Link.Rect();
    const int32_t box[8] = {r.Left, r.Top, r.Right, r.Bottom, Margins.Left, Margins.Top, Margins.Right, Margins.Bottom};
    constexpr size_t maskSlots = size_t{1} << kMaskSlotBits;
    if (!FMasks) {
        // Only each slot's bitmap is cleared: the table is 12 KB, which a value-initialised one
        // fills byte by byte (a string store that counts every byte among a load's instructions).
        FMasks.reset(new TMasks[maskSlots]);
        for (size_t i = 0; i < maskSlots; ++i) FMasks[i].Bitmap = nullptr;
    }
    TMasks& known = FMasks[SlotOf(MasksHash(bitmap, box), maskSlots)];
    if (known.Bitmap == bitmap && std::memcmp(known.Box, box, sizeof box) == 0) {
        Link.Masked = known.Masked;
        Link.MaskedBorder = known.MaskedBorder;
        Link.MaskedAngles = known.MaskedAngles;
        return;
    }
    // Another rectangle of the same slot gives way: the table never grows.
    Link.CheckingMasked(Margins);
    known.Bitmap = bitmap;
    std::memcpy(known.Box, box, sizeof box);
    known.Masked = Link.Masked;
    known.MaskedBorder = Link.MaskedBorder;
    known.MaskedAngles = Link.MaskedAngles;
}

void TFcLinkBinder::IndexList(const TgzBitmapList& From)
{
    FIndexed = &From;
    FPositions.assign(std::bit_ceil(size_t(From.Count()) * 2 + 1), TPosition{});
    const size_t mask = FPositions.size() - 1;
    for (int index = 0; index < From.Count(); ++index) {
        const TgzBitmap* b = From.GetImage(index);
        if (!b) continue;
        size_t i = SlotOf(BitmapHash(b), FPositions.size());
        // A bitmap held twice keeps its first position, as IndexOf answers.
        while (FPositions[i].Bitmap && FPositions[i].Bitmap != b) i = (i + 1) & mask;
        if (!FPositions[i].Bitmap) FPositions[i] = {b, index};
    }
}

int TFcLinkBinder::IndexIn(const TgzBitmapList& From, const TgzBitmap* Bitmap)
{
    // Made apart, so that the lookup each link of a copy makes stays a short function.
    if (FIndexed != &From) IndexList(From);
    if (!Bitmap) return From.IndexOf(Bitmap);
    const size_t mask = FPositions.size() - 1;
    for (size_t i = SlotOf(BitmapHash(Bitmap), FPositions.size());; i = (i + 1) & mask) {
        if (FPositions[i].Bitmap == Bitmap) return FPositions[i].Index;
        if (!FPositions[i].Bitmap) return -1;
    }
}
