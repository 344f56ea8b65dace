#pragma once
// How many of the platform's objects are alive right now: device contexts, bitmaps, realised
// fonts, regions and windows. A soak compares two counts to prove that nothing piles up; a leak
// of one of these is what makes a long-running program slow down or run out.
//
// An object is counted by holding a TLiveObject member of its kind: constructing or copying the
// owner counts one more, destroying it one less. The member is empty, so the owner keeps its
// size; the counts are atomic, so an owner may live on any thread.
#include <atomic>
#include <cstdint>

enum class TLiveObjectKind { DeviceContext, Bitmap, Font, Region, Window, Count };

struct TLiveObjectCounts {
    int64_t DeviceContexts = 0;
    int64_t Bitmaps = 0;
    int64_t Fonts = 0;
    int64_t Regions = 0;
    int64_t Windows = 0;
    friend bool operator==(const TLiveObjectCounts&, const TLiveObjectCounts&) = default;
};

TLiveObjectCounts LiveObjectCounts();

namespace live_objects_detail {
// Constant-initialised, so objects made by other statics' initialisers are counted too.
inline constinit std::atomic<int64_t> Counters[static_cast<int>(TLiveObjectKind::Count)]{};
}  // namespace live_objects_detail

template <TLiveObjectKind Kind>
class TLiveObject {
public:
    TLiveObject() noexcept { Count().fetch_add(1, std::memory_order_relaxed); }
    TLiveObject(const TLiveObject&) noexcept : TLiveObject() {}
    TLiveObject& operator=(const TLiveObject&) noexcept { return *this; }
    ~TLiveObject() { Count().fetch_sub(1, std::memory_order_relaxed); }
    // Equal whatever they count, so that owners keep their defaulted comparisons.
    friend bool operator==(const TLiveObject&, const TLiveObject&) noexcept { return true; }

private:
    static std::atomic<int64_t>& Count() { return live_objects_detail::Counters[static_cast<int>(Kind)]; }
};
