#include "platform/live_objects.h"

TLiveObjectCounts LiveObjectCounts()
{
    const auto get = [](TLiveObjectKind Kind) {
        return live_objects_detail::Counters[static_cast<int>(Kind)].load(std::memory_order_relaxed);
    };
    return {get(TLiveObjectKind::DeviceContext), get(TLiveObjectKind::Bitmap), get(TLiveObjectKind::Font),
            get(TLiveObjectKind::Region), get(TLiveObjectKind::Window)};
}
