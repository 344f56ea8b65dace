// SPDX-License-Identifier: MIT
// The themed popup menu at the desktop's scale on the headless backend: its items are measured
// with the glyph and arrow columns, the least item height and the separator's height as 96-dpi
// lengths, and its border follows the theme's scaled inset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "builtin/Theme_officexp.h"
#include "controls/Gz_popupmenu.h"
#include "framework/Graphics_bitmap.h"
#include "platform/display_scale.h"
#include "tests/support/framework_window_test.h"
#include "theme/Gz_theme_manager.h"

namespace {

class GzPopupMenuAtScale : public TFrameworkWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        setenv("QX5_SCALE", GetParam(), 1);
        TFrameworkWindowTest::SetUp();
        ChangeTheme(TgzThemeKindOf<TGzOfficeXPTheme>());
    }
    void TearDown() override
    {
        ReleaseTheme();
        TFrameworkWindowTest::TearDown();
        unsetenv("QX5_SCALE");
    }
};

TEST_P(GzPopupMenuAtScale, ItemsAreMeasuredInScaledColumns)
{
    TGzPopupMenu menu;
    ASSERT_NE(menu.MenuTheme(), nullptr);
    auto* open = new TMenuItem;
    open->SetCaption("Open");
    menu.Items()->Add(open);
    auto* line = new TMenuItem;
    line->SetCaption("-");
    menu.Items()->Add(line);

    TBitmap probe;
    probe.SetSize(1, 1);
    TCanvas& canvas = *probe.Canvas();
    const TSize item = menu.MeasureItem(*open, canvas);
    // The caption's own width, in the font the menu measured with.
    const int32_t text = canvas.TextWidth("Open");
    EXPECT_EQ(item.cx - text, ScaleLength(16) + ScaleLength(6) + ScaleLength(16));
    EXPECT_GE(item.cy, ScaleLength(20));
    EXPECT_GE(item.cy, canvas.TextHeight("Open") + ScaleLength(6));
    EXPECT_EQ(menu.MeasureItem(*line, canvas).cy, ScaleLength(9));
    EXPECT_EQ(menu.BorderWidth(), ScaleLength(2));
}

INSTANTIATE_TEST_SUITE_P(Scales, GzPopupMenuAtScale, ::testing::Values("1", "1.5", "2"),
                         [](const ::testing::TestParamInfo<const char*>& Info) {
                             std::string name = Info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return "x" + name;
                         });

}  // namespace
