// SPDX-License-Identifier: MIT
#pragma once
// The value types of the window system's interface: geometry, message parameters, colours and
// window handles. Every layer above uses these; keep this header free of other includes.
#include <cstdint>

using UINT = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using COLORREF = uint32_t;  // 0x00BBGGRR

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int32_t cx = 0;
    int32_t cy = 0;
    friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

// Left and top are inside, right and bottom outside.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    constexpr int32_t Width() const { return Right - Left; }
    constexpr int32_t Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
    constexpr TPoint TopLeft() const { return {Left, Top}; }
    constexpr TPoint BottomRight() const { return {Right, Bottom}; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) { return {left, top, right, bottom}; }
constexpr TRect Bounds(int32_t left, int32_t top, int32_t width, int32_t height)
{
    return {left, top, left + width, top + height};
}
constexpr TPoint Point(int32_t x, int32_t y) { return {x, y}; }

// The overlap of two rectangles; empty rectangles give {0,0,0,0}.
constexpr TRect IntersectRect(const TRect& a, const TRect& b)
{
    TRect r{a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top, a.Right < b.Right ? a.Right : b.Right,
            a.Bottom < b.Bottom ? a.Bottom : b.Bottom};
    return r.IsEmpty() ? TRect{} : r;
}

constexpr TRect OffsetRect(TRect r, int32_t dx, int32_t dy)
{
    return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// The smallest rectangle holding both; an empty rectangle adds nothing.
constexpr TRect UnionRect(const TRect& a, const TRect& b)
{
    if (a.IsEmpty()) return b.IsEmpty() ? TRect{} : b;
    if (b.IsEmpty()) return a;
    return {a.Left < b.Left ? a.Left : b.Left, a.Top < b.Top ? a.Top : b.Top, a.Right > b.Right ? a.Right : b.Right,
            a.Bottom > b.Bottom ? a.Bottom : b.Bottom};
}

constexpr uint16_t LOWORD(uintptr_t v) { return static_cast<uint16_t>(v & 0xFFFF); }
constexpr uint16_t HIWORD(uintptr_t v) { return static_cast<uint16_t>((v >> 16) & 0xFFFF); }
// Signed coordinates packed in a message parameter, as mouse messages carry them.
constexpr int32_t GET_X_LPARAM(LPARAM v) { return static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(v))); }
constexpr int32_t GET_Y_LPARAM(LPARAM v) { return static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(v))); }
constexpr LPARAM MAKELPARAM(int32_t lo, int32_t hi)
{
    return static_cast<LPARAM>(
        static_cast<uint32_t>((static_cast<uint32_t>(lo) & 0xFFFF) | ((static_cast<uint32_t>(hi) & 0xFFFF) << 16)));
}
constexpr WPARAM MAKEWPARAM(int32_t lo, int32_t hi) { return static_cast<WPARAM>(MAKELPARAM(lo, hi)); }
constexpr LPARAM PointToLParam(TPoint p) { return MAKELPARAM(p.X, p.Y); }
constexpr TPoint LParamToPoint(LPARAM v) { return {GET_X_LPARAM(v), GET_Y_LPARAM(v)}; }

constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr uint8_t GetRValue(COLORREF c) { return static_cast<uint8_t>(c & 0xFF); }
constexpr uint8_t GetGValue(COLORREF c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
constexpr uint8_t GetBValue(COLORREF c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }

// A window handle names a slot of the window table and the generation of the window that held
// it when the handle was made, so a handle outlives its window harmlessly: once the window is
// destroyed the handle is simply invalid, even after the slot is reused.
struct HWND {
    uint32_t Slot = 0;
    uint32_t Generation = 0;  // 0 is never a live generation: HWND{} is the null handle
    constexpr explicit operator bool() const { return Generation != 0; }
    friend constexpr bool operator==(const HWND&, const HWND&) = default;
};

constexpr LPARAM HwndToParam(HWND h)
{
    return static_cast<LPARAM>((static_cast<uint64_t>(h.Generation) << 32) | h.Slot);
}
constexpr HWND HwndFromParam(uintptr_t v)
{
    return {static_cast<uint32_t>(static_cast<uint64_t>(v) & 0xFFFFFFFFu),
            static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32)};
}

// The state of a scroll bar: its rectangle (screen coordinates), arrow size, thumb extent and
// the states of the bar (rgstate[0]) and of its parts (arrow, page, thumb, page, arrow).
struct SCROLLBARINFO {
    uint32_t cbSize = sizeof(SCROLLBARINFO);
    TRect rcScrollBar;
    int32_t dxyLineButton = 0;
    int32_t xyThumbTop = 0;
    int32_t xyThumbBottom = 0;
    int32_t reserved = 0;
    uint32_t rgstate[6] = {};
};

// A scroll bar's range, page and position (SBM_GETSCROLLINFO); fMask tells which were asked for.
struct SCROLLINFO {
    uint32_t cbSize = sizeof(SCROLLINFO);
    uint32_t fMask = 0;
    int32_t nMin = 0;
    int32_t nMax = 0;
    uint32_t nPage = 0;
    int32_t nPos = 0;
    int32_t nTrackPos = 0;
};
