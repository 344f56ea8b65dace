// SPDX-License-Identifier: MIT
#include "platform/compositing.h"

#include "platform/messages.h"
#include "platform/window_manager.h"

#include <utility>

bool IsScreenComposited() { return WindowSystemRunning() && WM().Backend->Composited(); }

namespace {

// Puts an alpha-capable native window in the place of w's: same place, title, shape,
// opacity, visibility, stacking and pointer grab. False (w unchanged) where the backend cannot.
bool ReplaceWithAlphaWindow(TWindowManager& m, TWindowRecord& w)
{
    const TNativeWindow fresh = m.Backend->CreateNativeAlphaWindow(w.Window, (w.Style & WS_POPUP) != 0);
    if (!fresh) return false;
    m.Backend->SetNativeTitle(fresh, w.Text);
    if (w.HasRegion) m.Backend->SetNativeShape(fresh, &w.Region);
    if (w.Alpha != 255) m.Backend->SetNativeOpacity(fresh, w.Alpha);
    TNativeWindow above = 0;
    for (HWND t : m.TopLevels) {
        if (t == w.Handle) break;
        if (const TWindowRecord* other = m.Find(t); other && other->Native) above = other->Native;
    }
    if (w.Style & WS_VISIBLE) {
        m.Backend->ShowNativeWindow(fresh, true);
        if (w.Style & WS_MINIMIZE) m.Backend->IconifyNativeWindow(fresh);
    }
    m.Backend->RestackNativeWindow(fresh, above);
    m.Backend->DestroyNativeWindow(w.Native);
    w.Native = fresh;
    w.NativeAlpha = true;
    TellNativeKind(w.Handle);
    if (TWindowRecord* captured = m.Find(m.Capture); captured && m.TopLevelOf(*captured) == &w)
        m.Backend->GrabPointer(fresh);
    return true;
}

}  // namespace

bool SetWindowAlphaArea(HWND hwnd, const TRegion* Area)
{
    if (!WindowSystemRunning()) return false;
    TWindowManager& m = WM();
    TWindowRecord* w = m.FindLive(hwnd);
    if (!w || w->IsChild() || !w->Native || !w->Buffer) return false;
    const bool wanted = Area && !Area->IsEmpty() && m.Backend->Composited();
    // An alpha window stays one when the alpha is given up: being opaque all over it shows as
    // any other, with a compositor or without.
    const bool shows = wanted && (w->NativeAlpha || ReplaceWithAlphaWindow(m, *w));
    TRegion area;
    if (shows) {
        area = *Area;
        area.Intersect(TRect{0, 0, w->Window.Width(), w->Window.Height()});
    }
    if (area == w->AlphaArea) return shows;
    w->AlphaArea = std::move(area);
    // Pixels made opaque at an earlier present must be drawn again to carry their alpha.
    m.InvalidateTree(*w, true, true);
    return shows;
}

void TWindowManager::PrepareAlphaPresent(TWindowRecord& top, const std::vector<TRect>& dirty)
{
    TRegion opaque;
    for (const TRect& r : dirty) opaque.Union(r);
    opaque.Subtract(top.AlphaArea);
    const TPixelView view = top.Buffer->View();
    for (const TRect& part : opaque.Rects()) {
        const TRect r = IntersectRect(part, TRect{0, 0, view.Width, view.Height});
        for (int32_t y = r.Top; y < r.Bottom; ++y)
            for (uint32_t* p = view.Row(y) + r.Left; p != view.Row(y) + r.Right; ++p) *p |= 0xFF000000u;
    }
}
