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
    TRecord& r = FRecords[&B];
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
    r.Pending = false;
    --FPendingCount;
    for (TEntry& e : r.Entries) Run(B, e);
    ReleaseModuleWhenDone();
}

void TmsuxImageBook::DecodeAll()
{
    for (auto& [bitmap, record] : FRecords)
        if (record.Pending) Decode(*const_cast<TgzBitmap*>(bitmap));
}

uint32_t TmsuxImageBook::Book(TgzBitmap& B, const TgzColor* Key)
{
    TRecord& r = FRecords[&B];
    TEntry e;
    e.IsCheck = Key != nullptr;
    e.Key = Key ? *Key : 0;
    // A decoded bitmap is checked now, against its flags as they are now.
    if (!r.Pending) Run(B, e);
    r.Entries.push_back(e);
    return static_cast<uint32_t>(r.Entries.size() - 1);
}

TmsuxImageBook::TCheck TmsuxImageBook::Answer(TgzBitmap& B, uint32_t Number)
{
    Decode(B);
    const auto found = FRecords.find(&B);
    if (found == FRecords.end() || Number >= found->second.Entries.size()) return {};
    return found->second.Entries[Number].Outcome;
}

void TmsuxImageBook::ForgetAnswers()
{
    for (auto& [bitmap, record] : FRecords) {
        if (!record.Pending) {
            record.Entries.clear();
            continue;
        }
        std::vector<TEntry> kept;
        for (const TEntry& e : record.Entries) {
            if (!e.IsCheck) continue;
            bool seen = false;
            for (const TEntry& k : kept) seen = seen || k.Key == e.Key;
            if (!seen) kept.push_back(e);
        }
        record.Entries = std::move(kept);
    }
}

void TmsuxImageBook::Clear()
{
    FRecords.clear();
    FPendingCount = 0;
    FModule.reset();
}

void TmsuxImageBook::ReleaseModuleWhenDone()
{
    if (FPendingCount == 0) FModule.reset();
}
