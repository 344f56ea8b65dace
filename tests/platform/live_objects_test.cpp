// SPDX-License-Identifier: MIT
// The platform's live-object counts follow every way an object comes and goes: windows with
// their back buffers and shapes, the DCs handed out with their clip regions, realised fonts, and
// the bitmaps made above the platform that report themselves.
#include "platform/live_objects.h"

#include <gtest/gtest.h>

#include "platform/dc.h"
#include "platform/font.h"
#include "platform/messages.h"
#include "platform/region.h"
#include "platform/window_dc.h"
#include "tests/support/headless_window_test.h"

namespace {

class LiveObjectsTest : public THeadlessWindowTest {};

}  // namespace

TEST_F(LiveObjectsTest, WindowsCountThemselvesTheirBackBuffersAndTheirShapes)
{
    const TLiveObjectCounts start = LiveObjectCounts();
    HWND top = MakeWindow(WS_CAPTION | WS_VISIBLE, {10, 10, 110, 90});
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, {5, 5, 25, 25}, top);
    Pump();
    TLiveObjectCounts shown = LiveObjectCounts();
    EXPECT_EQ(shown.Windows, start.Windows + 2);
    EXPECT_EQ(shown.Bitmaps, start.Bitmaps + 1) << "one back buffer per top-level window";
    const TRegion shape = TRegion::FromRoundRect({0, 0, 100, 80}, 20, 20);
    ASSERT_TRUE(SetWindowRgn(top, &shape, true));
    EXPECT_EQ(LiveObjectCounts().Regions, shown.Regions + 1);
    ASSERT_TRUE(SetWindowRgn(top, nullptr, true));
    EXPECT_EQ(LiveObjectCounts().Regions, shown.Regions);
    DestroyWindow(child);
    EXPECT_EQ(LiveObjectCounts().Windows, start.Windows + 1);
    DestroyWindow(top);
    Pump();
    EXPECT_EQ(LiveObjectCounts(), start);
}

TEST_F(LiveObjectsTest, DeviceContextsCountUntilReleasedWithTheirClipRegions)
{
    HWND top = MakeWindow(WS_CAPTION | WS_VISIBLE, {10, 10, 110, 90});
    Pump();
    const TLiveObjectCounts start = LiveObjectCounts();
    TDeviceContext* client = GetDC(top);
    TDeviceContext* screen = GetDC({});
    ASSERT_NE(client, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(LiveObjectCounts().DeviceContexts, start.DeviceContexts + 2);
    const TRegion clip(TRect{0, 0, 5, 5});
    client->SelectClipRgn(&clip);
    EXPECT_EQ(LiveObjectCounts().Regions, start.Regions + 1);
    ReleaseDC(top, client);
    ReleaseDC({}, screen);
    EXPECT_EQ(LiveObjectCounts(), start);
    DestroyWindow(top);
}

TEST_F(LiveObjectsTest, FontsAreCountedOncePerDescriptionAndBitmapsAsTheyReport)
{
    TLogFont lf;
    lf.FaceName = "DejaVu Sans";
    lf.Height = -37;  // a size no other test asks for, so this makes a new font
    const TLiveObjectCounts start = LiveObjectCounts();
    TFontRef first = TRealisedFont::Create(lf);
    TFontRef again = TRealisedFont::Create(lf);
    EXPECT_EQ(first, again);
    EXPECT_EQ(LiveObjectCounts().Fonts, start.Fonts + 1);
    NoteBitmapMade();
    EXPECT_EQ(LiveObjectCounts().Bitmaps, start.Bitmaps + 1);
    NoteBitmapGone();
    EXPECT_EQ(LiveObjectCounts().Bitmaps, start.Bitmaps);
}
