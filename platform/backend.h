// SPDX-License-Identifier: MIT
#pragma once
// What a display backend does for the window system. The window system keeps every window,
// its geometry, z-order and pixels itself; a backend only shows top-level windows on a display
// (or in memory), reports input, tells the time and waits for events.
#include "platform/pixel_store.h"
#include "platform/pixels.h"
#include "platform/region.h"
#include "platform/system_metrics.h"
#include "platform/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A backend's name for one of its top-level windows; 0 is none.
using TNativeWindow = uint64_t;

enum class TMouseAction { maMove, maButtonDown, maButtonUp, maWheel };
enum TMouseButton { mbLeft, mbRight, mbMiddle };

struct TMouseEvent {
    TMouseAction Action = TMouseAction::maMove;
    TPoint Screen;                 // pointer position in screen coordinates
    TMouseButton Button = mbLeft;  // for button actions
    int32_t WheelDelta = 0;        // for maWheel: multiples of WHEEL_DELTA, positive away from the user
    bool Shift = false;
    bool Control = false;
};

enum class TKeyAction { kaKeyDown, kaKeyUp, kaChar };

struct TKeyEvent {
    TKeyAction Action = TKeyAction::kaKeyDown;
    uint32_t VirtualKey = 0;  // VK_* for key actions
    char16_t Char = 0;        // the character typed: with kaKeyDown (made into WM_CHAR by
                              // TranslateMessage) or alone with kaChar
    bool Alt = false;
};

// What a top-level window is to the desktop, so that a window manager or a compositor treats it
// as such (stacking, focus, effects, task bar entry).
enum class TNativeKind {
    nkNormal,     // an application's main or other window
    nkDialog,     // a message box or another window that serves its owner
    nkPopupMenu,  // an open menu
    nkTooltip,    // a hint
};

// The desktop's two selections of text: the clipboard (copy and paste) and the current
// selection (the text last selected, pasted with the middle button).
enum class TSelection { slClipboard, slPrimary };

// Where a read of a selection stands.
enum class TSelectionRead {
    srPending,  // the owner has not answered yet
    srText,     // the text came
    srNone,     // no owner, no text, or the owner refused
};

// Changes on the system's side that every top-level window is told of: the monitor layout
// (WM_DISPLAYCHANGE), the system colours (WM_SYSCOLORCHANGE) and the look (WM_THEMECHANGED).
// scClipboard: another program took the clipboard, or its owner went away.
enum class TSystemChange { scDisplay, scColors, scTheme, scClipboard };

// The window system's side: a backend calls these from WaitForEvents (and the headless backend
// when a test changes its monitors or its theme).
class TBackendSink {
public:
    virtual void MouseInput(const TMouseEvent& event) = 0;
    virtual void KeyInput(const TKeyEvent& event) = 0;
    // The user asked to close the window (a window-manager close button).
    virtual void CloseRequested(TNativeWindow window) = 0;
    // Part of the window (window coordinates) must be shown again from the back buffer.
    virtual void ExposeRequested(TNativeWindow window, const TRect& area) = 0;
    // The window manager moved or sized the window (screen coordinates).
    virtual void NativeMoved(TNativeWindow window, const TRect& screenRect) = 0;
    // The window manager gave or took the input focus.
    virtual void NativeActivated(TNativeWindow window, bool active) = 0;
    virtual void SystemChanged(TSystemChange change) = 0;
    // Mouse input on a notification-area icon: the button message as the window system names it
    // (WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP, ...).
    virtual void TrayIconInput(uint64_t icon, uint32_t mouseMessage) { (void)icon, (void)mouseMessage; }
    // The window manager shows the window in another state than the program last told it (a
    // task bar iconified it, a pager maximised it, a click brought it back).
    virtual void NativeStateChanged(TNativeWindow window, bool iconic, bool maximized)
    {
        (void)window, (void)iconic, (void)maximized;
    }

protected:
    ~TBackendSink() = default;
};

class TBackend {
public:
    virtual ~TBackend() = default;
    virtual std::string_view Name() const = 0;
    virtual void SetSink(TBackendSink* sink) = 0;

    // Top-level windows, all hidden when created. A popup has no window-manager decoration and
    // is placed exactly where asked.
    virtual TNativeWindow CreateNativeWindow(const TRect& screenRect, bool popup) = 0;
    // The same with per-pixel alpha: where a compositing manager shows the windows, the alpha
    // of the buffers handed to Present (straight, not premultiplied) lets what lies behind show
    // through. 0 where the backend cannot make such a window now.
    virtual TNativeWindow CreateNativeAlphaWindow(const TRect& screenRect, bool popup)
    {
        (void)screenRect, (void)popup;
        return 0;
    }
    virtual void DestroyNativeWindow(TNativeWindow window) = 0;
    virtual void SetNativeBounds(TNativeWindow window, const TRect& screenRect) = 0;
    virtual void ShowNativeWindow(TNativeWindow window, bool visible) = 0;
    // Puts window directly below `above` in the stacking order, or on top when above is 0.
    virtual void RestackNativeWindow(TNativeWindow window, TNativeWindow above) = 0;
    virtual void IconifyNativeWindow(TNativeWindow window) = 0;

    // What the window manager is told beyond place and size. A backend without one (headless)
    // keeps these defaults, which do nothing.
    // Brings an iconified window back (a refused iconify from outside is undone so).
    virtual void DeiconifyNativeWindow(TNativeWindow window) { (void)window; }
    // Whether the window shows maximised; the geometry stays the program's.
    virtual void SetNativeMaximized(TNativeWindow window, bool maximized) { (void)window, (void)maximized; }
    // Gives the window the keyboard (the desktop activated its disabled owner instead).
    virtual void FocusNativeWindow(TNativeWindow window) { (void)window; }
    // The window's kind and the window it serves (0: none), told before it is first shown.
    virtual void SetNativeKind(TNativeWindow window, TNativeKind kind, TNativeWindow owner)
    {
        (void)window, (void)kind, (void)owner;
    }
    // The pictures the desktop shows for the window (straight-alpha BGRA, any sizes).
    virtual void SetNativeIcon(TNativeWindow window, const std::vector<TPixelView>& pictures)
    {
        (void)window, (void)pictures;
    }

    virtual void SetNativeTitle(TNativeWindow window, std::u16string_view title) = 0;
    // The window's visible shape in window coordinates; null shows the whole rectangle.
    virtual void SetNativeShape(TNativeWindow window, const TRegion* shape) = 0;
    virtual void SetNativeOpacity(TNativeWindow window, uint8_t alpha) = 0;
    // Whether a compositing manager shows the windows now, so that a window's opacity blends
    // it with what lies behind it.
    virtual bool Composited() const { return false; }
    // Shows the given rectangles (window coordinates) of the window's back buffer, which
    // covers the whole window.
    virtual void Present(TNativeWindow window, const TPixelView& buffer, const std::vector<TRect>& dirty) = 0;
    // Whether Present keeps the buffer it is handed as the window's picture instead of copying
    // it. The window system then leaves those pixels alone (neither writes, resizes nor frees
    // them) until the window is presented again or destroyed, and draws into another buffer.
    virtual bool KeepsPresentedBuffers() const { return false; }
    // Memory for the windows' back buffers that Present shows without copying it first (shared
    // with the display), or null. It serves buffers until the backend is destroyed.
    virtual TPixelMemory* BufferMemory() { return nullptr; }

    // The screen as the user sees it, in virtual-screen coordinates: ReadScreen copies `area`
    // into `into` (a view of the area's size) and answers false when the screen cannot be read;
    // WriteScreen puts the given rectangles of `pixels`, whose (0, 0) lies at `origin` on the
    // screen, straight onto the screen over the windows there, until those windows next present.
    virtual bool ReadScreen(const TRect& area, const TPixelView& into) = 0;
    virtual void WriteScreen(const TPixelView& pixels, TPoint origin, const std::vector<TRect>& areas) = 0;

    // All pointer input goes to the window system while grabbed, wherever the pointer is.
    virtual void GrabPointer(TNativeWindow window) = 0;
    virtual void ReleasePointer() = 0;

    // The notification area. A backend without one keeps these defaults. Icons are named by
    // the window system; the picture is straight-alpha BGRA; the tip is UTF-8.
    virtual bool TrayAvailable() { return false; }
    virtual bool AddTrayIcon(uint64_t icon, const TPixelView& picture, const std::string& tip)
    {
        (void)icon, (void)picture, (void)tip;
        return false;
    }
    virtual bool ModifyTrayIcon(uint64_t icon, const TPixelView& picture, const std::string& tip)
    {
        (void)icon, (void)picture, (void)tip;
        return false;
    }
    virtual void RemoveTrayIcon(uint64_t icon) { (void)icon; }

    // The selections, as the desktop holds their text (UTF-8, lines ending in LF). A backend
    // without them keeps these defaults: nothing can be copied or pasted.
    // Makes the program the selection's owner with this text, served until another program
    // takes the selection.
    virtual void OwnSelection(TSelection which, const std::string& utf8) { (void)which, (void)utf8; }
    // Starts reading the selection's text from its owner; false when there is none to read. The
    // answer comes while events are delivered (WaitForEvents): SelectionReadResult tells when.
    virtual bool BeginSelectionRead(TSelection which)
    {
        (void)which;
        return false;
    }
    virtual TSelectionRead SelectionReadResult(std::string& utf8)
    {
        (void)utf8;
        return TSelectionRead::srNone;
    }
    // Gives up the read under way (its owner took too long); a late answer is dropped.
    virtual void CancelSelectionRead() {}
    // Hands the clipboard the program owns to the desktop's clipboard manager, waiting at most
    // timeoutMs; answers whether a manager took it.
    virtual bool HandOverClipboard(uint64_t timeoutMs)
    {
        (void)timeoutMs;
        return false;
    }

    // The input method (a backend without one keeps these defaults). The caret of the window
    // that takes text, in window coordinates with its line height, where the composition shows
    // (the method serves the window's keys from then on); and the end of a composition when
    // that window loses the focus (the method serves no keys until a window takes text again).
    virtual void SetCompositionSpot(TNativeWindow window, TPoint caret, int32_t lineHeight)
    {
        (void)window, (void)caret, (void)lineHeight;
    }
    virtual void EndComposition(TNativeWindow window) { (void)window; }

    virtual std::vector<TMonitorInfo> Monitors() const = 0;
    virtual TInputSettings InputSettings() const = 0;
    // The desktop's scale (display_scale.h), read once when the backend opens; the window
    // system takes it when it starts.
    virtual double Scale() const { return 1.0; }

    // Milliseconds on a monotonic clock.
    virtual uint64_t NowMs() const = 0;
    // The same clock in microseconds (the high-resolution counter).
    virtual uint64_t NowUs() const { return NowMs() * 1000; }
    // Delivers pending events to the sink (at least one, or as many as it likes), waiting up to
    // timeoutMs for the first (negative: no limit). Answers whether any event was delivered.
    virtual bool WaitForEvents(int64_t timeoutMs) = 0;
};

// The backend the program starts with: x11 when a display opens, else headless.
std::unique_ptr<TBackend> CreateDefaultBackend();

// The backend's window that shows a top-level window (0 for child windows and stale handles).
TNativeWindow GetNativeWindow(HWND hwnd);
