// SPDX-License-Identifier: MIT
// A painter that throws leaves its canvas as it found it: no device context that is about to be
// released, no lock, and the window's paint pass over.
#include "framework/Graphics_scope.h"
#include "tests/support/framework_window_test.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class TThrowingPainter : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    int Paints = 0;

protected:
    void Paint() override
    {
        ++Paints;
        Canvas()->FillRect(Rect(0, 0, 5, 5));
        throw std::runtime_error("painter failed");
    }
};

class TPaintGuardsTest : public TFrameworkWindowTest {};

TEST_F(TPaintGuardsTest, AThrowingPaintLeavesTheCanvasUnlockedAndWithoutContext)
{
    TForm* form;
    Application->CreateForm(form);
    auto* painter = CreateOwned<TThrowingPainter>(*form);
    painter->SetParent(form);
    painter->SetBounds(10, 10, 50, 30);
    std::vector<std::string> reported;
    Application->OnException =
        TExceptionEvent([&](TObject*, const std::exception& E) { reported.push_back(E.what()); });
    form->Show();
    Pump();
    ASSERT_EQ(painter->Paints, 1);
    EXPECT_EQ(reported, std::vector<std::string>{"painter failed"});
    EXPECT_FALSE(painter->Canvas()->HandleAllocated());
    EXPECT_EQ(painter->Canvas()->LockCount(), 0);
    TRect update;
    EXPECT_FALSE(GetUpdateRect(painter->Handle(), &update, false)) << "the paint pass ended";
    // The next paint works as the first did.
    painter->Invalidate();
    Pump();
    EXPECT_EQ(painter->Paints, 2);
}

TEST(CanvasScope, TheCanvasComesBackOnAnException)
{
    std::vector<uint32_t> pixels(8 * 8, 0);
    TDeviceContext dc(TPixelView{pixels.data(), 8, 8, 8});
    TCanvas canvas;
    EXPECT_THROW(
        {
            const TCanvasScope drawing(canvas, dc);
            EXPECT_EQ(canvas.Handle(), &dc);
            EXPECT_EQ(canvas.LockCount(), 1);
            throw std::runtime_error("drawing failed");
        },
        std::runtime_error);
    EXPECT_EQ(canvas.Handle(), nullptr);
    EXPECT_EQ(canvas.LockCount(), 0);
}

}  // namespace
