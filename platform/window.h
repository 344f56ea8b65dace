// SPDX-License-Identifier: MIT
#pragma once
// The window system: windows, their procedures and geometry, the message queue, input state,
// timers and invalidation. Coordinates are the platform's: a window rectangle is in its
// parent's client coordinates (screen coordinates for a top-level window), the client
// rectangle of GetClientRect starts at (0, 0).
#include "platform/pixels.h"
#include "platform/region.h"
#include "platform/types.h"
#include "platform/window_proc.h"

#include <cstdint>
#include <string>
#include <string_view>

#include <memory>

class TBackend;

using UINT_PTR = uintptr_t;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;

// Special insert-after handles of SetWindowPos.
constexpr HWND HWND_TOP{0, 0};
constexpr HWND HWND_BOTTOM{1, 0};
constexpr HWND HWND_TOPMOST{0xFFFFFFFFu, 0};
constexpr HWND HWND_NOTOPMOST{0xFFFFFFFEu, 0};

// Added by SetWindowPos to the WINDOWPOS of WM_WINDOWPOSCHANGED when the client area kept its
// size or place; DefWindowProc sends WM_SIZE and WM_MOVE only when they are absent.
constexpr UINT SWP_NOCLIENTSIZE = 0x0800;
constexpr UINT SWP_NOCLIENTMOVE = 0x1000;

// PeekMessage.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// RedrawWindow.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;

// TrackMouseEvent.
constexpr UINT TME_HOVER = 0x00000001;
constexpr UINT TME_LEAVE = 0x00000002;
constexpr UINT TME_NONCLIENT = 0x00000010;
constexpr UINT TME_CANCEL = 0x80000000;

// WM_NCCALCSIZE answers (0 keeps the client where the first rectangle says).
constexpr LRESULT WVR_VALIDRECTS = 0x0400;

// WM_SIZING / SC_SIZE edge codes.
constexpr UINT WMSZ_LEFT = 1;
constexpr UINT WMSZ_RIGHT = 2;
constexpr UINT WMSZ_TOP = 3;
constexpr UINT WMSZ_TOPLEFT = 4;
constexpr UINT WMSZ_TOPRIGHT = 5;
constexpr UINT WMSZ_BOTTOM = 6;
constexpr UINT WMSZ_BOTTOMLEFT = 7;
constexpr UINT WMSZ_BOTTOMRIGHT = 8;

// Wheel step of one notch.
constexpr int WHEEL_DELTA = 120;

struct MSG {
    HWND hwnd;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    uint32_t time = 0;
    TPoint pt;          // pointer position on the screen when the message was made
    char16_t Char = 0;  // for key-down messages: the character the key types (TranslateMessage)
};

// WM_WINDOWPOSCHANGING / WM_WINDOWPOSCHANGED carry a pointer to this; a handler of CHANGING may
// edit it and the change is honoured.
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int32_t x = 0;
    int32_t y = 0;
    int32_t cx = 0;
    int32_t cy = 0;
    UINT flags = 0;
};

// WM_NCCALCSIZE with wParam TRUE: rgrc[0] is the new window rectangle and becomes the new client
// rectangle (both in parent client coordinates); rgrc[1], rgrc[2] are the old window and client
// rectangles. With wParam FALSE lParam points to one TRect (window rectangle in, client out).
struct NCCALCSIZE_PARAMS {
    TRect rgrc[3];
    WINDOWPOS* lppos = nullptr;
};

struct MINMAXINFO {
    TPoint ptReserved;
    TPoint ptMaxSize;
    TPoint ptMaxPosition;
    TPoint ptMinTrackSize;
    TPoint ptMaxTrackSize;
};

// WM_NCCREATE / WM_CREATE carry a pointer to this.
struct CREATESTRUCT {
    LPARAM lpCreateParams = 0;
    HWND hwndParent;
    UINT style = 0;
    UINT dwExStyle = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t cx = 0;
    int32_t cy = 0;
    const std::u16string* lpszName = nullptr;
    const std::string* lpszClass = nullptr;
};

struct TRACKMOUSEEVENT {
    UINT dwFlags = 0;
    HWND hwndTrack;
    uint32_t dwHoverTime = 0;
};

// WM_STYLECHANGING / WM_STYLECHANGED: wParam is GWL_STYLE or GWL_EXSTYLE, lParam points to this;
// a handler of CHANGING may edit styleNew.
constexpr WPARAM GWL_EXSTYLE = static_cast<WPARAM>(-20);
constexpr WPARAM GWL_STYLE = static_cast<WPARAM>(-16);
struct STYLESTRUCT {
    UINT styleOld = 0;
    UINT styleNew = 0;
};

// WM_SETTEXT: lParam points to a const std::u16string. WM_GETTEXT: lParam points to a
// std::u16string that receives the text (at most wParam characters when wParam is not 0);
// both answer the length.

// What CreateWindowEx needs. Parent is the parent of a WS_CHILD window and the owner of any other.
struct TCreateWindowParams {
    UINT ExStyle = 0;
    std::string ClassName;  // a name for the kind of window; GetClassName answers it
    UINT ClassStyle = CS_DBLCLKS;
    std::u16string Text;
    UINT Style = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    HWND Parent;
    UINT_PTR Id = 0;          // the control identifier of a child window
    TWindowProc Proc;         // empty: DefWindowProc
    LPARAM CreateParam = 0;   // CREATESTRUCT::lpCreateParams
    int64_t Background = -1;  // a COLORREF DefWindowProc erases the background with; -1: none
};

// Starting and stopping. The window system starts itself on the backend CreateDefaultBackend
// picks the first time it is used; StartWindowSystem picks one explicitly (tests pass a headless
// backend). StopWindowSystem destroys every window and releases the backend.
void StartWindowSystem(std::unique_ptr<TBackend> backend);
void StopWindowSystem();
// Whether a window system runs now (asking starts none).
bool WindowSystemRunning();
TBackend& GetBackend();

// Windows.
HWND CreateWindowEx(const TCreateWindowParams& params);
bool DestroyWindow(HWND hwnd);
bool IsWindow(HWND hwnd);
bool IsWindowVisible(HWND hwnd);  // the window and all its ancestors are visible
bool IsWindowEnabled(HWND hwnd);
bool EnableWindow(HWND hwnd, bool enable);  // answers whether the window was disabled before
bool IsChild(HWND parent, HWND hwnd);
HWND GetParent(HWND hwnd);        // the parent of a child window, the owner of a top-level one
HWND GetAncestorRoot(HWND hwnd);  // the top-level window that holds hwnd
HWND GetWindowOwner(HWND hwnd);
HWND SetParent(HWND hwnd, HWND newParent);  // answers the old parent
enum TGetWindowCmd { GW_HWNDFIRST, GW_HWNDLAST, GW_HWNDNEXT, GW_HWNDPREV, GW_OWNER, GW_CHILD };
HWND GetWindow(HWND hwnd, TGetWindowCmd cmd);  // siblings in z-order, top first
HWND GetTopWindow(HWND parent);                // null parent: the topmost top-level window
HWND WindowFromPoint(TPoint screen);
HWND ChildWindowFromPoint(HWND parent, TPoint client);

// Window data.
UINT GetWindowStyle(HWND hwnd);
UINT GetWindowExStyle(HWND hwnd);
UINT SetWindowStyle(HWND hwnd, UINT style);  // sends WM_STYLECHANGING/CHANGED; answers the old style
UINT SetWindowExStyle(HWND hwnd, UINT exStyle);
UINT GetClassStyle(HWND hwnd);
std::string GetClassName(HWND hwnd);
UINT_PTR GetDlgCtrlID(HWND hwnd);
intptr_t GetWindowUserData(HWND hwnd);
intptr_t SetWindowUserData(HWND hwnd, intptr_t data);
TWindowProc GetWindowProc(HWND hwnd);
TWindowProc SetWindowProc(HWND hwnd, TWindowProc proc);   // answers the previous procedure
bool SetWindowText(HWND hwnd, std::u16string_view text);  // through WM_SETTEXT
std::u16string GetWindowText(HWND hwnd);                  // through WM_GETTEXT
int GetWindowTextLength(HWND hwnd);
// Changes each time the window's text is set, by any path, and is never another window's: what
// was worked out from the text still holds while it answers the same. 0 for no window.
uint64_t GetWindowTextVersion(HWND hwnd);

// Geometry.
bool GetWindowRect(HWND hwnd, TRect& rect);  // screen coordinates
bool GetClientRect(HWND hwnd, TRect& rect);  // (0, 0, width, height)
TRect GetWindowRect(HWND hwnd);
TRect GetClientRect(HWND hwnd);
bool ClientToScreen(HWND hwnd, TPoint& point);
bool ScreenToClient(HWND hwnd, TPoint& point);
// Maps points from one window's client coordinates to another's (null: the screen).
void MapWindowPoints(HWND from, HWND to, TPoint* points, size_t count);
bool SetWindowPos(HWND hwnd, HWND insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy, UINT flags);
bool MoveWindow(HWND hwnd, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint);
bool ShowWindow(HWND hwnd, int command);  // answers whether the window was visible before
bool IsIconic(HWND hwnd);
bool IsZoomed(HWND hwnd);
bool BringWindowToTop(HWND hwnd);
// The window region shapes the window (window coordinates); null removes it.
bool SetWindowRgn(HWND hwnd, const TRegion* region, bool redraw);
// Answers the kind of the region (NULLREGION when the window has none, and then region is empty).
int GetWindowRgn(HWND hwnd, TRegion& region);
bool SetLayeredWindowAlpha(HWND hwnd, uint8_t alpha);

// Messages.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);  // null hwnd: a thread message
void PostQuitMessage(int exitCode);
bool PeekMessage(MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits for a message; answers false for WM_QUIT.
bool GetMessage(MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Posts WM_CHAR for a key-down message that types a character; answers whether it did.
bool TranslateMessage(const MSG& msg);
LRESULT DispatchMessage(const MSG& msg);
// Waits until a message is queued or timeoutMs has passed (negative: no limit).
void WaitMessage(int64_t timeoutMs = -1);
LRESULT CallWindowProc(const TWindowProc& proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Milliseconds on the backend's clock (the virtual clock of the headless backend).
uint32_t GetTickCount();
uint64_t GetTickCount64();

// Timers: WM_TIMER with the identifier in wParam is made when the queue is empty and the timer
// is due; a timer that fell behind fires once and starts its next interval from then.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, uint32_t elapseMs);
bool KillTimer(HWND hwnd, UINT_PTR id);

// Input state.
HWND SetCapture(HWND hwnd);
bool ReleaseCapture();
HWND GetCapture();
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
HWND GetForegroundWindow();
bool SetForegroundWindow(HWND hwnd);
bool TrackMouseEvent(TRACKMOUSEEVENT& track);
int16_t GetKeyState(int virtualKey);  // high bit set while the key or button is down
bool GetCursorPos(TPoint& point);
uint32_t GetDoubleClickTime();

// Invalidation and painting.
bool InvalidateRect(HWND hwnd, const TRect* rect, bool erase);  // client coordinates; null: all
bool InvalidateRgn(HWND hwnd, const TRegion* region, bool erase);
bool ValidateRect(HWND hwnd, const TRect* rect);
bool ValidateRgn(HWND hwnd, const TRegion* region);
// Sends the pending WM_NCPAINT and WM_PAINT of the window and its children now.
bool UpdateWindow(HWND hwnd);
// rect and region are in client coordinates; RDW_FRAME includes the non-client area.
bool RedrawWindow(HWND hwnd, const TRect* rect, const TRegion* region, UINT flags);
bool GetUpdateRect(HWND hwnd, TRect* rect, bool erase);
int GetUpdateRgn(HWND hwnd, TRegion& region, bool erase);
// Whether the window's frame owes a WM_NCPAINT (invalidated with RDW_FRAME and not painted yet).
bool IsFramePaintPending(HWND hwnd);

// Device contexts for windows (GetDC, BeginPaint, ...) are in window_dc.h.

// The pixels a window draws on: its top-level window's back buffer, where the window's client
// area (or, with WholeWindow, its frame) starts at Origin and only the pixels in Clip (buffer
// coordinates) belong to it. Drawing through a surface marks the clip for presentation.
struct TWindowSurface {
    TPixelView View;  // owned by the window system; valid until the window is resized or presented
    TPoint Origin;    // buffer position of the area's (0, 0)
    TRegion Clip;     // buffer coordinates
    HWND TopLevel;
};
bool GetWindowSurface(HWND hwnd, bool wholeWindow, TWindowSurface& surface);

// Hands every top-level window's newly drawn pixels to the backend; the queue does this at
// the end of each paint pass, tests and samples may call it when they draw outside one.
void PresentWindows();
