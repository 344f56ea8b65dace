// SPDX-License-Identifier: MIT
#include "platform/pixel_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t Fill = 0xFF000000u;

// Each pixel's own value, so that a pixel moved to another place shows.
uint32_t Mark(int32_t x, int32_t y)
{
    return 0xFF000000u | (static_cast<uint32_t>(y) << 12) | static_cast<uint32_t>(x);
}

void MarkAll(const TPixelStore& s)
{
    for (int32_t y = 0; y < s.Height(); ++y)
        for (int32_t x = 0; x < s.Width(); ++x) s.Row(y)[x] = Mark(x, y);
}

// Pixels inside `kept` (the part of every earlier size that stayed) keep their marks, every
// other one is the fill; the first wrong one is named.
std::string Check(const TPixelStore& s, int32_t keptWidth, int32_t keptHeight)
{
    for (int32_t y = 0; y < s.Height(); ++y)
        for (int32_t x = 0; x < s.Width(); ++x) {
            const uint32_t want = x < keptWidth && y < keptHeight ? Mark(x, y) : Fill;
            if (s.View().At(x, y) != want)
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
                       std::to_string(s.View().At(x, y));
        }
    return {};
}

}  // namespace

TEST(PixelStore, ASizeChangeKeepsThePixelsInPlaceAndFillsOnlyWhatItUncovers)
{
    struct TStep {
        int32_t Width, Height;
    };
    const struct {
        const char* Name;
        std::vector<TStep> Sizes;
    } cases[] = {
        {"wider and taller", {{40, 30}, {45, 34}}},
        {"narrower and shorter", {{40, 30}, {33, 21}}},
        {"wider, shorter", {{40, 30}, {48, 20}}},
        // Pixels left beyond a smaller size must not come back when it grows again.
        {"shrunk then grown within the room", {{400, 300}, {460, 330}, {300, 200}, {460, 330}}},
        {"grown past the room", {{40, 30}, {41, 31}, {200, 150}}},
        {"to nothing and back", {{40, 30}, {0, 0}, {40, 30}}},
    };
    for (const auto& c : cases) {
        TPixelStore store;
        store.Resize(c.Sizes[0].Width, c.Sizes[0].Height, Fill);
        MarkAll(store);
        int32_t keptWidth = store.Width(), keptHeight = store.Height();
        for (size_t i = 1; i < c.Sizes.size(); ++i) {
            store.Resize(c.Sizes[i].Width, c.Sizes[i].Height, Fill);
            keptWidth = std::min(keptWidth, store.Width());
            keptHeight = std::min(keptHeight, store.Height());
            ASSERT_EQ(store.Width(), c.Sizes[i].Width) << c.Name;
            ASSERT_EQ(store.Height(), c.Sizes[i].Height) << c.Name;
            EXPECT_EQ(Check(store, keptWidth, keptHeight), "") << c.Name << ", step " << i;
        }
    }
}

TEST(PixelStore, AFewPixelsMoreOrLessNeitherMoveNorRefillThePixels)
{
    TPixelStore store;
    store.Resize(400, 300, Fill);
    EXPECT_EQ(store.Capacity(), 400u * 300u) << "a store never resized holds no room";
    store.Resize(404, 306, Fill);  // the first change makes room
    const uint32_t* bits = store.View().Bits;
    const size_t capacity = store.Capacity();
    for (const auto& [w, h] : {std::pair{420, 330}, {390, 290}, {440, 330}, {404, 306}}) {
        store.Resize(w, h, Fill);
        EXPECT_EQ(store.View().Bits, bits) << w << "x" << h;
        EXPECT_EQ(store.Capacity(), capacity) << w << "x" << h;
    }
    // A window made far smaller gives its memory back.
    store.Resize(100, 80, Fill);
    EXPECT_LT(store.Capacity(), capacity / 4);
}
