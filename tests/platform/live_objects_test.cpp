// The platform's live-object counts follow every way an object comes and goes: made, copied,
// moved and destroyed regions and device contexts, realised fonts, back buffers and windows.
#include "platform/live_objects.h"

#include <optional>
#include <utility>

#include <gtest/gtest.h>

#include "platform/dc.h"
#include "platform/font.h"
#include "platform/region.h"
#include "platform/window_dc.h"
#include "tests/support/headless_window_test.h"

namespace {

class LiveObjectsTest : public THeadlessWindowTest {};

}  // namespace

TEST_F(LiveObjectsTest, RegionsAndDeviceContextsAreCountedWhileTheyLive)
{
    const TLiveObjectCounts start = LiveObjectCounts();
    {
        TRegion a(TRect{0, 0, 4, 4});
        TRegion b = a;
        TRegion c = std::move(b);  // a moved-from region is still an object until it is destroyed
        std::optional<TRegion> d;
        d = c;
        EXPECT_EQ(LiveObjectCounts().Regions, start.Regions + 4);
        d.reset();
        EXPECT_EQ(LiveObjectCounts().Regions, start.Regions + 3);
        TDeviceContext dc;
        TDeviceContext copy = dc;
        EXPECT_EQ(LiveObjectCounts().DeviceContexts, start.DeviceContexts + 2);
    }
    EXPECT_EQ(LiveObjectCounts(), start);
}

TEST_F(LiveObjectsTest, AWindowCountsItselfItsBackBufferAndItsDeviceContexts)
{
    const TLiveObjectCounts start = LiveObjectCounts();
    HWND top = MakeWindow(WS_CAPTION | WS_VISIBLE, {10, 10, 110, 90});
    HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, {5, 5, 25, 25}, top);
    Pump();
    const TLiveObjectCounts shown = LiveObjectCounts();
    EXPECT_EQ(shown.Windows, start.Windows + 2);
    EXPECT_EQ(shown.Bitmaps, start.Bitmaps + 1) << "one back buffer per top-level window";
    TDeviceContext* dc = GetDC(child);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(LiveObjectCounts().DeviceContexts, shown.DeviceContexts + 1);
    ReleaseDC(child, dc);
    EXPECT_EQ(LiveObjectCounts().DeviceContexts, shown.DeviceContexts);
    DestroyWindow(top);
    Pump();
    EXPECT_EQ(LiveObjectCounts().Windows, start.Windows);
    EXPECT_EQ(LiveObjectCounts().Bitmaps, start.Bitmaps);
}

TEST_F(LiveObjectsTest, RealisedFontsAreCountedOncePerDescription)
{
    TLogFont lf;
    lf.FaceName = "DejaVu Sans";
    lf.Height = -37;  // a size no other test asks for, so this makes a new font
    const int64_t before = LiveObjectCounts().Fonts;
    TFontRef first = TRealisedFont::Create(lf);
    TFontRef again = TRealisedFont::Create(lf);
    EXPECT_EQ(first, again);
    EXPECT_EQ(LiveObjectCounts().Fonts, before + 1);
}
