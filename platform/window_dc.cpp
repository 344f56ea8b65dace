// SPDX-License-Identifier: MIT
#include "platform/window_dc.h"

#include "platform/messages.h"
#include "platform/window_manager.h"

#include <algorithm>

// Works the DC's origin out relative to the top-level window's buffer, not the screen. For
// example, a top-level window at screen (100,50) whose client area starts at (108,80) gives a
// client DC the origin (8,30). The visible region is then moved by that origin into device
// coordinates and cut down to Limit.
void TWindowManager::RefreshDC(TOpenDC& open)
{
    TWindowRecord* w = Find(open.Window);
    if (!w) {
        // The window is gone: the DC draws nowhere until it is released.
        open.Dc->SetTarget(TPixelView{});
        open.Dc->SetSystemClip(TRegion());
        return;
    }
    // The buffer must exist before its view is taken below.
    TWindowRecord* top = TopLevelOf(*w);
    EnsureBuffer(*top);
    const TPoint topOrigin = WindowOriginOnScreen(*top);
    const TPoint o = open.WholeWindow ? WindowOriginOnScreen(*w) : ClientOriginOnScreen(*w);
    const TPoint origin{o.X - topOrigin.X, o.Y - topOrigin.Y};
    TRegion clip = VisibleRegion(*w, !open.WholeWindow);
    // VisibleRegion answers buffer coordinates, and the DC clips in device coordinates.
    clip.Offset(-origin.X, -origin.Y);
    // Limit is already in device coordinates, so it needs no offset.
    if (open.Limit) clip.Intersect(*open.Limit);
    open.Dc->SetTarget(top->Buffer->View(), origin, top->Buffer.get());
    open.Dc->SetSystemClip(std::move(clip));
}

// Only the pixels change after a flip, so each DC keeps its device origin and clip; RefreshDC is
// what recomputes those.
void TWindowManager::RetargetDCs(const TWindowRecord& top)
{
    for (TOpenDC& open : DCs) {
        TWindowRecord* w = Find(open.Window);
        // A DC whose window is gone is skipped and keeps its last target.
        if (w && TopLevelOf(*w) == &top)
            open.Dc->SetTarget(top.Buffer->View(), open.Dc->DeviceOrigin(), top.Buffer.get());
    }
}

void TWindowManager::RefreshDCs()
{
    for (TOpenDC& open : DCs) RefreshDC(open);
}

namespace {

// Answers null for a stale handle. The DC is owned by DCs through a unique_ptr, so the pointer
// handed out stays valid when the vector grows.
TDeviceContext* Open(HWND hwnd, bool wholeWindow, std::optional<TRegion> limit)
{
    TWindowManager& m = WM();
    if (!m.Find(hwnd)) return nullptr;
    m.DCs.push_back({hwnd, wholeWindow, std::move(limit), std::make_unique<TDeviceContext>()});
    // The new entry is the last one, so it gets its target and clip at once.
    m.RefreshDC(m.DCs.back());
    return m.DCs.back().Dc.get();
}

// Marks what the DC may have drawn for presentation and forgets it.
bool Close(HWND hwnd, TDeviceContext* dc)
{
    TWindowManager& m = WM();
    // The DC must match the window it was taken for; otherwise nothing is released and false is
    // answered.
    auto it = std::find_if(m.DCs.begin(), m.DCs.end(), [&](const TWindowManager::TOpenDC& open) {
        return open.Dc.get() == dc && open.Window == hwnd;
    });
    if (it == m.DCs.end()) return false;
    // The clip is in device coordinates, and adding the device origin turns it back into buffer
    // coordinates for Dirty. If the window is gone, nothing is marked, but the DC is still
    // dropped.
    if (TWindowRecord* w = m.Find(hwnd); w && dc->SystemClip()) {
        TWindowRecord* top = m.TopLevelOf(*w);
        if (top->Buffer) {
            TRegion area = *dc->SystemClip();
            area.Offset(dc->DeviceOrigin().X, dc->DeviceOrigin().Y);
            top->Buffer->Dirty.Union(area);
        }
    }
    m.DCs.erase(it);
    return true;
}

}  // namespace

TDeviceContext* GetDC(HWND hwnd)
{
    // A null hwnd means the screen, as it does for GetWindowDC.
    if (!hwnd) return WM().OpenScreenDC();
    return Open(hwnd, false, std::nullopt);
}

TDeviceContext* GetWindowDC(HWND hwnd)
{
    if (!hwnd) return WM().OpenScreenDC();
    return Open(hwnd, true, std::nullopt);
}

int ReleaseDC(HWND hwnd, TDeviceContext* dc)
{
    if (!dc) return 0;
    // Screen DCs are kept in a list of their own, so a null hwnd goes there.
    if (!hwnd) return WM().CloseScreenDC(dc) ? 1 : 0;
    return Close(hwnd, dc) ? 1 : 0;
}

TDeviceContext* BeginPaint(HWND hwnd, PAINTSTRUCT& paint)
{
    TWindowManager& m = WM();
    // The struct is reset first, so any early return leaves hdc null.
    paint = PAINTSTRUCT{};
    TWindowRecord* w = m.Find(hwnd);
    if (!w) return nullptr;
    if (w->FramePending) {
        w->FramePending = false;
        // The frame is painted before the client area. The handler may destroy the window, so it
        // is looked up again.
        SendTo(*w, WM_NCPAINT, 1, 0);
        if (!(w = m.Find(hwnd))) return nullptr;
    }
    // Moving from Invalid leaves it in an unspecified state, so it is cleared explicitly.
    TRegion update = std::move(w->Invalid);
    w->Invalid.Clear();
    const bool erase = w->EraseBackground;
    w->EraseBackground = false;
    // Both flags are cleared even when Open fails, so the window no longer owes this paint.
    w->InternalPaint = false;
    paint.rcPaint = update.Bounds();
    // A client DC's device origin is the client corner, so the update region in client coordinates
    // serves directly as Limit.
    paint.hdc = Open(hwnd, false, std::move(update));
    if (erase && paint.hdc)
        paint.fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint.hdc), 0) == 0;
    return paint.hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT& paint)
{
    // Close marks the painted area for presentation.
    if (paint.hdc) Close(hwnd, paint.hdc);
}

// Example: origin (8,30) and a clip rectangle (8,30)-(58,80) give the device clip (0,0)-(50,50).
TDeviceContext DeviceContextFor(const TWindowSurface& surface)
{
    TDeviceContext dc(surface.View, surface.Origin);
    TRegion clip = surface.Clip;
    clip.Offset(-surface.Origin.X, -surface.Origin.Y);
    dc.SetSystemClip(std::move(clip));
    return dc;
}
