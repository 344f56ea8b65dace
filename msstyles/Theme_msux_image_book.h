#pragma once
// The bitmaps of a visual-style theme decoded on first use, and the colour-key checks its
// section objects ask of them. A load binds hundreds of images that a program may never draw;
// their headers are checked at once, their pixels decoded only when an object that shows them
// is drawn or asked whether it is transparent, and kept after.
//
// The objects' transparency follows from checks made in load order (a check keys out the
// pixels near a colour, and a bitmap already found transparent is not checked again), so every
// check is booked in that order and answered as it would have been answered at once: a pending
// bitmap runs all its booked checks when decoded, a decoded one runs each when it is booked.
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "graphics/Gz_color.h"
#include "platform/types.h"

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

    // Keeps the module the pending bitmaps' data lies in until the last of them is decoded.
    void KeepModule(std::unique_ptr<TResourceModule> Module);
    // Bitmap B (empty) gets its pixels from Data, a bitmap resource whose header has been
    // checked, on first use; Size is what the header gives.
    void AddPending(TgzBitmap& B, std::span<const uint8_t> Data, TPoint Size);
    bool IsPending(const TgzBitmap& B) const;
    // The bitmap's width and height, from the header while it is pending.
    TPoint SizeOf(const TgzBitmap& B) const;
    // Decodes a pending bitmap and runs the checks booked on it so far.
    void Decode(TgzBitmap& B);
    void DecodeAll();

    // Books a check of B against Key (a look at B's flags when Key is absent) after all those
    // booked before; answers its number for Answer.
    uint32_t Book(TgzBitmap& B, const TgzColor* Key);
    // The outcome of check Number of B, decoding B when it is pending.
    TCheck Answer(TgzBitmap& B, uint32_t Number);

    // Drops the answers, for the objects that asked are gone (a theme rebuilds all its objects
    // at once). A pending bitmap keeps the first check of each key: the checks still run when
    // it is decoded, and one with a key checked before it can change nothing.
    void ForgetAnswers();
    // Forgets every bitmap; the module goes with them.
    void Clear();

private:
    struct TEntry {
        bool IsCheck = false;
        TgzColor Key = 0;
        TCheck Outcome;
    };
    struct TRecord {
        std::span<const uint8_t> Data;  // while pending
        TPoint Size{};
        bool Pending = false;
        std::vector<TEntry> Entries;
    };
    // Runs one booked entry on a decoded bitmap.
    static void Run(TgzBitmap& B, TEntry& E);
    void ReleaseModuleWhenDone();

    std::unordered_map<const TgzBitmap*, TRecord> FRecords;
    size_t FPendingCount = 0;
    std::unique_ptr<TResourceModule> FModule;
};
