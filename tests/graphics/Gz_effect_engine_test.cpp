// SPDX-License-Identifier: MIT
// The animation engine on the headless backend's virtual clock: the 20 ms tick plays the frames
// of a slot onto its canvas and ends at the new picture; slots, reservations, stopping, and
// animations whose window goes away or whose effect fails.
#include "graphics/Gz_effect.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/Forms.h"
#include "framework/Graphics.h"
#include "platform/window_dc.h"
#include "tests/support/headless_window_test.h"

namespace {

// Sets the bitmap's size and fills it with one colour.
void Solid(TgzBitmap& B, int W, int H, TgzColor C)
{
    B.SetSize(W, H);
    B.Clear(C);
}

// A registered effect that throws on every call, so the engine has a failing effect to stop.
void ThrowingEffect(uint8_t*, int, int, int) { throw std::runtime_error("effect failed"); }

// Start is black and End is white, both 16 by 8. Canvas draws onto Target through Target's device
// context, and each test starts with the Fade effect.
class GzEffectEngine : public THeadlessWindowTest {
protected:
    void SetUp() override
    {
        THeadlessWindowTest::SetUp();
        Solid(Start, 16, 8, 0xFF000000);
        Solid(End, 16, 8, 0xFFFFFFFF);
        Target.SetSize(16, 8);
        Canvas.SetHandle(Target.DC());
        Rec = Create<TgzAnimationRec>();
        Rec->SetEffect("Fade");
    }
    void TearDown() override
    {
        // Slots and reservations outlive a test, so every slot is stopped without drawing and
        // released; otherwise later tests would not get slot 0 first.
        for (int i = 0; i < gzAnimationSlotCount; ++i) {
            StopMultiAnimation(i, false);
            ReleaseReserved(i);
        }
        THeadlessWindowTest::TearDown();
    }
    // Moves the virtual clock one tick on and dispatches what became due.
    void Tick()
    {
        Backend->AdvanceClock(20);
        Pump();
    }
    // (5, 5) lies inside every picture these tests use.
    TgzColor Shown() const { return Target.GetPixel(5, 5); }

    TgzBitmap Start, End, Target;
    TCanvas Canvas;
    std::unique_ptr<TgzAnimationRec> Rec;
};

}  // namespace

TEST_F(GzEffectEngine, TicksPlayTheFramesAndEndAtTheNewPicture)
{
    Rec->SetTime(400);
    // -1 asks for the first free slot, which is 0 after the fixture has cleared them all.
    const int slot = StartMultiAnimation(&Canvas, 0, 0, &Start, &End, *Rec, -1);
    ASSERT_EQ(slot, 0);
    EXPECT_TRUE(IsAnimating(slot));
    Pump();
    // Target still holds the 0 it had before the first frame.
    EXPECT_EQ(Shown(), 0u);  // nothing before the first tick
    Tick();
    // The first frame is at 5 per cent: round(0.05 * 255) = 13 over black.
    EXPECT_EQ(Shown() & 0xFF, (255u * 13) >> 8);
    int ticks = 1;
    TgzColor last = Shown();
    // The cap of 100 ends the loop if the animation never stops.
    while (IsAnimating(slot) && ticks < 100) {
        Tick();
        ++ticks;
        EXPECT_GE(Shown() & 0xFF, last & 0xFF);  // a fade only brightens
        last = Shown();
    }
    // 400 ms at 20 ms a tick is 20 ticks, and the last one draws End.
    EXPECT_EQ(ticks, 20);
    EXPECT_EQ(Shown(), 0xFFFFFFFFu);
    Tick();  // the timer has stopped with the last slot
    EXPECT_EQ(Shown(), 0xFFFFFFFFu);
}

TEST_F(GzEffectEngine, ExecuteAnimationPlaysToTheEndInVirtualTime)
{
    Rec->SetTime(200);
    Rec->SetEffect("CircleSlideOut");
    // Every pixel ends up white, so the whole effect ran before the call returned, and no slot is
    // left busy.
    EXPECT_FALSE(ExecuteAnimation(&Canvas, 0, 0, &Start, &End, *Rec));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(Target.GetPixel(x, y), 0xFFFFFFFFu) << x << "," << y;
    for (int i = 0; i < gzAnimationSlotCount; ++i) ASSERT_FALSE(IsAnimating(i));
}

TEST_F(GzEffectEngine, SlotsAreChosenReservedAndExhausted)
{
    // Reservations take the lowest free slots, 0 and then 1.
    EXPECT_EQ(ReserveIndex(), 0);
    EXPECT_EQ(ReserveIndex(), 1);
    EXPECT_EQ(StartMultiAnimation(&Canvas, 0, 0, &Start, &End, *Rec, -1), 2);  // reserved slots are passed over
    EXPECT_EQ(StartMultiAnimation(&Canvas, 0, 0, &Start, &End, *Rec, 1), 1);   // unless asked for by index
    EXPECT_TRUE(IsAnimating(1));
    ReleaseReserved(0);
    EXPECT_EQ(ReserveIndex(), 0);
    // Slots 3 and up are filled, so every slot is busy and any further request gets -1.
    for (int i = 3; i < gzAnimationSlotCount; ++i)
        ASSERT_EQ(StartMultiAnimation(&Canvas, 0, 0, &Start, &End, *Rec, -1), i);
    EXPECT_EQ(StartMultiAnimation(&Canvas, 0, 0, &Start, &End, *Rec, -1), -1);
    EXPECT_EQ(ReserveIndex(), -1);
    EXPECT_FALSE(ExecuteAnimation(&Canvas, 0, 0, &Start, &End, *Rec));  // returns at once
    // An index equal to gzAnimationSlotCount is out of range and gives -1. IsAnimating and
    // StopMultiAnimation ignore out-of-range indices.
    EXPECT_EQ(StartMultiAnimation(&Canvas, 0, 0, &Start, &End, *Rec, gzAnimationSlotCount), -1);
    EXPECT_FALSE(IsAnimating(-1));
    EXPECT_FALSE(IsAnimating(gzAnimationSlotCount));
    StopMultiAnimation(-1, true);
    StopMultiAnimation(gzAnimationSlotCount, true);
}

TEST_F(GzEffectEngine, NothingStartsWithoutPicturesOrEffect)
{
    TgzBitmap empty;
    // An empty Start, a null End or an unknown effect still returns a slot index, but nothing runs
    // there.
    EXPECT_EQ(StartMultiAnimation(&Canvas, 0, 0, &empty, &End, *Rec, -1), 0);
    EXPECT_FALSE(IsAnimating(0));
    EXPECT_EQ(StartMultiAnimation(&Canvas, 0, 0, &Start, nullptr, *Rec, -1), 0);
    EXPECT_FALSE(IsAnimating(0));
    Rec->SetEffect("No such effect");
    EXPECT_EQ(StartMultiAnimation(&Canvas, 0, 0, &Start, &End, *Rec, 4), 4);
    EXPECT_FALSE(IsAnimating(4));
}

TEST_F(GzEffectEngine, StoppingDrawsTheEndPictureNotTheCurrentFrame)
{
    Rec->SetTime(1000);
    // Forcing the alpha to 0xFF keeps the key colour, so End (2, 2) is a key pixel and is not
    // drawn; Target keeps black there.
    End.SetPixel(2, 2, gzTransparentVar | 0xFF000000u);  // a key pixel stays see-through
    const int slot = StartMultiAnimation(&Canvas, 0, 0, &Start, &End, *Rec, -1);
    Tick();
    Tick();
    // After 2 of the 50 ticks in 1000 ms the fade is still dark.
    EXPECT_LT(Shown() & 0xFF, 0x40u);
    StopMultiAnimation(slot, true);
    EXPECT_FALSE(IsAnimating(slot));
    EXPECT_EQ(Shown(), 0xFFFFFFFFu);
    EXPECT_EQ(Target.GetPixel(2, 2), 0xFF000000u);
    // The caller's pictures were not touched.
    EXPECT_EQ(End.GetPixel(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(End.GetPixel(2, 2), gzTransparentVar | 0xFF000000u);

    // Stopping with false draws nothing, so the colour cleared after the start remains.
    const int again = StartMultiAnimation(&Canvas, 0, 0, &Start, &End, *Rec, -1);
    Target.Clear(0xFF123456);
    StopMultiAnimation(again, false);
    EXPECT_EQ(Shown(), 0xFF123456u);
}

TEST_F(GzEffectEngine, StartingInARunningSlotReplacesItsAnimation)
{
    Rec->SetTime(1000);
    // The second start in slot 7 uses 50 ms, which is 3 ticks, so a finish within 5 ticks shows it
    // replaced the 1000 ms fade.
    ASSERT_EQ(StartMultiAnimation(&Canvas, 0, 0, &Start, &End, *Rec, 7), 7);
    Tick();
    TgzBitmap red;
    Solid(red, 16, 8, 0xFFFF0000);
    Rec->SetTime(50);
    ASSERT_EQ(StartMultiAnimation(&Canvas, 0, 0, &Start, &red, *Rec, 7), 7);
    for (int i = 0; i < 5 && IsAnimating(7); ++i) Tick();
    EXPECT_FALSE(IsAnimating(7));
    EXPECT_EQ(Shown(), 0xFFFF0000u);
}

TEST_F(GzEffectEngine, AnAnimationWhoseWindowIsDestroyedStops)
{
    const HWND window = MakeWindow(WS_POPUP | WS_VISIBLE, {0, 0, 40, 30});
    TDeviceContext* dc = GetDC(window);
    TCanvas windowCanvas;
    windowCanvas.SetHandle(dc);
    Rec->SetTime(1000);
    const int slot = StartMultiAnimation(&windowCanvas, 2, 3, &Start, &End, *Rec, -1);
    Tick();
    EXPECT_TRUE(IsAnimating(slot));
    DestroyWindow(window);
    // Destroying the window empties the device context's target, and the next tick sees that and
    // stops the slot.
    EXPECT_TRUE(dc->Target().IsEmpty());
    Tick();
    EXPECT_FALSE(IsAnimating(slot));
    StopMultiAnimation(slot, true);  // nothing left to stop or draw
    ReleaseDC(window, dc);
}

TEST_F(GzEffectEngine, AFailingEffectStopsItsAnimation)
{
    // The static registers the effect once per process, even if the test is repeated.
    static const bool registered = [] {
        RegisterProc("EngineTestThrowing", ThrowingEffect);
        return true;
    }();
    (void)registered;
    Rec->SetEffect("EngineTestThrowing");
    const int slot = StartMultiAnimation(&Canvas, 0, 0, &Start, &End, *Rec, -1);
    // The first animation keeps the effect the record had when it started, and the second
    // animation uses Fade.
    Rec->SetEffect("Fade");
    const int other = StartMultiAnimation(&Canvas, 0, 0, &Start, &End, *Rec, -1);
    Tick();
    EXPECT_FALSE(IsAnimating(slot));
    EXPECT_TRUE(IsAnimating(other));  // the others go on
}

TEST(GzEffectTimer, MeasuresOnTheWindowSystemsClock)
{
    // The test starts its own window system; the raw pointer keeps access to the clock after
    // ownership moves.
    auto backend = std::make_unique<THeadlessBackend>();
    THeadlessBackend* clock = backend.get();
    StartWindowSystem(std::move(backend));
    std::unique_ptr<TgzTimer> timer;
    // Stopping a timer that was never started gives 0.
    EXPECT_EQ(StopTimer(timer), 0.0f);
    StartTimer(timer);
    ASSERT_TRUE(timer);
    clock->AdvanceClock(250);
    // 250 ms on the virtual clock is 0.25 seconds.
    EXPECT_FLOAT_EQ(StopTimer(timer), 0.25f);
    EXPECT_EQ(timer->GetFrequency(), 1000000);  // the high-resolution counter, not the tick clock
    StopWindowSystem();
}
