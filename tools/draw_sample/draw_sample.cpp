// SPDX-License-Identifier: MIT
#include "tools/draw_sample/draw_sample.h"

#include "platform/headless_backend.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "platform/window_dc.h"
#include "platform/x11_backend.h"

namespace {

// Fills in only the face and height of a TLogFont; every other field keeps the default it is
// constructed with.
TFontRef SampleFont(const char* face, int32_t height)
{
    TLogFont lf;
    lf.FaceName = face;
    lf.Height = height;
    return TRealisedFont::Create(lf);
}

// Paints the whole client area itself, since SampleProc swallows WM_ERASEBKGND, so the solid fill
// comes first and every later shape draws over it.
void PaintFrame(TDeviceContext& dc, const TRect& client)
{
    dc.FillRect(client, CreateSolidBrush(RGB(212, 208, 200)));
    TRect edge = client;
    // BF_ADJUST shrinks the rectangle to the inside of the border, so the edge is drawn on a copy
    // and `client` keeps its full size for the title below.
    dc.DrawEdge(edge, EDGE_RAISED, BF_RECT | BF_ADJUST);
    dc.SelectFont(SampleFont("華康粗圓體", -12));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 128));
    // The title band is inset 8 pixels on each side, so a 260-pixel client leaves 244 pixels;
    // DT_END_ELLIPSIS cuts longer text there.
    TRect title{8, 6, client.Right - 8, 24};
    dc.DrawText(u"Novu QX5  軟體更新程式", title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);

    // Each selected pen and brush stays in effect for every shape after it, so the ellipse gets
    // the default pen and the red fill.
    dc.SelectBrush(CreateSolidBrush(RGB(255, 0, 0)));
    dc.Ellipse(10, 30, 70, 70);
    dc.SelectPen(CreatePen(PS_SOLID, 2, RGB(0, 96, 0)));
    dc.SelectBrush(CreateSolidBrush(RGB(0, 160, 255)));
    dc.RoundRect(80, 30, 140, 70, 12, 12);
    dc.SelectPen(CreatePen(PS_SOLID, 1, 0));
    const TPoint star[] = {{170, 70}, {185, 28}, {200, 70}, {162, 44}, {208, 44}};
    // With WINDING, the pentagon where the star's five edges cross is filled too; alternate
    // filling would leave it hollow.
    dc.SetPolyFillMode(WINDING);
    dc.SelectBrush(CreateSolidBrush(RGB(255, 200, 0)));
    dc.Polygon(star, 5);
    dc.SelectPen(CreatePen(PS_DOT, 1, RGB(128, 0, 128)));
    dc.MoveTo(10, 78);
    dc.LineTo(250, 78);

    dc.SelectFont(SampleFont("MS Sans Serif", -11));
    dc.SetTextColor(0);
    dc.TextOut(10, 84, u"找到COM5, Windows XP 繁體中文版 ★");
    // The focus rectangle starts two pixels above the text drawn at row 84, so it frames that
    // line.
    dc.DrawFocusRect({8, 82, 252, 100});
}

LRESULT SampleProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Returning 1 reports the background as erased, so no default erase runs between frames; the
    // paint handler fills everything instead.
    if (message == WM_ERASEBKGND) return 1;
    if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    TDeviceContext& dc = *BeginPaint(hwnd, ps);
    PaintFrame(dc, GetClientRect(hwnd));
    EndPaint(hwnd, ps);
    return 0;
}

// A button-like child: its own paint, clipped to it by the window system.
LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND) return 1;
    if (message != WM_PAINT) return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    TDeviceContext& dc = *BeginPaint(hwnd, ps);
    TRect r = GetClientRect(hwnd);
    // BF_MIDDLE fills the face and BF_ADJUST shrinks r, so the label is centred inside the border.
    dc.DrawEdge(r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
    dc.SelectFont(SampleFont("華康細圓體", -12));
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(u"更新韌體(&U)", r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EndPaint(hwnd, ps);
    return 0;
}

}  // namespace

// The child needs the parent's handle, so the popup is made first, and it is shown only once the
// child exists.
HWND CreateDrawSampleWindow(TPoint at)
{
    TCreateWindowParams p;
    p.ClassName = "DrawSample";
    p.Text = u"Novu QX5  軟體更新程式";
    p.Style = WS_POPUP;
    p.X = at.X;
    p.Y = at.Y;
    p.Width = kDrawSampleWidth;
    p.Height = kDrawSampleHeight;
    p.Proc = SampleProc;
    const HWND window = CreateWindowEx(p);

    TCreateWindowParams b;
    b.ClassName = "DrawSampleButton";
    b.Style = WS_CHILD | WS_VISIBLE;
    b.Parent = window;
    b.X = 10;
    b.Y = 106;
    b.Width = 150;
    b.Height = 36;
    b.Proc = ButtonProc;
    CreateWindowEx(b);

    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    return window;
}

// Always makes at least one pass, even for 0 ms; each idle wait is capped at 10 ms, so the clock
// is checked often.
void SettleDrawSample(uint32_t ms)
{
    const uint64_t end = GetTickCount64() + ms;
    MSG msg;
    do {
        while (PeekMessage(msg, {}, 0, 0, PM_REMOVE)) {
            TranslateMessage(msg);
            DispatchMessage(msg);
        }
        PresentWindows();
        WaitMessage(10);
    } while (GetTickCount64() < end);
    // Presents once more after the last dispatch, so nothing drawn in the final pass is missed.
    PresentWindows();
}

bool WriteDrawSamplePng(HWND window, const std::string& path)
{
    TBackend& backend = GetBackend();
    const TNativeWindow native = GetNativeWindow(window);
    // Sync comes first so that drawing still queued for the display is applied before the window
    // is read back; any backend other than these two yields false.
    if (auto* x11 = dynamic_cast<TX11Backend*>(&backend)) {
        x11->Sync();
        return x11->WriteWindowPng(native, path);
    }
    if (auto* headless = dynamic_cast<THeadlessBackend*>(&backend)) return headless->WriteWindowPng(native, path);
    return false;
}
