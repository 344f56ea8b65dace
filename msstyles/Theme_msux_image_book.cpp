// SPDX-License-Identifier: MIT
#include "msstyles/Theme_msux_image_book.h"

#include "graphics/Gz_bitmap.h"
#include "msstyles/Theme_msux_module.h"
#include "platform/resource_module.h"

TmsuxImageBook::TmsuxImageBook() = default;
TmsuxImageBook::~TmsuxImageBook() = default;
TmsuxImageBook::TmsuxImageBook(TmsuxImageBook&&) noexcept = default;
TmsuxImageBook& TmsuxImageBook::operator=(TmsuxImageBook&&) noexcept = default;

void TmsuxImageBook::KeepModule(std::unique_ptr<TResourceModule> Module) { FModule = std::move(Module); }

void TmsuxImageBook::ModuleLoaded() { ReleaseModuleWhenDone(); }

void TmsuxImageBook::AddPending(TgzBitmap& B)
{
    // operator[] creates a record for a bitmap not seen before.
    TRecord& r = FRecords[&B];
    // A bitmap already pending is not counted twice, and without a module nothing is marked
    // pending, for there would be nothing to read from.
    if (r.Pending || !FModule) return;
    r.Pending = true;
    ++FPendingCount;
}

bool TmsuxImageBook::IsPending(const TgzBitmap& B) const
{
    const auto found = FRecords.find(&B);
    return found != FRecords.end() && found->second.Pending;
}

void TmsuxImageBook::Run(TgzBitmap& B, TEntry& E)
{
    // A look (no key) only records the flags; a check runs only on a bitmap not yet transparent,
    // so an earlier check that succeeded stops the later ones.
    E.Outcome.TransparentBefore = B.Transparent;
    if (E.IsCheck && !B.Transparent) B.CheckingTransparent(E.Key);
    E.Outcome.TransparentAfter = B.Transparent;
    E.Outcome.AlphaBlend = B.AlphaBlend;
}

void TmsuxImageBook::Decode(TgzBitmap& B)
{
    const auto found = FRecords.find(&B);
    if (found == FRecords.end() || !found->second.Pending) return;
    TRecord& r = found->second;
    // A missing or damaged bitmap stays empty; the checks then find nothing in it.
    msuxLoadModuleBitmap(*FModule, B.Name, B);
    // Clearing the flag before the entries run lets the count reach zero, so the module can be
    // released after the last pending bitmap.
    r.Pending = false;
    --FPendingCount;
    // Entries run in booking order along the bitmap's chain.
    for (uint32_t i = r.First; i != kNone; i = FEntries[i].Next) Run(B, FEntries[i]);
    ReleaseModuleWhenDone();
}

void TmsuxImageBook::DecodeAll()
{
    // Map keys are const pointers, so the cast is needed to decode; Decode erases nothing, which
    // keeps the iteration valid.
    for (auto& [bitmap, record] : FRecords)
        if (record.Pending) Decode(*const_cast<TgzBitmap*>(bitmap));
}

void TmsuxImageBook::Append(TRecord& R, const TEntry& E)
{
    // The entry's number is its position in the shared list; it is linked onto the end of the
    // bitmap's chain.
    const auto index = static_cast<uint32_t>(FEntries.size());
    FEntries.push_back(E);
    FEntries.back().Next = kNone;
    if (R.Last != kNone) FEntries[R.Last].Next = index;
    else R.First = index;
    R.Last = index;
}

uint32_t TmsuxImageBook::Book(TgzBitmap& B, const TgzColor* Key)
{
    TRecord& r = FRecords[&B];
    TEntry e;
    e.IsCheck = Key != nullptr;
    e.Key = Key ? *Key : 0;
    // A decoded bitmap is checked now, against its flags as they are now.
    if (!r.Pending) Run(B, e);
    Append(r, e);
    return r.Last;
}

TmsuxImageBook::TCheck TmsuxImageBook::Answer(TgzBitmap& B, uint32_t Number)
{
    Decode(B);
    // A number outside the list answers with every flag false.
    return Number < FEntries.size() ? FEntries[Number].Outcome : TCheck{};
}

void TmsuxImageBook::ForgetAnswers()
{
    // The numbers handed out before this become meaningless, since the list is rebuilt.
    std::vector<TEntry> old = std::move(FEntries);
    FEntries.clear();
    for (auto& [bitmap, record] : FRecords) {
        const uint32_t first = record.First;
        record.First = record.Last = kNone;
        // A decoded bitmap keeps no entries at all.
        if (!record.Pending) continue;
        for (uint32_t i = first; i != kNone; i = old[i].Next) {
            if (!old[i].IsCheck) continue;
            bool seen = false;
            // Only the first check of each key survives and looks are dropped; keys A, B, A become
            // A, B.
            for (uint32_t k = record.First; k != kNone && !seen; k = FEntries[k].Next)
                seen = FEntries[k].Key == old[i].Key;
            if (!seen) Append(record, old[i]);
        }
    }
}

void TmsuxImageBook::Clear()
{
    FRecords.clear();
    FEntries.clear();
    FPendingCount = 0;
    FModule.reset();
}

void TmsuxImageBook::ReleaseModuleWhenDone()
{
    if (FPendingCount == 0) FModule.reset();
}
