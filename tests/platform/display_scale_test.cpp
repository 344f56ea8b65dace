// SPDX-License-Identifier: MIT
#include "platform/display_scale.h"

#include "platform/font.h"
#include "platform/headless_backend.h"
#include "platform/system_metrics.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Checks how the display scale is chosen from QX5_SCALE, GDK_SCALE and Xft.dpi, how lengths are
// rounded at a given scale, and how a headless window system started with QX5_SCALE set reports
// scaled metrics and font sizes. ChooseDisplayScale is tested as a pure function of the three
// values. SetDisplayScale and StartWindowSystem change process-wide state, so each test returns
// the scale to 1.0 or stops the window system before the next test runs.
struct TScaleCase {
    const char* Qx5;
    const char* Gdk;
    const char* Dpi;
    double Scale;
    bool Complains;
};

TEST(DisplayScale, ChosenFromTheFirstSourceSet)
{
    // Each row gives the three sources in priority order, then the expected scale and whether a
    // complaint is expected. Dpi values map as dpi / 96 snapped to quarter steps, so 110 / 96 ≈
    // 1.146 becomes 1.25 without a complaint. Explicit scales are clamped to 1–4 with a complaint,
    // so 0.5 gives 1.0 and 9 gives 4.0.
    const TScaleCase cases[] = {
        {nullptr, nullptr, nullptr, 1.0, false},
        {"1.5", "3", "288", 1.5, false},  // QX5_SCALE wins
        {"", "2", "288", 2.0, false},     // an empty value counts as unset
        {nullptr, nullptr, "192", 2.0, false},
        {nullptr, nullptr, "144", 1.5, false},
        {nullptr, nullptr, "120", 1.25, false},
        {nullptr, nullptr, "110", 1.25, false},  // a dpi between steps is rounded without a word
        {nullptr, nullptr, "96", 1.0, false},
        {nullptr, nullptr, "72", 1.0, true},  // below the range
        {"1.3", nullptr, nullptr, 1.25, true},
        {"1.4", nullptr, nullptr, 1.5, true},
        {"0.5", nullptr, nullptr, 1.0, true},
        {"9", nullptr, nullptr, 4.0, true},
        {"4", nullptr, nullptr, 4.0, false},
        {nullptr, "1.5", nullptr, 2.0, true},  // GDK_SCALE takes whole numbers
        {nullptr, "2", nullptr, 2.0, false},
        {"big", "2", nullptr, 2.0, true},  // unreadable: said, and the next source counts
        {"-2", nullptr, "192", 2.0, true},
        {"2x", nullptr, nullptr, 1.0, true},
    };
    for (const TScaleCase& c : cases) {
        std::string complaint;
        // An unreadable value such as "big" or "-2" is reported, and the next source is tried.
        // "2x" has no source after it, so the scale falls back to 1.0.
        const double scale = ChooseDisplayScale({c.Qx5, c.Gdk, c.Dpi}, complaint);
        const std::string where = std::string("QX5_SCALE=") + (c.Qx5 ? c.Qx5 : "-") +
                                  " GDK_SCALE=" + (c.Gdk ? c.Gdk : "-") + " Xft.dpi=" + (c.Dpi ? c.Dpi : "-");
        EXPECT_DOUBLE_EQ(scale, c.Scale) << where;
        EXPECT_EQ(!complaint.empty(), c.Complains) << where << ": " << complaint;
        // Besides being present or absent as expected, a complaint must fit on a single line.
        EXPECT_EQ(complaint.find('\n'), std::string::npos) << where;
    }
}

TEST(DisplayScale, LengthsRoundHalfAwayFromZero)
{
    struct TLengthCase {
        double Scale;
        int32_t Length, Scaled;
    };
    // Products ending in .5 round away from zero: 1.5 × 13 = 19.5 gives 20, 1.5 × -3 = -4.5 gives
    // -5, and 1.25 × 22 = 27.5 gives 28.
    const TLengthCase cases[] = {
        {1.0, 13, 13}, {1.5, 1, 2}, {1.5, 13, 20}, {1.5, -3, -5}, {1.25, 22, 28}, {2.0, 140, 280}, {1.75, 16, 28},
    };
    for (const TLengthCase& c : cases) {
        SetDisplayScale(c.Scale);
        EXPECT_EQ(ScaleLength(c.Length), c.Scaled) << c.Scale << " x " << c.Length;
    }
    // The scale is global, so it is reset to 1.0 for the tests that follow.
    SetDisplayScale(1.0);
}

// QX5_SCALE set for one test, as a user sets it before starting a program.
class TScaleEnvironment {
public:
    // The third argument 1 overwrites any existing value. The destructor removes the variable so
    // it does not carry into later tests.
    explicit TScaleEnvironment(const char* value) { setenv("QX5_SCALE", value, 1); }
    ~TScaleEnvironment() { unsetenv("QX5_SCALE"); }
};

TEST(DisplayScale, TheHeadlessWindowSystemTakesQx5Scale)
{
    {
        TScaleEnvironment env("2");
        StartWindowSystem(std::make_unique<THeadlessBackend>());
        EXPECT_DOUBLE_EQ(DisplayScale(), 2.0);
        // At scale 2, each unscaled metric doubles. The 16-pixel scroll bar width checked at scale
        // 1 below becomes 32, and a 9-point height of -12 becomes -24.
        EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 32);
        EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), 32);
        EXPECT_EQ(GetSystemMetrics(SM_CXDRAG), 8);
        // The headless monitor is 1024 x 768 at the scale; a screen size is not scaled again.
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 2048);
        EXPECT_EQ(GetSystemMetrics(SM_MOUSEPRESENT), 1);
        EXPECT_EQ(PointsToHeight(9), -24);
        EXPECT_EQ(HeightToPoints(-24), 9);
        StopWindowSystem();
    }
    // Once the variable is unset and the system is stopped, the scale reads 1.0 again, and a
    // restart gives unscaled values.
    EXPECT_DOUBLE_EQ(DisplayScale(), 1.0);
    StartWindowSystem(std::make_unique<THeadlessBackend>());
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
    EXPECT_EQ(PointsToHeight(9), -12);
    StopWindowSystem();
}

TEST(DisplayScale, TextAtTwiceTheScaleIsDrawnFromLargerGlyphs)
{
    TLogFont lf;
    lf.FaceName = "MS Sans Serif";
    lf.Height = PointsToHeight(8);
    // The 8-point size is measured before the system starts at scale 2. It is converted again
    // afterwards so that PointsToHeight sees the new scale; one pixel of slack allows for
    // rounding.
    const int32_t one = TRealisedFont::Create(lf)->PixelSize();
    TScaleEnvironment env("2");
    StartWindowSystem(std::make_unique<THeadlessBackend>());
    lf.Height = PointsToHeight(8);
    EXPECT_NEAR(TRealisedFont::Create(lf)->PixelSize(), 2 * one, 1);
    StopWindowSystem();
}

}  // namespace
