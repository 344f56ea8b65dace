// SPDX-License-Identifier: MIT
#pragma once
// The window system's state, shared by the platform files that implement window.h. Not for
// other layers.
#include "platform/backend.h"
#include "platform/window.h"

#include "platform/back_buffer.h"
#include "platform/dc.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// A window's visible region as last worked out (window_manager_painting.cpp), with the place, shape and
// visibility of every window it was worked out from, in the order they were read. It serves
// again only while all of them are still the same.
struct TVisibleSource {
    HWND Window;
    TRect WindowRect;
    TRect ClientRect;
    bool Visible = false;
    bool HasRegion = false;
    TRegion Region;  // when HasRegion
};
struct TVisibleCache {
    bool Valid = false;
    std::vector<TVisibleSource> Sources;
    TRegion Region;
};

struct TWindowRecord {
    HWND Handle;
    HWND Parent;                 // child windows only
    HWND Owner;                  // top-level windows only
    std::vector<HWND> Children;  // z-order, top first
    TRect Window;                // parent client coordinates (screen for top-level windows)
    TRect Client;                // the same coordinates
    UINT Style = 0;
    UINT ExStyle = 0;
    UINT ClassStyle = 0;
    std::string ClassName;
    std::u16string Text;
    uint64_t TextVersion = 0;  // a new one each time Text is set, never given to another window
    UINT_PTR Id = 0;
    intptr_t UserData = 0;
    int64_t Background = -1;  // COLORREF that DefWindowProc erases with; -1: none
    TWindowProc Proc;
    bool HasRegion = false;
    TRegion Region;   // window coordinates
    TRegion Invalid;  // client coordinates
    bool EraseBackground = false;
    bool FramePending = false;  // WM_NCPAINT owed
    bool InternalPaint = false;
    bool Active = false;  // the frame is drawn active
    bool Destroying = false;
    TRect NormalRect;  // restored position of a minimized or maximized window
    uint8_t Alpha = 255;
    TNativeWindow Native = 0;
    // The native window shows per-pixel alpha (compositing.cpp); within AlphaArea (window
    // coordinates) the buffer's alpha counts, elsewhere the window is opaque.
    bool NativeAlpha = false;
    TRegion AlphaArea;
    std::unique_ptr<TBackBuffer> Buffer;  // top-level windows only
    TVisibleCache VisibleCache[2];        // the whole window, the client area

    bool IsChild() const { return static_cast<bool>(Parent); }
};

struct TTimer {
    HWND Window;
    UINT_PTR Id = 0;
    uint32_t Interval = 0;
    uint64_t Due = 0;
    uint64_t Order = 0;  // ties fire in the order the timers were set
};

class TWindowManager : public TBackendSink {
public:
    static TWindowManager& Get();
    static bool Running();

    TWindowRecord* Find(HWND hwnd) const;
    uint64_t NewTextVersion() { return ++TextVersions; }
    uint64_t TextVersions = 0;
    TWindowRecord* FindLive(HWND hwnd) const;  // not while being destroyed
    HWND Allocate(std::unique_ptr<TWindowRecord> record);
    void Release(HWND hwnd);
    // Siblings of a window in z-order (the top-level list for top-level windows).
    std::vector<HWND>& SiblingList(TWindowRecord& w);
    std::vector<HWND> AllWindows() const;

    // Geometry helpers (window.cpp).
    TPoint ClientOriginOnScreen(const TWindowRecord& w) const;
    TPoint WindowOriginOnScreen(const TWindowRecord& w) const;
    TWindowRecord* TopLevelOf(TWindowRecord& w);
    bool IsVisibleChain(const TWindowRecord& w) const;

    // Painting (window_manager_painting.cpp).
    TRegion VisibleRegion(TWindowRecord& w, bool client);         // buffer coordinates of its top-level
    TRegion WorkOutVisibleRegion(TWindowRecord& w, bool client);  // VisibleRegion without its cache
    void EnsureBuffer(TWindowRecord& top);
    void InvalidateTree(TWindowRecord& w, bool frame, bool erase);  // the whole window and its descendants
    void InvalidateParentArea(TWindowRecord& child, const TRect& windowRect);
    bool FindPaint(MSG& msg, HWND filter, bool remove);  // the next lazy WM_NCPAINT/WM_PAINT
    // Hands dirty areas to the backend. What is drawn through a held DC is not known, so its
    // whole area goes too: always when asked (heldToo), otherwise after a paint pass or at most
    // every HeldPresentMs.
    void Present(bool heldToo = true);
    static constexpr uint64_t HeldPresentMs = 16;
    bool PaintedSincePresent = false;
    int PaintDispatchDepth = 0;  // WM_PAINT and WM_NCPAINT handlers of a paint pass running now
    uint64_t LastHeldPresent = 0;
    void UpdateTree(HWND hwnd);
    // Makes the dirty rectangles of an alpha window opaque outside its alpha area, before they
    // are presented (compositing.cpp).
    void PrepareAlphaPresent(TWindowRecord& top, const std::vector<TRect>& dirty);
    // Device contexts handed out for windows (window_dc.cpp). They follow their window: every
    // change of geometry, shape or buffer points them at the right pixels again.
    struct TOpenDC {
        HWND Window;
        bool WholeWindow = false;
        std::optional<TRegion> Limit;  // device coordinates; a paint DC's update region
        std::unique_ptr<TDeviceContext> Dc;
    };
    std::vector<TOpenDC> DCs;
    void RefreshDCs();
    void RefreshDC(TOpenDC& open);
    // Points the open DCs of a top-level window at its back buffer again (after a flip).
    void RetargetDCs(const TWindowRecord& top);
    // DCs on the screen (window_manager_screen_dc.cpp): a copy of the screen read when the DC was taken;
    // what is drawn on it goes back onto the screen at each present and when it is released.
    struct TScreenDC {
        TRect Area;                    // the virtual screen, in screen coordinates
        std::vector<uint32_t> Pixels;  // what the DC draws on
        std::vector<uint32_t> Shown;   // what the screen holds, as far as the DC knows
        std::unique_ptr<TDeviceContext> Dc;
    };
    std::vector<TScreenDC> ScreenDCs;
    TDeviceContext* OpenScreenDC();
    bool CloseScreenDC(TDeviceContext* dc);
    void FlushScreenDC(TScreenDC& screen);

    // Queue (window_manager_queue.cpp).
    void Post(const MSG& msg) { Queue.push_back(msg); }
    bool FindTimer(MSG& msg, HWND filter, bool remove);
    int64_t MsUntilNextTimer() const;
    void RemoveWindowState(HWND hwnd);

    // Input (window_manager_input.cpp).
    void MouseInput(const TMouseEvent& event) override;
    void KeyInput(const TKeyEvent& event) override;
    void CloseRequested(TNativeWindow window) override;
    void ExposeRequested(TNativeWindow window, const TRect& area) override;
    void NativeMoved(TNativeWindow window, const TRect& screenRect) override;
    void NativeActivated(TNativeWindow window, bool active) override;
    // The topmost visible, enabled window that owner owns (through a chain of owners), or null.
    TWindowRecord* EnabledOwnedWindow(const TWindowRecord& owner);
    void SystemChanged(TSystemChange change) override;                  // window_manager_notifications.cpp
    void TrayIconInput(uint64_t icon, uint32_t mouseMessage) override;  // tray.cpp
    void NativeStateChanged(TNativeWindow window, bool iconic, bool maximized) override;  // desktop_state.cpp
    TWindowRecord* FromNative(TNativeWindow window) const;
    void ForgetInputState(HWND hwnd);

    std::unique_ptr<TBackend> Backend;
    std::vector<std::unique_ptr<TWindowRecord>> Slots;
    std::vector<uint32_t> Generations;
    std::vector<uint32_t> FreeSlots;
    std::vector<HWND> TopLevels;  // z-order, top first

    std::deque<MSG> Queue;
    bool QuitPending = false;
    int QuitCode = 0;
    std::vector<TTimer> Timers;
    uint64_t TimerOrder = 0;

    HWND Capture;
    HWND Focus;
    HWND Active;
    TPoint CursorPos;
    uint8_t KeyDown[256] = {};
    // Double-click detection: the last button press.
    struct {
        HWND Window;
        UINT Message = 0;  // the button-down message it made
        uint64_t Time = 0;
        TPoint Screen;
    } LastClick;
    // Leave tracking.
    HWND TrackWindow;
    bool TrackNonClient = false;
    HWND HoverWindow;  // where the pointer was last (with its area)
    bool HoverNonClient = false;
    bool InSizeMove = false;
    // A caption button pressed with the left button, acted on when released over it.
    HWND NcPressedWindow;
    LRESULT NcPressedHit = 0;
    // The window SetFocus is about to focus, while it activates the window's top-level window.
    HWND FocusRequest;
    bool ClickActivating = false;
    // Notification-area icons by the backend's name for them (tray.cpp).
    struct TTrayIcon {
        HWND Window;
        uintptr_t Id = 0;
        uint32_t Callback = 0;
    };
    std::map<uint64_t, TTrayIcon> TrayIcons;
    uint64_t NextTrayIcon = 1;
};

inline TWindowManager& WM() { return TWindowManager::Get(); }

// Sends without checking the handle beyond what SendMessage does; used inside the platform.
LRESULT SendTo(TWindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam);

// Tells the backend what a new native window of hwnd's is to the desktop and whom it serves
// (desktop_state.cpp).
void TellNativeKind(HWND hwnd);

// The default non-client area (window_manager_nonclient.cpp), window coordinates of a window of the given size.
struct TNonClientLayout {
    TRect Client;
    TRect Caption;  // empty without a caption
    TRect SysMenu;  // empty without WS_SYSMENU
    TRect CloseButton;
    TRect MaxButton;
    TRect MinButton;
    int32_t Border = 0;  // frame thickness on every side
    bool Sizable = false;
};
TNonClientLayout DefaultNonClientLayout(UINT style, UINT exStyle, int32_t width, int32_t height);
LRESULT DefaultHitTest(TWindowRecord& w, TPoint screen);
// The tracking sizes and maximized placement a window starts from before WM_GETMINMAXINFO.
MINMAXINFO DefaultMinMaxInfo(const TWindowRecord& w);
// The modal loop of SC_MOVE and SC_SIZE (window_manager_sizemove.cpp).
void RunSizeMove(HWND hwnd, WPARAM command);
// Fills r (buffer coordinates) within clip.
void FillClipped(const TPixelView& view, const TRegion& clip, const TRect& r, COLORREF color);
uint32_t PixelFromColor(COLORREF color);
void DefaultPaintFrame(TWindowRecord& w);
