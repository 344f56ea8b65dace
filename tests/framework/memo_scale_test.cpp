// SPDX-License-Identifier: MIT
// The memo at the desktop's scale on the headless backend: its text margin and caret, the
// scroll bar's arrows and raised edges and its own sunken edge are 96-dpi lengths at the scale,
// drawn as whole pixels, so that at 2 nothing of it is left at one pixel's width.
#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "framework/StdCtrls.h"
#include "platform/dc.h"
#include "platform/display_scale.h"
#include "platform/system_metrics.h"
#include "tests/support/framework_window_test.h"

namespace {

class MemoAtScale : public TFrameworkWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        setenv("QX5_SCALE", GetParam(), 1);
        TFrameworkWindowTest::SetUp();
        Application->CreateForm(Form);
        Form->SetClientSize(ScaleLength(400), ScaleLength(300));
        Memo = CreateOwned<TMemo>(*Form);
        Memo->SetParent(Form);
        Memo->SetBounds(ScaleLength(8), ScaleLength(8), ScaleLength(300), ScaleLength(200));
        Memo->SetScrollBars(ssVertical);
        Form->Show();
        Pump();
    }
    void TearDown() override
    {
        TFrameworkWindowTest::TearDown();
        unsetenv("QX5_SCALE");
    }
    uint32_t Pixel(TPoint Screen) const { return Backend->ScreenPixel(Screen) & 0xFFFFFF; }
    static uint32_t Sys(int Index) { return ColorToPixel(GetSysColor(Index)) & 0xFFFFFF; }
    // How many pixels from At on, one Step apart, have the colour.
    int Run(TPoint At, TPoint Step, uint32_t Colour) const
    {
        int n = 0;
        for (; n < 64 && Pixel(At) == Colour; ++n) At = Point(At.X + Step.X, At.Y + Step.Y);
        return n;
    }

    TForm* Form = nullptr;
    TMemo* Memo = nullptr;
};

TEST_P(MemoAtScale, CaretStandsAtTheScaledMarginWithAScaledWidth)
{
    Memo->SetFocus();
    Pump();
    ASSERT_TRUE(Memo->Focused());
    // Across the middle of the empty first line, only the caret is drawn in the text's colour.
    const int32_t y = Memo->Font()->Height() < 0 ? -Memo->Font()->Height() / 2 : Memo->Font()->Height() / 2;
    int32_t first = -1, width = 0;
    for (int32_t x = 0; x < Memo->ClientWidth(); ++x) {
        if (Pixel(Memo->ClientToScreen({x, y})) != Sys(COLOR_WINDOWTEXT)) continue;
        if (first < 0) first = x;
        ++width;
    }
    EXPECT_EQ(first, ScaleLength(2));
    EXPECT_EQ(width, ScaleLength(1));
}

TEST_P(MemoAtScale, ScrollBarArrowsAndEdgesAreDrawnAtTheScale)
{
    std::string text;
    for (int i = 0; i < 100; ++i) text += "line " + std::to_string(i) + "\r\n";
    Memo->SetText(text);
    Pump();
    const int32_t line = ScaleLength(1);
    // The bar stands right of the client area; its up arrow's button is the top square.
    const TPoint origin = Memo->ClientToScreen({Memo->ClientWidth(), 0});
    const TRect up = Bounds(origin.X, origin.Y, GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYVSCROLL));
    const int32_t middle = (up.Top + up.Bottom) / 2;
    EXPECT_EQ(Run(Point(up.Right - 1, middle), Point(-1, 0), Sys(COLOR_3DDKSHADOW)), line);
    EXPECT_EQ(Run(Point(up.Right - 1 - line, middle), Point(-1, 0), Sys(COLOR_3DSHADOW)), line);
    EXPECT_EQ(Run(Point(up.Left, middle + 1), Point(1, 0), Sys(COLOR_3DLIGHT)), line);

    // The arrow inside the edges: a triangle four rows high at 96 dpi.
    TRect ink{up.Right, up.Bottom, up.Left, up.Top};
    for (int32_t y = up.Top + 2 * line; y < up.Bottom - 2 * line; ++y)
        for (int32_t x = up.Left + 2 * line; x < up.Right - 2 * line; ++x)
            if (Pixel({x, y}) == Sys(COLOR_BTNTEXT))
                ink = Rect(std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                           std::max(ink.Bottom, y + 1));
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_EQ(ink.Height(), ScaleLength(4));
    EXPECT_EQ(ink.Width(), 2 * ScaleLength(4) - 1);

    // The memo's sunken edge: its two rings fill the edge's width, nothing of the frame between.
    const int32_t edge = GetSystemMetrics(SM_CXEDGE);
    const TPoint left = Memo->ClientToScreen({-edge, Memo->ClientHeight() / 2});
    EXPECT_EQ(Run(left, Point(1, 0), Sys(COLOR_BTNSHADOW)), (edge + 1) / 2);
    EXPECT_EQ(Run(Point(left.X + (edge + 1) / 2, left.Y), Point(1, 0), Sys(COLOR_3DDKSHADOW)), edge / 2);
}

INSTANTIATE_TEST_SUITE_P(Scales, MemoAtScale, ::testing::Values("1", "1.5", "2"),
                         [](const ::testing::TestParamInfo<const char*>& Info) {
                             std::string name = Info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return "x" + name;
                         });

}  // namespace
