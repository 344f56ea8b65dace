// SPDX-License-Identifier: MIT
// Opens a framed window with a child panel on the headless backend, paints both, clicks the
// panel, and writes the screen as a PNG (default out/window-sample.png).
#include "platform/headless_backend.h"
#include "platform/messages.h"
#include "platform/system_metrics.h"
#include "platform/window.h"
#include "platform/window_dc.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The id of the one-shot timer that triggers the snapshot.
constexpr UINT_PTR SnapshotTimer = 1;

// State that both window procedures share through the lambdas' reference captures; it lives in
// main until after the message loop.
struct TSample {
    THeadlessBackend* Screen = nullptr;
    std::string Path;
    HWND Main;
    bool Clicked = false;
    bool Written = false;
};

LRESULT PanelProc(TSample& s, HWND h, UINT m, WPARAM w, LPARAM l)
{
    switch (m) {
    case WM_LBUTTONUP:
        // Clicked switches the painting from red "Click me" to green "Clicked" on the next
        // WM_PAINT.
        s.Clicked = true;
        InvalidateRect(h, nullptr, true);
        // Give the repaint a moment on the (virtual) clock, then take the picture.
        SetTimer(s.Main, SnapshotTimer, 100);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        TDeviceContext* dc = BeginPaint(h, ps);
        TRect r = GetClientRect(h);
        dc->FillRect(r, CreateSolidBrush(s.Clicked ? RGB(40, 160, 60) : RGB(200, 50, 40)));
        // The edge is drawn on a copy, leaving r for the text.
        TRect edge = r;
        dc->DrawEdge(edge, EDGE_RAISED, BF_RECT);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(255, 255, 255));
        dc->DrawText(s.Clicked ? u"Clicked" : u"Click me", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(h, ps);
        return 0;
    }
    default: return DefWindowProc(h, m, w, l);
    }
}

LRESULT MainProc(TSample& s, HWND h, UINT m, WPARAM w, LPARAM l)
{
    switch (m) {
    case WM_TIMER:
        // Killing the timer first makes the snapshot happen once.
        KillTimer(h, w);
        // The painted windows are presented before the screen is written, so the PNG shows them.
        PresentWindows();
        s.Written = s.Screen->WriteScreenPng(s.Path);
        // Destroying the main window posts the quit message, which ends the loop in main.
        DestroyWindow(h);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(h, m, w, l);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    TSample s;
    s.Path = argc > 1 ? argv[1] : "out/window-sample.png";
    const std::filesystem::path dir = std::filesystem::path(s.Path).parent_path();
    // Parent folders of the output path are created; a bare file name has none.
    if (!dir.empty()) std::filesystem::create_directories(dir);

    auto backend = std::make_unique<THeadlessBackend>();
    backend->SetMonitors({{Rect(0, 0, 640, 480), Rect(0, 0, 640, 450)}});
    // The raw pointer is kept because ownership of the backend moves into the window system on the
    // next line.
    s.Screen = backend.get();
    StartWindowSystem(std::move(backend));

    TCreateWindowParams main;
    main.ClassName = "SampleWindow";
    main.Text = u"QX5 window sample";
    main.Style = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    main.X = 120;
    main.Y = 90;
    main.Width = 400;
    main.Height = 300;
    main.Background = GetSysColor(COLOR_BTNFACE);
    main.Proc = [&s](HWND h, UINT m, WPARAM w, LPARAM l) { return MainProc(s, h, m, w, l); };
    s.Main = CreateWindowEx(main);

    TCreateWindowParams panel;
    panel.ClassName = "SamplePanel";
    panel.Style = WS_CHILD | WS_VISIBLE;
    panel.Parent = s.Main;
    panel.X = 100;
    panel.Y = 80;
    panel.Width = 180;
    panel.Height = 90;
    panel.Proc = [&s](HWND h, UINT m, WPARAM w, LPARAM l) { return PanelProc(s, h, m, w, l); };
    // The panel is a child at (100, 80) in the main window's client area.
    const HWND child = CreateWindowEx(panel);
    // Both windows are checked only after both creations; if the main one failed, the child was
    // created with no parent.
    if (!s.Main || !child) {
        std::fprintf(stderr, "window-sample: cannot create the windows\n");
        return 1;
    }
    ShowWindow(s.Main, SW_SHOW);
    UpdateWindow(s.Main);

    // (90, 45) is the middle of the 180 by 90 panel in its own client coordinates, turned into
    // screen coordinates for the injected click.
    TPoint centre{90, 45};
    ClientToScreen(child, centre);
    s.Screen->InjectClick(centre);

    MSG msg;
    // GetMessage answers false once WM_QUIT arrives, and that happens only after the timer has
    // written the screen and destroyed the window.
    while (GetMessage(msg, {}, 0, 0)) {
        TranslateMessage(msg);
        DispatchMessage(msg);
    }
    StopWindowSystem();
    // Written is false when the timer never fired or WriteScreenPng failed, and both end with
    // status 1.
    if (!s.Written) {
        std::fprintf(stderr, "window-sample: could not write %s\n", s.Path.c_str());
        return 1;
    }
    std::printf("window-sample: clicked the panel, wrote %s\n", s.Path.c_str());
    return 0;
}
