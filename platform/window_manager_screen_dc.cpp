// SPDX-License-Identifier: MIT
// Device contexts on the screen (GetDC(nullptr)): a copy of the composed screen to read and draw
// on; only the pixels that drawing changed go back onto the screen, so a DC held for long does
// not paint an old picture over windows that repainted since.
#include "platform/window_manager.h"

#include <algorithm>

namespace {

// Runs of pixels that differ between the two pictures, one rectangle per run.
std::vector<TRect> ChangedRuns(const std::vector<uint32_t>& now, const std::vector<uint32_t>& before, int32_t width,
                               int32_t height)
{
    std::vector<TRect> runs;
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* a = now.data() + static_cast<size_t>(y) * width;
        const uint32_t* b = before.data() + static_cast<size_t>(y) * width;
        if (std::equal(a, a + width, b)) continue;
        for (int32_t x = 0; x < width;) {
            if (a[x] == b[x]) {
                ++x;
                continue;
            }
            const int32_t start = x;
            while (x < width && a[x] != b[x]) ++x;
            runs.push_back({start, y, x, y + 1});
        }
    }
    return runs;
}

}  // namespace

TDeviceContext* TWindowManager::OpenScreenDC()
{
    const TRect area = BoundsOfMonitors(Backend->Monitors());
    if (area.IsEmpty()) return nullptr;
    // What the windows drew so far is on the screen before it is read.
    Present();
    TScreenDC screen;
    screen.Area = area;
    screen.Pixels.assign(static_cast<size_t>(area.Width()) * static_cast<size_t>(area.Height()), 0);
    const TPixelView view{screen.Pixels.data(), area.Width(), area.Height(), area.Width()};
    if (!Backend->ReadScreen(area, view)) return nullptr;
    screen.Shown = screen.Pixels;
    // Device (0, 0) is the screen's (0, 0), which need not be the virtual screen's corner.
    screen.Dc = std::make_unique<TDeviceContext>(view, TPoint{-area.Left, -area.Top});
    ScreenDCs.push_back(std::move(screen));
    return ScreenDCs.back().Dc.get();
}

void TWindowManager::FlushScreenDC(TScreenDC& screen)
{
    const int32_t width = screen.Area.Width(), height = screen.Area.Height();
    const std::vector<TRect> runs = ChangedRuns(screen.Pixels, screen.Shown, width, height);
    if (runs.empty()) return;
    Backend->WriteScreen({screen.Pixels.data(), width, height, width}, screen.Area.TopLeft(), runs);
    for (const TRect& r : runs)
        std::copy(screen.Pixels.begin() + static_cast<ptrdiff_t>(r.Top) * width + r.Left,
                  screen.Pixels.begin() + static_cast<ptrdiff_t>(r.Top) * width + r.Right,
                  screen.Shown.begin() + static_cast<ptrdiff_t>(r.Top) * width + r.Left);
}

bool TWindowManager::CloseScreenDC(TDeviceContext* dc)
{
    auto it = std::find_if(ScreenDCs.begin(), ScreenDCs.end(), [&](const TScreenDC& s) { return s.Dc.get() == dc; });
    if (it == ScreenDCs.end()) return false;
    FlushScreenDC(*it);
    ScreenDCs.erase(it);
    return true;
}
