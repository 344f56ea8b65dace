// SPDX-License-Identifier: MIT
// The stored Aqua frame at the desktop's scale on the headless backend, read as the program
// shows it: the window's shape against the pixels the frame paints, and the caption bar right
// of the buttons, which the skin cuts from the same strip as the buttons and the corner.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/scale_param_name.h"

#include "controls/Gz_form.h"
#include "platform/display_scale.h"
#include "platform/window.h"
#include "resources/Stored_aqua.h"  // links the stored theme the support reader reads
#include "tests/support/skinned_form_test.h"
#include "tests/support/stored_aqua_theme.h"

namespace {

// Nothing the frame paints has this colour: what keeps it, the frame left alone.
constexpr uint32_t kUnpainted = 0xFF123456;

class AquaFrameAtScale : public TSkinnedFormTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        setenv("QX5_SCALE", GetParam(), 1);
        TSkinnedFormTest::SetUp();
        ASSERT_TRUE(UseStoredAquaTheme());
        MakeSkinned("QX5 軟體更新程式", {100, 80, ScaleLength(400), ScaleLength(300)}, [](TGzForm& Skin) {
            Skin.SetBorderIcons({kbiClose, kbiMinimize, kbiMaximize});
        });
    }
    void TearDown() override
    {
        TSkinnedFormTest::TearDown();
        unsetenv("QX5_SCALE");
    }
    // The window's pixels with the frame painted over kUnpainted, row by row.
    std::vector<uint32_t> PaintedFrame()
    {
        TWindowSurface s;
        EXPECT_TRUE(GetWindowSurface(Handle(), true, s));
        const int w = Skin->WindowWidth(), h = Skin->WindowHeight();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) s.View.At(s.Origin.X + x, s.Origin.Y + y) = kUnpainted;
        Skin->UpdateNonClientArea();
        std::vector<uint32_t> px;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px.push_back(s.View.At(s.Origin.X + x, s.Origin.Y + y));
        return px;
    }
    // Every frame pixel whose place in the shape disagrees with whether the frame paints it: a
    // shaped-in pixel left unpainted, or painted clear (alpha 0, which the screen shows black),
    // shows no part of the frame; a painted one shaped out is a hole to the desktop.
    std::vector<std::string> ShapeMismatches()
    {
        const std::vector<uint32_t> px = PaintedFrame();
        TRegion shape;
        EXPECT_NE(GetWindowRgn(Handle(), shape), NULLREGION);
        const TRect client = Skin->GetClientBounds();
        const int w = Skin->WindowWidth();
        std::vector<std::string> wrong;
        for (size_t i = 0; i < px.size(); ++i) {
            const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
            if (client.Contains({x, y})) continue;
            const bool painted = px[i] != kUnpainted && (px[i] >> 24) != 0, shaped = shape.ContainsPoint(x, y);
            if (painted != shaped) {
                char value[12];
                std::snprintf(value, sizeof value, " %08x", px[i]);
                wrong.push_back(std::to_string(x) + "," + std::to_string(y) + (shaped ? " unpainted" : " a hole") +
                                value);
            }
        }
        return wrong;
    }
    void Deactivate()
    {
        SetActiveWindow(MakeWindow(WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, {600, 500, 700, 600}));
        Pump();
        ASSERT_FALSE(Skin->FrameActive());
    }
};

std::string Listed(const std::vector<std::string>& Items)
{
    std::string s;
    for (size_t i = 0; i < Items.size() && i < 12; ++i) s += Items[i] + "; ";
    return s;
}

TEST_P(AquaFrameAtScale, TheShapeIsExactlyWhatTheFramePaints)
{
    ASSERT_TRUE(Skin->FrameActive());
    const std::vector<std::string> active = ShapeMismatches();
    EXPECT_TRUE(active.empty()) << active.size() << " active: " << Listed(active);
    Deactivate();
    const std::vector<std::string> inactive = ShapeMismatches();
    EXPECT_TRUE(inactive.empty()) << inactive.size() << " inactive: " << Listed(inactive);
}

// Luminance, weighted as the eye weighs the channels, in 0 .. 255 * 1000.
int Luma(uint32_t C) { return 299 * int((C >> 16) & 0xFF) + 587 * int((C >> 8) & 0xFF) + 114 * int(C & 0xFF); }

// The caption right of the close button to the window's right edge is one smooth strip at 1:
// at any scale no column in it may be darker than both its neighbours by more than rounding
// gives, the line a neighbouring piece's pixels draw when they bleed into a piece's edge.
TEST_P(AquaFrameAtScale, TheCaptionRightOfTheButtonsHasNoDarkColumn)
{
    const std::vector<uint32_t> px = PaintedFrame();
    const int w = Skin->WindowWidth();
    const TRect close = Skin->GetCaptionButtonRect(kbiClose);
    ASSERT_FALSE(close.IsEmpty());
    const TRect client = Skin->GetClientBounds();
    // The caption's rows, clear of its top and bottom edge lines; the columns from the close
    // button to the right border, whose own dark edge is its last column or two.
    const int right = client.Right;
    std::vector<std::string> dips;
    for (int y = close.Top + ScaleLength(3); y < close.Bottom - ScaleLength(3); ++y)
        for (int x = close.Right + 1; x + 1 < right; ++x) {
            const int at = Luma(px[size_t(y) * w + x]);
            const int left = Luma(px[size_t(y) * w + x - 1]), next = Luma(px[size_t(y) * w + x + 1]);
            // Eight levels: the strip's own gradient runs down the rows, not along them.
            if (at < left - 8000 && at < next - 8000) dips.push_back(std::to_string(x) + "," + std::to_string(y));
        }
    EXPECT_TRUE(dips.empty()) << dips.size() << " dark pixels, close button " << close.Left << ".." << close.Right
                              << ", border at " << right << ": " << Listed(dips);
}

INSTANTIATE_TEST_SUITE_P(Scales, AquaFrameAtScale, ::testing::Values("1", "1.25", "1.5", "1.75", "2", "2.5"),
                         ScaleParamName);

}  // namespace
