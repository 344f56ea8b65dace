// SPDX-License-Identifier: MIT
// Painting: back buffers, visible regions, invalid regions, the lazy paint messages and the
// present step that hands newly drawn pixels to the backend.
#include "platform/messages.h"
#include "platform/pixels.h"
#include "platform/window_manager.h"

#include <algorithm>
#include <utility>

// Keeps each top-level window's back buffer and the bookkeeping that decides what is repainted and
// shown. Invalidation adds to a window's Invalid region and sets its EraseBackground and
// FramePending flags. FindPaint and UpdateTree turn that state into WM_NCPAINT and WM_PAINT, frame
// first. Drawing lands in the top-level window's buffer, clipped by VisibleRegion, and Present
// hands the buffer's Dirty rectangles to the backend. VisibleRegion caches two results per window,
// one for the whole window and one for its client, and checks each against a snapshot of every
// window it depends on. PaintedSincePresent, set when a paint message is found, tells Present to
// flush the open DCs too.
uint32_t PixelFromColor(COLORREF color)
{
    // Packs an opaque pixel with alpha in the top byte and red in bits 16 to 23. For example,
    // RGB(255,0,0) becomes 0xFFFF0000.
    return 0xFF000000u | (uint32_t(GetRValue(color)) << 16) | (uint32_t(GetGValue(color)) << 8) | GetBValue(color);
}

void FillClipped(const TPixelView& view, const TRegion& clip, const TRect& r, COLORREF color)
{
    // The area is clipped first to the view's bounds and then to the clip region, both in buffer
    // coordinates.
    TRegion area(IntersectRect(r, Rect(0, 0, view.Width, view.Height)));
    area.Intersect(clip);
    const uint32_t pixel = PixelFromColor(color);
    for (const TRect& part : area.Rects())
        for (int32_t y = part.Top; y < part.Bottom; ++y)
            std::fill(view.Row(y) + part.Left, view.Row(y) + part.Right, pixel);
}

void TWindowManager::EnsureBuffer(TWindowRecord& top)
{
    const int32_t width = top.Window.Width(), height = top.Window.Height();
    // A buffer of the right size is kept as it is. Otherwise the buffer is created or resized and
    // then marked wholly dirty.
    if (top.Buffer && top.Buffer->Pixels.Width() == width && top.Buffer->Pixels.Height() == height) return;
    if (!top.Buffer) top.Buffer = std::make_unique<TBackBuffer>(Backend->BufferMemory());
    top.Buffer->Pixels.Resize(width, height, 0xFF000000u);
    top.Buffer->Dirty = TRegion(Rect(0, 0, width, height));
    // Stale is cut to the new size so that it names no pixel outside the buffer.
    top.Buffer->Stale.Intersect(Rect(0, 0, width, height));
}

namespace {

// A window's rectangle in its top-level window's buffer coordinates.
TRect WindowInBuffer(const TWindowManager& m, const TWindowRecord& w, TPoint topOrigin)
{
    const TPoint o = m.WindowOriginOnScreen(w);
    return Bounds(o.X - topOrigin.X, o.Y - topOrigin.Y, w.Window.Width(), w.Window.Height());
}

// A window's shape (rectangle and region) in its top-level window's buffer coordinates.
TRegion ShapeInBuffer(const TWindowManager& m, const TWindowRecord& w, TPoint topOrigin)
{
    const TRect r = WindowInBuffer(m, w, topOrigin);
    TRegion shape(r);
    if (w.HasRegion) {
        TRegion region = w.Region;
        // The window's region is window-relative, so it is shifted by the window's place in the
        // buffer.
        region.Offset(r.Left, r.Top);
        shape.Intersect(region);
    }
    return shape;
}

// Places the client rectangle in buffer coordinates from the client origin on screen.
TRect ClientInBuffer(const TWindowManager& m, const TWindowRecord& w, TPoint topOrigin)
{
    const TPoint o = m.ClientOriginOnScreen(w);
    return Bounds(o.X - topOrigin.X, o.Y - topOrigin.Y, w.Client.Width(), w.Client.Height());
}

// Marks rect (client coordinates of w) for repainting in w and in the children it covers.
void InvalidateArea(TWindowManager& m, TWindowRecord& w, const TRect& rect, bool erase)
{
    // rect and each child's Window share w's client coordinates. Only w's own share of rect is
    // clipped, and the whole rect is still tested against the children.
    const TRect own = IntersectRect(rect, Rect(0, 0, w.Client.Width(), w.Client.Height()));
    if (!own.IsEmpty()) {
        w.Invalid.Union(own);
        w.EraseBackground = w.EraseBackground || erase;
    }
    for (HWND c : w.Children) {
        TWindowRecord* child = m.Find(c);
        // Children that are hidden or missed by rect are skipped.
        if (!child || !(child->Style & WS_VISIBLE) || IntersectRect(rect, child->Window).IsEmpty()) continue;
        const TRect inWindow = OffsetRect(rect, -child->Window.Left, -child->Window.Top);
        const TRect clientInWindow = OffsetRect(child->Client, -child->Window.Left, -child->Window.Top);
        const TRect frameHit = IntersectRect(inWindow, Rect(0, 0, child->Window.Width(), child->Window.Height()));
        // The frame is flagged when part of the hit falls outside the child's client. For example,
        // a rect covering the child's left border but not its client sets FramePending.
        if (child->Window != child->Client && !TRegion(clientInWindow).ContainsRect(frameHit))
            child->FramePending = true;
        // Subtracting the child's client origin moves rect into that child's client coordinates.
        InvalidateArea(m, *child, OffsetRect(rect, -child->Client.Left, -child->Client.Top), erase);
    }
}

}  // namespace

namespace {

// Visits, in a fixed order, every window whose place, shape or visibility the visible region of
// w depends on: w, its children, and at each level up the parent and the siblings above.
template <typename Visit>
void ForEachVisibleSource(const TWindowManager& m, const TWindowRecord& w, Visit visit)
{
    visit(w);
    for (HWND c : w.Children)
        if (const TWindowRecord* child = m.Find(c)) visit(*child);
    const TWindowRecord* cur = &w;
    while (cur->IsChild()) {
        const TWindowRecord* parent = m.Find(cur->Parent);
        // When a parent cannot be found, the walk stops there.
        if (!parent) return;
        visit(*parent);
        for (HWND s : parent->Children) {
            // Only the siblings listed before cur are visited, because those are the ones stacked
            // above it.
            if (s == cur->Handle) break;
            if (const TWindowRecord* sibling = m.Find(s)) visit(*sibling);
        }
        cur = parent;
    }
}

// A region is compared only when the window has one.
bool SameSource(const TVisibleSource& s, const TWindowRecord& r)
{
    return s.Window == r.Handle && s.WindowRect == r.Window && s.ClientRect == r.Client &&
           s.Visible == ((r.Style & WS_VISIBLE) != 0) && s.HasRegion == r.HasRegion &&
           (!r.HasRegion || s.Region == r.Region);
}

}  // namespace

TRegion TWindowManager::VisibleRegion(TWindowRecord& w, bool client)
{
    // Worked out again only when a window it depends on moved, resized, changed its shape,
    // visibility or stacking, came or went: frames ask for it on every paint.
    TVisibleCache& cache = w.VisibleCache[client ? 1 : 0];
    // The cache is used only when the windows visited now match the snapshot one by one and the
    // counts are equal. A window that appeared, went or restacked therefore forces a new result.
    if (cache.Valid) {
        size_t i = 0;
        bool same = true;
        ForEachVisibleSource(*this, w, [&](const TWindowRecord& r) {
            // After the first mismatch, the visit keeps running only to count.
            same = same && i < cache.Sources.size() && SameSource(cache.Sources[i], r);
            ++i;
        });
        if (same && i == cache.Sources.size()) return cache.Region;
    }
    cache.Sources.clear();
    ForEachVisibleSource(*this, w, [&](const TWindowRecord& r) {
        cache.Sources.push_back(TVisibleSource{r.Handle, r.Window, r.Client, (r.Style & WS_VISIBLE) != 0, r.HasRegion,
                                               r.HasRegion ? r.Region : TRegion()});
    });
    cache.Region = WorkOutVisibleRegion(w, client);
    cache.Valid = true;
    return cache.Region;
}

TRegion TWindowManager::WorkOutVisibleRegion(TWindowRecord& w, bool client)
{
    // A window hidden by itself or by any ancestor has an empty region.
    if (!IsVisibleChain(w)) return {};
    TWindowRecord* top = TopLevelOf(w);
    const TPoint topOrigin = WindowOriginOnScreen(*top);
    // The window's shape within every rectangle that bounds it (its client, its ancestors'
    // clients, the top-level window), less what covers it (its children, the siblings above it
    // and above each ancestor). What covers it is gathered first and taken away in one step:
    // a window among many siblings would otherwise pay one region operation per sibling.
    TRect bounds = Rect(0, 0, top->Window.Width(), top->Window.Height());
    // For the client case, the window's own client also bounds the result.
    if (client) bounds = IntersectRect(bounds, ClientInBuffer(*this, w, topOrigin));
    std::vector<const TWindowRecord*> shapedAncestors;
    std::vector<TRect> covered;
    TRegion coveredShapes;
    const auto cover = [&](const TWindowRecord& r) {
        // Hidden windows cover nothing. Shaped windows are unioned as regions, while plain ones
        // are collected as rectangles and built into one region later.
        if (!(r.Style & WS_VISIBLE)) return;
        if (r.HasRegion) coveredShapes.Union(ShapeInBuffer(*this, r, topOrigin));
        else covered.push_back(WindowInBuffer(*this, r, topOrigin));
    };
    for (HWND c : w.Children)
        if (const TWindowRecord* child = Find(c)) cover(*child);
    const TWindowRecord* cur = &w;
    while (cur->IsChild()) {
        const TWindowRecord* parent = Find(cur->Parent);
        // A broken parent chain gives an empty region.
        if (!parent) return {};
        bounds = IntersectRect(bounds, ClientInBuffer(*this, *parent, topOrigin));
        if (parent->HasRegion) shapedAncestors.push_back(parent);
        for (HWND s : parent->Children) {
            if (s == cur->Handle) break;
            if (const TWindowRecord* sibling = Find(s)) cover(*sibling);
        }
        cur = parent;
    }
    TRegion visible = ShapeInBuffer(*this, w, topOrigin);
    visible.Intersect(bounds);
    // A shaped ancestor cuts only what reaches its cut-out corners and edges: a window well
    // inside its shape is not worth a region intersection, nor the shape's copy.
    for (const TWindowRecord* shaped : shapedAncestors) {
        const TRect at = WindowInBuffer(*this, *shaped, topOrigin);
        // The test happens in the shaped window's own coordinates, where its Region lives.
        if (!shaped->Region.ContainsRect(OffsetRect(visible.Bounds(), -at.Left, -at.Top)))
            visible.Intersect(ShapeInBuffer(*this, *shaped, topOrigin));
    }
    if (!covered.empty()) coveredShapes.Union(TRegion::FromRects(covered));
    if (!coveredShapes.IsEmpty()) visible.Subtract(coveredShapes);
    return visible;
}

void TWindowManager::InvalidateTree(TWindowRecord& w, bool frame, bool erase)
{
    // The whole client replaces Invalid. Windows with a zero-size client get no invalid area.
    if (w.Client.Width() > 0 && w.Client.Height() > 0) {
        w.Invalid = TRegion(Rect(0, 0, w.Client.Width(), w.Client.Height()));
        w.EraseBackground = w.EraseBackground || erase;
    }
    if (frame && w.Window != w.Client) w.FramePending = true;
    // Children always get their frames flagged, whatever frame was.
    for (HWND c : w.Children)
        if (TWindowRecord* child = Find(c)) InvalidateTree(*child, true, erase);
}

void TWindowManager::InvalidateParentArea(TWindowRecord& child, const TRect& windowRect)
{
    TWindowRecord* parent = Find(child.Parent);
    if (!parent) return;
    // windowRect is taken in the parent's client coordinates, and the background is always erased.
    InvalidateArea(*this, *parent, windowRect, true);
}

namespace {

bool FindPaintIn(TWindowManager& m, TWindowRecord& w, MSG& msg, HWND filter, bool inFilter, bool remove)
{
    // A hidden window hides its whole subtree from the search.
    if (!(w.Style & WS_VISIBLE)) return false;
    // Once a window matches the filter, all its descendants count as matching.
    inFilter = inFilter || !filter || w.Handle == filter;
    // Frame paints come before client paints. Only the frame flag is cleared here, and only when
    // removing. Invalid and InternalPaint are never cleared, so a WM_PAINT is found again until
    // they are.
    if (inFilter && w.FramePending) {
        m.PaintedSincePresent = true;
        msg = MSG{w.Handle, WM_NCPAINT, 1, 0, static_cast<uint32_t>(m.Backend->NowMs()), m.CursorPos, 0};
        if (remove) w.FramePending = false;
        return true;
    }
    if (inFilter && (!w.Invalid.IsEmpty() || w.InternalPaint)) {
        m.PaintedSincePresent = true;
        msg = MSG{w.Handle, WM_PAINT, 0, 0, static_cast<uint32_t>(m.Backend->NowMs()), m.CursorPos, 0};
        return true;
    }
    // The search is depth-first, parents before children.
    for (HWND c : w.Children)
        if (TWindowRecord* child = m.Find(c); child && FindPaintIn(m, *child, msg, filter, inFilter, remove))
            return true;
    return false;
}

}  // namespace

bool TWindowManager::FindPaint(MSG& msg, HWND filter, bool remove)
{
    for (HWND t : TopLevels) {
        TWindowRecord* w = Find(t);
        // Minimised top-level windows and their children are never offered paint messages.
        if (w && !(w->Style & WS_MINIMIZE) && FindPaintIn(*this, *w, msg, filter, false, remove)) return true;
    }
    return false;
}

void TWindowManager::Present(bool heldToo)
{
    const uint64_t now = Backend->NowMs();
    // The held DCs are flushed when the caller asks, when anything was painted, or when
    // HeldPresentMs has passed since the last flush.
    if (heldToo || PaintedSincePresent || now - LastHeldPresent >= HeldPresentMs) {
        LastHeldPresent = now;
        heldToo = true;
    }
    PaintedSincePresent = false;
    for (TOpenDC& open : DCs) {
        if (!heldToo) break;
        TWindowRecord* w = Find(open.Window);
        // Each open DC's system clip, shifted by its device origin into buffer coordinates, joins
        // the dirty area.
        if (!w || !open.Dc->SystemClip()) continue;
        TWindowRecord* top = TopLevelOf(*w);
        if (!top->Buffer) continue;
        TRegion area = *open.Dc->SystemClip();
        area.Offset(open.Dc->DeviceOrigin().X, open.Dc->DeviceOrigin().Y);
        top->Buffer->Dirty.Union(area);
    }
    for (HWND t : TopLevels) {
        TWindowRecord* w = Find(t);
        // A window is skipped when it has no buffer, no native window or nothing dirty.
        if (!w || !w->Buffer || !w->Native || w->Buffer->Dirty.IsEmpty()) continue;
        TBackBuffer& buffer = *w->Buffer;
        // What no drawing call of this frame brought up to date is taken from the shown buffer.
        buffer.CatchUpAll();
        // The list is taken and Dirty is emptied before the backend is called.
        const std::vector<TRect> dirty = buffer.Dirty.Rects();
        buffer.Dirty.Clear();
        if (w->NativeAlpha) PrepareAlphaPresent(*w, dirty);
        Backend->Present(w->Native, buffer.View(), dirty);
        // An alpha window's buffer carries its alpha from one present to the next: kept single.
        if (Backend->KeepsPresentedBuffers() && !w->NativeAlpha) {
            // RetargetDCs is called right after each Flip, and only then.
            buffer.Flip(dirty, w->Window.Width(), w->Window.Height());
            RetargetDCs(*w);
        }
    }
    // Drawing on the screen goes over the windows.
    if (heldToo)
        for (TScreenDC& screen : ScreenDCs) FlushScreenDC(screen);
}

void PresentWindows() { WM().Present(); }

void TWindowManager::UpdateTree(HWND hwnd)
{
    TWindowRecord* w = Find(hwnd);
    if (!w || !IsVisibleChain(*w)) return;
    if (w->FramePending) {
        w->FramePending = false;
        SendTo(*w, WM_NCPAINT, 1, 0);
        // The handler may destroy the window, so it is looked up again before use.
        if (!(w = Find(hwnd))) return;
    }
    if (!w->Invalid.IsEmpty() || w->InternalPaint) {
        MSG msg{hwnd, WM_PAINT, 0, 0, static_cast<uint32_t>(Backend->NowMs()), CursorPos, 0};
        DispatchMessage(msg);
        if (!(w = Find(hwnd))) return;
    }
    // Painting may change the child list, so a copy is walked, and each child is looked up again
    // inside UpdateTree.
    for (HWND c : std::vector<HWND>(w->Children)) UpdateTree(c);
}

bool InvalidateRect(HWND hwnd, const TRect* rect, bool erase)
{
    TWindowManager& m = WM();
    // A null window invalidates every top-level tree, frames included.
    if (!hwnd) {
        for (HWND t : m.TopLevels)
            if (TWindowRecord* w = m.Find(t)) m.InvalidateTree(*w, true, erase);
        return true;
    }
    TWindowRecord* w = m.Find(hwnd);
    if (!w) return false;
    const TRect all = Rect(0, 0, w->Client.Width(), w->Client.Height());
    // For example, with a 100x50 client, the rect (90,40,120,60) becomes (90,40,100,50). An empty
    // result still returns true.
    const TRect r = IntersectRect(rect ? *rect : all, all);
    if (r.IsEmpty()) return true;
    w->Invalid.Union(r);
    w->EraseBackground = w->EraseBackground || erase;
    return true;
}

bool InvalidateRgn(HWND hwnd, const TRegion* region, bool erase)
{
    // A null region invalidates the whole client, as InvalidateRect does.
    if (!region) return InvalidateRect(hwnd, nullptr, erase);
    TWindowRecord* w = WM().Find(hwnd);
    if (!w) return false;
    TRegion r = *region;
    r.Intersect(Rect(0, 0, w->Client.Width(), w->Client.Height()));
    if (r.IsEmpty()) return true;
    w->Invalid.Union(r);
    w->EraseBackground = w->EraseBackground || erase;
    return true;
}

bool ValidateRect(HWND hwnd, const TRect* rect)
{
    TWindowRecord* w = WM().Find(hwnd);
    if (!w) return false;
    if (rect) w->Invalid.Subtract(*rect);
    else w->Invalid.Clear();
    // The erase request is dropped only when no invalid area is left.
    if (w->Invalid.IsEmpty()) w->EraseBackground = false;
    return true;
}

bool ValidateRgn(HWND hwnd, const TRegion* region)
{
    TWindowRecord* w = WM().Find(hwnd);
    if (!w) return false;
    if (region) w->Invalid.Subtract(*region);
    else w->Invalid.Clear();
    if (w->Invalid.IsEmpty()) w->EraseBackground = false;
    return true;
}

bool UpdateWindow(HWND hwnd)
{
    TWindowManager& m = WM();
    if (!m.Find(hwnd)) return false;
    m.UpdateTree(hwnd);
    // Inside a paint pass the pass presents when it ends: presenting here as well would hand
    // the backend everything drawn so far twice.
    if (m.PaintDispatchDepth == 0) m.Present();
    return true;
}

bool RedrawWindow(HWND hwnd, const TRect* rect, const TRegion* region, UINT flags)
{
    TWindowManager& m = WM();
    TWindowRecord* w = m.Find(hwnd);
    if (!w) return false;
    const TRect all = Rect(0, 0, w->Client.Width(), w->Client.Height());
    // A region wins over rect, and with neither the whole client is used.
    TRegion area = region ? *region : TRegion(rect ? *rect : all);
    const bool whole = !region && !rect;
    if (flags & RDW_INVALIDATE) {
        // The frame is flagged when the whole window is asked for or when the area's bounds reach
        // outside the client.
        if ((flags & RDW_FRAME) && w->Window != w->Client && (whole || !TRegion(all).ContainsRect(area.Bounds())))
            w->FramePending = true;
        if (flags & RDW_INTERNALPAINT) w->InternalPaint = true;
        const bool erase = (flags & RDW_ERASE) != 0;
        // RDW_ALLCHILDREN sends each rectangle through InvalidateArea, reaching children and their
        // frames. Without it, only the window's own client is marked.
        if (flags & RDW_ALLCHILDREN) {
            for (const TRect& r : area.Rects()) InvalidateArea(m, *w, r, erase);
        } else {
            TRegion own = area;
            own.Intersect(all);
            if (!own.IsEmpty()) {
                w->Invalid.Union(own);
                w->EraseBackground = w->EraseBackground || erase;
            }
        }
    }
    if (flags & RDW_VALIDATE) {
        // Validation subtracts the unclipped area. The frame and internal-paint flags are cleared
        // only with their own flags.
        w->Invalid.Subtract(area);
        if (flags & RDW_FRAME) w->FramePending = false;
        if (flags & RDW_NOINTERNALPAINT) w->InternalPaint = false;
        if (w->Invalid.IsEmpty()) w->EraseBackground = false;
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
        if (flags & RDW_NOCHILDREN) {
            // Only this window: its children wait for the queue.
            if ((w = m.Find(hwnd))) {
                if (w->FramePending) {
                    w->FramePending = false;
                    SendTo(*w, WM_NCPAINT, 1, 0);
                }
                if ((w = m.Find(hwnd)) && (!w->Invalid.IsEmpty() || w->InternalPaint))
                    DispatchMessage(
                        MSG{hwnd, WM_PAINT, 0, 0, static_cast<uint32_t>(m.Backend->NowMs()), m.CursorPos, 0});
            }
        } else {
            m.UpdateTree(hwnd);
        }
        // This presents whatever PaintDispatchDepth is.
        m.Present();
    }
    return true;
}

bool GetUpdateRect(HWND hwnd, TRect* rect, bool erase)
{
    TWindowRecord* w = WM().Find(hwnd);
    if (!w) return false;
    // The bounding box of the invalid area is given out, and erase is not used.
    if (rect) *rect = w->Invalid.Bounds();
    (void)erase;
    return !w->Invalid.IsEmpty();
}

int GetUpdateRgn(HWND hwnd, TRegion& region, bool erase)
{
    TWindowRecord* w = WM().Find(hwnd);
    (void)erase;
    if (!w) return RGN_ERROR;
    region = w->Invalid;
    return region.Kind();
}

bool IsFramePaintPending(HWND hwnd)
{
    const TWindowRecord* w = WM().Find(hwnd);
    return w && w->FramePending;
}

bool GetWindowSurface(HWND hwnd, bool wholeWindow, TWindowSurface& surface)
{
    TWindowManager& m = WM();
    TWindowRecord* w = m.Find(hwnd);
    if (!w) return false;
    TWindowRecord* top = m.TopLevelOf(*w);
    m.EnsureBuffer(*top);
    const TPoint topOrigin = m.WindowOriginOnScreen(*top);
    const TPoint o = wholeWindow ? m.WindowOriginOnScreen(*w) : m.ClientOriginOnScreen(*w);
    // The surface's owner draws and reads as it likes: the buffer is brought up to date first.
    top->Buffer->CatchUpAll();
    surface.View = top->Buffer->View();
    surface.Origin = {o.X - topOrigin.X, o.Y - topOrigin.Y};
    // The clip is the visible region of the whole window or of its client, to match Origin.
    surface.Clip = m.VisibleRegion(*w, !wholeWindow);
    surface.TopLevel = top->Handle;
    // The whole clip is marked dirty up front, since the owner's drawing is not tracked call by
    // call.
    top->Buffer->Dirty.Union(surface.Clip);
    return true;
}
