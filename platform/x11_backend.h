// SPDX-License-Identifier: MIT
#pragma once
// The backend on an X display: undecorated top-level windows and override-redirect popups,
// back buffers shown through shared memory where the server offers it, window shapes through the
// Shape extension, pointer grabs for capture, and the screen's monitors and work areas. The X
// headers stay inside the implementation; their macros clash with the platform's names.
#include "platform/backend.h"

#include <memory>
#include <string>
#include <vector>

// Pixels read back from the server, in the view layout.
struct TCapturedImage {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint32_t> Pixels;
    TPixelView View() { return TPixelView{Pixels.data(), Width, Height, Width}; }
};

class TX11Backend : public TBackend {
public:
    // Null when the display (DISPLAY when the name is empty) cannot be opened or has no
    // true-colour visual.
    static std::unique_ptr<TX11Backend> Open(const std::string& displayName = {});
    ~TX11Backend() override;

    // Reading back what the server shows (XGetImage); a window made with alpha comes back as
    // the server holds it, premultiplied, with its alpha.
    TCapturedImage CaptureWindow(TNativeWindow window);
    TCapturedImage CaptureScreen();
    bool WriteWindowPng(TNativeWindow window, const std::string& path);
    bool WriteScreenPng(const std::string& path);
    // Whether the screen shows the window as it was last drawn: mapped by the window manager
    // and, under a compositing one, composed with its latest pixels (inside its shape, on the
    // screen). A screenshot of a window just shown or drawn waits for this.
    bool ShowsOnScreen(TNativeWindow window);
    // Waits until the server has carried out every request sent so far.
    void Sync();
    bool UsesSharedMemory() const;
    // Presents through XPutImage even where shared memory works (it cannot be turned on where
    // the server refuses it).
    void DisableSharedMemory();

    std::string_view Name() const override { return "x11"; }
    void SetSink(TBackendSink* sink) override;
    TNativeWindow CreateNativeWindow(const TRect& screenRect, bool popup) override;
    TNativeWindow CreateNativeAlphaWindow(const TRect& screenRect, bool popup) override;
    // Whether the window was made with the alpha visual (depth 32).
    bool NativeWindowHasAlpha(TNativeWindow window) const;
    void DestroyNativeWindow(TNativeWindow window) override;
    void SetNativeBounds(TNativeWindow window, const TRect& screenRect) override;
    void ShowNativeWindow(TNativeWindow window, bool visible) override;
    void RestackNativeWindow(TNativeWindow window, TNativeWindow above) override;
    void IconifyNativeWindow(TNativeWindow window) override;
    void DeiconifyNativeWindow(TNativeWindow window) override;
    void SetNativeMaximized(TNativeWindow window, bool maximized) override;
    void SetNativeKind(TNativeWindow window, TNativeKind kind, TNativeWindow owner) override;
    void FocusNativeWindow(TNativeWindow window) override;
    void SetNativeIcon(TNativeWindow window, const std::vector<TPixelView>& pictures) override;
    // The X window that shows a window, for tests acting as the window manager or a pager.
    uint64_t XWindowOf(TNativeWindow window) const;
    void SetNativeTitle(TNativeWindow window, std::u16string_view title) override;
    void SetNativeShape(TNativeWindow window, const TRegion* shape) override;
    void SetNativeOpacity(TNativeWindow window, uint8_t alpha) override;
    bool Composited() const override;
    void Present(TNativeWindow window, const TPixelView& buffer, const std::vector<TRect>& dirty) override;
    // Back buffers in shared-memory segments the server reads them from: presented without a
    // copy on the program's side (where shared memory works and the visual takes our pixels).
    TPixelMemory* BufferMemory() override;
    void GrabPointer(TNativeWindow window) override;
    void ReleasePointer() override;
    std::vector<TMonitorInfo> Monitors() const override;
    TInputSettings InputSettings() const override;
    double Scale() const override;
    uint64_t NowMs() const override;
    uint64_t NowUs() const override;
    bool WaitForEvents(int64_t timeoutMs) override;
    bool ReadScreen(const TRect& area, const TPixelView& into) override;
    void WriteScreen(const TPixelView& pixels, TPoint origin, const std::vector<TRect>& areas) override;
    void OwnSelection(TSelection which, const std::string& utf8) override;
    bool BeginSelectionRead(TSelection which) override;
    TSelectionRead SelectionReadResult(std::string& utf8) override;
    void CancelSelectionRead() override;
    bool HandOverClipboard(uint64_t timeoutMs) override;
    void SetCompositionSpot(TNativeWindow window, TPoint caret, int32_t lineHeight) override;
    void EndComposition(TNativeWindow window) override;
    bool TrayAvailable() override;
    bool AddTrayIcon(uint64_t icon, const TPixelView& picture, const std::string& tip) override;
    bool ModifyTrayIcon(uint64_t icon, const TPixelView& picture, const std::string& tip) override;
    void RemoveTrayIcon(uint64_t icon) override;
    // The X window that shows a tray icon (0 when there is none), for tests acting as the tray.
    uint64_t TrayIconWindow(uint64_t icon) const;

    struct TImpl;

private:
    explicit TX11Backend(std::unique_ptr<TImpl> impl);
    std::unique_ptr<TImpl> FImpl;
};
