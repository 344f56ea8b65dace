// SPDX-License-Identifier: MIT
#include "platform/dc_scope.h"
#include "tests/support/headless_window_test.h"

#include <stdexcept>

using DcScopeTest = THeadlessWindowTest;

namespace {
// The test's own exception type means EXPECT_THROW accepts only the throw from inside the scope.
struct TDrawingFailed : std::runtime_error {
    TDrawingFailed() : std::runtime_error("drawing failed") {}
};
}  // namespace

// Each guard is left by an exception; afterwards the DC it held must no longer be open (a
// second release answers 0) and the window must be usable again.
TEST_F(DcScopeTest, WindowAndPaintDCsAreReleasedWhenDrawingThrows)
{
    const HWND h = MakeWindow(WS_POPUP | WS_VISIBLE, Bounds(10, 10, 60, 40));
    for (const auto area : {TWindowDCScope::TArea::daClient, TWindowDCScope::TArea::daWholeWindow}) {
        // The DC is captured before the throw, so after unwinding ReleaseDC can be asked about
        // that same pointer.
        TDeviceContext* held = nullptr;
        EXPECT_THROW(
            {
                const TWindowDCScope dc(h, area);
                ASSERT_TRUE(dc);
                held = dc.DC();
                throw TDrawingFailed();
            },
            TDrawingFailed);
        // Answering 0 shows the guard's destructor already released this DC during unwinding.
        EXPECT_EQ(ReleaseDC(h, held), 0) << (area == TWindowDCScope::TArea::daClient ? "client area" : "whole window");
    }

    // Invalidating the whole window makes the paint scope's rcPaint cover the full 60 x 40 client
    // area.
    InvalidateRect(h, nullptr, true);
    TDeviceContext* painted = nullptr;
    EXPECT_THROW(
        {
            const TPaintScope paint(h);
            ASSERT_TRUE(paint);
            painted = paint.DC();
            EXPECT_EQ(paint.Paint().rcPaint, Rect(0, 0, 60, 40));
            throw TDrawingFailed();
        },
        TDrawingFailed);
    EXPECT_EQ(ReleaseDC(h, painted), 0);
    TRect update;
    // No update rectangle remains, so the unwound paint scope still ended its paint.
    EXPECT_FALSE(GetUpdateRect(h, &update, false)) << "the paint pass validated the window";
}

TEST_F(DcScopeTest, AGoneWindowGivesNoDCAndNothingToRelease)
{
    const HWND h = MakeWindow(WS_POPUP, Bounds(0, 0, 10, 10));
    DestroyWindow(h);
    // Both scopes test false on a destroyed window, so callers must check them before drawing.
    const TPaintScope paint(h);
    const TWindowDCScope dc(h);
    EXPECT_FALSE(paint);
    EXPECT_FALSE(dc);
}

TEST_F(DcScopeTest, SavedStateComesBackWhenDrawingThrowsAndNestedScopesUnwindInOrder)
{
    std::vector<uint32_t> pixels(16 * 16, 0);
    TDeviceContext dc(TPixelView{pixels.data(), 16, 16, 16});
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetViewportOrg({0, 0});
    EXPECT_THROW(
        {
            const TSavedDCScope outer(dc);
            dc.SetTextColor(RGB(9, 9, 9));
            dc.IntersectClipRect(Rect(0, 0, 4, 4));
            const TSavedDCScope inner(dc);
            dc.SetViewportOrg({5, 5});
            throw TDrawingFailed();
        },
        TDrawingFailed);
    EXPECT_EQ(dc.TextColor(), RGB(1, 2, 3));
    EXPECT_EQ(dc.ViewportOrg(), (TPoint{0, 0}));
    EXPECT_FALSE(dc.ClipRegion().has_value());
    // SaveDC answering 1 means no level remained, so this save is the first.
    EXPECT_EQ(dc.SaveDC(), 1) << "no saved level was left behind";
}
