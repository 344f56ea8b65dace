// Backgrounds of transparent controls from the painters registered for their parents.
#include <gtest/gtest.h>

#include "framework/Controls.h"
#include "framework/Graphics.h"
#include "graphics/Gz_bitmap.h"
#include "graphics/Gz_utils.h"
#include "platform/dc.h"
#include "theme/Gz_theme_manager.h"

namespace {

TControl* GPaintedControl = nullptr;
bool GCopyStateSeen = false;

template <TColor Colour>
bool Paint(TCanvas& Canvas, const TgzBackground& Background)
{
    GPaintedControl = Background.Control;
    GCopyStateSeen = Background.Control->ControlState.Contains(csPaintCopy);
    // A nested request while the copy is being painted does nothing.
    DrawControlBackground(Background.Control, Canvas);
    FillRect(Canvas, Background.Rect, Colour);
    return true;
}

}  // namespace

TEST(GzThemeBackground, TheMostDerivedPainterPaintsTheParentUnderTheControl)
{
    FinalizeThemeManager();
    RegisterDrawControlBackground(TWinControl::StaticClass(), &Paint<clRed>);
    RegisterDrawControlBackground(TCustomControl::StaticClass(), &Paint<clBlue>);
    RegisterDrawControlBackground(TControl::StaticClass(), &Paint<clLime>);  // later but less derived

    TCustomControl parent;
    TControl child;
    child.SetParent(&parent);
    child.SetBounds(30, 20, 10, 6);

    TgzBitmap target;
    target.SetSize(16, 10);
    target.Clear(gzBlack);
    DrawControlBackground(&child, *target.DC());
    EXPECT_EQ(GPaintedControl, &child);
    EXPECT_TRUE(GCopyStateSeen);
    EXPECT_FALSE(child.ControlState.Contains(csPaintCopy));
    // The control's bounds land at the context's origin.
    EXPECT_EQ(target.GetPixel(0, 0), gzBlue);
    EXPECT_EQ(target.GetPixel(9, 5), gzBlue);
    EXPECT_EQ(target.GetPixel(10, 5), gzBlack);
    EXPECT_EQ(target.GetPixel(9, 6), gzBlack);
    EXPECT_EQ(target.DC()->WindowOrg(), (TPoint{0, 0}));

    // Nothing for a control without parent or size.
    GPaintedControl = nullptr;
    TControl alone;
    alone.SetBounds(0, 0, 5, 5);
    DrawControlBackground(&alone, *target.DC());
    child.SetBounds(30, 20, 0, 6);
    DrawControlBackground(&child, *target.DC());
    DrawControlBackground(nullptr, *target.DC());
    EXPECT_EQ(GPaintedControl, nullptr);
    child.SetParent(nullptr);
    FinalizeThemeManager();
}
