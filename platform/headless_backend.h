// SPDX-License-Identifier: MIT
#pragma once
// The backend without a display: top-level windows are composed into an in-memory screen from
// what was presented, input is injected at screen coordinates and time is a virtual clock that
// only moves when told to (or when the window system waits with a time limit).
#include "platform/backend.h"
#include "platform/pixel_store.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

class THeadlessBackend : public TBackend {
public:
    THeadlessBackend();
    ~THeadlessBackend() override;

    // Configuration (before or while running). A change of monitors while the window system
    // runs is told to every top-level window (WM_DISPLAYCHANGE), as a change of the look is
    // (WM_THEMECHANGED).
    void SetMonitors(std::vector<TMonitorInfo> monitors);
    void ChangeTheme();
    void SetInputSettings(const TInputSettings& settings) { FSettings = settings; }
    // Whether the screen counts as composited (window opacity shows what lies behind).
    void SetComposited(bool composited) { FComposited = composited; }

    // Input, queued until the window system next asks for events; it takes one at a time.
    void InjectMouseMove(TPoint screen);
    void InjectMouseDown(TPoint screen, TMouseButton button = mbLeft);
    void InjectMouseUp(TPoint screen, TMouseButton button = mbLeft);
    void InjectClick(TPoint screen, TMouseButton button = mbLeft);  // move, down, up
    void InjectWheel(TPoint screen, int32_t delta);
    void InjectKeyDown(uint32_t virtualKey, char16_t typed = 0, bool alt = false);
    void InjectKeyUp(uint32_t virtualKey, bool alt = false);
    void InjectChar(char16_t ch);
    void InjectCloseRequest(TNativeWindow window);
    void SetModifiers(bool shift, bool control)
    {
        FShift = shift;
        FControl = control;
    }

    // The notification area (there is one unless a test takes it away). Icons are listed in the
    // order they were added; a click on one queues the mouse messages the platform's tray sends
    // (down and up; a double click adds the double-click message and a second up).
    void SetTrayAvailable(bool available) { FTrayAvailable = available; }
    std::vector<uint64_t> TrayIcons() const;
    std::string TrayTip(uint64_t icon) const;
    TPixelView TrayPicture(uint64_t icon);
    void InjectTrayClick(uint64_t icon, TMouseButton button = mbLeft);
    void InjectTrayDoubleClick(uint64_t icon);

    // The in-memory selections (headless_backend_clipboard.cpp), as another program sees them:
    // the text there now (UTF-8, LF line ends; nothing without an owner), another program taking
    // a selection with its text, or one that takes it and never answers a read.
    std::optional<std::string> SelectionText(TSelection which) const;
    void PutForeignSelection(TSelection which, const std::string& utf8);
    void PutSilentSelectionOwner(TSelection which);
    // A clipboard manager that takes the program's clipboard when it hands it over at exit.
    void SetClipboardManager(bool running) { FClipboardManager = running; }
    bool ClipboardHandedOver() const { return FHandedOver; }

    // The virtual clock. A wait jumps it forward at once, except while a descriptor is joined to
    // the message wait (message_wait.h: another thread's wake-up): that wait is real, and the
    // clock moves by the real time it took.
    void AdvanceClock(uint64_t ms) { FNow += ms; }
    // Called when the window system waits without a time limit and nothing is queued; it may
    // inject input and answer true, else the wait fails with an exception (nothing could ever
    // arrive, and a test must not hang).
    std::function<bool()> OnIdle;

    // The composed screen (virtual-screen coordinates start at the first monitor's origin):
    // the windows as presented, and over them what was drawn on the screen itself (WriteScreen)
    // where no window presented since.
    TPixelView Screen();
    uint32_t ScreenPixel(TPoint screen);
    // Where what was drawn on the screen itself still shows over the windows (virtual-screen
    // coordinates); drawing that matches the windows under it does not count.
    TRegion ScreenDrawing() const;
    bool WriteScreenPng(const std::string& path);
    // The window's presented pixels (not the window system's back buffer).
    bool WriteWindowPng(TNativeWindow window, const std::string& path);
    TPixelView WindowPixels(TNativeWindow window);
    // Whether Present keeps the window system's buffer (as a display that takes buffers does)
    // or copies it (as one that copies from shared memory does); it keeps it unless told.
    void SetKeepsPresentedBuffers(bool keeps) { FKeepsBuffers = keeps; }

    // What tests look at.
    bool IsNativeVisible(TNativeWindow window) const;
    bool IsNativeIconified(TNativeWindow window) const;
    TRect NativeBounds(TNativeWindow window) const;
    std::u16string NativeTitle(TNativeWindow window) const;
    TNativeWindow GrabbedWindow() const { return FGrabbed; }
    size_t PresentCount() const { return FPresentCount; }
    const std::vector<TRect>& LastPresented() const { return FLastPresented; }
    std::vector<TNativeWindow> StackingOrder() const { return FStack; }  // top first

    // TBackend.
    std::string_view Name() const override { return "headless"; }
    void SetSink(TBackendSink* sink) override { FSink = sink; }
    TNativeWindow CreateNativeWindow(const TRect& screenRect, bool popup) override;
    void DestroyNativeWindow(TNativeWindow window) override;
    void SetNativeBounds(TNativeWindow window, const TRect& screenRect) override;
    void ShowNativeWindow(TNativeWindow window, bool visible) override;
    void RestackNativeWindow(TNativeWindow window, TNativeWindow above) override;
    void IconifyNativeWindow(TNativeWindow window) override;
    void SetNativeTitle(TNativeWindow window, std::u16string_view title) override;
    void SetNativeShape(TNativeWindow window, const TRegion* shape) override;
    void SetNativeOpacity(TNativeWindow window, uint8_t alpha) override;
    bool TrayAvailable() override { return FTrayAvailable; }
    bool AddTrayIcon(uint64_t icon, const TPixelView& picture, const std::string& tip) override;
    bool ModifyTrayIcon(uint64_t icon, const TPixelView& picture, const std::string& tip) override;
    void RemoveTrayIcon(uint64_t icon) override;
    void Present(TNativeWindow window, const TPixelView& buffer, const std::vector<TRect>& dirty) override;
    bool KeepsPresentedBuffers() const override { return FKeepsBuffers; }
    void GrabPointer(TNativeWindow window) override { FGrabbed = window; }
    void ReleasePointer() override { FGrabbed = 0; }
    std::vector<TMonitorInfo> Monitors() const override { return FMonitors; }
    bool Composited() const override { return FComposited; }
    TInputSettings InputSettings() const override { return FSettings; }
    // QX5_SCALE as the desktop would give it, so that tests and screenshots draw at any scale;
    // the desktop's own settings stay out of a machine without a display.
    double Scale() const override { return FScale; }
    uint64_t NowMs() const override { return FNow; }
    bool WaitForEvents(int64_t timeoutMs) override;
    bool ReadScreen(const TRect& area, const TPixelView& into) override;
    void WriteScreen(const TPixelView& pixels, TPoint origin, const std::vector<TRect>& areas) override;
    void OwnSelection(TSelection which, const std::string& utf8) override;
    bool BeginSelectionRead(TSelection which) override;
    TSelectionRead SelectionReadResult(std::string& utf8) override;
    void CancelSelectionRead() override { FReading.reset(); }
    bool HandOverClipboard(uint64_t timeoutMs) override;

private:
    struct TSelectionOwner {
        std::string Text;
        bool Silent = false;  // takes the selection and never answers
        bool Ours = false;    // the program put it there
    };
    std::optional<TSelectionOwner> FSelections[2];
    void ForeignOwnerChanged(TSelection which);
    std::optional<TSelection> FReading;
    bool FClipboardManager = false;
    bool FHandedOver = false;

    struct TNative {
        TRect Bounds;
        bool Popup = false;
        bool Visible = false;
        bool Iconified = false;
        bool HasShape = false;
        TRegion Shape;
        uint8_t Alpha = 255;
        std::u16string Title;
        // What was presented: the window system's buffer itself while it is kept, else a copy.
        TPixelView Kept;
        TPixelStore Pixels;
        // What shows at Bounds' size: a kept buffer of another size is copied first.
        TPixelView Shown();
        // Takes a copy of the kept buffer, which the window system may then reuse.
        void LetGo();
    };
    struct TEvent {
        enum { ekMouse, ekKey, ekClose, ekTray } Kind;
        TMouseEvent Mouse;
        TKeyEvent Key;
        TNativeWindow Window = 0;
        uint64_t TrayIcon = 0;     // ekTray
        uint32_t TrayMessage = 0;  // ekTray
    };
    TNative* Find(TNativeWindow window);
    const TNative* Find(TNativeWindow window) const;
    void QueueMouse(TMouseAction action, TPoint screen, TMouseButton button, int32_t delta);
    TRect VirtualScreen() const;
    // The windows alone, without what was drawn on the screen, in FScreenPixels.
    TPixelView ComposeWindows();
    uint32_t DesktopPixel() const;

    TBackendSink* FSink = nullptr;
    std::vector<TMonitorInfo> FMonitors;
    TInputSettings FSettings;
    std::map<TNativeWindow, TNative> FWindows;
    std::vector<TNativeWindow> FStack;  // top first
    TNativeWindow FNextId = 1;
    TNativeWindow FGrabbed = 0;
    std::deque<TEvent> FEvents;
    uint64_t FNow = 1000;  // not 0, so "no time yet" stays distinguishable
    bool FShift = false;
    bool FComposited = false;
    bool FKeepsBuffers = true;
    double FScale = 1.0;
    bool FControl = false;
    std::vector<uint32_t> FScreenPixels;
    std::vector<uint32_t> FDrawn;  // what was drawn on the screen, the virtual screen's size
    TRegion FDrawnArea;            // where FDrawn shows, virtual-screen coordinates
    size_t FPresentCount = 0;
    struct TTrayEntry {
        uint64_t Icon = 0;
        std::vector<uint32_t> Pixels;
        int32_t Width = 0, Height = 0;
        std::string Tip;
    };
    bool FTrayAvailable = true;
    std::vector<TTrayEntry> FTray;
    TTrayEntry* FindTray(uint64_t icon);
    void QueueTray(uint64_t icon, uint32_t message);
    std::vector<TRect> FLastPresented;
};
