// SPDX-License-Identifier: MIT
// The main window at the desktop's scale on the headless backend: QX5_SCALE set before the
// window system starts, as a user's desktop would have it, and the window made as the program
// makes it. What a user sees: the window grows with the factor, its text is drawn at the larger
// size (not pixel-doubled), its caption buttons are hit where they are drawn and its caption
// drags.
#include "updater/Unit1.h"

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/support/scale_param_name.h"

#include "controls/Gz_form.h"
#include "platform/display_scale.h"
#include "tests/support/framework_window_test.h"
#include "tests/support/temp_dir.h"
#include "tools/image_gen/image_gen.h"

namespace {

// The window at scale 1 (the resource's client area in the stored Aqua frame).
constexpr int kWindowWidth = 378;
constexpr int kWindowHeight = 398;

class TMainWindowAtScale : public TFrameworkWindowTest {
protected:
    explicit TMainWindowAtScale(const char* Scale) : FScale(Scale) {}
    void SetUp() override
    {
        setenv("QX5_SCALE", FScale, 1);
        TFrameworkWindowTest::SetUp();
        Dir.Write(ImageFileName, ImageGen::MakePassingImage(ImageGen::MinimumPassingSize, 5));
        Application->CreateForm(Form);
        ASSERT_TRUE(Form);
        Form->Show();
        Pump();
    }
    void TearDown() override
    {
        TFrameworkWindowTest::TearDown();
        unsetenv("QX5_SCALE");
    }
    double Scale() const { return std::strtod(FScale, nullptr); }
    TRect Window() const { return GetWindowRect(Form->WindowHandle()); }
    // Dark pixels of the memo's client area on the screen: the ink of its text.
    int MemoInk()
    {
        const TPixelView screen = Backend->Screen();
        int ink = 0;
        for (int32_t y = 0; y < Form->mReceive->Height(); ++y)
            for (int32_t x = 0; x < Form->mReceive->Width(); ++x) {
                const TPoint p = Form->mReceive->ClientToScreen({x, y});
                const uint32_t c = screen.At(p.X, p.Y);
                ink += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 128;
            }
        return ink;
    }

    const char* FScale;
    TTempDir Dir;
    TCurrentDirectory Here{Dir.Path()};
    TForm1* Form = nullptr;
};

class MainWindowAtScale : public TMainWindowAtScale, public ::testing::WithParamInterface<const char*> {
protected:
    MainWindowAtScale() : TMainWindowAtScale(GetParam()) {}
};

TEST_P(MainWindowAtScale, GrowsWithTheFactor)
{
    EXPECT_DOUBLE_EQ(DisplayScale(), Scale());
    const TRect window = Window();
    // Each length is rounded on its own: a few pixels either way.
    EXPECT_NEAR(window.Width(), kWindowWidth * Scale(), 3);
    EXPECT_NEAR(window.Height(), kWindowHeight * Scale(), 3);
    EXPECT_NEAR(Form->mReceive->Width(), 368 * Scale(), 1);
    EXPECT_NEAR(Form->Button_Download->Height(), 41 * Scale(), 1);
    // The font heights of the resource are scaled once, as it is read.
    EXPECT_NEAR(Form->Label4->Font()->Height(), -12 * Scale(), 0.5);
}

// The memo's text is laid out again at the larger size: its ink grows about with the square of
// the factor (the memo grows with its text, so the same lines show), and at 2 it is not made of
// doubled pixels (2 x 2 blocks of one colour).
class MainWindowText : public TMainWindowAtScale {
protected:
    MainWindowText() : TMainWindowAtScale("1") {}
    // The window closed and made again at another scale, as a new start of the program.
    void Restart(const char* Scale)
    {
        TearDown();
        FScale = Scale;
        SetUp();
    }
};

TEST_F(MainWindowText, IsDrawnAtTheLargerSize)
{
    const int inkAtOne = MemoInk();
    ASSERT_GT(inkAtOne, 1000);
    for (const char* scale : {"1.5", "2"}) {
        SCOPED_TRACE(scale);
        Restart(scale);
        const double ratio = double(MemoInk()) / inkAtOne;
        EXPECT_GT(ratio, 0.75 * Scale() * Scale());
        EXPECT_LT(ratio, 1.25 * Scale() * Scale());
    }
    const TPixelView screen = Backend->Screen();
    const TPoint origin = Form->mReceive->ClientToScreen({0, 0});
    int mixed[2] = {0, 0};  // inked blocks that are not one colour, for either grid parity
    for (int parity = 0; parity < 2; ++parity)
        for (int32_t y = parity; y + 1 < Form->mReceive->Height(); y += 2)
            for (int32_t x = parity; x + 1 < Form->mReceive->Width(); x += 2) {
                const uint32_t a = screen.At(origin.X + x, origin.Y + y);
                const uint32_t b = screen.At(origin.X + x + 1, origin.Y + y);
                const uint32_t c = screen.At(origin.X + x, origin.Y + y + 1);
                const uint32_t d = screen.At(origin.X + x + 1, origin.Y + y + 1);
                if (a != 0xFFFFFFFF && !(a == b && a == c && a == d)) ++mixed[parity];
            }
    EXPECT_GT(std::min(mixed[0], mixed[1]), 200);
}

TEST_P(MainWindowAtScale, TheCaptionDragsTheWindow)
{
    const TRect before = Window();
    const TRect close = Form->GzForm1->GetCaptionButtonRect(kbiClose);
    const int captionBottom = Form->GzForm1->GetClientBounds().Top;
    ASSERT_GT(captionBottom, 0);
    // Left of the title, below the frame's top edge and clear of the buttons.
    const TPoint grip{before.Left + before.Width() / 4, before.Top + captionBottom / 2 + 1};
    ASSERT_LT(grip.X - before.Left, close.Left);
    Backend->InjectMouseDown(grip);
    Pump();
    for (int step = 1; step <= 4; ++step) {
        Backend->InjectMouseMove({grip.X + 10 * step, grip.Y + 8 * step});
        Pump();
    }
    Backend->InjectMouseUp({grip.X + 40, grip.Y + 32});
    Pump();
    const TRect after = Window();
    EXPECT_EQ(after.Left - before.Left, 40);
    EXPECT_EQ(after.Top - before.Top, 32);
    EXPECT_EQ(after.Width(), before.Width());
}

// The close button is hit where the scaled frame draws it: a click on its middle ends the
// program through the exit handler, and its rectangle grows with the factor.
TEST_P(MainWindowAtScale, AClickOnTheScaledCloseButtonCloses)
{
    const TRect close = Form->GzForm1->GetCaptionButtonRect(kbiClose);
    ASSERT_FALSE(close.IsEmpty());
    EXPECT_NEAR(close.Width(), 17 * Scale(), 1);
    EXPECT_NEAR(close.Height(), 24 * Scale(), 1);
    const TRect window = Window();
    const TPoint middle{window.Left + (close.Left + close.Right) / 2, window.Top + (close.Top + close.Bottom) / 2};
    EXPECT_EQ(SendMessage(Form->WindowHandle(), WM_NCHITTEST, 0, MAKELPARAM(middle.X, middle.Y)), HTCLOSE);
    EXPECT_EXIT(
        {
            Form->OnExitProcess = [](int Status) { std::fprintf(stderr, "closed with %d\n", Status); };
            Backend->InjectClick(middle);
            Pump();
        },
        ::testing::ExitedWithCode(0), "closed with 0");
}

INSTANTIATE_TEST_SUITE_P(Scales, MainWindowAtScale, ::testing::Values("1", "1.5", "2"), ScaleParamName);

}  // namespace
