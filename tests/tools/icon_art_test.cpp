// SPDX-License-Identifier: MIT
// The updater's icon at every size it is installed in: a transparent background, the handset's
// dark body and the green badge where they belong.
#include "tools/icon/icon_art.h"

#include <gtest/gtest.h>

TEST(UpdaterIcon, EverySizeShowsTheHandsetAndTheBadge)
{
    for (const int size : UpdaterIconSizes) {
        SCOPED_TRACE(size);
        const auto pixels = DrawUpdaterIcon(size);
        ASSERT_EQ(pixels.size(), static_cast<size_t>(size) * size);
        auto at = [&](double x, double y) {
            return pixels[static_cast<size_t>(y * size) * size + static_cast<size_t>(x * size)];
        };
        EXPECT_EQ(at(0.02, 0.02) >> 24, 0u) << "corner";
        EXPECT_EQ(at(0.90, 0.05) >> 24, 0u) << "beside the handset";
        const uint32_t body = at(0.25, 0.50);
        EXPECT_EQ(body >> 24, 0xFFu);
        EXPECT_LT((body >> 16) & 0xFF, 0x60u) << "the dark body, " << std::hex << body;
        const uint32_t badge = at(0.56, 0.62);  // green ring, left of the arrow
        EXPECT_EQ(badge >> 24, 0xFFu);
        EXPECT_GT((badge >> 8) & 0xFF, (badge >> 16) & 0xFF) << std::hex << badge;
    }
}
