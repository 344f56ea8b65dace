// SPDX-License-Identifier: MIT
// The message box at the desktop's scale on the headless backend: a box made in code lays out
// its margins and OK button as 96-dpi lengths, so its larger text still fits where it is drawn.
#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "framework/StdCtrls.h"
#include "platform/display_scale.h"
#include "tests/support/framework_window_test.h"

namespace {

// The bounds of the dark pixels of Area on the screen (empty without any).
TRect InkBounds(const TPixelView& Screen, const TRect& Area)
{
    TRect ink{Area.Right, Area.Bottom, Area.Left, Area.Top};
    for (int32_t y = Area.Top; y < Area.Bottom; ++y)
        for (int32_t x = Area.Left; x < Area.Right; ++x) {
            const uint32_t c = Screen.At(x, y);
            if (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) >= 3 * 96) continue;
            ink.Left = std::min(ink.Left, x);
            ink.Top = std::min(ink.Top, y);
            ink.Right = std::max(ink.Right, x + 1);
            ink.Bottom = std::max(ink.Bottom, y + 1);
        }
    return ink.IsEmpty() ? TRect{} : ink;
}

bool Inside(const TRect& Inner, const TRect& Outer)
{
    return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
           Inner.Bottom <= Outer.Bottom;
}

class MessageBoxAtScale : public TFrameworkWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        setenv("QX5_SCALE", GetParam(), 1);
        TFrameworkWindowTest::SetUp();
    }
    void TearDown() override
    {
        TFrameworkWindowTest::TearDown();
        unsetenv("QX5_SCALE");
    }
    double Scale() const { return std::strtod(GetParam(), nullptr); }
};

TEST_P(MessageBoxAtScale, ItsButtonGrowsWithTheFactorAndItsTextFitsInside)
{
    ASSERT_DOUBLE_EQ(DisplayScale(), Scale());
    TRect client, ok, okInk, messageInk;
    SetMessageBoxHook([&](const TMessageBoxInfo& Box) {
        Pump();  // the box's presented frame reaches the composed screen
        TPoint origin{0, 0};
        ClientToScreen(Box.Window, origin);
        client = OffsetRect(GetClientRect(Box.Window), origin.X, origin.Y);
        ok = GetWindowRect(Box.OkButton);
        const TPixelView screen = Backend->Screen();
        // The button's face inside its bevel and the default frame, which are dark too.
        const int32_t bevel = 3 * static_cast<int32_t>(Scale() + 0.5);
        okInk = InkBounds(screen, Rect(ok.Left + bevel, ok.Top + bevel, ok.Right - bevel, ok.Bottom - bevel));
        messageInk = InkBounds(screen, Rect(client.Left, client.Top, client.Right, ok.Top));
        CloseMessageBox(Box.Window);
    });
    // Shown from a click handler over a window, as the updater shows its result box.
    TForm* form;
    Application->CreateForm(form);
    form->SetClientSize(ScaleLength(300), ScaleLength(200));
    auto* button = CreateOwned<TButton>(*form);
    button->SetParent(form);
    button->SetBounds(10, 10, ScaleLength(100), ScaleLength(30));
    button->OnClick = TNotifyEvent([&](TObject*) { ShowMessage("更新完成.                    "); });
    form->Show();
    Pump();
    Backend->InjectClick(Centre(*button));
    Pump();

    EXPECT_NEAR(ok.Width(), 75 * Scale(), 1);
    EXPECT_NEAR(ok.Height(), 23 * Scale(), 1);
    EXPECT_TRUE(Inside(ok, client));
    // "OK" inked clear of the face's edges: not clipped by a button too small for its font.
    ASSERT_FALSE(okInk.IsEmpty());
    const int32_t gap = static_cast<int32_t>(Scale());
    EXPECT_GT(okInk.Top, ok.Top + 3 * gap);
    EXPECT_LT(okInk.Bottom, ok.Bottom - 3 * gap);
    EXPECT_GT(okInk.Left, ok.Left + 3 * gap);
    EXPECT_LT(okInk.Right, ok.Right - 3 * gap);
    // The message keeps its margins on the left and above, at the scale.
    ASSERT_FALSE(messageInk.IsEmpty());
    EXPECT_GE(messageInk.Left - client.Left, 16 * Scale() - 1);
    EXPECT_GE(messageInk.Top - client.Top, 16 * Scale() - 1);
    EXPECT_LE(messageInk.Left - client.Left, 16 * Scale() + 3 * Scale());
    EXPECT_NEAR(client.Bottom - ok.Bottom, 12 * Scale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, MessageBoxAtScale, ::testing::Values("1", "1.5", "2"),
                         [](const ::testing::TestParamInfo<const char*>& Info) {
                             std::string name = Info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return "x" + name;
                         });

}  // namespace
