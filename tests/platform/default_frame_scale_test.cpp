// SPDX-License-Identifier: MIT
// The default frame at the desktop's scale on the headless backend: its caption buttons are
// sized by the scaled metrics, and the glyphs on them are drawn at the same scale, not left at
// their 96-dpi size in the middle of a doubled button.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/display_scale.h"
#include "platform/system_metrics.h"
#include "platform/window_manager.h"
#include "tests/support/headless_window_test.h"

namespace {

constexpr UINT kCaptionButtonsStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE;

// The bounds of Area's pixels in the button-text colour (empty without any).
TRect GlyphInk(const TPixelView& Screen, const TRect& Area)
{
    const uint32_t ink = GetSysColor(COLOR_BTNTEXT) & 0xFFFFFF;
    TRect r{Area.Right, Area.Bottom, Area.Left, Area.Top};
    for (int32_t y = Area.Top; y < Area.Bottom; ++y)
        for (int32_t x = Area.Left; x < Area.Right; ++x) {
            if ((Screen.At(x, y) & 0xFFFFFF) != ink) continue;
            r = Rect(std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1), std::max(r.Bottom, y + 1));
        }
    return r.IsEmpty() ? TRect{} : r;
}

class DefaultFrameAtScale : public THeadlessWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        setenv("QX5_SCALE", GetParam(), 1);
        THeadlessWindowTest::SetUp();
    }
    void TearDown() override
    {
        THeadlessWindowTest::TearDown();
        unsetenv("QX5_SCALE");
    }
    double Scale() const { return std::strtod(GetParam(), nullptr); }
};

TEST_P(DefaultFrameAtScale, CaptionButtonGlyphsGrowWithTheirButtons)
{
    ASSERT_DOUBLE_EQ(DisplayScale(), Scale());
    const TRect bounds = Bounds(100, 100, ScaleLength(300), ScaleLength(200));
    const HWND h = MakeWindow(kCaptionButtonsStyle, bounds);
    ASSERT_TRUE(h);
    Pump();
    const TNonClientLayout layout = DefaultNonClientLayout(kCaptionButtonsStyle, 0, bounds.Width(), bounds.Height());
    const TPixelView screen = Backend->Screen();
    struct Case {
        const char* Button;
        TRect Rect;
        int Width, Height;  // the glyph's ink at 96 dpi
    };
    const Case cases[] = {
        {"close", layout.CloseButton, 8, 7},
        {"maximize", layout.MaxButton, 9, 8},
        {"minimize", layout.MinButton, 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        ASSERT_FALSE(c.Rect.IsEmpty());
        EXPECT_NEAR(c.Rect.Height(), 14 * Scale(), 1);
        // Inside the button's two-pixel bevel, whose dark edge would count as ink.
        const TRect face = OffsetRect(Rect(c.Rect.Left + 2, c.Rect.Top + 2, c.Rect.Right - 2, c.Rect.Bottom - 2),
                                      bounds.Left, bounds.Top);
        const TRect ink = GlyphInk(screen, face);
        ASSERT_FALSE(ink.IsEmpty());
        EXPECT_NEAR(ink.Width(), c.Width * Scale(), Scale());
        EXPECT_NEAR(ink.Height(), c.Height * Scale(), Scale());
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, DefaultFrameAtScale, ::testing::Values("1", "1.5", "2"),
                         [](const ::testing::TestParamInfo<const char*>& Info) {
                             std::string name = Info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return "x" + name;
                         });

}  // namespace
