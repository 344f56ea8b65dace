// SPDX-License-Identifier: MIT
#include "platform/system_metrics.h"

#include "platform/backend.h"
#include "platform/display_scale.h"
#include "platform/window.h"
#include "platform/window_manager.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A metric index paired with its classic value, for the table lookup in GetSystemMetrics.
struct TMetric {
    int Index;
    int Value;
};

// The classic scheme's sizes, in 96-dpi pixels.
constexpr TMetric ClassicMetrics[] = {
    {SM_CXVSCROLL, 16},   {SM_CYHSCROLL, 16},    {SM_CYCAPTION, 18},     {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},     {SM_CXDLGFRAME, 3},    {SM_CYDLGFRAME, 3},     {SM_CYVTHUMB, 16},
    {SM_CXHTHUMB, 16},    {SM_CXICON, 32},       {SM_CYICON, 32},        {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},    {SM_CYMENU, 19},       {SM_MOUSEPRESENT, 1},   {SM_CYVSCROLL, 16},
    {SM_CXHSCROLL, 16},   {SM_SWAPBUTTON, 0},    {SM_CXMIN, 112},        {SM_CYMIN, 27},
    {SM_CXSIZE, 16},      {SM_CYSIZE, 14},       {SM_CXFRAME, 4},        {SM_CYFRAME, 4},
    {SM_CXMINTRACK, 112}, {SM_CYMINTRACK, 27},   {SM_CXICONSPACING, 75}, {SM_CYICONSPACING, 75},
    {SM_CXEDGE, 2},       {SM_CYEDGE, 2},        {SM_CXSMICON, 16},      {SM_CYSMICON, 16},
    {SM_CYSMCAPTION, 15}, {SM_CXSMSIZE, 12},     {SM_CYSMSIZE, 14},      {SM_CXMENUSIZE, 18},
    {SM_CYMENUSIZE, 18},  {SM_CXMINIMIZED, 160}, {SM_CYMINIMIZED, 24},   {SM_CXDRAG, 4},
    {SM_CYDRAG, 4},       {SM_CXMENUCHECK, 13},  {SM_CYMENUCHECK, 13},   {SM_MOUSEWHEELPRESENT, 1},
};

// The metrics that are no lengths.
bool IsCount(int index) { return index == SM_MOUSEPRESENT || index == SM_SWAPBUTTON || index == SM_MOUSEWHEELPRESENT; }

}  // namespace

// These calls ask the backend again each time, so monitor and input changes show up without
// caching.
std::vector<TMonitorInfo> GetMonitors() { return GetBackend().Monitors(); }

TInputSettings GetInputSettings() { return GetBackend().InputSettings(); }

int GetSystemMetrics(int index)
{
    // Lengths from the table are scaled from 96 dpi with ScaleLength. The three count metrics
    // (mouse present, swap buttons, wheel present) are returned unscaled.
    for (const TMetric& m : ClassicMetrics)
        if (m.Index == index) return IsCount(index) ? m.Value : ScaleLength(m.Value);
    switch (index) {
    // Double-click sizes come from the backend's input settings and are not scaled here.
    case SM_CXDOUBLECLK: return GetInputSettings().DoubleClickWidth;
    case SM_CYDOUBLECLK: return GetInputSettings().DoubleClickHeight;
    default: break;
    }
    const std::vector<TMonitorInfo> monitors = GetMonitors();
    // With no monitor reported, every metric that depends on the screen is 0.
    if (monitors.empty()) return 0;
    // The first monitor listed is treated as the primary.
    const TMonitorInfo& primary = monitors.front();
    const TRect all = BoundsOfMonitors(monitors);
    // The frame is scaled, so at 96 dpi it is 2 * 4 = 8. The recursive call is always answered
    // from the table.
    const int frame = 2 * GetSystemMetrics(SM_CXFRAME);
    switch (index) {
    case SM_CXSCREEN: return primary.Bounds.Width();
    case SM_CYSCREEN: return primary.Bounds.Height();
    case SM_CXFULLSCREEN: return primary.WorkArea.Width();
    // The work-area height minus one caption. For example, a 1040-pixel work area at 96 dpi gives
    // 1040 - 18 = 1022.
    case SM_CYFULLSCREEN: return primary.WorkArea.Height() - GetSystemMetrics(SM_CYCAPTION);
    // A maximised window's frame reaches past the work area on both sides. For example, a
    // 1920-wide work area gives 1920 + 8 = 1928.
    case SM_CXMAXIMIZED: return primary.WorkArea.Width() + frame;
    case SM_CYMAXIMIZED: return primary.WorkArea.Height() + frame;
    // The largest tracking size covers the union of all monitors plus the frame and 12 more
    // pixels.
    case SM_CXMAXTRACK: return all.Width() + frame + 12;
    case SM_CYMAXTRACK: return all.Height() + frame + 12;
    case SM_XVIRTUALSCREEN: return all.Left;
    case SM_YVIRTUALSCREEN: return all.Top;
    case SM_CXVIRTUALSCREEN: return all.Width();
    case SM_CYVIRTUALSCREEN: return all.Height();
    case SM_CMONITORS: return static_cast<int>(monitors.size());
    default: return 0;
    }
}

namespace {
constexpr int SysColorCount = 31;
// The colours set by SetSysColors over the classic scheme; -1 where none was set.
int64_t SetColors[SysColorCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
}  // namespace

bool SetSysColors(int count, const int* indices, const COLORREF* colors)
{
    if (count <= 0 || !indices || !colors) return false;
    // Every index is checked before any is written, so one bad index leaves all colours unchanged.
    // If an index repeats, the later colour wins.
    for (int i = 0; i < count; ++i)
        if (indices[i] < 0 || indices[i] >= SysColorCount) return false;
    // Only the low 24 bits (the RGB part) are kept, which keeps a stored colour non-negative and
    // distinct from the -1 marker.
    for (int i = 0; i < count; ++i) SetColors[indices[i]] = colors[i] & 0xFFFFFF;
    // Windows are told of the change only while the window manager runs; otherwise the new colours
    // just apply to later lookups.
    if (TWindowManager::Running()) WM().SystemChanged(TSystemChange::scColors);
    return true;
}

COLORREF GetSysColor(int index)
{
    if (index >= 0 && index < SysColorCount && SetColors[index] >= 0) return static_cast<COLORREF>(SetColors[index]);
    static constexpr COLORREF Classic[] = {
        RGB(212, 208, 200),  // COLOR_SCROLLBAR
        RGB(58, 110, 165),   // COLOR_BACKGROUND
        RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
        RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
        RGB(212, 208, 200),  // COLOR_MENU
        RGB(255, 255, 255),  // COLOR_WINDOW
        RGB(0, 0, 0),        // COLOR_WINDOWFRAME
        RGB(0, 0, 0),        // COLOR_MENUTEXT
        RGB(0, 0, 0),        // COLOR_WINDOWTEXT
        RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
        RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
        RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
        RGB(128, 128, 128),  // COLOR_APPWORKSPACE
        RGB(10, 36, 106),    // COLOR_HIGHLIGHT
        RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
        RGB(212, 208, 200),  // COLOR_BTNFACE
        RGB(128, 128, 128),  // COLOR_BTNSHADOW
        RGB(128, 128, 128),  // COLOR_GRAYTEXT
        RGB(0, 0, 0),        // COLOR_BTNTEXT
        RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
        RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
        RGB(64, 64, 64),     // COLOR_3DDKSHADOW
        RGB(212, 208, 200),  // COLOR_3DLIGHT
        RGB(0, 0, 0),        // COLOR_INFOTEXT
        RGB(255, 255, 225),  // COLOR_INFOBK
        RGB(181, 181, 181),  // 25, unnamed
        RGB(0, 0, 128),      // COLOR_HOTLIGHT
        RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
        RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
        RGB(10, 36, 106),    // COLOR_MENUHILIGHT
        RGB(212, 208, 200),  // COLOR_MENUBAR
    };
    // The assertion keeps the classic table and SetColors the same length, so every valid index
    // has a default.
    static_assert(std::size(Classic) == SysColorCount);
    if (index < 0 || index >= static_cast<int>(std::size(Classic))) return 0;
    return Classic[index];
}

namespace {

int64_t DistanceSquared(TPoint p, const TRect& r)
{
    // Bounds are treated as half-open, so Right and Bottom lie just outside. With Right 1920, a
    // point at x 1920 has dx 1 and a point at x 1919 has dx 0. int64_t keeps the squares from
    // overflowing.
    const int64_t dx = p.X < r.Left ? r.Left - p.X : (p.X >= r.Right ? p.X - r.Right + 1 : 0);
    const int64_t dy = p.Y < r.Top ? r.Top - p.Y : (p.Y >= r.Bottom ? p.Y - r.Bottom + 1 : 0);
    return dx * dx + dy * dy;
}

}  // namespace

TMonitorInfo MonitorFromPoint(TPoint p)
{
    const std::vector<TMonitorInfo> monitors = GetMonitors();
    if (monitors.empty()) return {};
    // min_element keeps the first of equal distances, so a point inside overlapping monitors, or
    // equally far from two, picks the one listed earlier.
    return *std::min_element(monitors.begin(), monitors.end(), [&](const TMonitorInfo& a, const TMonitorInfo& b) {
        return DistanceSquared(p, a.Bounds) < DistanceSquared(p, b.Bounds);
    });
}

TMonitorInfo MonitorFromRect(const TRect& r)
{
    const std::vector<TMonitorInfo> monitors = GetMonitors();
    if (monitors.empty()) return {};
    const TMonitorInfo* best = nullptr;
    int64_t bestArea = 0;
    for (const TMonitorInfo& m : monitors) {
        const TRect overlap = IntersectRect(r, m.Bounds);
        const int64_t area = int64_t(overlap.Width()) * overlap.Height();
        // The strict comparison gives a tie to the earlier monitor. It also means a best monitor
        // exists only when some overlap has a positive area.
        if (area > bestArea) {
            bestArea = area;
            best = &m;
        }
    }
    if (best) return *best;
    // With no overlap, the rectangle's centre picks the nearest monitor. For example, {0, 0, 100,
    // 50} uses the point (50, 25).
    return MonitorFromPoint({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

TRect BoundsOfMonitors(const std::vector<TMonitorInfo>& Monitors)
{
    TRect all{};
    // The union starts from a zero rectangle, so an empty list gives a zero rectangle.
    for (const TMonitorInfo& m : Monitors) all = UnionRect(all, m.Bounds);
    return all;
}
