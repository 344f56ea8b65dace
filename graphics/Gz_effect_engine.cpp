// SPDX-License-Identifier: MIT
// The animation engine: 201 slots driven by one 20 ms window-message timer on the GUI thread.
#include <array>
#include <cmath>

#include "framework/Forms.h"
#include "framework/Graphics.h"
#include "graphics/Gz_effect.h"
#include "graphics/Gz_effect_math.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace {

constexpr uint32_t TickMs = 20;
constexpr UINT_PTR TickTimerId = 1;

struct TSlot {
    bool Active = false;
    bool Busy = false;
    bool Reserved = false;
    float Elapsed = 0;  // milliseconds
    std::unique_ptr<TgzEffectFrames> Frames;
    int32_t Time = 400;
    TCanvas* Canvas = nullptr;
    int X = 0, Y = 0;
};

// Owns the slots and the hidden window whose timer drives them.
class TgzMultiObject {
public:
    std::array<TSlot, gzAnimationSlotCount> Slots;

    bool AnyActive() const
    {
        for (const TSlot& s : Slots)
            if (s.Active) return true;
        return false;
    }
    // Runs the timer while some slot is active.
    void UpdateTimer()
    {
        if (!AnyActive()) {
            if (FTicking && OwnWindow()) KillTimer(FWindow, TickTimerId);
            FTicking = false;
            return;
        }
        if (!OwnWindow()) {
            // Also after the window system was restarted, which took the old window with it
            // (and may have given its handle to another window).
            TCreateWindowParams params;
            params.ClassName = "TgzMultiObject";
            params.Style = WS_POPUP;
            FProc = [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
                if (message == WM_TIMER && wParam == TickTimerId) {
                    Tick();
                    return 0;
                }
                return DefWindowProc(hwnd, message, wParam, lParam);
            };
            params.Proc = FProc;
            FWindow = CreateWindowEx(params);
            FTicking = false;
        }
        if (!FTicking && FWindow) FTicking = SetTimer(FWindow, TickTimerId, TickMs) != 0;
    }
    void Tick();

private:
    bool OwnWindow() const { return IsWindow(FWindow) && GetWindowProc(FWindow) == FProc; }

    HWND FWindow;
    TWindowProc FProc;
    bool FTicking = false;
};

TgzMultiObject& Multi()
{
    // Never destroyed: bitmaps of slots still running at exit must not outlive the bitmap
    // registry's own static state.
    static TgzMultiObject* multi = new TgzMultiObject;
    return *multi;
}

bool ValidIndex(int Index) { return Index >= 0 && Index < gzAnimationSlotCount; }

// The canvas still draws somewhere: a window DC whose window is gone has no pixels.
TDeviceContext* LiveDevice(TCanvas* Canvas)
{
    TDeviceContext* dc = Canvas ? Canvas->Handle() : nullptr;
    return dc && !dc->Target().IsEmpty() ? dc : nullptr;
}

void Release(TSlot& Slot)
{
    Slot.Frames.reset();
    Slot.Active = false;
    Slot.Busy = false;
    Slot.Canvas = nullptr;
}

void TgzMultiObject::Tick()
{
    std::unique_ptr<TgzTimer> watch;
    StartTimer(watch);
    for (int i = 0; i < gzAnimationSlotCount; ++i) {
        TSlot& slot = Slots[i];
        if (!slot.Active || slot.Busy || !slot.Frames) continue;
        slot.Busy = true;
        try {
            slot.Elapsed += static_cast<float>(TickMs);
            int percent = GzFx::RoundEven(slot.Elapsed / static_cast<double>(slot.Time) * 100.0);
            if (percent > 99) percent = 100;
            TDeviceContext* dc = LiveDevice(slot.Canvas);
            if (!dc) {
                // Its window is gone: there is nothing left to animate.
                Release(slot);
                continue;
            }
            slot.Frames->Compose(percent);
            slot.Frames->Work().Draw(*dc, slot.X, slot.Y);
            slot.Busy = false;
            if (percent >= 100) Release(slot);
        } catch (...) {
            // A step that fails would fail on every tick and the animation would never end.
            Release(slot);
        }
    }
    // Slow drawing must not stretch the animations.
    const float spent = StopTimer(watch) * 1000.0f;
    for (TSlot& slot : Slots)
        if (slot.Active) slot.Elapsed += spent;
    UpdateTimer();
}

}  // namespace

int ReserveIndex()
{
    for (int i = 0; i < gzAnimationSlotCount; ++i) {
        TSlot& slot = Multi().Slots[i];
        if (!slot.Active && !slot.Reserved) {
            slot.Reserved = true;
            return i;
        }
    }
    return -1;
}

void ReleaseReserved(int Index)
{
    if (ValidIndex(Index)) Multi().Slots[Index].Reserved = false;
}

int StartMultiAnimation(TCanvas* Canvas, int X, int Y, const TgzBitmap* Background, const TgzBitmap* Image,
                        const TgzAnimationRec& Rec, int Index)
{
    TgzMultiObject& multi = Multi();
    if (Index == -1) {
        for (int i = 0; i < gzAnimationSlotCount && Index == -1; ++i)
            if (!multi.Slots[i].Active && !multi.Slots[i].Reserved) Index = i;
        if (Index == -1) return -1;
    } else if (!ValidIndex(Index)) {
        return -1;
    } else if (multi.Slots[Index].Active) {
        StopMultiAnimation(Index, false);
    }
    TSlot& slot = multi.Slots[Index];
    if (!Background || !Image) return Index;
    auto frames = std::make_unique<TgzEffectFrames>();
    if (!frames->Prepare(*Background, *Image, Rec)) return Index;
    slot.Frames = std::move(frames);
    slot.Time = Rec.Time();
    slot.Elapsed = 0.01f;
    slot.Busy = false;
    slot.Canvas = Canvas;
    slot.X = X;
    slot.Y = Y;
    slot.Active = true;
    multi.UpdateTimer();
    return Index;
}

void StopMultiAnimation(int Index, bool DrawFinal)
{
    if (!ValidIndex(Index)) return;
    TgzMultiObject& multi = Multi();
    TSlot& slot = multi.Slots[Index];
    if (!slot.Active || !slot.Frames) return;
    if (DrawFinal) {
        if (TDeviceContext* dc = LiveDevice(slot.Canvas)) {
            // The end picture, whatever frame the animation had reached.
            slot.Frames->Compose(100);
            slot.Frames->Work().Draw(*dc, slot.X, slot.Y);
        }
    }
    Release(slot);
    multi.UpdateTimer();
}

bool IsAnimating(int Index) { return ValidIndex(Index) && Multi().Slots[Index].Active; }

bool ExecuteAnimation(TCanvas* Canvas, int X, int Y, const TgzBitmap* Background, const TgzBitmap* Image,
                      const TgzAnimationRec& Rec)
{
    const int index = StartMultiAnimation(Canvas, X, Y, Background, Image, Rec, -1);
    while (IsAnimating(index)) {
        if (Application->Terminated()) {
            // No more messages will be dispatched, so no tick would ever end it.
            StopMultiAnimation(index, true);
            break;
        }
        Application->ProcessMessages();
        if (IsAnimating(index)) WaitMessage(TickMs);
    }
    return false;
}
