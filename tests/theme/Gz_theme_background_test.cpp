// SPDX-License-Identifier: MIT
// Backgrounds of transparent controls from the painters registered for their parents.
#include <gtest/gtest.h>

#include <memory>

#include "framework/Controls.h"
#include "framework/Graphics.h"
#include "framework/StdCtrls.h"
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

namespace {

// A parent that paints its face green, and a child that would paint itself yellow.
class TGreenPanel : public TCustomControl {
protected:
    void Paint() override { FillRect(*Canvas(), GetClientRect(), clLime); }
};
class TYellowChild : public TGraphicControl {
protected:
    void Paint() override { FillRect(*Canvas(), GetClientRect(), clYellow); }
};

}  // namespace

// The background drawn for a yellow child placed at ChildBounds on Parent, at the child's size.
std::unique_ptr<TgzBitmap> BackgroundOfChild(TWinControl& Parent, const TRect& ChildBounds)
{
    TYellowChild child;
    child.SetParent(&Parent);
    child.SetBounds(ChildBounds.Left, ChildBounds.Top, ChildBounds.Width(), ChildBounds.Height());
    auto target = std::make_unique<TgzBitmap>();
    target->SetSize(ChildBounds.Width(), ChildBounds.Height());
    target->Clear(gzBlack);
    DrawControlBackground(&child, *target->DC());
    child.SetParent(nullptr);
    return target;
}

TEST(GzThemeBackground, WithoutPainterTheParentPaintsItsOwnFaceButNotTheControl)
{
    FinalizeThemeManager();
    TGreenPanel parent;
    parent.SetBounds(0, 0, 60, 40);
    const auto target = BackgroundOfChild(parent, TRect{30, 20, 40, 26});
    EXPECT_EQ(target->GetPixel(0, 0), gzColor(clLime, 255));
    EXPECT_EQ(target->GetPixel(9, 5), gzColor(clLime, 255));
}

TEST(GzThemeBackground, AGroupBoxShowsItsColourUnderItsChildrenFromTheStart)
{
    FinalizeThemeManager();  // the group box's painter is there again after a reset
    TGroupBox parent;
    parent.SetColor(clRed);
    parent.SetBounds(0, 0, 60, 40);
    const auto target = BackgroundOfChild(parent, TRect{5, 15, 13, 19});
    EXPECT_EQ(target->GetPixel(0, 0), gzColor(clRed, 255));
    EXPECT_EQ(target->GetPixel(7, 3), gzColor(clRed, 255));
    FinalizeThemeManager();
}
