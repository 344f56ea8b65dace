// SPDX-License-Identifier: MIT
#pragma once
// The bitmaps of a visual-style theme decoded on first use, and the colour-key checks its
// section objects ask of them. A load binds hundreds of images that a program may never draw;
// each is looked up in the module and decoded only when an object that shows it is drawn or
// asked whether it is transparent, and kept after. A damaged or missing one stays empty, as it
// did when every image was decoded at load (an image never refused a load).
//
// The objects' transparency follows from checks made in load order (a check keys out the
// pixels near a colour, and a bitmap already found transparent is not checked again), so every
// check is booked in that order and answered as it would have been answered at once: a pending
// bitmap runs all its booked checks when decoded, a decoded one runs each when it is booked.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "graphics/Gz_color.h"

class TgzBitmap;
class TResourceModule;

class TmsuxImageBook {
public:
    // What a bitmap was when a booked check or look came to it.
    struct TCheck {
        bool TransparentBefore = false;
        bool TransparentAfter = false;
        bool AlphaBlend = false;
    };

    TmsuxImageBook();
    ~TmsuxImageBook();
    TmsuxImageBook(TmsuxImageBook&&) noexcept;
    TmsuxImageBook& operator=(TmsuxImageBook&&) noexcept;

    // The module the pending bitmaps are read from, kept until the last of them is decoded
    // (ModuleLoaded lets it go at once when none is pending).
    void KeepModule(std::unique_ptr<TResourceModule> Module);
    void ModuleLoaded();
    const TResourceModule* Module() const { return FModule.get(); }
    // Bitmap B (empty) gets the pixels of the module's bitmap of its name on first use.
    void AddPending(TgzBitmap& B);
    bool IsPending(const TgzBitmap& B) const;
    // Decodes a pending bitmap and runs the checks booked on it so far.
    void Decode(TgzBitmap& B);
    void DecodeAll();

    // Books a check of B against Key (a look at B's flags when Key is absent) after all those
    // booked on B before; answers its number for Answer.
    uint32_t Book(TgzBitmap& B, const TgzColor* Key);
    // The outcome of check Number, booked on B, decoding B when it is pending.
    TCheck Answer(TgzBitmap& B, uint32_t Number);

    // Drops the answers, for the objects that asked are gone (a theme rebuilds all its objects
    // at once). A pending bitmap keeps the first check of each key: the checks still run when
    // it is decoded, and one with a key checked before it can change nothing.
    void ForgetAnswers();
    // Forgets every bitmap; the module goes with them.
    void Clear();

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    // The entries of all bitmaps in one list, each bitmap's chained in the order booked.
    struct TEntry {
        bool IsCheck = false;
        TgzColor Key = 0;
        TCheck Outcome;
        uint32_t Next = kNone;
    };
    struct TRecord {
        bool Pending = false;
        uint32_t First = kNone, Last = kNone;
    };
    void Append(TRecord& R, const TEntry& E);
    // Runs one booked entry on a decoded bitmap.
    static void Run(TgzBitmap& B, TEntry& E);
    void ReleaseModuleWhenDone();

    std::unordered_map<const TgzBitmap*, TRecord> FRecords;
    std::vector<TEntry> FEntries;
    size_t FPendingCount = 0;
    std::unique_ptr<TResourceModule> FModule;
};
