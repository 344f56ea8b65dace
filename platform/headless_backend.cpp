// SPDX-License-Identifier: MIT
#include "platform/headless_backend.h"

#include "platform/display_scale.h"
#include "platform/message_wait.h"
#include "platform/pixels.h"
#include "platform/png.h"
#include "platform/system_metrics.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

// The scale is read once, here, from the QX5_SCALE variable through ReportDisplayScale, and every
// default monitor size below is multiplied by it; changing the variable later has no effect on
// this backend.
THeadlessBackend::THeadlessBackend()
{
    TScaleSources sources;
    sources.Qx5Scale = std::getenv("QX5_SCALE");
    FScale = ReportDisplayScale(sources);
    // One 1024 x 768 monitor with a 30-pixel task bar at the bottom, at the scale: a desktop
    // that doubles has twice the pixels to lay out.
    const auto px = [this](int32_t v) { return static_cast<int32_t>(std::lround(v * FScale)); };
    // Worked at scale 1.5: the monitor is 1536 x 1152 and the work area 1536 x 1107, since 738 ×
    // 1.5 = 1107 and lround rounds the products to whole pixels.
    FMonitors.push_back({Rect(0, 0, px(1024), px(768)), Rect(0, 0, px(1024), px(738))});
}

THeadlessBackend::~THeadlessBackend() = default;

void THeadlessBackend::SetMonitors(std::vector<TMonitorInfo> monitors)
{
    // An empty list is ignored and the previous layout stays, so the virtual screen is never left
    // without a monitor.
    if (monitors.empty()) return;
    FMonitors = std::move(monitors);
    // Screen drawing is dropped because FDrawn is sized to the old virtual screen and its
    // coordinates are relative to that screen's origin.
    FDrawn.clear();
    FDrawnArea.Clear();
    if (FSink) FSink->SystemChanged(TSystemChange::scDisplay);
}

void THeadlessBackend::ChangeTheme()
{
    if (FSink) FSink->SystemChanged(TSystemChange::scTheme);
}

void THeadlessBackend::QueueMouse(TMouseAction action, TPoint screen, TMouseButton button, int32_t delta)
{
    // Shift and Control are taken from SetModifiers when the event is queued, not when it is
    // delivered, so changing the modifiers afterwards leaves queued events as they were.
    TEvent e{TEvent::ekMouse, {}, {}, 0};
    e.Mouse = {action, screen, button, delta, FShift, FControl};
    FEvents.push_back(e);
}

void THeadlessBackend::InjectMouseMove(TPoint screen) { QueueMouse(TMouseAction::maMove, screen, mbLeft, 0); }
void THeadlessBackend::InjectMouseDown(TPoint screen, TMouseButton button)
{
    QueueMouse(TMouseAction::maButtonDown, screen, button, 0);
}
void THeadlessBackend::InjectMouseUp(TPoint screen, TMouseButton button)
{
    QueueMouse(TMouseAction::maButtonUp, screen, button, 0);
}
void THeadlessBackend::InjectWheel(TPoint screen, int32_t delta)
{
    QueueMouse(TMouseAction::maWheel, screen, mbLeft, delta);
}

// Three separate events are queued, and WaitForEvents delivers one per call, so a click takes
// three waits to reach the window system in full.
void THeadlessBackend::InjectClick(TPoint screen, TMouseButton button)
{
    InjectMouseMove(screen);
    InjectMouseDown(screen, button);
    InjectMouseUp(screen, button);
}

void THeadlessBackend::InjectKeyDown(uint32_t virtualKey, char16_t typed, bool alt)
{
    TEvent e{TEvent::ekKey, {}, {}, 0};
    e.Key = {TKeyAction::kaKeyDown, virtualKey, typed, alt};
    FEvents.push_back(e);
}

void THeadlessBackend::InjectKeyUp(uint32_t virtualKey, bool alt)
{
    TEvent e{TEvent::ekKey, {}, {}, 0};
    // A key-up carries no typed character; only key-down and character events do.
    e.Key = {TKeyAction::kaKeyUp, virtualKey, 0, alt};
    FEvents.push_back(e);
}

void THeadlessBackend::InjectChar(char16_t ch)
{
    TEvent e{TEvent::ekKey, {}, {}, 0};
    // A character event has virtual key 0 and never carries Alt.
    e.Key = {TKeyAction::kaChar, 0, ch, false};
    FEvents.push_back(e);
}

void THeadlessBackend::InjectCloseRequest(TNativeWindow window)
{
    FEvents.push_back({TEvent::ekClose, {}, {}, window});
}

bool THeadlessBackend::WaitForEvents(int64_t timeoutMs)
{
    // The real wait is taken only when nothing is queued and a source is joined. For a wait
    // without a limit, OnIdle is asked first, and if it queues input the real wait is skipped and
    // that input is delivered below. Without joined sources, HaveWaitSources short-circuits, so
    // OnIdle is asked only once, further down.
    if (FEvents.empty() && HaveWaitSources() && (timeoutMs >= 0 || !OnIdle || !OnIdle() || FEvents.empty())) {
        // A joined source (another thread, a connection) keeps real time, so the wait for it is
        // real, and the virtual clock moves by the time it took: while one is joined, the clock
        // follows real time; without one it jumps at once, as below.
        const auto start = std::chrono::steady_clock::now();
        // -1 means no limit; a longer limit is clamped to INT32_MAX for the poll.
        const int limit = timeoutMs < 0 ? -1 : static_cast<int>(std::min<int64_t>(timeoutMs, INT32_MAX));
        const bool ready = PollWaitSources(-1, limit).Sources;
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        // A timed wait that expires moves the clock by exactly timeoutMs. A wait that a source
        // ends, or one without a limit, moves it by the real milliseconds that passed.
        FNow += ready || timeoutMs < 0 ? static_cast<uint64_t>(took.count()) : static_cast<uint64_t>(timeoutMs);
        // When a source fired, true is returned without taking a queued event, leaving it for the
        // next call.
        if (ready || FEvents.empty()) return ready;
    }
    if (FEvents.empty()) {
        // Without joined sources a timed wait never sleeps: the clock jumps by the whole timeout
        // and the call reports that nothing arrived.
        if (timeoutMs >= 0) {
            FNow += static_cast<uint64_t>(timeoutMs);
            return false;
        }
        if (!OnIdle || !OnIdle() || FEvents.empty())
            throw std::runtime_error("headless backend: waiting without a time limit, and no input can ever arrive");
    }
    // One event at a time: the window system routes input when it takes the next message, so
    // a capture set while handling one event applies to the next.
    const TEvent e = FEvents.front();
    FEvents.pop_front();
    // Without a sink the event is still taken off the queue and true is returned, so it is lost.
    if (FSink) {
        switch (e.Kind) {
        case TEvent::ekMouse: FSink->MouseInput(e.Mouse); break;
        case TEvent::ekKey: FSink->KeyInput(e.Key); break;
        case TEvent::ekClose: FSink->CloseRequested(e.Window); break;
        case TEvent::ekTray: FSink->TrayIconInput(e.TrayIcon, e.TrayMessage); break;
        }
    }
    return true;
}

// Unknown or destroyed ids give nullptr, and every per-window setter below returns quietly for
// them.
THeadlessBackend::TNative* THeadlessBackend::Find(TNativeWindow window)
{
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : &it->second;
}

const THeadlessBackend::TNative* THeadlessBackend::Find(TNativeWindow window) const
{
    auto it = FWindows.find(window);
    return it == FWindows.end() ? nullptr : &it->second;
}

TNativeWindow THeadlessBackend::CreateNativeWindow(const TRect& screenRect, bool popup)
{
    // Ids start at 1 and only grow, so a destroyed window's id is never handed out again, and 0
    // can stand for no window, as FGrabbed uses it.
    const TNativeWindow id = FNextId++;
    TNative& w = FWindows[id];
    w.Popup = popup;
    // The window starts hidden (Visible defaults to false), with black pixels of the requested
    // size from SetNativeBounds.
    SetNativeBounds(id, screenRect);
    // New windows go to the front of FStack, which is the top of the stacking order.
    FStack.insert(FStack.begin(), id);
    return id;
}

void THeadlessBackend::DestroyNativeWindow(TNativeWindow window)
{
    FWindows.erase(window);
    std::erase(FStack, window);
    // Destroying the grabbed window releases the grab, so GrabbedWindow never names a window that
    // is gone.
    if (FGrabbed == window) FGrabbed = 0;
}

void THeadlessBackend::SetNativeBounds(TNativeWindow window, const TRect& screenRect)
{
    TNative* w = Find(window);
    if (!w) return;
    // Inverted rectangles are clamped to zero size, and Bounds is rebuilt so that Right − Left
    // always equals the clamped width.
    const int32_t width = std::max(0, screenRect.Width()), height = std::max(0, screenRect.Height());
    // What was presented stays at the top left until the window presents again (a kept buffer
    // stays kept until then).
    if (w->Kept.IsEmpty()) w->Pixels.Resize(width, height, 0xFF000000u);
    w->Bounds = {screenRect.Left, screenRect.Top, screenRect.Left + width, screenRect.Top + height};
}

void THeadlessBackend::ShowNativeWindow(TNativeWindow window, bool visible)
{
    if (TNative* w = Find(window)) {
        w->Visible = visible;
        if (visible) w->Iconified = false;
    }
}

void THeadlessBackend::RestackNativeWindow(TNativeWindow window, TNativeWindow above)
{
    if (!Find(window)) return;
    std::erase(FStack, window);
    auto it = above ? std::find(FStack.begin(), FStack.end(), above) : FStack.end();
    // With no `above`, or one not in the stack, the window goes to the top. Otherwise it is placed
    // right after `above` in the top-first order. Example: [3,2,1] restacked with window 1 and
    // above 3 becomes [3,1,2].
    if (it == FStack.end()) FStack.insert(FStack.begin(), window);
    else FStack.insert(it + 1, window);
}

void THeadlessBackend::IconifyNativeWindow(TNativeWindow window)
{
    if (TNative* w = Find(window)) w->Iconified = true;
}

void THeadlessBackend::SetNativeTitle(TNativeWindow window, std::u16string_view title)
{
    if (TNative* w = Find(window)) w->Title = title;
}

void THeadlessBackend::SetNativeShape(TNativeWindow window, const TRegion* shape)
{
    TNative* w = Find(window);
    if (!w) return;
    w->HasShape = shape != nullptr;
    // The shape is copied, and a null pointer clears it, so the whole bounds show again.
    w->Shape = shape ? *shape : TRegion();
}

void THeadlessBackend::SetNativeOpacity(TNativeWindow window, uint8_t alpha)
{
    if (TNative* w = Find(window)) w->Alpha = alpha;
}

void THeadlessBackend::Present(TNativeWindow window, const TPixelView& buffer, const std::vector<TRect>& dirty)
{
    TNative* w = Find(window);
    if (!w) return;
    ++FPresentCount;
    FLastPresented = dirty;
    const TRect own = Rect(0, 0, w->Bounds.Width(), w->Bounds.Height());
    const TRect source = Rect(0, 0, buffer.Width, buffer.Height);
    const TRect all = VirtualScreen();
    // The window covers what was drawn on the screen where it presents.
    if (w->Visible && !w->Iconified && !FDrawnArea.IsEmpty())
        for (const TRect& d : dirty) {
            TRegion covered(IntersectRect(IntersectRect(d, own), source));
            if (w->HasShape) covered.Intersect(w->Shape);
            covered.Offset(w->Bounds.Left - all.Left, w->Bounds.Top - all.Top);
            FDrawnArea.Subtract(covered);
        }
    // A buffer is kept only when its size matches the window's. It is then held as a view without
    // copying, so its pixels must stay valid until the next Present or LetGo.
    if (FKeepsBuffers && buffer.Width == own.Width() && buffer.Height == own.Height()) {
        w->Kept = buffer;
        return;
    }
    // Any earlier kept buffer is copied first, so the parts outside this call's dirty rectangles
    // keep their last presented pixels.
    w->LetGo();
    w->Pixels.Resize(own.Width(), own.Height(), 0xFF000000u);
    for (const TRect& d : dirty) {
        // Each dirty rectangle is clipped to both the window and the buffer. Example: for a 100x50
        // window, a 120x40 buffer and dirty (90,0,130,60), rows 0–39 of columns 90–99 are copied.
        const TRect r = IntersectRect(IntersectRect(d, own), source);
        for (int32_t y = r.Top; y < r.Bottom; ++y)
            std::copy(buffer.Row(y) + r.Left, buffer.Row(y) + r.Right, w->Pixels.Row(y) + r.Left);
    }
}

TPixelView THeadlessBackend::TNative::Shown()
{
    // A kept buffer that no longer matches Bounds (the window was resized since it was presented)
    // is copied and resized, so callers can always index Bounds-sized rows.
    if (!Kept.IsEmpty() && (Kept.Width != Bounds.Width() || Kept.Height != Bounds.Height())) {
        LetGo();
        Pixels.Resize(Bounds.Width(), Bounds.Height(), 0xFF000000u);
    }
    return Kept.IsEmpty() ? Pixels.View() : Kept;
}

void THeadlessBackend::TNative::LetGo()
{
    if (Kept.IsEmpty()) return;
    Pixels.Resize(Kept.Width, Kept.Height, 0xFF000000u);
    // Rows are copied one by one because the kept view has its own row layout.
    for (int32_t y = 0; y < Kept.Height; ++y) std::copy(Kept.Row(y), Kept.Row(y) + Kept.Width, Pixels.Row(y));
    Kept = {};
}

TRect THeadlessBackend::VirtualScreen() const
{
    TRect all{};
    // The virtual screen is the bounding box of every monitor's bounds.
    for (const TMonitorInfo& m : FMonitors) all = UnionRect(all, m.Bounds);
    return all;
}

namespace {

// Mixes each colour channel with rounding, and the result is always opaque. At alpha 255 the
// result is `over`, at 0 it is `under`. Example: under 0, over 255, alpha 128 gives (32640 + 127)
// / 255 = 128.
uint32_t Blend(uint32_t under, uint32_t over, uint32_t alpha)
{
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t u = (under >> shift) & 0xFF, o = (over >> shift) & 0xFF;
        out |= ((o * alpha + u * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

}  // namespace

TPixelView THeadlessBackend::Screen()
{
    // The returned view points into FScreenPixels, so the next Screen, ReadScreen or WriteScreen
    // call overwrites what it shows.
    const TPixelView screen = ComposeWindows();
    for (const TRect& r : FDrawnArea.Rects())
        for (int32_t y = r.Top; y < r.Bottom; ++y)
            for (int32_t x = r.Left; x < r.Right; ++x)
                screen.Row(y)[x] = FDrawn[static_cast<size_t>(y) * screen.Width + x] | 0xFF000000u;
    return screen;
}

uint32_t THeadlessBackend::DesktopPixel() const
{
    const COLORREF desk = GetSysColor(COLOR_BACKGROUND);
    // Repacks the COLORREF's red, green and blue channels into an opaque 0xAARRGGBB pixel.
    return 0xFF000000u | (uint32_t(GetRValue(desk)) << 16) | (uint32_t(GetGValue(desk)) << 8) | GetBValue(desk);
}

TPixelView THeadlessBackend::ComposeWindows()
{
    const TRect all = VirtualScreen();
    const int32_t width = all.Width(), height = all.Height();
    FScreenPixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), DesktopPixel());
    TPixelView screen{FScreenPixels.data(), width, height, width};
    // Walks from the bottom of the stack up, so higher windows are painted over lower ones.
    for (auto it = FStack.rbegin(); it != FStack.rend(); ++it) {
        TNative& w = FWindows.at(*it);
        if (!w.Visible || w.Iconified) continue;
        TRegion visible(Rect(0, 0, w.Bounds.Width(), w.Bounds.Height()));
        if (w.HasShape) visible.Intersect(w.Shape);
        visible.Offset(w.Bounds.Left - all.Left, w.Bounds.Top - all.Top);
        // Clipping to the screen keeps off-screen parts of a window from being written outside
        // FScreenPixels.
        visible.Intersect(Rect(0, 0, width, height));
        for (const TRect& r : visible.Rects())
            for (int32_t y = r.Top; y < r.Bottom; ++y) {
                const int32_t wy = y - (w.Bounds.Top - all.Top);
                const uint32_t* src = w.Shown().Row(wy);
                uint32_t* dst = screen.Row(y);
                for (int32_t x = r.Left; x < r.Right; ++x) {
                    const uint32_t p = src[x - (w.Bounds.Left - all.Left)];
                    // An opaque window ignores the alpha of its own pixels. A translucent one
                    // blends against whatever lies below it, desktop or window.
                    dst[x] = w.Alpha == 255 ? (p | 0xFF000000u) : Blend(dst[x], p, w.Alpha);
                }
            }
    }
    return screen;
}

bool THeadlessBackend::ReadScreen(const TRect& area, const TPixelView& into)
{
    const TRect all = VirtualScreen();
    const TPixelView screen = Screen();
    for (int32_t y = 0; y < into.Height; ++y)
        for (int32_t x = 0; x < into.Width; ++x) {
            const TPoint p{area.Left + x, area.Top + y};
            // Points outside the virtual screen read as 0. The size comes from `into`, not from
            // `area`, and the call always reports success.
            into.Row(y)[x] = all.Contains(p) ? screen.At(p.X - all.Left, p.Y - all.Top) : 0;
        }
    return true;
}

void THeadlessBackend::WriteScreen(const TPixelView& pixels, TPoint origin, const std::vector<TRect>& areas)
{
    const TRect all = VirtualScreen();
    const size_t size = static_cast<size_t>(all.Width()) * static_cast<size_t>(all.Height());
    // When the virtual screen's size changed, earlier screen drawing is dropped along with its
    // buffer.
    if (FDrawn.size() != size) {
        FDrawn.assign(size, 0);
        FDrawnArea.Clear();
    }
    for (const TRect& a : areas) {
        // Areas are given in the source's coordinates, and `origin` places its pixel (0,0) on the
        // screen. Example: with origin (−10,5) on a screen at (0,0), area (0,0,20,20) lands on
        // (0,5,10,25), and screen point (0,5) takes pixels.At(10,0).
        const TRect source = IntersectRect(a, Rect(0, 0, pixels.Width, pixels.Height));
        const TRect onScreen = IntersectRect(OffsetRect(source, origin.X - all.Left, origin.Y - all.Top),
                                             Rect(0, 0, all.Width(), all.Height()));
        for (int32_t y = onScreen.Top; y < onScreen.Bottom; ++y)
            for (int32_t x = onScreen.Left; x < onScreen.Right; ++x)
                FDrawn[static_cast<size_t>(y) * all.Width() + x] =
                    pixels.At(x - (origin.X - all.Left), y - (origin.Y - all.Top));
        FDrawnArea.Union(onScreen);
    }
    // Drawing that gives back what the windows show there (an outline drawn again, the last
    // frame of an animation) leaves nothing behind: it must not outlive a window that moves
    // away from under it.
    const TPixelView windows = ComposeWindows();
    TRegion same;
    for (const TRect& r : FDrawnArea.Rects())
        for (int32_t y = r.Top; y < r.Bottom; ++y)
            for (int32_t x = r.Left; x < r.Right;) {
                const auto equal = [&](int32_t at) {
                    return (FDrawn[static_cast<size_t>(y) * all.Width() + at] | 0xFF000000u) == windows.Row(y)[at];
                };
                if (!equal(x)) {
                    ++x;
                    continue;
                }
                const int32_t start = x;
                while (x < r.Right && equal(x)) ++x;
                same.Union(Rect(start, y, x, y + 1));
            }
    FDrawnArea.Subtract(same);
}

TRegion THeadlessBackend::ScreenDrawing() const { return FDrawnArea; }

// One point composed as Screen() composes them all: tests read screens point by point, and
// composing the whole screen for each point made a single test take seconds.
uint32_t THeadlessBackend::ScreenPixel(TPoint p)
{
    const TRect all = VirtualScreen();
    if (!all.Contains(p)) return 0;
    const int32_t x = p.X - all.Left, y = p.Y - all.Top;
    // Drawing on the screen wins over every window, as in Screen.
    if (FDrawnArea.ContainsPoint(x, y)) return FDrawn[static_cast<size_t>(y) * all.Width() + x] | 0xFF000000u;
    uint32_t pixel = DesktopPixel();
    // The same bottom-to-top walk as ComposeWindows, but only for this point, with bounds and
    // shape checked by hand.
    for (auto it = FStack.rbegin(); it != FStack.rend(); ++it) {
        TNative& w = FWindows.at(*it);
        if (!w.Visible || w.Iconified) continue;
        const int32_t wx = x - (w.Bounds.Left - all.Left), wy = y - (w.Bounds.Top - all.Top);
        if (wx < 0 || wy < 0 || wx >= w.Bounds.Width() || wy >= w.Bounds.Height()) continue;
        if (w.HasShape && !w.Shape.ContainsPoint(wx, wy)) continue;
        const uint32_t src = w.Shown().Row(wy)[wx];
        pixel = w.Alpha == 255 ? (src | 0xFF000000u) : Blend(pixel, src, w.Alpha);
    }
    return pixel;
}

bool THeadlessBackend::WriteScreenPng(const std::string& path) { return WritePng(path, Screen()); }

TPixelView THeadlessBackend::WindowPixels(TNativeWindow window)
{
    TNative* w = Find(window);
    // An unknown window yields an empty view.
    if (!w) return {};
    return w->Shown();
}

bool THeadlessBackend::WriteWindowPng(TNativeWindow window, const std::string& path)
{
    return WritePng(path, WindowPixels(window));
}

bool THeadlessBackend::IsNativeVisible(TNativeWindow window) const
{
    const TNative* w = Find(window);
    // Unknown windows read as hidden, not iconified, with an empty rectangle and an empty title.
    return w && w->Visible && !w->Iconified;
}

bool THeadlessBackend::IsNativeIconified(TNativeWindow window) const
{
    const TNative* w = Find(window);
    return w && w->Iconified;
}

TRect THeadlessBackend::NativeBounds(TNativeWindow window) const
{
    const TNative* w = Find(window);
    return w ? w->Bounds : TRect{};
}

std::u16string THeadlessBackend::NativeTitle(TNativeWindow window) const
{
    const TNative* w = Find(window);
    return w ? w->Title : std::u16string();
}
