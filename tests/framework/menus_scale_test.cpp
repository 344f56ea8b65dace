// SPDX-License-Identifier: MIT
// The framework's own popup menu (no theme) at the desktop's scale on the headless backend: its
// border, item heights, separator, check marks and sub-menu arrow are 96-dpi lengths, read from
// the composed screen while the menu is open.
#include "framework/Menus.h"
#include "platform/display_scale.h"
#include "tests/support/framework_window_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

uint32_t Px(TColor Colour) { return ColorToPixel(ColorToRGB(Colour)) & 0xFFFFFFu; }

// The bounds of the pixels of Area of the screen that are Ink (empty without any).
TRect InkBounds(const TPixelView& Screen, const TRect& Area, uint32_t Ink)
{
    TRect ink{Area.Right, Area.Bottom, Area.Left, Area.Top};
    for (int32_t y = Area.Top; y < Area.Bottom; ++y)
        for (int32_t x = Area.Left; x < Area.Right; ++x) {
            if ((Screen.At(x, y) & 0xFFFFFFu) != Ink) continue;
            ink.Left = std::min(ink.Left, x);
            ink.Top = std::min(ink.Top, y);
            ink.Right = std::max(ink.Right, x + 1);
            ink.Bottom = std::max(ink.Bottom, y + 1);
        }
    return ink.IsEmpty() ? TRect{} : ink;
}

// The colours met going from From in steps of Step, each with how many pixels it runs.
std::vector<std::pair<uint32_t, int32_t>> Runs(const TPixelView& Screen, TPoint From, TPoint Step, int32_t Count)
{
    std::vector<std::pair<uint32_t, int32_t>> runs;
    for (int32_t i = 0; i < Count; ++i) {
        const uint32_t c = Screen.At(From.X + i * Step.X, From.Y + i * Step.Y) & 0xFFFFFFu;
        if (runs.empty() || runs.back().first != c) runs.push_back({c, 0});
        ++runs.back().second;
    }
    return runs;
}

class FrameworkPopupAtScale : public TFrameworkWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        setenv("QX5_SCALE", GetParam(), 1);
        TFrameworkWindowTest::SetUp();
        Application->CreateForm(Form);
        Form->SetBounds(20, 20, ScaleLength(300), ScaleLength(200));
        Form->Show();
        Pump();
        Menu = new TPopupMenu(Form);
        Open = Add(Menu->Items(), "&Open");
        Line = Add(Menu->Items(), "-");
        Recent = Add(Menu->Items(), "&Recent");
        Add(Recent, "One");
        Checked = Add(Menu->Items(), "Chec&ked");
        Checked->SetChecked(true);
        Radio = Add(Menu->Items(), "R&adio");
        Radio->SetRadioItem(true);
        Radio->SetChecked(true);
    }
    void TearDown() override
    {
        Backend->OnIdle = {};
        TFrameworkWindowTest::TearDown();
        unsetenv("QX5_SCALE");
    }
    TMenuItem* Add(TMenuItem* Parent, const std::string& Caption)
    {
        auto* item = new TMenuItem(Form);
        item->SetCaption(Caption);
        Parent->Add(item);
        return item;
    }
    // Opens the menu, runs Look on it as shown, and closes it.
    void WhileOpen(const std::function<void(const TPixelView&)>& Look)
    {
        auto step = std::make_shared<int>(0);
        Backend->OnIdle = [this, Look, step] {
            if ((*step)++ > 0) return false;
            Look(Backend->Screen());
            Backend->InjectKeyDown(VK_ESCAPE, 0), Backend->InjectKeyUp(VK_ESCAPE);
            return true;
        };
        Menu->Popup(ScaleLength(60), ScaleLength(60));
    }
    double Scale() const { return std::strtod(GetParam(), nullptr); }

    TForm* Form = nullptr;
    TPopupMenu* Menu = nullptr;
    TMenuItem *Open, *Line, *Recent, *Checked, *Radio;
};

struct TExpected {
    const char* Scale;
    int32_t Line;       // a 96-dpi pixel
    int32_t Border;     // the frame on each side
    int32_t Separator;  // the separator item's height
    int32_t TickWidth, TickHeight, Dot, ArrowHeight;
    int32_t ArrowInset;  // of the tip's pixel from the item's right
};
const TExpected kExpected[] = {
    {"1", 1, 3, 9, 7, 7, 6, 9, 5},
    {"1.5", 2, 5, 14, 11, 12, 10, 13, 8},
    {"2", 2, 6, 18, 14, 15, 12, 17, 11},
};

const TExpected& Expected(const char* Scale)
{
    for (const TExpected& e : kExpected)
        if (std::string(e.Scale) == Scale) return e;
    throw std::runtime_error("no expectation");
}

TEST_P(FrameworkPopupAtScale, FrameSeparatorAndItemsAreDrawnAtTheScale)
{
    ASSERT_DOUBLE_EQ(DisplayScale(), Scale());
    const TExpected& e = Expected(GetParam());
    WhileOpen([&](const TPixelView& screen) {
        ASSERT_EQ(Menu->OpenWindows().size(), 1u);
        const TRect frame = GetWindowRect(Menu->OpenWindows().front());
        const TRect open = Menu->ItemRect(Open), line = Menu->ItemRect(Line), recent = Menu->ItemRect(Recent);
        EXPECT_EQ(open.Left - frame.Left, e.Border);
        EXPECT_EQ(open.Top - frame.Top, e.Border);
        EXPECT_EQ(frame.Right - open.Right, e.Border);
        // The raised frame's two rings on the right, each a line wide, then the menu's colour.
        const auto right = Runs(screen, {frame.Right - 1, open.Top + 2}, {-1, 0}, e.Border);
        const std::vector<std::pair<uint32_t, int32_t>> rings{
            {Px(cl3DDkShadow), e.Line}, {Px(clBtnShadow), e.Line}, {Px(clMenu), e.Border - 2 * e.Line}};
        EXPECT_EQ(right, rings);
        // An item is at least a 96-dpi menu line high and holds its text with room.
        EXPECT_GE(open.Height(), ScaleLength(18));
        EXPECT_NEAR(open.Height(), 19 * Scale(), 2 * Scale());
        // The separator: an etched line (shadow over highlight) of two lines' width, centred.
        EXPECT_EQ(line.Height(), e.Separator);
        EXPECT_EQ(recent.Top, line.Bottom);
        const int32_t top = (e.Separator - 2 * e.Line) / 2;
        const std::vector<std::pair<uint32_t, int32_t>> etched{{Px(clMenu), top},
                                                               {Px(clBtnShadow), e.Line},
                                                               {Px(clBtnHighlight), e.Line},
                                                               {Px(clMenu), e.Separator - top - 2 * e.Line}};
        EXPECT_EQ(Runs(screen, {(line.Left + line.Right) / 2, line.Top}, {0, 1}, e.Separator), etched);
        EXPECT_EQ(screen.At(line.Left + e.Line - 1, line.Top + top) & 0xFFFFFFu, Px(clMenu)) << "inset a line";
        EXPECT_EQ(screen.At(line.Left + e.Line, line.Top + top) & 0xFFFFFFu, Px(clBtnShadow));

        // The marks in the glyph column (left of the text) and the arrow at the right.
        const int32_t glyph = ScaleLength(22);
        const TRect checked = Menu->ItemRect(Checked), radio = Menu->ItemRect(Radio);
        const TRect tick =
            InkBounds(screen, {checked.Left, checked.Top, checked.Left + glyph, checked.Bottom}, Px(clMenuText));
        EXPECT_EQ(tick.Width(), e.TickWidth);
        EXPECT_EQ(tick.Height(), e.TickHeight);
        const TRect dot = InkBounds(screen, {radio.Left, radio.Top, radio.Left + glyph, radio.Bottom}, Px(clMenuText));
        EXPECT_EQ(dot.Width(), e.Dot);
        EXPECT_EQ(dot.Height(), e.Dot);
        const TRect arrow = InkBounds(screen, {recent.Right - ScaleLength(16), recent.Top, recent.Right, recent.Bottom},
                                      Px(clMenuText));
        EXPECT_EQ(arrow.Height(), e.ArrowHeight);
        EXPECT_EQ(recent.Right - arrow.Right, e.ArrowInset);
    });
}

INSTANTIATE_TEST_SUITE_P(Scales, FrameworkPopupAtScale, ::testing::Values("1", "1.5", "2"),
                         [](const ::testing::TestParamInfo<const char*>& Info) {
                             std::string name = Info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return "x" + name;
                         });

}  // namespace
