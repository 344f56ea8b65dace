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

}  // namespace

TgzBitmap* TFcLinkBinder::Find(std::string_view Name)
{
    // The first bitmap of a name is also the first of any name that compares the same.
    if (FLast && SameText(FLast->Name, Name)) return FLast;
    FLast = FBitmaps->GetBitmapByName(Name);
    return FLast;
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
    if (!FMasks) FMasks = std::make_unique<TMasks[]>(maskSlots);  // every slot free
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

int TFcLinkBinder::IndexIn(const TgzBitmapList& From, const TgzBitmap* Bitmap)
{
    if (FIndexed != &From) {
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
    if (!Bitmap) return From.IndexOf(Bitmap);
    const size_t mask = FPositions.size() - 1;
    for (size_t i = SlotOf(BitmapHash(Bitmap), FPositions.size());; i = (i + 1) & mask) {
        if (FPositions[i].Bitmap == Bitmap) return FPositions[i].Index;
        if (!FPositions[i].Bitmap) return -1;
    }
}
